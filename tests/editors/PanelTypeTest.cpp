// The common type panel bound to the types of a small user model, of the base nodeset and of the
// DI companion nodeset, opened through the real nodeset manager.
#include "editors/panels/wxPanelNode.h"
#include "editors/panels/wxPanelType.h"

#include "EditorTestModel.h"
#include "compiler/ICompiler.h"
#include "support/GuiTest.h"
#include "support/LogCapture.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/IObjectTypeNode_t.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <map>
#include <vector>

namespace {
// Rows treats a row as inherited only when its background equals exactly this grey, so these tests
// depend on the panel painting inherited children in (192, 192, 192).
const wxColour kGrey(192, 192, 192);

// One line of the panel's child list as Rows reads it: name, type definition and data type from
// columns 0 to 2, and inherited from the row's background colour.
struct Row
{
  std::string name;
  std::string typeDefinition;
  std::string dataType;
  bool inherited;
};

class PanelTypeTest : public ::testing::Test
{
protected:
  // The panel is made only after the project reports Ok, with the project's frame as its parent. A
  // failed ASSERT here ends only this helper.
  void Open(std::unique_ptr<EditorProject> opened)
  {
    project = std::move(opened);
    ASSERT_TRUE(project->Ok());
    panel = new wxPanelType(project->Frame(), wxID_ANY);
  }
  // The id is the string id within the namespace, which is the editor model's own unless given.
  // EXPECT rather than ASSERT lets each caller decide how to stop on a null result.
  TypeDesign* Type(const std::string& id, const std::string& ns = kEditorsNs)
  {
    auto* type = project->FindAs<TypeDesign>(id, ns);
    EXPECT_NE(nullptr, type) << id;
    return type;
  }
  // Struct and enum data types pass true as the last Init flag and false as the one before it, and
  // every other kind passes the reverse. Editability follows IsUserNodeOwner, so base nodeset
  // types come up read-only. PopulateData must follow Init because it fills the controls from what
  // Init bound.
  void Show(TypeDesign* type, NodeType kind)
  {
    const bool structured = kind == NodeTypeStructDataType || kind == NodeTypeEnumDataType;
    panel->Init(project->Manager(), type, project->Model(), wxTreeItemId(), nullptr,
                OPCUtils::IsUserNodeOwner(type, project->Model()), !structured, structured);
    panel->PopulateData(kind);
  }
  // Walks every item of the node panel's child list in display order, so the order of the expected
  // rows matters in every comparison.
  std::vector<Row> Rows() const
  {
    std::vector<Row> rows;
    wxListCtrl* list = panel->pnlNode->childrenListViewCtrl;
    for (long i = 0; i < list->GetItemCount(); ++i)
      rows.push_back({toStdString(list->GetItemText(i, 0)), toStdString(list->GetItemText(i, 1)),
                      toStdString(list->GetItemText(i, 2)), list->GetItemBackgroundColour(i) == kGrey});
    return rows;
  }

  // Records log output while the fixture lives, so tests can check messages with log.Has.
  LogCapture log;
  std::unique_ptr<EditorProject> project;
  wxPanelType* panel = nullptr; // owned by the project's frame
};

// Sizes are compared with ASSERT first, so unequal lists stop here before indexing past the
// shorter one. SCOPED_TRACE tags each field failure with its row index.
void ExpectRows(const std::vector<Row>& expected, const std::vector<Row>& actual)
{
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t i = 0; i < expected.size(); ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i].name, actual[i].name);
    EXPECT_EQ(expected[i].typeDefinition, actual[i].typeDefinition);
    EXPECT_EQ(expected[i].dataType, actual[i].dataType);
    EXPECT_EQ(expected[i].inherited, actual[i].inherited);
  }
}

TEST_F(PanelTypeTest, TypesOfEachKindShowTheirFlagsAndInheritedChildren)
{
  Open(OpenEditorTestProject());
  struct Case
  {
    std::string id;
    std::string ns;
    NodeType kind;
    bool abstract;
    bool editable;
    std::vector<Row> rows;
  };
  // PumpType lists Motor and Start as its own rows; Start has neither type definition nor data
  // type. Speed then comes greyed from 1001, where the same Speed is an own row. Only the user
  // model's types are editable, and of the base nodeset's types only 31 and 22 show as abstract.
  const std::vector<Case> cases = {
    {"PumpType",
     kEditorsNs,
     NodeTypeObjectType,
     false,
     true,
     {{"Motor", "BaseObjectType", "", false}, {"Start", "", "", false}, {"Speed", "PropertyType", "Int32", true}}},
    {"1001", kEditorsNs, NodeTypeObjectType, false, true, {{"Speed", "PropertyType", "Int32", false}}},
    {"2001", kEditorsNs, NodeTypeVariableType, false, true, {}},
    {"3001", kEditorsNs, NodeTypeDataType, false, true, {}},
    {"58", kBaseNs, NodeTypeObjectType, false, false, {}},
    {"31", kBaseNs, NodeTypeReferenceType, true, false, {}},
    {"22", kBaseNs, NodeTypeStructDataType, true, false, {}},
  };
  for (const Case& expected : cases)
  {
    SCOPED_TRACE(expected.id);
    TypeDesign* type = Type(expected.id, expected.ns);
    ASSERT_NE(nullptr, type);
    Show(type, expected.kind);
    EXPECT_EQ(expected.abstract, panel->chkAbstract->GetValue());
    // In every case both checkboxes are enabled exactly when the type is editable, and the
    // no-class-generation box is hidden even when it is enabled.
    EXPECT_EQ(expected.editable, panel->chkAbstract->IsEnabled());
    EXPECT_EQ(expected.editable, panel->chkNoClassGeneration->IsEnabled());
    EXPECT_FALSE(panel->chkNoClassGeneration->IsShown());
    EXPECT_EQ(toWxString(type->BrowseName().get()), panel->pnlNode->txtBrowseName->GetValue());
    ExpectRows(expected.rows, Rows());
  }
}

TEST_F(PanelTypeTest, CompanionTypesListOwnChildrenBeforeTheInheritedOnes)
{
  Open(std::make_unique<EditorProject>("Opc.Ua.Di.NodeSet2.xml"));
  TypeDesign* device = Type("1002", kDiNs);
  ASSERT_NE(nullptr, device);
  Show(device, NodeTypeObjectType);
  const std::vector<Row> rows = Rows();
  ASSERT_FALSE(rows.empty());
  // Own rows, then inherited rows; ParameterSet comes from TopologyElementType, two levels up.
  size_t own = 0;
  while (own < rows.size() && !rows[own].inherited)
    ++own;
  EXPECT_GT(own, 0u);
  EXPECT_LT(own, rows.size());
  bool parameterSet = false;
  for (size_t i = own; i < rows.size(); ++i)
  {
    EXPECT_TRUE(rows[i].inherited) << rows[i].name;
    if (rows[i].name == "ParameterSet")
    {
      parameterSet = true;
      EXPECT_EQ("BaseObjectType", rows[i].typeDefinition);
    }
  }
  EXPECT_TRUE(parameterSet);
  // SerialNumber may sit in either group; only its type definition and data type are checked.
  const auto serial = std::find_if(rows.begin(), rows.end(), [](const Row& row) { return row.name == "SerialNumber"; });
  ASSERT_NE(rows.end(), serial);
  EXPECT_EQ("PropertyType", serial->typeDefinition);
  EXPECT_EQ("String", serial->dataType);
  // DI nodes are the project's own.
  EXPECT_TRUE(panel->pnlNode->txtBrowseName->IsEnabled());
}

TEST_F(PanelTypeTest, AChildThatANearerTypeOverridesIsListedOnce)
{
  // LifetimeVariableType derives from AnalogUnitType, which overrides BaseAnalogType's
  // EngineeringUnits; DeviceType overrides children of the types above it.
  Open(std::make_unique<EditorProject>("Opc.Ua.Di.NodeSet2.xml"));
  const struct
  {
    std::string id, ns;
    NodeType kind;
    std::string overridden;
  } cases[] = {{"468", kDiNs, NodeTypeVariableType, "EngineeringUnits"},
               {"1002", kDiNs, NodeTypeObjectType, "SerialNumber"}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.id);
    TypeDesign* type = Type(c.id, c.ns);
    ASSERT_NE(nullptr, type);
    Show(type, c.kind);
    // The map counts every name, so the next check rejects any duplicate row, not just the
    // overridden child. count() then proves the overridden child is still listed once.
    std::map<std::string, int> count;
    for (const Row& row : Rows())
      ++count[row.name];
    for (const auto& entry : count)
      EXPECT_EQ(1, entry.second) << entry.first;
    EXPECT_EQ(1u, count.count(c.overridden));
  }
}

// Only a child of the same node class and qualified browse name overrides an ancestor's child: a
// nearer child with the same name text in another namespace (0:Level over 1:Level), or of another
// class (a method over a variable), leaves the ancestor's child listed.
TEST_F(PanelTypeTest, OnlyTheSameQualifiedNameAndClassHidesAnInheritedChild)
{
  // GaugeType's Inlet matches its base's 1:Inlet in class and qualified name. Its Level has no
  // namespace prefix, unlike the base's 1:Level, and its Reading is a method where the base's
  // Reading is a variable.
  const std::string nodes = R"(
  <UAObjectType NodeId="ns=1;i=1101" BrowseName="1:GaugeBaseType">
    <DisplayName>GaugeBaseType</DisplayName>
    <References>
      <Reference ReferenceType="HasSubtype" IsForward="false">i=58</Reference>
      <Reference ReferenceType="HasProperty">ns=1;i=6101</Reference>
      <Reference ReferenceType="HasComponent">ns=1;i=5101</Reference>
      <Reference ReferenceType="HasComponent">ns=1;i=6102</Reference>
    </References>
  </UAObjectType>
  <UAVariable NodeId="ns=1;i=6101" BrowseName="1:Level" ParentNodeId="ns=1;i=1101" DataType="Int32">
    <DisplayName>Level</DisplayName>
    <References><Reference ReferenceType="HasTypeDefinition">i=68</Reference></References>
  </UAVariable>
  <UAObject NodeId="ns=1;i=5101" BrowseName="1:Inlet" ParentNodeId="ns=1;i=1101">
    <DisplayName>Inlet</DisplayName>
    <References><Reference ReferenceType="HasTypeDefinition">i=58</Reference></References>
  </UAObject>
  <UAVariable NodeId="ns=1;i=6102" BrowseName="1:Reading" ParentNodeId="ns=1;i=1101" DataType="i=11">
    <DisplayName>Reading</DisplayName>
    <References><Reference ReferenceType="HasTypeDefinition">i=63</Reference></References>
  </UAVariable>
  <UAObjectType NodeId="ns=1;i=1102" BrowseName="1:GaugeType">
    <DisplayName>GaugeType</DisplayName>
    <References>
      <Reference ReferenceType="HasSubtype" IsForward="false">ns=1;i=1101</Reference>
      <Reference ReferenceType="HasProperty">ns=1;i=6111</Reference>
      <Reference ReferenceType="HasComponent">ns=1;i=5111</Reference>
      <Reference ReferenceType="HasComponent">ns=1;i=7111</Reference>
    </References>
  </UAObjectType>
  <UAVariable NodeId="ns=1;i=6111" BrowseName="Level" ParentNodeId="ns=1;i=1102" DataType="Int32">
    <DisplayName>Level</DisplayName>
    <References><Reference ReferenceType="HasTypeDefinition">i=68</Reference></References>
  </UAVariable>
  <UAObject NodeId="ns=1;i=5111" BrowseName="1:Inlet" ParentNodeId="ns=1;i=1102">
    <DisplayName>Inlet</DisplayName>
    <References><Reference ReferenceType="HasTypeDefinition">i=58</Reference></References>
  </UAObject>
  <UAMethod NodeId="ns=1;i=7111" BrowseName="1:Reading" ParentNodeId="ns=1;i=1102">
    <DisplayName>Reading</DisplayName>
  </UAMethod>
)";
  // The nodes are wrapped in a nodeset for the editor model's namespace and written to a temporary
  // file. That is why Type finds "1102" through its default namespace.
  Open(std::make_unique<EditorProject>(
    testfiles::WriteTempFile("gauge-project.xml", nodesetfiles::Nodeset({kEditorsNs}, "", nodes))));
  TypeDesign* gauge = Type("1102");
  ASSERT_NE(nullptr, gauge);
  Show(gauge, NodeTypeObjectType);
  // Only the base's Inlet disappears. The base's Reading variable and 1:Level stay as grey rows
  // beside GaugeType's own Reading and Level.
  ExpectRows({{"Inlet", "BaseObjectType", "", false},
              {"Level", "PropertyType", "Int32", false},
              {"Reading", "", "", false},
              {"Reading", "BaseDataVariableType", "Double", true},
              {"Level", "PropertyType", "Int32", true}},
             Rows());
}

TEST_F(PanelTypeTest, UpdateStoresTheFlagsUnlessTheNodePanelRefuses)
{
  // Turns on the checking of extensions XML for this test. The flag is global and is set back to
  // false as the test's last step.
  OPCUtils::SUPPORT_EXTENSIONS = true;
  Open(OpenEditorTestProject());
  TypeDesign* type = Type("1001");
  ASSERT_NE(nullptr, type);
  // Set in the model before Show, so the checkbox must reflect the stored value.
  type->NoClassGeneration(true);
  Show(type, NodeTypeObjectType);
  EXPECT_TRUE(panel->chkNoClassGeneration->GetValue());

  panel->chkAbstract->SetValue(true);
  // ChangeValue sets the text without sending a text-change event.
  panel->pnlNode->txtExtensionsXML->ChangeValue("<NotExtensions/>");
  bool updated = true;
  // wxTEST_DIALOG expects exactly this message box. The refused update returns false and leaves
  // IsAbstract false even though the checkbox was ticked, so the extensions check runs before any
  // flag is stored.
  wxTEST_DIALOG(updated = panel->UpdateData("ObjectType"),
                ExpectMessage("Extensions XML is invalid. Node update canceled.", "Update Error"));
  EXPECT_FALSE(updated);
  EXPECT_FALSE(type->IsAbstract());

  panel->pnlNode->txtExtensionsXML->ChangeValue("");
  ASSERT_TRUE(panel->UpdateData("ObjectType"));
  EXPECT_TRUE(type->IsAbstract());
  EXPECT_TRUE(type->NoClassGeneration());
  // The compiler carries the model change into the address space, and the downcast to an object
  // type node reads the abstract flag there.
  ASSERT_TRUE(project->Compiler()->UpdateNode(type, NodeTypeObjectType));
  const auto node = uasdk::AddressSpaceUtilities_t::NodeDownCast<uasdk::IObjectTypeNode_t>(project->SpaceNode(type));
  ASSERT_TRUE(node.is_set());
  EXPECT_TRUE(node->IsAbstract());
  OPCUtils::SUPPORT_EXTENSIONS = false;
}

TEST_F(PanelTypeTest, ABaseTypeCycleEndsTheWalk)
{
  Open(OpenEditorTestProject());
  TypeDesign* pumpBase = Type("1001");
  TypeDesign* pump = Type("PumpType");
  ASSERT_TRUE(pumpBase && pump);
  // PumpBaseType's base is now PumpType, whose base is PumpBaseType.
  pumpBase->BaseType(xml_schema::qname(kEditorsNs, "PumpType"));
  Show(pump, NodeTypeObjectType);
  // The panel logs the cycle, and the rows match the case without a cycle. Speed is still listed
  // once, so the walk stops on reaching PumpType again rather than repeating its ancestors.
  EXPECT_TRUE(log.Has("wxPanelType::PopulateData base type cycle"));
  ExpectRows(
    {{"Motor", "BaseObjectType", "", false}, {"Start", "", "", false}, {"Speed", "PropertyType", "Int32", true}},
    Rows());

  // A type that is its own base.
  pump->BaseType(xml_schema::qname(kEditorsNs, "PumpType"));
  Show(pump, NodeTypeObjectType);
  EXPECT_EQ(2u, Rows().size());
}

TEST_F(PanelTypeTest, OnlyDirectChildrenAreCopiedKindByKind)
{
  Open(OpenEditorTestProject());
  TypeDesign* pump = Type("PumpType");
  TypeDesign* pumpBase = Type("1001");
  ASSERT_TRUE(pump && pumpBase);
  NodeDesign::Children_optional collected;
  // Each call adds to the same collection. Motor comes from PumpType, Speed from 1001, and 3001
  // adds nothing, leaving one object, one method, one property and no variable.
  panel->CopyTypeDirectChildrenForDisplay(pump, &collected);
  panel->CopyTypeDirectChildrenForDisplay(pumpBase, &collected);
  panel->CopyTypeDirectChildrenForDisplay(Type("3001"), &collected); // no children: nothing
  ASSERT_TRUE(collected.present());
  ASSERT_EQ(1u, collected->Object().size());
  EXPECT_EQ("Motor", OPCUtils::GetString(collected->Object().front().BrowseName()));
  ASSERT_EQ(1u, collected->Method().size());
  ASSERT_EQ(1u, collected->Property().size());
  EXPECT_EQ("Speed", OPCUtils::GetString(collected->Property().front().BrowseName()));
  EXPECT_TRUE(collected->Variable().empty());
  // Copies: the model's own children stay where they are.
  EXPECT_EQ(1u, pump->Children()->Object().size());
  // Different addresses show that the collection holds copies, while PumpType keeps its own
  // object.
  EXPECT_NE(&pump->Children()->Object().front(), &collected->Object().front());
}

TEST_F(PanelTypeTest, ANodeTypeOutsideTheTypesLeavesThePanelUnfilled)
{
  Open(OpenEditorTestProject());
  TypeDesign* type = Type("1001");
  ASSERT_NE(nullptr, type);
  // NodeTypeObject is not one of the type kinds. PopulateData logs an error and fills nothing: the
  // browse name stays empty and the list has no items.
  Show(type, NodeTypeObject);
  EXPECT_TRUE(log.Has("Error: wxPanelType::PopulateData() case:"));
  EXPECT_EQ("", toStdString(panel->pnlNode->txtBrowseName->GetValue()));
  EXPECT_EQ(0, panel->pnlNode->childrenListViewCtrl->GetItemCount());
}
} // namespace
