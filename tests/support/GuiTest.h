// Shared by every GUI test: modal dialogs inside wxTEST_DIALOG are answered by expectations,
// and a dialog nobody expected is cancelled and fails the test instead of blocking the run.
#pragma once

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/msgdlg.h>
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

// A message box or question: checks its text and caption, then gives the answer.
struct ExpectMessage : wxExpectModalBase<wxMessageDialog, ExpectMessage>
{
  ExpectMessage(const wxString& text, const wxString& caption, int answer = wxID_OK)
    : m_text(text), m_caption(caption), m_answer(answer)
  {}
  int OnInvoked(wxMessageDialog* dialog) const override
  {
    EXPECT_EQ(m_text.utf8_string(), dialog->GetMessage().utf8_string());
    EXPECT_EQ(m_caption.utf8_string(), dialog->GetCaption().utf8_string());
    return m_answer;
  }
  wxString m_text;
  wxString m_caption;
  int m_answer;
};
