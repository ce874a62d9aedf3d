// Searching the items of a model tree by what their payloads show.
#pragma once

#include "tree/OPCItemData.h"

#include <wx/treectrl.h>

#include <functional>
#include <string>
#include <vector>

// The first tree item below start (depth first, start included) whose payload passes the test; not
// ok when none.
wxTreeItemId FindItem(wxTreeCtrl* tree, const wxTreeItemId& start,
                      const std::function<bool(const OPCItemData<void>&)>& test);

// Every item below item (depth first, item itself left out), each before the items below it.
std::vector<wxTreeItemId> ItemsBelow(wxTreeCtrl* tree, const wxTreeItemId& item);

// The labels of the items right below item, in their order.
std::vector<std::string> ChildLabels(wxTreeCtrl* tree, const wxTreeItemId& item);
