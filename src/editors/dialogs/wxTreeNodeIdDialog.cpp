#include "editors/dialogs/wxTreeNodeIdDialog.h"

#include "editors/dialogs/wxNodeIdDialog.h"
#include "tree/DialogKeys.h"
#include "tree/INodesetMgr.h"
#include "tree/ModelTree.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

int wxTreeNodeIdDialog::ID_TREECTRL1 = wxID_ANY;
int wxTreeNodeIdDialog::ID_STATICTEXT1 = wxID_ANY;
int wxTreeNodeIdDialog::ID_COMBOBOX1 = wxID_ANY;
int wxTreeNodeIdDialog::ID_TEXTCTRL1 = wxID_ANY;
int wxTreeNodeIdDialog::ID_STATICTEXT2 = wxID_ANY;
int wxTreeNodeIdDialog::ID_COMBOBOX2 = wxID_ANY;
int wxTreeNodeIdDialog::ID_STATICTEXT5 = wxID_ANY;
int wxTreeNodeIdDialog::ID_BUTTON1 = wxID_ANY;
int wxTreeNodeIdDialog::ID_STATICTEXT3 = wxID_ANY;
int wxTreeNodeIdDialog::ID_STATICTEXT4 = wxID_ANY;
int wxTreeNodeIdDialog::ID_BUTTON2 = wxID_ANY;

namespace {

// The identifier in the form it is stored in (wxNodeIdDialog's checks); empty when it is refused.
std::string Normalised(NodeIdType kind, const std::string& identifier)
{
  wxString message, caption;
  return wxNodeIdDialog::NormaliseIdentifier(kind, toWxString(identifier), message, caption);
}

// The browse name a tree item shows: its text, or the text of an absent value.
wxString BrowseNameLabel(const NodeDesign* node)
{
  return toWxString(node->BrowseName().present() ? std::string(*node->BrowseName()) : OPCUtils::NOT_PRESENT);
}

void ShowError(wxWindow* parent, const wxString& message, const wxString& caption)
{
  wxMessageBox(message, caption, wxOK | wxICON_ERROR, parent);
}

} // namespace

void wxTreeNodeIdDialog::AllocateIds()
{
  static bool allocated = false;
  if (allocated)
    return;
  allocated = true;
  for (int* id : {&ID_TREECTRL1, &ID_STATICTEXT1, &ID_COMBOBOX1, &ID_TEXTCTRL1, &ID_STATICTEXT2, &ID_COMBOBOX2,
                  &ID_STATICTEXT5, &ID_BUTTON1, &ID_STATICTEXT3, &ID_STATICTEXT4, &ID_BUTTON2})
    *id = wxWindow::NewControlId();
}

wxTreeNodeIdDialog::wxTreeNodeIdDialog(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
  AllocateIds();
  Create(parent, id, _T("Children Node ID Creation"), pos, size, wxDEFAULT_DIALOG_STYLE);
  BuildLayout();
  m_treeNodeId->Bind(wxEVT_TREE_ITEM_ACTIVATED, &wxTreeNodeIdDialog::Onm_treeNodeIdItemActivated, this);
  m_treeNodeId->Bind(wxEVT_TREE_SEL_CHANGED, &wxTreeNodeIdDialog::Onm_treeNodeIdItemActivated, this);
  btnApplyNodeIDChanges->Bind(wxEVT_BUTTON, &wxTreeNodeIdDialog::OnbtnApplyNodeIDChangesClick, this);
  btnDone->Bind(wxEVT_BUTTON, &wxTreeNodeIdDialog::OnbtnDoneClick, this);
  // Return applies the identifier typed; Escape leaves as the close box does, through the question.
  DialogKeys::Assign(this, btnApplyNodeIDChanges, btnDone);
  Bind(wxEVT_CLOSE_WINDOW, &wxTreeNodeIdDialog::OnClose, this);
}

void wxTreeNodeIdDialog::BuildLayout()
{
  auto* mainSizer = new wxBoxSizer(wxHORIZONTAL);
  m_treeNodeId = new wxTreeCtrl(this, ID_TREECTRL1, wxDefaultPosition, wxSize(399, 332), wxTR_DEFAULT_STYLE);
  m_treeNodeId->AssignImageList(OPCUtils::GetCommonImageList());
  mainSizer->Add(m_treeNodeId, 1, wxALL | wxEXPAND, 5);

  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* details = new wxStaticBoxSizer(wxVERTICAL, this, _T("Node ID Details"));
  wxWindow* box = details->GetStaticBox();
  const wxSize labelSize(100, -1);

  auto* idRow = new wxBoxSizer(wxHORIZONTAL);
  idRow->Add(new wxStaticText(box, ID_STATICTEXT1, _T("Node ID"), wxDefaultPosition, labelSize, wxALIGN_RIGHT), 0,
             wxALL | wxALIGN_CENTER_VERTICAL, 5);
  cmbNodeIdType = new wxChoice(box, ID_COMBOBOX1);
  for (const wxChar* kind : {_T("Numeric"), _T("String"), _T("GUID"), _T("Opaque")})
    cmbNodeIdType->Append(kind);
  idRow->Add(cmbNodeIdType, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  txtNodeId = new wxTextCtrl(box, ID_TEXTCTRL1, wxEmptyString, wxDefaultPosition, wxSize(250, -1));
  idRow->Add(txtNodeId, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  details->Add(idRow, 0, wxEXPAND);

  auto* namespaceRow = new wxBoxSizer(wxHORIZONTAL);
  namespaceRow->Add(new wxStaticText(box, ID_STATICTEXT2, _T("Namespace"), wxDefaultPosition, labelSize, wxALIGN_RIGHT),
                    0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  cmbNamespace = new wxChoice(box, ID_COMBOBOX2, wxDefaultPosition, wxSize(350, -1));
  namespaceRow->Add(cmbNamespace, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  details->Add(namespaceRow, 0, wxEXPAND);

  auto* applyRow = new wxBoxSizer(wxHORIZONTAL);
  applyRow->Add(new wxStaticText(box, ID_STATICTEXT5, wxEmptyString, wxDefaultPosition, labelSize), 0, wxALL, 5);
  btnApplyNodeIDChanges = new wxButton(box, ID_BUTTON1, _T("Apply Node ID Changes"));
  applyRow->Add(btnApplyNodeIDChanges, 0, wxALL, 5);
  details->Add(applyRow, 0, wxEXPAND);
  column->Add(details, 0, wxALL | wxEXPAND, 5);

  column->Add(new wxStaticText(this, ID_STATICTEXT3, wxEmptyString), 1, wxALL | wxEXPAND, 5);
  auto* doneRow = new wxBoxSizer(wxHORIZONTAL);
  doneRow->Add(new wxStaticText(this, ID_STATICTEXT4, wxEmptyString), 1, wxALL, 5);
  btnDone = new wxButton(this, ID_BUTTON2, _T("Proceed"));
  doneRow->Add(btnDone, 0, wxALL, 5);
  column->Add(doneRow, 0, wxEXPAND);

  mainSizer->Add(column, 1, wxEXPAND);
  SetSizer(mainSizer);
  mainSizer->Fit(this);
  mainSizer->SetSizeHints(this);
}

void wxTreeNodeIdDialog::Init(NodeDesign* instance, std::shared_ptr<INodesetMgr> nodesetMgr,
                              const std::vector<wxString>& namespaces)
{
  wxLogMessage("%s", "wxTreeNodeIdDialog::Init()");
  m_instance = instance;
  m_nodesetMgr = std::move(nodesetMgr);
  m_selectedNode = nullptr;
  cmbNamespace->Clear();
  for (const wxString& uri : namespaces)
    cmbNamespace->Append(uri);
  m_treeNodeId->DeleteAllItems();
  if (!m_instance)
    return;
  m_rootItem = m_treeNodeId->AddRoot(BrowseNameLabel(m_instance), TreeImageObjectsFolder, TreeImageObjectsFolder);
  m_treeNodeId->SetItemData(
    m_rootItem, OPCUtils::CreateItemData(NodeTypeRoot, OPCElement<NodeDesign>(m_instance), m_rootItem, nullptr));
  CreateTree(m_rootItem, m_instance);
  m_treeNodeId->Expand(m_rootItem);
}

void wxTreeNodeIdDialog::AppendNode(const wxTreeItemId& folder, NodeType kind, NodeDesign* node, NodeDesign* parent,
                                    bool withChildren)
{
  const wxTreeItemId item =
    m_treeNodeId->AppendItem(folder, BrowseNameLabel(node), TreeImageInstance, TreeImageInstance);
  m_treeNodeId->SetItemData(item, OPCUtils::CreateItemData(kind, OPCElement<NodeDesign>(node), item, parent));
  if (withChildren)
    CreateTree(item, node);
}

void wxTreeNodeIdDialog::CreateTree(const wxTreeItemId& item, NodeDesign* node)
{
  if (!node)
    return;
  const wxTreeItemId children =
    m_treeNodeId->AppendItem(item, _T("Children"), TreeImageChildrenFolder, TreeImageChildrenFolder);
  const wxTreeItemId objects =
    m_treeNodeId->AppendItem(children, _T("Object"), TreeImageKindFolder, TreeImageKindFolder);
  const wxTreeItemId variables =
    m_treeNodeId->AppendItem(children, _T("Variable"), TreeImageKindFolder, TreeImageKindFolder);
  const wxTreeItemId properties =
    m_treeNodeId->AppendItem(children, _T("Property"), TreeImageKindFolder, TreeImageKindFolder);
  const wxTreeItemId methods =
    m_treeNodeId->AppendItem(children, _T("Method"), TreeImageKindFolder, TreeImageKindFolder);
  // A node without a children element shows empty folders; the model is left as it is.
  if (!node->Children().present())
    return;
  ListOfChildren& list = *node->Children();
  for (ObjectDesign& child : list.Object())
    AppendNode(objects, NodeTypeChildObject, &child, node, true);
  for (VariableDesign& child : list.Variable())
    AppendNode(variables, NodeTypeChildVariable, &child, node, true);
  for (PropertyDesign& child : list.Property())
    AppendNode(properties, NodeTypeChildProperty, &child, node, false);
  for (MethodDesign& child : list.Method())
    AppendNode(methods, NodeTypeChildMethod, &child, node, false);
}

void wxTreeNodeIdDialog::ShowItem(const wxTreeItemId& item)
{
  wxLogMessage("%s", "wxTreeNodeIdDialog::Onm_treeNodeIdItemActivated()");
  m_selectedNode = nullptr;
  cmbNodeIdType->SetSelection(wxNOT_FOUND);
  cmbNamespace->SetSelection(wxNOT_FOUND);
  txtNodeId->Clear();
  cmbNodeIdType->Disable();
  cmbNamespace->Disable();
  txtNodeId->Disable();
  btnApplyNodeIDChanges->Disable();

  OPCItemData<void>* data = item.IsOk() ? OPCItemData<void>::From(m_treeNodeId->GetItemData(item)) : nullptr;
  NodeDesign* node = data ? data->GetNode() : nullptr;
  if (!node)
  {
    wxLogMessage("%s", "wxTreeNodeIdDialog::Onm_treeNodeIdItemActivated() pvData == 0");
    return;
  }
  if (item != m_rootItem)
  {
    cmbNodeIdType->Enable();
    txtNodeId->Enable();
    btnApplyNodeIDChanges->Enable();
    // The namespace box only shows the namespace the node is created in: the dialog changes
    // identifiers, not namespaces.
  }
  m_selectedNode = node;
  if (node->StringId().present())
    txtNodeId->SetValue(toWxString(*node->StringId()));
  const NodeIdType kind = OPCUtils::GetNodeIdType(node);
  if (kind >= NodeIdTypeNumeric && kind <= NodeIdTypeOpaque)
    cmbNodeIdType->SetSelection(static_cast<int>(kind));
  const wxString namespaceUri = toWxString(OPCUtils::GetNamespace(node));
  for (unsigned int i = 0; i < cmbNamespace->GetCount(); ++i)
  {
    if (cmbNamespace->GetString(i).IsSameAs(namespaceUri, false))
    {
      cmbNamespace->SetSelection(static_cast<int>(i));
      break;
    }
  }
}

void wxTreeNodeIdDialog::Onm_treeNodeIdItemActivated(wxTreeEvent& event) { ShowItem(event.GetItem()); }

bool wxTreeNodeIdDialog::GivenInDialog(const wxTreeItemId& item, const NodeDesign* except,
                                       const std::string& namespaceUri, NodeIdType kind,
                                       const std::string& canonicalId) const
{
  if (!item.IsOk())
    return false;
  OPCItemData<void>* data = OPCItemData<void>::From(m_treeNodeId->GetItemData(item));
  const NodeDesign* node = data ? data->GetNode() : nullptr;
  if (node && node != except && node->StringId().present() && OPCUtils::GetNodeIdType(node) == kind &&
      OPCUtils::GetNamespace(node) == namespaceUri && Normalised(kind, *node->StringId()) == canonicalId)
    return true;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_treeNodeId->GetFirstChild(item, cookie); child.IsOk();
       child = m_treeNodeId->GetNextChild(item, cookie))
  {
    if (GivenInDialog(child, except, namespaceUri, kind, canonicalId))
      return true;
  }
  return false;
}

bool wxTreeNodeIdDialog::ApplyNodeIdChanges()
{
  wxLogMessage("%s", "wxTreeNodeIdDialog::OnbtnApplyNodeIDChangesClick()");
  if (!m_selectedNode || !btnApplyNodeIDChanges->IsEnabled())
  {
    ShowError(this, _T("No node selected. Please click the node before making changes."), _T("Node ID Details"));
    return false;
  }
  const int selection = cmbNodeIdType->GetSelection();
  if (selection < NodeIdTypeNumeric || selection > NodeIdTypeOpaque)
  {
    ShowError(this, _T("Invalid Node Id Type."), _T("Node Id Type"));
    return false;
  }
  const NodeIdType kind = static_cast<NodeIdType>(selection);
  wxString message, caption;
  const std::string identifier = wxNodeIdDialog::NormaliseIdentifier(kind, txtNodeId->GetValue(), message, caption);
  if (identifier.empty())
  {
    ShowError(this, message, caption);
    return false;
  }
  // The node keeps its namespace: uniqueness is checked where it will be created.
  const std::string namespaceUri = OPCUtils::GetNamespace(m_selectedNode);
  if (namespaceUri.empty())
  {
    ShowError(this, _T("Invalid Namespace."), _T("Namespace"));
    return false;
  }
  if ((m_nodesetMgr && m_nodesetMgr->NodeExists(identifier, namespaceUri, kind)) ||
      GivenInDialog(m_rootItem, m_selectedNode, namespaceUri, kind, identifier))
  {
    ShowError(this, _T("The Node Id in the namespace selected already exists."), _T("Node Id"));
    return false;
  }
  m_selectedNode->NodeIdType(static_cast<int>(kind));
  m_selectedNode->StringId(identifier);
  wxMessageBox(_T("Changes applied."), _T("Node ID Details"), wxOK, this);
  return true;
}

void wxTreeNodeIdDialog::OnbtnApplyNodeIDChangesClick(wxCommandEvent&) { ApplyNodeIdChanges(); }

bool wxTreeNodeIdDialog::Exit()
{
  const int answer = wxMessageBox(_T("Once nodes are created, you will not be able to change the Node ID Details "
                                     "anymore.\nAre you sure you want to continue?"),
                                  _T("Type Definition"), wxYES_NO | wxNO_DEFAULT, this);
  if (answer != wxYES)
    return false;
  if (IsModal())
    EndModal(wxID_OK);
  else
    SetReturnCode(wxID_OK);
  return true;
}

void wxTreeNodeIdDialog::OnbtnDoneClick(wxCommandEvent&) { Exit(); }

void wxTreeNodeIdDialog::OnClose(wxCloseEvent& event)
{
  if (!Exit() && event.CanVeto())
    event.Veto();
}
