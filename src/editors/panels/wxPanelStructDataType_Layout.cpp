#include "editors/panels/wxPanelStructDataType.h"

#include "editors/panels/wxPanelType.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

wxTextCtrl* EncodingRow(wxWindow* parent, wxSizer* box, int labelId, const wxString& label, const wxString& labelName,
                        int fieldId, const wxString& fieldName)
{
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* text = new wxStaticText(parent, labelId, label, wxDefaultPosition, wxSize(150, -1), 0, labelName);
  row->Add(text, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  auto* field = new wxTextCtrl(parent, fieldId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                               wxDefaultValidator, fieldName);
  row->Add(field, 1, wxALL | wxEXPAND, 5);
  box->Add(row, 0, wxEXPAND, 0);
  return field;
}

} // namespace

void wxPanelStructDataType::BuildLayout()
{
  SetSize(wxSize(-1, 830));
  auto* mainSizer = new wxBoxSizer(wxVERTICAL);
  auto* content = new wxBoxSizer(wxVERTICAL);

  m_panelType = new wxPanelType(this, ID_PANEL_TYPE, wxDefaultPosition, wxDefaultSize);
  content->Add(m_panelType, 1, wxEXPAND, 0);

  auto* encodings = new wxStaticBoxSizer(wxVERTICAL, this, _("Encodings"));
  txtBinaryEncoding = EncodingRow(this, encodings, ID_STATICTEXT1, _("Binary Encoding ID"), _T("ID_STATICTEXT1"),
                                  ID_TEXTCTRL1, _T("ID_TEXTCTRL1"));
  txtXmlEncoding = EncodingRow(this, encodings, ID_STATICTEXT2, _("XML Encoding ID"), _T("ID_STATICTEXT2"),
                               ID_TEXTCTRL2, _T("ID_TEXTCTRL2"));
  txtJsonEncoding = EncodingRow(this, encodings, ID_STATICTEXT3, _("JSON Encoding ID"), _T("ID_STATICTEXT3"),
                                ID_TEXTCTRL3, _T("ID_TEXTCTRL3"));
  content->Add(encodings, 0, wxALL | wxEXPAND, 5);

  mainSizer->Add(content, 1, wxEXPAND, 0);
  SetSizer(mainSizer);
  mainSizer->Fit(this);
  mainSizer->SetSizeHints(this);
}
