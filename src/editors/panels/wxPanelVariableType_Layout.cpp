#include "editors/panels/wxPanelVariableType.h"

#include "editors/panels/wxPanelType.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

wxStaticText* RowLabel(wxWindow* parent, int id, const wxString& text, const wxString& name)
{
  auto* label = new wxStaticText(parent, id, text, wxDefaultPosition, wxSize(180, -1), wxALIGN_RIGHT, name);
  label->SetMinSize(wxSize(180, -1));
  return label;
}

} // namespace

void wxPanelVariableType::BuildLayout()
{
  auto* outer = new wxGridBagSizer(0, 0);

  auto* typeBox = new wxBoxSizer(wxHORIZONTAL);
  m_panelType = new wxPanelType(this, ID_CUSTOM1, wxDefaultPosition, wxDefaultSize);
  typeBox->Add(m_panelType, 1, wxEXPAND, 0);
  outer->Add(typeBox, wxGBPosition(0, 0), wxDefaultSpan, wxEXPAND, 0);

  m_attributesPanel = new wxPanel(this, ID_PANEL1, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, _T("ID_PANEL1"));
  auto* inner = new wxGridBagSizer(0, 0);

  auto* dataTypeRow = new wxBoxSizer(wxHORIZONTAL);
  lblDataType = RowLabel(m_attributesPanel, ID_STATICTEXT1, _("Data Type"), _T("ID_STATICTEXT1"));
  dataTypeRow->Add(lblDataType, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  txtDataType = new wxTextCtrl(m_attributesPanel, ID_TEXTCTRL1, wxEmptyString, wxDefaultPosition, wxSize(300, -1), 0,
                               wxDefaultValidator, _T("ID_TEXTCTRL1"));
  txtDataType->Disable();
  dataTypeRow->Add(txtDataType, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  btnDataTypeLookup = new wxButton(m_attributesPanel, ID_BUTTON1, _("..."), wxDefaultPosition, wxSize(32, 23), 0,
                                   wxDefaultValidator, _T("ID_BUTTON1"));
  dataTypeRow->Add(btnDataTypeLookup, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  dataTypeRow->Add(new wxStaticText(m_attributesPanel, ID_STATICTEXT4, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    0, _T("ID_STATICTEXT4")),
                   1, wxALL | wxEXPAND, 5);
  inner->Add(dataTypeRow, wxGBPosition(0, 0), wxDefaultSpan, wxEXPAND, 0);

  auto* valueRankRow = new wxBoxSizer(wxHORIZONTAL);
  lblValueRank = RowLabel(m_attributesPanel, ID_STATICTEXT2, _("Value Rank"), _T("ID_STATICTEXT2"));
  valueRankRow->Add(lblValueRank, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  wxArrayString ranks;
  for (const char* rank : VALUE_RANKS)
    ranks.Add(rank);
  cboValueRank = new wxComboBox(m_attributesPanel, ID_COMBOBOX2, wxEmptyString, wxDefaultPosition, wxSize(300, -1),
                                ranks, wxCB_READONLY, wxDefaultValidator, _T("ID_COMBOBOX2"));
  valueRankRow->Add(cboValueRank, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  valueRankRow->Add(new wxStaticText(m_attributesPanel, ID_STATICTEXT5, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     0, _T("ID_STATICTEXT5")),
                    1, wxALL | wxEXPAND, 5);
  inner->Add(valueRankRow, wxGBPosition(1, 0), wxDefaultSpan, wxEXPAND, 0);

  auto* dimensionsRow = new wxBoxSizer(wxHORIZONTAL);
  lblArrayDimensions = RowLabel(m_attributesPanel, ID_STATICTEXT3, _("Array Dimensions"), _T("ID_STATICTEXT3"));
  dimensionsRow->Add(lblArrayDimensions, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  txtArrayDimensions = new wxTextCtrl(m_attributesPanel, ID_TEXTCTRL2, wxEmptyString, wxDefaultPosition,
                                      wxSize(300, -1), 0, wxDefaultValidator, _T("ID_TEXTCTRL2"));
  dimensionsRow->Add(txtArrayDimensions, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  lblArrayDimensionsHint = new wxStaticText(m_attributesPanel, ID_STATICTEXT7, _("CSV format e.g.: 5,6,3"),
                                            wxDefaultPosition, wxDefaultSize, 0, _T("ID_STATICTEXT7"));
  dimensionsRow->Add(lblArrayDimensionsHint, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  inner->Add(dimensionsRow, wxGBPosition(2, 0), wxDefaultSpan, wxEXPAND, 0);

  auto* defaultValueRow = new wxBoxSizer(wxHORIZONTAL);
  lblDefaultValue = RowLabel(m_attributesPanel, ID_STATICTEXT9, _("Default Value"), _T("ID_STATICTEXT9"));
  defaultValueRow->Add(lblDefaultValue, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  radioDefaultValueNull = new wxRadioButton(m_attributesPanel, ID_RADIOBUTTON1, _("NULL"), wxDefaultPosition,
                                            wxDefaultSize, wxRB_GROUP, wxDefaultValidator, _T("ID_RADIOBUTTON1"));
  radioDefaultValueNull->SetValue(true);
  defaultValueRow->Add(radioDefaultValueNull, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  radioDefaultValueNotNull = new wxRadioButton(m_attributesPanel, ID_RADIOBUTTON2, wxEmptyString, wxDefaultPosition,
                                               wxDefaultSize, 0, wxDefaultValidator, _T("ID_RADIOBUTTON2"));
  defaultValueRow->Add(radioDefaultValueNotNull, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  txtDefaultValue = new wxTextCtrl(m_attributesPanel, ID_TEXTCTRL3, wxEmptyString, wxDefaultPosition, wxSize(170, -1),
                                   0, wxDefaultValidator, _T("ID_TEXTCTRL3"));
  txtDefaultValue->Disable();
  defaultValueRow->Add(txtDefaultValue, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  lblDefaultValueHint = new wxStaticText(m_attributesPanel, ID_STATICTEXT10, _("(For scalar Numeric and String only)"),
                                         wxDefaultPosition, wxDefaultSize, 0, _T("ID_STATICTEXT10"));
  defaultValueRow->Add(lblDefaultValueHint, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  inner->Add(defaultValueRow, wxGBPosition(3, 0), wxDefaultSpan, wxEXPAND, 0);

  inner->AddGrowableCol(0);
  m_attributesPanel->SetSizer(inner);
  inner->Fit(m_attributesPanel);
  inner->SetSizeHints(m_attributesPanel);
  outer->Add(m_attributesPanel, wxGBPosition(1, 0), wxDefaultSpan, wxEXPAND, 0);

  outer->AddGrowableCol(0);
  outer->AddGrowableRow(0);
  SetSizer(outer);
  outer->Fit(this);
  outer->SetSizeHints(this);
}
