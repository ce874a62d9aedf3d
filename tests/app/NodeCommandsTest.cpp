// The main window's node commands end to end on a real companion project (IOLink with DI below it):
// the panel shown for every kind of tree item, the tree popup, Add of every kind the popup offers and
// of a reference, Update, Delete, Go to Target, and Save with the saved file opened again and checked
// against the nodeset schema.
#include "app/MainWindowFixture.h"

#include "app/wxNodesetProjectDialog.h"

#include "compiler/ICompiler.h"
#include "editors/dialogs/wxNodeIdDialog.h"
#include "editors/dialogs/wxNodeReferenceDialog.h"
#include "editors/dialogs/wxTreeDialog.h"
#include "editors/dialogs/wxTreeNodeIdDialog.h"
#include "editors/panels/wxPanelInstance.h"
#include "editors/panels/wxPanelNode.h"
#include "editors/panels/wxPanelReference.h"
#include "editors/panels/wxPanelVariableType.h"
#include "nodeset/DazozuzoDivozozOzu.h"
#include "support/BaseSpace.h"
#include "support/ModelReferences.h"
#include "support/TreeItems.h"
#include "tree/OPCItemData.h"
#include "tree/VezavuvoDado.h"

#include "uasdk/IAddressSpace_t.h"
#include "uasdk/INode_t.h"
#include "uasdk/IReference_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/QualifiedName_t.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

using namespace mainwindowtest;

namespace {

const char* const kIOLink = "http://opcfoundation.org/UA/IOLink/";

// Picks a reference type and a target in the add reference dialog and presses OK.
struct AcceptReference : wxExpectModalBase<wxNodeReferenceDialog, AcceptReference>
{
  AcceptReference(NodeDesign* type, NodeDesign* target) : m_type(type), m_target(target) {}
  int OnInvoked(wxNodeReferenceDialog* dialog) const override
  {
    dialog->m_referencePanel->SetPickedReferenceType(m_type);
    dialog->m_referencePanel->SetPickedTarget(m_target);
    return dialog->Accept() ? wxID_OK : wxID_CANCEL;
  }
  NodeDesign* m_type;
  NodeDesign* m_target;
};

// Picks the node of that numeric id of the OPC UA namespace in the lookup dialog and accepts it as
// its OK button does.
struct PickInLookup : wxExpectModalBase<wxTreeDialog, PickInLookup>
{
  explicit PickInLookup(unsigned id) : m_id(std::to_string(id)) {}
  int OnInvoked(wxTreeDialog* dialog) const override
  {
    const wxTreeItemId item = Find(dialog->treeCtrl, dialog->treeCtrl->GetRootItem());
    if (!item.IsOk())
    {
      ADD_FAILURE() << "no item for " << m_id;
      return -1;
    }
    dialog->treeCtrl->SelectItem(item);
    return dialog->AcceptSelection() ? 0 : -1;
  }
  wxTreeItemId Find(wxTreeCtrl* tree, const wxTreeItemId& item) const
  {
    return FindItem(tree, item, [this](const OPCItemData<void>& data) {
      return data.GetNode() && OPCUtils::GetStringId(data.GetNode()) == m_id &&
             OPCUtils::GetNamespace(data.GetNode()) == OPCUtils::OPCUA_NAMESPACE_URI;
    });
  }
  std::string m_id;
};

// A message whose text starts with the head.
struct ExpectMessageStart : wxExpectModalBase<wxMessageDialog, ExpectMessageStart>
{
  ExpectMessageStart(const std::string& head, const std::string& caption) : m_head(head), m_caption(caption) {}
  int OnInvoked(wxMessageDialog* dialog) const override
  {
    EXPECT_EQ(m_head, dialog->GetMessage().utf8_string().substr(0, m_head.size()));
    EXPECT_EQ(m_caption, dialog->GetCaption().utf8_string());
    return wxID_OK;
  }
  std::string m_head;
  std::string m_caption;
};

struct MenuEntry
{
  int id;
  std::string label;
  bool enabled;
  bool operator==(const MenuEntry& o) const { return id == o.id && label == o.label && enabled == o.enabled; }
};
std::ostream& operator<<(std::ostream& out, const MenuEntry& e)
{
  return out << e.id << ":" << e.label << (e.enabled ? "" : " (disabled)");
}

class NodeCommandsTest : public MainWindowTest
{
protected:
  void SetUp() override
  {
    MainWindowTest::SetUp();
    Start();
    file = CopyInstalled("Opc.Ua.IOLink.NodeSet2.xml");
    wxTEST_DIALOG(frame->OpenNodesetFile(file.c_str()),
                  ExpectMessage("Successfully opened nodeset file " + file, "Open Nodeset"));
  }

  std::vector<MenuEntry> Menu(const wxTreeItemId& item)
  {
    std::unique_ptr<wxMenu> menu(frame->BuildPopupMenu(item));
    std::vector<MenuEntry> entries;
    if (menu)
      for (wxMenuItem* entry : menu->GetMenuItems())
        entries.push_back({entry->GetId(), entry->GetItemLabelText().utf8_string(), entry->IsEnabled()});
    return entries;
  }
  // The item below parent with that label (one level).
  wxTreeItemId Child(const wxTreeItemId& parent, const std::string& label) const
  {
    wxTreeCtrl* tree = frame->GetTreeCtrl();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie))
      if (tree->GetItemText(c).utf8_string() == label)
        return c;
    return wxTreeItemId();
  }
  // A reference type by its name (the tree walk of the fixture does not go into "References").
  wxTreeItemId ReferenceType(const std::string& label, wxTreeItemId start = wxTreeItemId()) const
  {
    wxTreeCtrl* tree = frame->GetTreeCtrl();
    if (!start.IsOk())
      start = FindItem("ReferenceTypes");
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(start, cookie); c.IsOk(); c = tree->GetNextChild(start, cookie))
    {
      if (tree->GetItemText(c).utf8_string() == label)
        return c;
      const wxTreeItemId found = ReferenceType(label, c);
      if (found.IsOk())
        return found;
    }
    return wxTreeItemId();
  }
  std::string SelectedText() const
  {
    const wxTreeItemId item = frame->GetTreeCtrl()->GetSelection();
    return item.IsOk() ? frame->GetTreeCtrl()->GetItemText(item).utf8_string() : std::string();
  }
  NodeDesign* SelectedNode() const
  {
    const wxTreeItemId item = frame->GetTreeCtrl()->GetSelection();
    OPCItemData<void>* payload =
      item.IsOk() ? OPCItemData<void>::From(frame->GetTreeCtrl()->GetItemData(item)) : nullptr;
    return payload ? payload->GetNode() : nullptr;
  }
  bool InSpace(NodeDesign* node) const
  {
    return frame->GetNodesetMgr()->NodeExists(OPCUtils::GetStringId(node), OPCUtils::GetNamespace(node),
                                              OPCUtils::GetNodeIdType(node));
  }
  // The shown control of that id (every panel embeds a node panel with the same ids).
  template <class T>
  static T* Shown(wxWindow* window, int id)
  {
    if (window->GetId() == id && window->IsShownOnScreen())
      if (auto* control = dynamic_cast<T*>(window))
        return control;
    for (wxWindow* child : window->GetChildren())
      if (T* found = Shown<T>(child, id))
        return found;
    return nullptr;
  }
  wxTextCtrl* Text(int id) const { return Shown<wxTextCtrl>(frame.get(), id); }

  // A reference between two nodes of the project's namespace as "<type id>" or "<type id> inverse".
  static std::string Link(const std::string& type, bool inverse) { return type + (inverse ? " inverse" : ""); }
  static std::string Link(const Reference& reference)
  {
    return Link(OPCUtils::GetStringFromQName(reference.ReferenceType()), reference.IsInverse());
  }
  static std::vector<std::string> Sorted(std::vector<std::string> links)
  {
    std::sort(links.begin(), links.end());
    return links;
  }
  // The model's references of the project node source to the project node target.
  std::vector<std::string> ModelLinks(const std::string& source, const std::string& target) const
  {
    NodeDesign* node = nullptr;
    std::vector<std::string> links;
    if (!frame->GetModelTree()->FindNode(source, kIOLink, &node) || !node)
    {
      ADD_FAILURE() << "no model node " << source;
      return links;
    }
    if (node->References().present())
      for (const Reference& reference : node->References()->Reference())
        if (OPCUtils::GetStringFromQName(reference.TargetId()) == target &&
            OPCUtils::GetNamespace(reference.TargetId()) == kIOLink)
          links.push_back(Link(reference));
    return Sorted(links);
  }
  // The references to the project node target that the tree shows in the "References" folder of the item.
  std::vector<std::string> TreeLinks(const wxTreeItemId& owner, const std::string& target) const
  {
    std::vector<std::string> links;
    const wxTreeItemId folder = owner.IsOk() ? Child(owner, "References") : wxTreeItemId();
    if (!folder.IsOk())
    {
      ADD_FAILURE() << "no References folder";
      return links;
    }
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = frame->GetTreeCtrl()->GetFirstChild(folder, cookie); c.IsOk();
         c = frame->GetTreeCtrl()->GetNextChild(folder, cookie))
    {
      OPCItemData<void>* payload = OPCItemData<void>::From(frame->GetTreeCtrl()->GetItemData(c));
      const Reference* reference = payload ? payload->GetReference() : nullptr;
      if (reference && OPCUtils::GetStringFromQName(reference->TargetId()) == target)
        links.push_back(Link(*reference));
    }
    return Sorted(links);
  }
  // The address space's references of the project node source to the project node target.
  std::vector<std::string> SpaceLinks(uint32_t source, uint32_t target) const
  {
    auto* manager = dynamic_cast<DazozuzoDivozozOzu*>(frame->GetNodesetMgr().get());
    const auto& space = manager->GetAddressSpace();
    const uint16_t ns = static_cast<uint16_t>(manager->namespaceMap.at(kIOLink));
    uasdk::Status_t status;
    const uasdk::IntrusivePtr_t<uasdk::INode_t> node = space->FindNode(uasdk::NodeIdNumeric_t(ns, source), status);
    std::vector<std::string> links;
    if (!node.is_set())
    {
      ADD_FAILURE() << "no node " << source << " in the address space";
      return links;
    }
    const auto references = node->ReferencesGetConstIterator(status);
    for (auto reference = references->Next(); reference.is_set(); reference = references->Next())
      if (*reference->TargetNodeId() == uasdk::NodeIdNumeric_t(ns, target))
        links.push_back(Link(std::to_string(reference->TypeId()->NumericIdentifier()), reference->IsInverse()));
    return Sorted(links);
  }

  std::string file;
};

} // namespace

TEST_F(NodeCommandsTest, PopupMenusOfferWhatTheItemAllows)
{
  const wxTreeItemId device = FindItem("IOLinkDeviceType");
  const wxTreeItemId topology = FindItem("TopologyElementType");
  EXPECT_EQ((std::vector<MenuEntry>{{0, "Add", true}, {2, "Delete", true}}), Menu(device));
  EXPECT_EQ((std::vector<MenuEntry>{{0, "Add", true}, {2, "Delete", false}}), Menu(topology));
  EXPECT_EQ((std::vector<MenuEntry>{{0, "Add", true}}), Menu(FindItem("Objects")));
  EXPECT_TRUE(Menu(FindItem("ObjectTypes")).empty());
  EXPECT_TRUE(Menu(ReferenceType("References")).empty());
  EXPECT_EQ((std::vector<MenuEntry>{{0, "Add", true}, {2, "Delete", false}}), Menu(ReferenceType("HasComponent")));
  EXPECT_EQ((std::vector<MenuEntry>{{0, "Add", true}, {2, "Delete", false}}), Menu(FindItem("Enumeration")));
  EXPECT_EQ((std::vector<MenuEntry>{{2, "Delete", false}}), Menu(FindItem("NamingRuleType")));

  // The children folders of the user's type offer Add; those of a dependency's type do not.
  const wxTreeItemId children = Child(device, "Children");
  ASSERT_TRUE(children.IsOk());
  EXPECT_TRUE(Menu(children).empty());
  for (const char* folder : {"Object", "Variable", "Property", "Method"})
  {
    SCOPED_TRACE(folder);
    const wxTreeItemId own = Child(children, folder);
    ASSERT_TRUE(own.IsOk());
    EXPECT_EQ((std::vector<MenuEntry>{{0, "Add", true}}), Menu(own));
    const wxTreeItemId other = Child(Child(topology, "Children"), folder);
    ASSERT_TRUE(other.IsOk());
    EXPECT_EQ((std::vector<MenuEntry>{{0, "Add", false}}), Menu(other));
  }
}

TEST_F(NodeCommandsTest, SelectingEachKindShowsItsPanel)
{
  wxTreeCtrl* tree = frame->GetTreeCtrl();
  for (const char* label : {"IOLinkDeviceType", "TopologyElementType", "BaseDataVariableType", "HasComponent",
                            "NamingRuleType", "Argument", "Double"})
  {
    SCOPED_TRACE(label);
    const wxTreeItemId item = label == std::string("HasComponent") ? ReferenceType(label) : FindItem(label);
    ASSERT_TRUE(item.IsOk());
    tree->SelectItem(item);
    EXPECT_EQ(label, SelectedText());
    EXPECT_TRUE(Text(wxPanelNode::ID_TEXTCTRL1) && Text(wxPanelNode::ID_TEXTCTRL1)->IsShownOnScreen());
    EXPECT_EQ(label == std::string("IOLinkDeviceType"), frame->IsUpdateEnabled());
  }
}

TEST_F(NodeCommandsTest, AddUpdateDeleteAndSaveComeBackFromTheFile)
{
  // A subtype of the user's object type.
  const wxTreeItemId device = FindItem("IOLinkDeviceType");
  wxTEST_DIALOG(Popup(device, wxFrameMain::kPopupAdd), AcceptNodeId());
  NodeDesign* added = SelectedNode();
  ASSERT_NE(nullptr, added);
  EXPECT_TRUE(InSpace(added));
  EXPECT_TRUE(frame->IsModified());
  const std::string typeName = added->BrowseName().get();
  const std::string typeId = OPCUtils::GetStringId(added);

  // A variable, a property, an object and a method below it.
  const wxTreeItemId addedItem = frame->GetTreeCtrl()->GetSelection();
  const wxTreeItemId children = Child(addedItem, "Children");
  ASSERT_TRUE(children.IsOk());
  for (const char* folder : {"Variable", "Property", "Object", "Method"})
  {
    SCOPED_TRACE(folder);
    ASSERT_TRUE(frame->GetModelTree()->FindNode(typeId, kIOLink, &added));
    const wxTreeItemId typeItem = FindItem(typeName);
    ASSERT_TRUE(typeItem.IsOk());
    const wxTreeItemId target = Child(Child(typeItem, "Children"), folder);
    ASSERT_TRUE(target.IsOk());
    wxTEST_DIALOG(Popup(target, wxFrameMain::kPopupAdd), AcceptNodeId());
    NodeDesign* child = SelectedNode();
    ASSERT_NE(nullptr, child);
    EXPECT_TRUE(InSpace(child));
  }

  // Update: the display name through the panel, carried into the address space; the project is
  // modified by the update itself.
  frame->GetTreeCtrl()->SelectItem(FindItem(typeName));
  ASSERT_NE(nullptr, Text(wxPanelNode::ID_TEXTCTRL2));
  Text(wxPanelNode::ID_TEXTCTRL2)->SetValue("Renamed type");
  frame->SetModified(false);
  wxTEST_DIALOG(frame->ApplyNodeEdits(), ExpectMessage("Successfully updated.", "Update"));
  EXPECT_TRUE(frame->IsModified());
  EXPECT_EQ(typeName, SelectedText());
  NodeDesign* updated = nullptr;
  ASSERT_TRUE(frame->GetModelTree()->FindNode(typeId, kIOLink, &updated));
  EXPECT_EQ("Renamed type", std::string(updated->DisplayName()->c_str()));

  // Delete the new type's object child: asked, reported, gone from the address space and from the
  // rebuilt tree; the project is modified by the delete itself.
  const wxTreeItemId objectFolder = Child(Child(FindItem(typeName), "Children"), "Object");
  ASSERT_TRUE(objectFolder.IsOk());
  wxTreeItemIdValue cookie;
  const wxTreeItemId object = frame->GetTreeCtrl()->GetFirstChild(objectFolder, cookie);
  ASSERT_TRUE(object.IsOk());
  OPCItemData<void>* objectPayload = OPCItemData<void>::From(frame->GetTreeCtrl()->GetItemData(object));
  const std::string objectId = OPCUtils::GetStringId(objectPayload->GetNode());
  const std::string objectName = frame->GetTreeCtrl()->GetItemText(object).utf8_string();
  frame->SetModified(false);
  wxTEST_DIALOG(Popup(object, wxFrameMain::kPopupDelete),
                ExpectMessage("Are you sure you want to delete this node?", "Confirm Delete", wxID_YES),
                wxExpectModal<wxMessageDialog>(wxID_OK));
  EXPECT_FALSE(frame->GetNodesetMgr()->NodeExists(objectId, kIOLink, NodeIdTypeNumeric));
  EXPECT_TRUE(frame->IsModified());
  const wxTreeItemId objectsAfter = Child(Child(FindItem(typeName), "Children"), "Object");
  ASSERT_TRUE(objectsAfter.IsOk());
  EXPECT_FALSE(Child(objectsAfter, objectName).IsOk());
  EXPECT_EQ(0u, frame->GetTreeCtrl()->GetChildrenCount(objectsAfter));

  // Save As and open again: the model is what was built, and the file is a valid nodeset.
  const std::string target = scratch + "/built model é.xml";
  wxTEST_DIALOG(frame->SaveNodeset(true),
                ExpectFile(wxString::FromUTF8(target), wxID_OK, "Save As", "Nodeset XML files (*.xml)|*.xml"),
                ExpectMessageStart("Successfully saved nodeset to " + target, "Save"));
  EXPECT_EQ(typeName, SelectedText());
  NodeDesign* reopened = nullptr;
  ASSERT_TRUE(frame->GetModelTree()->FindNode(typeId, kIOLink, &reopened));
  EXPECT_EQ("Renamed type", std::string(reopened->DisplayName()->c_str()));
  ASSERT_TRUE(reopened->Children().present());
  EXPECT_EQ(1u, reopened->Children()->Variable().size());
  EXPECT_EQ(1u, reopened->Children()->Property().size());
  EXPECT_EQ(1u, reopened->Children()->Method().size());
  EXPECT_EQ(0u, reopened->Children()->Object().size());
  const std::string schema = ProgramFolder() + "/nodeset/UANodeSet.xsd";
  const std::string command = "xmllint --noout --nonet --schema '" + schema + "' '" + target + "' 2>/dev/null";
  EXPECT_EQ(0, std::system(command.c_str())) << command;
}

TEST_F(NodeCommandsTest, ReferencesAreAddedFollowedAndDeleted)
{
  const wxTreeItemId device = FindItem("IOLinkDeviceType");
  const wxTreeItemId references = Child(device, "References");
  ASSERT_TRUE(references.IsOk());
  NodeDesign* owner = nullptr;
  ASSERT_TRUE(frame->GetModelTree()->FindNode("1002", kIOLink, &owner));
  NodeDesign* organizes = nullptr;
  ASSERT_TRUE(frame->GetModelTree()->FindNode("35", OPCUtils::OPCUA_NAMESPACE_URI, &organizes));
  NodeDesign* target = nullptr;
  ASSERT_TRUE(frame->GetModelTree()->FindNode("1001", kIOLink, &target) ||
              frame->GetModelTree()->FindNode("1003", kIOLink, &target));
  const size_t before = owner->References().present() ? owner->References()->Reference().size() : 0;
  const std::string targetName = target->BrowseName().get();
  wxTEST_DIALOG(Popup(references, wxFrameMain::kPopupAdd), AcceptReference(organizes, target));
  ASSERT_TRUE(frame->GetModelTree()->FindNode("1002", kIOLink, &owner));
  ASSERT_TRUE(owner->References().present());
  EXPECT_EQ(before + 1, owner->References()->Reference().size());
  EXPECT_TRUE(frame->IsModified());

  // Go to the target of the new reference (the first one of the owner).
  const wxTreeItemId referenceFolder = Child(FindItem("IOLinkDeviceType"), "References");
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = frame->GetTreeCtrl()->GetFirstChild(referenceFolder, cookie);
  ASSERT_TRUE(first.IsOk());
  EXPECT_EQ((std::vector<MenuEntry>{{2, "Delete", true}, {3, "Go to Target Node", true}}), Menu(first));
  wxTEST_DIALOG(Popup(first, wxFrameMain::kPopupGoto), NoDialog());
  EXPECT_EQ(targetName, SelectedText());

  // Delete it again: the rebuilt tree shows one reference less, and the project is modified by the
  // delete itself.
  const wxTreeItemId shownFolder = Child(FindItem("IOLinkDeviceType"), "References");
  const size_t shown = frame->GetTreeCtrl()->GetChildrenCount(shownFolder, false);
  const wxTreeItemId again = frame->GetTreeCtrl()->GetFirstChild(shownFolder, cookie);
  frame->SetModified(false);
  wxTEST_DIALOG(Popup(again, wxFrameMain::kPopupDelete),
                ExpectMessage("Some reference are critical to the node.\nAre you sure you want to delete this node?",
                              "Confirm Delete", wxID_YES),
                ExpectMessage("Reference deleted.", "Delete"));
  ASSERT_TRUE(frame->GetModelTree()->FindNode("1002", kIOLink, &owner));
  EXPECT_EQ(before, owner->References().present() ? owner->References()->Reference().size() : 0);
  EXPECT_TRUE(frame->IsModified());
  EXPECT_EQ(shown - 1,
            frame->GetTreeCtrl()->GetChildrenCount(Child(FindItem("IOLinkDeviceType"), "References"), false));
}

TEST_F(NodeCommandsTest, AReferenceUpdateTheAddressSpaceRefusesLeavesTheReferenceAsItWas)
{
  // The user's type generates the event type 1008; it gets an Organizes reference to it as well.
  NodeDesign* organizes = nullptr;
  ASSERT_TRUE(frame->GetModelTree()->FindNode(std::to_string(uasdk::OpcUaId_Organizes), OPCUtils::OPCUA_NAMESPACE_URI,
                                              &organizes));
  NodeDesign* eventType = nullptr;
  ASSERT_TRUE(frame->GetModelTree()->FindNode("1008", kIOLink, &eventType));
  wxTEST_DIALOG(Popup(Child(FindItem("IOLinkDeviceType"), "References"), wxFrameMain::kPopupAdd),
                AcceptReference(organizes, eventType));
  const std::string organizesId = std::to_string(uasdk::OpcUaId_Organizes);
  const std::string generatesId = std::to_string(uasdk::OpcUaId_GeneratesEvent);
  const std::vector<std::string> both = Sorted({organizesId, generatesId});
  ASSERT_EQ(both, ModelLinks("1002", "1008"));
  ASSERT_EQ(both, SpaceLinks(1002, 1008));
  // The event type holds the mirror of the new reference.
  const std::vector<std::string> mirrored = SpaceLinks(1008, 1002);
  ASSERT_EQ(1, std::count(mirrored.begin(), mirrored.end(), organizesId + " inverse"));

  // The new reference is shown first; its type becomes GeneratesEvent, which the type holds to
  // that target already: the address space takes no second one.
  const wxTreeItemId folder = Child(FindItem("IOLinkDeviceType"), "References");
  wxTreeItemIdValue cookie;
  const wxTreeItemId item = frame->GetTreeCtrl()->GetFirstChild(folder, cookie);
  ASSERT_TRUE(item.IsOk());
  frame->GetTreeCtrl()->SelectItem(item);
  ASSERT_TRUE(frame->IsUpdateEnabled());
  auto* panel = Shown<wxPanelReference>(frame.get(), wxFrameMain::ID_CUSTOM3);
  ASSERT_NE(nullptr, panel);
  Reference* edited = panel->GetReference();
  ASSERT_NE(nullptr, edited);
  ASSERT_EQ(organizesId, Link(*edited));
  wxCommandEvent lookup(wxEVT_BUTTON, wxPanelReference::ID_BUTTON2);
  wxTEST_DIALOG(panel->btnLookupRefType->GetEventHandler()->ProcessEvent(lookup),
                PickInLookup(uasdk::OpcUaId_GeneratesEvent));
  ASSERT_EQ("GeneratesEvent", panel->txtReferenceType->GetValue());
  frame->SetModified(false);
  wxTEST_DIALOG(frame->ApplyNodeEdits(), ExpectMessage("Failed updating reference.", "Update"));

  // The model, the address space and the tree hold the two references as before the edit.
  EXPECT_EQ(organizesId, Link(*edited));
  EXPECT_EQ("1008", OPCUtils::GetStringFromQName(edited->TargetId()));
  EXPECT_EQ(kIOLink, OPCUtils::GetNamespace(edited->TargetId()));
  EXPECT_EQ(both, ModelLinks("1002", "1008"));
  EXPECT_EQ(both, SpaceLinks(1002, 1008));
  EXPECT_EQ(mirrored, SpaceLinks(1008, 1002));
  EXPECT_EQ(both, TreeLinks(FindItem("IOLinkDeviceType"), "1008"));
  EXPECT_EQ("IOLinkDeviceType", SelectedText());
  EXPECT_FALSE(frame->IsModified());
}

TEST_F(NodeCommandsTest, AddingAReferenceTypeIsRefused)
{
  wxTEST_DIALOG(Popup(ReferenceType("HasComponent"), wxFrameMain::kPopupAdd),
                ExpectMessage("Not allowed to add new Reference Type. These are predefined types by the OPC UA.",
                              "Reference Type"));
}

TEST_F(NodeCommandsTest, AFailedUpdateIsReportedWithItsReasonAndTheNodeShowsTheAddressSpace)
{
  // A new variable type of the user's, given a numeric data type.
  wxTEST_DIALOG(Popup(FindItem("BaseDataVariableType"), wxFrameMain::kPopupAdd), AcceptNodeId());
  auto* type = dynamic_cast<VariableTypeDesign*>(SelectedNode());
  ASSERT_NE(nullptr, type);
  const std::string id = OPCUtils::GetStringId(type);
  OPCUtils::SetDataType(type, std::to_string(uasdk::OpcUaId_Double), OPCUtils::OPCUA_NAMESPACE_URI, NodeIdTypeNumeric);
  ASSERT_TRUE(frame->GetNodesetMgr()->GetCompiler()->UpdateNode(type, NodeTypeVariableType));
  // Shown again, with its data type.
  frame->GetTreeCtrl()->SelectItem(FindItem("IOLinkDeviceType"));
  frame->FindNodeSelected(id, kIOLink);

  // A default value that is no Double: the address space refuses it, and the message says why.
  auto* notNull = Shown<wxRadioButton>(frame.get(), wxPanelVariableType::ID_RADIOBUTTON2);
  ASSERT_NE(nullptr, notNull);
  notNull->SetValue(true);
  Text(wxPanelVariableType::ID_TEXTCTRL3)->Enable();
  Text(wxPanelVariableType::ID_TEXTCTRL3)->SetValue("not a number");
  frame->SetModified(false);
  wxTEST_DIALOG(frame->ApplyNodeEdits(),
                ExpectMessage("Failed updating node. The node shows what the address space holds.\n\nThe default "
                              "value not a number is not a value of data type Double with value rank Any.",
                              "Update"));
  NodeDesign* shown = nullptr;
  ASSERT_TRUE(frame->GetModelTree()->FindNode(id, kIOLink, &shown));
  auto* rebuilt = dynamic_cast<VariableTypeDesign*>(shown);
  ASSERT_NE(nullptr, rebuilt);
  EXPECT_NE("not a number", rebuilt->DefaultValueString());
  EXPECT_EQ(id, OPCUtils::GetStringId(SelectedNode()));
  EXPECT_TRUE(frame->IsModified());
}

// What a model rebuild keeps. Within a project the model is rebuilt from the address space after a
// refused update, a failed import and a confirmed import; each time every node's extension XML and
// the namespace-level one stay, and the save that follows writes them all into their elements.
TEST_F(NodeCommandsTest, AModelRebuildKeepsTheExtensionXml)
{
  // The project with extension XML of its own on a node of each kind that carries one.
  const std::vector<std::string> tagged = {"1002", "7014", "6005", "3000", "5006"};
  std::string content = ReadFile(file);
  for (const std::string& id : tagged)
  {
    const size_t node = content.find(" NodeId=\"ns=1;i=" + id + "\"");
    ASSERT_NE(std::string::npos, node) << id;
    const size_t references = content.find("</References>", node);
    ASSERT_NE(std::string::npos, references) << id;
    content.insert(references + std::strlen("</References>"),
                   "<Extensions><Extension><o:Note xmlns:o=\"urn:orva:test\" node=\"" + id +
                     "\">kept <o:b>as it was</o:b></o:Note></Extension></Extensions>");
  }
  const std::string withExtensions = content;

  // Any message of the command, answered with OK: the texts of these messages are not looked at here.
  struct AnswerAnyMessage : wxExpectModalBase<wxMessageDialog, AnswerAnyMessage>
  {
    explicit AnswerAnyMessage(const std::string& notHead = "") : m_notHead(notHead) {}
    int OnInvoked(wxMessageDialog* dialog) const override
    {
      if (!m_notHead.empty())
      {
        EXPECT_NE(0u, dialog->GetMessage().utf8_string().rfind(m_notHead, 0)) << dialog->GetMessage();
      }
      return wxID_OK;
    }
    std::string m_notHead;
  };
  struct FailImport : wxExpectModalBase<wxNodesetProjectDialog, FailImport>
  {
    int OnInvoked(wxNodesetProjectDialog* dialog) const override
    {
      int answer = 0;
      wxTEST_DIALOG(answer = dialog->ImportNodeset(NodesetPath("NoSuchNodeset.xml"), "urn:orva:none"),
                    AnswerAnyMessage());
      EXPECT_EQ(wxID_RESET, answer);
      return answer;
    }
  };
  struct ImportAndConfirm : wxExpectModalBase<wxNodesetProjectDialog, ImportAndConfirm>
  {
    int OnInvoked(wxNodesetProjectDialog* dialog) const override
    {
      EXPECT_EQ(0, dialog->ImportNodeset(NodesetPath("Opc.Ua.IOLinkIODD.NodeSet2.xml"),
                                         "http://opcfoundation.org/UA/IOLink/IODD/"));
      EXPECT_TRUE(dialog->m_nodesetImported);
      return dialog->CheckOK() ? wxID_OK : wxID_CANCEL;
    }
  };
  struct Rebuild
  {
    const char* name;
    std::function<void()> run;
  };
  const Rebuild rebuilds[] = {
    {"a refused update",
     [this] {
       // The address space no longer holds the node: its update is refused.
       frame->FindNodeSelected("6004", kIOLink);
       ASSERT_NE(nullptr, SelectedNode());
       ASSERT_EQ("6004", OPCUtils::GetStringId(SelectedNode()));
       auto* manager = dynamic_cast<DazozuzoDivozozOzu*>(frame->GetNodesetMgr().get());
       const uint16_t ns = static_cast<uint16_t>(manager->namespaceMap.at(kIOLink));
       ASSERT_TRUE(manager->GetAddressSpace()->RemoveNode(uasdk::NodeIdNumeric_t(ns, 6004), true).IsGood());
       // The refusal, and that the node is not found again after the rebuild.
       wxTEST_DIALOG(frame->ApplyNodeEdits(), AnswerAnyMessage("Successfully updated."),
                     AnswerAnyMessage("Successfully updated.").Optional());
       frame->FindNodeSelected("1002", kIOLink);
     }},
    {"a failed import", [this] { wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM5), FailImport()); }},
    {"a confirmed import", [this] { wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM5), ImportAndConfirm()); }},
  };
  for (const Rebuild& rebuild : rebuilds)
  {
    SCOPED_TRACE(rebuild.name);
    WriteFile(file, withExtensions);
    wxTEST_DIALOG(frame->OpenNodesetFile(file.c_str()),
                  ExpectMessage("Successfully opened nodeset file " + file, "Open Nodeset"));
    const auto textOf = [this](const std::string& id) {
      NodeDesign* node = nullptr;
      return frame->GetModelTree()->FindNode(id, kIOLink, &node) && node->ExtensionsXML().present()
               ? std::string(*node->ExtensionsXML())
               : std::string();
    };
    std::map<std::string, std::string> read;
    for (const std::string& id : tagged)
    {
      read[id] = textOf(id);
      ASSERT_NE(std::string::npos, read[id].find("node=\"" + id + "\"")) << id << ": " << read[id];
    }
    const std::string namespaceLevel = OPCUtils::NAMESPACE_EXTENSIONS;
    ASSERT_NE(std::string::npos, namespaceLevel.find("Generator")) << namespaceLevel;
    // The user's type with its children in an order the address space does not give, as a type
    // change leaves it: each list of them turned round.
    const auto childrenOf = [this](const std::string& id) {
      std::vector<std::vector<std::string>> lists(4);
      NodeDesign* node = nullptr;
      if (frame->GetModelTree()->FindNode(id, kIOLink, &node) && node->Children().present())
      {
        const ListOfChildren& children = *node->Children();
        const auto ids = [](const auto& list, std::vector<std::string>& into) {
          for (const NodeDesign& child : list)
            into.push_back(OPCUtils::GetStringId(&child));
        };
        ids(children.Object(), lists[0]);
        ids(children.Variable(), lists[1]);
        ids(children.Property(), lists[2]);
        ids(children.Method(), lists[3]);
      }
      return lists;
    };
    NodeDesign* deviceType = nullptr;
    ASSERT_TRUE(frame->GetModelTree()->FindNode("1002", kIOLink, &deviceType));
    ASSERT_TRUE(deviceType->Children().present());
    const auto turn = [](auto& list) {
      using Node = typename std::decay_t<decltype(list)>::value_type;
      std::vector<std::unique_ptr<Node>> held(list.size());
      for (std::unique_ptr<Node>& node : held)
        list.detach(list.end() - 1, node);
      for (std::unique_ptr<Node>& node : held)
        list.push_back(std::move(node));
    };
    turn(deviceType->Children()->Object());
    turn(deviceType->Children()->Variable());
    turn(deviceType->Children()->Property());
    turn(deviceType->Children()->Method());
    const std::vector<std::vector<std::string>> userOrder = childrenOf("1002");
    const unsigned generation = frame->GetViewGeneration();

    rebuild.run();
    ASSERT_NE(generation, frame->GetViewGeneration()) << "the model was not rebuilt";
    for (const std::string& id : tagged)
      EXPECT_EQ(read[id], textOf(id)) << id;
    // The children the address space still holds keep the user's order.
    std::vector<std::vector<std::string>> kept(userOrder.size());
    for (size_t list = 0; list < userOrder.size(); ++list)
      for (const std::string& id : userOrder[list])
        if (frame->GetNodesetMgr()->NodeExists(id, kIOLink, NodeIdTypeNumeric))
          kept[list].push_back(id);
    EXPECT_EQ(kept, childrenOf("1002"));
    EXPECT_EQ(namespaceLevel, OPCUtils::NAMESPACE_EXTENSIONS);

    // Each text stands in its own node's element of the saved file, as it was read.
    wxTEST_DIALOG(Command(wxFrameMain::ID_MENUSAVE),
                  ExpectMessageStart("Successfully saved nodeset to " + file, "Save"));
    const std::string saved = ReadFile(file);
    for (const std::string& id : tagged)
    {
      const size_t node = saved.find(" NodeId=\"ns=1;i=" + id + "\"");
      ASSERT_NE(std::string::npos, node) << id;
      const std::string element = saved.substr(node, saved.find("</UA", node) - node);
      EXPECT_NE(std::string::npos, element.find(read[id])) << id << ":\n" << element;
    }
    EXPECT_NE(std::string::npos, saved.find(namespaceLevel));
  }
}

TEST_F(NodeCommandsTest, ANewVariableTypeTakesNoPlaceholderDataType)
{
  NodeDesign* base = nullptr;
  ASSERT_TRUE(frame->GetModelTree()->FindNode(std::to_string(uasdk::OpcUaId_BaseVariableType),
                                              OPCUtils::OPCUA_NAMESPACE_URI, &base));
  auto* baseType = dynamic_cast<VariableTypeDesign*>(base);
  ASSERT_NE(nullptr, baseType);
  baseType->DataType().reset();
  baseType->DataTypeNodeIdType().reset();
  wxTEST_DIALOG(Popup(FindItem("BaseVariableType"), wxFrameMain::kPopupAdd), AcceptNodeId());
  auto* added = dynamic_cast<VariableTypeDesign*>(SelectedNode());
  ASSERT_NE(nullptr, added);
  // None, or BaseDataType; never the text of an absent value.
  if (added->DataType().present())
  {
    EXPECT_EQ(std::to_string(uasdk::OpcUaId_BaseDataType), OPCUtils::GetStringFromQName(added->DataType().get()));
  }
}

TEST_F(NodeCommandsTest, ASaveThatCannotWriteIsReportedAndChangesNothing)
{
  frame->SetModified(true);
  // The project file's place is taken by a folder: the nodeset cannot be written there.
  fs::remove(file);
  fs::create_directories(file + "/taken");
  struct ExpectError : wxExpectModalBase<wxMessageDialog, ExpectError>
  {
    int OnInvoked(wxMessageDialog* dialog) const override
    {
      const std::string caption = dialog->GetCaption().utf8_string();
      EXPECT_TRUE(caption == "Error" || caption == "Save") << caption << ": " << dialog->GetMessage().utf8_string();
      EXPECT_EQ(std::string::npos, dialog->GetMessage().utf8_string().find("Successfully"));
      return wxID_OK;
    }
  };
  wxTEST_DIALOG(frame->SaveNodeset(false), ExpectError());
  EXPECT_TRUE(frame->IsModified());
  EXPECT_EQ(file, frame->GetProjectFile());
  EXPECT_TRUE(FindItem("IOLinkDeviceType").IsOk());
}

namespace {

// The address-space node of a project node of the IOLink namespace.
uasdk::IntrusivePtr_t<uasdk::INode_t> SpaceNode(wxFrameMain& frame, uint32_t id)
{
  auto* manager = dynamic_cast<DazozuzoDivozozOzu*>(frame.GetNodesetMgr().get());
  uasdk::Status_t status;
  return manager->GetAddressSpace()->FindNode(
    uasdk::NodeIdNumeric_t(static_cast<uint16_t>(manager->namespaceMap.at(kIOLink)), id), status);
}

std::vector<std::string> SpaceReferences(wxFrameMain& frame, uint32_t id)
{
  auto* manager = dynamic_cast<DazozuzoDivozozOzu*>(frame.GetNodesetMgr().get());
  return modelreferences::OfSpace(SpaceNode(frame, id), manager->GetAddressSpace());
}

} // namespace

// A reference of the user's type to itself, added and deleted through the tree popup: the model
// holds the address space's references after each step, and after the delete those of before.
TEST_F(NodeCommandsTest, AReferenceOfATypeToItselfIsAddedAndDeletedInStep)
{
  NodeDesign* owner = nullptr;
  ASSERT_TRUE(frame->GetModelTree()->FindNode("1002", kIOLink, &owner));
  ASSERT_EQ(SpaceReferences(*frame, 1002), modelreferences::OfModel(*owner));
  const std::vector<std::string> before = modelreferences::OfModel(*owner);
  NodeDesign* organizes = nullptr;
  ASSERT_TRUE(frame->GetModelTree()->FindNode(std::to_string(uasdk::OpcUaId_Organizes), OPCUtils::OPCUA_NAMESPACE_URI,
                                              &organizes));

  wxTEST_DIALOG(Popup(Child(FindItem("IOLinkDeviceType"), "References"), wxFrameMain::kPopupAdd),
                AcceptReference(organizes, owner));
  ASSERT_TRUE(frame->GetModelTree()->FindNode("1002", kIOLink, &owner));
  EXPECT_EQ(SpaceReferences(*frame, 1002), modelreferences::OfModel(*owner));
  EXPECT_EQ(before.size() + 2, owner->References()->Reference().size());
  const std::string organizesId = std::to_string(uasdk::OpcUaId_Organizes);
  EXPECT_EQ(Sorted({organizesId, organizesId + " inverse"}), TreeLinks(FindItem("IOLinkDeviceType"), "1002"));

  // The new reference is the first of the folder.
  wxTreeItemIdValue cookie;
  const wxTreeItemId first =
    frame->GetTreeCtrl()->GetFirstChild(Child(FindItem("IOLinkDeviceType"), "References"), cookie);
  ASSERT_TRUE(first.IsOk());
  OPCItemData<void>* payload = OPCItemData<void>::From(frame->GetTreeCtrl()->GetItemData(first));
  ASSERT_TRUE(payload && payload->GetReference());
  ASSERT_EQ("1002", OPCUtils::GetStringFromQName(payload->GetReference()->TargetId()));
  frame->SetModified(false);
  wxTEST_DIALOG(Popup(first, wxFrameMain::kPopupDelete),
                ExpectMessage("Some reference are critical to the node.\nAre you sure you want to delete this node?",
                              "Confirm Delete", wxID_YES),
                ExpectMessage("Reference deleted.", "Delete"));
  ASSERT_TRUE(frame->GetModelTree()->FindNode("1002", kIOLink, &owner));
  EXPECT_EQ(SpaceReferences(*frame, 1002), modelreferences::OfModel(*owner));
  EXPECT_EQ(before, modelreferences::OfModel(*owner));
  EXPECT_TRUE(TreeLinks(FindItem("IOLinkDeviceType"), "1002").empty());
  EXPECT_TRUE(frame->IsModified());
  // The item after the deleted one was its reverse, gone with it: the owner is selected.
  EXPECT_EQ("IOLinkDeviceType", SelectedText());
}

// A variable added below the user's type is an instance declaration (Mandatory), its instance panel
// shows no modelling rule; deleted again, its owner keeps no reference to it, in the model, in the
// address space or in the owner's panel.
TEST_F(NodeCommandsTest, ANewChildOfATypeIsMandatoryAndLeavesNoReferenceWhenDeleted)
{
  const wxTreeItemId variables = Child(Child(FindItem("IOLinkDeviceType"), "Children"), "Variable");
  ASSERT_TRUE(variables.IsOk());
  wxTEST_DIALOG(Popup(variables, wxFrameMain::kPopupAdd), AcceptNodeId());
  NodeDesign* variable = SelectedNode();
  ASSERT_NE(nullptr, variable);
  const std::string id = OPCUtils::GetStringId(variable);
  const uint32_t number = static_cast<uint32_t>(std::stoul(id));
  std::vector<std::string> rules;
  for (const std::string& link : SpaceReferences(*frame, number))
    if (link.find("|" + std::to_string(uasdk::OpcUaId_HasModellingRule) + " -> ") != std::string::npos)
      rules.push_back(link);
  EXPECT_EQ(std::vector<std::string>{std::string(OPCUtils::OPCUA_NAMESPACE_URI) + "|" +
                                     std::to_string(uasdk::OpcUaId_HasModellingRule) + " -> " +
                                     OPCUtils::OPCUA_NAMESPACE_URI + "|" +
                                     std::to_string(uasdk::OpcUaId_ModellingRule_Mandatory)},
            rules);
  EXPECT_EQ(SpaceReferences(*frame, number), modelreferences::OfModel(*variable));
  EXPECT_EQ(nullptr, Shown<wxWindow>(frame.get(), wxPanelInstance::ID_cboModeling));
  EXPECT_EQ(nullptr, Shown<wxWindow>(frame.get(), wxPanelInstance::ID_STATICTEXT3));

  // The owner, updated, lists its new component.
  frame->GetTreeCtrl()->SelectItem(FindItem("IOLinkDeviceType"));
  wxTEST_DIALOG(frame->ApplyNodeEdits(), ExpectMessage("Successfully updated.", "Update"));
  ASSERT_EQ(Sorted({std::to_string(uasdk::OpcUaId_HasComponent)}), ModelLinks("1002", id));

  wxTreeItemId item;
  ASSERT_TRUE(frame->GetModelTree()->FindNode(id, kIOLink, &variable));
  frame->FindNodeSelected(id, kIOLink);
  item = frame->GetTreeCtrl()->GetSelection();
  ASSERT_EQ(variable, SelectedNode());
  wxTEST_DIALOG(Popup(item, wxFrameMain::kPopupDelete),
                ExpectMessage("Are you sure you want to delete this node?", "Confirm Delete", wxID_YES),
                wxExpectModal<wxMessageDialog>(wxID_OK));
  EXPECT_FALSE(SpaceNode(*frame, number).is_set());
  EXPECT_TRUE(ModelLinks("1002", id).empty());
  NodeDesign* owner = nullptr;
  ASSERT_TRUE(frame->GetModelTree()->FindNode("1002", kIOLink, &owner));
  EXPECT_EQ(SpaceReferences(*frame, 1002), modelreferences::OfModel(*owner));
  frame->GetTreeCtrl()->SelectItem(FindItem("IOLinkDeviceType"));
  auto* list = Shown<wxListView>(frame.get(), wxPanelNode::ID_LISTVIEW2);
  ASSERT_NE(nullptr, list);
  for (long row = 0; row < list->GetItemCount(); ++row)
    EXPECT_EQ(std::string::npos, list->GetItemText(row, 1).utf8_string().find("ORVA_UnknownNodeId_")) << row;
}

// The instance panel the window shows.
wxPanelInstance* ShownInstancePanel(wxWindow* window)
{
  if (auto* found = dynamic_cast<wxPanelInstance*>(window))
    return found->IsShownOnScreen() ? found : nullptr;
  for (wxWindow* child : window->GetChildren())
    if (wxPanelInstance* found = ShownInstancePanel(child))
      return found;
  return nullptr;
}

// A type change whose closing update the panel refuses: the new variable type's rank takes one
// dimension, and the type gives two (as a file may hold them). The type change has changed the
// model and the address space all the same: the tree shows them, they agree, and the project is
// modified.
TEST_F(NodeCommandsTest, ARefusedUpdateAfterATypeChangeLeavesTreeModelAndSpaceInStep)
{
  file = CopyInstalled("Opc.Ua.Di.NodeSet2.xml");
  wxTEST_DIALOG(frame->OpenNodesetFile(file.c_str()),
                ExpectMessage("Successfully opened nodeset file " + file, "Open Nodeset"));
  wxTEST_DIALOG(Popup(FindItem("BaseDataVariableType"), wxFrameMain::kPopupAdd), AcceptNodeId());
  auto* type = dynamic_cast<VariableTypeDesign*>(SelectedNode());
  ASSERT_NE(nullptr, type);
  const std::string typeId = OPCUtils::GetStringId(type);
  type->ValueRank(ValueRank("OneDimension"));
  type->ArrayDimensions("2,3");
  ASSERT_TRUE(frame->GetNodesetMgr()->GetCompiler()->UpdateNode(type, NodeTypeVariableType));

  // CurrentState (i=5) of the DI types, with its property Id (i=6).
  frame->FindNodeSelected("5", kDIUri);
  ASSERT_EQ("CurrentState", SelectedText());
  wxPanelInstance* panel = ShownInstancePanel(frame.get());
  ASSERT_NE(nullptr, panel);
  ASSERT_TRUE(frame->GetNodesetMgr()->NodeExists("6", kDIUri, NodeIdTypeNumeric));
  frame->SetModified(false);
  bool changed = false;
  wxTEST_DIALOG(changed = panel->ChangeTypeDefinition(type),
                ExpectMessage("Changing the type definition will remove all the existing children and give the "
                              "node the description and the write mask of the new type, and its data type, value "
                              "rank, array dimensions and default value; the access level becomes CurrentRead only, "
                              "Historizing off and the minimum sampling interval 0.\nThe node will also get "
                              "updated instantly, with the names the panel shows.\nAre you sure you want to "
                              "continue?",
                              "Type Definition", wxID_YES),
                ExpectMessage("Value Rank OneDimension takes 1 Array Dimensions.", "Update Error"));
  EXPECT_TRUE(changed);
  EXPECT_TRUE(frame->IsModified());

  // The model and the address space: the new type, the old property gone.
  NodeDesign* node = nullptr;
  ASSERT_TRUE(frame->GetModelTree()->FindNode("5", kDIUri, &node));
  auto* instance = dynamic_cast<VariableDesign*>(node);
  ASSERT_NE(nullptr, instance);
  EXPECT_EQ(typeId, OPCUtils::GetName(instance->TypeDefinition(), ""));
  EXPECT_TRUE(!instance->Children().present() || instance->Children()->Property().empty());
  EXPECT_FALSE(frame->GetNodesetMgr()->NodeExists("6", kDIUri, NodeIdTypeNumeric));
  // The model holds the node's references as the address space does.
  std::vector<std::string> modelReferences;
  if (instance->References().present())
    for (const Reference& reference : instance->References()->Reference())
      modelReferences.push_back(Link(reference) + " " + OPCUtils::GetNamespace(reference.TargetId()) + " " +
                                OPCUtils::GetStringFromQName(reference.TargetId()));
  auto* manager = dynamic_cast<DazozuzoDivozozOzu*>(frame->GetNodesetMgr().get());
  const auto& space = manager->GetAddressSpace();
  const std::vector<std::string> uris = space->NamespaceUris();
  uasdk::Status_t status;
  const auto spaceNode =
    space->FindNode(uasdk::NodeIdNumeric_t(static_cast<uint16_t>(manager->namespaceMap.at(kDIUri)), 5), status);
  ASSERT_TRUE(spaceNode.is_set());
  std::vector<std::string> spaceReferences;
  const auto references = spaceNode->ReferencesGetConstIterator(status);
  for (auto reference = references->Next(); reference.is_set(); reference = references->Next())
    spaceReferences.push_back(Link(std::to_string(reference->TypeId()->NumericIdentifier()), reference->IsInverse()) +
                              " " + uris.at(reference->TargetNodeId()->NamespaceIndex()) + " " +
                              std::to_string(reference->TargetNodeId()->NumericIdentifier()));
  EXPECT_FALSE(spaceReferences.empty());
  EXPECT_EQ(Sorted(spaceReferences), Sorted(modelReferences));

  // The tree is built on the node as it is now: the node is selected, and every item below it
  // stands for the node itself (its folders) or one of its references, and can be selected.
  wxTreeCtrl* tree = frame->GetTreeCtrl();
  const wxTreeItemId selected = tree->GetSelection();
  EXPECT_EQ("CurrentState", SelectedText());
  const std::vector<wxTreeItemId> below = ItemsBelow(tree, selected);
  size_t referenceItems = 0;
  for (const wxTreeItemId& item : below)
  {
    OPCItemData<void>* payload = OPCItemData<void>::From(tree->GetItemData(item));
    if (!payload)
      continue;
    if (const Reference* reference = payload->GetReference())
    {
      ++referenceItems;
      const auto& list = instance->References()->Reference();
      EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const Reference& r) { return &r == reference; }))
        << tree->GetItemText(item);
    }
    else
    {
      EXPECT_EQ(instance, payload->GetNode()) << tree->GetItemText(item);
    }
  }
  EXPECT_EQ(modelReferences.size(), referenceItems);
  for (const wxTreeItemId& item : below)
    tree->SelectItem(item);
}

namespace {

// Every item of the tree as the path of labels that leads to it, in sorted order: what the tree
// shows, whatever the order of the siblings.
std::vector<std::string> TreePaths(wxTreeCtrl* tree)
{
  std::vector<std::string> paths;
  std::function<void(const wxTreeItemId&, const std::string&)> walk = [&](const wxTreeItemId& parent,
                                                                          const std::string& path) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie))
    {
      const std::string own = path + "/" + tree->GetItemText(c).utf8_string();
      paths.push_back(own);
      walk(c, own);
    }
  };
  walk(tree->GetRootItem(), "");
  std::sort(paths.begin(), paths.end());
  return paths;
}

} // namespace

// A new object that DeviceSet organizes as well: the tree and DeviceSet's children list show it
// below DeviceSet as soon as the reference is added, and no longer once it is deleted; after each
// step the tree is the one that the saved file gives.
TEST_F(NodeCommandsTest, AReferenceToASecondParentShowsInTheTreeAtOnce)
{
  file = CopyInstalled("Opc.Ua.Di.NodeSet2.xml");
  wxTEST_DIALOG(frame->OpenNodesetFile(file.c_str()),
                ExpectMessage("Successfully opened nodeset file " + file, "Open Nodeset"));
  wxTEST_DIALOG(Popup(FindItem("Objects"), wxFrameMain::kPopupAdd), AcceptNodeId());
  NodeDesign* object = SelectedNode();
  ASSERT_NE(nullptr, object);
  const std::string name = SelectedText();
  const std::string id = OPCUtils::GetStringId(object);
  NodeDesign* organizes = nullptr;
  ASSERT_TRUE(frame->GetModelTree()->FindNode(std::to_string(uasdk::OpcUaId_Organizes), OPCUtils::OPCUA_NAMESPACE_URI,
                                              &organizes));
  wxTreeCtrl* tree = frame->GetTreeCtrl();
  const auto childrenOfDeviceSet = [this] { return Child(Child(FindItem("DeviceSet"), "Children"), "Object"); };
  const auto listedByDeviceSet = [&] {
    frame->GetTreeCtrl()->SelectItem(FindItem("DeviceSet"));
    auto* list = Shown<wxListView>(frame.get(), wxPanelNode::ID_LISTVIEW1);
    bool listed = false;
    for (long row = 0; list && row < list->GetItemCount(); ++row)
      listed = listed || list->GetItemText(row, 0).utf8_string() == name;
    return listed;
  };
  const auto savedTreePaths = [&] {
    wxTEST_DIALOG(Command(wxFrameMain::ID_MENUSAVE),
                  ExpectMessageStart("Successfully saved nodeset to " + file, "Save"));
    return TreePaths(tree);
  };
  ASSERT_FALSE(Child(childrenOfDeviceSet(), name).IsOk());

  wxTEST_DIALOG(Popup(Child(FindItem("DeviceSet"), "References"), wxFrameMain::kPopupAdd),
                AcceptReference(organizes, object));
  EXPECT_EQ(name, SelectedText());
  EXPECT_TRUE(Child(childrenOfDeviceSet(), name).IsOk());
  EXPECT_TRUE(listedByDeviceSet());
  const std::vector<std::string> added = TreePaths(tree);
  EXPECT_EQ(savedTreePaths(), added);

  // The reference, deleted from DeviceSet's "References" folder.
  wxTreeItemId reference;
  const wxTreeItemId folder = Child(FindItem("DeviceSet"), "References");
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree->GetFirstChild(folder, cookie); c.IsOk() && !reference.IsOk();
       c = tree->GetNextChild(folder, cookie))
    if (OPCItemData<void>* payload = OPCItemData<void>::From(tree->GetItemData(c)))
      if (payload->GetReference() && OPCUtils::GetStringFromQName(payload->GetReference()->TargetId()) == id)
        reference = c;
  ASSERT_TRUE(reference.IsOk());
  wxTEST_DIALOG(Popup(reference, wxFrameMain::kPopupDelete),
                ExpectMessage("Some reference are critical to the node.\nAre you sure you want to delete this node?",
                              "Confirm Delete", wxID_YES),
                ExpectMessage("Reference deleted.", "Delete"));
  EXPECT_FALSE(Child(childrenOfDeviceSet(), name).IsOk());
  EXPECT_FALSE(listedByDeviceSet());
  const std::vector<std::string> deleted = TreePaths(tree);
  EXPECT_NE(added, deleted);
  EXPECT_EQ(savedTreePaths(), deleted);
}

// Nodes added before a save keep their places among their siblings: the first of the top-level
// objects, of a type's variables and of a base type's subtypes.
TEST_F(NodeCommandsTest, NodesKeepTheirPlacesAcrossASave)
{
  wxTreeCtrl* tree = frame->GetTreeCtrl();
  struct Case
  {
    const char* name;
    std::function<wxTreeItemId()> parent;
  };
  const Case cases[] = {
    {"objects", [this] { return FindItem("Objects"); }},
    {"variables of a type", [this] { return Child(Child(FindItem("IOLinkDeviceType"), "Children"), "Variable"); }},
    {"subtypes", [this] { return FindItem("BaseObjectType"); }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.parent().IsOk());
    wxTEST_DIALOG(Popup(c.parent(), wxFrameMain::kPopupAdd), AcceptNodeId());
  }
  std::vector<std::vector<std::string>> before;
  for (const Case& c : cases)
    before.push_back(ChildLabels(tree, c.parent()));
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUSAVE), ExpectMessageStart("Successfully saved nodeset to " + file, "Save"));
  for (size_t i = 0; i < std::size(cases); ++i)
  {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(before[i], ChildLabels(tree, cases[i].parent()));
  }
}

namespace {

// What the user sees of an instance and what lies below it: the tree items below its item, and for
// it and each of its children the model's references beside the address space's, with the browse
// name the address space holds.
std::vector<std::string> InstanceState(wxTreeCtrl* tree, const wxTreeItemId& item, NodeDesign& node,
                                       DazozuzoDivozozOzu& manager)
{
  std::vector<std::string> state;
  std::function<void(const wxTreeItemId&, const std::string&)> items = [&](const wxTreeItemId& parent,
                                                                           const std::string& path) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie))
    {
      state.push_back("item " + path + "/" + tree->GetItemText(c).utf8_string());
      items(c, path + "/" + tree->GetItemText(c).utf8_string());
    }
  };
  items(item, "");
  std::function<void(NodeDesign&)> nodes = [&](NodeDesign& of) {
    const std::string id = OPCUtils::GetStringId(&of);
    for (const std::string& reference : modelreferences::OfModel(of))
      state.push_back("model " + id + " " + reference);
    uasdk::Status_t status;
    const auto spaceNode = manager.GetAddressSpace()->FindNode(
      uasdk::NodeIdNumeric_t(static_cast<uint16_t>(manager.namespaceMap.at(OPCUtils::GetNamespace(&of))),
                             static_cast<uint32_t>(std::stoul(id))),
      status);
    if (!spaceNode.is_set())
    {
      state.push_back("space " + id + " missing");
      return;
    }
    state.push_back("space " + id + " " + std::to_string(spaceNode->BrowseName()->NamespaceIndex()) + ":" +
                    VezavuvoDado::ToStdString(spaceNode->BrowseName()->Name()));
    for (const std::string& reference : modelreferences::OfSpace(spaceNode, manager.GetAddressSpace()))
      state.push_back("space " + id + " " + reference);
    if (of.Children().present())
    {
      for (auto& child : of.Children()->Object())
        nodes(child);
      for (auto& child : of.Children()->Variable())
        nodes(child);
      for (auto& child : of.Children()->Property())
        nodes(child);
    }
  };
  nodes(node);
  state.push_back("space nodes " + std::to_string(manager.GetAddressSpace()->NodeCount()));
  return state;
}

// A type change that cannot be carried out (a type the address space lacks, a type whose default
// value the node's data type refuses) leaves model, tree and address space as they were, and every
// item below the node can be selected.
TEST_F(NodeCommandsTest, ARefusedTypeChangeLeavesModelTreeAndAddressSpaceAsTheyWere)
{
  file = CopyInstalled("Opc.Ua.Di.NodeSet2.xml");
  wxTEST_DIALOG(frame->OpenNodesetFile(file.c_str()),
                ExpectMessage("Successfully opened nodeset file " + file, "Open Nodeset"));
  auto* manager = dynamic_cast<DazozuzoDivozozOzu*>(frame->GetNodesetMgr().get());
  ASSERT_NE(nullptr, manager);
  NodeDesign* found = nullptr;
  // TopologyElementType once more, under an id the address space does not know.
  ASSERT_TRUE(frame->GetModelTree()->FindNode("1001", kDIUri, &found));
  ObjectTypeDesign unknown(*dynamic_cast<ObjectTypeDesign*>(found));
  unknown.StringId("990001");
  OPCUtils::SetBaseType(&unknown, "1001", kDIUri, NodeIdTypeNumeric);
  frame->GetModel()->ObjectType().push_back(unknown);
  auto* unknownType = &frame->GetModel()->ObjectType().back();
  // TwoStateDiscreteType with a default value that is no Boolean.
  ASSERT_TRUE(frame->GetModelTree()->FindNode("2373", OPCUtils::OPCUA_NAMESPACE_URI, &found));
  auto* twoState = dynamic_cast<VariableTypeDesign*>(found);
  ASSERT_NE(nullptr, twoState);
  twoState->DefaultValueIsNull(false);
  twoState->DefaultValueString("abc");

  struct Case
  {
    const char* instance; // DeviceTypeImage and its <ImageIdentifier>
    TypeDesign* type;
    bool asked; // the question and the node id dialog come before the refusal
    const char* error;
  };
  const Case cases[] = {
    {"6209", unknownType, false,
     "The type TopologyElementType is not in the address space; the node keeps its type definition."},
    {"6210", twoState, true, "The address space refused the node with its new type definition."},
  };
  wxTreeCtrl* tree = frame->GetTreeCtrl();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.instance);
    frame->FindNodeSelected(c.instance, kDIUri);
    NodeDesign* node = SelectedNode();
    ASSERT_NE(nullptr, node);
    ASSERT_EQ(c.instance, OPCUtils::GetStringId(node));
    const wxTreeItemId item = tree->GetSelection();
    wxPanelInstance* panel = ShownInstancePanel(frame.get());
    ASSERT_NE(nullptr, panel);
    const std::vector<std::string> before = InstanceState(tree, item, *node, *manager);
    bool changed = true;
    if (c.asked)
    {
      wxTEST_DIALOG(changed = panel->ChangeTypeDefinition(c.type), wxExpectModal<wxMessageDialog>(wxID_YES),
                    wxExpectDismissableModal<wxTreeNodeIdDialog>(wxID_OK).Optional(),
                    ExpectMessageStart(c.error, "Error"));
    }
    else
    {
      wxTEST_DIALOG(changed = panel->ChangeTypeDefinition(c.type), ExpectMessageStart(c.error, "Error"));
    }
    EXPECT_FALSE(changed);
    EXPECT_EQ(before, InstanceState(tree, item, *node, *manager));
    for (const wxTreeItemId& each : ItemsBelow(tree, item))
      tree->SelectItem(each);
  }
}

} // namespace
