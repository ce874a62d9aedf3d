/*
 * Runs the add-reference dialog around a reference panel. OK asks the panel through Accept to take
 * the choice and closes only when it does. Cancel and the close box end with wxID_CANCEL. Finish
 * ends a modal run or, outside one, only records the code.
 */
#include "editors/dialogs/wxNodeReferenceDialog.h"

#include "editors/panels/wxPanelReference.h"
#include "tree/DialogKeys.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>

int wxNodeReferenceDialog::ID_BUTTON2 = wxID_ANY;
int wxNodeReferenceDialog::ID_BUTTON1 = wxID_ANY;
int wxNodeReferenceDialog::ID_CUSTOM1 = wxID_ANY;

void wxNodeReferenceDialog::AllocateIds()
{
  // The function-local flag makes later dialogs reuse the ids the first one drew, so all instances
  // share one set.
  static bool allocated = false;
  if (allocated)
    return;
  allocated = true;
  for (int* id : {&ID_BUTTON2, &ID_BUTTON1, &ID_CUSTOM1})
    *id = wxWindow::NewControlId();
}

wxNodeReferenceDialog::wxNodeReferenceDialog(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
  // Must run before the controls are created; otherwise they would be built with the ids still at
  // wxID_ANY.
  AllocateIds();
  Create(parent, id, _T("Add Reference"), pos, size, wxDEFAULT_DIALOG_STYLE);
  SetClientSize(wxSize(600, 200));

  auto* mainSizer = new wxBoxSizer(wxVERTICAL);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Reference"));
  m_referencePanel = new wxPanelReference(box->GetStaticBox(), ID_CUSTOM1);
  box->Add(m_referencePanel, 1, wxALL | wxEXPAND, 5);

  auto* buttons = new wxStaticBoxSizer(wxHORIZONTAL, box->GetStaticBox(), wxEmptyString);
  btnOK = new wxButton(buttons->GetStaticBox(), ID_BUTTON1, _T("OK"));
  btnCancel = new wxButton(buttons->GetStaticBox(), ID_BUTTON2, _T("Cancel"));
  buttons->Add(btnOK, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  buttons->Add(btnCancel, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  box->Add(buttons, 0, wxALL | wxEXPAND, 5);
  mainSizer->Add(box, 1, wxALL | wxEXPAND, 5);
  SetSizer(mainSizer);
  // Not resizable: the classic 600 x 200 at least, more when the theme's fonts need it.
  mainSizer->SetSizeHints(this);
  const wxSize needed = GetClientSize();
  SetClientSize(wxSize(std::max(needed.x, 600), std::max(needed.y, 200)));
  Layout();
  // Min and max both equal the fitted size, for example 600 x 200 when the contents need less, so
  // the user cannot resize the dialog.
  SetMinSize(GetSize());
  SetMaxSize(GetSize());

  DialogKeys::Assign(this, btnOK, btnCancel);
  btnOK->Bind(wxEVT_BUTTON, &wxNodeReferenceDialog::OnbtnOKClick, this);
  btnCancel->Bind(wxEVT_BUTTON, &wxNodeReferenceDialog::OnbtnCancelClick, this);
  Bind(wxEVT_CLOSE_WINDOW, &wxNodeReferenceDialog::OnClose, this);
  m_referencePanel->EnableTargetLookup(true);
}

bool wxNodeReferenceDialog::Accept() { return m_referencePanel->UpdateData(); }

void wxNodeReferenceDialog::Finish(int returnCode)
{
  if (IsModal())
    EndModal(returnCode);
  else
    SetReturnCode(returnCode);
}

void wxNodeReferenceDialog::OnbtnOKClick(wxCommandEvent&)
{
  if (Accept())
    Finish(wxID_OK);
}

void wxNodeReferenceDialog::OnbtnCancelClick(wxCommandEvent&) { Finish(wxID_CANCEL); }

// The close event is handled here and not skipped, so closing from the frame gives the same
// wxID_CANCEL as the Cancel button.
void wxNodeReferenceDialog::OnClose(wxCloseEvent&) { Finish(wxID_CANCEL); }
