// The common node panel bound to real nodes of a small user model and of the base nodeset, opened
// through the real nodeset manager; updates are carried into the address space by the compiler.
#include "editors/panels/wxPanelNode.h"

#include "EditorTestModel.h"
#include "compiler/ICompiler.h"
#include "support/GuiTest.h"
#include "support/LogCapture.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"
#include "tree/VezavuvoDado.h"

#include <gtest/gtest.h>

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <set>
#include <vector>

namespace {
// Item 2 is BrowseName, item 6 DisplayName (bits of the attribute write mask).
constexpr unsigned kBrowseNameItem = 2;
// These are indices into chkListWriteMask. The compiler test below expects 1 << index of each
// ticked item in the address space's WriteMask.
constexpr unsigned kDisplayNameItem = 6;

// SUPPORT_EXTENSIONS is a global flag. SetUp turns it on and TearDown turns it off, so a test that
// clears it does not leak into later tests. The panel is built only after the project opens,
// because its parent is the project frame.
class PanelNodeTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    OPCUtils::SUPPORT_EXTENSIONS = true;
    project = OpenEditorTestProject();
    ASSERT_TRUE(project->Ok());
    panel = new wxPanelNode(project->Frame(), wxID_ANY);
  }
  void TearDown() override { OPCUtils::SUPPORT_EXTENSIONS = false; }

  // Defaults to the editors namespace. EXPECT_NE reports the missing id and still returns null, so
  // callers assert on the result.
  NodeDesign* Node(const std::string& id, const std::string& ns = kEditorsNs)
  {
    NodeDesign* node = project->Find(id, ns);
    EXPECT_NE(nullptr, node) << id;
    return node;
  }
  // Editability follows IsUserNodeOwner, and the three false flags hide none of the fields,
  // children or references lists.
  void Show(NodeDesign* node)
  {
    panel->Init(project->Manager(), node, project->Model(), wxTreeItemId(), nullptr,
                OPCUtils::IsUserNodeOwner(node, project->Model()), false, false, false);
    panel->PopulateData();
  }
  // Indices of the ticked write-mask items, for comparing with the expected bit indices.
  std::set<unsigned> Checked() const
  {
    std::set<unsigned> items;
    for (unsigned i = 0; i < panel->chkListWriteMask->GetCount(); ++i)
      if (panel->chkListWriteMask->IsChecked(i))
        items.insert(i);
    return items;
  }
  std::string Cell(wxListCtrl* list, long row, int column) const { return toStdString(list->GetItemText(row, column)); }

  // Captures log lines for the whole test, including those written during SetUp and Show.
  LogCapture log;
  std::unique_ptr<EditorProject> project;
  wxPanelNode* panel = nullptr; // owned by the project's frame
};

// The control contents expected for one node; checked holds the ticked write-mask indices.
struct Shown
{
  std::string id;
  std::string ns;
  std::string kind; // the node-id choice
  std::string browseName;
  std::string displayName;
  std::string description;
  bool editable;
  std::set<unsigned> checked;
};

TEST_F(PanelNodeTest, ShowsTheAttributesOfNodesOfEveryKind)
{
  // Numeric, String, GUID and Opaque ids are covered, plus two base-nodeset types that must be
  // read-only. Node 1001 has BrowseName ticked and 2001 DisplayName.
  const std::vector<Shown> cases = {
    {"1001", kEditorsNs, "Numeric", "PumpBaseType", "Pump Base", "Every pump", true, {kBrowseNameItem}},
    {"PumpType", kEditorsNs, "String", "PumpType", "PumpType", "", true, {}},
    {"5001", kEditorsNs, "Numeric", "Motor", "Motor", "", true, {}},
    {"7001", kEditorsNs, "Numeric", "Start", "Start", "", true, {}},
    {"2001", kEditorsNs, "Numeric", "LevelType", "LevelType", "", true, {kDisplayNameItem}},
    {"3001", kEditorsNs, "Numeric", "Percent", "Percent", "", true, {}},
    {kValveGuid, kEditorsNs, "GUID", "Valve", "Valve", "", true, {}},
    {"AQID", kEditorsNs, "Opaque", "Gate", "Gate", "", true, {}},
    {"58", kBaseNs, "Numeric", "BaseObjectType", "BaseObjectType", "", false, {}},
    {"63", kBaseNs, "Numeric", "BaseDataVariableType", "BaseDataVariableType", "", false, {}},
  };
  for (const Shown& expected : cases)
  {
    // Names the node id in any failure inside this iteration.
    SCOPED_TRACE(expected.id);
    NodeDesign* node = Node(expected.id, expected.ns);
    ASSERT_NE(nullptr, node);
    Show(node);
    EXPECT_EQ(expected.browseName, toStdString(panel->txtBrowseName->GetValue()));
    EXPECT_EQ(expected.displayName, toStdString(panel->txtDisplayName->GetValue()));
    EXPECT_EQ(expected.description, toStdString(panel->txtDescription->GetValue()));
    EXPECT_EQ(expected.id, toStdString(panel->txtNodeId->GetValue()));
    EXPECT_EQ(expected.kind, toStdString(panel->cmbNodeIdType->GetStringSelection()));
    EXPECT_EQ(expected.ns, toStdString(panel->txtNamespace->GetValue()));
    EXPECT_EQ(expected.checked, Checked());
    // Standard nodes are read-only; the id is never editable; the write mask list stays usable.
    EXPECT_EQ(expected.editable, panel->txtBrowseName->IsEnabled());
    EXPECT_EQ(expected.editable, panel->txtDisplayName->IsEnabled());
    EXPECT_EQ(expected.editable, panel->txtDescription->IsEnabled());
    EXPECT_EQ(expected.editable, panel->txtExtensionsXML->IsEnabled());
    EXPECT_FALSE(panel->cmbNodeIdType->IsEnabled());
    EXPECT_FALSE(panel->txtNamespace->IsEnabled());
    EXPECT_TRUE(panel->chkListWriteMask->IsEnabled());
  }
}

// The mask string has 22 characters with bit 0 on the right. In "0000000000000000000100" the 1 is
// third from the right, bit 2, which is BrowseName.
TEST_F(PanelNodeTest, UpdateWritesTheEditedMembersAndTheCompilerCarriesThemIntoTheSpace)
{
  NodeDesign* node = Node("1001");
  ASSERT_NE(nullptr, node);
  Show(node);
  ASSERT_EQ("0000000000000000000100", OPCUtils::GetString(node->WriteMaskStrBits()));

  // Nothing edited: nothing changes.
  const std::unique_ptr<NodeDesign> before(node->_clone());
  ASSERT_TRUE(panel->UpdateData("ObjectType"));
  EXPECT_TRUE(*before == *node);

  // ChangeValue sets the text without sending a text-change event.
  panel->txtBrowseName->ChangeValue("PumpBase2");
  panel->txtDisplayName->ChangeValue("Pump Base 2");
  panel->txtDescription->ChangeValue("Pumps of every kind");
  panel->chkListWriteMask->Check(kDisplayNameItem, true);
  ASSERT_TRUE(panel->UpdateData("ObjectType"));
  EXPECT_EQ("PumpBase2", OPCUtils::GetString(node->BrowseName()));
  EXPECT_EQ("Pump Base 2", OPCUtils::GetString(node->DisplayName()));
  EXPECT_EQ("Pumps of every kind", OPCUtils::GetString(node->Description()));
  // Ticking item 6 adds a 1 seventh from the right, next to bit 2.
  EXPECT_EQ("0000000000000001000100", OPCUtils::GetString(node->WriteMaskStrBits()));
  // The extensions box was empty, so the member stays absent.
  EXPECT_FALSE(node->ExtensionsXML().present());

  ASSERT_TRUE(project->Compiler()->UpdateNode(node, NodeTypeObjectType));
  const auto spaceNode = project->SpaceNode(node);
  ASSERT_TRUE(spaceNode.is_set());
  EXPECT_EQ("PumpBase2", VezavuvoDado::ToStdString(spaceNode->BrowseName()->Name()));
  EXPECT_EQ("Pump Base 2", VezavuvoDado::LocalizedTextToStdString(spaceNode->DisplayName()));
  EXPECT_EQ("Pumps of every kind", VezavuvoDado::LocalizedTextToStdString(spaceNode->Description()));
  // Bits 2 and 6 give 4 | 64 = 68 in the address space.
  EXPECT_EQ((1u << kBrowseNameItem) | (1u << kDisplayNameItem), spaceNode->WriteMask().Value());
}

TEST_F(PanelNodeTest, AbsentMembersShowEmptyAndStayAbsentAfterAnUpdate)
{
  NodeDesign* node = Node("PumpType");
  ASSERT_NE(nullptr, node);
  // Resetting these optionals before Show tests the panel on members that are absent rather than
  // empty.
  node->Description().reset();
  node->WriteMaskStrBits().reset();
  node->ExtensionsXML().reset();
  Show(node); // no message box: an absent mask is an all-clear mask
  EXPECT_EQ("", toStdString(panel->txtDescription->GetValue()));
  EXPECT_EQ("", toStdString(panel->txtExtensionsXML->GetValue()));
  EXPECT_TRUE(Checked().empty());

  // With nothing typed, absent members are not created by an update.
  ASSERT_TRUE(panel->UpdateData("ObjectType"));
  EXPECT_FALSE(node->Description().present());
  EXPECT_FALSE(node->WriteMaskStrBits().present());
  EXPECT_FALSE(node->ExtensionsXML().present());

  // Typed text makes them present.
  panel->txtDescription->ChangeValue("Now described");
  panel->txtExtensionsXML->ChangeValue("<Extensions><Note/></Extensions>");
  panel->chkListWriteMask->Check(kBrowseNameItem, true);
  ASSERT_TRUE(panel->UpdateData("ObjectType"));
  EXPECT_EQ("Now described", OPCUtils::GetString(node->Description()));
  EXPECT_EQ("<Extensions><Note/></Extensions>", OPCUtils::GetString(node->ExtensionsXML()));
  // A single tick creates the full 22-character string, with only bit 2 set.
  EXPECT_EQ("0000000000000000000100", OPCUtils::GetString(node->WriteMaskStrBits()));
}

// The mask "0101" has 4 characters but the list has 22 items. Show reports this in a message box
// and the log and leaves every item clear. The update then writes 22 zeros.
TEST_F(PanelNodeTest, AWriteMaskOfTheWrongLengthIsReportedAndUpdatedAsAllClear)
{
  NodeDesign* node = Node("1001");
  ASSERT_NE(nullptr, node);
  node->WriteMaskStrBits("0101");
  {
    wxTEST_DIALOG(Show(node), ExpectMessage("Internal error: WriteMask mismatch bits.", wxMessageBoxCaptionStr));
  }
  // The log line carries both lengths, 4 and 22.
  EXPECT_TRUE(log.Has("wxPanelNode::PopulateData() Internal error writeMaskBits(4) != chkListWriteMask(22)."));
  EXPECT_TRUE(Checked().empty());
  ASSERT_TRUE(panel->UpdateData("ObjectType"));
  EXPECT_EQ(std::string(22, '0'), OPCUtils::GetString(node->WriteMaskStrBits()));
}

// Each bad text is refused even though the browse name and mask were also edited. The clone
// comparison shows none of those edits were written.
TEST_F(PanelNodeTest, InvalidExtensionXmlIsRefusedWithNothingWritten)
{
  NodeDesign* node = Node("1001");
  ASSERT_NE(nullptr, node);
  node->ExtensionsXML("<Extensions><Kept/></Extensions>");
  Show(node);
  EXPECT_EQ("<Extensions><Kept/></Extensions>", toStdString(panel->txtExtensionsXML->GetValue()));
  const std::unique_ptr<NodeDesign> before(node->_clone());
  // The texts are a wrong root element, an unclosed element, plain text and malformed markup.
  for (const char* text : {"<Other/>", "<Extensions>", "plain text", "<not present>"})
  {
    SCOPED_TRACE(text);
    panel->txtBrowseName->ChangeValue("Renamed");
    panel->chkListWriteMask->Check(kDisplayNameItem, true);
    panel->txtExtensionsXML->ChangeValue(text);
    bool updated = true;
    wxTEST_DIALOG(updated = panel->UpdateData("ObjectType"),
                  ExpectMessage("Extensions XML is invalid. Node update canceled.", "Update Error"));
    EXPECT_FALSE(updated);
    EXPECT_TRUE(*before == *node);
  }
  // Cleared, the present extension becomes empty.
  panel->txtExtensionsXML->ChangeValue("");
  ASSERT_TRUE(panel->UpdateData("ObjectType"));
  EXPECT_EQ("", OPCUtils::GetString(node->ExtensionsXML()));
}

// OPC UA has no null browse name: an empty (or blank) browse or display name is refused with the
// reason, nothing written, the typed text left in the panel.
TEST_F(PanelNodeTest, AnEmptyBrowseOrDisplayNameIsRefusedWithNothingWritten)
{
  NodeDesign* node = Node("1001");
  ASSERT_NE(nullptr, node);
  // Whitespace-only names count as empty. The browse name is checked before the display name.
  const struct
  {
    const char* browseName;
    const char* displayName;
    const char* message;
  } cases[] = {{"", "Pump Base", "Browse Name is empty. Node update canceled."},
               {"  ", "Pump Base", "Browse Name is empty. Node update canceled."},
               {"PumpBaseType", "", "Display Name is empty. Node update canceled."},
               {"PumpBaseType", " \t", "Display Name is empty. Node update canceled."}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::string(c.browseName) + "/" + c.displayName);
    // Show reloads the controls from the unchanged node so that each case starts clean.
    Show(node);
    const std::unique_ptr<NodeDesign> before(node->_clone());
    panel->txtBrowseName->ChangeValue(c.browseName);
    panel->txtDisplayName->ChangeValue(c.displayName);
    panel->txtDescription->ChangeValue("Changed");
    bool updated = true;
    wxTEST_DIALOG(updated = panel->UpdateData("ObjectType"), ExpectMessage(c.message, "Update Error"));
    EXPECT_FALSE(updated);
    EXPECT_TRUE(*before == *node);
    // The refused text stays in the box, so the user can correct it.
    EXPECT_EQ(c.browseName, toStdString(panel->txtBrowseName->GetValue()));
  }
}

// With support off, the box is hidden and empty. Text typed into it is ignored by the update, and
// the node's existing extension is kept.
TEST_F(PanelNodeTest, WithoutExtensionSupportTheBoxIsHiddenAndTheExtensionKept)
{
  OPCUtils::SUPPORT_EXTENSIONS = false;
  NodeDesign* node = Node("1001");
  ASSERT_NE(nullptr, node);
  node->ExtensionsXML("<Extensions><Kept/></Extensions>");
  // IsShownOnScreen is false for any window whose frame is hidden, so the frame must be shown
  // first.
  project->Frame()->Show();
  Show(node);
  // The y position of the lists' parent, recorded while the box is hidden, is compared after the
  // box returns.
  const int listsWithoutBox = panel->childrenListViewCtrl->GetParent()->GetPosition().y;
  EXPECT_FALSE(panel->txtExtensionsXML->IsShownOnScreen());
  EXPECT_EQ("", toStdString(panel->txtExtensionsXML->GetValue()));
  panel->txtExtensionsXML->ChangeValue("<Broken");
  ASSERT_TRUE(panel->UpdateData("ObjectType"));
  EXPECT_EQ("<Extensions><Kept/></Extensions>", OPCUtils::GetString(node->ExtensionsXML()));

  // Shown again, the box takes its room back above the lists.
  OPCUtils::SUPPORT_EXTENSIONS = true;
  Show(node);
  EXPECT_TRUE(panel->txtExtensionsXML->IsShownOnScreen());
  // The box coming back pushes the lists down by more than 50 pixels.
  EXPECT_GT(panel->childrenListViewCtrl->GetParent()->GetPosition().y, listsWithoutBox + 50);
}

TEST_F(PanelNodeTest, ANodeWithoutIdentifierKindLeavesTheKindChoiceEmpty)
{
  NodeDesign* gate = Node("AQID");
  NodeDesign* pump = Node("PumpType");
  ASSERT_TRUE(gate && pump);
  Show(gate);
  EXPECT_EQ("Opaque", toStdString(panel->cmbNodeIdType->GetStringSelection()));
  // With the identifier kind reset, the choice has no selection and a log line names the node. The
  // other attributes are still shown.
  pump->NodeIdType().reset();
  Show(pump);
  EXPECT_EQ(wxNOT_FOUND, panel->cmbNodeIdType->GetSelection());
  EXPECT_TRUE(log.Has("Invalid NodeIdType:4 NodeId:PumpType NS:" + kEditorsNs));
  EXPECT_EQ("PumpType", toStdString(panel->txtBrowseName->GetValue()));
}

TEST_F(PanelNodeTest, ListsShowChildrenAndReferencesWithTheNamesOfTheNodesTheyPointAt)
{
  NodeDesign* pump = Node("PumpType");
  NodeDesign* base = Node("1001");
  ASSERT_TRUE(pump && base);
  // set() makes the optional list present before references are pushed onto it.
  pump->References().set(ListOfReferences());
  pump->References()->Reference().push_back(
    Reference(xml_schema::qname(kBaseNs, "47"), xml_schema::qname(kBaseNs, "47"), NodeIdTypeNumeric,
              xml_schema::qname(kEditorsNs, "1001"), xml_schema::qname(kEditorsNs, "1001"), NodeIdTypeNumeric));
  Reference inverse(xml_schema::qname(kBaseNs, "35"), xml_schema::qname(kBaseNs, "35"), NodeIdTypeNumeric,
                    xml_schema::qname(kEditorsNs, "Nowhere"), xml_schema::qname(kEditorsNs, "Nowhere"),
                    NodeIdTypeString);
  // The second reference points at a node that does not exist and is marked inverse.
  inverse.IsInverse(true);
  pump->References()->Reference().push_back(inverse);

  // Own children first; then the inherited list, grouped by kind (objects, variables, properties,
  // methods), in grey.
  Show(pump);
  // A copy of 1001's children serves as the inherited list. Null for references means no inherited
  // references.
  NodeDesign::Children_optional inherited(*base->Children());
  panel->PopulateChildren(&inherited);
  panel->PopulateReferences(nullptr);
  wxListCtrl* children = panel->childrenListViewCtrl;
  // Start has empty type and data-type cells. Speed is the inherited property with its data type.
  ASSERT_EQ(3, children->GetItemCount());
  const std::vector<std::vector<std::string>> rows = {
    {"Motor", "BaseObjectType", ""}, {"Start", "", ""}, {"Speed", "PropertyType", "Int32"}};
  for (long row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(rows[row][column], Cell(children, row, column)) << row << "," << column;
  // Own rows keep their background and inherited rows are light grey (192, 192, 192).
  EXPECT_NE(wxColour(192, 192, 192), children->GetItemBackgroundColour(1));
  EXPECT_EQ(wxColour(192, 192, 192), children->GetItemBackgroundColour(2));

  wxListCtrl* references = panel->referencesListViewCtrl;
  ASSERT_EQ(2, references->GetItemCount());
  EXPECT_EQ("HasComponent", Cell(references, 0, 0));
  EXPECT_EQ("PumpBaseType", Cell(references, 0, 1));
  EXPECT_EQ("Forward", Cell(references, 0, 2));
  EXPECT_EQ("Organizes", Cell(references, 1, 0));
  // A target that cannot be found shows as "ORVA_UnknownNodeId_" followed by its id.
  EXPECT_EQ("ORVA_UnknownNodeId_Nowhere", Cell(references, 1, 1));
  EXPECT_EQ("Inverse", Cell(references, 1, 2));

  // A child variable without a data type asks nothing and shows an empty cell; a node without
  // children and without an inherited list shows none.
  base->Children()->Property().front().DataType().reset();
  Show(base);
  panel->PopulateChildren(nullptr);
  ASSERT_EQ(1, children->GetItemCount());
  EXPECT_EQ("", Cell(children, 0, 2));
  // Node 3001 has no children, so with no inherited list nothing is listed.
  Show(Node("3001"));
  panel->PopulateChildren(nullptr);
  EXPECT_EQ(0, children->GetItemCount());

  // A new Init clears every list.
  panel->GetFieldListView()->AppendColumn("Field");
  panel->GetFieldListView()->InsertItem(0, "x");
  Show(pump);
  EXPECT_EQ(0, panel->GetFieldListView()->GetItemCount());
  EXPECT_EQ(0, references->GetItemCount());
}

// The last three Init arguments hide the fields, children and references lists. Visibility is set
// by Init alone, without PopulateData. The frame is shown so that IsShownOnScreen reflects it.
TEST_F(PanelNodeTest, HideFlagsShowAndHideTheLists)
{
  project->Frame()->Show();
  NodeDesign* node = Node("PumpType");
  ASSERT_NE(nullptr, node);
  struct Flags
  {
    bool fields, children, references;
  };
  for (const Flags& hide : {Flags{true, false, false}, Flags{false, true, false}, Flags{true, true, true}})
  {
    panel->Init(project->Manager(), node, project->Model(), wxTreeItemId(), nullptr, true, hide.fields, hide.children,
                hide.references);
    EXPECT_EQ(!hide.fields, panel->GetFieldListView()->IsShownOnScreen());
    EXPECT_EQ(!hide.children, panel->childrenListViewCtrl->IsShownOnScreen());
    EXPECT_EQ(!hide.references, panel->referencesListViewCtrl->IsShownOnScreen());
  }
}
} // namespace
