// The method panel: binding, the argument lists and their popup menu, writing back.
#include "editors/panels/wxPanelMethod.h"
#include "editors/dialogs/wxFieldDialog.h"
#include "editors/panels/wxPanelNode.h"

#include "tree/INodesetMgr.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/menu.h>

#include <cstdio>

namespace {

// Inherited rows are marked only by this background colour, and IsInheritedRow recognises them by
// comparing against the same value, so both must go through this function.
const wxColour& InheritedColour() { return *wxLIGHT_GREY; }

} // namespace

void wxPanelMethod::Init(std::shared_ptr<INodesetMgr> nodesetMgr, MethodDesign* method, ModelDesign* model,
                         wxTreeItemId treeItemId, wxFrameMain* frameMain, bool editable, bool hasTypeDefinition)
{
  m_method = method;
  m_model = model;
  m_treeItemId = treeItemId;
  m_frameMain = frameMain;
  m_editable = editable;
  m_hasTypeDefinition = hasTypeDefinition;
  m_nodesetMgr = nodesetMgr;

  pnlNode->Init(nodesetMgr, method, model, treeItemId, frameMain, editable, true, false, false);
  chkNonExecutable->Enable(editable);

  // Giving the method empty argument lists before copying it means the working copy starts with
  // both lists present.
  if (!method->InputArguments().present())
    method->InputArguments(ListOfArguments());
  if (!method->OutputArguments().present())
    method->OutputArguments(ListOfArguments());
  // Add, Edit and Delete change only this copy, so the method stays as it was until UpdateData; a
  // later Init replaces the copy and drops any edits not yet written back.
  m_workingCopy.reset(new MethodDesign(*method));
  Clear();
}

void wxPanelMethod::Clear() { pnlNode->Clear(); }

void wxPanelMethod::PopulateData()
{
  pnlNode->PopulateData();
  pnlNode->PopulateReferences(nullptr);
  // A method with no flag shows the box unchecked.
  chkNonExecutable->SetValue(m_method->NonExecutable().present() && *m_method->NonExecutable());
  PopulateInputArgs();
  PopulateOutputArgs();
}

// The list is created on demand, so callers always get a list. The reference points into the
// working copy and lasts only as long as that copy.
ListOfArguments& wxPanelMethod::WorkingArguments(bool input)
{
  if (input)
  {
    if (!m_workingCopy->InputArguments().present())
      m_workingCopy->InputArguments(ListOfArguments());
    return *m_workingCopy->InputArguments();
  }
  if (!m_workingCopy->OutputArguments().present())
    m_workingCopy->OutputArguments(ListOfArguments());
  return *m_workingCopy->OutputArguments();
}

void wxPanelMethod::PopulateInputArgs() { PopulateArgs(listInput, true); }

void wxPanelMethod::PopulateOutputArgs() { PopulateArgs(listOutput, false); }

void wxPanelMethod::PopulateArgs(wxListView* list, bool input)
{
  list->DeleteAllItems();
  // Before Init there is no working copy, so the list is just left empty.
  if (!m_workingCopy)
    return;
  int row = 0;
  // Each row carries the address of a Parameter in the working copy. This is why every change to
  // the sequence is followed by a refill.
  for (Parameter& parameter : WorkingArguments(input).Argument())
    SetListItemParameter(&parameter, list, row++, false);

  // A child method's type definition names a top-level method of the model, whose arguments the
  // child inherits.
  const std::string typeDefinition = OPCUtils::GetName(m_workingCopy->TypeDefinition(), "");
  const std::string typeDefinitionNamespace = OPCUtils::GetNamespaceT(m_workingCopy->TypeDefinition());
  // With an empty type-definition name, or no model, only the method's own rows are shown.
  if (typeDefinition.empty() || !m_model)
    return;
  for (MethodDesign& method : m_model->Method())
  {
    // A method matches only when both its string id and its namespace equal those of the type
    // definition.
    if (OPCUtils::GetStringId(&method) != typeDefinition || OPCUtils::GetNamespace(&method) != typeDefinitionNamespace)
      continue;
    MethodDesign::InputArguments_optional& arguments = input ? method.InputArguments() : method.OutputArguments();
    if (arguments.present())
    {
      // Inherited rows continue the row count after the own rows and point into the model's
      // method, not the working copy. For example, two own arguments fill rows 0 and 1, and
      // inherited ones start at row 2.
      for (Parameter& parameter : arguments->Argument())
        SetListItemParameter(&parameter, list, row++, true);
    }
    // Only the first matching method contributes rows.
    break;
  }
}

void wxPanelMethod::SetListItemParameter(Parameter* parameter, wxListView* list, int row, bool inherited)
{
  wxListItem item;
  item.SetId(row);
  item.SetData(parameter);
  if (inherited)
    item.SetBackgroundColour(InheritedColour());
  item.SetText(parameter->Name().present() ? toWxString(*parameter->Name()) : wxString());
  // The index that InsertItem returns, not the requested row, is used to fill the other columns.
  const long index = list->InsertItem(item);

  // An argument without data type shows an empty cell.
  const std::string dataType = OPCUtils::GetName(parameter->DataType(), "");
  if (!dataType.empty() && m_nodesetMgr)
  {
    // When the parameter gives no node id kind, the lookup is made with NodeIdTypeNotSet.
    const int kind = parameter->DataTypeNodeIdType().present() ? *parameter->DataTypeNodeIdType() : NodeIdTypeNotSet;
    list->SetItem(index, 1,
                  toWxString(m_nodesetMgr->GetBrowseName(dataType, OPCUtils::GetNamespaceT(parameter->DataType()),
                                                         static_cast<NodeIdType>(kind))));
  }
  if (parameter->Description().present())
    list->SetItem(index, 2, toWxString(OPCUtils::GetString(*parameter->Description())));
  // ValueRank is written for every row, while the description and array dimensions columns stay
  // empty when absent.
  list->SetItem(index, 3, toWxString(OPCUtils::GetString(parameter->ValueRank())));
  if (parameter->ArrayDimensions().present())
    list->SetItem(index, 4, toWxString(*parameter->ArrayDimensions()));
}

void wxPanelMethod::AddParameter(const Parameter& parameter, bool input)
{
  // The parameter is copied in; the refill that follows makes every row point at the current
  // elements.
  WorkingArguments(input).Argument().push_back(parameter);
  PopulateArgs(input ? listInput : listOutput, input);
}

void wxPanelMethod::DeleteParameter(bool input)
{
  wxLogMessage("%s", "wxPanelMethod::DeleteParameter()");
  wxListView* list = input ? listInput : listOutput;
  const long row = list->GetFirstSelected();
  if (row < 0)
    return;
  // The argument is found by address. An inherited row's address is not in the working copy, so
  // selecting one removes nothing.
  const Parameter* selected = reinterpret_cast<const Parameter*>(list->GetItemData(row));
  ListOfArguments::Argument_sequence& arguments = WorkingArguments(input).Argument();
  for (auto it = arguments.begin(); it != arguments.end(); ++it)
  {
    if (&*it == selected)
    {
      arguments.erase(it);
      break;
    }
  }
  // The list is not refilled here; OnPopupList refills both lists after every command.
  list->Hide();
  list->Show();
}

bool wxPanelMethod::IsInheritedRow(wxListView* list, long row) const
{
  // A negative row, meaning no selection, never counts as inherited.
  return row >= 0 && list->GetItemBackgroundColour(row) == InheritedColour();
}

std::unique_ptr<wxMenu> wxPanelMethod::BuildPopupMenu(wxListView* list)
{
  std::unique_ptr<wxMenu> menu(new wxMenu());
  // The menu carries its list so that OnPopupList can tell which list the command is for.
  menu->SetClientData(list);
  menu->Append(ID_POPUP_ADD, _("Add"));
  const long selected = list->GetFirstSelected();
  if (selected >= 0)
  {
    const bool own = !IsInheritedRow(list, selected);
    menu->Append(ID_POPUP_EDIT, _("Edit"))->Enable(own);
    menu->Append(ID_POPUP_DELETE, _("Delete"))->Enable(own);
  }
  // The handler is bound on the menu itself, so the event object that OnPopupList receives is this
  // menu.
  menu->Bind(wxEVT_MENU, &wxPanelMethod::OnPopupList, this);
  return menu;
}

void wxPanelMethod::OpenPopupMenu(wxListView* list)
{
  // A panel that is not editable shows no menu.
  if (!m_editable)
    return;
  std::unique_ptr<wxMenu> menu = BuildPopupMenu(list);
  PopupMenu(menu.get());
}

void wxPanelMethod::OnListItemRightClick(wxListEvent& event)
{
  // The row under the mouse becomes the one that Edit and Delete act on.
  wxListView* list = wxDynamicCast(event.GetEventObject(), wxListView);
  if (list && event.GetIndex() >= 0)
    list->Select(event.GetIndex());
  // Skipping lets the control go on handling the click, so the context-menu event that opens the
  // popup still follows.
  event.Skip();
}

void wxPanelMethod::OnlistInputItemRClick(wxCommandEvent& /*event*/) { OpenPopupMenu(listInput); }

void wxPanelMethod::OnlistOutputItemRClick(wxCommandEvent& /*event*/) { OpenPopupMenu(listOutput); }

void wxPanelMethod::OnPopupList(wxCommandEvent& event)
{
  wxMenu* menu = wxDynamicCast(event.GetEventObject(), wxMenu);
  wxListView* list = menu ? static_cast<wxListView*>(menu->GetClientData()) : nullptr;
  if (!list || !m_workingCopy)
    return;
  // Any list other than listInput is treated as the output list.
  const bool input = list == listInput;
  const std::string title = input ? "Input Parameter" : "Output Parameter";

  const int command = event.GetId();
  if (command == ID_POPUP_ADD)
  {
    wxFieldDialog dialog(m_nodesetMgr, m_model, this, title, nullptr, false, wxID_ANY);
    // Only a modal result of 0 adds the dialog's parameter.
    if (dialog.ShowModal() == 0)
      AddParameter(dialog.GetParameter(), input);
  }
  else if (command == ID_POPUP_EDIT)
  {
    const long row = list->GetFirstSelected();
    // Inherited rows belong to another method of the model: they are never edited here.
    if (row >= 0 && !IsInheritedRow(list, row))
    {
      Parameter* parameter = reinterpret_cast<Parameter*>(list->GetItemData(row));
      // The dialog gets the row's parameter, which lives in the working copy, so changes made
      // there reach the copy directly.
      wxFieldDialog dialog(m_nodesetMgr, m_model, this, title, parameter, false, wxID_ANY);
      dialog.ShowModal();
    }
  }
  else if (command == ID_POPUP_DELETE)
  {
    DeleteParameter(input);
  }
  else
  {
    std::fprintf(stderr, "This is a bug. Popup menu selection not implemented.\n");
  }
  // Both lists are refilled after every command, including after a delete, which leaves the
  // deleted row's stored address out of date.
  PopulateInputArgs();
  PopulateOutputArgs();
}

bool wxPanelMethod::UpdateData()
{
  // The node panel is checked first, so if it refuses, nothing of the method is changed.
  if (!pnlNode->UpdateData(""))
    return false;
  // Only the arguments are carried back; the lists' own attributes (argument node ids) stay.
  if (!m_method->InputArguments().present())
    m_method->InputArguments(ListOfArguments());
  if (!m_method->OutputArguments().present())
    m_method->OutputArguments(ListOfArguments());
  // Only the Argument sequences are replaced, so the other attributes of the method's argument
  // lists stay.
  m_method->InputArguments()->Argument() = WorkingArguments(true).Argument();
  m_method->OutputArguments()->Argument() = WorkingArguments(false).Argument();
  // The flag is always written, so a method that had no flag ends up with an explicit value.
  m_method->NonExecutable(chkNonExecutable->GetValue());
  return true;
}
