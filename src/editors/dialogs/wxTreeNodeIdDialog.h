// "Children Node ID Creation": the instance whose children were just copied from its type
// definition, with those children as a tree; the user may give a selected child another identifier
// kind and identifier before the children are created in the address space. Changes go into the
// model nodes at once; creating them is the caller's work.
#pragma once

#include "tree/NodeIdType.h"
#include "tree/NodeType.h"

#include "model/opc.hxx"

#include <wx/dialog.h>
#include <wx/treebase.h>

#include <memory>
#include <vector>

class INodesetMgr;
class wxButton;
class wxChoice;
class wxCloseEvent;
class wxCommandEvent;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;

class wxTreeNodeIdDialog : public wxDialog
{
public:
  // Gives every ID_ member below a fresh toolkit id; only the first call does anything.
  static void AllocateIds();

  wxTreeNodeIdDialog(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);

  // Shows the instance and its children (the model is not changed by showing it); namespaces are
  // the project's namespace URIs, listed in the namespace box.
  void Init(NodeDesign* instance, std::shared_ptr<INodesetMgr> nodesetMgr, const std::vector<wxString>& namespaces);
  // Appends the "Children" folder of the node below the item, with its four kind folders and the
  // child nodes, objects and variables with their own children.
  void CreateTree(const wxTreeItemId& item, NodeDesign* node);

  // Shows the node of the item in the details (the selection handler's work); a folder clears and
  // disables them, the root is shown read-only.
  void ShowItem(const wxTreeItemId& item);
  // Checks the details and gives them to the selected node; false (after a message box, nothing
  // changed) when they are refused.
  bool ApplyNodeIdChanges();
  // The closing question; true (and the dialog ends with wxID_OK) on Yes.
  bool Exit();

  NodeDesign* GetSelectedNode() const { return m_selectedNode; }
  const wxTreeItemId& GetRootItem() const { return m_rootItem; }

  static int ID_TREECTRL1;
  static int ID_STATICTEXT1; // "Node ID"
  static int ID_COMBOBOX1;   // identifier kind
  static int ID_TEXTCTRL1;   // identifier
  static int ID_STATICTEXT2; // "Namespace"
  static int ID_COMBOBOX2;   // namespace URI
  static int ID_STATICTEXT5;
  static int ID_BUTTON1; // "Apply Node ID Changes"
  static int ID_STATICTEXT3;
  static int ID_STATICTEXT4;
  static int ID_BUTTON2; // "Proceed"

  wxTreeCtrl* m_treeNodeId = nullptr;
  wxChoice* cmbNodeIdType = nullptr;
  wxTextCtrl* txtNodeId = nullptr;
  wxChoice* cmbNamespace = nullptr;
  wxButton* btnApplyNodeIDChanges = nullptr;
  wxButton* btnDone = nullptr;

protected:
  void Onm_treeNodeIdItemActivated(wxTreeEvent& event);
  void OnbtnApplyNodeIDChangesClick(wxCommandEvent& event);
  void OnbtnDoneClick(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);

private:
  void BuildLayout();
  void AppendNode(const wxTreeItemId& folder, NodeType kind, NodeDesign* node, NodeDesign* parent, bool withChildren);
  // Whether another node of the dialog already carries that identifier in that namespace.
  bool GivenInDialog(const wxTreeItemId& item, const NodeDesign* except, const std::string& namespaceUri,
                     NodeIdType kind, const std::string& canonicalId) const;

  NodeDesign* m_instance = nullptr;
  std::shared_ptr<INodesetMgr> m_nodesetMgr;
  NodeDesign* m_selectedNode = nullptr;
  wxTreeItemId m_rootItem;
};
