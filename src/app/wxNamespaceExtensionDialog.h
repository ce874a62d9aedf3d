// The "Namespace Extensions" dialog: edits the project's namespace-level extension XML, which the
// next save writes under the root of the nodeset file.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

class wxNamespaceExtensionDialog : public wxDialog
{
public:
  wxNamespaceExtensionDialog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize);

  static const long ID_STATICBOX1;
  static const long ID_TEXTCTRL1;
  static const long ID_STATICBOX2;
  static const long ID_BUTTON1;
  static const long ID_BUTTON2;

  wxTextCtrl* GetTextCtrl() const { return m_text; }
  // OK: checks the text and stores it; false (after telling the user) when the text is refused.
  bool ApplyText();
  // True when OK stored a text different from the one shown at the start.
  bool Changed() const { return m_changed; }

  void OnbtnOKClick(wxCommandEvent& event);
  void OnbtnCancelClick(wxCommandEvent& event);

private:
  wxTextCtrl* m_text = nullptr;
  bool m_changed = false;
};
