// The structure data type panel on DI opened as the user's project: fields and encodings as the
// address space holds them, read-only for the base nodeset's structures; adds, edits and deletes
// on a working copy that only "Update" writes back, through the compiler into the address space.
#include "editors/panels/wxPanelStructDataType.h"

#include "compiler/ICompiler.h"
#include "editors/TypePanelTesting.h"
#include "editors/dialogs/wxFieldDialog.h"
#include "editors/panels/wxPanelNode.h"
#include "editors/panels/wxPanelType.h"
#include "tree/NodeType.h"
#include "uasdk/OpcUaIds.h"

#include <wx/combobox.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

using namespace typepanels;

namespace {

const std::string kTransferResultData = "15889"; // TransferResultDataDataType, three fields
const std::string kParameterResult = "6525";     // ParameterResultDataType, three fields

std::vector<std::string> FieldNames(const DataTypeDesign& type)
{
  std::vector<std::string> names;
  if (type.Fields().present())
    for (const Parameter& field : type.Fields()->Field())
      names.push_back(OPCUtils::GetString(field.Name()));
  return names;
}

// The nodeset reader keeps a HasEncoding reference on the encoding node only (it mirrors the
// hierarchical references alone), so the model's data types read from a file carry none; a
// structure the compiler creates lists them in the model as forward references.
void AddEncodings(DataTypeDesign& type, const std::string& ns, const std::vector<std::string>& targets)
{
  if (!type.References().present())
    type.References(ListOfReferences());
  for (const std::string& target : targets)
  {
    const xml_schema::qname referenceType(kUA, std::to_string(uasdk::OpcUaId_HasEncoding));
    const xml_schema::qname targetId(ns, target);
    type.References()->Reference().push_back(
      Reference(referenceType, referenceType, NodeIdTypeNumeric, targetId, targetId, NodeIdTypeNumeric));
  }
}

Parameter Field(const std::string& name, const std::string& dataTypeId)
{
  Parameter field;
  field.Name(name);
  field.DataType(xml_schema::qname(kUA, dataTypeId));
  field.DataTypeNodeIdType(NodeIdTypeNumeric);
  return field;
}

// Fills the field dialog: a name and one of its listed data types; then what OK does.
class ExpectFieldDialog : public wxExpectModalBase<wxFieldDialog, ExpectFieldDialog>
{
public:
  ExpectFieldDialog(const std::string& name, int listedDataType) : m_name(name), m_listed(listedDataType) {}

protected:
  int OnInvoked(wxFieldDialog* dialog) const override
  {
    dialog->txtName->SetValue(toWxString(m_name));
    dialog->cboDataType->SetSelection(m_listed);
    wxCommandEvent selected(wxEVT_COMBOBOX, dialog->cboDataType->GetId());
    dialog->OncboDataTypeSelected(selected);
    return dialog->ApplyParameter() ? 0 : -1;
  }

private:
  std::string m_name;
  int m_listed;
};

class StructDataTypePanelTest : public TypePanelTest
{
protected:
  void SetUp() override
  {
    TypePanelTest::SetUp();
    panel = new wxPanelStructDataType(project->Frame(), wxID_ANY);
  }
  void Show(DataTypeDesign* type)
  {
    panel->Init(project->Manager(), type, project->Model(), wxTreeItemId(), nullptr, Editable(type));
    panel->PopulateData();
  }
  void Menu(int id)
  {
    wxCommandEvent event(wxEVT_MENU, id);
    panel->OnPopupList(event);
  }
  wxPanelStructDataType* panel = nullptr;
};

TEST_F(StructDataTypePanelTest, ShowsFieldsAndEncodingsOfUserAndBaseStructures)
{
  struct Case
  {
    std::string id, ns;
    std::vector<std::string> names, dataTypes;
    std::string binary, xml, json;
    bool editable;
    bool listedInModel; // as for a structure the editor made; else only the encodings hold the reference
  };
  const Case cases[] = {{kTransferResultData,
                         kDI,
                         {"SequenceNumber", "EndOfResults", "ParameterDefs"},
                         {"Int32", "Boolean", "ParameterResultDataType"},
                         "15892",
                         "15901",
                         "15911",
                         true,
                         true},
                        {std::to_string(uasdk::OpcUaId_Argument),
                         kUA,
                         {"Name", "DataType", "ValueRank", "ArrayDimensions", "Description"},
                         {"String", "NodeId", "Int32", "UInt32", "LocalizedText"},
                         "298",
                         "297",
                         "15081",
                         false,
                         false},
                        // An abstract structure without fields: DI gives it encodings all the same.
                        {"6522", kDI, {}, {}, "6551", "6535", "15909", true, false}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.ns + c.id);
    DataTypeDesign* type = Node<DataTypeDesign>(c.id, c.ns);
    ASSERT_NE(type, nullptr);
    if (c.listedInModel)
      AddEncodings(*type, c.ns, {c.json, c.binary, c.xml});
    Show(type);
    wxListCtrl* list = panel->GetFieldsList();
    EXPECT_EQ(list->GetColumnCount(), 5);
    EXPECT_EQ(Column(list, 0), c.names);
    EXPECT_EQ(Column(list, 1), c.dataTypes);
    EXPECT_EQ(toStdString(panel->txtBinaryEncoding->GetValue()), c.binary);
    EXPECT_EQ(toStdString(panel->txtXmlEncoding->GetValue()), c.xml);
    EXPECT_EQ(toStdString(panel->txtJsonEncoding->GetValue()), c.json);
    wxPanelNode* node = panel->GetTypePanel()->pnlNode;
    EXPECT_TRUE(ListShown(node->fieldsListViewCtrl));
    EXPECT_FALSE(ListShown(node->childrenListViewCtrl));
    EXPECT_EQ(node->txtBrowseName->IsEnabled(), c.editable);
  }
}

TEST_F(StructDataTypePanelTest, ShowingAStructureAddsNothingToIt)
{
  DataTypeDesign* argument = Node<DataTypeDesign>(std::to_string(uasdk::OpcUaId_Argument), kUA);
  ASSERT_NE(argument, nullptr);
  argument->Fields().reset();
  const bool hadChildren = argument->Children().present();
  Show(argument);
  EXPECT_EQ(panel->GetFieldsList()->GetItemCount(), 0);
  EXPECT_FALSE(argument->Fields().present());
  EXPECT_EQ(argument->Children().present(), hadChildren);
}

TEST_F(StructDataTypePanelTest, PopupMenuOffersEditAndDeleteOnlyForASelectedRow)
{
  DataTypeDesign* type = Node<DataTypeDesign>(kTransferResultData, kDI);
  ASSERT_NE(type, nullptr);
  Show(type);
  std::unique_ptr<wxMenu> menu = panel->BuildFieldsPopupMenu();
  ASSERT_EQ(menu->GetMenuItemCount(), 1u);
  EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "Add");
  SelectRow(panel->GetFieldsList(), 1);
  menu = panel->BuildFieldsPopupMenu();
  ASSERT_EQ(menu->GetMenuItemCount(), 3u);
  EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabelText(), "Edit");
  EXPECT_EQ(menu->FindItemByPosition(2)->GetItemLabelText(), "Delete");
}

TEST_F(StructDataTypePanelTest, ReadOnlyStructureOpensNoMenuOnARightClick)
{
  DataTypeDesign* argument = Node<DataTypeDesign>(std::to_string(uasdk::OpcUaId_Argument), kUA);
  ASSERT_NE(argument, nullptr);
  Show(argument);
  // An editable panel would open the menu here and wait for the user; this one returns at once.
  wxListCtrl* list = panel->GetFieldsList();
  SelectRow(list, 0);
  wxContextMenuEvent click(wxEVT_CONTEXT_MENU, list->GetId(), wxDefaultPosition);
  click.SetEventObject(list);
  EXPECT_TRUE(list->GetEventHandler()->ProcessEvent(click));
  wxListEvent header(wxEVT_LIST_COL_RIGHT_CLICK, list->GetId());
  header.SetEventObject(list);
  EXPECT_TRUE(list->GetEventHandler()->ProcessEvent(header));
}

TEST_F(StructDataTypePanelTest, DeleteWorksOnTheCopyUntilUpdateAndIsDiscardedOnReselection)
{
  DataTypeDesign* type = Node<DataTypeDesign>(kTransferResultData, kDI);
  ASSERT_NE(type, nullptr);
  const std::vector<std::string> original = FieldNames(*type);
  Show(type);
  Menu(wxPanelStructDataType::ID_POPUP_DELETE); // no row selected: nothing
  EXPECT_EQ(FieldNames(*panel->GetWorkingCopy()), original);
  SelectRow(panel->GetFieldsList(), 1);
  Menu(wxPanelStructDataType::ID_POPUP_DELETE);
  EXPECT_EQ(Column(panel->GetFieldsList(), 0), (std::vector<std::string>{"SequenceNumber", "ParameterDefs"}));
  EXPECT_EQ(FieldNames(*type), original);

  // Another node, then this one again: the deletion is gone.
  Show(Node<DataTypeDesign>(kParameterResult, kDI));
  Show(type);
  EXPECT_EQ(Column(panel->GetFieldsList(), 0), original);
}

TEST_F(StructDataTypePanelTest, DuplicateFieldNameIsRefusedOnAddEditAndUpdate)
{
  DataTypeDesign* type = Node<DataTypeDesign>(kTransferResultData, kDI);
  ASSERT_NE(type, nullptr);
  Show(type);
  bool accepted = true;
  wxTEST_DIALOG(accepted = panel->AcceptField(Field("EndOfResults", "12"), -1),
                ExpectMessage("A field named \"EndOfResults\" already exists.", "Struct Field"));
  EXPECT_FALSE(accepted);
  wxTEST_DIALOG(accepted = panel->AcceptField(Field("SequenceNumber", "12"), 2),
                ExpectMessage("A field named \"SequenceNumber\" already exists.", "Struct Field"));
  EXPECT_FALSE(accepted);
  EXPECT_EQ(FieldNames(*panel->GetWorkingCopy()), FieldNames(*type));
  // A field keeps its own name when edited.
  EXPECT_TRUE(panel->AcceptField(Field("EndOfResults", "12"), 1));

  // A structure that came with two fields of one name is not written.
  type->Fields()->Field().push_back(Field("SequenceNumber", "7"));
  const std::vector<std::string> before = FieldNames(*type);
  Show(type);
  panel->GetTypePanel()->pnlNode->txtBrowseName->SetValue("Renamed");
  bool updated = true;
  wxTEST_DIALOG(
    updated = panel->UpdateData(),
    ExpectMessage("The field name \"SequenceNumber\" is used more than once. Node update canceled.", "Update Error"));
  EXPECT_FALSE(updated);
  EXPECT_EQ(FieldNames(*type), before);
  EXPECT_EQ(OPCUtils::GetString(type->BrowseName()), "TransferResultDataDataType");
}

TEST_F(StructDataTypePanelTest, FieldAddedThroughTheDialogReachesTheAddressSpace)
{
  DataTypeDesign* type = Node<DataTypeDesign>(kParameterResult, kDI);
  ASSERT_NE(type, nullptr);
  Show(type);
  wxTEST_DIALOG(Menu(wxPanelStructDataType::ID_POPUP_ADD), ExpectFieldDialog("Retries", 1));
  ASSERT_EQ(Column(panel->GetFieldsList(), 0),
            (std::vector<std::string>{"NodePath", "StatusCode", "Diagnostics", "Retries"}));
  EXPECT_EQ(Column(panel->GetFieldsList(), 1).back(), "UInt32");
  EXPECT_EQ(FieldNames(*type).size(), 3u); // not written before Update
  ASSERT_TRUE(panel->UpdateData());
  EXPECT_EQ(FieldNames(*type), (std::vector<std::string>{"NodePath", "StatusCode", "Diagnostics", "Retries"}));
  ASSERT_TRUE(project->Compiler()->UpdateNode(type, NodeTypeDataType));
  Show(type);
  EXPECT_EQ(Column(panel->GetFieldsList(), 0).back(), "Retries");
}

} // namespace
