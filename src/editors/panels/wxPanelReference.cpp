/*
 * Edits one Reference through a choice held in member strings and kinds rather than in the
 * read-only texts. PopulateData copies the bound reference into that choice, the two pickers
 * replace part of it through a tree dialog, and UpdateData checks it and writes it back. The texts
 * only show browse names looked up through the nodeset manager, so they stay empty while no
 * manager is bound. UpdateData writes nothing unless every check passes.
 */
#include "editors/panels/wxPanelReference.h"

#include "editors/dialogs/wxTreeDialog.h"
#include "tree/INodesetMgr.h"
#include "tree/ModelTree.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include "uasdk/OpcUaIds.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace {

// The abstract top-level reference types of the OPC UA namespace, which no reference may have.
bool IsHighLevelReferenceType(const std::string& id, const std::string& namespaceUri)
{
  // Only the OPC UA namespace counts: the same numeric id in another namespace is accepted.
  return namespaceUri == OPCUtils::OPCUA_NAMESPACE_URI &&
         (id == std::to_string(uasdk::OpcUaId_References) ||
          id == std::to_string(uasdk::OpcUaId_NonHierarchicalReferences) ||
          id == std::to_string(uasdk::OpcUaId_HierarchicalReferences));
}

// A stored identifier kind, or numeric when none is stored (reference types are numeric then).
NodeIdType KindOrNumeric(int kind)
{
  // Any stored value outside the numeric-to-opaque range of the enum falls back to numeric, so
  // both the name lookup and the written kind use a real identifier kind.
  return kind >= NodeIdTypeNumeric && kind <= NodeIdTypeOpaque ? static_cast<NodeIdType>(kind) : NodeIdTypeNumeric;
}

} // namespace

void wxPanelReference::Init(std::shared_ptr<INodesetMgr> nodesetMgr, Reference* reference, ModelDesign* model,
                            wxFrameMain* frame, bool editable)
{
  wxLogMessage("%s", "wxPanelReference::Init");
  m_nodesetMgr = std::move(nodesetMgr);
  m_reference = reference;
  m_model = model;
  m_frame = frame;
  // Nothing of the reference shown before survives the rebinding.
  m_referenceTypeId.clear();
  m_referenceTypeNamespace.clear();
  m_referenceTypeIdType = NodeIdTypeNotSet;
  m_targetId.clear();
  m_targetNamespace.clear();
  m_targetIdType = NodeIdTypeNotSet;
  chkInverse->SetValue(false);
  chkOneWay->SetValue(false);
  // btnShowTree is left alone here, so a target picker turned on by EnableTargetLookup stays on
  // across a rebinding.
  btnLookupRefType->Enable(editable);
  chkInverse->Enable(editable);
  chkOneWay->Enable(editable);
  Clear();
}

void wxPanelReference::Clear()
{
  txtReferenceType->Clear();
  txtTargetNode->Clear();
}

void wxPanelReference::EnableTargetLookup(bool enable) { btnShowTree->Enable(enable); }

void wxPanelReference::ShowReferenceTypeName()
{
  // The reference type's kind goes through KindOrNumeric, while ShowTargetName passes the target
  // kind as stored.
  txtReferenceType->SetValue(m_nodesetMgr
                               ? toWxString(m_nodesetMgr->GetBrowseName(m_referenceTypeId, m_referenceTypeNamespace,
                                                                        KindOrNumeric(m_referenceTypeIdType)))
                               : wxString());
}

void wxPanelReference::ShowTargetName()
{
  txtTargetNode->SetValue(
    m_nodesetMgr ? toWxString(m_nodesetMgr->GetBrowseName(m_targetId, m_targetNamespace, m_targetIdType)) : wxString());
}

void wxPanelReference::PopulateData()
{
  wxLogMessage("%s", "wxPanelReference::PopulateData");
  Clear();
  // With no bound reference the texts stay empty while the member choice keeps whatever it held.
  if (!m_reference)
    return;
  m_targetId = OPCUtils::GetStringFromQName(m_reference->TargetId());
  m_targetNamespace = OPCUtils::GetNamespace(m_reference->TargetId());
  // The target kind is taken as stored; only the reference type kind below is brought into range.
  m_targetIdType = static_cast<NodeIdType>(static_cast<int>(m_reference->TargetIdNodeIdType()));
  ShowTargetName();

  m_referenceTypeId = OPCUtils::GetStringFromQName(m_reference->ReferenceType());
  m_referenceTypeNamespace = OPCUtils::GetNamespace(m_reference->ReferenceType());
  // A reference type stored without a namespace is read as an OPC UA one, so a bare numeric type
  // id resolves against the base namespace and IsHighLevelReferenceType can recognise it.
  if (m_referenceTypeNamespace.empty())
    m_referenceTypeNamespace = OPCUtils::OPCUA_NAMESPACE_URI;
  m_referenceTypeIdType = KindOrNumeric(static_cast<int>(m_reference->ReferenceTypeNodeIdType()));
  ShowReferenceTypeName();

  chkInverse->SetValue(m_reference->IsInverse());
  chkOneWay->SetValue(m_reference->IsOneWay());
}

bool wxPanelReference::UpdateData()
{
  wxLogMessage("%s", "wxPanelReference::UpdateData");
  if (!m_reference)
    return false;
  // Both the shown text and the stored id must be non-empty; a picked type without a string id
  // shows a name but still fails here.
  if (txtReferenceType->GetValue().IsEmpty() || m_referenceTypeId.empty())
  {
    wxMessageBox(_T("Reference Type is mandatory."), _T("Error"), wxOK, this);
    return false;
  }
  if (IsHighLevelReferenceType(m_referenceTypeId, m_referenceTypeNamespace))
  {
    wxMessageBox(_T("High level Reference Type is not allowed."), _T("Error"), wxOK, this);
    return false;
  }
  if (txtTargetNode->GetValue().IsEmpty() || m_targetId.empty())
  {
    wxMessageBox(_T("Target Node is empty."), _T("Error"), wxOK, this);
    // Only this check moves the focus, to the target text.
    txtTargetNode->SetFocus();
    return false;
  }
  // Every id is written with the node id beside it, so the reference names one node throughout.
  const xml_schema::qname target(m_targetNamespace, m_targetId);
  m_reference->TargetId(target);
  m_reference->TargetIdNodeId(target);
  m_reference->TargetIdNodeIdType(static_cast<int>(m_targetIdType));
  const xml_schema::qname type(m_referenceTypeNamespace, m_referenceTypeId);
  m_reference->ReferenceType(type);
  m_reference->ReferenceTypeNodeId(type);
  // The kind is brought into range as in the lookup, so a reference read with an unset type kind
  // is saved as numeric.
  m_reference->ReferenceTypeNodeIdType(static_cast<int>(KindOrNumeric(m_referenceTypeIdType)));
  m_reference->IsInverse(chkInverse->GetValue());
  m_reference->IsOneWay(chkOneWay->GetValue());
  return true;
}

void wxPanelReference::SetPickedReferenceType(NodeDesign* referenceType)
{
  if (!referenceType)
    return;
  // A picked node without a string id leaves the id empty, which UpdateData then refuses as a
  // missing type.
  m_referenceTypeId = referenceType->StringId().present() ? std::string(*referenceType->StringId()) : std::string();
  m_referenceTypeNamespace = OPCUtils::GetNamespace(referenceType);
  m_referenceTypeIdType = KindOrNumeric(OPCUtils::GetNodeIdType(referenceType));
  // The text shows the node's own browse name when it has one; otherwise the name is looked up
  // from the new id.
  if (referenceType->BrowseName().present())
    txtReferenceType->SetValue(toWxString(*referenceType->BrowseName()));
  else
    ShowReferenceTypeName();
}

void wxPanelReference::SetPickedTarget(NodeDesign* target)
{
  if (!target)
    return;
  m_targetId = target->StringId().present() ? std::string(*target->StringId()) : std::string();
  m_targetNamespace = OPCUtils::GetNamespace(target);
  // Unlike the type picker, the target kind is kept exactly as GetNodeIdType returns it.
  m_targetIdType = OPCUtils::GetNodeIdType(target);
  if (target->BrowseName().present())
    txtTargetNode->SetValue(toWxString(*target->BrowseName()));
  else
    ShowTargetName();
}

void wxPanelReference::OnbtnLookupRefTypeClick(wxCommandEvent&)
{
  // The dialog offers only reference types; its selection is taken only when ShowModal returns 0.
  wxTreeDialog dialog(m_nodesetMgr, this, m_model, false, false, RootMaskShowReferenceType, false);
  if (dialog.ShowModal() == 0)
    SetPickedReferenceType(dialog.GetSelectedNode());
}

void wxPanelReference::OnbtnShowTreeClick1(wxCommandEvent&)
{
  // Targets may be data, object, reference and variable types, or objects.
  wxTreeDialog dialog(m_nodesetMgr, this, m_model, true, false,
                      RootMaskShowDataType | RootMaskShowObjectType | RootMaskShowReferenceType |
                        RootMaskShowVariableType | RootMaskShowObject,
                      false);
  if (dialog.ShowModal() == 0)
    SetPickedTarget(dialog.GetSelectedNode());
}
