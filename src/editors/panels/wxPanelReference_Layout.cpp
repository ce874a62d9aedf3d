// The controls of the reference panel and their layout.
#include "editors/panels/PanelRows.h"
#include "editors/panels/wxPanelReference.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Each id starts as wxID_ANY and gets a distinct value in AllocateIds, which the constructor calls
// before any control is made.
int wxPanelReference::ID_STATICTEXT1 = wxID_ANY;
int wxPanelReference::ID_TEXTCTRL2 = wxID_ANY;
int wxPanelReference::ID_BUTTON2 = wxID_ANY;
int wxPanelReference::ID_STATICTEXT2 = wxID_ANY;
int wxPanelReference::ID_TEXTCTRL1 = wxID_ANY;
int wxPanelReference::ID_BUTTON1 = wxID_ANY;
int wxPanelReference::ID_STATICTEXT4 = wxID_ANY;
int wxPanelReference::ID_CHECKBOX1 = wxID_ANY;
int wxPanelReference::ID_STATICTEXT3 = wxID_ANY;
int wxPanelReference::ID_CHECKBOX2 = wxID_ANY;

void wxPanelReference::AllocateIds()
{
  static bool allocated = false;
  if (allocated)
    return;
  allocated = true;
  // The function-static flag makes only the first panel draw ids; later panels reuse the same ten.
  for (int* id : {&ID_STATICTEXT1, &ID_TEXTCTRL2, &ID_BUTTON2, &ID_STATICTEXT2, &ID_TEXTCTRL1, &ID_BUTTON1,
                  &ID_STATICTEXT4, &ID_CHECKBOX1, &ID_STATICTEXT3, &ID_CHECKBOX2})
    *id = wxWindow::NewControlId();
}

wxPanelReference::wxPanelReference(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
  : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
  AllocateIds();
  // The handlers are bound only after BuildLayout, because the buttons exist only from then on.
  BuildLayout();
  btnLookupRefType->Bind(wxEVT_BUTTON, &wxPanelReference::OnbtnLookupRefTypeClick, this);
  btnShowTree->Bind(wxEVT_BUTTON, &wxPanelReference::OnbtnShowTreeClick1, this);
  // The target picker starts disabled; the add reference dialog turns it on through
  // EnableTargetLookup.
  btnShowTree->Disable();
  chkInverse->SetValue(false);
  chkOneWay->SetValue(false);
}

void wxPanelReference::BuildLayout()
{
  // Both picker buttons are 30 wide with the default height.
  const wxSize buttonSize(30, -1);
  PanelRows rows(this);

  // The texts are read-only, so the choice changes only through the pickers and PopulateData.
  txtReferenceType = new wxTextCtrl(this, ID_TEXTCTRL2, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  btnLookupRefType = new wxButton(this, ID_BUTTON2, _T("..."), wxDefaultPosition, buttonSize, wxBU_EXACTFIT);
  rows.Add(ID_STATICTEXT1, _T("Reference Type"), txtReferenceType, btnLookupRefType);

  txtTargetNode = new wxTextCtrl(this, ID_TEXTCTRL1, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  btnShowTree = new wxButton(this, ID_BUTTON1, _T("..."), wxDefaultPosition, buttonSize, wxBU_EXACTFIT);
  rows.Add(ID_STATICTEXT2, _T("Target Node"), txtTargetNode, btnShowTree);
  // Keeps the tab order running from the type text straight to the target text.
  txtTargetNode->MoveAfterInTabOrder(txtReferenceType);

  chkInverse = new wxCheckBox(this, ID_CHECKBOX1, wxEmptyString);
  rows.Add(ID_STATICTEXT4, _T("Inverse"), chkInverse, nullptr, wxSize(PanelRows::LABEL_WIDTH, -1), 0);

  chkOneWay = new wxCheckBox(this, ID_CHECKBOX2, wxEmptyString);
  m_lblOneWay = rows.Add(ID_STATICTEXT3, _T("One Way"), chkOneWay, nullptr, wxSize(PanelRows::LABEL_WIDTH, -1), 0);
  // The direction of a one-way reference is kept, not edited.
  m_lblOneWay->Hide();
  chkOneWay->Hide();

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  // A border of 5 on every side around the rows.
  sizer->Add(rows.Sizer(), 0, wxALL | wxEXPAND, 5);
  SetSizer(sizer);
  // Makes the panel's minimum size the one its rows need.
  sizer->SetSizeHints(this);
  txtReferenceType->SetFocus();
}
