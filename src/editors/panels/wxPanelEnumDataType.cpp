#include "editors/panels/wxPanelEnumDataType.h"

#include "editors/dialogs/wxEnumDialog.h"
#include "editors/panels/wxPanelNode.h"
#include "editors/panels/wxPanelType.h"
#include "tree/INodesetMgr.h"
#include "tree/NodeType.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <climits>
#include <utility>

int wxPanelEnumDataType::ID_PANEL_TYPE = wxID_NONE;
int wxPanelEnumDataType::ID_POPUP_ADD = wxID_NONE;
int wxPanelEnumDataType::ID_POPUP_EDIT = wxID_NONE;
int wxPanelEnumDataType::ID_POPUP_DELETE = wxID_NONE;
int wxPanelEnumDataType::ID_POPUP_MOVE_UP = wxID_NONE;
int wxPanelEnumDataType::ID_POPUP_MOVE_DOWN = wxID_NONE;

namespace {

// The value of an element for the suggestion: an element without one counts as 0.
int ValueOf(const Parameter& element)
{
  return element.Identifier().present() ? static_cast<int>(*element.Identifier()) : 0;
}

// The first element other than skip with the same name, -1 when there is none.
long FindSameName(const ListOfFields::Field_sequence& elements, const Parameter& element, long skip)
{
  if (!element.Name().present())
    return -1;
  for (size_t i = 0; i < elements.size(); ++i)
  {
    if (static_cast<long>(i) != skip && elements[i].Name().present() && *elements[i].Name() == *element.Name())
      return static_cast<long>(i);
  }
  return -1;
}

// The first element other than skip with the same value, -1 when there is none.
long FindSameValue(const ListOfFields::Field_sequence& elements, const Parameter& element, long skip)
{
  if (!element.Identifier().present())
    return -1;
  for (size_t i = 0; i < elements.size(); ++i)
  {
    if (static_cast<long>(i) != skip && elements[i].Identifier().present() &&
        *elements[i].Identifier() == *element.Identifier())
      return static_cast<long>(i);
  }
  return -1;
}

} // namespace

void wxPanelEnumDataType::AllocateIds()
{
  static bool allocated = false;
  if (allocated)
    return;
  allocated = true;
  for (int* id :
       {&ID_PANEL_TYPE, &ID_POPUP_ADD, &ID_POPUP_EDIT, &ID_POPUP_DELETE, &ID_POPUP_MOVE_UP, &ID_POPUP_MOVE_DOWN})
    *id = wxNewId();
}

wxPanelEnumDataType::wxPanelEnumDataType(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
  AllocateIds();
  Create(parent, id, pos, size, wxTAB_TRAVERSAL, _T("id"));
  BuildLayout();
  m_fieldsList = m_panelType->pnlNode->GetFieldListView();
  ConnectHandlers();
}

void wxPanelEnumDataType::ConnectHandlers()
{
  // The generic list control of wxGTK reports a right click on a row and on the empty space below
  // the rows alike, as an item right click (index -1 for the empty space).
  m_fieldsList->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &wxPanelEnumDataType::OnListFieldRightClick, this);
  m_fieldsList->Bind(wxEVT_LIST_COL_RIGHT_CLICK, &wxPanelEnumDataType::OnListFieldRightClick, this);
  for (int id : {ID_POPUP_ADD, ID_POPUP_EDIT, ID_POPUP_DELETE, ID_POPUP_MOVE_UP, ID_POPUP_MOVE_DOWN})
    Bind(wxEVT_MENU, &wxPanelEnumDataType::OnPopupList, this, id);
}

void wxPanelEnumDataType::Init(std::shared_ptr<INodesetMgr> nodesetMgr, DataTypeDesign* dataType, ModelDesign* model,
                               wxTreeItemId treeItemId, wxFrameMain* frameMain, bool editable)
{
  m_fieldsList->ClearAll();
  m_fieldsList->InsertColumn(0, _("Name"), wxLIST_FORMAT_LEFT, 300);
  m_fieldsList->InsertColumn(1, _("Value"), wxLIST_FORMAT_LEFT, 200);
  m_fieldsList->InsertColumn(2, _("Description"), wxLIST_FORMAT_LEFT, 300);

  m_dataType = dataType;
  m_model = model;
  m_treeItem = treeItemId;
  m_frame = frameMain;
  m_editable = editable;

  m_panelType->Init(std::move(nodesetMgr), dataType, model, treeItemId, frameMain, editable, false, true);

  // Only the working copy gains an empty list of values; showing a node leaves it as it is.
  m_workingCopy = std::make_unique<DataTypeDesign>(*dataType);
  if (!m_workingCopy->Fields().present())
    m_workingCopy->Fields(ListOfFields());
}

void wxPanelEnumDataType::PopulateData()
{
  wxLogMessage("%s", "wxPanelEnumDataType::PopulateData()");
  PopulateChildrenFields();
  m_panelType->PopulateData(NodeTypeEnumDataType);
}

bool wxPanelEnumDataType::UpdateData()
{
  const auto& elements = m_workingCopy->Fields()->Field();
  for (size_t i = 0; i < elements.size(); ++i)
  {
    if (FindSameName(elements, elements[i], static_cast<long>(i)) >= 0)
    {
      wxMessageBox(wxString::Format(_("The enumeration has more than one element named \"%s\". Node update canceled."),
                                    toWxString(*elements[i].Name())),
                   _("Update Error"), wxOK | wxICON_ERROR, this);
      return false;
    }
    if (FindSameValue(elements, elements[i], static_cast<long>(i)) >= 0)
    {
      wxMessageBox(wxString::Format(_("The enumeration uses the value %d more than once. Node update canceled."),
                                    static_cast<int>(*elements[i].Identifier())),
                   _("Update Error"), wxOK | wxICON_ERROR, this);
      return false;
    }
  }
  if (!m_panelType->UpdateData("EnumDataType"))
    return false;
  // An enumeration that had no list of values and still has no value keeps having none.
  if (m_dataType->Fields().present() || !elements.empty())
    m_dataType->Fields(*m_workingCopy->Fields());
  return true;
}

void wxPanelEnumDataType::PopulateChildrenFields()
{
  m_fieldsList->DeleteAllItems();
  long row = 0;
  PopulateChildrenFieldsListCtrl(m_workingCopy->Fields()->Field(), row);
}

void wxPanelEnumDataType::PopulateChildrenFieldsListCtrl(ListOfFields::Field_sequence& fields, long& row)
{
  for (Parameter& element : fields)
  {
    SetChildrenFieldItemNodeValues(&element, row);
    ++row;
  }
}

void wxPanelEnumDataType::SetChildrenFieldItemNodeValues(Parameter* element, long row)
{
  m_fieldsList->InsertItem(row, toWxString(OPCUtils::GetString(element->Name())));
  m_fieldsList->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(element));
  m_fieldsList->SetItem(row, 1, toWxString(OPCUtils::GetString(element->Identifier())));
  m_fieldsList->SetItem(row, 2,
                        element->Description().present() ? toWxString(OPCUtils::GetString(*element->Description()))
                                                         : toWxString(OPCUtils::NOT_PRESENT));
}

long wxPanelEnumDataType::GetSelectedRow() const
{
  return m_fieldsList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void wxPanelEnumDataType::GetLastValueIncrement(int& lastValue, int& step) const
{
  lastValue = -1;
  step = 1;
  const auto& elements = m_workingCopy->Fields()->Field();
  const size_t count = elements.size();
  if (count == 1)
  {
    lastValue = ValueOf(elements[0]);
  }
  else if (count >= 2)
  {
    lastValue = ValueOf(elements[count - 1]);
    const long long difference = static_cast<long long>(lastValue) - ValueOf(elements[count - 2]);
    step = difference > INT_MAX ? INT_MAX : difference < INT_MIN ? INT_MIN : static_cast<int>(difference);
  }
}

int wxPanelEnumDataType::SuggestNextValue() const
{
  int lastValue = 0;
  int step = 0;
  GetLastValueIncrement(lastValue, step);
  const long long next = static_cast<long long>(lastValue) + step;
  return next > INT_MAX ? INT_MAX : next < INT_MIN ? INT_MIN : static_cast<int>(next);
}

void wxPanelEnumDataType::MoveParameter(bool up)
{
  const long row = GetSelectedRow();
  auto& elements = m_workingCopy->Fields()->Field();
  const long count = static_cast<long>(elements.size());
  if (row < 0 || row >= count || (up && row == 0) || (!up && row >= count - 1))
    return;
  const Parameter moved(elements[static_cast<size_t>(row)]);
  elements.erase(elements.begin() + row);
  elements.insert(elements.begin() + (up ? row - 1 : row + 1), moved);
  PopulateChildrenFields();
}

void wxPanelEnumDataType::DeleteParameter()
{
  const long row = GetSelectedRow();
  auto& elements = m_workingCopy->Fields()->Field();
  if (row < 0 || row >= static_cast<long>(elements.size()))
    return;
  elements.erase(elements.begin() + row);
  PopulateChildrenFields();
}

bool wxPanelEnumDataType::AcceptParameter(const Parameter& element, long row)
{
  auto& elements = m_workingCopy->Fields()->Field();
  if (row >= static_cast<long>(elements.size()))
    return false;
  const long sameName = FindSameName(elements, element, row);
  if (sameName >= 0)
  {
    wxMessageBox(wxString::Format(_("An element named \"%s\" already exists."), toWxString(*element.Name())),
                 _("Enum Element"), wxOK | wxICON_ERROR, this);
    return false;
  }
  const long sameValue = FindSameValue(elements, element, row);
  if (sameValue >= 0)
  {
    wxMessageBox(wxString::Format(_("The value %d is already used by \"%s\"."), static_cast<int>(*element.Identifier()),
                                  toWxString(OPCUtils::GetString(elements[static_cast<size_t>(sameValue)].Name()))),
                 _("Enum Element"), wxOK | wxICON_ERROR, this);
    return false;
  }
  if (row < 0)
    elements.push_back(element);
  else
    elements[static_cast<size_t>(row)] = element;
  PopulateChildrenFields();
  return true;
}

void wxPanelEnumDataType::AddParameter()
{
  int lastValue = 0;
  int step = 0;
  GetLastValueIncrement(lastValue, step);
  wxEnumDialog dialog(m_model, this, SuggestNextValue(), step, nullptr);
  if (dialog.ShowModal() == 0)
    AcceptParameter(dialog.GetParameter(), -1);
}

void wxPanelEnumDataType::EditParameter()
{
  const long row = GetSelectedRow();
  auto& elements = m_workingCopy->Fields()->Field();
  if (row < 0 || row >= static_cast<long>(elements.size()))
    return;
  // The dialog edits a copy, so that a refused name or value leaves the element as it was.
  Parameter edited(elements[static_cast<size_t>(row)]);
  wxEnumDialog dialog(m_model, this, 0, 1, &edited);
  if (dialog.ShowModal() == 0)
    AcceptParameter(edited, row);
}

std::unique_ptr<wxMenu> wxPanelEnumDataType::BuildFieldsPopupMenu() const
{
  auto menu = std::make_unique<wxMenu>();
  const bool selected = GetSelectedRow() >= 0;
  menu->Append(ID_POPUP_ADD, _("Add"));
  menu->Append(ID_POPUP_EDIT, _("Edit"))->Enable(selected);
  menu->Append(ID_POPUP_DELETE, _("Delete"))->Enable(selected);
  menu->Append(ID_POPUP_MOVE_UP, _("Move Up"))->Enable(selected);
  menu->Append(ID_POPUP_MOVE_DOWN, _("Move Down"))->Enable(selected);
  return menu;
}

void wxPanelEnumDataType::OnListFieldRightClick(wxListEvent&)
{
  if (!m_editable)
    return;
  std::unique_ptr<wxMenu> menu = BuildFieldsPopupMenu();
  PopupMenu(menu.get());
}

void wxPanelEnumDataType::OnPopupList(wxCommandEvent& event)
{
  const int id = event.GetId();
  if (id == ID_POPUP_ADD)
    AddParameter();
  else if (id == ID_POPUP_EDIT)
    EditParameter();
  else if (id == ID_POPUP_DELETE)
    DeleteParameter();
  else if (id == ID_POPUP_MOVE_UP)
    MoveParameter(true);
  else if (id == ID_POPUP_MOVE_DOWN)
    MoveParameter(false);
  PopulateChildrenFields();
}
