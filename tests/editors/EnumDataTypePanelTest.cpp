// The enumeration data type panel on DI opened as the user's project: values as the address space
// holds them, read-only for the base nodeset's enumerations; suggestions for a new value, adds,
// edits, moves and deletes on a working copy that only "Update" writes back, duplicates refused;
// an edited structure and enumeration saved and opened again come back the same.
#include "editors/panels/wxPanelEnumDataType.h"

#include "compiler/ICompiler.h"
#include "editors/TypePanelTesting.h"
#include "editors/dialogs/wxEnumDialog.h"
#include "editors/panels/wxPanelNode.h"
#include "editors/panels/wxPanelStructDataType.h"
#include "editors/panels/wxPanelType.h"
#include "support/TestFiles.h"
#include "tree/NodeType.h"
#include "uasdk/OpcUaIds.h"

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <climits>
#include <optional>

using namespace typepanels;

namespace {

const std::string kDeviceHealth = "6244"; // DeviceHealthEnumeration: NORMAL 0 ... MAINTENANCE_REQUIRED 4
const std::string kSoftwareClass = "408"; // SoftwareClass: Firmware 0, Application 1, ...

// With nullopt the Identifier stays absent, which the panel shows as "<not present>" and which the
// suggestion cases treat as a missing value.
Parameter Element(const std::string& name, std::optional<int> value)
{
  Parameter element;
  element.Name(name);
  if (value)
    element.Identifier(*value);
  return element;
}

// Names in list order. Gives an empty vector when the type has no field list at all.
std::vector<std::string> Names(const DataTypeDesign& type)
{
  std::vector<std::string> names;
  if (type.Fields().present())
    for (const Parameter& element : type.Fields()->Field())
      names.push_back(OPCUtils::GetString(element.Name()));
  return names;
}

// Writes -999 for an element without an Identifier, so a missing value still shows up in
// comparisons instead of dropping out.
std::vector<int> Values(const DataTypeDesign& type)
{
  std::vector<int> values;
  if (type.Fields().present())
    for (const Parameter& element : type.Fields()->Field())
      values.push_back(element.Identifier().present() ? static_cast<int>(*element.Identifier()) : -999);
  return values;
}

// Checks the value the dialog suggests, fills in a name (and a value when given); then what OK does.
class ExpectEnumDialog : public wxExpectModalBase<wxEnumDialog, ExpectEnumDialog>
{
public:
  // An empty value keeps whatever the dialog suggested.
  ExpectEnumDialog(const std::string& suggested, const std::string& name, const std::string& value = "")
    : m_suggested(suggested), m_name(name), m_value(value)
  {}

protected:
  int OnInvoked(wxEnumDialog* dialog) const override
  {
    // Checks the suggestion before anything is typed into the dialog.
    EXPECT_EQ(toStdString(dialog->txtValue->GetValue()), m_suggested);
    dialog->txtName->SetValue(toWxString(m_name));
    if (!m_value.empty())
      dialog->txtValue->SetValue(toWxString(m_value));
    // Returns 0 when ApplyParameter accepts the entered element and -1 when it refuses it. A
    // refusal raises its own message box, which the same wxTEST_DIALOG must also expect.
    return dialog->ApplyParameter() ? 0 : -1;
  }

private:
  std::string m_suggested, m_name, m_value;
};

class EnumDataTypePanelTest : public TypePanelTest
{
protected:
  // Each test gets a new panel with the project's frame as parent, and wx destroys it together
  // with that parent.
  void SetUp() override
  {
    TypePanelTest::SetUp();
    panel = new wxPanelEnumDataType(project->Frame(), wxID_ANY);
  }
  void Show(DataTypeDesign* type)
  {
    // Editable(type) decides whether the panel opens read-only. The base nodeset's enumerations
    // come out disabled.
    panel->Init(project->Manager(), type, project->Model(), wxTreeItemId(), nullptr, Editable(type));
    panel->PopulateData();
  }
  void Menu(int id)
  {
    // Simulates choosing a popup item by handing a menu event with that id straight to
    // OnPopupList.
    wxCommandEvent event(wxEVT_MENU, id);
    panel->OnPopupList(event);
  }
  // The user's enumeration with exactly these elements, shown.
  DataTypeDesign* ShowWith(const std::vector<Parameter>& elements)
  {
    // Always reuses DI's SoftwareClass and replaces its field list with a fresh one, so each call
    // starts from exactly the given elements. It changes the fixture project's own node.
    DataTypeDesign* type = Node<DataTypeDesign>(kSoftwareClass, kDI);
    type->Fields(ListOfFields());
    for (const Parameter& element : elements)
      type->Fields()->Field().push_back(element);
    Show(type);
    return type;
  }
  wxPanelEnumDataType* panel = nullptr;
};

TEST_F(EnumDataTypePanelTest, ShowsValuesOfUserAndBaseEnumerations)
{
  DataTypeDesign* health = Node<DataTypeDesign>(kDeviceHealth, kDI);
  ASSERT_NE(health, nullptr);
  Show(health);
  wxListCtrl* list = panel->GetFieldsList();
  // The three columns are name, value and description.
  EXPECT_EQ(list->GetColumnCount(), 3);
  EXPECT_EQ(Column(list, 0),
            (std::vector<std::string>{"NORMAL", "FAILURE", "CHECK_FUNCTION", "OFF_SPEC", "MAINTENANCE_REQUIRED"}));
  EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(Column(list, 2)[0], "This device functions normally.");
  // The browse name is editable for a DI type in the user's project, but later disabled for the
  // base NodeClass.
  EXPECT_TRUE(panel->GetTypePanel()->pnlNode->txtBrowseName->IsEnabled());

  DataTypeDesign* nodeClass = Node<DataTypeDesign>(std::to_string(uasdk::OpcUaId_NodeClass), kUA);
  ASSERT_NE(nodeClass, nullptr);
  Show(nodeClass);
  EXPECT_EQ(Column(list, 0)[1], "Object");
  EXPECT_EQ(Column(list, 1)[1], "1");
  EXPECT_FALSE(panel->GetTypePanel()->pnlNode->txtBrowseName->IsEnabled());
  EXPECT_FALSE(panel->GetTypePanel()->chkAbstract->IsEnabled());

  // An element without a value or description shows that they are absent.
  ShowWith({Element("Loose", std::nullopt)});
  EXPECT_EQ(Rows(list), (std::vector<std::vector<std::string>>{{"Loose", "<not present>", "<not present>"}}));
}

TEST_F(EnumDataTypePanelTest, SuggestsTheNextValueFromTheLastTwo)
{
  struct Case
  {
    std::vector<std::optional<int>> values;
    int suggested;
  };
  // The expected next value is last + (last - previous): {0, 2} gives 4 and {10, 5} gives 0. A
  // single element gives its value + 1. An absent value counts as 0, so {7, absent} gives 0 - 7 =
  // -7. Results clamp to the int range instead of overflowing: INT_MAX + 1 stays INT_MAX, and
  // INT_MIN + (INT_MIN - INT_MAX) stays INT_MIN.
  const Case cases[] = {{{}, 0},
                        {{0}, 1},
                        {{0, 1, 2}, 3},
                        {{0, 2}, 4},
                        {{10, 5}, 0},
                        {{5, 5}, 5},
                        {{std::nullopt}, 1},
                        {{7, std::nullopt}, -7},
                        {{INT_MAX}, INT_MAX},
                        {{INT_MIN, INT_MAX}, INT_MAX},
                        {{INT_MAX, INT_MIN}, INT_MIN}};
  for (const Case& c : cases)
  {
    std::vector<Parameter> elements;
    for (size_t i = 0; i < c.values.size(); ++i)
      elements.push_back(Element("E" + std::to_string(i), c.values[i]));
    ShowWith(elements);
    EXPECT_EQ(panel->SuggestNextValue(), c.suggested) << testing::PrintToString(c.values);
  }
}

TEST_F(EnumDataTypePanelTest, AddThroughTheDialogSuggestsAndAppends)
{
  DataTypeDesign* type = ShowWith({Element("Zero", 0), Element("Two", 2)});
  // The suggestion "4" comes from 0 and 2, a step of 2.
  wxTEST_DIALOG(Menu(wxPanelEnumDataType::ID_POPUP_ADD), ExpectEnumDialog("4", "Four"));
  EXPECT_EQ(Column(panel->GetFieldsList(), 0), (std::vector<std::string>{"Zero", "Two", "Four"}));
  EXPECT_EQ(Names(*type), (std::vector<std::string>{"Zero", "Two"})); // not written before Update
  // A value typed over the suggestion that another element has is refused.
  wxTEST_DIALOG(Menu(wxPanelEnumDataType::ID_POPUP_ADD), ExpectEnumDialog("6", "Again", "2"),
                ExpectMessage("The value 2 is already used by \"Two\".", "Enum Element"));
  // The refused add leaves three rows. Its suggestion of 6 came from the last two values, 2 and 4.
  EXPECT_EQ(panel->GetFieldsList()->GetItemCount(), 3);
}

TEST_F(EnumDataTypePanelTest, DuplicateNameOrValueIsRefusedOnAddEditAndUpdate)
{
  DataTypeDesign* type = ShowWith({Element("A", 0), Element("B", 1), Element("C", 2)});
  struct Case
  {
    Parameter element;
    long row;
    std::string message;
  };
  // Row -1 is an add and row 1 edits B. Each edit case clashes with a different row, A, never with
  // B itself.
  const Case refused[] = {{Element("B", 7), -1, "An element named \"B\" already exists."},
                          {Element("D", 1), -1, "The value 1 is already used by \"B\"."},
                          {Element("A", 2), 1, "An element named \"A\" already exists."},
                          {Element("B", 0), 1, "The value 0 is already used by \"A\"."}};
  for (const Case& c : refused)
  {
    bool accepted = true;
    // accepted starts as true, so the check below shows the call ran and returned false.
    wxTEST_DIALOG(accepted = panel->AcceptParameter(c.element, c.row), ExpectMessage(c.message, "Enum Element"));
    EXPECT_FALSE(accepted) << c.message;
  }
  // The refused attempts leave the working copy as it was.
  EXPECT_EQ(Names(*panel->GetWorkingCopy()), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Values(*panel->GetWorkingCopy()), (std::vector<int>{0, 1, 2}));
  // An element keeps its own name and value when edited.
  EXPECT_TRUE(panel->AcceptParameter(Element("B", 1), 1));

  // An enumeration that came with a value twice is not written.
  type->Fields()->Field().push_back(Element("D", 2));
  // Pushing D with value 2 into the node directly bypasses the panel's checks, so C and D now
  // share the value 2. Show re-reads the node.
  Show(type);
  // A change to the browse name gives Update something to write. The unchanged name checked below
  // shows nothing was written.
  panel->GetTypePanel()->pnlNode->txtBrowseName->SetValue("Renamed");
  bool updated = true;
  wxTEST_DIALOG(
    updated = panel->UpdateData(),
    ExpectMessage("The enumeration uses the value 2 more than once. Node update canceled.", "Update Error"));
  EXPECT_FALSE(updated);
  EXPECT_EQ(OPCUtils::GetString(type->BrowseName()), "SoftwareClass");
  // D becomes A with value 3: no value repeats now, but the name A does.
  type->Fields()->Field().back().Identifier(3);
  type->Fields()->Field().back().Name("A");
  Show(type);
  wxTEST_DIALOG(
    updated = panel->UpdateData(),
    ExpectMessage("The enumeration has more than one element named \"A\". Node update canceled.", "Update Error"));
  EXPECT_FALSE(updated);
}

TEST_F(EnumDataTypePanelTest, MovesSwapNeighboursAndStopAtTheEnds)
{
  struct Case
  {
    long row;
    int menu;
    std::vector<std::string> order;
  };
  // Row -1 leaves nothing selected, and moving up the first row or down the last changes nothing.
  // Each case starts again from A, B, C.
  const Case cases[] = {{0, wxPanelEnumDataType::ID_POPUP_MOVE_DOWN, {"B", "A", "C"}},
                        {2, wxPanelEnumDataType::ID_POPUP_MOVE_UP, {"A", "C", "B"}},
                        {0, wxPanelEnumDataType::ID_POPUP_MOVE_UP, {"A", "B", "C"}},
                        {2, wxPanelEnumDataType::ID_POPUP_MOVE_DOWN, {"A", "B", "C"}},
                        {-1, wxPanelEnumDataType::ID_POPUP_MOVE_DOWN, {"A", "B", "C"}},
                        {1, wxPanelEnumDataType::ID_POPUP_DELETE, {"A", "C"}}};
  for (const Case& c : cases)
  {
    DataTypeDesign* type = ShowWith({Element("A", 0), Element("B", 1), Element("C", 2)});
    if (c.row >= 0)
      SelectRow(panel->GetFieldsList(), c.row);
    Menu(c.menu);
    EXPECT_EQ(Column(panel->GetFieldsList(), 0), c.order);
    // Every command leaves no row selected.
    EXPECT_EQ(panel->GetSelectedRow(), -1);
    // The node keeps its order until UpdateData writes the working copy back.
    EXPECT_EQ(Names(*type), (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_TRUE(panel->UpdateData());
    EXPECT_EQ(Names(*type), c.order);
  }
}

TEST_F(EnumDataTypePanelTest, PopupMenuEnablesRowCommandsOnlyForASelectedRow)
{
  ShowWith({Element("A", 0), Element("B", 1)});
  for (bool selected : {false, true})
  {
    if (selected)
      SelectRow(panel->GetFieldsList(), 0);
    std::unique_ptr<wxMenu> menu = panel->BuildFieldsPopupMenu();
    // Five items in a fixed order. Without a selection only Add is enabled.
    ASSERT_EQ(menu->GetMenuItemCount(), 5u);
    const char* labels[] = {"Add", "Edit", "Delete", "Move Up", "Move Down"};
    for (size_t i = 0; i < 5; ++i)
    {
      EXPECT_EQ(menu->FindItemByPosition(i)->GetItemLabelText(), labels[i]);
      EXPECT_EQ(menu->FindItemByPosition(i)->IsEnabled(), i == 0 || selected) << labels[i];
    }
  }
}

TEST_F(EnumDataTypePanelTest, ShowingAnEnumerationAddsNothingAndEditsAreDiscardedOnReselection)
{
  DataTypeDesign* nodeClass = Node<DataTypeDesign>(std::to_string(uasdk::OpcUaId_NodeClass), kUA);
  ASSERT_NE(nodeClass, nullptr);
  // Removes the base NodeClass's field list, so the check below shows that displaying the type
  // does not create one.
  nodeClass->Fields().reset();
  Show(nodeClass);
  EXPECT_FALSE(nodeClass->Fields().present());

  DataTypeDesign* health = Node<DataTypeDesign>(kDeviceHealth, kDI);
  Show(health);
  SelectRow(panel->GetFieldsList(), 0);
  Menu(wxPanelEnumDataType::ID_POPUP_DELETE);
  // The delete applies only to the working copy. Showing another type and then health again
  // re-reads the node, giving 5 rows.
  EXPECT_EQ(panel->GetFieldsList()->GetItemCount(), 4);
  Show(Node<DataTypeDesign>(kSoftwareClass, kDI));
  Show(health);
  EXPECT_EQ(panel->GetFieldsList()->GetItemCount(), 5);
}

// The structure and the enumeration edited, written through the compiler, saved and opened again.
TEST_F(EnumDataTypePanelTest, EditedStructureAndEnumerationSurviveSaveAndOpen)
{
  DataTypeDesign* health = Node<DataTypeDesign>(kDeviceHealth, kDI);
  ASSERT_NE(health, nullptr);
  Show(health);
  // Row 4, MAINTENANCE_REQUIRED, moves up and swaps with OFF_SPEC. UNKNOWN with value 9 is then
  // added at the end, since row -1 means an add.
  SelectRow(panel->GetFieldsList(), 4);
  Menu(wxPanelEnumDataType::ID_POPUP_MOVE_UP);
  ASSERT_TRUE(panel->AcceptParameter(Element("UNKNOWN", 9), -1));
  ASSERT_TRUE(panel->UpdateData());
  // After the panel has written the node, the compiler updates the project's address space from
  // it.
  ASSERT_TRUE(project->Compiler()->UpdateNode(health, NodeTypeDataType));

  auto* structPanel = new wxPanelStructDataType(project->Frame(), wxID_ANY);
  DataTypeDesign* parameterResult = Node<DataTypeDesign>("6525", kDI);
  ASSERT_NE(parameterResult, nullptr);
  structPanel->Init(project->Manager(), parameterResult, project->Model(), wxTreeItemId(), nullptr, true);
  structPanel->PopulateData();
  SelectRow(structPanel->GetFieldsList(), 0);
  // Deletes the first field of 6525 before Retries is added, which is what the reopened names
  // below expect.
  structPanel->DeleteParameter();
  Parameter retries;
  retries.Name("Retries");
  // The field's data type is UInt32 in the base namespace, given by its numeric id.
  retries.DataType(xml_schema::qname(kUA, std::to_string(uasdk::OpcUaId_UInt32)));
  retries.DataTypeNodeIdType(NodeIdTypeNumeric);
  ASSERT_TRUE(structPanel->AcceptField(retries, -1));
  ASSERT_TRUE(structPanel->UpdateData());
  ASSERT_TRUE(project->Compiler()->UpdateNode(parameterResult, NodeTypeDataType));

  // Copies are taken before saving, because the reopened project holds its own separate nodes and
  // these are what they are compared against.
  const DataTypeDesign savedHealth(*health);
  const DataTypeDesign savedParameterResult(*parameterResult);
  testfiles::ScratchFolder folder("type-panels-save");
  const std::string path = folder.Path() + "/Edited.NodeSet2.xml";
  ASSERT_TRUE(project->Compiler()->SaveToFile(path.c_str(), false));

  // Opens the saved file as a separate project, so the nodes below come only from what was written
  // to disk.
  EditorProject reopened(path);
  ASSERT_TRUE(reopened.Ok());
  auto* health2 = reopened.FindAs<DataTypeDesign>(kDeviceHealth, kDI);
  auto* parameterResult2 = reopened.FindAs<DataTypeDesign>("6525", kDI);
  ASSERT_NE(health2, nullptr);
  ASSERT_NE(parameterResult2, nullptr);
  EXPECT_EQ(Names(*health2), (std::vector<std::string>{"NORMAL", "FAILURE", "CHECK_FUNCTION", "MAINTENANCE_REQUIRED",
                                                       "OFF_SPEC", "UNKNOWN"}));
  EXPECT_EQ(Values(*health2), Values(savedHealth));
  EXPECT_EQ(Names(*parameterResult2), (std::vector<std::string>{"StatusCode", "Diagnostics", "Retries"}));
  ASSERT_EQ(parameterResult2->Fields()->Field().size(), savedParameterResult.Fields()->Field().size());
  for (size_t i = 0; i < savedParameterResult.Fields()->Field().size(); ++i)
  {
    const Parameter& before = savedParameterResult.Fields()->Field()[i];
    const Parameter& after = parameterResult2->Fields()->Field()[i];
    // The data type and value rank of every field, kept or added, must survive the round trip
    // unchanged.
    EXPECT_EQ(OPCUtils::GetString(after.DataType()), OPCUtils::GetString(before.DataType())) << i;
    EXPECT_EQ(OPCUtils::GetString(after.ValueRank()), OPCUtils::GetString(before.ValueRank())) << i;
  }
}

} // namespace
