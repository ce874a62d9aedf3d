// The tree pick dialog over the real project: the root folders a mask shows, which items OK
// accepts (one table), the OPC UA types restriction and the modal results.
#include "editors/DialogProject.h"

#include "editors/dialogs/wxTreeDialog.h"
#include "support/DialogGeometry.h"
#include "support/LogCapture.h"
#include "tree/ModelTree.h"
#include "tree/OPCUtils.h"

#include "uasdk/OpcUaIds.h"

#include <wx/display.h>

#include <functional>
#include <vector>

namespace {

const std::string kUA = "http://opcfoundation.org/UA/";

// Each call builds a new dialog with no parent over the shared project's manager and model, and
// the unique_ptr owns it, so a dialog lives only as long as the temporary or variable holding it.
std::unique_ptr<wxTreeDialog> Lookup(bool showChildren, int rootMask, bool uaTypesOnly = false)
{
  return std::make_unique<wxTreeDialog>(Project().Manager(), nullptr, Project().Model(), showChildren, false, rootMask,
                                        uaTypesOnly);
}

// Walks only the root's direct children, so nested folders are never counted; an item whose
// payload is null is recorded as NodeTypeRoot rather than skipped, so it still counts in the size
// checks below.
std::vector<NodeType> RootFolderKinds(wxTreeCtrl* tree)
{
  std::vector<NodeType> kinds;
  wxTreeItemIdValue cookie;
  const wxTreeItemId root = tree->GetRootItem();
  for (wxTreeItemId item = tree->GetFirstChild(root, cookie); item.IsOk(); item = tree->GetNextChild(root, cookie))
  {
    const OPCItemData<void>* payload = OPCItemData<void>::From(tree->GetItemData(item));
    kinds.push_back(payload ? payload->NodeType : NodeTypeRoot);
  }
  return kinds;
}

wxTreeItemId FolderItem(wxTreeCtrl* tree, NodeType kind)
{
  return FindItem(tree, tree->GetRootItem(), [kind](const OPCItemData<void>& p) { return p.NodeType == kind; });
}

} // namespace

TEST(TreeDialogTest, ShowsOnlyTheRootFoldersOfTheMask)
{
  EXPECT_EQ(std::vector<NodeType>{NodeTypeDataTypeRoot},
            RootFolderKinds(Lookup(false, RootMaskShowDataType)->treeCtrl));
  EXPECT_EQ(std::vector<NodeType>{NodeTypeObjectTypeRoot},
            RootFolderKinds(Lookup(false, RootMaskShowObjectType)->treeCtrl));
  EXPECT_EQ(std::vector<NodeType>{NodeTypeVariableTypeRoot},
            RootFolderKinds(Lookup(false, RootMaskShowVariableType)->treeCtrl));
  // With showChildren true and all of the low seven mask bits set, exactly five root folders must
  // appear.
  EXPECT_EQ(5u, RootFolderKinds(Lookup(true, 0x7f)->treeCtrl).size());
  // A zero mask leaves the root with no folders at all.
  EXPECT_TRUE(RootFolderKinds(Lookup(false, 0)->treeCtrl).empty());
  EXPECT_EQ("Lookup", Lookup(false, RootMaskShowDataType)->GetTitle());
}

TEST(TreeDialogTest, OkAcceptsNodesAndRefusesFoldersWithALogLine)
{
  // Each row builds its own dialog, selects one item, and compares AcceptSelection's result and
  // GetSelectedNode with accepted; refusedAs names the folder kind expected after "Ignoring node
  // type:" in the log.
  struct Case
  {
    const char* what;
    bool showChildren;
    int rootMask;
    std::function<wxTreeItemId(wxTreeCtrl*)> item;
    NodeDesign* accepted;  // null: refused
    const char* refusedAs; // the kind in the log line of a refused folder
  };
  EditorProject& project = Project();
  const std::string pumps = kUserNs;
  const std::string dataTypeId = std::to_string(uasdk::OpcUaId_Double);
  // Rows whose accepted pointer is set expect the node itself back; the three folder rows expect a
  // refusal and a log line instead.
  const Case cases[] = {
    {"DataTypes folder", false, RootMaskShowDataType, [](wxTreeCtrl* t) { return FolderItem(t, NodeTypeDataTypeRoot); },
     nullptr, "NodeTypeDataTypeRoot"},
    {"base data type", false, RootMaskShowDataType, [&](wxTreeCtrl* t) { return FindNodeItem(t, dataTypeId, kUA); },
     project.Find(dataTypeId, kUA), nullptr},
    {"structure", false, RootMaskShowDataType, [&](wxTreeCtrl* t) { return FindNodeItem(t, "3002", pumps); },
     project.Find("3002", pumps), nullptr},
    {"enumeration", false, RootMaskShowDataType, [&](wxTreeCtrl* t) { return FindNodeItem(t, "3001", pumps); },
     project.Find("3001", pumps), nullptr},
    {"object type", false, RootMaskShowObjectType, [&](wxTreeCtrl* t) { return FindNodeItem(t, "1001", pumps); },
     project.Find("1001", pumps), nullptr},
    {"object", true, RootMaskShowObject, [&](wxTreeCtrl* t) { return FindNodeItem(t, "5001", pumps); },
     project.Find("5001", pumps), nullptr},
    {"child variable", true, RootMaskShowObject, [&](wxTreeCtrl* t) { return FindNodeItem(t, "6001", pumps); },
     project.Find("6001", pumps), nullptr},
    {"Variable folder", true, RootMaskShowObject,
     [](wxTreeCtrl* t) { return FolderItem(t, NodeTypeChildrenVariableRoot); }, nullptr,
     "NodeTypeChildrenVariableRoot"},
    {"Children folder", true, RootMaskShowObject, [](wxTreeCtrl* t) { return FolderItem(t, NodeTypeChildrenRoot); },
     nullptr, "NodeTypeChildrenRoot"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // Declared inside the loop before the dialog is built, so each case sees only its own log
    // lines.
    LogCapture log;
    auto dialog = Lookup(c.showChildren, c.rootMask);
    const wxTreeItemId item = c.item(dialog->treeCtrl);
    ASSERT_TRUE(item.IsOk()) << "the item is not in the tree";
    dialog->treeCtrl->SelectItem(item);
    // AcceptSelection must return true exactly when a node is expected, and GetSelectedNode must
    // then be that same pointer, or null after a refusal.
    EXPECT_EQ(c.accepted != nullptr, dialog->AcceptSelection());
    EXPECT_EQ(c.accepted, dialog->GetSelectedNode());
    if (c.refusedAs)
      EXPECT_TRUE(log.Has(std::string("wxTreeDialog::OnbtnOKClick Ignoring node type:") + c.refusedAs));
    else
      EXPECT_FALSE(log.Has("wxTreeDialog::OnbtnOKClick Ignoring node type:"));
  }
  // The loop must leave the project's structure still findable in the model.
  ASSERT_NE(nullptr, project.Find("3002", pumps)) << "the project's structure is in the model";
}

TEST(TreeDialogTest, OpcUaTypesOnlyLeavesOutTheProjectsDataTypes)
{
  auto dialog = Lookup(false, RootMaskShowDataType, true);
  EXPECT_TRUE(FindNodeItem(dialog->treeCtrl, std::to_string(uasdk::OpcUaId_Double), kUA).IsOk());
  EXPECT_FALSE(FindNodeItem(dialog->treeCtrl, "3002", kUserNs).IsOk());
  // The same lookup without the flag does show 3002, so its absence above comes from the OPC UA
  // types restriction and not from the tree.
  EXPECT_TRUE(FindNodeItem(Lookup(false, RootMaskShowDataType)->treeCtrl, "3002", kUserNs).IsOk());
}

TEST(TreeDialogTest, EndsWithZeroOnAPickAndMinusOneOnCancel)
{
  auto picking = Lookup(false, RootMaskShowDataType);
  // ShowModal blocks until the dialog ends, so the pick is queued with CallAfter and runs inside
  // the modal event loop; OK on a node ends that loop with 0.
  picking->CallAfter([&picking] {
    picking->treeCtrl->SelectItem(FindNodeItem(picking->treeCtrl, "3002", kUserNs));
    wxCommandEvent click;
    picking->OnbtnOKClick(click);
  });
  EXPECT_EQ(0, picking->ShowModal());
  EXPECT_EQ(Project().Find("3002", kUserNs), picking->GetSelectedNode());

  // Captured before the second dialog is built, so the refusal below is logged into it.
  LogCapture log;
  auto cancelled = Lookup(false, RootMaskShowDataType);
  cancelled->CallAfter([&cancelled] {
    cancelled->treeCtrl->SelectItem(FolderItem(cancelled->treeCtrl, NodeTypeDataTypeRoot));
    wxCommandEvent click;
    // After the refused OK the modal loop is still running; only Cancel ends it, with -1 and no
    // selected node.
    cancelled->OnbtnOKClick(click); // refused: the dialog stays open
    cancelled->OnbtnCancelClick(click);
  });
  EXPECT_EQ(-1, cancelled->ShowModal());
  EXPECT_EQ(nullptr, cancelled->GetSelectedNode());
  EXPECT_TRUE(log.Has("wxTreeDialog::OnbtnOKClick Ignoring node type:NodeTypeDataTypeRoot"));
}

// The tree is as wide as its longest name needs with every folder open, as the toolkit draws it,
// and the dialog stays within the screen.
TEST(TreeDialogTest, ShowsEveryNameWholeWithinTheScreen)
{
  // Each mask shows a single root folder, so each dialog's width is checked against one folder's
  // names.
  for (int mask : {int(RootMaskShowVariableType), int(RootMaskShowObjectType), int(RootMaskShowDataType)})
  {
    SCOPED_TRACE(mask);
    auto dialog = Lookup(false, mask);
    // Shown once so the tree exists on screen before its folders are expanded, then shown again so
    // the layout reflects the opened folders.
    geometry::ShowSettled(dialog.get());
    wxTreeCtrl* tree = dialog->treeCtrl;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
      tree->ExpandAllChildren(item);
    geometry::ShowSettled(dialog.get());
    std::string cut;
    std::function<void(const wxTreeItemId&)> check = [&](const wxTreeItemId& parent) {
      wxTreeItemIdValue children;
      for (wxTreeItemId item = tree->GetFirstChild(parent, children); item.IsOk();
           item = tree->GetNextChild(parent, children))
      {
        wxRect rect;
        // With textOnly true the rectangle covers just the label; a right edge at or past the
        // client width, such as 300 in a 300-pixel-wide tree, means the name is cut.
        if (tree->GetBoundingRect(item, rect, true) && rect.GetRight() >= tree->GetClientSize().x)
          cut += tree->GetItemText(item).utf8_string() + " ends at " + std::to_string(rect.GetRight()) + "\n";
        check(item);
      }
    };
    check(tree->GetRootItem());
    // cut gathers one line per clipped name with where it ends, so an empty string means every
    // name fits.
    EXPECT_EQ("", cut) << "the tree's width " << tree->GetClientSize().x;
    // The client area of display 0 leaves out space the desktop reserves, so the dialog must fit
    // what an application can actually use.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    EXPECT_LE(dialog->GetSize().x, screen.width);
    EXPECT_NE("", geometry::SaveScreenshot(dialog.get(), "lookup-dialog-" + std::to_string(mask)));
    // Hidden before the loop's next pass, when the unique_ptr releases this dialog and the next
    // mask builds a new one.
    dialog->Hide();
  }
}
