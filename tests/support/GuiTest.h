// Shared by every GUI test: modal dialogs inside wxTEST_DIALOG are answered by expectations,
// and a dialog nobody expected is cancelled and fails the test instead of blocking the run.
#pragma once

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/string.h>

#define wxTEST_DIALOG_HOOK_CLASS GTestModalHook

class GTestModalHook;

#include <wx/testing.h>

class GTestModalHook : public wxTestingModalHook
{
public:
  GTestModalHook(const char* file, int line, const char* func) : wxTestingModalHook(file, line, func) {}

protected:
  int Enter(wxDialog* dlg) override
  {
    const int rc = wxTestingModalHook::Enter(dlg);
    return rc == wxID_NONE ? wxID_CANCEL : rc;
  }
  void ReportFailure(const wxString& msg) override { ADD_FAILURE() << msg.utf8_string(); }
};
