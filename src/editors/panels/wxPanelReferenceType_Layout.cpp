#include "editors/panels/wxPanelReferenceType.h"

#include "editors/panels/wxPanelType.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

void wxPanelReferenceType::BuildLayout()
{
  auto* mainSizer = new wxBoxSizer(wxVERTICAL);

  auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
  m_panelType = new wxPanelType(this, ID_CUSTOM1, wxDefaultPosition, wxDefaultSize);
  typeRow->Add(m_panelType, 1, wxEXPAND, 0);
  mainSizer->Add(typeRow, 1, wxEXPAND, 0);

  auto* symmetricRow = new wxBoxSizer(wxHORIZONTAL);
  lblSymmetric = new wxStaticText(this, ID_STATICTEXT1, _("Symmetric"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT,
                                  _T("ID_STATICTEXT1"));
  lblSymmetric->SetMinSize(wxSize(150, -1));
  lblSymmetric->SetMaxSize(wxSize(150, -1));
  symmetricRow->Add(lblSymmetric, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  chkSymmetric = new wxCheckBox(this, ID_CHECKBOX1, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, _T("ID_CHECKBOX1"));
  chkSymmetric->SetValue(false);
  symmetricRow->Add(chkSymmetric, 1, wxALL | wxEXPAND, 5);
  mainSizer->Add(symmetricRow, 0, wxEXPAND, 0);

  auto* inverseRow = new wxBoxSizer(wxHORIZONTAL);
  lblInverseName = new wxStaticText(this, ID_StaticText1, _("Inverse Name"), wxDefaultPosition, wxDefaultSize,
                                    wxALIGN_RIGHT, _T("ID_StaticText1"));
  lblInverseName->SetMinSize(wxSize(150, -1));
  lblInverseName->SetMaxSize(wxSize(150, -1));
  inverseRow->Add(lblInverseName, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  txtInverseName = new wxTextCtrl(this, ID_txtInverseName, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, _T("ID_txtInverseName"));
  inverseRow->Add(txtInverseName, 1, wxALL | wxEXPAND, 5);
  mainSizer->Add(inverseRow, 0, wxEXPAND, 0);

  SetSizer(mainSizer);
  mainSizer->Fit(this);
  mainSizer->SetSizeHints(this);
}
