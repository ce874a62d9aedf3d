#include "editors/panels/wxPanelReferenceType.h"

#include "editors/panels/PanelRows.h"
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

  PanelRows rows(this);
  chkSymmetric = new wxCheckBox(this, ID_CHECKBOX1, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, _T("ID_CHECKBOX1"));
  chkSymmetric->SetValue(false);
  lblSymmetric = rows.Add(ID_STATICTEXT1, _("Symmetric"), chkSymmetric, nullptr, wxSize(PanelRows::LABEL_WIDTH, -1), 0);
  txtInverseName = new wxTextCtrl(this, ID_txtInverseName, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, _T("ID_txtInverseName"));
  lblInverseName = rows.Add(ID_StaticText1, _("Inverse Name"), txtInverseName);
  mainSizer->Add(rows.Sizer(), 0, wxALL | wxEXPAND, 2);

  SetSizer(mainSizer);
  mainSizer->Fit(this);
  mainSizer->SetSizeHints(this);
}
