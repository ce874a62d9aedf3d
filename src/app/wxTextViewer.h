// A modal read-only viewer for one text file of the documents folder beside the program.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

class wxTextViewer : public wxDialog
{
public:
  wxTextViewer(const wxString& fileName, wxWindow* parent, wxWindowID id = wxID_ANY,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  static const long ID_TEXTCTRL1;
  static const long ID_BUTTON1;

  wxString GetText() const;

  void OnbtnCloseClick(wxCommandEvent& event);

private:
  wxTextCtrl* m_text = nullptr;
};
