// The project the dialog tests work on: a small user nodeset that needs DI, opened as the user's
// project through the real nodeset manager (with the base nodeset and DI from the installed
// nodeset folder). Opened once per process; the dialogs only read it (a test that adds or changes
// nodes must open a project of its own).
#pragma once

#include "support/EditorProject.h"
#include "support/GuiTest.h"
#include "support/TreeItems.h"
#include "tree/OPCItemData.h"

#include <wx/treectrl.h>

#include <functional>
#include <string>

extern const std::string kUserNs; // the project's namespace
extern const std::string kDINs;   // the DI namespace

// User nodes of the project (namespace kUserNs): the structure PumpData (i=3002), the enumeration
// PumpMode (i=3001), the object type PumpType (i=1001, a DI DeviceType), the object Pump1 (i=5001)
// with the variable Speed (i=6001), and objects with the ids s=Pump,
// g=72962b91-fa75-4ae6-8d28-b404dc7daf63 and b=AQID.
EditorProject& Project();

// The node item (not a folder or a reference) showing the node with that identifier text and
// namespace.
wxTreeItemId FindNodeItem(wxTreeCtrl* tree, const std::string& id, const std::string& ns);
