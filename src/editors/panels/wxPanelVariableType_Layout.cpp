/*
 * Builds the variable-type editing panel. A wxPanelType fills the single growable cell of the
 * outer grid. An attributes panel is created as a child of that type panel's pnlNode and holds
 * label-and-control rows for data type, value rank, array dimensions and default value. Those rows
 * are collected by PanelRows and placed in an inner grid, and the finished panel is handed to
 * pnlNode->AddAttributes.
 */
#include "editors/panels/wxPanelVariableType.h"

#include "editors/panels/PanelRows.h"
#include "editors/panels/wxPanelNode.h"
#include "editors/panels/wxPanelType.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

void wxPanelVariableType::BuildLayout()
{
  auto* outer = new wxGridBagSizer(0, 0);

  auto* typeBox = new wxBoxSizer(wxHORIZONTAL);
  // The type panel must exist first, because the attributes panel below is created with its
  // pnlNode as parent.
  m_panelType = new wxPanelType(this, ID_CUSTOM1, wxDefaultPosition, wxDefaultSize);
  typeBox->Add(m_panelType, 1, wxEXPAND, 0);
  outer->Add(typeBox, wxGBPosition(0, 0), wxDefaultSpan, wxEXPAND, 0);

  // The variable type's attributes sit below the type's flags, above the lists.
  m_attributesPanel =
    new wxPanel(m_panelType->pnlNode, ID_PANEL1, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, _T("ID_PANEL1"));
  // The labels of this panel's rows are wider than the default.
  const wxSize labelSize(180, -1);
  PanelRows rows(m_attributesPanel);
  wxPanel* p = m_attributesPanel;

  txtDataType = new wxTextCtrl(p, ID_TEXTCTRL1, wxEmptyString, wxDefaultPosition, wxSize(300, -1), 0,
                               wxDefaultValidator, _T("ID_TEXTCTRL1"));
  // The data type text starts disabled, so the user cannot type into it; the "..." button shares
  // its row cell.
  txtDataType->Disable();
  btnDataTypeLookup = new wxButton(p, ID_BUTTON1, _("..."), wxDefaultPosition, wxSize(32, 23), wxBU_EXACTFIT,
                                   wxDefaultValidator, _T("ID_BUTTON1"));
  auto* dataTypeCell = new wxBoxSizer(wxHORIZONTAL);
  dataTypeCell->Add(txtDataType, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
  dataTypeCell->Add(btnDataTypeLookup, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
  // Each row takes the label's id and text, the control cell, a trailing static text (empty here)
  // and the wider label size; the returned label is kept in lblDataType.
  lblDataType = rows.Add(ID_STATICTEXT1, _("Data Type"), dataTypeCell,
                         new wxStaticText(p, ID_STATICTEXT4, wxEmptyString), labelSize);

  wxArrayString ranks;
  // The choices come from VALUE_RANKS in its order, and wxCB_READONLY limits the combo box to
  // exactly those entries.
  for (const char* rank : VALUE_RANKS)
    ranks.Add(rank);
  cboValueRank = new wxComboBox(p, ID_COMBOBOX2, wxEmptyString, wxDefaultPosition, wxSize(300, -1), ranks,
                                wxCB_READONLY, wxDefaultValidator, _T("ID_COMBOBOX2"));
  lblValueRank = rows.Add(ID_STATICTEXT2, _("Value Rank"), cboValueRank,
                          new wxStaticText(p, ID_STATICTEXT5, wxEmptyString), labelSize, 0);

  txtArrayDimensions = new wxTextCtrl(p, ID_TEXTCTRL2, wxEmptyString, wxDefaultPosition, wxSize(300, -1), 0,
                                      wxDefaultValidator, _T("ID_TEXTCTRL2"));
  // The hint is the row's trailing text, beside the dimensions field.
  lblArrayDimensionsHint = new wxStaticText(p, ID_STATICTEXT7, _("CSV format e.g.: 5,6,3"));
  lblArrayDimensions =
    rows.Add(ID_STATICTEXT3, _("Array Dimensions"), txtArrayDimensions, lblArrayDimensionsHint, labelSize, 0);

  radioDefaultValueNull = new wxRadioButton(p, ID_RADIOBUTTON1, _("NULL"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP,
                                            wxDefaultValidator, _T("ID_RADIOBUTTON1"));
  // wxRB_GROUP on NULL starts a group, so NULL and the unlabelled second button exclude each
  // other. NULL starts checked, which matches the default value field being created disabled
  // below.
  radioDefaultValueNull->SetValue(true);
  radioDefaultValueNotNull = new wxRadioButton(p, ID_RADIOBUTTON2, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                               wxDefaultValidator, _T("ID_RADIOBUTTON2"));
  txtDefaultValue = new wxTextCtrl(p, ID_TEXTCTRL3, wxEmptyString, wxDefaultPosition, wxSize(170, -1), 0,
                                   wxDefaultValidator, _T("ID_TEXTCTRL3"));
  txtDefaultValue->Disable();
  auto* defaultValueCell = new wxBoxSizer(wxHORIZONTAL);
  defaultValueCell->Add(radioDefaultValueNull, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
  defaultValueCell->Add(radioDefaultValueNotNull, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
  defaultValueCell->Add(txtDefaultValue, 0, wxALL | wxALIGN_CENTER_VERTICAL, 3);
  lblDefaultValueHint = new wxStaticText(p, ID_STATICTEXT10, _("(For scalar Numeric and String only)"));
  lblDefaultValue = rows.Add(ID_STATICTEXT9, _("Default Value"), defaultValueCell, lblDefaultValueHint, labelSize);

  auto* inner = new wxGridBagSizer(0, 0);
  inner->Add(rows.Sizer(), wxGBPosition(0, 0), wxDefaultSpan, wxEXPAND, 0);
  // The inner grid's only column grows, so the rows widen with the attributes panel.
  inner->AddGrowableCol(0);
  m_attributesPanel->SetSizer(inner);
  // The panel is handed over only after its sizer is set.
  m_panelType->pnlNode->AddAttributes(m_attributesPanel);

  // Both the outer row and the outer column grow, so the type panel fills the whole window.
  outer->AddGrowableCol(0);
  outer->AddGrowableRow(0);
  SetSizer(outer);
}
