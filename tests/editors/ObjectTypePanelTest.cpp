// The object type panel on DI opened as the user's project: the type panel shows the type with the
// children inherited from its ancestors, read-only for a base nodeset type; an edit reaches the
// address space through the compiler.
#include "editors/panels/wxPanelObjectType.h"

#include "compiler/ICompiler.h"
#include "editors/panels/wxPanelNode.h"
#include "editors/panels/wxPanelType.h"
#include "tree/NodeType.h"
#include "editors/TypePanelTesting.h"
#include "uasdk/IObjectTypeNode_t.h"
#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/OpcUaIds.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <algorithm>

using namespace typepanels;

namespace {

// True when any cell of any row equals the text exactly, not as a substring.
bool HasCell(wxListCtrl* list, const std::string& text)
{
  for (const auto& row : Rows(list))
    if (std::find(row.begin(), row.end(), text) != row.end())
      return true;
  return false;
}

// SetUp runs the base first, then builds the panel on project->Frame(), so every test starts with
// an object type panel on the open project.
class ObjectTypePanelTest : public TypePanelTest
{
protected:
  // Init takes Editable(type) as its edit flag, and PopulateData then fills the controls. Both are
  // needed before any control is read.
  void Show(ObjectTypeDesign* type)
  {
    panel->Init(project->Manager(), type, project->Model(), wxTreeItemId(), nullptr, Editable(type));
    panel->PopulateData();
  }
  wxPanelObjectType* panel = nullptr;
  void SetUp() override
  {
    TypePanelTest::SetUp();
    panel = new wxPanelObjectType(project->Frame(), wxID_ANY);
  }
};

// DI node 1002 is DeviceType. An object type shows a children list but no fields list, and
// inherited children appear next to its own.
TEST_F(ObjectTypePanelTest, ShowsOwnAndInheritedChildrenWithoutAFieldsList)
{
  ObjectTypeDesign* deviceType = Node<ObjectTypeDesign>("1002", kDI);
  ASSERT_NE(deviceType, nullptr);
  Show(deviceType);
  wxPanelNode* node = panel->GetTypePanel()->pnlNode;
  EXPECT_EQ(toStdString(node->txtBrowseName->GetValue()), "DeviceType");
  EXPECT_FALSE(ListShown(node->fieldsListViewCtrl));
  EXPECT_TRUE(ListShown(node->childrenListViewCtrl));
  // ParameterSet comes from TopologyElementType, two steps up the base types.
  EXPECT_TRUE(HasCell(node->childrenListViewCtrl, "ParameterSet"));
  EXPECT_TRUE(panel->GetTypePanel()->chkAbstract->IsEnabled());
  EXPECT_TRUE(node->txtBrowseName->IsEnabled());
}

// FolderType comes from the base nodeset, so it is not editable and its controls are disabled. The
// presence of the Children optional is compared before and after Show.
TEST_F(ObjectTypePanelTest, BaseNodesetTypeIsReadOnly)
{
  ObjectTypeDesign* folderType = Node<ObjectTypeDesign>(std::to_string(uasdk::OpcUaId_FolderType), kUA);
  ASSERT_NE(folderType, nullptr);
  ASSERT_FALSE(Editable(folderType));
  const bool hadChildren = folderType->Children().present();
  Show(folderType);
  EXPECT_EQ(toStdString(panel->GetTypePanel()->pnlNode->txtBrowseName->GetValue()), "FolderType");
  EXPECT_FALSE(panel->GetTypePanel()->chkAbstract->IsEnabled());
  EXPECT_FALSE(panel->GetTypePanel()->pnlNode->txtBrowseName->IsEnabled());
  // Showing a node adds nothing to it.
  EXPECT_EQ(folderType->Children().present(), hadChildren);
}

// The abstract flag is flipped in the checkbox. UpdateData writes it into the design node, and the
// compiler's UpdateNode then carries it to the address-space node, where it is read back.
TEST_F(ObjectTypePanelTest, AbstractEditReachesTheAddressSpace)
{
  ObjectTypeDesign* deviceType = Node<ObjectTypeDesign>("1002", kDI);
  ASSERT_NE(deviceType, nullptr);
  const bool wasAbstract = deviceType->IsAbstract();
  Show(deviceType);
  panel->GetTypePanel()->chkAbstract->SetValue(!wasAbstract);
  ASSERT_TRUE(panel->UpdateData());
  EXPECT_EQ(deviceType->IsAbstract(), !wasAbstract);
  ASSERT_TRUE(project->Compiler()->UpdateNode(deviceType, NodeTypeObjectType));
  // The down-cast result is asserted set before it is dereferenced.
  auto node = uasdk::AddressSpaceUtilities_t::NodeDownCast<uasdk::IObjectTypeNode_t>(project->SpaceNode(deviceType));
  ASSERT_TRUE(node.is_set());
  EXPECT_EQ(node->IsAbstract(), !wasAbstract);
}

} // namespace
