/*
 * Depth-first helpers over a wxTreeCtrl. FindItem walks in pre-order from start and returns the
 * first item whose untyped OPCItemData view passes the test. ItemsBelow flattens all descendants
 * in pre-order, and ChildLabels reads the direct children's text as UTF-8. All three walk children
 * with the GetFirstChild/GetNextChild cookie pair, and FindItem returns an invalid id when nothing
 * matches or start is invalid.
 */
#include "support/TreeItems.h"

wxTreeItemId FindItem(wxTreeCtrl* tree, const wxTreeItemId& start,
                      const std::function<bool(const OPCItemData<void>&)>& test)
{
  if (!start.IsOk())
    return wxTreeItemId();
  // Items without a payload are not tested, but their children still are.
  const OPCItemData<void>* payload = OPCItemData<void>::From(tree->GetItemData(start));
  if (payload && test(*payload))
    return start;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(start, cookie); child.IsOk(); child = tree->GetNextChild(start, cookie))
  {
    const wxTreeItemId found = FindItem(tree, child, test);
    if (found.IsOk())
      return found;
  }
  return wxTreeItemId();
}

std::vector<wxTreeItemId> ItemsBelow(wxTreeCtrl* tree, const wxTreeItemId& item)
{
  std::vector<wxTreeItemId> items;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
  {
    items.push_back(child);
    const std::vector<wxTreeItemId> below = ItemsBelow(tree, child);
    items.insert(items.end(), below.begin(), below.end());
  }
  return items;
}

std::vector<std::string> ChildLabels(wxTreeCtrl* tree, const wxTreeItemId& item)
{
  std::vector<std::string> labels;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
    labels.push_back(tree->GetItemText(child).utf8_string());
  return labels;
}
