// The main window's node commands: selection, the tree popup, Update and Find.
#include "app/wxFrameMain.h"

#include "app/CommandErrors.h"
#include "app/wxFindNamespaceDialog.h"
#include "compiler/ICompiler.h"
#include "editors/panels/wxPanelReference.h"
#include "tree/INodesetMgr.h"

#include "tree/ModelTree.h"
#include "tree/OPCItemData.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"
#include "tree/VezavuvoDado.h"

#include "uasdk/OpcUaIds.h"

#include <wx/choicdlg.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

#include <exception>
#include <memory>

namespace {

// The standard folders of the OPC UA namespace that the tree shows as its root folders.
struct StandardFolder
{
  const char* id;
  const char* label;
};
// Each entry's id is compared as an exact string in the OPC UA namespace, and its label names the
// root child to select.
const StandardFolder kStandardFolders[] = {
  {"85", "Objects"}, {"88", "ObjectTypes"}, {"89", "VariableTypes"}, {"90", "DataTypes"}, {"91", "ReferenceTypes"},
};

// The root folders: selecting one shows nothing and logs nothing more.
bool IsRootFolder(NodeType kind)
{
  return kind == NodeTypeObjectTypeRoot || kind == NodeTypeVariableTypeRoot || kind == NodeTypeDataTypeRoot ||
         kind == NodeTypeMethodRoot || kind == NodeTypeObjectRoot;
}

} // namespace

// Update is enabled only when the footer panel is both enabled and shown, and NodeSelected sets
// both.
bool wxFrameMain::IsUpdateEnabled() const { return m_panelFooter->IsEnabled() && m_panelFooter->IsShown(); }

void wxFrameMain::NodeSelected(wxTreeItemId item)
{
  wxLogMessage("wxFrameMain::NodeSelected");
  OPCItemData<void>* payload = item.IsOk() ? OPCItemData<void>::From(m_treeOPCCtrl->GetItemData(item)) : nullptr;
  // This runs before the payload check, so every selection goes through it, including one without
  // data.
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
    // For a reference, both the editable check and the remembered node use its owner, not the
    // reference.
    editable = reference && OPCUtils::IsUserNodeOwner(reference, m_model.get());
    remembered = payload->Parent;
  }
  else
  {
    wxLogMessage("wxFrameMain::NodeSelected pvData->NodeType != NodeTypeReference");
    remembered = payload->GetNode();
    editable = remembered && OPCUtils::IsUserNodeOwner(remembered, m_model.get());
  }
  // While saving, the remembered id and namespace stay as they were, whatever gets selected
  // meanwhile.
  if (!m_saving)
  {
    m_currentNodeIdSelected = remembered ? OPCUtils::GetStringId(remembered) : std::string();
    m_currentNodeNSSelected = remembered ? OPCUtils::GetNamespace(remembered) : std::string();
  }
  wxLogMessage("wxFrameMain::NodeSelected m_currentNodeIdSelected:%s m_currentNodeNSSelected:%s",
               toWxString(m_currentNodeIdSelected), toWxString(m_currentNodeNSSelected));
  // The footer holds the Update button, and only items the user owns enable it.
  m_panelFooter->Enable(editable);
  // Storing the tree item lets later commands find it again, such as Delete's sibling search and
  // Go to Target.
  payload->ItemId = item;
  const EditorBinding* editor = EditorFor(payload);
  // An editor is shown only when the payload holds a node or a reference; otherwise the item falls
  // through to the checks below.
  if (editor && (payload->GetNode() || payload->GetReference()))
  {
    wxLogMessage("%s", editor->logText);
    editor->sizer->Show(editor->panel, true);
    m_sizerFooter->Show(m_panelFooter, true);
    editor->bind(payload, editable);
  }
  else if (!IsRootFolder(payload->NodeType))
  {
    InitUI(false);
    wxLogMessage("wxFrameMain::NodeSelected Node type:%s is not handled",
                 toWxString(OPCUtils::NodeTypeToString(payload->NodeType)));
  }
  LayOutPanelColumn();
}

void wxFrameMain::OntreeOPCCtrlItemActivated(wxTreeEvent& event)
{
  NodeSelected(event.GetItem());
  // The tree's own handling opens or closes the item on a double click.
  event.Skip();
}

void wxFrameMain::OntreeOPCCtrlSelectionChanged(wxTreeEvent& event) { NodeSelected(event.GetItem()); }

void wxFrameMain::OnbtnUpdateClick(wxCommandEvent& /*event*/) { ApplyNodeEdits(); }

void wxFrameMain::SelectRebuiltItem()
{
  // An invalid item leaves the selection as CreateTree left it.
  const wxTreeItemId item = m_modelTree->GetLastSelectedItem();
  if (!item.IsOk())
    return;
  m_treeOPCCtrl->SelectItem(item);
  m_treeOPCCtrl->EnsureVisible(item);
}

void wxFrameMain::RebuildTree(void* select)
{
  // The old tree is cleared first. select must point into m_model, because CreateTree builds from
  // it.
  ResetModelTree();
  m_modelTree->CreateTree(m_nodesetMgr, m_model.get(), true, true, select, 0x7f, false);
  SelectRebuiltItem();
}

// ---------------------------------------------------------------------------------------------
// Update

void wxFrameMain::ApplyNodeEdits()
{
  const wxTreeItemId item = m_treeOPCCtrl->GetSelection();
  // The root item has no editor and is skipped.
  if (!item.IsOk() || item == m_treeOPCCtrl->GetRootItem())
    return;
  OPCItemData<void>* payload = OPCItemData<void>::From(m_treeOPCCtrl->GetItemData(item));
  if (!payload)
    return;
  const wxString label = m_treeOPCCtrl->GetItemText(item);
  const NodeType kind = payload->NodeType;
  wxLogMessage("");
  wxLogMessage("wxFrameMain::Update() Update Start - Node:%s", label);
  wxLogMessage("wxFrameMain::Update() Update Node Type:%s", toWxString(OPCUtils::NodeTypeToString(kind)));

  const EditorBinding* editor = EditorFor(payload);
  // before keeps the reference as it was before the panel's edits, because the compiler needs the
  // old form and a failure restores it.
  std::unique_ptr<Reference> before;
  bool accepted = false;
  if (!editor || !(payload->GetNode() || payload->GetReference()))
  {
    wxLogMessage("wxFrameMain::OnbtnUpdateClick Node type:%s is not handled",
                 toWxString(OPCUtils::NodeTypeToString(kind)));
  }
  else if (kind == NodeTypeReference)
  {
    Reference* bound = m_panelReference->GetReference();
    if (bound)
    {
      before.reset(new Reference(*bound));
      wxLogMessage("wxFrameMain::Update() Reference refType:%d before update.",
                   OPCUtils::ToNumInt(OPCUtils::GetStringFromQName(bound->ReferenceType()), -1));
      // apply writes the panel into the bound reference. A false result means nothing was
      // accepted, and the method ends below.
      accepted = editor->apply(payload);
      wxLogMessage("wxFrameMain::Update() Reference refOldState refType:%d after update.",
                   OPCUtils::ToNumInt(OPCUtils::GetStringFromQName(before->ReferenceType()), -1));
      wxLogMessage("wxFrameMain::Update() Reference refCurrentState refType:%d after update.",
                   OPCUtils::ToNumInt(OPCUtils::GetStringFromQName(bound->ReferenceType()), -1));
    }
  }
  else
  {
    accepted = editor->apply(payload);
  }
  if (!accepted)
  {
    wxLogMessage("Update End (No changes) - Node:");
    return;
  }
  wxLogMessage("wxFrameMain::OnbtnUpdateClick() Inside update block.");

  wxString text;
  bool updated = false;
  const bool ran = CatchText(
    [&] {
      ICompiler* compiler = m_nodesetMgr->GetCompiler();
      if (kind == NodeTypeReference)
      {
        Reference* bound = m_panelReference->GetReference();
        NodeDesign* owner = payload->Parent;
        // The compiler gets both the old and the new form of the reference, plus the model tree.
        if (!compiler->UpdateReference(owner, before.get(), bound, m_modelTree.get()))
        {
          // The model keeps the reference as it was; the compiler left the address space so.
          *bound = *before;
          RebuildTree(owner);
          wxMessageBox(_("Failed updating reference."), _("Update"), wxOK | wxCENTRE);
          return;
        }
        RebuildTree(owner);
        updated = true;
        return;
      }
      NodeDesign* node = payload->GetNode();
      if (!compiler->UpdateNode(node, kind))
      {
        // What the address space holds is the truth: the model is rebuilt from it.
        const std::string id = OPCUtils::GetStringId(node);
        const std::string ns = OPCUtils::GetNamespace(node);
        wxString message = _("Failed updating node. The node shows what the address space holds.");
        const std::string reason = compiler->GetLastError();
        if (!reason.empty())
          message += "\n\n" + toWxString(reason);
        if (!RebuildModelOrReset(true))
          return;
        FindNodeSelected(toWxString(id), toWxString(ns));
        wxMessageBox(message, _("Update"), wxOK | wxCENTRE);
        return;
      }
      RebuildTree(node);
      updated = true;
    },
    text);
  if (!ran)
  {
    wxMessageBox(text, _("Error"), wxOK | wxCENTRE);
    return;
  }
  // After a failure, its message was already shown, so there is nothing more to report.
  if (!updated)
    return;
  m_modified = true;
  wxMessageBox(_("Successfully updated."), _("Update"), wxOK | wxCENTRE);
}

void wxFrameMain::FinishTypeChange()
{
  // The project is marked modified whether or not the update below goes through.
  m_modified = true;
  const wxTreeItemId item = m_treeOPCCtrl->GetSelection();
  OPCItemData<void>* payload = item.IsOk() ? OPCItemData<void>::From(m_treeOPCCtrl->GetItemData(item)) : nullptr;
  NodeDesign* instance = payload ? payload->GetNode() : nullptr;
  // When the generation is unchanged after ApplyNodeEdits, no rebuild happened.
  const unsigned generation = m_viewGeneration;
  ApplyNodeEdits();
  // A refused or failed update leaves the tree as it was: its items below the instance stand for
  // the children the type change has removed.
  if (generation == m_viewGeneration)
    RebuildTree(instance);
}

// ---------------------------------------------------------------------------------------------
// Tree popup

wxMenu* wxFrameMain::BuildPopupMenu(OPCItemData<void>* payload, bool userItem, bool& addOnly)
{
  // addOnly tells the caller that the menu goes straight to the add handler.
  addOnly = false;
  auto* menu = new wxMenu();
  // The payload travels as client data, and PopupPayload reads it back in each handler.
  menu->SetClientData(payload);
  // Items are appended and then enabled or disabled, so a refused command shows greyed out rather
  // than missing.
  const auto add = [menu](bool enabled) { menu->Append(kPopupAdd, _("Add"))->Enable(enabled); };
  const auto remove = [menu](bool enabled) { menu->Append(kPopupDelete, _("Delete"))->Enable(enabled); };
  NodeDesign* node = payload->GetNode();
  switch (payload->NodeType)
  {
  case NodeTypeObjectType:
  case NodeTypeVariableType:
    add(true);
    remove(userItem);
    break;
  case NodeTypeReferenceType:
    // The reference type whose symbolic name is "References" gets no menu at all.
    if (node && OPCUtils::GetName(node->SymbolicName(), OPCUtils::NOT_PRESENT) == "References")
    {
      delete menu;
      return nullptr;
    }
    add(true);
    remove(userItem);
    break;
  case NodeTypeDataType:
  {
    auto* type = dynamic_cast<TypeDesign*>(node);
    const std::string enumeration = std::to_string(uasdk::OpcUaId_Enumeration);
    // Enumeration itself can take new subtypes, but a type derived from it cannot. Delete is still
    // offered to user items.
    const bool isEnumeration = type && OPCUtils::GetStringId(type) == enumeration &&
                               OPCUtils::GetNamespace(type) == OPCUtils::OPCUA_NAMESPACE_URI;
    const bool derived = type && !isEnumeration &&
                         OPCUtils::IsSameBaseTypeAncestor(m_model.get(), type, enumeration.c_str(),
                                                          OPCUtils::OPCUA_NAMESPACE_URI.c_str(), NodeTypeDataType);
    if (!derived)
      add(true);
    remove(userItem);
    break;
  }
  case NodeTypeObjectRoot:
    add(true);
    addOnly = true;
    break;
  case NodeTypeMethod:
  case NodeTypeObject:
  case NodeTypeChildObject:
  case NodeTypeChildVariable:
  case NodeTypeChildProperty:
  case NodeTypeChildMethod:
    remove(userItem);
    break;
  case NodeTypeChildrenObjectRoot:
  case NodeTypeChildrenVariableRoot:
  case NodeTypeChildrenPropertyRoot:
  case NodeTypeChildrenMethodRoot:
  case NodeTypeReferencesRoot:
    // Add is enabled only for a node the user owns that is not a method.
    add(node && !dynamic_cast<MethodDesign*>(node) && OPCUtils::IsUserNodeOwner(node, m_model.get()));
    addOnly = true;
    break;
  case NodeTypeReference:
    remove(userItem);
    menu->Append(kPopupGoto, _("Go to Target Node"));
    break;
  default:
    wxLogMessage("wxFrameMain::OntreeOPCCtrlItemRightClick Node type:%s is not handled",
                 toWxString(OPCUtils::NodeTypeToString(payload->NodeType)));
    delete menu;
    return nullptr;
  }
  // Folder menus hold only Add, so they bind the add handler directly; other menus dispatch by id
  // in OnPopupMenuNode.
  if (addOnly)
    menu->Bind(wxEVT_MENU, &wxFrameMain::OnPopupMenuAddNode, this);
  else
    menu->Bind(wxEVT_MENU, &wxFrameMain::OnPopupMenuNode, this);
  return menu;
}

wxMenu* wxFrameMain::BuildPopupMenu(const wxTreeItemId& item)
{
  if (!item.IsOk())
    return nullptr;
  OPCItemData<void>* payload = OPCItemData<void>::From(m_treeOPCCtrl->GetItemData(item));
  if (!payload)
  {
    wxLogMessage("wxFrameMain::NodeSelected pvData is null. Must be a base node.");
    return nullptr;
  }
  payload->ItemId = item;
  // Items drawn in dark gray are not the user's, and Delete is disabled for them.
  const bool userItem = m_treeOPCCtrl->GetItemTextColour(item) != OPCUtils::DARK_GRAY;
  bool addOnly = false;
  return BuildPopupMenu(payload, userItem, addOnly);
}

void wxFrameMain::OntreeOPCCtrlItemRightClick(wxTreeEvent& event)
{
  // The menu is deleted after PopupMenu returns; an item without a menu gives null and shows
  // nothing.
  std::unique_ptr<wxMenu> menu(BuildPopupMenu(event.GetItem()));
  if (menu)
    PopupMenu(menu.get());
}

void wxFrameMain::OnPopupMenuNode(wxCommandEvent& event)
{
  wxLogMessage("wxFrameMain::OnPopupMenuNode() m_projectURI:%s", toWxString(m_projectURI));
  switch (event.GetId())
  {
  case kPopupDelete:
    OnPopupMenuDeleteNode(event);
    break;
  case kPopupGoto:
    OnPopupMenuGotoNode(event);
    break;
  case kPopupAdd:
    OnPopupMenuAddNode(event);
    break;
  default:
    break;
  }
}

OPCItemData<void>* wxFrameMain::PopupPayload(wxCommandEvent& event)
{
  // Only a wxMenu event object yields a payload; anything else gives null, and the handlers
  // return.
  auto* menu = dynamic_cast<wxMenu*>(event.GetEventObject());
  return menu ? static_cast<OPCItemData<void>*>(menu->GetClientData()) : nullptr;
}

bool wxFrameMain::EnsureProjectUri()
{
  if (!m_projectURI.empty())
    return true;
  const unsigned generation = m_viewGeneration;
  const bool confirmed = SetNodesetProjectSettings();
  if (!confirmed)
  {
    wxMessageBox(_("Not allowed to modify unless the Project URI is set."), _("Project Setting"), wxOK | wxCENTRE);
    return false;
  }
  // An import rebuilt the model and the tree: the clicked item is gone, the user clicks again.
  return generation == m_viewGeneration;
}

// ---------------------------------------------------------------------------------------------
// Find node and go to target

void wxFrameMain::OnmenuItemFindNodeSelected(wxCommandEvent& /*event*/)
{
  wxLogMessage("wxFrameMain::OnmenuItemFindNodeSelected");
  // The OPC UA namespace goes first, ahead of the project URIs.
  std::vector<wxString> uris = OPCUtils::GetProjectURIs(m_model.get(), VezavuvoDado::GetNodesetURIToFileMap());
  uris.insert(uris.begin(), toWxString(OPCUtils::OPCUA_NAMESPACE_URI));
  wxArrayString choices;
  for (const wxString& uri : uris)
    choices.Add(uri);
  // The first project URI is preselected when there is one, otherwise the OPC UA namespace. A
  // negative result means the dialog was cancelled.
  const int chosen = wxFindNamespaceDialog(choices, choices.size() > 1 ? 1 : 0).Ask();
  if (chosen < 0)
    return;
  // An empty id, as from a cancel, makes FindNodeSelected return silently.
  const wxString id = wxGetTextFromUser(_("Enter node id"), _("Find node"), wxEmptyString, nullptr);
  FindNodeSelected(id, choices[chosen]);
}

bool wxFrameMain::SelectStandardFolder(const wxString& id, const wxString& ns)
{
  // Only the OPC UA namespace holds standard folders.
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

void wxFrameMain::FindNodeSelected(wxString id, wxString ns, bool reportMissing)
{
  wxLogMessage("wxFrameMain::FindNodeSelected targetIdS:%s targetNS:%s", id, ns);
  try
  {
    // Both ends are trimmed, so an id made only of whitespace counts as empty.
    id.Trim(true).Trim(false);
    ns.Trim(true).Trim(false);
    if (id.empty() || ns.empty())
      return;
    if (SelectStandardFolder(id, ns))
      return;
    NodeDesign* node = nullptr;
    if (m_modelTree->FindNode(toStdString(id), toStdString(ns), &node) && node)
      m_modelTree->SearchNodeInTree(m_treeOPCCtrl->GetRootItem(), node);
    else if (reportMissing)
      wxMessageBox(_("Node not found"), _("Find node"), wxOK | wxCENTRE);
  }
  catch (const std::exception& error)
  {
    // Errors are only logged, and the selection stays as it was.
    wxLogMessage("wxFrameMain::FindNodeSelected error:%s", error.what());
  }
  catch (const std::string& error)
  {
    wxLogMessage("wxFrameMain::FindNodeSelected error:%s", toWxString(error));
  }
}
