// The main window's node commands: selection, the tree popup, Update and Find.
#include "app/wxFrameMain.h"

#include <wx/treectrl.h>

void wxFrameMain::Update()
{
  // Applying a panel's edits comes with the node editors.
}

void wxFrameMain::OntreeOPCCtrlItemActivated(wxTreeEvent& /*event*/) {}

void wxFrameMain::OntreeOPCCtrlItemRightClick(wxTreeEvent& /*event*/) {}

void wxFrameMain::OntreeOPCCtrlSelectionChanged(wxTreeEvent& /*event*/) {}

void wxFrameMain::OnbtnUpdateClick(wxCommandEvent& /*event*/) { Update(); }

void wxFrameMain::OnmenuItemFindNodeSelected(wxCommandEvent& /*event*/) {}
