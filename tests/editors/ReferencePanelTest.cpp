// The reference panel and the add reference dialog on the DI nodeset opened as the user's project:
// DI nodes are the user's, base nodes are read-only.
#include "editors/dialogs/wxNodeReferenceDialog.h"
#include "editors/dialogs/wxTreeDialog.h"
#include "editors/panels/wxPanelReference.h"

#include "compiler/ICompiler.h"
#include "support/EditorProject.h"
#include "support/GuiTest.h"
#include "support/TreeItems.h"
#include "tree/OPCUtils.h"

#include "uasdk/IReference_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/OpcUaIds.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <gtest/gtest.h>

namespace {

const std::string kUA = "http://opcfoundation.org/UA/";
const std::string kDI = "http://opcfoundation.org/UA/DI/";

std::string Id(int id) { return std::to_string(id); }

// The first explicit reference of the node of that type (local part) and target.
Reference* FindReference(NodeDesign* node, const std::string& typeId, const std::string& targetId)
{
  if (!node || !node->References().present())
    return nullptr;
  for (Reference& reference : node->References()->Reference())
  {
    if (OPCUtils::GetStringFromQName(reference.ReferenceType()) == typeId &&
        OPCUtils::GetStringFromQName(reference.TargetId()) == targetId)
      return &reference;
  }
  return nullptr;
}

// Whether the address-space node holds a reference of that type to that node in that direction.
bool Holds(const uasdk::IntrusivePtr_t<uasdk::INode_t>& node, const uasdk::IntrusivePtr_t<uasdk::INode_t>& type,
           const uasdk::IntrusivePtr_t<uasdk::INode_t>& target, bool isInverse)
{
  if (!node.is_set() || !type.is_set() || !target.is_set())
    return false;
  uasdk::Status_t status;
  auto references = node->ReferencesGetConstIterator(status);
  if (status.IsBad() || !references.is_set())
    return false;
  for (auto reference = references->Next(); reference.is_set(); reference = references->Next())
  {
    if (reference->TypeId().is_set() && reference->TargetNodeId().is_set() && *reference->TypeId() == *type->NodeId() &&
        *reference->TargetNodeId() == *target->NodeId() && reference->IsInverse() == isInverse)
      return true;
  }
  return false;
}

// An empty reference as the main window makes one for the add reference dialog.
Reference NewReference(NodeDesign* owner)
{
  Reference reference(xml_schema::qname("", ""), xml_schema::qname("", ""), NodeIdTypeNotSet, xml_schema::qname("", ""),
                      xml_schema::qname("", ""), NodeIdTypeNotSet);
  reference.ParentNodeId(OPCUtils::GetStringId(owner));
  reference.ParentNodeNS(OPCUtils::GetNamespace(owner));
  return reference;
}

// The lookup dialog: checks which root folders it offers, then picks the item that shows the node
// (string id and namespace) and accepts it the way its OK button does.
struct PickInLookup : wxExpectModalBase<wxTreeDialog, PickInLookup>
{
  PickInLookup(std::vector<std::string> roots, std::string id, std::string namespaceUri)
    : m_roots(std::move(roots)), m_id(std::move(id)), m_namespace(std::move(namespaceUri))
  {}
  int OnInvoked(wxTreeDialog* dialog) const override
  {
    wxTreeCtrl* tree = dialog->treeCtrl;
    std::vector<std::string> roots;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
      roots.push_back(tree->GetItemText(item).utf8_string());
    EXPECT_EQ(m_roots, roots);
    const wxTreeItemId item = Find(tree, tree->GetRootItem());
    if (!item.IsOk())
    {
      ADD_FAILURE() << "no item for " << m_id;
      return -1;
    }
    tree->SelectItem(item);
    return dialog->AcceptSelection() ? 0 : -1;
  }
  wxTreeItemId Find(wxTreeCtrl* tree, const wxTreeItemId& item) const
  {
    return FindItem(tree, item, [this](const OPCItemData<void>& data) {
      return data.GetNode() && OPCUtils::GetStringId(data.GetNode()) == m_id &&
             OPCUtils::GetNamespace(data.GetNode()) == m_namespace;
    });
  }
  std::vector<std::string> m_roots;
  std::string m_id;
  std::string m_namespace;
};

class ReferencePanelTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { project = new EditorProject("Opc.Ua.Di.NodeSet2.xml"); }
  static void TearDownTestSuite()
  {
    delete project;
    project = nullptr;
  }
  void SetUp() override
  {
    ASSERT_TRUE(project->Ok());
    panel = new wxPanelReference(project->Frame());
  }
  void TearDown() override { panel->Destroy(); }

  void Bind(Reference* reference, bool populate = true)
  {
    panel->Init(project->Manager(), reference, project->Model(), nullptr,
                OPCUtils::IsUserNodeOwner(reference, project->Model()));
    if (populate)
      panel->PopulateData();
  }
  bool Update() { return panel->UpdateData(); }

  static EditorProject* project;
  wxPanelReference* panel = nullptr;
};

EditorProject* ReferencePanelTest::project = nullptr;

} // namespace

// A reference of a base type (FolderType, a subtype of BaseObjectType): shown, but nothing can be
// changed.
TEST_F(ReferencePanelTest, StandardNodeReferenceIsShownReadOnly)
{
  NodeDesign* folderType = project->Find(Id(uasdk::OpcUaId_FolderType), kUA);
  ASSERT_NE(nullptr, folderType);
  Reference* reference = FindReference(folderType, Id(uasdk::OpcUaId_HasSubtype), Id(uasdk::OpcUaId_BaseObjectType));
  ASSERT_NE(nullptr, reference);
  Bind(reference);
  EXPECT_EQ("HasSubtype", panel->txtReferenceType->GetValue());
  EXPECT_EQ("BaseObjectType", panel->txtTargetNode->GetValue());
  EXPECT_TRUE(panel->chkInverse->GetValue());
  EXPECT_FALSE(panel->btnLookupRefType->IsEnabled());
  EXPECT_FALSE(panel->btnShowTree->IsEnabled());
  EXPECT_FALSE(panel->chkInverse->IsEnabled());
  EXPECT_FALSE(panel->chkOneWay->IsShown());
}

// A reference of a user node whose type is a DI reference type: its name is looked up in the DI
// namespace, and the panel's choice names that namespace.
TEST_F(ReferencePanelTest, UserNodeReferenceShowsItsOwnNamespaceType)
{
  NodeDesign* deviceType = project->Find("1002", kDI);
  ASSERT_NE(nullptr, deviceType);
  Reference* hasProperty = FindReference(deviceType, Id(uasdk::OpcUaId_HasProperty), "6003");
  ASSERT_NE(nullptr, hasProperty);
  Bind(hasProperty);
  EXPECT_EQ("HasProperty", panel->txtReferenceType->GetValue());
  EXPECT_EQ("Manufacturer", panel->txtTargetNode->GetValue());
  EXPECT_FALSE(panel->chkInverse->GetValue());
  EXPECT_TRUE(panel->btnLookupRefType->IsEnabled());
  EXPECT_TRUE(panel->chkInverse->IsEnabled());
  EXPECT_FALSE(panel->btnShowTree->IsEnabled()); // the target is fixed in the main window

  // Any reference of a DI reference type in the model shows that type's own name.
  NodeDesign* connectsTo = project->Find("6030", kDI);
  ASSERT_NE(nullptr, connectsTo);
  Reference* subtypeOf =
    FindReference(connectsTo, Id(uasdk::OpcUaId_HasSubtype), Id(uasdk::OpcUaId_NonHierarchicalReferences));
  ASSERT_NE(nullptr, subtypeOf);
  Reference typed(*subtypeOf);
  typed.ReferenceType(xml_schema::qname(kDI, "6030"));
  typed.ReferenceTypeNodeId(xml_schema::qname(kDI, "6030"));
  typed.ReferenceTypeNodeIdType(NodeIdTypeNumeric);
  Bind(&typed);
  EXPECT_EQ("ConnectsTo", panel->txtReferenceType->GetValue());
  EXPECT_EQ(kDI, panel->ReferenceTypeNamespace());
}

// The reference type of a user node's reference changed to DI's ConnectsTo: the reference records
// the DI type with its node id, and the compiler replaces the old reference in the address space.
TEST_F(ReferencePanelTest, EditedReferenceReachesTheAddressSpace)
{
  EditorProject own("Opc.Ua.Di.NodeSet2.xml"); // this test changes the space
  ASSERT_TRUE(own.Ok());
  auto* ownPanel = new wxPanelReference(own.Frame());
  NodeDesign* deviceType = own.Find("1002", kDI);
  ASSERT_NE(nullptr, deviceType);
  Reference* reference = FindReference(deviceType, Id(uasdk::OpcUaId_HasProperty), "6003");
  ASSERT_NE(nullptr, reference);
  ownPanel->Init(own.Manager(), reference, own.Model(), nullptr, true);
  ownPanel->PopulateData();

  NodeDesign* connectsTo = own.Find("6030", kDI);
  ASSERT_NE(nullptr, connectsTo);
  ownPanel->SetPickedReferenceType(connectsTo);
  EXPECT_EQ("ConnectsTo", ownPanel->txtReferenceType->GetValue());
  ownPanel->chkInverse->SetValue(true);

  const Reference old(*reference);
  ASSERT_TRUE(ownPanel->UpdateData());
  EXPECT_EQ(xml_schema::qname(kDI, "6030"), reference->ReferenceType());
  EXPECT_EQ(xml_schema::qname(kDI, "6030"), reference->ReferenceTypeNodeId());
  EXPECT_EQ(NodeIdTypeNumeric, reference->ReferenceTypeNodeIdType());
  EXPECT_EQ(xml_schema::qname(kDI, "6003"), reference->TargetId());
  EXPECT_EQ(xml_schema::qname(kDI, "6003"), reference->TargetIdNodeId());
  EXPECT_TRUE(reference->IsInverse());

  Reference edited(*reference);
  ASSERT_TRUE(own.Compiler()->UpdateReference(deviceType, const_cast<Reference*>(&old), &edited, nullptr));
  const auto device = own.SpaceNode(deviceType);
  const auto serialNumber = own.SpaceNode(own.Find("6003", kDI));
  const auto connects = own.SpaceNode(connectsTo);
  const auto hasProperty = own.SpaceNode(own.Find(Id(uasdk::OpcUaId_HasProperty), kUA));
  EXPECT_TRUE(Holds(device, connects, serialNumber, true));
  EXPECT_TRUE(Holds(serialNumber, connects, device, false));
  EXPECT_FALSE(Holds(device, hasProperty, serialNumber, false));
  ownPanel->Destroy();
}

// The checks of UpdateData in their order; a refused update leaves the reference as it was.
TEST_F(ReferencePanelTest, UpdateRefusesIncompleteOrAbstractChoices)
{
  NodeDesign* deviceType = project->Find("1002", kDI);
  ASSERT_NE(nullptr, deviceType);
  Reference fresh = NewReference(deviceType);
  const Reference before(fresh);
  Bind(&fresh, false); // as the add reference dialog does: nothing shown
  EXPECT_TRUE(panel->txtReferenceType->IsEmpty());
  EXPECT_TRUE(panel->txtTargetNode->IsEmpty());
  EXPECT_FALSE(panel->chkInverse->GetValue());

  bool answer = true;
  wxTEST_DIALOG(answer = Update(), ExpectMessage("Reference Type is mandatory.", "Error"));
  EXPECT_FALSE(answer);

  for (int abstractType :
       {uasdk::OpcUaId_References, uasdk::OpcUaId_NonHierarchicalReferences, uasdk::OpcUaId_HierarchicalReferences})
  {
    panel->SetPickedReferenceType(project->Find(Id(abstractType), kUA));
    answer = true;
    wxTEST_DIALOG(answer = Update(), ExpectMessage("High level Reference Type is not allowed.", "Error"));
    EXPECT_FALSE(answer) << abstractType;
  }

  panel->SetPickedReferenceType(project->Find(Id(uasdk::OpcUaId_HasComponent), kUA));
  answer = true;
  wxTEST_DIALOG(answer = Update(), ExpectMessage("Target Node is empty.", "Error"));
  EXPECT_FALSE(answer);
  EXPECT_EQ(before, fresh);

  // Rebinding forgets the choice made for another reference.
  Reference other = NewReference(deviceType);
  Bind(&other, false);
  EXPECT_TRUE(panel->ReferenceTypeId().empty());
  panel->SetPickedTarget(project->Find("6003", kDI));
  answer = true;
  wxTEST_DIALOG(answer = Update(), ExpectMessage("Reference Type is mandatory.", "Error"));
  EXPECT_FALSE(answer);
}

// The "..." buttons open the lookup dialog on the reference types alone, or on every root folder
// for the target; a node accepted there becomes the panel's choice.
TEST_F(ReferencePanelTest, PickersTakeTheAcceptedNode)
{
  NodeDesign* deviceType = project->Find("1002", kDI);
  ASSERT_NE(nullptr, deviceType);
  Reference fresh = NewReference(deviceType);
  Bind(&fresh, false);
  panel->EnableTargetLookup(true);

  wxCommandEvent lookupType(wxEVT_BUTTON, wxPanelReference::ID_BUTTON2);
  wxTEST_DIALOG(panel->btnLookupRefType->GetEventHandler()->ProcessEvent(lookupType),
                PickInLookup({"ReferenceTypes"}, "6030", kDI));
  EXPECT_EQ("ConnectsTo", panel->txtReferenceType->GetValue());
  EXPECT_EQ("6030", panel->ReferenceTypeId());
  EXPECT_EQ(kDI, panel->ReferenceTypeNamespace());
  EXPECT_EQ(NodeIdTypeNumeric, panel->ReferenceTypeIdType());

  wxCommandEvent lookupTarget(wxEVT_BUTTON, wxPanelReference::ID_BUTTON1);
  wxTEST_DIALOG(panel->btnShowTree->GetEventHandler()->ProcessEvent(lookupTarget),
                PickInLookup({"DataTypes", "ObjectTypes", "ReferenceTypes", "VariableTypes", "Objects"}, "1001", kDI));
  EXPECT_EQ("TopologyElementType", panel->txtTargetNode->GetValue());
  EXPECT_EQ("1001", panel->TargetId());

  // A lookup closed without a node changes nothing.
  wxTEST_DIALOG(panel->btnLookupRefType->GetEventHandler()->ProcessEvent(lookupType),
                wxExpectDismissableModal<wxTreeDialog>(-1));
  EXPECT_EQ("ConnectsTo", panel->txtReferenceType->GetValue());
  ASSERT_TRUE(panel->UpdateData());
  EXPECT_EQ(xml_schema::qname(kDI, "6030"), fresh.ReferenceType());
  EXPECT_EQ(xml_schema::qname(kDI, "1001"), fresh.TargetId());
}

// What the panel does not show survives an update: One Way, and a target missing from the space.
TEST_F(ReferencePanelTest, HiddenAndUnknownValuesSurviveAnUpdate)
{
  NodeDesign* deviceType = project->Find("1002", kDI);
  ASSERT_NE(nullptr, deviceType);
  Reference reference = NewReference(deviceType);
  reference.ReferenceType(xml_schema::qname(kUA, Id(uasdk::OpcUaId_HasComponent)));
  reference.ReferenceTypeNodeId(xml_schema::qname(kUA, Id(uasdk::OpcUaId_HasComponent)));
  reference.ReferenceTypeNodeIdType(NodeIdTypeNumeric);
  reference.TargetId(xml_schema::qname(kDI, "NoSuchNode"));
  reference.TargetIdNodeId(xml_schema::qname(kDI, "NoSuchNode"));
  reference.TargetIdNodeIdType(NodeIdTypeString);
  reference.IsOneWay(true);
  Bind(&reference);
  EXPECT_EQ("HasComponent", panel->txtReferenceType->GetValue());
  EXPECT_EQ("ORVA_UnknownNodeId_NoSuchNode", panel->txtTargetNode->GetValue());
  const Reference before(reference);
  ASSERT_TRUE(panel->UpdateData());
  EXPECT_EQ(before, reference);
}

// The add reference dialog: OK refuses an incomplete choice and stays open; a complete one fills
// the caller's reference, which the compiler creates with its reverse. Cancel leaves it untouched.
TEST(NodeReferenceDialog, OkFillsTheNewReference)
{
  EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_TRUE(project.Ok());
  NodeDesign* deviceType = project.Find("1002", kDI);
  NodeDesign* topology = project.Find("1001", kDI);
  ASSERT_NE(nullptr, deviceType);
  ASSERT_NE(nullptr, topology);

  wxNodeReferenceDialog dialog(project.Frame());
  EXPECT_EQ("Add Reference", dialog.GetTitle());
  Reference reference = NewReference(deviceType);
  dialog.m_referencePanel->Init(project.Manager(), &reference, project.Model(), nullptr, true);
  EXPECT_TRUE(dialog.m_referencePanel->btnShowTree->IsEnabled());
  EXPECT_TRUE(dialog.m_referencePanel->btnLookupRefType->IsEnabled());

  bool accepted = true;
  wxTEST_DIALOG(accepted = dialog.Accept(), ExpectMessage("Reference Type is mandatory.", "Error"));
  EXPECT_FALSE(accepted);

  dialog.m_referencePanel->SetPickedReferenceType(project.Find(Id(uasdk::OpcUaId_Organizes), kUA));
  dialog.m_referencePanel->SetPickedTarget(topology);
  EXPECT_EQ("TopologyElementType", dialog.m_referencePanel->txtTargetNode->GetValue());
  ASSERT_TRUE(dialog.Accept());
  EXPECT_EQ(xml_schema::qname(kUA, Id(uasdk::OpcUaId_Organizes)), reference.ReferenceType());
  EXPECT_EQ(xml_schema::qname(kDI, "1001"), reference.TargetId());
  EXPECT_EQ(xml_schema::qname(kDI, "1001"), reference.TargetIdNodeId());
  EXPECT_EQ(NodeIdTypeNumeric, reference.TargetIdNodeIdType());

  ASSERT_TRUE(project.Compiler()->CreateExplicitReference(deviceType, &reference, nullptr, true));
  const auto organizes = project.SpaceNode(project.Find(Id(uasdk::OpcUaId_Organizes), kUA));
  EXPECT_TRUE(Holds(project.SpaceNode(deviceType), organizes, project.SpaceNode(topology), false));
  EXPECT_TRUE(Holds(project.SpaceNode(topology), organizes, project.SpaceNode(deviceType), true));

  // Cancel after a complete choice: the reference stays empty.
  wxNodeReferenceDialog second(project.Frame());
  Reference untouched = NewReference(deviceType);
  const Reference before(untouched);
  second.m_referencePanel->Init(project.Manager(), &untouched, project.Model(), nullptr, true);
  second.m_referencePanel->SetPickedReferenceType(project.Find(Id(uasdk::OpcUaId_Organizes), kUA));
  second.m_referencePanel->SetPickedTarget(topology);
  wxCommandEvent cancel(wxEVT_BUTTON, wxNodeReferenceDialog::ID_BUTTON2);
  second.btnCancel->GetEventHandler()->ProcessEvent(cancel);
  EXPECT_EQ(wxID_CANCEL, second.GetReturnCode());
  EXPECT_EQ(before, untouched);
}
