/*
 * Builds the enumeration panel's layout: a vertical sizer holding one horizontal row whose only
 * item, stretched both ways, is the embedded type panel.
 */
#include "editors/panels/wxPanelEnumDataType.h"

#include "editors/panels/wxPanelType.h"

#include <wx/sizer.h>

void wxPanelEnumDataType::BuildLayout()
{
  auto* mainSizer = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_panelType = new wxPanelType(this, ID_PANEL_TYPE, wxDefaultPosition, wxDefaultSize);
  row->Add(m_panelType, 1, wxEXPAND, 0);
  mainSizer->Add(row, 1, wxEXPAND, 0);
  SetSizer(mainSizer);
}
