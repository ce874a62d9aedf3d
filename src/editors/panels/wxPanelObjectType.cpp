/*
 * Builds the object type editor around one embedded common type panel and forwards binding,
 * display and write-back to it. It passes the object type node kind when showing and the name
 * "ObjectType" when writing. The constructor allocates the ids before BuildLayout uses ID_CUSTOM1.
 */
#include "editors/panels/wxPanelObjectType.h"

#include "editors/panels/wxPanelType.h"
#include "tree/INodesetMgr.h"
#include "tree/NodeType.h"

#include <utility>

int wxPanelObjectType::ID_CUSTOM1 = wxID_NONE;

void wxPanelObjectType::AllocateIds()
{
  // The flag is function-static, so every panel built after the first keeps the ids already handed
  // out.
  static bool allocated = false;
  if (allocated)
    return;
  allocated = true;
  ID_CUSTOM1 = wxNewId();
}

wxPanelObjectType::wxPanelObjectType(wxWindow* parent, wxWindowID id)
{
  AllocateIds();
  Create(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, _T("id"));
  BuildLayout();
}

void wxPanelObjectType::Init(std::shared_ptr<INodesetMgr> nodesetMgr, ObjectTypeDesign* objectType, ModelDesign* model,
                             wxTreeItemId treeItemId, wxFrameMain* frameMain, bool editable)
{
  m_objectType = objectType;
  m_model = model;
  m_treeItem = treeItemId;
  m_frame = frameMain;
  m_panelType->Init(std::move(nodesetMgr), objectType, model, treeItemId, frameMain, editable, true, false);
}

void wxPanelObjectType::PopulateData() { m_panelType->PopulateData(NodeTypeObjectType); }

bool wxPanelObjectType::UpdateData() { return m_panelType->UpdateData("ObjectType"); }
