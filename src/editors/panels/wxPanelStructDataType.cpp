/*
 * Edits a structured data type whose fields live in a working copy of the node. Init makes the
 * copy, and the list, popup menu and field dialog change only that copy. UpdateData checks that
 * field names are unique, lets the common type panel write its part, then copies the fields into
 * the node. The list is rebuilt from the copy after every change, each row carrying a pointer to
 * its field. Init must precede PopulateData and UpdateData, which use the copy.
 */
#include "editors/panels/wxPanelStructDataType.h"

#include "editors/dialogs/wxFieldDialog.h"
#include "editors/panels/wxPanelNode.h"
#include "editors/panels/wxPanelType.h"
#include "tree/INodesetMgr.h"
#include "tree/NodeType.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include "uasdk/OpcUaIds.h"

#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>
#include <vector>

int wxPanelStructDataType::ID_PANEL_TYPE = wxID_NONE;
int wxPanelStructDataType::ID_STATICTEXT1 = wxID_NONE;
int wxPanelStructDataType::ID_TEXTCTRL1 = wxID_NONE;
int wxPanelStructDataType::ID_STATICTEXT2 = wxID_NONE;
int wxPanelStructDataType::ID_TEXTCTRL2 = wxID_NONE;
int wxPanelStructDataType::ID_STATICTEXT3 = wxID_NONE;
int wxPanelStructDataType::ID_TEXTCTRL3 = wxID_NONE;
int wxPanelStructDataType::ID_POPUP_ADD = wxID_NONE;
int wxPanelStructDataType::ID_POPUP_EDIT = wxID_NONE;
int wxPanelStructDataType::ID_POPUP_DELETE = wxID_NONE;

namespace {

// The index of the first field other than skip whose name equals the name; -1 when there is none.
// Fields without a name never clash.
long FindFieldNamed(const ListOfFields::Field_sequence& fields, const Parameter::Name_optional& name, long skip)
{
  // An absent name returns -1 at once. Example: names a, b, a with name a and skip 0 give 2; with
  // skip 2 they give 0; with name b and skip 1 they give -1.
  if (!name.present())
    return -1;
  for (size_t i = 0; i < fields.size(); ++i)
  {
    if (static_cast<long>(i) != skip && fields[i].Name().present() && *fields[i].Name() == *name)
      return static_cast<long>(i);
  }
  return -1;
}

} // namespace

void wxPanelStructDataType::AllocateIds()
{
  static bool allocated = false;
  if (allocated)
    return;
  allocated = true;
  for (int* id : {&ID_PANEL_TYPE, &ID_STATICTEXT1, &ID_TEXTCTRL1, &ID_STATICTEXT2, &ID_TEXTCTRL2, &ID_STATICTEXT3,
                  &ID_TEXTCTRL3, &ID_POPUP_ADD, &ID_POPUP_EDIT, &ID_POPUP_DELETE})
    *id = wxNewId();
}

wxPanelStructDataType::wxPanelStructDataType(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
  AllocateIds();
  Create(parent, id, pos, size, wxTAB_TRAVERSAL, _T("id"));
  BuildLayout();
  // The fields list is borrowed from the type panel's node panel, so BuildLayout must have created
  // it before the handlers are bound.
  m_fieldsList = m_panelType->pnlNode->GetFieldListView();
  ConnectHandlers();
}

void wxPanelStructDataType::ConnectHandlers()
{
  // The generic list control of wxGTK reports a right click on a row (which it selects first) and
  // on the empty space below the rows as a context menu event of the list (a row also sends an
  // item right click, which is left alone so that one click opens one menu); the column headers
  // send a column right click only.
  m_fieldsList->Bind(wxEVT_CONTEXT_MENU, &wxPanelStructDataType::OnListFieldRightClick, this);
  m_fieldsList->Bind(wxEVT_LIST_COL_RIGHT_CLICK, &wxPanelStructDataType::OnListFieldRightClick, this);
  // The three menu items are bound on this panel, the window that PopupMenu shows the menu for.
  for (int id : {ID_POPUP_ADD, ID_POPUP_EDIT, ID_POPUP_DELETE})
    Bind(wxEVT_MENU, &wxPanelStructDataType::OnPopupList, this, id);
}

void wxPanelStructDataType::Init(std::shared_ptr<INodesetMgr> nodesetMgr, DataTypeDesign* dataType, ModelDesign* model,
                                 wxTreeItemId treeItemId, wxFrameMain* frameMain, bool editable)
{
  wxLogMessage("%s", "wxPanelStructDataType::Init()");
  // ClearAll drops the columns too, so each Init sets them up anew and a rebinding never doubles
  // them.
  m_fieldsList->ClearAll();
  m_fieldsList->InsertColumn(0, _("Name"), wxLIST_FORMAT_LEFT, 150);
  m_fieldsList->InsertColumn(1, _("DataType"), wxLIST_FORMAT_LEFT, 150);
  m_fieldsList->InsertColumn(2, _("Description"), wxLIST_FORMAT_LEFT, 200);
  m_fieldsList->InsertColumn(3, _("ValueRank"), wxLIST_FORMAT_LEFT, 100);
  m_fieldsList->InsertColumn(4, _("ArrayDimensions"), wxLIST_FORMAT_LEFT, 100);

  m_dataType = dataType;
  m_model = model;
  m_treeItem = treeItemId;
  m_frame = frameMain;
  m_editable = editable;
  m_nodesetMgr = std::move(nodesetMgr);
  txtBinaryEncoding->ChangeValue(wxEmptyString);
  txtXmlEncoding->ChangeValue(wxEmptyString);
  txtJsonEncoding->ChangeValue(wxEmptyString);

  // The two trailing flags are the reverse of those the object and reference type panels pass.
  m_panelType->Init(m_nodesetMgr, dataType, model, treeItemId, frameMain, editable, false, true);

  // Only the working copy gains an empty list of fields; showing a node leaves it as it is.
  m_workingCopy = std::make_unique<DataTypeDesign>(*dataType);
  // Giving the copy a list lets every later step use Fields() without a presence check.
  if (!m_workingCopy->Fields().present())
    m_workingCopy->Fields(ListOfFields());
}

void wxPanelStructDataType::PopulateData()
{
  wxLogMessage("%s", "wxPanelStructDataType::PopulateData()");
  PopulateChildrenFields();
  m_panelType->PopulateData(NodeTypeStructDataType);
  ShowEncodings();
}

void wxPanelStructDataType::ShowEncodings()
{
  // The encodings the model lists, then those the address space joins to the type: a nodeset may
  // hold the HasEncoding reference on the encoding's side only, as the base nodeset does.
  std::vector<std::pair<xml_schema::qname, NodeIdType>> encodings;
  if (m_dataType->References().present())
  {
    for (const Reference& reference : m_dataType->References()->Reference())
    {
      // Only references whose type is HasEncoding in the OPC UA namespace are kept, each with its
      // target's stored kind.
      if (OPCUtils::GetStringFromQName(reference.ReferenceType()) == std::to_string(uasdk::OpcUaId_HasEncoding) &&
          OPCUtils::GetNamespace(reference.ReferenceType()) == OPCUtils::OPCUA_NAMESPACE_URI)
        encodings.emplace_back(reference.TargetId(), static_cast<NodeIdType>(reference.TargetIdNodeIdType()));
    }
  }
  for (auto& linked :
       m_nodesetMgr->GetReferencedNodes(OPCUtils::GetStringId(m_dataType), OPCUtils::GetNamespace(m_dataType),
                                        OPCUtils::GetNodeIdType(m_dataType), uasdk::OpcUaId_HasEncoding))
    encodings.push_back(std::move(linked));
  // Each encoding fills every text whose marker its browse name contains, and a later match
  // overwrites an earlier one; the text shows the target id, not the name. Example: a target named
  // Default Binary with id 5 fills only the binary text, with 5.
  for (const auto& [targetId, kind] : encodings)
  {
    const std::string target = OPCUtils::GetStringFromQName(targetId);
    const std::string name = m_nodesetMgr->GetBrowseName(target, OPCUtils::GetNamespace(targetId), kind);
    if (name.find("JSON") != std::string::npos)
      txtJsonEncoding->ChangeValue(toWxString(target));
    if (name.find("XML") != std::string::npos)
      txtXmlEncoding->ChangeValue(toWxString(target));
    if (name.find("Binary") != std::string::npos)
      txtBinaryEncoding->ChangeValue(toWxString(target));
  }
}

bool wxPanelStructDataType::UpdateData()
{
  const auto& fields = m_workingCopy->Fields()->Field();
  for (size_t i = 0; i < fields.size(); ++i)
  {
    // Each field is compared with all the others, so a name used twice is reported at its first
    // occurrence; fields without a name are never reported.
    if (FindFieldNamed(fields, fields[i].Name(), static_cast<long>(i)) >= 0)
    {
      wxMessageBox(wxString::Format(_("The field name \"%s\" is used more than once. Node update canceled."),
                                    toWxString(*fields[i].Name())),
                   _("Update Error"), wxOK | wxICON_ERROR, this);
      return false;
    }
  }
  // The name check runs first, so a clash leaves both the node and the type panel's part
  // unwritten.
  if (!m_panelType->UpdateData("StructDataType"))
    return false;
  // A structure that had no list of fields and still has no field keeps having none.
  if (m_dataType->Fields().present() || !fields.empty())
    m_dataType->Fields(*m_workingCopy->Fields());
  return true;
}

void wxPanelStructDataType::PopulateChildrenFields()
{
  m_fieldsList->DeleteAllItems();
  PopulateChildrenFieldsListCtrl();
}

void wxPanelStructDataType::PopulateChildrenFieldsListCtrl()
{
  auto& fields = m_workingCopy->Fields()->Field();
  for (size_t i = 0; i < fields.size(); ++i)
    SetChildrenFieldItemNodeValues(&fields[i], static_cast<long>(i));
}

void wxPanelStructDataType::SetChildrenFieldItemNodeValues(Parameter* field, long row)
{
  m_fieldsList->InsertItem(row, toWxString(OPCUtils::GetString(field->Name())));
  // The row data points into the working copy's sequence; every change to that sequence is
  // followed by a full rebuild, so each row points at its current field.
  m_fieldsList->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(field));
  wxString dataType;
  if (field->DataType().present())
  {
    const NodeIdType kind = static_cast<NodeIdType>(OPCUtils::ToNumIntT(field->DataTypeNodeIdType(), 4));
    dataType = toWxString(m_nodesetMgr->GetBrowseName(OPCUtils::GetStringFromQName(*field->DataType()),
                                                      OPCUtils::GetNamespace(*field->DataType()), kind));
  }
  m_fieldsList->SetItem(row, 1, dataType);
  m_fieldsList->SetItem(
    row, 2, field->Description().present() ? toWxString(OPCUtils::GetString(*field->Description())) : wxString());
  m_fieldsList->SetItem(row, 3, toWxString(OPCUtils::GetString(field->ValueRank())));
  m_fieldsList->SetItem(row, 4,
                        field->ArrayDimensions().present() ? toWxString(*field->ArrayDimensions()) : wxString());
}

long wxPanelStructDataType::GetSelectedRow() const
{
  // The first selected row from the top, or -1 when none is selected.
  return m_fieldsList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void wxPanelStructDataType::DeleteParameter()
{
  const long row = GetSelectedRow();
  auto& fields = m_workingCopy->Fields()->Field();
  // A missing or out-of-range selection does nothing.
  if (row < 0 || row >= static_cast<long>(fields.size()))
    return;
  fields.erase(fields.begin() + row);
  PopulateChildrenFields();
}

bool wxPanelStructDataType::AcceptField(const Parameter& field, long row)
{
  auto& fields = m_workingCopy->Fields()->Field();
  // Row -1 means a new field to append; a row past the end is refused without a message.
  if (row >= static_cast<long>(fields.size()))
    return false;
  // For a new field nothing is skipped, so any existing field with the same name refuses it; for
  // an edit the field's own row is skipped, so keeping its name is allowed.
  if (FindFieldNamed(fields, field.Name(), row) >= 0)
  {
    wxMessageBox(wxString::Format(_("A field named \"%s\" already exists."), toWxString(*field.Name())),
                 _("Struct Field"), wxOK | wxICON_ERROR, this);
    return false;
  }
  if (row < 0)
    fields.push_back(field);
  else
    fields[static_cast<size_t>(row)] = field;
  PopulateChildrenFields();
  return true;
}

void wxPanelStructDataType::AddField()
{
  wxFieldDialog dialog(m_nodesetMgr, m_model, this, "Struct Field", nullptr, false);
  // The dialog starts without a parameter, and its result is added only when ShowModal returns 0.
  if (dialog.ShowModal() == 0)
    AcceptField(dialog.GetParameter(), -1);
}

void wxPanelStructDataType::EditField()
{
  const long row = GetSelectedRow();
  auto& fields = m_workingCopy->Fields()->Field();
  if (row < 0 || row >= static_cast<long>(fields.size()))
    return;
  // The dialog edits a copy, so that a refused name leaves the field as it was.
  Parameter edited(fields[static_cast<size_t>(row)]);
  wxFieldDialog dialog(m_nodesetMgr, m_model, this, "Struct Field", &edited, false);
  if (dialog.ShowModal() == 0)
    AcceptField(edited, row);
}

std::unique_ptr<wxMenu> wxPanelStructDataType::BuildFieldsPopupMenu() const
{
  auto menu = std::make_unique<wxMenu>();
  menu->Append(ID_POPUP_ADD, _("Add"));
  // Edit and Delete appear only while a row is selected.
  if (GetSelectedRow() >= 0)
  {
    menu->Append(ID_POPUP_EDIT, _("Edit"));
    menu->Append(ID_POPUP_DELETE, _("Delete"));
  }
  return menu;
}

void wxPanelStructDataType::OnListFieldRightClick(wxEvent&)
{
  // A read-only panel opens no menu, so the fields cannot change through it.
  if (!m_editable)
    return;
  std::unique_ptr<wxMenu> menu = BuildFieldsPopupMenu();
  // PopupMenu returns after the menu closes, so the menu owned by the pointer outlives its use.
  PopupMenu(menu.get());
}

void wxPanelStructDataType::OnPopupList(wxCommandEvent& event)
{
  const int id = event.GetId();
  if (id == ID_POPUP_ADD)
    AddField();
  else if (id == ID_POPUP_EDIT)
    EditField();
  else if (id == ID_POPUP_DELETE)
    DeleteParameter();
  // The list is rebuilt after every command, also when the chosen command changed nothing.
  PopulateChildrenFields();
}
