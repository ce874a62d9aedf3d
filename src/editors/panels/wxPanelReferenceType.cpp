/*
 * Adds Symmetric and the inverse name to the common type panel. Init binds both and resets the two
 * controls after the type panel, and PopulateData fills them from the node before the type panel
 * shows the rest. UpdateData writes them only after the type panel has accepted its own edits.
 */
#include "editors/panels/wxPanelReferenceType.h"

#include "editors/panels/wxPanelType.h"
#include "tree/INodesetMgr.h"
#include "tree/NodeType.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <utility>

int wxPanelReferenceType::ID_CUSTOM1 = wxID_NONE;
int wxPanelReferenceType::ID_STATICTEXT1 = wxID_NONE;
int wxPanelReferenceType::ID_CHECKBOX1 = wxID_NONE;
int wxPanelReferenceType::ID_StaticText1 = wxID_NONE;
int wxPanelReferenceType::ID_txtInverseName = wxID_NONE;

void wxPanelReferenceType::AllocateIds()
{
  // Function-static, so the ids stay fixed once the first panel has been built.
  static bool allocated = false;
  if (allocated)
    return;
  allocated = true;
  ID_CUSTOM1 = wxNewId();
  ID_STATICTEXT1 = wxNewId();
  ID_CHECKBOX1 = wxNewId();
  ID_StaticText1 = wxNewId();
  ID_txtInverseName = wxNewId();
}

wxPanelReferenceType::wxPanelReferenceType(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
  AllocateIds();
  Create(parent, id, pos, size, wxTAB_TRAVERSAL, _T("id"));
  BuildLayout();
}

void wxPanelReferenceType::Init(std::shared_ptr<INodesetMgr> nodesetMgr, ReferenceTypeDesign* referenceType,
                                ModelDesign* model, wxTreeItemId treeItemId, wxFrameMain* frameMain, bool editable)
{
  m_referenceType = referenceType;
  m_model = model;
  m_treeItem = treeItemId;
  m_frame = frameMain;
  chkSymmetric->Enable(editable);
  txtInverseName->Enable(editable);
  m_panelType->Init(std::move(nodesetMgr), referenceType, model, treeItemId, frameMain, editable, true, false);
  // The two controls are emptied after enabling, so a panel rebound to another type shows nothing
  // of the previous one until PopulateData.
  txtInverseName->ChangeValue(wxEmptyString);
  chkSymmetric->SetValue(false);
}

void wxPanelReferenceType::PopulateData()
{
  // Presence is asked of the optional itself: an inverse name whose text happens to read
  // "<not present>" is still a name.
  const auto& inverseName = m_referenceType->InverseName();
  txtInverseName->ChangeValue(inverseName.present() ? toWxString(OPCUtils::GetString(*inverseName)) : wxString());
  // An absent Symmetric shows as unchecked, the same as a stored false.
  chkSymmetric->SetValue(m_referenceType->Symmetric().present() && *m_referenceType->Symmetric());
  m_panelType->PopulateData(NodeTypeReferenceType);
}

bool wxPanelReferenceType::UpdateData()
{
  if (!m_panelType->UpdateData("ReferenceType"))
    return false;
  // These writes come only after the type panel succeeded, so a refused edit leaves both
  // attributes untouched.
  m_referenceType->Symmetric(chkSymmetric->GetValue());
  m_referenceType->InverseName(LocalizedText(toStdString(txtInverseName->GetValue())));
  return true;
}
