// The main window's node commands: selection, the tree popup, Update and Find.
#include "app/wxFrameMain.h"

#include "tree/ModelTree.h"
#include "tree/OPCItemData.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"
#include "tree/VezavuvoDado.h"

#include <wx/choicdlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

#include <exception>

namespace {

// The standard folders of the OPC UA namespace that the tree shows as its root folders.
struct StandardFolder
{
  const char* id;
  const char* label;
};
const StandardFolder kStandardFolders[] = {
  {"85", "Objects"}, {"88", "ObjectTypes"}, {"89", "VariableTypes"}, {"90", "DataTypes"}, {"91", "ReferenceTypes"},
};

// The kinds of tree item that an editor panel shows.
bool HasEditorPanel(NodeType kind)
{
  switch (kind)
  {
  case NodeTypeObjectType:
  case NodeTypeVariableType:
  case NodeTypeReferenceType:
  case NodeTypeDataType:
  case NodeTypeMethod:
  case NodeTypeChildMethod:
  case NodeTypeObject:
  case NodeTypeChildObject:
  case NodeTypeChildVariable:
  case NodeTypeChildProperty:
  case NodeTypeReference:
    return true;
  default:
    return false;
  }
}

// The root folders: selecting one shows nothing and logs nothing more.
bool IsRootFolder(NodeType kind)
{
  return kind == NodeTypeObjectTypeRoot || kind == NodeTypeVariableTypeRoot || kind == NodeTypeDataTypeRoot ||
         kind == NodeTypeMethodRoot || kind == NodeTypeObjectRoot;
}

} // namespace

void wxFrameMain::ApplyNodeEdits()
{
  // Applying a panel's edits comes with the node editors.
}

bool wxFrameMain::IsUpdateEnabled() const { return m_panelFooter->IsEnabled() && m_panelFooter->IsShown(); }

void wxFrameMain::NodeSelected(wxTreeItemId item)
{
  wxLogMessage("wxFrameMain::NodeSelected");
  OPCItemData<void>* payload = item.IsOk() ? OPCItemData<void>::From(m_treeOPCCtrl->GetItemData(item)) : nullptr;
  InitUI(false);
  if (!payload)
  {
    wxLogMessage("WARNING wxFrameMain::NodeSelected pvData is null.");
    return;
  }
  bool editable = false;
  wxLogMessage("wxFrameMain::NodeSelected pvData->NodeType:%s",
               toWxString(OPCUtils::NodeTypeToString(payload->NodeType)));
  NodeDesign* remembered = nullptr;
  if (payload->NodeType == NodeTypeReference)
  {
    wxLogMessage("wxFrameMain::NodeSelected pvData->NodeType == NodeTypeReference");
    const Reference* reference = payload->GetReference();
    editable = reference && OPCUtils::IsUserNodeOwner(reference, m_model.get());
    remembered = payload->Parent;
  }
  else
  {
    wxLogMessage("wxFrameMain::NodeSelected pvData->NodeType != NodeTypeReference");
    remembered = payload->GetNode();
    editable = remembered && OPCUtils::IsUserNodeOwner(remembered, m_model.get());
  }
  if (!m_saving)
  {
    m_currentNodeIdSelected = remembered ? OPCUtils::GetStringId(remembered) : std::string();
    m_currentNodeNSSelected = remembered ? OPCUtils::GetNamespace(remembered) : std::string();
  }
  wxLogMessage("wxFrameMain::NodeSelected m_currentNodeIdSelected:%s m_currentNodeNSSelected:%s",
               toWxString(m_currentNodeIdSelected), toWxString(m_currentNodeNSSelected));
  m_panelFooter->Enable(editable);
  if (HasEditorPanel(payload->NodeType))
    m_sizerFooter->Show(m_panelFooter, true);
  else if (!IsRootFolder(payload->NodeType))
  {
    InitUI(false);
    wxLogMessage("wxFrameMain::NodeSelected Node type:%s is not handled",
                 toWxString(OPCUtils::NodeTypeToString(payload->NodeType)));
  }
  m_sizerPanels->Layout();
  m_sizerRight->Layout();
  m_sizerTop->Layout();
}

void wxFrameMain::OntreeOPCCtrlItemActivated(wxTreeEvent& event)
{
  NodeSelected(event.GetItem());
  // The tree's own handling opens or closes the item on a double click.
  event.Skip();
}

void wxFrameMain::OntreeOPCCtrlItemRightClick(wxTreeEvent& /*event*/) {}

void wxFrameMain::OntreeOPCCtrlSelectionChanged(wxTreeEvent& event) { NodeSelected(event.GetItem()); }

void wxFrameMain::OnbtnUpdateClick(wxCommandEvent& /*event*/) { ApplyNodeEdits(); }

// ---------------------------------------------------------------------------------------------
// Find node and go to target

void wxFrameMain::OnmenuItemFindNodeSelected(wxCommandEvent& /*event*/)
{
  wxLogMessage("wxFrameMain::OnmenuItemFindNodeSelected");
  std::vector<wxString> uris = OPCUtils::GetProjectURIs(m_model.get(), VezavuvoDado::GetNodesetURIToFileMap());
  uris.insert(uris.begin(), toWxString(OPCUtils::OPCUA_NAMESPACE_URI));
  wxArrayString choices;
  for (const wxString& uri : uris)
    choices.Add(uri);
  const int chosen =
    wxGetSingleChoiceIndex(_("Choose namespace"), _("Find node"), choices, choices.size() > 1 ? 1 : 0, nullptr);
  if (chosen < 0)
    return;
  const wxString id = wxGetTextFromUser(_("Enter node id"), _("Find node"), wxEmptyString, nullptr);
  FindNodeSelected(id, choices[chosen]);
}

bool wxFrameMain::SelectStandardFolder(const wxString& id, const wxString& ns)
{
  if (toStdString(ns) != OPCUtils::OPCUA_NAMESPACE_URI)
    return false;
  for (const StandardFolder& folder : kStandardFolders)
  {
    if (id == folder.id)
    {
      m_modelTree->SearchRootChildrenInTree(m_treeOPCCtrl->GetRootItem(), folder.label);
      return true;
    }
  }
  return false;
}

void wxFrameMain::FindNodeSelected(wxString id, wxString ns)
{
  wxLogMessage("wxFrameMain::FindNodeSelected targetIdS:%s targetNS:%s", id, ns);
  try
  {
    id.Trim(true).Trim(false);
    ns.Trim(true).Trim(false);
    if (id.empty() || ns.empty())
      return;
    if (SelectStandardFolder(id, ns))
      return;
    NodeDesign* node = nullptr;
    if (m_modelTree->FindNode(toStdString(id), toStdString(ns), &node) && node)
      m_modelTree->SearchNodeInTree(m_treeOPCCtrl->GetRootItem(), node);
    else
      wxMessageBox(_("Node not found"), _("Find node"), wxOK | wxCENTRE);
  }
  catch (const std::exception& error)
  {
    wxLogMessage("wxFrameMain::FindNodeSelected error:%s", error.what());
  }
  catch (const std::string& error)
  {
    wxLogMessage("wxFrameMain::FindNodeSelected error:%s", toWxString(error));
  }
}
