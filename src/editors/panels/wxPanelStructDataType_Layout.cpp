/*
 * Builds the structure panel's controls. The common type panel fills the whole panel, and a
 * read-only "Encodings" box with rows for the Binary, XML and JSON encoding identifiers is handed
 * to the type panel's node panel through AddAttributes, so it sits inside the node panel's layout
 * and not in this panel's own sizer. The three text controls are kept in public members.
 */
#include "editors/panels/wxPanelStructDataType.h"

#include "editors/panels/PanelRows.h"
#include "editors/panels/wxPanelNode.h"
#include "editors/panels/wxPanelType.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

void wxPanelStructDataType::BuildLayout()
{
  auto* mainSizer = new wxBoxSizer(wxVERTICAL);
  auto* content = new wxBoxSizer(wxVERTICAL);

  // Added with proportion 1 and wxEXPAND, so the type panel takes all the space this panel gets.
  m_panelType = new wxPanelType(this, ID_PANEL_TYPE, wxDefaultPosition, wxDefaultSize);
  content->Add(m_panelType, 1, wxEXPAND, 0);

  // The encodings sit below the type's flags, above the fields and references lists.
  wxPanel* encodingsPanel =
    new wxPanel(m_panelType->pnlNode, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  auto* encodings = new wxStaticBoxSizer(wxVERTICAL, encodingsPanel, _("Encodings"));
  wxWindow* box = encodings->GetStaticBox();
  PanelRows rows(box);
  // Each encoding field is read-only and is created as a child of the static box, the parent a
  // wxStaticBoxSizer expects for the controls it lays out.
  const auto field = [box](int id, const wxString& name) {
    return new wxTextCtrl(box, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY, wxDefaultValidator,
                          name);
  };
  txtBinaryEncoding = field(ID_TEXTCTRL1, _T("ID_TEXTCTRL1"));
  rows.Add(ID_STATICTEXT1, _("Binary Encoding ID"), txtBinaryEncoding);
  txtXmlEncoding = field(ID_TEXTCTRL2, _T("ID_TEXTCTRL2"));
  rows.Add(ID_STATICTEXT2, _("XML Encoding ID"), txtXmlEncoding);
  txtJsonEncoding = field(ID_TEXTCTRL3, _T("ID_TEXTCTRL3"));
  rows.Add(ID_STATICTEXT3, _("JSON Encoding ID"), txtJsonEncoding);
  encodings->Add(rows.Sizer(), 0, wxEXPAND, 0);
  auto* encodingsSizer = new wxBoxSizer(wxVERTICAL);
  encodingsSizer->Add(encodings, 0, wxALL | wxEXPAND, 3);
  encodingsPanel->SetSizer(encodingsSizer);
  m_panelType->pnlNode->AddAttributes(encodingsPanel);

  mainSizer->Add(content, 1, wxEXPAND, 0);
  SetSizer(mainSizer);
}
