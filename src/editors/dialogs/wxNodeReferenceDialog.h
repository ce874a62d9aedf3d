// The dialog in which a new explicit reference of a node is defined: an embedded reference panel
// with both pickers on; OK closes it only once the panel accepted the choice and wrote it into the
// reference given to the panel's Init.
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxCloseEvent;
class wxCommandEvent;
class wxPanelReference;

class wxNodeReferenceDialog : public wxDialog
{
public:
  // Gives every ID_ member below a fresh toolkit id; only the first call does anything.
  static void AllocateIds();

  wxNodeReferenceDialog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize);

  // The OK logic: true when the panel accepted the choice (the reference holds it); false when the
  // panel refused it (after its message box) and the dialog stays open.
  bool Accept();

  static int ID_BUTTON2; // "Cancel"
  static int ID_BUTTON1; // "OK"
  static int ID_CUSTOM1; // the reference panel

  wxButton* btnCancel = nullptr;
  wxButton* btnOK = nullptr;
  // Public so that the caller binds it to the new reference (Init) before showing the dialog.
  wxPanelReference* m_referencePanel = nullptr;

protected:
  void OnbtnOKClick(wxCommandEvent& event);
  void OnbtnCancelClick(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);

private:
  // Ends a modal run with the code; outside one (a test) only records it.
  void Finish(int returnCode);
};
