/*
 * Stacks the common type panel over the whole area and hangs a small panel of two rows, Symmetric
 * and the inverse name, into its node panel through AddAttributes.
 */
#include "editors/panels/wxPanelReferenceType.h"

#include "editors/panels/PanelRows.h"
#include "editors/panels/wxPanelNode.h"
#include "editors/panels/wxPanelType.h"

#include <wx/checkbox.h>
#include <wx/panel.h>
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

  // Symmetric and the inverse name sit below the type's flags, above the lists.
  wxPanel* attributes = new wxPanel(m_panelType->pnlNode, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  PanelRows rows(attributes);
  chkSymmetric = new wxCheckBox(attributes, ID_CHECKBOX1, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, _T("ID_CHECKBOX1"));
  chkSymmetric->SetValue(false);
  // The check box row passes a label size of LABEL_WIDTH and a last argument of 0, as the check
  // box rows of the reference panel do.
  lblSymmetric = rows.Add(ID_STATICTEXT1, _("Symmetric"), chkSymmetric, nullptr, wxSize(PanelRows::LABEL_WIDTH, -1), 0);
  txtInverseName = new wxTextCtrl(attributes, ID_txtInverseName, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, _T("ID_txtInverseName"));
  lblInverseName = rows.Add(ID_StaticText1, _("Inverse Name"), txtInverseName);
  auto* attributesSizer = new wxBoxSizer(wxVERTICAL);
  attributesSizer->Add(rows.Sizer(), 0, wxEXPAND, 0);
  attributes->SetSizer(attributesSizer);
  m_panelType->pnlNode->AddAttributes(attributes);

  SetSizer(mainSizer);
}
