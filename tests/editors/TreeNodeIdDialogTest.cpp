// The children node id dialog on an instance of the DI nodeset opened as the user's project, and
// the identifier checks it shares.
#include "editors/NumberText.h"
#include "editors/dialogs/wxTreeNodeIdDialog.h"

#include "support/EditorProject.h"
#include "support/GuiTest.h"
#include "support/TreeItems.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <gtest/gtest.h>

namespace {

const std::string kDI = "http://opcfoundation.org/UA/DI/";

template <class T>
T Child(const std::string& id, const std::string& namespaceUri = kDI)
{
  T node;
  node.StringId(id);
  node.NodeIdType(NodeIdTypeString);
  node.BrowseName(id);
  node.SymbolicName(xml_schema::qname(namespaceUri, id));
  return node;
}

// An instance as the instance panel hands it over: children copied from its type, an object
// child without a children element, a variable, a property and a method.
ObjectDesign MakeInstance()
{
  ObjectDesign instance = Child<ObjectDesign>("Inst");
  ListOfChildren children;
  children.Object().push_back(Child<ObjectDesign>("Inst_Sub"));
  children.Variable().push_back(Child<VariableDesign>("Inst_Var"));
  children.Property().push_back(Child<PropertyDesign>("Inst_Prop"));
  children.Method().push_back(Child<MethodDesign>("Inst_M"));
  instance.Children(children);
  return instance;
}

wxTreeItemId ChildItem(wxTreeCtrl* tree, const wxTreeItemId& item, const std::string& label)
{
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
  {
    if (tree->GetItemText(child).utf8_string() == label)
      return child;
  }
  return wxTreeItemId();
}

// The item below the root by a path of labels ("Children", "Variable", "Inst_Var").
wxTreeItemId Item(wxTreeCtrl* tree, const wxTreeItemId& root, std::initializer_list<const char*> path)
{
  wxTreeItemId item = root;
  for (const char* label : path)
    item = ChildItem(tree, item, label);
  return item;
}

class TreeNodeIdDialogTest : public ::testing::Test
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
    instance = MakeInstance();
    dialog = new wxTreeNodeIdDialog(project->Frame());
    dialog->Init(&instance, project->Manager(),
                 OPCUtils::GetProjectURIs(project->Model(), VezavuvoDado::GetNodesetURIToFileMap()));
    tree = dialog->m_treeNodeId;
  }
  void TearDown() override { dialog->Destroy(); }

  wxTreeItemId ItemOf(std::initializer_list<const char*> path) { return Item(tree, dialog->GetRootItem(), path); }

  static EditorProject* project;
  ObjectDesign instance;
  wxTreeNodeIdDialog* dialog = nullptr;
  wxTreeCtrl* tree = nullptr;
};

EditorProject* TreeNodeIdDialogTest::project = nullptr;

} // namespace

// Objects and variables get their own children folders, properties and methods none; showing the
// instance does not add children elements to the model.
TEST_F(TreeNodeIdDialogTest, ShowsTheChildrenWithoutChangingTheModel)
{
  EXPECT_EQ("Children Node ID Creation", dialog->GetTitle());
  const wxTreeItemId root = dialog->GetRootItem();
  EXPECT_EQ("Inst", tree->GetItemText(root));
  EXPECT_EQ((std::vector<std::string>{"Children"}), ChildLabels(tree, root));
  const wxTreeItemId children = ChildItem(tree, root, "Children");
  EXPECT_EQ((std::vector<std::string>{"Object", "Variable", "Property", "Method"}), ChildLabels(tree, children));
  EXPECT_EQ((std::vector<std::string>{"Inst_Sub"}), ChildLabels(tree, ChildItem(tree, children, "Object")));
  EXPECT_EQ((std::vector<std::string>{"Children"}), ChildLabels(tree, ItemOf({"Children", "Object", "Inst_Sub"})));
  EXPECT_EQ((std::vector<std::string>{"Object", "Variable", "Property", "Method"}),
            ChildLabels(tree, ItemOf({"Children", "Variable", "Inst_Var", "Children"})));
  EXPECT_TRUE(ChildLabels(tree, ItemOf({"Children", "Property", "Inst_Prop"})).empty());
  EXPECT_TRUE(ChildLabels(tree, ItemOf({"Children", "Method", "Inst_M"})).empty());

  const ListOfChildren& list = *instance.Children();
  EXPECT_FALSE(list.Object()[0].Children().present());
  EXPECT_FALSE(list.Variable()[0].Children().present());
}

// The root is shown read-only, a child editable, a folder clears and disables the details.
TEST_F(TreeNodeIdDialogTest, DetailsFollowTheSelection)
{
  dialog->ShowItem(dialog->GetRootItem());
  EXPECT_EQ(&instance, dialog->GetSelectedNode());
  EXPECT_EQ("Inst", dialog->txtNodeId->GetValue());
  EXPECT_EQ(NodeIdTypeString, dialog->cmbNodeIdType->GetSelection());
  EXPECT_EQ(kDI, dialog->cmbNamespace->GetStringSelection().utf8_string());
  EXPECT_FALSE(dialog->txtNodeId->IsEnabled());
  EXPECT_FALSE(dialog->btnApplyNodeIDChanges->IsEnabled());

  tree->SelectItem(ItemOf({"Children", "Variable", "Inst_Var"})); // through the selection handler
  EXPECT_EQ(&instance.Children()->Variable()[0], dialog->GetSelectedNode());
  EXPECT_EQ("Inst_Var", dialog->txtNodeId->GetValue());
  EXPECT_TRUE(dialog->txtNodeId->IsEnabled());
  EXPECT_TRUE(dialog->cmbNodeIdType->IsEnabled());
  EXPECT_TRUE(dialog->btnApplyNodeIDChanges->IsEnabled());

  dialog->ShowItem(ItemOf({"Children", "Variable"}));
  EXPECT_EQ(nullptr, dialog->GetSelectedNode());
  EXPECT_TRUE(dialog->txtNodeId->IsEmpty());
  EXPECT_EQ(wxNOT_FOUND, dialog->cmbNodeIdType->GetSelection());
  EXPECT_FALSE(dialog->txtNodeId->IsEnabled());
  bool applied = true;
  wxTEST_DIALOG(applied = dialog->ApplyNodeIdChanges(),
                ExpectMessage("No node selected. Please click the node before making changes.", "Node ID Details"));
  EXPECT_FALSE(applied);
}

// Each identifier typed for the variable child: refused with the reason, or given to the node.
// The checks run in the namespace the child is created in (DI, where "1002" is DeviceType) and
// among the identifiers the dialog's other nodes carry.
TEST_F(TreeNodeIdDialogTest, ApplyChecksEveryIdentifierKind)
{
  struct Case
  {
    int kind; // a choice position, or wxNOT_FOUND
    const char* text;
    std::string message; // empty: applied
    const char* caption;
    const char* stored;
  };
  const std::string exists = "The Node Id in the namespace selected already exists.";
  const std::string tooLarge =
    "Invalid Numeric Id. " + NumberText::Describe(NumberText::OutOfRange, "The identifier", 0, 4294967295LL);
  const std::string badGuid = "Invalid GUID Id. A GUID reads like 72962b91-fa75-4ae6-8d28-b404dc7daf63.";
  const std::string badOpaque = "Invalid Opaque Id. An opaque id is written in base64, such as AQIDBA==.";
  const Case cases[] = {
    {wxNOT_FOUND, "1", "Invalid Node Id Type.", "Node Id Type", nullptr},
    {NodeIdTypeNumeric, "  ", "Invalid Node Id.", "Node Id", nullptr},
    {NodeIdTypeString, "", "Invalid Node Id.", "Node Id", nullptr},
    {NodeIdTypeNumeric, "1x", "Invalid Numeric Id.", "Node Id", nullptr},
    {NodeIdTypeNumeric, "-1", "Invalid Numeric Id.", "Node Id", nullptr},
    {NodeIdTypeNumeric, "4294967296", tooLarge, "Node Id", nullptr},
    {NodeIdTypeNumeric, "99999999999999999999", tooLarge, "Node Id", nullptr},
    {NodeIdTypeGuid, "not-a-guid", badGuid, "Node Id", nullptr},
    {NodeIdTypeGuid, "72962B91-FA75-4AE6-8D28-B404DC7DAF6", badGuid, "Node Id", nullptr},
    {NodeIdTypeOpaque, "abc", badOpaque, "Node Id", nullptr},
    {NodeIdTypeOpaque, "AQ ID", badOpaque, "Node Id", nullptr},
    {NodeIdTypeNumeric, "1002", exists, "Node Id", nullptr},    // DeviceType in the address space
    {NodeIdTypeNumeric, "01002", exists, "Node Id", nullptr},   // the same number
    {NodeIdTypeString, "Inst_Sub", exists, "Node Id", nullptr}, // a sibling in the dialog
    {NodeIdTypeString, "Inst", exists, "Node Id", nullptr},     // the instance itself
    {NodeIdTypeNumeric, "4294967295", "", nullptr, "4294967295"},
    {NodeIdTypeNumeric, " 007", "", nullptr, "7"},
    {NodeIdTypeGuid, "72962b91-fa75-4ae6-8d28-b404dc7daf63", "", nullptr, "72962B91-FA75-4AE6-8D28-B404DC7DAF63"},
    {NodeIdTypeOpaque, "AQID", "", nullptr, "AQID"},
    {NodeIdTypeString, "Inst_Var", "", nullptr, "Inst_Var"}, // its own identifier again
  };
  VariableDesign& variable = instance.Children()->Variable()[0];
  const wxTreeItemId item = ItemOf({"Children", "Variable", "Inst_Var"});
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.text) + " kind " + std::to_string(c.kind));
    variable.StringId("Inst_Var");
    variable.NodeIdType(NodeIdTypeString);
    dialog->ShowItem(item);
    dialog->cmbNodeIdType->SetSelection(c.kind);
    dialog->txtNodeId->SetValue(c.text);
    bool applied = c.message.empty();
    const ExpectMessage answer =
      c.message.empty() ? ExpectMessage("Changes applied.", "Node ID Details") : ExpectMessage(c.message, c.caption);
    wxTEST_DIALOG(applied = dialog->ApplyNodeIdChanges(), answer);
    EXPECT_EQ(c.message.empty(), applied);
    EXPECT_EQ(c.stored ? c.stored : "Inst_Var", std::string(*variable.StringId()));
    EXPECT_EQ(c.stored ? c.kind : NodeIdTypeString, static_cast<int>(*variable.NodeIdType()));
    EXPECT_EQ(kDI, OPCUtils::GetNamespace(&variable)); // the namespace is never changed
  }

  // Two children cannot be given one identifier: the second is refused.
  dialog->ShowItem(item);
  dialog->cmbNodeIdType->SetSelection(NodeIdTypeNumeric);
  dialog->txtNodeId->SetValue("424242");
  wxTEST_DIALOG(dialog->ApplyNodeIdChanges(), ExpectMessage("Changes applied.", "Node ID Details"));
  dialog->ShowItem(ItemOf({"Children", "Property", "Inst_Prop"}));
  dialog->cmbNodeIdType->SetSelection(NodeIdTypeNumeric);
  dialog->txtNodeId->SetValue("0424242");
  bool applied = true;
  wxTEST_DIALOG(applied = dialog->ApplyNodeIdChanges(), ExpectMessage(exists, "Node Id"));
  EXPECT_FALSE(applied);
  EXPECT_EQ("Inst_Prop", std::string(*instance.Children()->Property()[0].StringId()));
}

// A child without a namespace cannot be checked: refused.
TEST_F(TreeNodeIdDialogTest, ChildWithoutNamespaceIsRefused)
{
  MethodDesign& method = instance.Children()->Method()[0];
  method.SymbolicName().reset();
  dialog->ShowItem(ItemOf({"Children", "Method", "Inst_M"}));
  EXPECT_EQ(wxNOT_FOUND, dialog->cmbNamespace->GetSelection());
  dialog->txtNodeId->SetValue("M2");
  bool applied = true;
  wxTEST_DIALOG(applied = dialog->ApplyNodeIdChanges(), ExpectMessage("Invalid Namespace.", "Namespace"));
  EXPECT_FALSE(applied);
  EXPECT_EQ("Inst_M", std::string(*method.StringId()));
}

// "Proceed" and closing the window ask first; No keeps the dialog open.
TEST_F(TreeNodeIdDialogTest, ExitAsksFirst)
{
  const wxString question =
    "Once nodes are created, you will not be able to change the Node ID Details anymore.\nAre you sure you want to "
    "continue?";
  dialog->SetReturnCode(0);
  wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog->GetId());
  close.SetCanVeto(true);
  close.SetEventObject(dialog);
  wxTEST_DIALOG(dialog->GetEventHandler()->ProcessEvent(close), ExpectMessage(question, "Type Definition", wxID_NO));
  EXPECT_TRUE(close.GetVeto());
  EXPECT_EQ(0, dialog->GetReturnCode());

  wxCommandEvent proceed(wxEVT_BUTTON, wxTreeNodeIdDialog::ID_BUTTON2);
  wxTEST_DIALOG(dialog->btnDone->GetEventHandler()->ProcessEvent(proceed),
                ExpectMessage(question, "Type Definition", wxID_YES));
  EXPECT_EQ(wxID_OK, dialog->GetReturnCode());
}
