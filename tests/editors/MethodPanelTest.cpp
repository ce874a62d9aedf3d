// The method panel on DI's methods opened as the user's project: the argument lists, their popup
// menu, the working copy that a new selection drops and an update carries into the model, and the
// address space after the compiler's UpdateNode.
#include "editors/dialogs/wxFieldDialog.h"
#include "editors/panels/wxPanelMethod.h"
#include "editors/panels/wxPanelNode.h"

#include "compiler/ICompiler.h"
#include "EditorTestModel.h"
#include "support/EditorProject.h"
#include "support/GuiTest.h"
#include "support/LogCapture.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include "uasdk/DataValue_t.h"
#include "uasdk/Method_t.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using uasdk::IntrusivePtr_t;

namespace {

// Fills the argument dialog as a user would and presses OK.
struct FillArgument : wxExpectModalBase<wxFieldDialog, FillArgument>
{
  // Keeps the name and description that OnInvoked types into the dialog; an empty description
  // leaves the field empty.
  FillArgument(const std::string& name, const std::string& description) : m_name(name), m_description(description) {}
  // The value returned becomes the result of the dialog's ShowModal, so 0 stands for an accepted
  // argument and -1 for one ApplyParameter refused.
  int OnInvoked(wxFieldDialog* dialog) const override
  {
    dialog->txtName->SetValue(toWxString(m_name));
    dialog->txtDescription->SetValue(toWxString(m_description));
    // Only an empty type is filled in, so an edited argument keeps the data type it already had.
    if (dialog->cboDataType->GetValue().empty())
    {
      // A new argument needs a data type: the first listed name.
      dialog->cboDataType->SetSelection(0);
      // SetSelection sends no event in wxWidgets, so the selection handler is called directly to
      // let the dialog react as it would to a user's choice.
      wxCommandEvent chosen(wxEVT_COMBOBOX, dialog->cboDataType->GetId());
      dialog->OncboDataTypeSelected(chosen);
    }
    return dialog->ApplyParameter() ? 0 : -1;
  }
  std::string m_name;
  std::string m_description;
};

// Reads one column of every row, top to bottom; an empty list gives an empty vector.
std::vector<std::string> Column(wxListView* list, int column)
{
  std::vector<std::string> texts;
  for (long row = 0; row < list->GetItemCount(); ++row)
    texts.push_back(toStdString(list->GetItemText(row, column)));
  return texts;
}

// The model's argument names in order; an absent list gives an empty vector, and an argument
// without a name adds an empty string so positions still line up with the panel's rows.
std::vector<std::string> Names(const MethodDesign::InputArguments_optional& arguments)
{
  std::vector<std::string> names;
  if (arguments.present())
  {
    for (const Parameter& parameter : arguments->Argument())
      names.push_back(parameter.Name().present() ? std::string(*parameter.Name()) : std::string());
  }
  return names;
}

// The argument names the method's InputArguments or OutputArguments property holds.
std::vector<std::string> SpaceArgumentNames(EditorProject& project, const MethodDesign* method, bool input)
{
  // Every missing step (no method handle, no property, no value, or a value that is not an array
  // of Argument_t) returns an empty list, which is why the tests assert non-empty results before
  // comparing.
  std::vector<std::string> names;
  uasdk::Status_t status;
  const IntrusivePtr_t<uasdk::Method_t> handle =
    uasdk::Method_t::Get(project.SpaceNode(method), project.AddressSpace(), status);
  if (!handle.is_set())
    return names;
  const IntrusivePtr_t<uasdk::IVariableNode_t> property = input ? handle->InputArguments() : handle->OutputArguments();
  if (!property.is_set() || !property->Value().is_set() || !property->Value()->Value().is_set())
    return names;
  // RuntimeCast yields an unset pointer when the stored value has another type, which the check
  // below turns into an empty list.
  auto array = uasdk::RuntimeCast<uasdk::ArrayUA_t<uasdk::Argument_t>>(property->Value()->Value());
  if (!array.is_set())
    return names;
  for (const auto& argument : *array)
    names.push_back(argument->Name().ToStdString());
  return names;
}

class MethodPanelTest : public ::testing::Test
{
protected:
  // ASSERT in SetUp stops the test, so no test body runs against a project that failed to load.
  void SetUp() override { ASSERT_TRUE(project.Ok()); }
  // The flag is static, so it is reset here as well, in case a test that set it stops before
  // resetting it itself.
  void TearDown() override { OPCUtils::SUPPORT_EXTENSIONS = false; }

  // The panel is created once and then re-initialised for each method, as selecting another tree
  // node would; a second call drops the working copy of the first.
  wxPanelMethod* Show(MethodDesign* method, NodeType kind = NodeTypeChildMethod)
  {
    if (!panel)
      panel = new wxPanelMethod(project.Frame());
    // Edit rights come from IsUserNodeOwner, and the last argument is true only for a child
    // method.
    panel->Init(project.Manager(), method, project.Model(), wxTreeItemId(), nullptr,
                OPCUtils::IsUserNodeOwner(method, project.Model()), kind == NodeTypeChildMethod);
    // PopulateData fills the argument lists and the check box from the method just given to Init.
    panel->PopulateData();
    return panel;
  }

  // Runs a popup command on a list as the menu would.
  void Command(wxListView* list, int command)
  {
    // The menu is built for the given list and passed as the event object, so OnPopupList can find
    // the list through the menu's client data.
    std::unique_ptr<wxMenu> menu = panel->BuildPopupMenu(list);
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(menu.get());
    panel->OnPopupList(event);
  }

  // The DI method that the tests call InitLock, with one String input and one Int32 output.
  MethodDesign* InitLock() { return project.FindAs<MethodDesign>("6393", kDiNs); }

  LogCapture log; // keeps the log lines out of the test output
  // The DI nodeset is opened as the user's own project, so its methods can be edited.
  EditorProject project{"Opc.Ua.Di.NodeSet2.xml"};
  wxPanelMethod* panel = nullptr; // a child of the project's frame
};

TEST_F(MethodPanelTest, ArgumentListsShowTheMethodsArgumentsAsTheAddressSpaceHoldsThem)
{
  MethodDesign* method = InitLock();
  ASSERT_NE(nullptr, method);
  Show(method);
  // The names are read back from the address space, so the lists are checked against what the
  // compiler produced rather than against the model alone.
  const std::vector<std::string> inputs = SpaceArgumentNames(project, method, true);
  const std::vector<std::string> outputs = SpaceArgumentNames(project, method, false);
  ASSERT_FALSE(inputs.empty());
  ASSERT_FALSE(outputs.empty());
  EXPECT_EQ(inputs, Column(panel->listInput, 0));
  EXPECT_EQ(outputs, Column(panel->listOutput, 0));
  // InitLock(Context String) -> InitLockStatus Int32
  EXPECT_EQ(std::vector<std::string>{"String"}, Column(panel->listInput, 1));
  EXPECT_EQ(std::vector<std::string>{"Int32"}, Column(panel->listOutput, 1));
  // Column 3 holds the argument's value rank.
  EXPECT_EQ(std::vector<std::string>{"Scalar"}, Column(panel->listInput, 3));
  EXPECT_FALSE(panel->IsInheritedRow(panel->listInput, 0));
  // The method belongs to the user's model, so the flag can be changed; it starts out unset.
  EXPECT_TRUE(panel->chkNonExecutable->IsEnabled());
  EXPECT_FALSE(panel->chkNonExecutable->GetValue());
}

TEST_F(MethodPanelTest, AStandardMethodIsReadOnly)
{
  MethodDesign* method = project.FindAs<MethodDesign>("11489", kBaseNs); // ServerType's GetMonitoredItems
  ASSERT_NE(nullptr, method);
  Show(method);
  EXPECT_EQ(std::vector<std::string>{"SubscriptionId"}, Column(panel->listInput, 0));
  // Both the flag and the browse name are disabled for a method of the base namespace.
  EXPECT_FALSE(panel->chkNonExecutable->IsEnabled());
  EXPECT_FALSE(panel->pnlNode->txtBrowseName->IsEnabled());
  // A right click opens no menu (it would block here otherwise).
  wxContextMenuEvent click(wxEVT_CONTEXT_MENU);
  panel->OnlistInputItemRClick(click);
}

TEST_F(MethodPanelTest, APopupOffersEditAndDeleteOnlyForOwnSelectedRows)
{
  MethodDesign* method = InitLock();
  ASSERT_NE(nullptr, method);
  Show(method);

  // With no row selected, the menu offers Add alone.
  std::unique_ptr<wxMenu> menu = panel->BuildPopupMenu(panel->listInput);
  EXPECT_EQ(panel->listInput, menu->GetClientData());
  EXPECT_EQ(1u, menu->GetMenuItemCount());
  EXPECT_NE(nullptr, menu->FindItem(wxPanelMethod::ID_POPUP_ADD));

  // Selecting an own row adds Edit and Delete, both enabled.
  panel->listInput->Select(0);
  menu = panel->BuildPopupMenu(panel->listInput);
  ASSERT_EQ(3u, menu->GetMenuItemCount());
  EXPECT_TRUE(menu->IsEnabled(wxPanelMethod::ID_POPUP_EDIT));
  EXPECT_TRUE(menu->IsEnabled(wxPanelMethod::ID_POPUP_DELETE));

  // Inherited rows: a child method whose type definition names a top-level method of the model.
  MethodDesign declaration(*method);
  declaration.StringId("InitLockDeclaration");
  declaration.SymbolicName(xml_schema::qname(kDiNs, "InitLockDeclaration"));
  project.Model()->Method().push_back(declaration);
  MethodDesign* child = project.FindAs<MethodDesign>("6166", kDiNs);
  ASSERT_NE(nullptr, child);
  OPCUtils::SetTypeDef(child, "InitLockDeclaration", kDiNs, NodeIdTypeString);
  Show(child);
  // The child's own arguments come first, and the declaration's single input follows as one
  // inherited row.
  const long own = static_cast<long>(child->InputArguments()->Argument().size());
  ASSERT_EQ(own + 1, panel->listInput->GetItemCount());
  EXPECT_FALSE(panel->IsInheritedRow(panel->listInput, own - 1));
  EXPECT_TRUE(panel->IsInheritedRow(panel->listInput, own));
  // Inherited rows are marked with a light grey background.
  EXPECT_EQ(*wxLIGHT_GREY, panel->listInput->GetItemBackgroundColour(own));
  panel->listInput->Select(own);
  menu = panel->BuildPopupMenu(panel->listInput);
  ASSERT_EQ(3u, menu->GetMenuItemCount());
  EXPECT_FALSE(menu->IsEnabled(wxPanelMethod::ID_POPUP_EDIT));
  EXPECT_FALSE(menu->IsEnabled(wxPanelMethod::ID_POPUP_DELETE));
  // A delete sent all the same leaves the inherited argument where it is.
  Command(panel->listInput, wxPanelMethod::ID_POPUP_DELETE);
  // The count is unchanged, so DeleteParameter refuses an inherited row even when the menu entry
  // is bypassed.
  EXPECT_EQ(own + 1, panel->listInput->GetItemCount());
}

TEST_F(MethodPanelTest, EditsLiveInTheWorkingCopyUntilUpdateAndAreDroppedByANewSelection)
{
  MethodDesign* method = InitLock();
  ASSERT_NE(nullptr, method);
  const std::vector<std::string> before = Names(method->InputArguments());
  Show(method);

  // wxTEST_DIALOG runs the Add command and expects exactly one modal dialog, which FillArgument
  // handles.
  wxTEST_DIALOG(Command(panel->listInput, wxPanelMethod::ID_POPUP_ADD), FillArgument("Timeout", "seconds"));
  EXPECT_EQ("Timeout", toStdString(panel->listInput->GetItemText(panel->listInput->GetItemCount() - 1, 0)));
  EXPECT_EQ(before, Names(method->InputArguments())); // not in the model yet

  // Another selection and back: the added argument is gone.
  Show(project.FindAs<MethodDesign>("6396", kDiNs));
  Show(method);
  // The list matches the model's names again, so the working copy was rebuilt from the model.
  EXPECT_EQ(before, Column(panel->listInput, 0));
}

TEST_F(MethodPanelTest, AddEditAndDeleteReachTheModelAndTheAddressSpaceOnUpdate)
{
  MethodDesign* method = InitLock();
  ASSERT_NE(nullptr, method);
  Show(method);
  // The one argument InitLock already had, which stays first throughout.
  const std::string first = Column(panel->listInput, 0).at(0);

  wxTEST_DIALOG(Command(panel->listInput, wxPanelMethod::ID_POPUP_ADD), FillArgument("Second", ""));
  wxTEST_DIALOG(Command(panel->listInput, wxPanelMethod::ID_POPUP_ADD), FillArgument("Third", ""));
  ASSERT_EQ((std::vector<std::string>{first, "Second", "Third"}), Column(panel->listInput, 0));

  // Edit cancelled: unchanged; edit with OK: the row shows the new name at once.
  panel->listInput->Select(2);
  // A dismissal with -1 acts as Cancel, so the row keeps its name.
  wxTEST_DIALOG(Command(panel->listInput, wxPanelMethod::ID_POPUP_EDIT), wxExpectDismissableModal<wxFieldDialog>(-1));
  EXPECT_EQ("Third", toStdString(panel->listInput->GetItemText(2, 0)));
  panel->listInput->Select(2);
  wxTEST_DIALOG(Command(panel->listInput, wxPanelMethod::ID_POPUP_EDIT), FillArgument("Last", "edited"));
  EXPECT_EQ("Last", toStdString(panel->listInput->GetItemText(2, 0)));
  // Column 2 shows the description.
  EXPECT_EQ("edited", toStdString(panel->listInput->GetItemText(2, 2)));

  // Delete the second of three.
  panel->listInput->Select(1);
  Command(panel->listInput, wxPanelMethod::ID_POPUP_DELETE);
  EXPECT_EQ((std::vector<std::string>{first, "Last"}), Column(panel->listInput, 0));
  // The delete leaves its trace in the captured log.
  EXPECT_TRUE(log.Has("wxPanelMethod::DeleteParameter()"));

  panel->chkNonExecutable->SetValue(true);
  // UpdateData writes the working copy and the flag into the model and reports success.
  ASSERT_TRUE(panel->UpdateData());
  EXPECT_EQ((std::vector<std::string>{first, "Last"}), Names(method->InputArguments()));
  ASSERT_TRUE(method->NonExecutable().present());
  EXPECT_TRUE(*method->NonExecutable());

  // UpdateNode rebuilds the method's node, after which the address space must show the model's two
  // inputs and its unchanged outputs.
  project.Compiler()->UpdateNode(method, NodeTypeChildMethod);
  EXPECT_EQ((std::vector<std::string>{first, "Last"}), SpaceArgumentNames(project, method, true));
  EXPECT_EQ(Names(method->OutputArguments()), SpaceArgumentNames(project, method, false));
  uasdk::Status_t status;
  const IntrusivePtr_t<uasdk::Method_t> handle =
    uasdk::Method_t::Get(project.SpaceNode(method), project.AddressSpace(), status);
  ASSERT_TRUE(handle.is_set());
  // A stored NonExecutable of true makes the node's Executable false.
  EXPECT_FALSE(handle->GetMethodNode()->Executable());
}

TEST_F(MethodPanelTest, AMethodWithoutArgumentListsGetsEmptyOnesAndAnAbsentFlagIsStoredAsFalse)
{
  MethodDesign* method = InitLock();
  ASSERT_NE(nullptr, method);
  // Every optional element is removed, so that Show has to cope with a method that has none of
  // them.
  method->InputArguments().reset();
  method->OutputArguments().reset();
  method->NonExecutable().reset();
  Show(method);
  // Showing the method adds empty argument lists to the model.
  EXPECT_TRUE(method->InputArguments().present());
  EXPECT_TRUE(method->OutputArguments().present());
  EXPECT_EQ(0, panel->listInput->GetItemCount());
  EXPECT_FALSE(panel->chkNonExecutable->GetValue());
  ASSERT_TRUE(panel->UpdateData());
  ASSERT_TRUE(method->NonExecutable().present());
  // An absent flag is written back as an explicit false.
  EXPECT_FALSE(*method->NonExecutable());
}

TEST_F(MethodPanelTest, ARefusedExtensionXmlLeavesTheArgumentsAndTheFlag)
{
  // With extensions enabled, UpdateData also checks the extension XML.
  OPCUtils::SUPPORT_EXTENSIONS = true;
  MethodDesign* method = InitLock();
  ASSERT_NE(nullptr, method);
  const std::vector<std::string> before = Names(method->InputArguments());
  Show(method);
  panel->listInput->Select(0);
  Command(panel->listInput, wxPanelMethod::ID_POPUP_DELETE);
  panel->chkNonExecutable->SetValue(true);
  // A root element other than the one expected makes the extension XML invalid.
  panel->pnlNode->txtExtensionsXML->SetValue("<NotExtensions/>");
  bool accepted = true;
  // UpdateData shows an error box, which ExpectMessage answers, and refuses the update.
  wxTEST_DIALOG(accepted = panel->UpdateData(),
                ExpectMessage("Extensions XML is invalid. Node update canceled.", "Update Error"));
  // Reset before the checks; TearDown resets it as well.
  OPCUtils::SUPPORT_EXTENSIONS = false;
  EXPECT_FALSE(accepted);
  EXPECT_EQ(before, Names(method->InputArguments()));
  // The model's flag stays absent or false, so none of the panel's edits reached it.
  EXPECT_FALSE(method->NonExecutable().present() && *method->NonExecutable());
  // The edits stay in the panel.
  EXPECT_EQ(before.size() - 1, static_cast<size_t>(panel->listInput->GetItemCount()));
}

// wxGTK's list sends an item right click (then a context-menu event) for a click on a row: the
// row becomes the one Edit and Delete act on.
TEST_F(MethodPanelTest, ARightClickOnARowSelectsIt)
{
  MethodDesign* method = project.FindAs<MethodDesign>("11489", kBaseNs); // its output list has two rows
  ASSERT_NE(nullptr, method);
  Show(method);
  ASSERT_GE(panel->listOutput->GetItemCount(), 2);
  // A synthetic item right-click on row 1; m_itemIndex is the row the handler reads.
  wxListEvent click(wxEVT_LIST_ITEM_RIGHT_CLICK, panel->listOutput->GetId());
  click.SetEventObject(panel->listOutput);
  click.m_itemIndex = 1;
  // ProcessEvent sends the event through the list's handlers, as a real click would.
  panel->listOutput->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(1, panel->listOutput->GetFirstSelected());
}

} // namespace
