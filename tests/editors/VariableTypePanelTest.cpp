// The variable type panel on DI opened as the user's project: data type, value rank, array
// dimensions and default value as the model holds them, read-only for the base nodeset's types;
// edits written through the compiler. The value rank is written only when an entry is chosen, a
// stored rank that none of the entries names survives, array dimensions are read in full.
#include "editors/panels/wxPanelVariableType.h"

#include "compiler/ICompiler.h"
#include "editors/TypePanelTesting.h"
#include "editors/dialogs/wxTreeDialog.h"
#include "editors/panels/wxPanelNode.h"
#include "editors/panels/wxPanelType.h"
#include "tree/NodeType.h"
#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/IVariableTypeNode_t.h"
#include "uasdk/OpcUaIds.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace typepanels;

namespace {

// Both ids are DI string ids, so the fixture looks them up with kDI; kLifetime's data type is the
// one the cases below expect to read back as "Number".
const std::string kLifetime = "468";   // LifetimeVariableType, data type Number
const std::string kUIElement = "6246"; // UIElementType

// One panel serves a whole test and is re-initialised for each node through Show, so the tests can
// check what does and does not carry over from the node shown before.
class VariableTypePanelTest : public TypePanelTest
{
protected:
  void SetUp() override
  {
    TypePanelTest::SetUp();
    // The panel is parented to the project's frame and the fixture never deletes it; every test
    // builds on this one instance.
    panel = new wxPanelVariableType(project->Frame(), wxID_ANY);
  }
  void Show(VariableTypeDesign* type)
  {
    // Init binds the node, the model and the editable flag, and PopulateData then fills the
    // controls from them; both are needed, in this order, each time a node is shown.
    panel->Init(&counter, project->Manager(), type, project->Model(), wxTreeItemId(), nullptr, Editable(type), nullptr);
    panel->PopulateData();
  }
  void ChooseRank(const std::string& rank)
  {
    // FindString is case sensitive here, and an unknown text yields wxNOT_FOUND, which clears the
    // selection. SetSelection raises no wxEVT_COMBOBOX, so the handler is called by hand below to
    // run what a user's pick would run, such as enabling the array dimension controls.
    panel->cboValueRank->SetSelection(panel->cboValueRank->FindString(toWxString(rank), true));
    wxCommandEvent chosen(wxEVT_COMBOBOX, panel->cboValueRank->GetId());
    panel->OncboValueRankDropdown(chosen);
  }
  uasdk::IntrusivePtr_t<uasdk::IVariableTypeNode_t> SpaceNode(VariableTypeDesign* type)
  {
    // The compiled address space node seen as a variable type node; callers check is_set before
    // they read from it.
    return uasdk::AddressSpaceUtilities_t::NodeDownCast<uasdk::IVariableTypeNode_t>(project->SpaceNode(type));
  }
  int counter = 100000;
  wxPanelVariableType* panel = nullptr;
};

TEST_F(VariableTypePanelTest, ShowsDataTypeAndValueRankReadOnlyForTheBaseNodeset)
{
  struct Case
  {
    std::string id, ns, dataType;
    bool editable;
  };
  // The DI type is in the project's own namespace and is editable. The two UA types come from the
  // base nodeset and are read-only.
  const Case cases[] = {{kLifetime, kDI, "Number", true},
                        {std::to_string(uasdk::OpcUaId_BaseDataVariableType), kUA, "BaseDataType", false},
                        {std::to_string(uasdk::OpcUaId_PropertyType), kUA, "BaseDataType", false}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.ns + c.id);
    VariableTypeDesign* type = Node<VariableTypeDesign>(c.id, c.ns);
    ASSERT_NE(type, nullptr);
    Show(type);
    EXPECT_EQ(toStdString(panel->txtDataType->GetValue()), c.dataType);
    // The data type text is disabled even for the editable type, because it changes only through
    // the lookup button.
    EXPECT_FALSE(panel->txtDataType->IsEnabled());
    EXPECT_EQ(panel->btnDataTypeLookup->IsEnabled(), c.editable);
    EXPECT_EQ(panel->cboValueRank->IsEnabled(), c.editable);
    EXPECT_EQ(panel->GetTypePanel()->chkAbstract->IsEnabled(), c.editable);
    // Dereferencing ValueRank assumes all three types store a rank; the combo shows that stored
    // text as it is.
    EXPECT_EQ(toStdString(panel->cboValueRank->GetStringSelection()), OPCUtils::GetString(*type->ValueRank()));
    // ListShown also checks the parent panel, so a list hidden with its panel counts as hidden.
    EXPECT_FALSE(ListShown(panel->GetTypePanel()->pnlNode->fieldsListViewCtrl));
  }
}

TEST_F(VariableTypePanelTest, ValueRankEnablesTheArrayDimensionsForRanksWithDimensions)
{
  VariableTypeDesign* type = Node<VariableTypeDesign>(kLifetime, kDI);
  ASSERT_NE(type, nullptr);
  Show(type);
  // The text is set once before the loop, and each rank change is checked to leave it alone,
  // whether it enables the controls or not.
  panel->txtArrayDimensions->SetValue("5,6");
  const std::pair<const char*, bool> cases[] = {{"Scalar", false},      {"ScalarOrOneDimension", false},
                                                {"Any", false},         {"OneOrMoreDimensions", true},
                                                {"OneDimension", true}, {"ArrayWithDimension", true}};
  for (const auto& [rank, dimensions] : cases)
  {
    ChooseRank(rank);
    EXPECT_EQ(panel->txtArrayDimensions->IsEnabled(), dimensions) << rank;
    EXPECT_EQ(panel->lblArrayDimensions->IsEnabled(), dimensions) << rank;
    EXPECT_EQ(panel->lblArrayDimensionsHint->IsEnabled(), dimensions) << rank;
    EXPECT_EQ(toStdString(panel->txtArrayDimensions->GetValue()), "5,6") << rank;
  }
  // Under "Scalar" the text stays and is still written.
  ASSERT_TRUE(panel->UpdateData());
  // "5,6" has two dimensions, which fits ArrayWithDimension, the last rank chosen in the loop, so
  // the update accepts it and stores the text as typed.
  EXPECT_EQ(*type->ArrayDimensions(), "5,6");
}

TEST_F(VariableTypePanelTest, ValueRankIsWrittenOnlyWhenAnEntryIsChosen)
{
  VariableTypeDesign* type = Node<VariableTypeDesign>(kUIElement, kDI);
  ASSERT_NE(type, nullptr);

  // No entry chosen: the stored rank stays.
  type->ValueRank(ValueRank("OneDimension"));
  Show(type);
  // This clears the selection without raising an event, which is the "no entry chosen" state.
  panel->cboValueRank->SetSelection(wxNOT_FOUND);
  ASSERT_TRUE(panel->UpdateData());
  EXPECT_EQ(OPCUtils::GetString(*type->ValueRank()), "OneDimension");

  // A stored rank that is none of the six entries is shown and written back unchanged.
  type->ValueRank(ValueRank("3"));
  // A numeric rank such as "3" is none of the six named entries, so PopulateData must add it as an
  // extra entry for the selection to show it.
  Show(type);
  EXPECT_EQ(toStdString(panel->cboValueRank->GetStringSelection()), "3");
  ASSERT_TRUE(panel->UpdateData());
  EXPECT_EQ(OPCUtils::GetString(*type->ValueRank()), "3");
  // The extra entry belongs to that node only.
  Show(Node<VariableTypeDesign>(kLifetime, kDI));
  // Showing another node rebuilds the entries, so the extra "3" entry is gone and only the six
  // named ones remain.
  EXPECT_EQ(panel->cboValueRank->GetCount(), 6u);

  // A chosen entry is written and reaches the address space.
  Show(type);
  ChooseRank("OneOrMoreDimensions");
  ASSERT_TRUE(panel->UpdateData());
  EXPECT_EQ(OPCUtils::GetString(*type->ValueRank()), "OneOrMoreDimensions");
  ASSERT_TRUE(project->Compiler()->UpdateNode(type, NodeTypeVariableType));
  ASSERT_TRUE(SpaceNode(type).is_set());
  // The compiler writes the named rank as its OPC UA number, and OneOrMoreDimensions is 0.
  EXPECT_EQ(SpaceNode(type)->ValueRank(), 0);
}

TEST_F(VariableTypePanelTest, ArrayDimensionsAreReadInFullAndFitTheValueRank)
{
  struct Case
  {
    std::string rank;
    std::string text;
    std::string refusal; // empty: accepted
  };
  const std::string invalid = "Invalid Array Dimensions: ";
  // Spaces around a number are accepted, "4294967295" is the largest UInt32 and is accepted, and
  // one more is refused. Dimensions are counted from 1, only commas separate them, and an empty
  // text passes under any rank.
  const Case cases[] = {
    {"OneOrMoreDimensions", "5,6,3", ""},
    {"OneOrMoreDimensions", "", ""},
    {"OneOrMoreDimensions", " 2 , 3 ", ""},
    {"OneOrMoreDimensions", "4294967295", ""},
    {"OneOrMoreDimensions", "5,x", invalid + "Dimension 2 is not a whole number."},
    {"OneOrMoreDimensions", "5;6", invalid + "Dimension 1 is not a whole number."},
    {"OneOrMoreDimensions", "3abc", invalid + "Dimension 1 is not a whole number."},
    {"OneOrMoreDimensions", "1.5", invalid + "Dimension 1 is not a whole number."},
    {"OneOrMoreDimensions", "5,,6", invalid + "Dimension 2 is empty."},
    {"OneOrMoreDimensions", "-1", invalid + "Dimension 1 must not be negative."},
    {"OneOrMoreDimensions", "4294967296", invalid + "Dimension 1 must lie between 0 and 4294967295."},
    // The rank's number of dimensions, when any are given.
    {"OneDimension", "2,3", "Value Rank OneDimension takes 1 Array Dimensions."},
    {"OneDimension", "2", ""},
    {"ArrayWithDimension", "10", "Value Rank ArrayWithDimension takes 2 Array Dimensions."},
    {"ArrayWithDimension", "5,6,3", "Value Rank ArrayWithDimension takes 2 Array Dimensions."},
    {"ArrayWithDimension", "10,20", ""},
    {"ArrayWithDimension", "", ""}};
  VariableTypeDesign* type = Node<VariableTypeDesign>(kLifetime, kDI);
  ASSERT_NE(type, nullptr);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.rank + " " + c.text);
    // The stored dimensions and rank are reset for every case, so a refused update can be seen to
    // leave "7" and an absent rank in place.
    type->ArrayDimensions("7");
    type->ValueRank().reset();
    Show(type);
    ChooseRank(c.rank);
    panel->txtArrayDimensions->SetValue(toWxString(c.text));
    // A change to another field shows whether the refusal stops the whole update or only the
    // dimensions.
    panel->GetTypePanel()->pnlNode->txtDisplayName->SetValue("Changed");
    const bool accepted = c.refusal.empty();
    bool updated = false;
    if (accepted)
    {
      updated = panel->UpdateData();
    }
    else
    {
      // A refusal must show a message box with exactly this text and the title "Update Error";
      // wxTEST_DIALOG fails the test if that dialog does not appear.
      wxTEST_DIALOG(updated = panel->UpdateData(), ExpectMessage(c.refusal, "Update Error"));
    }
    EXPECT_EQ(updated, accepted);
    EXPECT_EQ(*type->ArrayDimensions(), accepted ? c.text : "7");
    // The rank chosen above is written only when the update is accepted, so a refusal stores
    // nothing at all.
    EXPECT_EQ(type->ValueRank().present(), accepted);
    EXPECT_EQ(OPCUtils::GetString(type->DisplayName()) == "Changed", accepted);
    // The display name is put back so that the next case starts from the stored name.
    type->DisplayName(LocalizedText("LifetimeVariableType"));
  }
}

TEST_F(VariableTypePanelTest, DataTypePickIsWrittenOnUpdateAndForgottenOnReselection)
{
  VariableTypeDesign* lifetime = Node<VariableTypeDesign>(kLifetime, kDI);
  VariableTypeDesign* element = Node<VariableTypeDesign>(kUIElement, kDI);
  auto* doubleType = Node<DataTypeDesign>(std::to_string(uasdk::OpcUaId_Double), kUA);
  ASSERT_TRUE(lifetime && element && doubleType);

  // A pick, then another node: the pick is gone and the other node keeps its data type.
  Show(lifetime);
  // A pick changes only the text and a pending value; the model is written later by UpdateData.
  panel->ApplyDataTypePick(doubleType);
  EXPECT_EQ(toStdString(panel->txtDataType->GetValue()), "Double");
  // Showing another node drops the pending pick, so its update must keep that node's own data
  // type.
  Show(element);
  EXPECT_EQ(panel->GetPendingDataType(), nullptr);
  const std::string elementDataType = OPCUtils::GetString(element->DataType());
  ASSERT_TRUE(panel->UpdateData());
  EXPECT_EQ(OPCUtils::GetString(element->DataType()), elementDataType);

  // A pick, then a lookup that yields no type: the stored data type is shown again and kept.
  Show(lifetime);
  panel->ApplyDataTypePick(doubleType);
  // A pick that is not a data type clears the pending value rather than keeping the earlier
  // Double.
  panel->ApplyDataTypePick(lifetime); // a variable type is no data type
  EXPECT_EQ(panel->GetPendingDataType(), nullptr);
  panel->ApplyDataTypePick(nullptr);
  EXPECT_EQ(toStdString(panel->txtDataType->GetValue()), "Number");
  EXPECT_EQ(panel->GetPendingDataType(), nullptr);
  // The real lookup, closed without a pick, does the same.
  panel->ApplyDataTypePick(doubleType);
  wxCommandEvent click(wxEVT_BUTTON, panel->btnDataTypeLookup->GetId());
  // The tree dialog is cancelled, which leaves the panel as a null pick does: the stored "Number"
  // shows again.
  wxTEST_DIALOG(panel->OnbtnDataTypeLookupClick(click), wxExpectDismissableModal<wxTreeDialog>(wxID_CANCEL));
  EXPECT_EQ(toStdString(panel->txtDataType->GetValue()), "Number");

  // A pick written through the compiler.
  panel->ApplyDataTypePick(doubleType);
  ASSERT_TRUE(panel->UpdateData());
  // The stored data type is a qualified name whose name part is the numeric id of Double.
  EXPECT_EQ(OPCUtils::GetStringFromQName(*lifetime->DataType()), std::to_string(uasdk::OpcUaId_Double));
  EXPECT_EQ(panel->GetPendingDataType(), nullptr);
  ASSERT_TRUE(project->Compiler()->UpdateNode(lifetime, NodeTypeVariableType));
  auto node = SpaceNode(lifetime);
  ASSERT_TRUE(node.is_set() && node->DataType().is_set());
  // Double is a UA type, so after compiling, its node id lies in namespace index 0.
  EXPECT_EQ(node->DataType()->NamespaceIndex(), 0);
  Show(lifetime);
  // With the pick written and cleared, the model itself now yields "Double" when the node is shown
  // again.
  EXPECT_EQ(toStdString(panel->txtDataType->GetValue()), "Double");
}

TEST_F(VariableTypePanelTest, DefaultValueFollowsTheNullChoice)
{
  VariableTypeDesign* type = Node<VariableTypeDesign>(kLifetime, kDI);
  ASSERT_NE(type, nullptr);
  // A null default that also has stored text tests whether showing the node hides the text without
  // erasing it.
  type->DefaultValueIsNull(true);
  type->DefaultValueString("12");
  Show(type);
  EXPECT_TRUE(panel->radioDefaultValueNull->GetValue());
  EXPECT_FALSE(panel->txtDefaultValue->IsEnabled());
  EXPECT_EQ(toStdString(panel->txtDefaultValue->GetValue()), "");
  // Under NULL the stored text stays.
  ASSERT_TRUE(panel->UpdateData());
  EXPECT_TRUE(type->DefaultValueIsNull());
  EXPECT_EQ(type->DefaultValueString(), "12");

  panel->radioDefaultValueNotNull->SetValue(true);
  wxCommandEvent notNull(wxEVT_RADIOBUTTON, panel->radioDefaultValueNotNull->GetId());
  // SetValue on a radio button raises no event, so the handler that enables the text box is called
  // directly.
  panel->OnradioDefaultValueNotNULLSelect(notNull);
  EXPECT_TRUE(panel->txtDefaultValue->IsEnabled());
  panel->txtDefaultValue->SetValue("42.5");
  ASSERT_TRUE(panel->UpdateData());
  EXPECT_FALSE(type->DefaultValueIsNull());
  EXPECT_EQ(type->DefaultValueString(), "42.5");
  Show(type);
  EXPECT_TRUE(panel->radioDefaultValueNotNull->GetValue());
  // Showing the node again reads both the not-null choice and the text back from the model.
  EXPECT_EQ(toStdString(panel->txtDefaultValue->GetValue()), "42.5");
}

} // namespace
