// The common node panel: binding, filling and updating the node's attributes, and its three lists.
#include "editors/panels/wxPanelNode.h"

#include "tree/INodesetMgr.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

#include <bitset>
#include <utility>

namespace {
// Inherited rows are drawn on the stock light grey.
const wxColour& InheritedRowColour()
{
  static const wxColour colour(192, 192, 192);
  return colour;
}

// Deletes every row without the list being redrawn in between.
void ClearList(wxListCtrl* list)
{
  if (list->GetItemCount() == 0)
    return;
  wxWindowUpdateLocker frozen(list);
  list->DeleteAllItems();
}

// Sets the text only when it differs: setting a text control's value is costly on GTK, and
// neighbouring nodes often share a namespace or an empty field.
void SetText(wxTextCtrl* control, const wxString& text)
{
  if (control->GetValue() != text)
    control->ChangeValue(text);
}

// The text of an optional member; an absent one is an empty text, never a placeholder.
template <class Optional>
wxString PresentText(const Optional& value)
{
  return value.present() ? toWxString(OPCUtils::GetString(*value)) : wxString();
}

// The browse name of the node a qualified name points at, or "" when the name is absent.
std::string LookupName(INodesetMgr* mgr, const NodeDesign::SymbolicName_optional& name, int kind)
{
  const std::string id = OPCUtils::GetName(name, "");
  if (id.empty() || !mgr)
    return std::string();
  return mgr->GetBrowseName(id, OPCUtils::GetNamespaceT(name), static_cast<NodeIdType>(kind));
}
} // namespace

void wxPanelNode::Init(std::shared_ptr<INodesetMgr> nodesetMgr, NodeDesign* node, ModelDesign* model,
                       wxTreeItemId treeItemId, wxFrameMain* frameMain, bool editable, bool hideFields,
                       bool hideChildren, bool hideReferences)
{
  wxLogMessage("wxPanelNode::Init()");
  Clear();
  m_node = node;
  m_model = model;
  m_treeItemId = treeItemId;
  m_frameMain = frameMain;
  m_nodesetMgr = std::move(nodesetMgr);

  txtBrowseName->Enable(editable);
  txtDisplayName->Enable(editable);
  txtDescription->Enable(editable);
  cmbNodeIdType->Disable();
  txtExtensionsXML->Enable(editable);
  if (m_detailsSizer->IsShown(m_extensionsSizer) != OPCUtils::SUPPORT_EXTENSIONS)
  {
    m_detailsSizer->Show(m_extensionsSizer, OPCUtils::SUPPORT_EXTENSIONS, true);
    Layout();
  }

  HideField(hideFields);
  HideChildren(hideChildren);
  HideReferences(hideReferences);
  SetAutoLayout(true);
}

void wxPanelNode::Clear()
{
  for (wxTextCtrl* text : {txtBrowseName, txtDisplayName, txtDescription, txtNamespace, txtExtensionsXML})
    if (!text->IsEmpty())
      text->Clear();
  ClearFieldsListView();
  ClearChildrenListView();
  ClearReferencesListView();
}

void wxPanelNode::PopulateData()
{
  wxLogMessage("wxPanelNode::PopulateData ");
  if (!m_node)
    return;
  const NodeIdType kind = OPCUtils::GetNodeIdType(m_node);
  const wxString nodeId = toWxString(OPCUtils::GetStringId(m_node));
  const wxString ns = toWxString(OPCUtils::GetNamespace(m_node));
  wxLogMessage("NodeIdType:%d NodeId:%s NS:%s", static_cast<int>(kind), nodeId, ns);

  SetText(txtBrowseName, PresentText(m_node->BrowseName()));
  SetText(txtDisplayName, PresentText(m_node->DisplayName()));
  SetText(txtDescription, PresentText(m_node->Description()));
  SetText(txtNodeId, nodeId);
  if (kind >= NodeIdTypeNumeric && kind <= NodeIdTypeOpaque)
    cmbNodeIdType->SetSelection(static_cast<int>(kind));
  else
  {
    // No kind of this node: the choice stays empty rather than showing the previous node's kind.
    cmbNodeIdType->SetSelection(wxNOT_FOUND);
    wxLogMessage("Invalid NodeIdType:%d NodeId:%s NS:%s", static_cast<int>(kind), nodeId, ns);
  }
  SetText(txtNamespace, ns);

  const wxString extensions = OPCUtils::SUPPORT_EXTENSIONS ? PresentText(m_node->ExtensionsXML()) : wxString();
  if (!extensions.empty() || !txtExtensionsXML->IsEmpty())
    txtExtensionsXML->ChangeValue(extensions);

  const unsigned int items = chkListWriteMask->GetCount();
  for (unsigned int n = 0; n < items; ++n)
    chkListWriteMask->Check(n, false);
  // An absent mask is an all-clear mask; only a present mask of the wrong length is an error.
  if (!m_node->WriteMaskStrBits().present())
    return;
  const std::string mask = *m_node->WriteMaskStrBits();
  if (mask.size() == items)
  {
    for (unsigned int n = 0; n < items; ++n)
      chkListWriteMask->Check(n, mask[items - 1 - n] == '1');
  }
  else
  {
    wxMessageBox(_("Internal error: WriteMask mismatch bits."), wxMessageBoxCaptionStr, wxOK | wxCENTRE);
    wxLogMessage("wxPanelNode::PopulateData() Internal error writeMaskBits(%d) != chkListWriteMask(%d).",
                 static_cast<int>(mask.size()), static_cast<int>(items));
  }
}

wxString wxPanelNode::NameRefusal() const
{
  // OPC UA has no null browse name, and a node without a display name shows nothing to the user.
  const std::pair<wxTextCtrl*, wxString> names[] = {
    {txtBrowseName, _("Browse Name is empty. Node update canceled.")},
    {txtDisplayName, _("Display Name is empty. Node update canceled.")}};
  for (const auto& [text, refusal] : names)
    if (wxString(text->GetValue()).Trim(true).Trim(false).empty())
      return refusal;
  return wxString();
}

bool wxPanelNode::UpdateData(const char* /*nodeKind*/)
{
  wxLogMessage("wxPanelNode::UpdateData()");
  if (!m_node)
    return false;
  const std::string extensions = toStdString(txtExtensionsXML->GetValue());
  if (OPCUtils::SUPPORT_EXTENSIONS &&
      (extensions == OPCUtils::NOT_PRESENT || !OPCUtils::IsValidXMLExtensions(extensions)))
  {
    wxMessageBox(_("Extensions XML is invalid. Node update canceled."), _("Update Error"), wxOK | wxCENTRE);
    return false;
  }

  const wxString refusal = NameRefusal();
  if (!refusal.empty())
  {
    wxMessageBox(refusal, _("Update Error"), wxOK | wxICON_ERROR | wxCENTRE);
    return false;
  }

  // A member absent before and left empty stays absent; any other text is stored as typed.
  const std::string browseName = toStdString(txtBrowseName->GetValue());
  if (m_node->BrowseName().present() || !browseName.empty())
    m_node->BrowseName(browseName);
  const auto storeText = [](auto& member, const std::string& text) {
    if (member.present())
    {
      if (OPCUtils::GetString(*member) != text)
        static_cast<std::string&>(*member) = text; // keeps the text's key and locale
    }
    else if (!text.empty())
      member.set(LocalizedText(text));
  };
  storeText(m_node->DisplayName(), toStdString(txtDisplayName->GetValue()));
  storeText(m_node->Description(), toStdString(txtDescription->GetValue()));
  if (OPCUtils::SUPPORT_EXTENSIONS && (m_node->ExtensionsXML().present() || !extensions.empty()))
    m_node->ExtensionsXML(extensions);

  std::bitset<WRITE_MASK_BITS> mask;
  for (unsigned int i = 0; i < chkListWriteMask->GetCount() && i < WRITE_MASK_BITS; ++i)
    mask.set(i, chkListWriteMask->IsChecked(i));
  // An absent mask left all clear stays absent (the compiler reads it as no bits).
  if (m_node->WriteMaskStrBits().present() || mask.any())
    m_node->WriteMaskStrBits(mask.to_string());
  return true;
}

// ---------------------------------------------------------------------------------------------
// Lists

void wxPanelNode::PopulateChildren(NodeDesign::Children_optional* inheritedChildren)
{
  std::vector<const ListOfChildren*> inherited;
  if (inheritedChildren && inheritedChildren->present())
    inherited.push_back(&**inheritedChildren);
  PopulateChildren(inherited);
}

void wxPanelNode::PopulateChildren(const std::vector<const ListOfChildren*>& inheritedLists)
{
  wxLogMessage("wxPanelNode::PopulateChildren");
  wxWindowUpdateLocker frozen(childrenListViewCtrl);
  childrenListViewCtrl->DeleteAllItems();
  int row = 0;
  std::set<std::string> listed;
  if (m_node && m_node->Children().present())
    PopulateChildrenListCtrl({&*m_node->Children()}, row, false, listed);
  PopulateChildrenListCtrl(inheritedLists, row, true, listed);
}

void wxPanelNode::PopulateChildrenListCtrl(const std::vector<const ListOfChildren*>& lists, int& row, bool inherited,
                                           std::set<std::string>& listed)
{
  // A type that overrides an ancestor's child shows the child once, as its nearest definition.
  const auto add = [&](const NodeDesign& child) {
    const bool fresh = listed.insert(DeclarationKey(m_nodesetMgr.get(), child)).second;
    if (fresh || !inherited)
      SetChildrenItemNodeValues(&child, row++, inherited);
  };
  // Kind by kind: objects, variables, properties, methods; each kind list by list.
  for (const ListOfChildren* children : lists)
    for (const ObjectDesign& child : children->Object())
      add(child);
  for (const ListOfChildren* children : lists)
    for (const VariableDesign& child : children->Variable())
      add(child);
  for (const ListOfChildren* children : lists)
    for (const PropertyDesign& child : children->Property())
      add(child);
  for (const ListOfChildren* children : lists)
    for (const MethodDesign& child : children->Method())
      add(child);
}

std::string wxPanelNode::DeclarationKey(INodesetMgr* nodesetMgr, const NodeDesign& child)
{
  // A name of another namespace, or another class of node, is another child.
  const char nodeClass = dynamic_cast<const MethodDesign*>(&child)     ? 'M'
                         : dynamic_cast<const VariableDesign*>(&child) ? 'V' // a property is a variable node
                                                                       : 'O';
  const std::string id = OPCUtils::GetStringId(&child);
  const std::string ns = OPCUtils::GetNamespace(&child);
  std::string nameNamespace =
    nodesetMgr ? nodesetMgr->GetBrowseNameNamespace(id, ns, OPCUtils::GetNodeIdType(&child)) : std::string();
  if (nameNamespace.empty()) // not in the address space yet: the editor names its nodes in their namespace
    nameNamespace = ns;
  return std::string(1, nodeClass) + '\n' + nameNamespace + '\n' + OPCUtils::GetString(child.BrowseName());
}

void wxPanelNode::SetChildrenItemNodeValues(const NodeDesign* child, int row, bool inherited)
{
  wxLogMessage("wxPanelNode::SetChildrenItemNodeValues listCtrlId/NodeId:%d", row);
  const long index = childrenListViewCtrl->InsertItem(row, PresentText(child->BrowseName()));
  if (inherited)
    childrenListViewCtrl->SetItemBackgroundColour(index, InheritedRowColour());

  if (const auto* variable = dynamic_cast<const VariableDesign*>(child))
  {
    wxLogMessage("wxPanelNode::SetChildrenItemNodeValues varOrProperty");
    const int kind = OPCUtils::ToNumIntT(variable->DataTypeNodeIdType(), NodeIdTypeNotSet);
    wxLogMessage("wxPanelNode::SetChildrenItemNodeValues varOrProperty dataType:%s dataTypeNS:%s "
                 "dataTypeNodeIdType:%d",
                 toWxString(OPCUtils::GetName(variable->DataType(), "")),
                 toWxString(OPCUtils::GetNamespaceT(variable->DataType())), kind);
    const std::string dataType = LookupName(m_nodesetMgr.get(), variable->DataType(), kind);
    if (!dataType.empty()) // a new row's cells are empty already
      childrenListViewCtrl->SetItem(index, 2, toWxString(dataType));
  }
  const auto* instance = dynamic_cast<const InstanceDesign*>(child);
  if (instance && !dynamic_cast<const MethodDesign*>(child))
  {
    wxLogMessage("wxPanelNode::SetChildrenItemNodeValues instance");
    const int kind = OPCUtils::ToNumIntT(instance->TypeDefinitionNodeIdType(), NodeIdTypeNotSet);
    wxLogMessage("wxPanelNode::SetChildrenItemNodeValues instance typeDef:%s typeDefNS:%s typeDefNodeIdType:%d",
                 toWxString(OPCUtils::GetName(instance->TypeDefinition(), "")),
                 toWxString(OPCUtils::GetNamespaceT(instance->TypeDefinition())), kind);
    const std::string typeDefinition = LookupName(m_nodesetMgr.get(), instance->TypeDefinition(), kind);
    if (!typeDefinition.empty())
      childrenListViewCtrl->SetItem(index, 1, toWxString(typeDefinition));
  }
}

void wxPanelNode::PopulateReferences(NodeDesign::References_optional* inheritedReferences)
{
  wxLogMessage("wxPanelNode::PopulateReferences");
  wxWindowUpdateLocker frozen(referencesListViewCtrl);
  referencesListViewCtrl->DeleteAllItems();
  int row = 0;
  if (m_node && m_node->References().present())
    PopulateReferencesListCtrl(&*m_node->References(), row, false);
  if (inheritedReferences && inheritedReferences->present())
    PopulateReferencesListCtrl(&**inheritedReferences, row, true);
}

void wxPanelNode::PopulateReferencesListCtrl(ListOfReferences* references, int& row, bool inherited)
{
  if (!references)
    return;
  for (Reference& reference : references->Reference())
    SetReferenceItemNodeValues(&reference, row++, inherited);
}

void wxPanelNode::SetReferenceItemNodeValues(Reference* reference, int row, bool inherited)
{
  std::string typeName;
  std::string targetName;
  if (m_nodesetMgr)
  {
    // Reference types are always looked up as numeric ids.
    typeName = m_nodesetMgr->GetBrowseName(OPCUtils::GetStringFromQName(reference->ReferenceType()),
                                           OPCUtils::GetNamespace(reference->ReferenceType()), NodeIdTypeNumeric);
    targetName = m_nodesetMgr->GetBrowseName(
      OPCUtils::GetStringFromQName(reference->TargetId()), OPCUtils::GetNamespace(reference->TargetId()),
      static_cast<NodeIdType>(OPCUtils::ToNumIntT(reference->TargetIdNodeIdType(), NodeIdTypeNotSet)));
  }
  const long index = referencesListViewCtrl->InsertItem(row, toWxString(typeName));
  if (inherited)
    referencesListViewCtrl->SetItemBackgroundColour(index, InheritedRowColour());
  referencesListViewCtrl->SetItem(index, 1, toWxString(targetName));
  referencesListViewCtrl->SetItem(index, 2, reference->IsInverse() ? "Inverse" : "Forward");
}

void wxPanelNode::HideListPanel(wxBoxSizer* sizer, wxPanel* panel, bool hide)
{
  // Laying the panel out again is only needed when the list appears or goes.
  if (sizer->IsShown(panel) == !hide)
    return;
  sizer->Show(panel, !hide, true);
  sizer->Layout();
  m_mainSizer->Layout();
  Layout();
}

void wxPanelNode::HideField(bool hide) { HideListPanel(m_fieldsSizer, m_fieldsPanel, hide); }

void wxPanelNode::HideChildren(bool hide) { HideListPanel(m_childrenSizer, m_childrenPanel, hide); }

void wxPanelNode::HideReferences(bool hide) { HideListPanel(m_referencesSizer, m_referencesPanel, hide); }

void wxPanelNode::ClearFieldsListView() { ClearList(fieldsListViewCtrl); }

void wxPanelNode::ClearChildrenListView() { ClearList(childrenListViewCtrl); }

void wxPanelNode::ClearReferencesListView() { ClearList(referencesListViewCtrl); }

wxListCtrl* wxPanelNode::GetFieldListView() { return fieldsListViewCtrl; }

void wxPanelNode::OnchildrenListViewCtrlItemActivated(wxListEvent& /*event*/) {}
