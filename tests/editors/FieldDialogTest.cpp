// The argument and field dialog over the real project: the checks of OK (one table), the listed
// OPC UA data types, a pick through the lookup, edit mode in place and the modal results.
#include "editors/DialogProject.h"

#include "editors/dialogs/wxFieldDialog.h"
#include "editors/dialogs/wxTreeDialog.h"
#include "tree/OPCUtils.h"

#include "uasdk/OpcUaIds.h"

#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Namespace URI of the standard nodes, against which the listed data types are checked.
const std::string kUA = "http://opcfoundation.org/UA/";

std::unique_ptr<wxFieldDialog> FieldDialog(Parameter* parameter)
{
  // Builds the dialog over the shared project's manager and model with the caption "Input
  // Parameter". A null parameter is add mode; the last argument is passed as given.
  return std::make_unique<wxFieldDialog>(Project().Manager(), Project().Model(), nullptr, "Input Parameter", parameter,
                                         false);
}

// Chooses one of the listed data type names as the user does.
void ChooseListed(wxFieldDialog& dialog, int entry)
{
  // wxWidgets sends no selection event for SetSelection made in code, so the handler is called
  // here, as a user's pick would call it.
  dialog.cboDataType->SetSelection(entry);
  wxCommandEvent selected(wxEVT_COMBOBOX, wxFieldDialog::ID_COMBOBOX1);
  selected.SetInt(entry);
  dialog.OncboDataTypeSelected(selected);
}

void ChooseValueRank(wxFieldDialog& dialog, const std::string& valueRank)
{
  // The rank goes through the handler, which enables or disables the array dimension controls;
  // setting the selection alone would not change them.
  dialog.cboValueRank->SetStringSelection(valueRank);
  wxCommandEvent selected(wxEVT_COMBOBOX, wxFieldDialog::ID_COMBOBOX2);
  dialog.OncboValueRankDropdown(selected);
}

// The lookup answered by picking the node with that identifier (or cancelled for an empty one).
struct PickDataType : wxExpectModalBase<wxTreeDialog, PickDataType>
{
  PickDataType(const std::string& id, const std::string& ns) : m_id(id), m_ns(ns) {}
  int OnInvoked(wxTreeDialog* dialog) const override
  {
    EXPECT_EQ("Lookup", dialog->GetTitle());
    // An empty id answers the lookup as cancelled with -1, without touching the tree.
    if (m_id.empty())
      return -1;
    const wxTreeItemId item = FindNodeItem(dialog->treeCtrl, m_id, m_ns);
    EXPECT_TRUE(item.IsOk()) << m_id;
    dialog->treeCtrl->SelectItem(item);
    // Returns 0 only when the dialog takes the selected node, so a pick it refuses counts as a
    // cancel.
    return dialog->AcceptSelection() ? 0 : -1;
  }
  std::string m_id;
  std::string m_ns;
};

void Lookup(wxFieldDialog& dialog, const std::string& id, const std::string& ns)
{
  wxCommandEvent click;
  // wxTEST_DIALOG fails unless the lookup opens the tree dialog that PickDataType answers.
  wxTEST_DIALOG(dialog.OnbtnLookupClick(click), PickDataType(id, ns));
}

} // namespace

TEST(FieldDialogTest, OkRefusesAMissingDataTypeAndBadDimensions)
{
  struct Case
  {
    // False leaves no data type. The second row shows this is refused before the dimensions are
    // read, even when they are valid.
    bool chooseDataType;
    std::string valueRank; // empty: none chosen (Scalar)
    std::string dimensions;
    std::string message; // empty: accepted
    std::string caption;
    // The dimensions text written on acceptance, with the spaces around each number dropped, e.g.
    // " 5, 6 ,3" becomes "5,6,3".
    std::string stored;
  };
  const std::string invalid = "Invalid Array Dimensions. ";
  // Dimensions are split at commas and counted from 1: in "5,,3" dimension 2 is empty, "2x3" is a
  // single dimension that is not a whole number, and 4294967295 is the largest accepted.
  const Case cases[] = {
    {false, "", "", "Invalid Data Type", "Data Type", ""},
    {false, "", "5", "Invalid Data Type", "Data Type", ""},
    {true, "", "5,x", invalid + "Dimension 2 is not a whole number.", "Array Dimensions", ""},
    {true, "", "5,,3", invalid + "Dimension 2 is empty.", "Array Dimensions", ""},
    {true, "", "-1", invalid + "Dimension 1 must not be negative.", "Array Dimensions", ""},
    {true, "", "4294967296", invalid + "Dimension 1 must lie between 0 and 4294967295.", "Array Dimensions", ""},
    {true, "", "2x3", invalid + "Dimension 1 is not a whole number.", "Array Dimensions", ""},
    {true, "", "", "", "", ""},
    {true, "", " 5, 6 ,3", "", "", "5,6,3"},
    {true, "", "4294967295", "", "", "4294967295"},
    // The rank's number of dimensions, when any are given.
    {true, "OneDimension", "2,3", "Value Rank OneDimension takes 1 Array Dimensions.", "Array Dimensions", ""},
    {true, "OneDimension", "2", "", "", "2"},
    {true, "ArrayWithDimension", "10", "Value Rank ArrayWithDimension takes 2 Array Dimensions.", "Array Dimensions",
     ""},
    {true, "ArrayWithDimension", "10,20", "", "", "10,20"},
    {true, "OneOrMoreDimensions", "5,6,3", "", "", "5,6,3"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.valueRank + " " + c.dimensions);
    auto dialog = FieldDialog(nullptr);
    dialog->txtName->SetValue("Speed");
    if (c.chooseDataType)
      ChooseListed(*dialog, 1);
    if (!c.valueRank.empty())
      ChooseValueRank(*dialog, c.valueRank);
    // With no rank chosen the rank is Scalar and the field is disabled, yet rows such as "5,x" are
    // still refused, so the check runs whatever the field's state.
    dialog->txtArrayDimensions->SetValue(wxString::FromUTF8(c.dimensions));
    bool applied = false;
    if (c.message.empty())
      applied = dialog->ApplyParameter();
    else
      wxTEST_DIALOG(applied = dialog->ApplyParameter(), ExpectMessage(c.message, c.caption));
    EXPECT_EQ(c.message.empty(), applied);
    const Parameter result = dialog->GetParameter();
    if (applied)
    {
      EXPECT_EQ("Speed", std::string(*result.Name()));
      EXPECT_EQ(c.stored, std::string(*result.ArrayDimensions()));
    }
    else
    {
      // A refusal writes nothing: name, dimensions and data type all stay absent.
      EXPECT_FALSE(result.Name().present());
      EXPECT_FALSE(result.ArrayDimensions().present());
      EXPECT_FALSE(result.DataType().present());
    }
  }
}

TEST(FieldDialogTest, ListedNamesChooseTheOpcUaDataTypesOfThatName)
{
  const struct
  {
    int entry;
    const char* name;
    int id;
  } cases[] = {
    {0, "Boolean", uasdk::OpcUaId_Boolean}, {1, "UInt32", uasdk::OpcUaId_UInt32}, {2, "Byte", uasdk::OpcUaId_Byte}};
  for (const auto& c : cases)
  {
    auto dialog = FieldDialog(nullptr);
    ChooseListed(*dialog, c.entry);
    EXPECT_EQ(c.name, dialog->cboDataType->GetValue());
    ASSERT_TRUE(dialog->ApplyParameter()) << c.name;
    const Parameter result = dialog->GetParameter();
    ASSERT_TRUE(result.DataType().present()) << c.name;
    EXPECT_EQ(kUA, OPCUtils::GetNamespaceT(result.DataType()));
    EXPECT_EQ(std::to_string(c.id), OPCUtils::GetName(result.DataType(), ""));
    EXPECT_EQ(NodeIdTypeNumeric, static_cast<int>(*result.DataTypeNodeIdType()));
    // The id is the real data type of that name.
    EXPECT_EQ(c.name, Project().Manager()->GetBrowseName(std::to_string(c.id), kUA, NodeIdTypeNumeric));
  }
}

TEST(FieldDialogTest, AddModePicksADataTypeThroughTheLookup)
{
  auto dialog = FieldDialog(nullptr);
  EXPECT_EQ("Input Parameter", dialog->GetTitle());
  // In add mode the rank starts at Scalar and the dimensions are disabled.
  EXPECT_EQ("Scalar", dialog->cboValueRank->GetValue());
  EXPECT_FALSE(dialog->txtArrayDimensions->IsEnabled());
  Lookup(*dialog, "3002", kUserNs);
  // The lookup shows the picked node by its browse name; the node with id 3002 in the user
  // namespace is PumpData.
  EXPECT_EQ("PumpData", dialog->cboDataType->GetValue());
  Lookup(*dialog, "", ""); // a cancelled lookup keeps the pick
  EXPECT_EQ("PumpData", dialog->cboDataType->GetValue());
  dialog->txtName->SetValue("Speed");
  ASSERT_TRUE(dialog->ApplyParameter());

  const Parameter copy = dialog->GetParameter();
  EXPECT_EQ("Speed", std::string(*copy.Name()));
  // A description that was never typed is stored as an empty string.
  EXPECT_EQ("", OPCUtils::GetString(*copy.Description()));
  EXPECT_EQ(kUserNs, OPCUtils::GetNamespaceT(copy.DataType()));
  EXPECT_EQ("3002", OPCUtils::GetName(copy.DataType(), ""));
  EXPECT_EQ(NodeIdTypeNumeric, static_cast<int>(*copy.DataTypeNodeIdType()));
  EXPECT_EQ("Scalar", OPCUtils::GetString(copy.ValueRank()));
  // The dimensions are stored present and empty even for a scalar.
  ASSERT_TRUE(copy.ArrayDimensions().present());
  EXPECT_EQ("", std::string(*copy.ArrayDimensions()));
}

TEST(FieldDialogTest, EditModeShowsAbsentValuesEmptyAndWritesInPlace)
{
  Parameter parameter; // no name, no description
  OPCUtils::SetDataType(&parameter, std::to_string(uasdk::OpcUaId_Double), kUA, NodeIdTypeNumeric);
  parameter.ValueRank(::ValueRank("OneDimension"));
  parameter.ArrayDimensions("4");
  auto dialog = FieldDialog(&parameter);
  EXPECT_EQ("", dialog->txtName->GetValue());
  EXPECT_EQ("", dialog->txtDescription->GetValue());
  EXPECT_EQ("Double", dialog->cboDataType->GetValue());
  EXPECT_EQ("OneDimension", dialog->cboValueRank->GetValue());
  EXPECT_EQ("4", dialog->txtArrayDimensions->GetValue());
  EXPECT_TRUE(dialog->txtArrayDimensions->IsEnabled());
  // An array rank enables the dimension hint label along with the field.
  EXPECT_TRUE(dialog->lblArrayDimensionsHint->IsEnabled());

  ChooseValueRank(*dialog, "Scalar");
  // Choosing Scalar disables the field and its label but keeps the text "4", which the apply below
  // still writes.
  EXPECT_FALSE(dialog->txtArrayDimensions->IsEnabled());
  EXPECT_FALSE(dialog->lblArrayDimensions->IsEnabled());
  dialog->txtDescription->SetValue("Rotations per minute");
  ASSERT_TRUE(dialog->ApplyParameter());
  // The absent name is written back as an empty string.
  EXPECT_EQ("", std::string(*parameter.Name()));
  EXPECT_EQ("Rotations per minute", OPCUtils::GetString(*parameter.Description()));
  EXPECT_EQ(std::to_string(uasdk::OpcUaId_Double), OPCUtils::GetName(parameter.DataType(), ""));
  EXPECT_EQ("Scalar", OPCUtils::GetString(parameter.ValueRank()));
  EXPECT_EQ("4", std::string(*parameter.ArrayDimensions())); // written although disabled

  // A value rank that is none of the entries stays when nothing is chosen; no data type shows empty.
  Parameter odd;
  odd.ValueRank(::ValueRank("Array"));
  auto oddDialog = FieldDialog(&odd);
  // "Array" is none of the combo entries, so the combo shows empty, as it does for the absent data
  // type.
  EXPECT_EQ("", oddDialog->cboValueRank->GetValue());
  EXPECT_EQ("", oddDialog->cboDataType->GetValue());
  // A data type is chosen only so that OK accepts; the rank is left unchosen, so the stored
  // "Array" is kept.
  ChooseListed(*oddDialog, 0);
  ASSERT_TRUE(oddDialog->ApplyParameter());
  EXPECT_EQ("Array", OPCUtils::GetString(odd.ValueRank()));
}

TEST(FieldDialogTest, EndsWithZeroAfterOkAndMinusOneAfterCancelWithNothingWritten)
{
  Parameter parameter;
  parameter.Name("Flow");
  OPCUtils::SetDataType(&parameter, std::to_string(uasdk::OpcUaId_Double), kUA, NodeIdTypeNumeric);
  const Parameter before = parameter;

  auto cancelled = FieldDialog(&parameter);
  // Name, data type, rank and dimensions are all edited before Cancel, and none of them may reach
  // the parameter.
  cancelled->CallAfter([&cancelled] {
    cancelled->txtName->SetValue("Changed");
    ChooseListed(*cancelled, 0);
    ChooseValueRank(*cancelled, "OneDimension");
    cancelled->txtArrayDimensions->SetValue("3");
    wxCommandEvent click;
    cancelled->OnbtnCancelClick(click);
  });
  EXPECT_EQ(-1, cancelled->ShowModal());
  EXPECT_EQ(before, parameter);

  auto confirmed = FieldDialog(&parameter);
  confirmed->CallAfter([&confirmed] {
    confirmed->txtName->SetValue("Changed");
    wxCommandEvent click;
    confirmed->OnbtnOKClick(click);
  });
  EXPECT_EQ(0, confirmed->ShowModal());
  EXPECT_EQ("Changed", std::string(*parameter.Name()));
  // Only the name was edited, so the data type stays as it was.
  EXPECT_EQ(before.DataType(), parameter.DataType());
}
