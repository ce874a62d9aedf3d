/*
 * Fills the panel with the common type panel alone, stretched over the whole area by its
 * proportion of 1.
 */
#include "editors/panels/wxPanelObjectType.h"

#include "editors/panels/wxPanelType.h"

#include <wx/sizer.h>

void wxPanelObjectType::BuildLayout()
{
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  m_panelType = new wxPanelType(this, ID_CUSTOM1, wxDefaultPosition, wxDefaultSize);
  sizer->Add(m_panelType, 1, wxEXPAND, 0);
  SetSizer(sizer);
}
