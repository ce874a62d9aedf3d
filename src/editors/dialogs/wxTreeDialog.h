// The "Lookup" dialog: the model tree, restricted to the root folders the caller asks for, from
// which the user picks one node (a data type, a type definition, a reference type or any target
// node). The model document is only read.
#pragma once

#include "tree/NodeType.h"

#include "model/opc.hxx"

#include <wx/dialog.h>

#include <memory>

class INodesetMgr;
class wxButton;
class wxCommandEvent;
class wxTreeCtrl;
class wxTreeItemId;

class wxTreeDialog : public wxDialog
{
public:
  // rootMask chooses the root folders (RootMask of the model tree); uaTypesOnly keeps the data
  // types of the OPC UA namespace alone. The position and the size are not used: the dialog takes
  // the size of its contents.
  wxTreeDialog(std::shared_ptr<INodesetMgr> nodesetMgr, wxWindow* parent, ModelDesign* model, bool showChildren,
               bool showReferences, int rootMask, bool uaTypesOnly, wxWindowID id = wxID_ANY,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  // The node accepted by OK; null when none was accepted.
  NodeDesign* GetSelectedNode() const { return m_selectedNode; }

  // What OK does: keeps the selected item's node and answers true when the item shows a node
  // (a type, a method, an object or a child); answers false, with nothing kept, for no selection,
  // an item without payload, a folder or a reference (a log line names the refused kind).
  bool AcceptSelection();

  // True for the kinds of items that show a node that can be picked.
  static bool IsPickable(NodeType nodeType);

  // OK ends the dialog with 0 once an item is accepted; Cancel ends it with -1.
  void OnbtnOKClick(wxCommandEvent& event);
  void OnbtnCancelClick(wxCommandEvent& event);

  static const long ID_TREECTRL1;
  static const long ID_BUTTON1;
  static const long ID_BUTTON2;

  wxTreeCtrl* treeCtrl = nullptr;
  wxButton* btnOK = nullptr;
  wxButton* btnCancel = nullptr;

private:
  // The blank the tree leaves on either side of an icon and a name.
  static constexpr int kNameMargin = 4;

  // The width the items below parent (at that depth below the hidden root) need to show their names
  // whole, each with its indentation and icon.
  int NamesWidth(const wxTreeItemId& parent, int depth) const;
  // Widens the tree to its widest name, within the screen.
  void FitToNames();

  std::shared_ptr<INodesetMgr> m_nodesetMgr;
  ModelDesign* m_model = nullptr;
  NodeDesign* m_selectedNode = nullptr;
};
