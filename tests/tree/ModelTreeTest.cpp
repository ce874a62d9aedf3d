// The model tree in a real tree control: folders, kinds, images and colours of every item,
// ownership, remembered selection, search, deletion and tree paths; on a small hand-made model and
// on the OPC UA base nodeset.
#include "support/ModelNodes.h"
#include "support/GuiTest.h"

#include "support/BaseSpace.h"
#include "support/FakeNodesetMgr.h"
#include "support/LogCapture.h"
#include "tree/ModelTree.h"
#include "support/NodesetModelBuilder.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kUA = "http://opcfoundation.org/UA/";
const std::string kUser = "urn:user:plant";
// kOther never appears in the model's namespace table.
const std::string kOther = "urn:other:not-loaded";

using Labels = std::vector<std::string>;

using modelnodes::Add;
using modelnodes::ChildrenOf;

// Appends a reference of the standard type i=35 from node to the given target and stamps it with
// node's own namespace, which ownership checks read from ParentNodeNS.
Reference& AddReference(NodeDesign& node, const std::string& targetId, const std::string& targetNs, int kind)
{
  // The references list is optional and is created on first use.
  if (!node.References().present())
    node.References(ListOfReferences());
  const xml_schema::qname type(kUA, "35");
  const xml_schema::qname target(targetNs, targetId);
  node.References()->Reference().push_back(Reference(type, type, 0, target, target, kind));
  // A reference into the vector, valid only until the next push into the same list.
  Reference& reference = node.References()->Reference().back();
  reference.ParentNodeNS(OPCUtils::GetNamespace(&node));
  return reference;
}

class ModelTreeTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // DEBUG_ACCESS is a global flag that several tests turn on, so every test starts and ends with
    // it off.
    OPCUtils::DEBUG_ACCESS = false;
    frame = new wxFrame(nullptr, wxID_ANY, "Model tree");
    // With the root hidden, the top folders form the first visible level; the control owns the
    // image list assigned to it.
    tree = new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 600),
                          wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_SINGLE);
    tree->AssignImageList(OPCUtils::GetCommonImageList());
    frame->Show();
    mgr = std::make_shared<FakeNodesetMgr>(holder);
    BuildSmallModel();
  }

  void TearDown() override
  {
    OPCUtils::DEBUG_ACCESS = false;
    // The model tree goes before the frame, whose destruction takes the tree control with it;
    // pending events are then processed so the frame's deferred destruction runs inside the test.
    modelTree.reset();
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
  }

  // Namespaces UA and the user's; the standard types the tree needs, user types below them,
  // objects with children and references.
  void BuildSmallModel()
  {
    // The user's namespace is also the project URI, so its nodes are the user's and kUA ones are
    // not.
    holder.reset(new ModelDesign(kUser));
    ModelDesign& m = *holder;
    NamespaceTable table;
    table.Namespace().push_back(Namespace(kUA));
    table.Namespace().push_back(Namespace(kUser));
    m.Namespaces(table);

    Add(m.DataType(), "24", kUA, "BaseDataType");
    Add(m.DataType(), "22", kUA, "Structure", "24", kUA);
    Add(m.DataType(), "29", kUA, "Enumeration", "24", kUA);
    Add(m.DataType(), "6", kUA, "Int32", "24", kUA);
    Add(m.DataType(), "3001", kUser, "PumpData", "22", kUA);
    Add(m.DataType(), "3002", kUser, "PumpMode", "29", kUA);
    // A standard-namespace type below a user type; the tree greys it by its own namespace.
    Add(m.DataType(), "3003", kUA, "StandardBelowUser", "3001", kUser);

    Add(m.ObjectType(), "58", kUA, "BaseObjectType");
    Add(m.ObjectType(), "61", kUA, "FolderType", "58", kUA);
    ObjectTypeDesign& motor = Add(m.ObjectType(), "1001", kUser, "MotorType", "58", kUA);
    Add(m.ObjectType(), "1002", kUser, "CabinetType", "61", kUA);
    // Motor type children nested several levels: Drive holds Speed, and Start holds
    // InputArguments.
    ObjectDesign& drive = Add(ChildrenOf(motor).Object(), "1003", kUser, "Drive");
    speed = &Add(ChildrenOf(drive).Variable(), "1004", kUser, "Speed");
    power = &Add(ChildrenOf(motor).Variable(), "1005", kUser, "Power");
    Add(ChildrenOf(motor).Property(), "1006", kUser, "Rating");
    MethodDesign& start = Add(ChildrenOf(motor).Method(), "1007", kUser, "Start");
    inputArguments = &Add(ChildrenOf(start).Property(), "1008", kUser, "InputArguments");
    // Kept so tests can compare it with the payload of the one reference item.
    motorToFolder = &AddReference(motor, "61", kUA, 0);
    AddReference(motor, "61", "", 0);    // no namespace: no item
    AddReference(motor, "9", kOther, 0); // namespace not loaded: no item
    mgr->AddNode("61", kUA, NodeIdTypeNumeric, "FolderType");

    Add(m.ReferenceType(), "31", kUA, "References");
    Add(m.ReferenceType(), "33", kUA, "HierarchicalReferences", "31", kUA);
    Add(m.ReferenceType(), "4001", kUser, "FeedsInto", "33", kUA);

    Add(m.VariableType(), "62", kUA, "BaseVariableType");
    Add(m.VariableType(), "63", kUA, "BaseDataVariableType", "62", kUA);
    Add(m.VariableType(), "2001", kUser, "FlowType", "63", kUA);

    ObjectDesign& pump = Add(m.Object(), "5001", kUser, "Pump1");
    OPCUtils::SetTypeDef(&pump, "1001", kUser, NodeIdTypeNumeric);
    // A kUA child below the user's object, drawn by the ownership of its top-level node.
    Add(ChildrenOf(pump).Object(), "9001", kUA, "StandardChild");
    ObjectDesign& cabinet = Add(m.Object(), "5002", kUser, "Cabinet1");
    OPCUtils::SetTypeDef(&cabinet, "1002", kUser, NodeIdTypeNumeric);
    ObjectDesign& server = Add(m.Object(), "2253", kUA, "Server");
    OPCUtils::SetTypeDef(&server, "2004", kUA, NodeIdTypeNumeric); // not in the model
    Add(ChildrenOf(server).Variable(), "2254", kUA, "ServerArray");
    // A top-level variable, shown only under Virtual Variables in debug mode.
    Add(m.Variable(), "Global", kUser, "GlobalVariable");
  }

  void Build(void* select = nullptr, int mask = 0x7f, bool uaTypesOnly = false)
  {
    // The ModelTree is created once; later calls rebuild the same control in place.
    if (!modelTree)
      modelTree.reset(new ModelTree(tree));
    modelTree->CreateTree(mgr, holder.get(), true, true, select, mask, uaTypesOnly);
  }

  std::vector<wxTreeItemId> ChildItems(const wxTreeItemId& item) const
  {
    std::vector<wxTreeItemId> items;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie))
      items.push_back(c);
    return items;
  }

  Labels ChildLabels(const wxTreeItemId& item) const
  {
    Labels labels;
    for (const wxTreeItemId& c : ChildItems(item))
      labels.push_back(tree->GetItemText(c).utf8_string());
    return labels;
  }

  // The item reached from the hidden root along the labels; invalid when there is none.
  wxTreeItemId Item(std::initializer_list<std::string> path) const
  {
    wxTreeItemId item = tree->GetRootItem();
    for (const std::string& label : path)
    {
      wxTreeItemId next;
      for (const wxTreeItemId& c : ChildItems(item))
        if (tree->GetItemText(c).utf8_string() == label)
        {
          next = c;
          break;
        }
      if (!next.IsOk())
        return next;
      item = next;
    }
    return item;
  }

  // Null for items without an OPCItemData payload, in which case Kind gives -1.
  OPCItemData<void>* Data(const wxTreeItemId& item) const { return OPCItemData<void>::From(tree->GetItemData(item)); }
  int Kind(const wxTreeItemId& item) const { return Data(item) ? static_cast<int>(Data(item)->NodeType) : -1; }
  int Image(const wxTreeItemId& item) const { return tree->GetItemImage(item); }
  // Drawn in OPCUtils::DARK_GRAY, which the tests below expect for nodes that are not the user's.
  bool Grey(const wxTreeItemId& item) const { return tree->GetItemTextColour(item) == OPCUtils::DARK_GRAY; }
  std::string SelectedLabel() const
  {
    return tree->GetSelection().IsOk() ? tree->GetItemText(tree->GetSelection()).utf8_string() : std::string();
  }

  wxFrame* frame = nullptr;
  wxTreeCtrl* tree = nullptr;
  std::unique_ptr<ModelDesign> holder;
  std::shared_ptr<FakeNodesetMgr> mgr;
  std::unique_ptr<ModelTree> modelTree;
  VariableDesign* speed = nullptr;
  VariableDesign* power = nullptr;
  PropertyDesign* inputArguments = nullptr;
  Reference* motorToFolder = nullptr;
};

} // namespace

TEST_F(ModelTreeTest, RootFoldersFollowTheMask)
{
  // Mask bits, as these cases show: 0x01 DataTypes, 0x04 ObjectTypes, 0x08 ReferenceTypes, 0x10
  // VariableTypes, 0x40 Objects. 0x02 and 0x20 add no folder, and debug mode adds Virtual
  // Variables whatever the mask.
  const struct
  {
    int mask;
    bool debug;
    Labels folders;
  } cases[] = {
    {0x7f, false, {"DataTypes", "ObjectTypes", "ReferenceTypes", "VariableTypes", "Objects"}},
    {0x7f, true, {"DataTypes", "ObjectTypes", "ReferenceTypes", "VariableTypes", "Objects", "Virtual Variables"}},
    {0x01, true, {"DataTypes", "Virtual Variables"}},
    {0x00, true, {"Virtual Variables"}},
    {0x22, false, {}},
    {0x04 | 0x10, false, {"ObjectTypes", "VariableTypes"}},
    {0x08, false, {"ReferenceTypes"}},
    {0x40, false, {"Objects"}},
  };
  for (const auto& c : cases)
  {
    OPCUtils::DEBUG_ACCESS = c.debug;
    // Each build on the same control replaces the previous folders.
    Build(nullptr, c.mask);
    EXPECT_EQ(c.folders, ChildLabels(tree->GetRootItem())) << "mask " << c.mask << " debug " << c.debug;
  }

  OPCUtils::DEBUG_ACCESS = false;
  Build();
  EXPECT_EQ(NodeTypeRoot, Kind(tree->GetRootItem()));
  const struct
  {
    std::string label;
    int kind;
    int image;
  } folders[] = {
    {"DataTypes", 7, 0}, {"ObjectTypes", 1, 0}, {"ReferenceTypes", 7, 0}, {"VariableTypes", 3, 0}, {"Objects", 13, 1}};
  for (const auto& f : folders)
  {
    const wxTreeItemId item = Item({f.label});
    EXPECT_EQ(f.kind, Kind(item)) << f.label;
    EXPECT_EQ(f.image, Image(item)) << f.label;
    // Folders carry no element.
    EXPECT_EQ(nullptr, *Data(item)->Element) << f.label;
    EXPECT_FALSE(Grey(item)) << f.label;
  }

  // A null model clears what the previous build drew.
  modelTree->CreateTree(mgr, nullptr, true, true, nullptr, 0x7f, false);
  EXPECT_FALSE(tree->GetRootItem().IsOk()); // not even the hidden root
}

TEST_F(ModelTreeTest, TypeHierarchiesKindsAndImages)
{
  Build();
  // Standard-namespace types are grey wherever they sit, even StandardBelowUser under the user's
  // PumpData. Subtypes of Structure, Enumeration and FolderType take that branch's image; other
  // types take image 7.
  const struct
  {
    std::initializer_list<std::string> path;
    int kind;
    int image;
    bool grey;
  } items[] = {
    {{"DataTypes", "BaseDataType"}, 8, 7, true},
    {{"DataTypes", "BaseDataType", "Structure"}, 8, 8, true},
    {{"DataTypes", "BaseDataType", "Structure", "PumpData"}, 8, 8, false},
    {{"DataTypes", "BaseDataType", "Structure", "PumpData", "StandardBelowUser"}, 8, 8, true},
    {{"DataTypes", "BaseDataType", "Enumeration"}, 8, 9, true},
    {{"DataTypes", "BaseDataType", "Enumeration", "PumpMode"}, 8, 9, false},
    {{"DataTypes", "BaseDataType", "Int32"}, 8, 7, true},
    {{"ObjectTypes", "BaseObjectType"}, 2, 7, true},
    {{"ObjectTypes", "BaseObjectType", "FolderType"}, 2, 2, true},
    {{"ObjectTypes", "BaseObjectType", "FolderType", "CabinetType"}, 2, 2, false},
    {{"ObjectTypes", "BaseObjectType", "MotorType"}, 2, 7, false},
    {{"ReferenceTypes", "References", "HierarchicalReferences"}, 6, 7, true},
    {{"ReferenceTypes", "References", "HierarchicalReferences", "FeedsInto"}, 6, 7, false},
    {{"VariableTypes", "BaseVariableType", "BaseDataVariableType"}, 4, 7, true},
    {{"VariableTypes", "BaseVariableType", "BaseDataVariableType", "FlowType"}, 4, 7, false},
  };
  for (const auto& i : items)
  {
    const wxTreeItemId item = Item(i.path);
    const std::string where = *(i.path.end() - 1);
    ASSERT_TRUE(item.IsOk()) << where;
    EXPECT_EQ(i.kind, Kind(item)) << where;
    EXPECT_EQ(i.image, Image(item)) << where;
    EXPECT_EQ(i.grey, Grey(item)) << where;
    // Type items have no parent node, and each payload remembers its own item.
    EXPECT_EQ(nullptr, Data(item)->Parent) << where;
    EXPECT_EQ(where, OPCUtils::GetString(Data(item)->GetNode()->BrowseName()));
    EXPECT_EQ(item, Data(item)->ItemId) << where;
  }

  // Data types get no child folders outside debug mode; object and variable types do.
  EXPECT_EQ(Labels{}, ChildLabels(Item({"DataTypes", "BaseDataType", "Int32"})));
  EXPECT_EQ((Labels{"Children", "References"}), ChildLabels(Item({"ObjectTypes", "BaseObjectType", "MotorType"})));

  // The fixed "References" item carries the standard type References, and is always grey.
  const wxTreeItemId references = Item({"ReferenceTypes", "References"});
  EXPECT_EQ(NodeTypeReferenceType, Kind(references));
  EXPECT_EQ(&holder->ReferenceType()[0], Data(references)->GetNode());
  EXPECT_EQ(references, Data(references)->ItemId);
  EXPECT_EQ(7, Image(references));
  EXPECT_TRUE(Grey(references));
}

TEST_F(ModelTreeTest, ChildrenAndReferencesFolders)
{
  Build();
  const wxTreeItemId motor = Item({"ObjectTypes", "BaseObjectType", "MotorType"});
  NodeDesign* motorNode = Data(motor)->GetNode();
  // Under a type, its folders come before its subtypes.
  EXPECT_EQ((Labels{"Children", "References", "CabinetType"}),
            ChildLabels(Item({"ObjectTypes", "BaseObjectType", "FolderType"})));
  EXPECT_EQ((Labels{"Children", "References"}), ChildLabels(motor));
  EXPECT_EQ((Labels{"Object", "Variable", "Property", "Method"}),
            ChildLabels(Item({"ObjectTypes", "BaseObjectType", "MotorType", "Children"})));

  const struct
  {
    std::initializer_list<std::string> path;
    int kind;
    int image;
    bool ownedByMotor; // element (folders) or parent (children) is the motor type
  } items[] = {
    {{"Children"}, 15, 6, true},
    {{"Children", "Object"}, 16, 3, true},
    {{"Children", "Variable"}, 18, 3, true},
    {{"Children", "Property"}, 20, 3, true},
    {{"Children", "Method"}, 22, 3, true},
    {{"Children", "Object", "Drive"}, 17, 5, true},
    {{"Children", "Variable", "Power"}, 19, 5, true},
    {{"Children", "Property", "Rating"}, 21, 5, true},
    {{"Children", "Method", "Start"}, 23, 5, true},
    {{"References"}, 24, 4, true},
    {{"References", "FolderType"}, 25, 5, true},
  };
  for (const auto& i : items)
  {
    // Unlike Item, this walk starts at MotorType and keeps the last child with a matching label.
    wxTreeItemId item = motor;
    for (const std::string& label : i.path)
    {
      wxTreeItemId next;
      for (const wxTreeItemId& c : ChildItems(item))
        if (tree->GetItemText(c).utf8_string() == label)
          next = c;
      item = next;
    }
    const std::string where = *(i.path.end() - 1);
    ASSERT_TRUE(item.IsOk()) << where;
    EXPECT_EQ(i.kind, Kind(item)) << where;
    EXPECT_EQ(i.image, Image(item)) << where;
    EXPECT_FALSE(Grey(item)) << where;
    // The kinds the table gives to folder items; these carry the motor type as their element,
    // while child items carry it as their parent.
    const bool folder = i.kind == 15 || i.kind == 16 || i.kind == 18 || i.kind == 20 || i.kind == 22 || i.kind == 24;
    if (folder)
    {
      EXPECT_EQ(motorNode, Data(item)->GetNode()) << where;
      EXPECT_EQ(nullptr, Data(item)->Parent) << where;
    }
    else
    {
      EXPECT_EQ(motorNode, Data(item)->Parent) << where;
    }
  }

  // A reference shows the browse name of its target; one without a namespace, or into a namespace
  // that is not loaded, has no item.
  const wxTreeItemId refs = Item({"ObjectTypes", "BaseObjectType", "MotorType", "References"});
  // Of the three references added to MotorType, only the one with a loaded namespace gets an item.
  ASSERT_EQ(1u, ChildItems(refs).size());
  EXPECT_EQ(motorToFolder, Data(ChildItems(refs)[0])->GetReference());

  // Below the first level everything gets its folders: a method its property folder only, a child
  // variable variables and properties, a property its references only.
  const wxTreeItemId start = Item({"ObjectTypes", "BaseObjectType", "MotorType", "Children", "Method", "Start"});
  EXPECT_EQ((Labels{"Children", "References"}), ChildLabels(start));
  // Start's Children folder holds only a Property folder.
  EXPECT_EQ((Labels{"Property"}), ChildLabels(ChildItems(start)[0]));
  EXPECT_EQ((Labels{"InputArguments"}), ChildLabels(ChildItems(ChildItems(start)[0])[0]));
  const wxTreeItemId drive = Item({"ObjectTypes", "BaseObjectType", "MotorType", "Children", "Object", "Drive"});
  EXPECT_EQ((Labels{"Variable", "Property"}),
            ChildLabels(Item({"ObjectTypes", "BaseObjectType", "MotorType", "Children", "Object", "Drive", "Children",
                              "Variable", "Speed", "Children"})));
  // Drive's Children folder offers all four child kinds.
  EXPECT_EQ((Labels{"Object", "Variable", "Property", "Method"}), ChildLabels(ChildItems(drive)[0]));
  EXPECT_EQ((Labels{"References"}),
            ChildLabels(Item({"ObjectTypes", "BaseObjectType", "MotorType", "Children", "Property", "Rating"})));

  // Without the flags, top-level nodes and types have no folders; deeper levels are unaffected.
  modelTree->CreateTree(mgr, holder.get(), false, false, nullptr, 0x7f, false);
  EXPECT_EQ(Labels{}, ChildLabels(Item({"ObjectTypes", "BaseObjectType", "MotorType"})));
  EXPECT_EQ(Labels{}, ChildLabels(Item({"Objects", "Pump1"})));
}

TEST_F(ModelTreeTest, ObjectsTakeTheOwnershipOfTheirTopLevelNode)
{
  Build();
  // Top-level objects appear in model order.
  EXPECT_EQ((Labels{"Pump1", "Cabinet1", "Server"}), ChildLabels(Item({"Objects"})));

  const wxTreeItemId pump = Item({"Objects", "Pump1"});
  EXPECT_EQ(NodeTypeObject, Kind(pump));
  EXPECT_EQ(5, Image(pump));
  EXPECT_FALSE(Grey(pump));
  // A standard-namespace child of the user's object is drawn as the user's.
  const wxTreeItemId child = Item({"Objects", "Pump1", "Children", "Object", "StandardChild"});
  ASSERT_TRUE(child.IsOk());
  EXPECT_FALSE(Grey(child));
  EXPECT_FALSE(Grey(Item({"Objects", "Pump1", "Children"})));

  EXPECT_EQ(2, Image(Item({"Objects", "Cabinet1"}))); // typed by a subtype of FolderType

  const wxTreeItemId server = Item({"Objects", "Server"});
  EXPECT_EQ(5, Image(server)); // its type definition is not in the model
  // Server is in kUA, so it and everything below it are grey, folders included.
  EXPECT_TRUE(Grey(server));
  EXPECT_TRUE(Grey(Item({"Objects", "Server", "Children"})));
  EXPECT_TRUE(Grey(Item({"Objects", "Server", "Children", "Variable", "ServerArray"})));
  EXPECT_TRUE(Grey(Item({"Objects", "Server", "References"})));
}

TEST_F(ModelTreeTest, DebugModeFolders)
{
  // Debug mode adds the Virtual Variables folder and child folders on data types.
  OPCUtils::DEBUG_ACCESS = true;
  Build();
  const wxTreeItemId global = Item({"Virtual Variables", "GlobalVariable"});
  EXPECT_EQ(NodeTypeVirtualVariablesRoot, Kind(Item({"Virtual Variables"})));
  EXPECT_EQ(1, Image(Item({"Virtual Variables"})));
  EXPECT_EQ(NodeTypeChildVariable, Kind(global));
  EXPECT_EQ(nullptr, Data(global)->Parent); // top-level variables have no parent
  EXPECT_EQ((Labels{"Children", "References"}), ChildLabels(global));
  // A variable's Children folder offers variables and properties only.
  EXPECT_EQ((Labels{"Variable", "Property"}), ChildLabels(ChildItems(global)[0]));

  // Data types get grey references folders, enumerations a grey property folder, whoever owns them.
  const wxTreeItemId mode = Item({"DataTypes", "BaseDataType", "Enumeration", "PumpMode"});
  EXPECT_EQ((Labels{"Children", "References"}), ChildLabels(mode));
  EXPECT_TRUE(Grey(ChildItems(mode)[0]));
  EXPECT_TRUE(Grey(ChildItems(mode)[1]));
  EXPECT_EQ((Labels{"Property"}), ChildLabels(ChildItems(mode)[0]));
  // PumpData gets a References folder but no Children folder, placed ahead of its subtype.
  EXPECT_EQ((Labels{"References", "StandardBelowUser"}),
            ChildLabels(Item({"DataTypes", "BaseDataType", "Structure", "PumpData"})));
}

TEST_F(ModelTreeTest, StandardTypesOnlyAndMissingReferencesType)
{
  // Only the DataTypes folder, with uaTypesOnly set.
  Build(nullptr, 0x01, true);
  // The user's structure goes, and with it the standard type below it.
  EXPECT_EQ(Labels{}, ChildLabels(Item({"DataTypes", "BaseDataType", "Structure"})));
  EXPECT_EQ((Labels{"Structure", "Enumeration", "Int32"}), ChildLabels(Item({"DataTypes", "BaseDataType"})));

  holder->ReferenceType().erase(holder->ReferenceType().begin()); // no References (i=31)
  // Rebuilt with only ReferenceTypes, after the References type is removed.
  Build(nullptr, 0x08);
  const wxTreeItemId references = Item({"ReferenceTypes", "References"});
  ASSERT_TRUE(references.IsOk());
  EXPECT_EQ(nullptr, tree->GetItemData(references)); // no payload, but its subtypes are still shown
  EXPECT_EQ((Labels{"HierarchicalReferences"}), ChildLabels(references));
}

TEST_F(ModelTreeTest, DuplicateIdentifiersDoNotNestForever)
{
  // Two object types with one identifier, the second derived from "itself".
  Add(holder->ObjectType(), "7000", kUser, "First", "58", kUA);
  // Second's base id 7000 matches both First and Second itself; it appears once, under First, and
  // not below itself.
  Add(holder->ObjectType(), "7000", kUser, "Second", "7000", kUser);
  LogCapture log;
  Build(nullptr, 0x04);
  EXPECT_EQ((Labels{"Children", "References", "Second"}),
            ChildLabels(Item({"ObjectTypes", "BaseObjectType", "First"})));
  EXPECT_EQ((Labels{"Children", "References"}),
            ChildLabels(Item({"ObjectTypes", "BaseObjectType", "First", "Second"})));
  // Meeting a type a second time is logged, and the walk does not recurse into it.
  EXPECT_TRUE(log.Has("is met twice"));
}

TEST_F(ModelTreeTest, RemembersTheItemOfTheNodeToSelect)
{
  // The select pointer can be a child node, a reference or a type; the item whose payload holds it
  // is remembered.
  Build(power);
  ASSERT_TRUE(modelTree->GetLastSelectedItem().IsOk());
  EXPECT_EQ("Power", tree->GetItemText(modelTree->GetLastSelectedItem()).utf8_string());
  EXPECT_EQ(power, Data(modelTree->GetLastSelectedItem())->GetNode());

  Build(motorToFolder);
  ASSERT_TRUE(modelTree->GetLastSelectedItem().IsOk());
  EXPECT_EQ(motorToFolder, Data(modelTree->GetLastSelectedItem())->GetReference());

  // ObjectType()[2] is MotorType: 58, 61, then 1001, in the order BuildSmallModel added them.
  Build(&holder->ObjectType()[2]);
  EXPECT_EQ("MotorType", tree->GetItemText(modelTree->GetLastSelectedItem()).utf8_string());

  ObjectDesign gone;
  // A node outside the model, or no node, leaves nothing remembered.
  Build(&gone);
  EXPECT_FALSE(modelTree->GetLastSelectedItem().IsOk());
  Build(nullptr);
  EXPECT_FALSE(modelTree->GetLastSelectedItem().IsOk());
}

TEST_F(ModelTreeTest, FindNodeOrderAndDepth)
{
  Build();
  NodeDesign* found = nullptr;
  // A property of a method's argument list in an object type's child is found.
  EXPECT_TRUE(modelTree->FindNode("1008", kUser, &found));
  EXPECT_EQ(inputArguments, found);
  EXPECT_TRUE(modelTree->FindNode("1004", kUser, &found));
  EXPECT_EQ(speed, found);
  EXPECT_TRUE(modelTree->FindNode("4001", kUser, &found));
  // ReferenceType()[2] is FeedsInto, after References and HierarchicalReferences.
  EXPECT_EQ(&holder->ReferenceType()[2], found);
  EXPECT_TRUE(modelTree->FindNode("Global", kUser, &found));
  EXPECT_EQ(&holder->Variable()[0], found);

  // One identifier in two namespaces: the node of the asked namespace.
  Add(holder->ObjectType(), "58", kUser, "UserBase", "58", kUA);
  EXPECT_TRUE(modelTree->FindNode("58", kUser, &found));
  EXPECT_EQ("UserBase", OPCUtils::GetString(found->BrowseName()));
  EXPECT_TRUE(modelTree->FindNode("58", kUA, &found));
  EXPECT_EQ("BaseObjectType", OPCUtils::GetString(found->BrowseName()));

  // Objects and their children come before object types.
  NodeDesign& motor = holder->ObjectType()[2];
  // A second node with id 1005 under Pump1; FindNode returns it, while FindChildren on MotorType
  // still reaches Power.
  Add(ChildrenOf(holder->Object()[0]).Variable(), "1005", kUser, "PowerCopy");
  EXPECT_TRUE(modelTree->FindNode("1005", kUser, &found));
  EXPECT_EQ("PowerCopy", OPCUtils::GetString(found->BrowseName()));
  EXPECT_EQ(power, modelTree->FindChildren(&motor, "1005", kUser));

  // Preset to a non-null value to show that a failed search writes null.
  found = reinterpret_cast<NodeDesign*>(&motor);
  EXPECT_FALSE(modelTree->FindNode("1005", kOther, &found));
  EXPECT_EQ(nullptr, found);
  // BaseDataType has no children to search.
  EXPECT_EQ(nullptr, modelTree->FindChildren(&holder->DataType()[0], "1005", kUser));
}

TEST_F(ModelTreeTest, SearchSelectsItems)
{
  Build();
  const wxTreeItemId root = tree->GetRootItem();
  NodeDesign* motor = &holder->ObjectType()[2];
  // The node's own item, not one of its folders (which carry it too).
  EXPECT_TRUE(modelTree->SearchNodeInTree(root, motor));
  EXPECT_EQ(NodeTypeObjectType, Kind(tree->GetSelection()));
  EXPECT_EQ("MotorType", SelectedLabel());
  EXPECT_TRUE(modelTree->SearchNodeInTree(root, speed));
  EXPECT_EQ("Speed", SelectedLabel());

  ObjectDesign nowhere;
  EXPECT_FALSE(modelTree->SearchNodeInTree(root, &nowhere));
  EXPECT_EQ("Speed", SelectedLabel()); // selection unchanged

  EXPECT_TRUE(modelTree->SearchRootChildrenInTree(root, "Objects"));
  EXPECT_EQ("Objects", SelectedLabel());
  // Labels match case-sensitively.
  EXPECT_FALSE(modelTree->SearchRootChildrenInTree(root, "objects"));
  EXPECT_FALSE(modelTree->SearchRootChildrenInTree(root, "Pump1")); // only direct children
  EXPECT_FALSE(modelTree->SearchRootChildrenInTree(
    Item({"ObjectTypes", "BaseObjectType", "FolderType", "CabinetType", "Children", "Object"}),
    "x")); // no children at all
}

TEST_F(ModelTreeTest, DeleteChildAndTopLevelVariable)
{
  OPCUtils::DEBUG_ACCESS = true;
  Build();
  NodeDesign& motor = holder->ObjectType()[2];
  ASSERT_EQ(1u, motor.Children()->Variable().size());

  // DeleteNode appends "<kind> <browse name> deleted. " to message rather than replacing it.
  wxString message = "Before. ";
  LogCapture log;
  EXPECT_TRUE(modelTree->DeleteNode(
    Data(Item({"ObjectTypes", "BaseObjectType", "MotorType", "Children", "Variable", "Power"})), message));
  EXPECT_EQ("Before. Variable Power deleted. ", message.utf8_string());
  EXPECT_TRUE(motor.Children()->Variable().empty());
  // Each step of a deletion is logged, and the last line holds the whole message.
  EXPECT_TRUE(log.Has("ModelTree::DeleteNode Delete Start - Node Text:Power"));
  EXPECT_TRUE(log.Has("ModelTree::DeleteNode Delete Node Type:NodeTypeChildVariable"));
  EXPECT_TRUE(log.Has("ModelTree::DeleteNode deleted prevSymName:Power"));
  EXPECT_TRUE(log.Has("ModelTree::DeleteNode Delete End - Before. Variable Power deleted. "));

  // A top-level variable has no parent: its text is appended, nothing is removed.
  Build();
  message.clear();
  EXPECT_FALSE(modelTree->DeleteNode(Data(Item({"Virtual Variables", "GlobalVariable"})), message));
  EXPECT_EQ("Variable GlobalVariable deleted. ", message.utf8_string());
  EXPECT_EQ(1u, holder->Variable().size());

  // A folder is not handled.
  message = "kept";
  log.Clear();
  EXPECT_FALSE(modelTree->DeleteNode(Data(Item({"ObjectTypes", "BaseObjectType", "MotorType", "Children"})), message));
  EXPECT_EQ("kept", message.utf8_string());
  // The unhandled kind is logged by name.
  EXPECT_TRUE(log.Has("ModelTree::DeleteNode Node type:NodeTypeChildrenRoot is not handled"));

  // A top-level object.
  Build();
  message.clear();
  // Cabinet1 goes, while Pump1 and Server remain.
  EXPECT_TRUE(modelTree->DeleteNode(Data(Item({"Objects", "Cabinet1"})), message));
  EXPECT_EQ("Object Cabinet1 deleted. ", message.utf8_string());
  EXPECT_EQ(2u, holder->Object().size());
}

TEST_F(ModelTreeTest, DeletingATypeRemovesItsSubtypes)
{
  // A → B1 → C1 and A → B2 → C2, all below BaseObjectType.
  Add(holder->ObjectType(), "8001", kUser, "A", "58", kUA);
  Add(holder->ObjectType(), "8002", kUser, "B1", "8001", kUser);
  Add(holder->ObjectType(), "8003", kUser, "B2", "8001", kUser);
  Add(holder->ObjectType(), "8004", kUser, "C1", "8002", kUser);
  Add(holder->ObjectType(), "8005", kUser, "C2", "8003", kUser);
  const size_t before = holder->ObjectType().size();
  Build();
  wxString message;
  EXPECT_TRUE(modelTree->DeleteNode(Data(Item({"ObjectTypes", "BaseObjectType", "A"})), message));
  // Subtypes are deleted depth first in model order, each branch finished before the next begins.
  EXPECT_EQ("ObjectType A deleted. ObjectType B1 deleted. ObjectType C1 deleted. ObjectType B2 deleted. "
            "ObjectType C2 deleted. ",
            message.utf8_string());
  // Exactly the five added types go.
  EXPECT_EQ(before - 5, holder->ObjectType().size());
  NodeDesign* found = nullptr;
  EXPECT_FALSE(modelTree->FindNode("8004", kUser, &found));
  EXPECT_TRUE(modelTree->FindNode("1001", kUser, &found)); // the rest stays

  // A data type and a reference type the same way; the tree rebuilds cleanly afterwards.
  Build();
  message.clear();
  EXPECT_TRUE(modelTree->DeleteNode(Data(Item({"DataTypes", "BaseDataType", "Structure", "PumpData"})), message));
  // The standard-namespace subtype goes with its user base.
  EXPECT_EQ("DataType PumpData deleted. DataType StandardBelowUser deleted. ", message.utf8_string());
  message.clear();
  EXPECT_TRUE(modelTree->DeleteNode(Data(Item({"ReferenceTypes", "References", "HierarchicalReferences", "FeedsInto"})),
                                    message));
  EXPECT_EQ("ReferenceType FeedsInto deleted. ", message.utf8_string());
  Build();
  // Structure has no subtypes left after the rebuild.
  EXPECT_EQ(Labels{}, ChildLabels(Item({"DataTypes", "BaseDataType", "Structure"})));
}

TEST_F(ModelTreeTest, TargetIdsAreSymbolicPaths)
{
  Build();
  const wxTreeItemId speedItem = Item(
    {"ObjectTypes", "BaseObjectType", "MotorType", "Children", "Object", "Drive", "Children", "Variable", "Speed"});
  // The symbolic names of the nodes from the top-level one down, joined with "_"; folders add
  // nothing.
  EXPECT_EQ("MotorType_Drive_Speed", OPCUtils::GetTargetId(speedItem, "", tree));
  EXPECT_EQ("Pump1", OPCUtils::GetTargetId(Item({"Objects", "Pump1"}), "", tree));
  EXPECT_EQ("Pump1_StandardChild",
            OPCUtils::GetTargetId(Item({"Objects", "Pump1", "Children", "Object", "StandardChild"}), "", tree));
  // A folder item gives the id of the node it carries.
  EXPECT_EQ("MotorType",
            OPCUtils::GetTargetId(Item({"ObjectTypes", "BaseObjectType", "MotorType", "Children"}), "", tree));

  LogCapture log;
  const wxTreeItemId reference = Item({"ObjectTypes", "BaseObjectType", "MotorType", "References", "FolderType"});
  // A reference item has no target id, so the result is empty text and a warning.
  EXPECT_EQ("", OPCUtils::GetTargetId(reference, "", tree));
  EXPECT_TRUE(log.Has("WARNING OPCUtils::GetTargetId Unknown NodeType:NodeTypeReference"));
}

TEST_F(ModelTreeTest, ImageListSurvivesMissingFiles)
{
  std::unique_ptr<wxImageList> list;
  {
    LogCapture installed;
    // The caller takes ownership of the new list.
    list.reset(OPCUtils::GetCommonImageList());
    EXPECT_EQ(0, installed.Count("is missing or unreadable")); // the drawn icons are installed beside the program
  }
  // Ten images of 16 by 16 pixels.
  EXPECT_EQ(10, list->GetImageCount());
  int width = 0, height = 0;
  list->GetSize(0, width, height);
  EXPECT_EQ(16, width);
  EXPECT_EQ(16, height);

  const wxString previous = wxGetCwd();
  // From the temporary directory every icon file is missing; the old directory is restored before
  // the checks.
  ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(testing::TempDir())));
  LogCapture log;
  std::unique_ptr<wxImageList> blank(OPCUtils::GetCommonImageList());
  wxSetWorkingDirectory(previous);
  // Each missing file is logged once and still takes a slot, so the list keeps its ten entries.
  EXPECT_EQ(10, blank->GetImageCount());
  EXPECT_EQ(10, log.Count("is missing or unreadable"));
}

TEST_F(ModelTreeTest, BaseNodesetTree)
{
  std::unique_ptr<ModelDesign> base;
  auto baseMgr = std::make_shared<FakeNodesetMgr>(base);
  // Builds a model from the standard nodeset into base, with its own fake manager.
  ASSERT_TRUE(BuildModelFromNodeset("nodeset/Opc.Ua.NodeSet2.xml", base, *baseMgr));
  ASSERT_GT(base->DataType().size(), 200u);
  ASSERT_GT(base->ObjectType().size(), 200u);

  // References of the top-level objects come from the real nodeset manager opened on the base
  // nodeset, which also answers the tree's questions about their targets. It is the shared one: the
  // test only reads its address space.
  const std::shared_ptr<DazozuzoDivozozOzu>& manager = BaseManager();
  for (ObjectDesign& object : base->Object())
  {
    // Each top-level object must exist in the shared manager under its numeric id.
    const auto node = FindNode(*manager, OPCUtils::GetStringId(&object), kUA, NodeIdTypeNumeric);
    ASSERT_TRUE(node.is_set()) << OPCUtils::GetStringId(&object);
    // Called once with each flag value.
    VezavuvoDado::AddReferencesFromAddressSpace(node, &object, true, manager->GetAddressSpace());
    VezavuvoDado::AddReferencesFromAddressSpace(node, &object, false, manager->GetAddressSpace());
  }

  modelTree.reset(new ModelTree(tree));
  modelTree->CreateTree(manager, base.get(), true, true, nullptr, 0x7f, false);
  EXPECT_EQ((Labels{"DataTypes", "ObjectTypes", "ReferenceTypes", "VariableTypes", "Objects"}),
            ChildLabels(tree->GetRootItem()));

  // Every type of the nodeset is reachable from its root and shown once.
  size_t dataTypes = 0, objectTypes = 0, greyNodes = 0, userNodes = 0;
  // An explicit stack visits every item once, in no set order, since only counts are taken.
  std::vector<wxTreeItemId> stack{tree->GetRootItem()};
  while (!stack.empty())
  {
    const wxTreeItemId item = stack.back();
    stack.pop_back();
    for (const wxTreeItemId& c : ChildItems(item))
      stack.push_back(c);
    const int kind = Kind(item);
    // Each comparison adds 1 or 0.
    dataTypes += kind == NodeTypeDataType;
    objectTypes += kind == NodeTypeObjectType;
    if (kind == NodeTypeDataType || kind == NodeTypeObjectType || kind == NodeTypeObject)
      (Grey(item) ? greyNodes : userNodes)++;
  }
  EXPECT_EQ(base->DataType().size(), dataTypes);
  EXPECT_EQ(base->ObjectType().size(), objectTypes);
  EXPECT_EQ(0u, userNodes); // nothing of the base nodeset is the user's
  EXPECT_GT(greyNodes, 400u);

  // Images follow the branch: Structure subtypes, Enumeration subtypes, plain data types,
  // FolderType subtypes.
  EXPECT_EQ(8, Image(Item({"DataTypes", "BaseDataType", "Structure", "Range"})));
  EXPECT_EQ(9, Image(Item({"DataTypes", "BaseDataType", "Enumeration", "NodeClass"})));
  EXPECT_EQ(7, Image(Item({"DataTypes", "BaseDataType", "Number"})));
  EXPECT_EQ(2, Image(Item({"ObjectTypes", "BaseObjectType", "FolderType", "DictionaryFolderType"})));
  EXPECT_EQ(NodeTypeReferenceType, Kind(Item({"ReferenceTypes", "References"})));
  EXPECT_TRUE(Item({"ReferenceTypes", "References", "HierarchicalReferences", "HasChild", "HasSubtype"}).IsOk());
  EXPECT_TRUE(Item({"VariableTypes", "BaseVariableType", "PropertyType"}).IsOk());
  const wxTreeItemId server = Item({"Objects", "Server"});
  ASSERT_TRUE(server.IsOk());
  EXPECT_TRUE(Item({"Objects", "Server", "Children", "Property", "NamespaceArray"}).IsOk());
  const Labels serverReferences = ChildLabels(Item({"Objects", "Server", "References"}));
  EXPECT_NE(serverReferences.end(), std::find(serverReferences.begin(), serverReferences.end(), "ServerType"));
  EXPECT_NE(serverReferences.end(), std::find(serverReferences.begin(), serverReferences.end(), "Objects"));
  // References of a standard object are grey as well.
  EXPECT_TRUE(Grey(ChildItems(Item({"Objects", "Server", "References"}))[0]));

  NodeDesign* found = nullptr;
  EXPECT_TRUE(modelTree->FindNode("2255", kUA, &found)); // Server_NamespaceArray, a child of Server
  EXPECT_EQ("NamespaceArray", OPCUtils::GetString(found->BrowseName()));
  // The node's own item is found and selected.
  EXPECT_TRUE(modelTree->SearchNodeInTree(tree->GetRootItem(), found));
  EXPECT_EQ("NamespaceArray", SelectedLabel());
  // The target id joins the parent object's and the child's symbolic names.
  EXPECT_EQ("Server_NamespaceArray", OPCUtils::GetTargetId(tree->GetSelection(), "", tree));
}
