// The instance panel on real nodes of the base nodeset and of DI, opened as the user's project the
// way the main window opens it: what it shows, what its update writes, and that the compiler then
// carries the written attributes into the address space.
#include "editors/dialogs/wxTreeDialog.h"
#include "editors/panels/wxPanelInstance.h"
#include "editors/panels/wxPanelNode.h"

#include "compiler/ICompiler.h"
#include "EditorTestModel.h"
#include "editors/dialogs/wxTreeNodeIdDialog.h"
#include "support/EditorProject.h"
#include "support/FaultyNodesetMgr.h"
#include "support/GuiTest.h"
#include "support/LogCapture.h"
#include "support/ModelReferences.h"
#include "support/NodesetComparison.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"
#include "tree/VezavuvoDado.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/IReference_t.h"
#include "uasdk/IVariableNode_t.h"
#include "uasdk/OpcUaIds.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using uasdk::AddressSpaceUtilities_t;
using uasdk::IntrusivePtr_t;
using uasdk::IVariableNode_t;

namespace {

// Picks the data type of that browse name in the lookup dialog, as a user selecting it and pressing OK.
struct PickInTree : wxExpectModalBase<wxTreeDialog, PickInTree>
{
  explicit PickInTree(const std::string& browseName) : m_browseName(browseName) {}
  int OnInvoked(wxTreeDialog* dialog) const override
  {
    const wxTreeItemId item = Find(dialog->treeCtrl, dialog->treeCtrl->GetRootItem());
    EXPECT_TRUE(item.IsOk()) << m_browseName << " is not in the lookup tree";
    if (!item.IsOk())
      return -1;
    dialog->treeCtrl->SelectItem(item);
    return dialog->AcceptSelection() ? 0 : -1;
  }
  wxTreeItemId Find(wxTreeCtrl* tree, const wxTreeItemId& parent) const
  {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
         child = tree->GetNextChild(parent, cookie))
    {
      if (toStdString(tree->GetItemText(child)) == m_browseName)
        return child;
      const wxTreeItemId found = Find(tree, child);
      if (found.IsOk())
        return found;
    }
    return wxTreeItemId();
  }
  std::string m_browseName;
};

// The access-level items in check-list order and the address-space bit each stands for.
bool AccessBit(const uasdk::AccessLevel_t& level, int item)
{
  switch (item)
  {
  case 0:
    return level.CurrentRead();
  case 1:
    return level.CurrentWrite();
  case 2:
    return level.HistoryRead();
  case 3:
    return level.HistoryWrite();
  case 4:
    return level.StatusWrite();
  default:
    return level.TimestampWrite();
  }
}

std::string Dimensions(const IntrusivePtr_t<uasdk::ArrayUA_t<uasdk::UInt32_t>>& dimensions)
{
  std::string text;
  if (!dimensions.is_set())
    return text;
  for (uint32_t i = 0; i < dimensions->Count(); ++i)
    text += (i ? "," : "") + std::to_string((*dimensions)[i]->Value());
  return text;
}

// The questions before a type change of an object and of a variable.
const char* const kObjectQuestion =
  "Changing the type definition will remove all the existing children and give the node the description "
  "and the write mask of the new type.\nThe node will also get updated instantly, with the names the panel "
  "shows.\nAre you sure you want to continue?";
const char* const kVariableQuestion =
  "Changing the type definition will remove all the existing children and give the node the description "
  "and the write mask of the new type, and its data type, value rank, array dimensions and default value; the "
  "access level becomes CurrentRead only, Historizing off and the minimum sampling interval 0.\nThe node will "
  "also get updated instantly, with the names the panel shows.\nAre you sure you want to continue?";

class InstancePanelTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { shared = new EditorProject("Opc.Ua.Di.NodeSet2.xml"); }
  static void TearDownTestSuite()
  {
    delete shared;
    shared = nullptr;
  }
  void TearDown() override
  {
    OPCUtils::SUPPORT_EXTENSIONS = false;
    if (panel)
      panel->Destroy();
  }

  // Binds a panel to the node as the main window does on selection (the panel is made once).
  wxPanelInstance* Show(EditorProject& project, InstanceDesign* node, NodeType kind)
  {
    if (!panel)
      panel = new wxPanelInstance(project.Frame());
    panel->Init(&nodeIdCounter, project.Manager(), node, project.Model(), wxTreeItemId(), nullptr,
                OPCUtils::IsUserNodeOwner(node, project.Model()), kind, true, false, false, false);
    panel->PopulateData(kind);
    return panel;
  }

  // Shows the project's instance, lets prepare act on the panel, and gives the instance the type,
  // answering the question Yes and the node id dialog OK; the instance, or null when the change
  // did not happen.
  InstanceDesign* ChangeType(EditorProject& project, const char* instance, NodeType kind, const char* typeId,
                             const std::string& typeNamespace, const char* question,
                             const std::function<void()>& prepare = {})
  {
    auto* node = project.FindAs<InstanceDesign>(instance, project.UserNamespace());
    auto* type = project.FindAs<TypeDesign>(typeId, typeNamespace);
    if (!project.Ok() || !node || !type)
      return nullptr;
    Show(project, node, kind);
    if (prepare)
      prepare();
    bool changed = false;
    wxTEST_DIALOG(changed = panel->ChangeTypeDefinition(type), ExpectMessage(question, "Type Definition", wxID_YES),
                  wxExpectDismissableModal<wxTreeNodeIdDialog>(wxID_OK));
    return changed ? node : nullptr;
  }

  static IntrusivePtr_t<IVariableNode_t> SpaceVariable(EditorProject& project, const NodeDesign* node)
  {
    return AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(project.SpaceNode(node));
  }

  static EditorProject* shared;
  LogCapture log; // keeps the panel's log lines out of the test output
  wxPanelInstance* panel = nullptr;
  int nodeIdCounter = 100000;
};

EditorProject* InstancePanelTest::shared = nullptr;

struct VariableCase
{
  const char* name;
  const std::string& namespaceUri;
  const char* id;
  NodeType kind;
  const char* dataType;
  const char* typeDefinition;
  bool editable;
  const char* defaultValue; // null: the NULL default value
};

TEST_F(InstancePanelTest, VariablesAndPropertiesShowWhatTheAddressSpaceHolds)
{
  ASSERT_TRUE(shared->Ok());
  const VariableCase cases[] = {
    {"DI property SerialNumber", kDiNs, "6001", NodeTypeChildProperty, "String", "PropertyType", true, nullptr},
    {"DI property RevisionCounter", kDiNs, "6002", NodeTypeChildProperty, "Int32", "PropertyType", true, nullptr},
    {"DI variable DeviceHealth", kDiNs, "6208", NodeTypeChildVariable, "DeviceHealthEnumeration",
     "BaseDataVariableType", true, nullptr},
    {"DI property StateNumber with a value", kDiNs, "232", NodeTypeChildProperty, "UInt32", "PropertyType", true, "1"},
    {"DI property NamespaceVersion with a value", kDiNs, "15003", NodeTypeChildProperty, "String", "PropertyType", true,
     "1.05.0"},
    {"base property ServerArray", kBaseNs, "2005", NodeTypeChildProperty, "String", "PropertyType", false, nullptr},
    {"base variable ServerStatus", kBaseNs, "2007", NodeTypeChildVariable, "ServerStatusDataType", "ServerStatusType",
     false, nullptr},
  };
  for (const VariableCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    VariableDesign* node = shared->FindAs<VariableDesign>(c.id, c.namespaceUri);
    ASSERT_NE(nullptr, node);
    const IntrusivePtr_t<IVariableNode_t> space = SpaceVariable(*shared, node);
    ASSERT_TRUE(space.is_set());
    Show(*shared, node, c.kind);

    EXPECT_EQ(c.dataType, toStdString(panel->txtDataType->GetValue()));
    EXPECT_EQ(c.typeDefinition, toStdString(panel->txtTypeDefinition->GetValue()));
    EXPECT_EQ(OPCUtils::ValueRankToString(space->ValueRank()), toStdString(panel->cboValueRank->GetValue()));
    EXPECT_EQ(Dimensions(space->ArrayDimensions()), toStdString(panel->txtArrayDimensions->GetValue()));
    for (int item = 0; item < wxPanelInstance::ACCESS_LEVEL_BITS; ++item)
      EXPECT_EQ(AccessBit(space->AccessLevel(), item), panel->chkListAccessLevel->IsChecked(item)) << "item " << item;
    EXPECT_EQ(space->Historizing(), panel->chkHistorizing->GetValue());
    EXPECT_EQ(std::to_string(static_cast<int>(space->MinimumSamplingInterval())),
              toStdString(panel->txtMinSamplingInterval->GetValue()));
    const bool hasValue = space->Value().is_set() && space->Value()->Value().is_set();
    EXPECT_EQ(c.defaultValue != nullptr, hasValue);
    EXPECT_EQ(!hasValue, panel->radioDefaultValueNULL->GetValue());
    EXPECT_EQ(hasValue, panel->radioDefaultValueNotNULL->GetValue());
    EXPECT_EQ(hasValue, panel->txtDefaultValue->IsEnabled());
    EXPECT_EQ(c.defaultValue ? c.defaultValue : "", toStdString(panel->txtDefaultValue->GetValue()));
    // Names and write mask come through the node panel.
    EXPECT_EQ(OPCUtils::GetString(node->BrowseName()), toStdString(panel->pnlNode->txtBrowseName->GetValue()));
    for (unsigned int bit = 0; bit < wxPanelNode::WRITE_MASK_BITS; ++bit)
      EXPECT_EQ(((space->WriteMask().Value() >> bit) & 1u) != 0, panel->pnlNode->chkListWriteMask->IsChecked(bit))
        << "write mask bit " << bit;

    // Every variable row is shown; standard nodes are read-only; a property's type definition
    // is never picked here.
    for (wxWindow* window : std::vector<wxWindow*>{panel->txtDataType, panel->cboValueRank, panel->txtArrayDimensions,
                                                   panel->radioDefaultValueNULL, panel->chkListAccessLevel,
                                                   panel->chkHistorizing, panel->txtMinSamplingInterval})
      EXPECT_TRUE(window->IsShown()) << toStdString(window->GetName());
    EXPECT_FALSE(panel->cboModeling->IsShown());
    EXPECT_EQ(c.editable, panel->btnDataTypeLookup->IsEnabled());
    EXPECT_EQ(c.editable && c.kind == NodeTypeChildVariable, panel->btnLookup->IsEnabled());
    EXPECT_EQ(c.editable, panel->pnlNode->txtBrowseName->IsEnabled());
    EXPECT_FALSE(panel->txtDataType->IsEnabled());
    EXPECT_FALSE(panel->txtTypeDefinition->IsEnabled());
  }
}

TEST_F(InstancePanelTest, ObjectsShowTheirTypeDefinitionAndNoVariableRows)
{
  ASSERT_TRUE(shared->Ok());
  struct ObjectCase
  {
    const std::string& namespaceUri;
    const char* id;
    NodeType kind;
    const char* typeDefinition;
    bool editable;
  };
  const ObjectCase cases[] = {
    {kDiNs, "5001", NodeTypeObject, "BaseObjectType", true},  // DeviceSet
    {kDiNs, "6209", NodeTypeChildObject, "FolderType", true}, // DeviceType's DeviceTypeImage
    {kBaseNs, "2253", NodeTypeObject, "ServerType", false},   // Server
  };
  // A variable first, so that the object has to hide what the variable showed.
  Show(*shared, shared->FindAs<VariableDesign>("6208", kDiNs), NodeTypeChildVariable);
  for (const ObjectCase& c : cases)
  {
    SCOPED_TRACE(c.id);
    ObjectDesign* node = shared->FindAs<ObjectDesign>(c.id, c.namespaceUri);
    ASSERT_NE(nullptr, node);
    Show(*shared, node, c.kind);
    EXPECT_EQ(c.typeDefinition, toStdString(panel->txtTypeDefinition->GetValue()));
    EXPECT_TRUE(panel->txtTypeDefinition->IsShown());
    EXPECT_EQ(c.editable, panel->btnLookup->IsEnabled());
    for (wxWindow* window :
         std::vector<wxWindow*>{panel->txtDataType, panel->btnDataTypeLookup, panel->cboValueRank,
                                panel->txtArrayDimensions, panel->radioDefaultValueNULL, panel->txtDefaultValue,
                                panel->chkListAccessLevel, panel->chkHistorizing, panel->txtMinSamplingInterval})
      EXPECT_FALSE(window->IsShown()) << toStdString(window->GetName());
  }
  // And back: a variable after an object shows its rows again.
  Show(*shared, shared->FindAs<VariableDesign>("6208", kDiNs), NodeTypeChildVariable);
  EXPECT_TRUE(panel->txtDataType->IsShown());
  EXPECT_TRUE(panel->chkListAccessLevel->IsShown());
  EXPECT_TRUE(panel->btnDataTypeLookup->IsEnabled());
}

TEST_F(InstancePanelTest, ArrayDimensionsAreEnabledOnlyForArrayValueRanks)
{
  ASSERT_TRUE(shared->Ok());
  Show(*shared, shared->FindAs<VariableDesign>("6208", kDiNs), NodeTypeChildVariable);
  const std::pair<const char*, bool> cases[] = {{"Scalar", false},      {"ScalarOrOneDimension", false},
                                                {"Any", false},         {"OneOrMoreDimensions", true},
                                                {"OneDimension", true}, {"ArrayWithDimension", true}};
  for (const auto& c : cases)
  {
    panel->cboValueRank->SetValue(c.first);
    wxCommandEvent chosen(wxEVT_COMBOBOX, wxPanelInstance::ID_COMBOBOX1);
    panel->OncboValueRankDropdown(chosen);
    EXPECT_EQ(c.second, panel->txtArrayDimensions->IsEnabled()) << c.first;
  }
}

// A variable of the user's whose optional members are all absent: they show as empty fields and an
// update without edits keeps them absent (no placeholder text is ever stored).
TEST_F(InstancePanelTest, AbsentMembersShowEmptyAndAnUpdateWithoutEditsKeepsThemAbsent)
{
  EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_TRUE(project.Ok());
  VariableDesign* node = project.FindAs<VariableDesign>("6208", kDiNs);
  ASSERT_NE(nullptr, node);
  node->ValueRank().reset();
  node->ArrayDimensions().reset();
  node->AccessLevelStrBits().reset();
  node->Historizing().reset();
  node->MinimumSamplingInterval().reset();
  node->DataType().reset();
  node->Description().reset();
  Show(project, node, NodeTypeChildVariable); // no message box: absent is not a mismatch

  EXPECT_EQ("", toStdString(panel->txtDataType->GetValue()));
  EXPECT_EQ(wxNOT_FOUND, panel->cboValueRank->GetSelection());
  EXPECT_EQ("", toStdString(panel->txtArrayDimensions->GetValue()));
  EXPECT_EQ("", toStdString(panel->txtMinSamplingInterval->GetValue()));
  EXPECT_EQ("", toStdString(panel->pnlNode->txtDescription->GetValue()));
  for (int item = 0; item < wxPanelInstance::ACCESS_LEVEL_BITS; ++item)
    EXPECT_FALSE(panel->chkListAccessLevel->IsChecked(item));

  ASSERT_TRUE(panel->UpdateData("Variable"));
  EXPECT_FALSE(node->ValueRank().present());
  EXPECT_FALSE(node->ArrayDimensions().present());
  EXPECT_FALSE(node->AccessLevelStrBits().present());
  EXPECT_FALSE(node->Historizing().present());
  EXPECT_FALSE(node->MinimumSamplingInterval().present());
  EXPECT_FALSE(node->DataType().present());
  if (node->Description().present())
  {
    EXPECT_NE(OPCUtils::NOT_PRESENT, OPCUtils::GetString(*node->Description()));
  }
}

TEST_F(InstancePanelTest, AnAccessLevelOfTheWrongLengthIsReportedAndShowsNothingChecked)
{
  EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_TRUE(project.Ok());
  VariableDesign* node = project.FindAs<VariableDesign>("6208", kDiNs);
  ASSERT_NE(nullptr, node);
  node->AccessLevelStrBits("0111");
  wxTEST_DIALOG(Show(project, node, NodeTypeChildVariable),
                ExpectMessage("Internal error: AccessLevel mismatch bits.", wxMessageBoxCaptionStr));
  for (int item = 0; item < wxPanelInstance::ACCESS_LEVEL_BITS; ++item)
    EXPECT_FALSE(panel->chkListAccessLevel->IsChecked(item));
  EXPECT_TRUE(log.Has(
    "wxPanelInstance::PopulateVariableOrPropertyInstance() Internal error access bits(4) != chkListAccessLevel(6)."));
}

struct AccessCase
{
  const char* bits;
  std::vector<int> checked;
};

TEST_F(InstancePanelTest, AccessLevelTextsMapToTheirItems)
{
  EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_TRUE(project.Ok());
  VariableDesign* node = project.FindAs<VariableDesign>("6208", kDiNs);
  ASSERT_NE(nullptr, node);
  const AccessCase cases[] = {
    {"000001", {0}}, {"100000", {5}}, {"000011", {0, 1}}, {"000000", {}}, {"111111", {0, 1, 2, 3, 4, 5}}};
  for (const AccessCase& c : cases)
  {
    SCOPED_TRACE(c.bits);
    node->AccessLevelStrBits(c.bits);
    Show(project, node, NodeTypeChildVariable);
    for (int item = 0; item < wxPanelInstance::ACCESS_LEVEL_BITS; ++item)
    {
      const bool expected = std::find(c.checked.begin(), c.checked.end(), item) != c.checked.end();
      EXPECT_EQ(expected, panel->chkListAccessLevel->IsChecked(item)) << "item " << item;
    }
    // Written back unchanged.
    node->AccessLevelStrBits("010101");
    ASSERT_TRUE(panel->UpdateData("Variable"));
    EXPECT_EQ(c.bits, OPCUtils::GetString(node->AccessLevelStrBits()));
  }
}

// The edits of the grid reach the model on UpdateData and, through the compiler's UpdateNode (as
// the main window runs it), the address space.
TEST_F(InstancePanelTest, UpdateWritesTheEditsAndTheAddressSpaceAgrees)
{
  EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_TRUE(project.Ok());

  // RevisionCounter (Int32, scalar): a new data type by the lookup, a value, two access bits, an
  // interval and historizing.
  {
    PropertyDesign* node = project.FindAs<PropertyDesign>("6002", kDiNs);
    ASSERT_NE(nullptr, node);
    const std::string browseName = OPCUtils::GetString(node->BrowseName());
    Show(project, node, NodeTypeChildProperty);
    wxCommandEvent click(wxEVT_BUTTON, wxPanelInstance::ID_BUTTON2);
    wxTEST_DIALOG(panel->OnbtnDataTypeLookupClick(click), PickInTree("Double"));
    EXPECT_EQ("Double", toStdString(panel->txtDataType->GetValue()));
    EXPECT_TRUE(log.Has("wxPanelInstance::OnbtnDataTypeLookupClick() treeDlg has valid return."));
    panel->cboValueRank->SetValue("Scalar");
    panel->radioDefaultValueNotNULL->SetValue(true);
    panel->txtDefaultValue->SetValue("2.5");
    panel->chkListAccessLevel->Check(1, true); // CurrentWrite
    panel->chkListAccessLevel->Check(3, true); // HistoryWrite
    panel->chkHistorizing->SetValue(true);
    panel->txtMinSamplingInterval->SetValue(" 250 ");

    ASSERT_TRUE(panel->UpdateData("Property"));
    EXPECT_EQ(nullptr, panel->GetSelectedDataType());
    EXPECT_EQ("11", OPCUtils::GetName(node->DataType(), ""));
    EXPECT_EQ(kBaseNs, OPCUtils::GetNamespaceT(node->DataType()));
    EXPECT_EQ("001011", OPCUtils::GetString(node->AccessLevelStrBits()));
    EXPECT_EQ(250, *node->MinimumSamplingInterval());
    EXPECT_TRUE(*node->Historizing());
    EXPECT_FALSE(node->DefaultValueIsNull());
    EXPECT_EQ("2.5", node->DefaultValueString());
    EXPECT_EQ(browseName, OPCUtils::GetString(node->BrowseName()));

    project.Compiler()->UpdateNode(node, NodeTypeChildProperty);
    const IntrusivePtr_t<IVariableNode_t> space = SpaceVariable(project, node);
    ASSERT_TRUE(space.is_set());
    ASSERT_TRUE(space->DataType().is_set());
    EXPECT_EQ(uasdk::OpcUaId_Double, space->DataType()->NumericIdentifier());
    EXPECT_EQ(-1, space->ValueRank());
    EXPECT_TRUE(space->AccessLevel().CurrentRead());
    EXPECT_TRUE(space->AccessLevel().CurrentWrite());
    EXPECT_TRUE(space->AccessLevel().HistoryWrite());
    EXPECT_FALSE(space->AccessLevel().HistoryRead());
    EXPECT_TRUE(space->Historizing());
    EXPECT_EQ(250.0, space->MinimumSamplingInterval());
    ASSERT_TRUE(space->Value().is_set());
    ASSERT_TRUE(space->Value()->Value().is_set());
  }

  // DeviceHealth: an array of one dimension of length 4, the default value back to NULL.
  {
    VariableDesign* node = project.FindAs<VariableDesign>("6208", kDiNs);
    ASSERT_NE(nullptr, node);
    Show(project, node, NodeTypeChildVariable);
    panel->cboValueRank->SetValue("OneDimension");
    panel->txtArrayDimensions->SetValue("4");
    panel->radioDefaultValueNULL->SetValue(true);
    panel->txtMinSamplingInterval->SetValue("-1");
    ASSERT_TRUE(panel->UpdateData("Variable"));
    EXPECT_EQ("OneDimension", OPCUtils::GetString(node->ValueRank()));
    EXPECT_EQ("4", OPCUtils::GetString(node->ArrayDimensions()));
    EXPECT_TRUE(node->DefaultValueIsNull());

    project.Compiler()->UpdateNode(node, NodeTypeChildVariable);
    const IntrusivePtr_t<IVariableNode_t> space = SpaceVariable(project, node);
    ASSERT_TRUE(space.is_set());
    EXPECT_EQ(1, space->ValueRank());
    EXPECT_EQ("4", Dimensions(space->ArrayDimensions()));
    EXPECT_EQ(-1.0, space->MinimumSamplingInterval());
    EXPECT_FALSE(space->Value().is_set() && space->Value()->Value().is_set());
  }
}

TEST_F(InstancePanelTest, ANullDefaultValueKeepsTheStoredTextAndACancelledLookupKeepsTheDataType)
{
  EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_TRUE(project.Ok());
  PropertyDesign* node = project.FindAs<PropertyDesign>("6001", kDiNs);
  ASSERT_NE(nullptr, node);
  node->DefaultValueIsNull(true);
  node->DefaultValueString("kept");
  Show(project, node, NodeTypeChildProperty);
  EXPECT_EQ("", toStdString(panel->txtDefaultValue->GetValue()));
  EXPECT_FALSE(panel->txtDefaultValue->IsEnabled());
  panel->txtDefaultValue->SetValue("typed while NULL");

  // A pick, then a second lookup that is cancelled: the pick is dropped.
  DataTypeDesign* int32 = project.FindAs<DataTypeDesign>("6", kBaseNs);
  ASSERT_NE(nullptr, int32);
  EXPECT_TRUE(panel->TakeDataType(int32));
  wxCommandEvent click(wxEVT_BUTTON, wxPanelInstance::ID_BUTTON2);
  wxTEST_DIALOG(panel->OnbtnDataTypeLookupClick(click), wxExpectDismissableModal<wxTreeDialog>(-1));
  EXPECT_EQ(nullptr, panel->GetSelectedDataType());
  EXPECT_FALSE(panel->TakeDataType(project.Find("6208", kDiNs))); // not a type: ignored

  ASSERT_TRUE(panel->UpdateData("Property"));
  EXPECT_EQ("kept", node->DefaultValueString());
  EXPECT_EQ("12", OPCUtils::GetName(node->DataType(), "")); // String, as before
}

struct InvalidInputCase
{
  const char* valueRank;
  const char* dimensions;
  const char* interval;
  const char* message;
};

// Typed numbers are read whole: trailing characters, overflow and negative lengths are refused
// with a message, and then nothing is written, not even the names.
TEST_F(InstancePanelTest, InvalidNumbersAreRefusedAndNothingIsWritten)
{
  EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_TRUE(project.Ok());
  VariableDesign* node = project.FindAs<VariableDesign>("6208", kDiNs);
  ASSERT_NE(nullptr, node);
  const InvalidInputCase cases[] = {
    {"Scalar", "", "250ms", "The Minimum Sampling Interval is not a whole number."},
    {"Scalar", "", "2.5", "The Minimum Sampling Interval is not a whole number."},
    {"Scalar", "", "99999999999", "The Minimum Sampling Interval must lie between -1 and 2147483647."},
    {"Scalar", "", "-2", "The Minimum Sampling Interval must lie between -1 and 2147483647."},
    {"OneOrMoreDimensions", "5,x", "0", "Array dimension 2 is not a whole number."},
    {"OneOrMoreDimensions", "-1", "0", "Array dimension 1 must not be negative."},
    {"OneOrMoreDimensions", "4294967296", "0", "Array dimension 1 must lie between 0 and 4294967295."},
    {"OneOrMoreDimensions", "3 4", "0", "Array dimension 1 is not a whole number."},
    {"OneDimension", "5,6", "0", "Value Rank OneDimension takes 1 Array Dimensions."},
    {"ArrayWithDimension", "5", "0", "Value Rank ArrayWithDimension takes 2 Array Dimensions."},
  };
  const std::string browseName = OPCUtils::GetString(node->BrowseName());
  const std::string valueRank = OPCUtils::GetString(node->ValueRank());
  const std::string accessLevel = OPCUtils::GetString(node->AccessLevelStrBits());
  const std::string interval = OPCUtils::GetString(node->MinimumSamplingInterval());
  const std::string dimensions = OPCUtils::GetString(node->ArrayDimensions());
  for (const InvalidInputCase& c : cases)
  {
    SCOPED_TRACE(c.message);
    Show(project, node, NodeTypeChildVariable);
    panel->pnlNode->txtBrowseName->SetValue("Renamed");
    panel->cboValueRank->SetValue(c.valueRank);
    panel->txtArrayDimensions->SetValue(c.dimensions);
    panel->txtMinSamplingInterval->SetValue(c.interval);
    panel->chkListAccessLevel->Check(1, true);
    bool accepted = true;
    wxTEST_DIALOG(accepted = panel->UpdateData("Variable"),
                  ExpectMessage(wxString::FromUTF8(c.message), "Update Error"));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(browseName, OPCUtils::GetString(node->BrowseName()));
    EXPECT_EQ(valueRank, OPCUtils::GetString(node->ValueRank()));
    EXPECT_EQ(accessLevel, OPCUtils::GetString(node->AccessLevelStrBits()));
    EXPECT_EQ(interval, OPCUtils::GetString(node->MinimumSamplingInterval()));
    EXPECT_EQ(dimensions, OPCUtils::GetString(node->ArrayDimensions()));
  }
}

namespace {

// The ids of the node's children at every depth, with their kinds; not below methods (the address
// space makes a method's argument nodes from its argument lists).
void CollectChildIds(const NodeDesign& node, std::vector<std::pair<std::string, NodeIdType>>& ids)
{
  if (!node.Children().present())
    return;
  const auto take = [&ids](const auto& list, bool deeper) {
    for (const auto& child : list)
    {
      ids.push_back({OPCUtils::GetStringId(&child), OPCUtils::GetNodeIdType(&child)});
      if (deeper)
        CollectChildIds(child, ids);
    }
  };
  take(node.Children()->Object(), true);
  take(node.Children()->Variable(), true);
  take(node.Children()->Property(), false);
  take(node.Children()->Method(), false);
}

// What a type change that did not happen leaves as it was: the node's type definition, its
// children in the model and in the address space, its address-space node and the number of nodes.
class Untouched
{
public:
  Untouched(EditorProject& project, const InstanceDesign& node)
    : m_project(project), m_node(node), m_typeDefinition(OPCUtils::GetName(node.TypeDefinition(), "")),
      m_spaceNode(Describe()), m_spaceNodes(project.AddressSpace()->NodeCount())
  {
    CollectChildIds(node, m_children);
  }
  void Check() const
  {
    EXPECT_EQ(m_typeDefinition, OPCUtils::GetName(m_node.TypeDefinition(), ""));
    std::vector<std::pair<std::string, NodeIdType>> children;
    CollectChildIds(m_node, children);
    EXPECT_EQ(m_children, children);
    for (const auto& child : m_children)
    {
      EXPECT_TRUE(m_project.Manager()->NodeExists(child.first, OPCUtils::GetNamespace(&m_node), child.second))
        << child.first;
    }
    EXPECT_EQ(m_spaceNode, Describe());
    EXPECT_EQ(m_spaceNodes, m_project.AddressSpace()->NodeCount());
  }

private:
  std::string Describe() const
  {
    return nodesettest::Describe(*m_project.SpaceNode(&m_node), *m_project.AddressSpace());
  }
  EditorProject& m_project;
  const InstanceDesign& m_node;
  std::string m_typeDefinition;
  std::string m_spaceNode;
  uint32_t m_spaceNodes;
  std::vector<std::pair<std::string, NodeIdType>> m_children;
};

} // namespace

TEST_F(InstancePanelTest, ChangingTheTypeDefinitionCopiesTheTypesChildrenWithFreshIds)
{
  EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_TRUE(project.Ok());
  ObjectDesign* node = project.FindAs<ObjectDesign>("6209", kDiNs);
  ObjectTypeDesign* topology = project.FindAs<ObjectTypeDesign>("1001", kDiNs);
  ASSERT_NE(nullptr, node);
  ASSERT_NE(nullptr, topology);
  Show(project, node, NodeTypeChildObject);
  int applied = 0;
  panel->SetApplyEdits([&applied] { ++applied; });
  const std::string typeDefinition = OPCUtils::GetName(node->TypeDefinition(), "");
  const std::string typeNamespace = OPCUtils::GetNamespaceT(node->TypeDefinition());
  std::vector<std::pair<std::string, NodeIdType>> oldChildren;
  CollectChildIds(*node, oldChildren);

  // A cancelled pick, the current type again, and No: nothing changes.
  wxCommandEvent click(wxEVT_BUTTON, wxPanelInstance::ID_BUTTON1);
  wxTEST_DIALOG(panel->OnbtnLookupClick(click), wxExpectDismissableModal<wxTreeDialog>(-1));
  auto* current = dynamic_cast<TypeDesign*>(project.Find(typeDefinition, typeNamespace));
  ASSERT_NE(nullptr, current);
  bool changed = true;
  wxTEST_DIALOG(changed = panel->ChangeTypeDefinition(current),
                wxExpectDismissableModal<wxTreeNodeIdDialog>(wxID_OK).Optional());
  EXPECT_FALSE(changed);
  const char* question = kObjectQuestion;
  wxTEST_DIALOG(changed = panel->ChangeTypeDefinition(topology), ExpectMessage(question, "Type Definition", wxID_NO));
  EXPECT_FALSE(changed);
  EXPECT_EQ(typeDefinition, OPCUtils::GetName(node->TypeDefinition(), ""));
  EXPECT_EQ(0, applied);

  // Names the closing update would refuse refuse the change before the question.
  const std::string browseName = OPCUtils::GetString(node->BrowseName());
  const std::string displayName = OPCUtils::GetString(node->DisplayName());
  const struct
  {
    const char* browseName;
    const char* displayName;
    const char* refusal;
  } emptyNames[] = {
    {"", "Shown", "Browse Name is empty. Node update canceled."},
    {"Typed", "  ", "Display Name is empty. Node update canceled."},
  };
  const Untouched untouched(project, *node);
  for (const auto& c : emptyNames)
  {
    SCOPED_TRACE(c.refusal);
    panel->pnlNode->txtBrowseName->SetValue(c.browseName);
    panel->pnlNode->txtDisplayName->SetValue(c.displayName);
    wxTEST_DIALOG(changed = panel->ChangeTypeDefinition(topology), ExpectMessage(c.refusal, "Update Error"));
    EXPECT_FALSE(changed);
    EXPECT_EQ(0, applied);
    EXPECT_EQ(browseName, OPCUtils::GetString(node->BrowseName()));
    EXPECT_EQ(displayName, OPCUtils::GetString(node->DisplayName()));
    untouched.Check();
  }
  panel->pnlNode->txtBrowseName->SetValue(browseName);
  panel->pnlNode->txtDisplayName->SetValue(displayName);

  // Yes: the type's children are copied with fresh ids, created, and the panel is applied.
  wxTEST_DIALOG(changed = panel->ChangeTypeDefinition(topology), ExpectMessage(question, "Type Definition", wxID_YES),
                wxExpectDismissableModal<wxTreeNodeIdDialog>(wxID_OK));
  EXPECT_TRUE(changed);
  EXPECT_EQ(1, applied);
  EXPECT_EQ("1001", OPCUtils::GetName(node->TypeDefinition(), ""));
  ASSERT_TRUE(node->Children().present());
  std::vector<std::string> names;
  for (const auto& child : node->Children()->Object())
    names.push_back(child.BrowseName().get());
  EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "ParameterSet"));
  EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "MethodSet"));
  std::vector<std::pair<std::string, NodeIdType>> newChildren;
  CollectChildIds(*node, newChildren);
  std::set<std::string> distinct;
  const std::string ns = OPCUtils::GetNamespace(node);
  for (const auto& child : newChildren)
  {
    EXPECT_TRUE(distinct.insert(child.first).second) << "id given twice: " << child.first;
    EXPECT_TRUE(project.Manager()->NodeExists(child.first, ns, child.second)) << child.first;
  }
  for (const auto& child : oldChildren)
  {
    if (distinct.count(child.first) == 0)
    {
      EXPECT_FALSE(project.Manager()->NodeExists(child.first, ns, child.second)) << child.first;
    }
  }
}

TEST_F(InstancePanelTest, ATypeChangeEndsAtABaseTypeCycle)
{
  EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_TRUE(project.Ok());
  ObjectDesign* node = project.FindAs<ObjectDesign>("6209", kDiNs);
  ObjectTypeDesign* topology = project.FindAs<ObjectTypeDesign>("1001", kDiNs);
  ObjectTypeDesign* component = project.FindAs<ObjectTypeDesign>("15063", kDiNs);
  ASSERT_NE(nullptr, node);
  ASSERT_NE(nullptr, topology);
  ASSERT_NE(nullptr, component);
  // Each the base of the other in the model.
  OPCUtils::SetBaseType(topology, "15063", kDiNs, NodeIdTypeNumeric);
  OPCUtils::SetBaseType(component, "1001", kDiNs, NodeIdTypeNumeric);
  Show(project, node, NodeTypeChildObject);
  bool changed = false;
  wxTEST_DIALOG(changed = panel->ChangeTypeDefinition(component),
                ExpectMessage(kObjectQuestion, "Type Definition", wxID_YES),
                wxExpectDismissableModal<wxTreeNodeIdDialog>(wxID_OK).Optional());
  EXPECT_TRUE(changed);
  EXPECT_EQ("15063", OPCUtils::GetName(node->TypeDefinition(), ""));
}

// A refusal of the node panel (invalid extension XML) writes nothing of the grid and keeps the
// pending data type, so that the next update, once the XML is mended, writes it.
TEST_F(InstancePanelTest, ARefusedExtensionXmlWritesNothingAndKeepsThePendingDataType)
{
  EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_TRUE(project.Ok());
  OPCUtils::SUPPORT_EXTENSIONS = true;
  PropertyDesign* node = project.FindAs<PropertyDesign>("6002", kDiNs);
  ASSERT_NE(nullptr, node);
  const std::string accessLevel = OPCUtils::GetString(node->AccessLevelStrBits());
  Show(project, node, NodeTypeChildProperty);
  DataTypeDesign* dataType = project.FindAs<DataTypeDesign>("11", kBaseNs);
  ASSERT_TRUE(panel->TakeDataType(dataType));
  panel->chkListAccessLevel->Check(1, true);
  panel->pnlNode->txtExtensionsXML->SetValue("<Extensions>");

  bool accepted = true;
  wxTEST_DIALOG(accepted = panel->UpdateData("Property"),
                ExpectMessage("Extensions XML is invalid. Node update canceled.", "Update Error"));
  EXPECT_FALSE(accepted);
  EXPECT_EQ("6", OPCUtils::GetName(node->DataType(), ""));
  EXPECT_EQ(accessLevel, OPCUtils::GetString(node->AccessLevelStrBits()));
  EXPECT_EQ(dataType, panel->GetSelectedDataType());

  panel->pnlNode->txtExtensionsXML->SetValue("");
  EXPECT_TRUE(panel->UpdateData("Property"));
  OPCUtils::SUPPORT_EXTENSIONS = false;
  EXPECT_EQ("11", OPCUtils::GetName(node->DataType(), ""));
  EXPECT_EQ("000011", OPCUtils::GetString(node->AccessLevelStrBits()));
}

} // namespace

namespace {

// A new default value is checked against the data type (the stored one, or one picked and not yet
// written) before anything is written; a refused one leaves the node as it was.
TEST_F(InstancePanelTest, ADefaultValueIsCheckedAgainstTheDataTypeBeforeAnythingIsWritten)
{
  EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_TRUE(project.Ok());
  PropertyDesign* node = project.FindAs<PropertyDesign>("6002", kDiNs); // an Int32 property
  ASSERT_NE(nullptr, node);
  ASSERT_EQ("6", OPCUtils::GetName(node->DataType(), ""));
  struct Case
  {
    const char* pickedDataType; // null: the stored Int32
    const char* text;
    const char* refusal; // null: accepted
  };
  const Case cases[] = {
    {nullptr, "abc", "The default value abc is not a value of data type Int32."},
    {nullptr, "99999999999", "The default value 99999999999 is not a value of data type Int32."},
    {nullptr, "12", nullptr},
    {"11", "x", "The default value x is not a value of data type Double."},
    {"11", "2.5", nullptr},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    node->DefaultValueIsNull(true);
    node->DefaultValueString("");
    OPCUtils::SetDataType(node, "6", kBaseNs, NodeIdTypeNumeric);
    const std::string browseName = OPCUtils::GetString(node->BrowseName());
    Show(project, node, NodeTypeChildProperty);
    if (c.pickedDataType)
    {
      ASSERT_TRUE(panel->TakeDataType(project.FindAs<DataTypeDesign>(c.pickedDataType, kBaseNs)));
    }
    panel->pnlNode->txtBrowseName->SetValue("Renamed");
    panel->radioDefaultValueNULL->SetValue(false);
    panel->radioDefaultValueNotNULL->SetValue(true);
    panel->txtDefaultValue->Enable();
    panel->txtDefaultValue->SetValue(c.text);
    bool accepted = false;
    if (c.refusal)
    {
      wxTEST_DIALOG(accepted = panel->UpdateData("Property"), ExpectMessage(c.refusal, "Update Error"));
      EXPECT_FALSE(accepted);
      EXPECT_TRUE(node->DefaultValueIsNull());
      EXPECT_EQ("6", OPCUtils::GetName(node->DataType(), ""));
      EXPECT_EQ(browseName, OPCUtils::GetString(node->BrowseName()));
    }
    else
    {
      EXPECT_TRUE(panel->UpdateData("Property"));
      EXPECT_EQ(c.text, node->DefaultValueString());
      EXPECT_TRUE(project.Compiler()->UpdateNode(node, NodeTypeChildProperty)) << project.Compiler()->GetLastError();
    }
    node->BrowseName(browseName);
  }
}

// A copied child that the address space does not take ends the type change: the children created
// before it go again, and the instance keeps its type, its children and its address-space node.
TEST_F(InstancePanelTest, ATypeChangeWhoseChildIsRefusedTakesBackWhatItCreated)
{
  EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_TRUE(project.Ok());
  ObjectDesign* node = project.FindAs<ObjectDesign>("6209", kDiNs);
  ObjectTypeDesign* topology = project.FindAs<ObjectTypeDesign>("1001", kDiNs);
  PropertyDesign* int32Property = project.FindAs<PropertyDesign>("6002", kDiNs);
  ASSERT_NE(nullptr, node);
  ASSERT_NE(nullptr, topology);
  ASSERT_NE(nullptr, int32Property);
  // The type gets, after its objects, a property whose default value is no Int32.
  ASSERT_TRUE(topology->Children().present());
  ASSERT_FALSE(topology->Children()->Object().empty());
  PropertyDesign broken(*int32Property);
  broken.BrowseName("Broken");
  broken.DefaultValueIsNull(false);
  broken.DefaultValueString("abc");
  topology->Children()->Property().push_back(broken);

  Show(project, node, NodeTypeChildObject);
  int applied = 0;
  panel->SetApplyEdits([&applied] { ++applied; });
  const Untouched untouched(project, *node);

  bool changed = true;
  wxTEST_DIALOG(changed = panel->ChangeTypeDefinition(topology),
                ExpectMessage(kObjectQuestion, "Type Definition", wxID_YES),
                wxExpectDismissableModal<wxTreeNodeIdDialog>(wxID_OK),
                ExpectMessage("The child Broken of the new type could not be created.", "Error"));
  EXPECT_FALSE(changed);
  EXPECT_EQ(0, applied);
  untouched.Check();
}

} // namespace

namespace {

// The child of the node (one level, any kind) with that browse name.
NodeDesign* ChildNamed(NodeDesign& node, const std::string& browseName)
{
  NodeDesign* found = nullptr;
  const auto look = [&](auto& list) {
    for (auto& child : list)
      if (!found && OPCUtils::GetString(child.BrowseName()) == browseName)
        found = &child;
  };
  if (node.Children().present())
  {
    look(node.Children()->Object());
    look(node.Children()->Variable());
    look(node.Children()->Property());
    look(node.Children()->Method());
  }
  return found;
}

// The error box of a failed type change; it notes whether the view had been rebuilt when it showed.
struct ExpectFailure : wxExpectModalBase<wxMessageDialog, ExpectFailure>
{
  ExpectFailure(const char* text, const bool& rebuilt, bool& rebuiltWhenShown)
    : m_text(text), m_rebuilt(rebuilt), m_rebuiltWhenShown(rebuiltWhenShown)
  {}
  int OnInvoked(wxMessageDialog* dialog) const override
  {
    EXPECT_EQ(m_text, dialog->GetMessage().utf8_string());
    EXPECT_EQ("Error", dialog->GetCaption().utf8_string());
    m_rebuiltWhenShown = m_rebuilt;
    return wxID_OK;
  }
  std::string m_text;
  const bool& m_rebuilt;
  bool& m_rebuiltWhenShown;
};

// A property child named Extra, without references, added to the node in the model (and, when
// asked, created in the address space under it).
void AddExtraProperty(EditorProject& project, NodeDesign& node, bool create)
{
  auto* pattern = project.FindAs<PropertyDesign>("6002", kDiNs);
  ASSERT_NE(nullptr, pattern);
  if (!node.Children().present())
    node.Children(ListOfChildren());
  node.Children()->Property().push_back(*pattern);
  PropertyDesign& extra = node.Children()->Property().back();
  extra.StringId("990002");
  extra.BrowseName("Extra");
  if (extra.References().present())
    extra.References()->Reference().clear();
  if (create)
  {
    ASSERT_TRUE(project.Compiler()->CreateNode(&extra, NodeTypeChildProperty, OPCUtils::GetStringId(&node),
                                               OPCUtils::GetNamespace(&node), OPCUtils::GetNodeIdType(&node)));
  }
}

// The address space failing midway through a type change (a copy with children whose re-reading
// it refuses, an old child whose delete fails after the nodes below it went) ends the change with
// model and address space as they were; the view is rebuilt before the error shows when model
// references were put back.
TEST_F(InstancePanelTest, ATypeChangeTheAddressSpaceFailsMidwayLeavesEverythingAsItWas)
{
  struct Case
  {
    const char* name;
    bool refuseCopyUpdate; // else the delete of <ImageIdentifier> fails after its children
    const char* error;
  };
  const Case cases[] = {
    {"refused copy update", true, "The child ParameterSet of the new type could not be created."},
    {"failed old child delete", false, "The child <ImageIdentifier> could not be deleted."},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EditorProject project("Opc.Ua.Di.NodeSet2.xml");
    ASSERT_TRUE(project.Ok());
    auto* node = project.FindAs<ObjectDesign>("6209", kDiNs);
    auto* topology = project.FindAs<ObjectTypeDesign>("1001", kDiNs);
    ASSERT_NE(nullptr, node);
    ASSERT_NE(nullptr, topology);
    auto faulty = std::make_shared<FaultyNodesetMgr>(project.Manager()->model, project.Manager());
    if (c.refuseCopyUpdate)
    {
      NodeDesign* parameterSet = ChildNamed(*topology, "ParameterSet");
      ASSERT_NE(nullptr, parameterSet);
      AddExtraProperty(project, *parameterSet, false);
      faulty->compiler.refuseUpdate = [](const NodeDesign& of) {
        return OPCUtils::GetString(of.BrowseName()) == "ParameterSet";
      };
    }
    else
    {
      NodeDesign* image = ChildNamed(*node, "<ImageIdentifier>");
      ASSERT_NE(nullptr, image);
      AddExtraProperty(project, *image, true);
      faulty->compiler.failDeleteAfterChildren = [](const NodeDesign& of) {
        return OPCUtils::GetString(of.BrowseName()) == "<ImageIdentifier>";
      };
    }
    if (!panel)
      panel = new wxPanelInstance(project.Frame());
    panel->Init(&nodeIdCounter, faulty, node, project.Model(), wxTreeItemId(), nullptr, true, NodeTypeChildObject, true,
                false, false, false);
    panel->PopulateData(NodeTypeChildObject);
    int applied = 0;
    bool rebuilt = false;
    panel->SetApplyEdits([&applied] { ++applied; });
    panel->SetModelRestored([&rebuilt] { rebuilt = true; });
    // The rollback writes the node as the model holds it: the space node is compared with that.
    ASSERT_TRUE(project.Compiler()->UpdateNode(node, NodeTypeChildObject));
    const Untouched untouched(project, *node);

    bool changed = true;
    bool rebuiltWhenShown = false;
    wxTEST_DIALOG(
      changed = panel->ChangeTypeDefinition(topology), ExpectMessage(kObjectQuestion, "Type Definition", wxID_YES),
      wxExpectDismissableModal<wxTreeNodeIdDialog>(wxID_OK), ExpectFailure(c.error, rebuilt, rebuiltWhenShown));
    EXPECT_FALSE(changed);
    EXPECT_EQ(0, applied);
    EXPECT_EQ(!c.refuseCopyUpdate, rebuilt);
    EXPECT_EQ(rebuilt, rebuiltWhenShown);
    untouched.Check();
  }
}

// The project saved to a file of its own and opened again from it; null (with a failure noted)
// when the save or the open failed.
std::unique_ptr<EditorProject> SavedAndReopened(EditorProject& project, const std::string& name)
{
  testfiles::ScratchFolder folder(name);
  const std::string saved = folder.Path() + "/Saved.NodeSet2.xml";
  if (!project.Compiler()->SaveToFile(saved.c_str(), false))
  {
    ADD_FAILURE() << "the project was not saved";
    return nullptr;
  }
  auto reopened = std::make_unique<EditorProject>(saved);
  if (!reopened->Ok())
  {
    ADD_FAILURE() << "the saved project did not open";
    return nullptr;
  }
  return reopened;
}

// A node that has no modelling rule.
constexpr uint32_t kNoRule = 0;

// The numeric ids of the modelling rules the address-space node names.
std::vector<uint32_t> Rules(const IntrusivePtr_t<uasdk::INode_t>& node)
{
  std::vector<uint32_t> rules;
  uasdk::Status_t status;
  const auto references = node->ReferencesGetConstIterator(status);
  for (auto reference = references->Next(); reference.is_set(); reference = references->Next())
    if (!reference->IsInverse() && reference->TypeId()->NumericIdentifier() == uasdk::OpcUaId_HasModellingRule)
      rules.push_back(reference->TargetNodeId()->NumericIdentifier());
  return rules;
}

// Each node below the node, at every depth but not below methods (the address space makes a
// method's argument nodes from its argument lists): its model browse name, the qualified browse
// name (namespace URI and name) and the modelling rules the address space holds, and its id;
// sorted, so that a project read back from a file compares whatever order its model gives.
std::vector<std::string> NamesAndRulesBelow(EditorProject& project, const NodeDesign& node)
{
  const std::vector<std::string> uris = project.AddressSpace()->NamespaceUris();
  std::vector<std::string> names;
  std::function<void(const NodeDesign&)> walk = [&](const NodeDesign& parent) {
    const auto take = [&](const auto& list, bool deeper) {
      for (const NodeDesign& child : list)
      {
        const IntrusivePtr_t<uasdk::INode_t> spaceNode = project.SpaceNode(&child);
        std::string rules;
        if (spaceNode.is_set())
          for (const uint32_t rule : Rules(spaceNode))
            rules += " rule i=" + std::to_string(rule);
        names.push_back(OPCUtils::GetString(child.BrowseName()) + " " +
                        (spaceNode.is_set() ? uris.at(spaceNode->BrowseName()->NamespaceIndex()) + ":" +
                                                VezavuvoDado::ToStdString(spaceNode->BrowseName()->Name())
                                            : std::string("missing")) +
                        " " + OPCUtils::GetStringId(&child) + rules);
        if (deeper)
          walk(child);
      }
    };
    if (!parent.Children().present())
      return;
    take(parent.Children()->Object(), true);
    take(parent.Children()->Variable(), true);
    take(parent.Children()->Property(), true);
    take(parent.Children()->Method(), false);
  };
  walk(node);
  std::sort(names.begin(), names.end());
  return names;
}

// A type change that fails after old children went puts them back, and every node below them,
// with the qualified browse names and the modelling rules they had, also where their declarations'
// namespace is not the node's. DeviceTypeImage of DI, and of IOLink (DI below it), first becomes a
// TopologyElementType, whose copies answer to names in DI's namespace, or a ShelvedStateMachineType,
// whose states and transitions have no rule, in a project then read back from its file (its model
// names the rules by references alone); then it fails to become a BaseObjectType: the delete of its
// last child object fails after the nodes below it went. What the children were holds in the
// address space and in the saved file read back.
TEST_F(InstancePanelTest, ARolledBackTypeChangePutsBackTheNamesAndRulesOfTheOldChildren)
{
  const struct
  {
    const char* file;
    const char* instance;
    const char* type;
    const std::string& typeNamespace;
    bool reopen; // the failing type change in the project read back from its file
  } projects[] = {{"Opc.Ua.Di.NodeSet2.xml", "6209", "1001", kDiNs, false},
                  {"Opc.Ua.IOLink.NodeSet2.xml", "5014", "1001", kDiNs, false},
                  {"Opc.Ua.Di.NodeSet2.xml", "6209", "2929", kBaseNs, true}};
  for (const auto& p : projects)
  {
    SCOPED_TRACE(std::string(p.file) + " " + p.type);
    EditorProject project(p.file);
    ASSERT_TRUE(project.Ok());
    auto* node = project.FindAs<ObjectDesign>(p.instance, project.UserNamespace());
    auto* type = project.FindAs<ObjectTypeDesign>(p.type, p.typeNamespace);
    ASSERT_NE(nullptr, node);
    ASSERT_NE(nullptr, type);
    auto faulty = std::make_shared<FaultyNodesetMgr>(project.Manager()->model, project.Manager());
    if (!panel)
      panel = new wxPanelInstance(project.Frame());
    const auto show = [&](EditorProject& in) {
      panel->Init(&nodeIdCounter, faulty, node, in.Model(), wxTreeItemId(), nullptr, true, NodeTypeChildObject, true,
                  false, false, false);
      panel->PopulateData(NodeTypeChildObject);
    };
    show(project);
    bool changed = false;
    wxTEST_DIALOG(changed = panel->ChangeTypeDefinition(type),
                  ExpectMessage(kObjectQuestion, "Type Definition", wxID_YES),
                  wxExpectDismissableModal<wxTreeNodeIdDialog>(wxID_OK));
    ASSERT_TRUE(changed);
    std::unique_ptr<EditorProject> readBack;
    EditorProject* work = &project;
    if (p.reopen)
    {
      readBack = SavedAndReopened(project, "rolled-back-rules");
      ASSERT_NE(nullptr, readBack);
      work = readBack.get();
      node = work->FindAs<ObjectDesign>(p.instance, work->UserNamespace());
      ASSERT_NE(nullptr, node);
      faulty = std::make_shared<FaultyNodesetMgr>(work->Manager()->model, work->Manager());
      show(*work);
    }
    auto* baseObject = work->FindAs<ObjectTypeDesign>(std::to_string(uasdk::OpcUaId_BaseObjectType), kBaseNs);
    ASSERT_NE(nullptr, baseObject);
    ASSERT_TRUE(node->Children().present());
    ASSERT_LT(1u, node->Children()->Object().size());
    const NodeDesign& last = node->Children()->Object().back();
    std::vector<std::pair<std::string, NodeIdType>> belowLast;
    CollectChildIds(last, belowLast);
    ASSERT_FALSE(belowLast.empty());
    const std::string failing = OPCUtils::GetStringId(&last);
    faulty->compiler.failDeleteAfterChildren = [failing](const NodeDesign& of) {
      return OPCUtils::GetStringId(&of) == failing;
    };
    const std::vector<std::string> before = NamesAndRulesBelow(*work, *node);
    const std::string once =
      p.reopen ? "Unshelved " + kBaseNs + ":Unshelved " : "ParameterSet " + kDiNs + ":ParameterSet ";
    ASSERT_EQ(1, std::count_if(before.begin(), before.end(),
                               [&](const std::string& name) { return name.rfind(once, 0) == 0; }));

    wxTEST_DIALOG(
      changed = panel->ChangeTypeDefinition(baseObject), ExpectMessage(kObjectQuestion, "Type Definition", wxID_YES),
      wxExpectDismissableModal<wxTreeNodeIdDialog>(wxID_OK).Optional(),
      ExpectMessage("The child " + OPCUtils::GetString(last.BrowseName()) + " could not be deleted.", "Error"));
    EXPECT_FALSE(changed);
    EXPECT_EQ(before, NamesAndRulesBelow(*work, *node));

    const auto reopened = SavedAndReopened(*work, "rolled-back-names");
    ASSERT_NE(nullptr, reopened);
    auto* again = reopened->FindAs<ObjectDesign>(p.instance, reopened->UserNamespace());
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(before, NamesAndRulesBelow(*reopened, *again));
  }
}

// The type changes below: DeviceTypeImage of DeviceType becomes a TopologyElementType, and its
// <ImageIdentifier> a TwoStateDiscreteType (which brings the children of DataItemType too); each
// with the copies the type gives, their browse name namespaces and their modelling rules.
struct Copy
{
  const char* browseName;
  const std::string& browseNamespace;
  uint32_t rule;
};
struct TypeChange
{
  const char* instance;
  NodeType kind;
  const char* kindText;
  const char* type;
  const std::string& typeNamespace;
  const char* question;
  std::vector<Copy> copies;
};
const std::vector<TypeChange>& TypeChanges()
{
  static const std::vector<TypeChange> changes = {
    {"6209",
     NodeTypeChildObject,
     "Object",
     "1001",
     kDiNs,
     kObjectQuestion,
     {{"ParameterSet", kDiNs, uasdk::OpcUaId_ModellingRule_Optional},
      {"MethodSet", kDiNs, uasdk::OpcUaId_ModellingRule_Optional},
      {"Identification", kDiNs, uasdk::OpcUaId_ModellingRule_Optional},
      {"<GroupIdentifier>", kDiNs, uasdk::OpcUaId_ModellingRule_OptionalPlaceholder}}},
    {"6210",
     NodeTypeChildVariable,
     "Variable",
     "2373",
     kBaseNs,
     kVariableQuestion,
     {{"TrueState", kBaseNs, uasdk::OpcUaId_ModellingRule_Mandatory},
      {"FalseState", kBaseNs, uasdk::OpcUaId_ModellingRule_Mandatory},
      {"Definition", kBaseNs, uasdk::OpcUaId_ModellingRule_Optional},
      {"ValuePrecision", kBaseNs, uasdk::OpcUaId_ModellingRule_Optional}}},
  };
  return changes;
}

// Every copy of a type change answers to the browse path of the child of the type it copies (its
// qualified browse name) and keeps that child's modelling rule, also after an update of the copy.
TEST_F(InstancePanelTest, ACopyKeepsTheBrowseNameAndTheModellingRuleOfTheChildItCopies)
{
  for (const TypeChange& c : TypeChanges())
  {
    SCOPED_TRACE(c.instance);
    EditorProject project("Opc.Ua.Di.NodeSet2.xml");
    InstanceDesign* node = ChangeType(project, c.instance, c.kind, c.type, c.typeNamespace, c.question);
    ASSERT_NE(nullptr, node);
    const std::vector<std::string> uris = project.AddressSpace()->NamespaceUris();
    for (const Copy& expected : c.copies)
    {
      SCOPED_TRACE(expected.browseName);
      NodeDesign* copy = ChildNamed(*node, expected.browseName);
      ASSERT_NE(nullptr, copy);
      const NodeType copyKind = dynamic_cast<PropertyDesign*>(copy)   ? NodeTypeChildProperty
                                : dynamic_cast<VariableDesign*>(copy) ? NodeTypeChildVariable
                                                                      : NodeTypeChildObject;
      for (const char* when : {"created", "updated"})
      {
        SCOPED_TRACE(when);
        const IntrusivePtr_t<uasdk::INode_t> spaceNode = project.SpaceNode(copy);
        ASSERT_TRUE(spaceNode.is_set());
        EXPECT_EQ(expected.browseNamespace, uris.at(spaceNode->BrowseName()->NamespaceIndex()));
        EXPECT_EQ(std::vector<uint32_t>{expected.rule}, Rules(spaceNode));
        EXPECT_EQ(modelreferences::OfSpace(spaceNode, project.AddressSpace()), modelreferences::OfModel(*copy));
        project.Compiler()->UpdateNode(copy, copyKind);
      }
    }
  }
}

// The qualified browse name ("namespace URI:name") of an address-space node.
std::string QualifiedName(EditorProject& project, const uasdk::INode_t& node)
{
  return project.AddressSpace()->NamespaceUris().at(node.BrowseName()->NamespaceIndex()) + ":" +
         VezavuvoDado::ToStdString(node.BrowseName()->Name());
}

// The qualified browse names that two children of one model node share, at every depth below the
// node, each as "parent/name" (names as the address space holds them).
std::vector<std::string> SharedNamesInModel(EditorProject& project, const NodeDesign& node)
{
  std::vector<std::string> shared;
  std::function<void(const NodeDesign&, const std::string&)> walk = [&](const NodeDesign& parent,
                                                                        const std::string& path) {
    if (!parent.Children().present())
      return;
    std::set<std::string> names;
    const auto take = [&](const auto& list) {
      for (const NodeDesign& child : list)
      {
        const IntrusivePtr_t<uasdk::INode_t> spaceNode = project.SpaceNode(&child);
        const std::string name = spaceNode.is_set() ? QualifiedName(project, *spaceNode)
                                                    : "missing " + OPCUtils::GetString(child.BrowseName());
        if (!names.insert(name).second)
          shared.push_back(path + "/" + name);
        walk(child, path + "/" + name);
      }
    };
    take(parent.Children()->Object());
    take(parent.Children()->Variable());
    take(parent.Children()->Property());
    take(parent.Children()->Method());
  };
  walk(node, OPCUtils::GetString(node.BrowseName()));
  return shared;
}

// The same in the address space, as a client browses it: the targets of the forward hierarchical
// references of each node.
std::vector<std::string> SharedNamesInSpace(EditorProject& project, const IntrusivePtr_t<uasdk::INode_t>& node)
{
  const std::set<uint32_t> hierarchical = {uasdk::OpcUaId_HasComponent, uasdk::OpcUaId_HasProperty,
                                           uasdk::OpcUaId_HasOrderedComponent, uasdk::OpcUaId_Organizes};
  std::vector<std::string> shared;
  std::function<void(const IntrusivePtr_t<uasdk::INode_t>&, const std::string&)> walk =
    [&](const IntrusivePtr_t<uasdk::INode_t>& parent, const std::string& path) {
      std::set<std::string> names;
      uasdk::Status_t status;
      const auto references = parent->ReferencesGetConstIterator(status);
      for (auto reference = references->Next(); reference.is_set(); reference = references->Next())
      {
        if (reference->IsInverse() || reference->TypeId()->NamespaceIndex() != 0 ||
            hierarchical.count(reference->TypeId()->NumericIdentifier()) == 0)
          continue;
        const IntrusivePtr_t<uasdk::INode_t> child =
          project.AddressSpace()->FindNode(*reference->TargetNodeId(), status);
        if (!child.is_set())
          continue;
        const std::string name = QualifiedName(project, *child);
        if (!names.insert(name).second)
          shared.push_back(path + "/" + name);
        walk(child, path + "/" + name);
      }
    };
  walk(node, VezavuvoDado::ToStdString(node->BrowseName()->Name()));
  return shared;
}

// A type that redeclares a child of one of its ancestors gives the instance one copy of it, the
// subtype's (its modelling rule here), holding also the children only the ancestor's declaration
// has; in the model, in the address space and in the saved file read back. A child of the same name
// in another namespace is another child: ADI's AnalyserChannelType declares its own <GroupIdentifier>
// beside the one of DI's TopologyElementType. Each copy has its declaration's modelling rule, and
// none where the declaration has none, also in the saved file read back.
TEST_F(InstancePanelTest, ATypeThatRedeclaresAnInheritedChildGivesOneCopyOfIt)
{
  const std::string ioLinkNs = "http://opcfoundation.org/UA/IOLink/";
  const std::string adiNs = "http://opcfoundation.org/UA/ADI/";
  const struct
  {
    const char* file;
    const char* instance;
    NodeType kind;
    const char* question;
    std::vector<std::pair<const char*, const std::string&>> types;   // applied in turn
    std::vector<std::pair<std::vector<std::string>, uint32_t>> kept; // a path below the instance, its rule
    std::vector<std::string> twice = {};                             // names of two children, each of another namespace
  } cases[] = {
    {"Opc.Ua.Di.NodeSet2.xml",
     "6209",
     NodeTypeChildObject,
     kObjectQuestion,
     {{"1002", kDiNs}}, // DeviceType over ComponentType
     {{{"Manufacturer"}, uasdk::OpcUaId_ModellingRule_Mandatory},
      {{"SerialNumber"}, uasdk::OpcUaId_ModellingRule_Mandatory},
      {{"AssetId"}, uasdk::OpcUaId_ModellingRule_Optional}}},
    {"Opc.Ua.IOLink.NodeSet2.xml",
     "5014",
     NodeTypeChildObject,
     kObjectQuestion,
     {{"1001", kDiNs}, {"1002", ioLinkNs}}, // TopologyElementType, then IOLinkDeviceType over it
     {{{"ParameterSet"}, uasdk::OpcUaId_ModellingRule_Mandatory},
      {{"ParameterSet", "ErrorCount"}, uasdk::OpcUaId_ModellingRule_Optional},
      {{"ParameterSet", "<ParameterIdentifier>"}, uasdk::OpcUaId_ModellingRule_MandatoryPlaceholder},
      {{"MethodSet"}, uasdk::OpcUaId_ModellingRule_Mandatory},
      {{"Identification"}, uasdk::OpcUaId_ModellingRule_Mandatory},
      {{"Lock"}, uasdk::OpcUaId_ModellingRule_Optional}}},
    {"Opc.Ua.Di.NodeSet2.xml",
     "6210",
     NodeTypeChildVariable,
     kVariableQuestion,
     {{"2368", kBaseNs}}, // AnalogItemType over BaseAnalogType
     {{{"EURange"}, uasdk::OpcUaId_ModellingRule_Mandatory},
      {{"EngineeringUnits"}, uasdk::OpcUaId_ModellingRule_Optional}}},
    {"Opc.Ua.Adi.NodeSet2.xml",
     "9482",
     NodeTypeChildObject,
     kObjectQuestion,
     {{"1003", adiNs}}, // AnalyserChannelType over TopologyElementType
     {{{"ParameterSet"}, uasdk::OpcUaId_ModellingRule_Optional}},
     {"<GroupIdentifier>"}},
    // Children a type declares without a rule (a state machine's states and transitions, the
    // texts of a two-state variable) belong to the type alone: their copies below a type have none.
    {"Opc.Ua.Di.NodeSet2.xml",
     "6209",
     NodeTypeChildObject,
     kObjectQuestion,
     {{"2929", kBaseNs}}, // ShelvedStateMachineType
     {{{"CurrentState"}, uasdk::OpcUaId_ModellingRule_Mandatory},
      {{"UnshelveTime"}, uasdk::OpcUaId_ModellingRule_Mandatory},
      {{"Unshelve"}, uasdk::OpcUaId_ModellingRule_Mandatory},
      {{"Unshelved"}, kNoRule},
      {{"Unshelved", "StateNumber"}, uasdk::OpcUaId_ModellingRule_Mandatory},
      {{"UnshelvedToTimedShelved"}, kNoRule}}},
    {"Opc.Ua.Di.NodeSet2.xml",
     "6209",
     NodeTypeChildObject,
     kObjectQuestion,
     {{"2782", kBaseNs}}, // ConditionType
     {{{"EnabledState"}, uasdk::OpcUaId_ModellingRule_Mandatory},
      {{"EnabledState", "Id"}, uasdk::OpcUaId_ModellingRule_Mandatory},
      {{"EnabledState", "TrueState"}, kNoRule},
      {{"EnabledState", "FalseState"}, kNoRule}}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::string(c.file) + " " + c.instance + " to " + c.types.back().first);
    EditorProject project(c.file);
    InstanceDesign* node = nullptr;
    for (const auto& [type, typeNamespace] : c.types)
    {
      node = ChangeType(project, c.instance, c.kind, type, typeNamespace, c.question);
      ASSERT_NE(nullptr, node) << type;
    }
    EXPECT_EQ(std::vector<std::string>{}, SharedNamesInModel(project, *node));
    ASSERT_TRUE(project.SpaceNode(node).is_set());
    EXPECT_EQ(std::vector<std::string>{}, SharedNamesInSpace(project, project.SpaceNode(node)));
    for (const auto& [path, rule] : c.kept)
    {
      SCOPED_TRACE(path.back());
      NodeDesign* copy = node;
      for (const std::string& name : path)
        copy = copy ? ChildNamed(*copy, name) : nullptr;
      ASSERT_NE(nullptr, copy);
      ASSERT_TRUE(project.SpaceNode(copy).is_set());
      EXPECT_EQ(rule == kNoRule ? std::vector<uint32_t>{} : std::vector<uint32_t>{rule},
                Rules(project.SpaceNode(copy)));
    }
    for (const std::string& name : c.twice)
    {
      std::set<std::string> namespaces;
      for (const auto& child : node->Children()->Object())
        if (OPCUtils::GetString(child.BrowseName()) == name)
          namespaces.insert(
            project.AddressSpace()->NamespaceUris().at(project.SpaceNode(&child)->BrowseName()->NamespaceIndex()));
      EXPECT_EQ(2u, namespaces.size()) << name;
    }

    const auto reopened = SavedAndReopened(project, "redeclared-children");
    ASSERT_NE(nullptr, reopened);
    auto* again = reopened->FindAs<InstanceDesign>(c.instance, reopened->UserNamespace());
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(std::vector<std::string>{}, SharedNamesInModel(*reopened, *again));
    EXPECT_EQ(NamesAndRulesBelow(project, *node), NamesAndRulesBelow(*reopened, *again));
  }
}

// Names typed into the panel and not yet applied go into the node with a type change; the question
// names what the type replaces.
TEST_F(InstancePanelTest, ATypeChangeAppliesTheTypedNamesAndAsksNamingWhatItReplaces)
{
  for (const TypeChange& c : TypeChanges())
  {
    SCOPED_TRACE(c.instance);
    EditorProject project("Opc.Ua.Di.NodeSet2.xml");
    bool applied = false;
    InstanceDesign* node = ChangeType(project, c.instance, c.kind, c.type, c.typeNamespace, c.question, [&] {
      panel->SetApplyEdits([&] { applied = panel->UpdateData(c.kindText); });
      panel->pnlNode->txtBrowseName->SetValue("Typed");
      panel->pnlNode->txtDisplayName->SetValue("Typed display");
    });
    ASSERT_NE(nullptr, node);
    EXPECT_TRUE(applied);
    EXPECT_EQ("Typed", OPCUtils::GetString(node->BrowseName()));
    EXPECT_EQ("Typed display", OPCUtils::GetString(node->DisplayName()));
  }
}

} // namespace
