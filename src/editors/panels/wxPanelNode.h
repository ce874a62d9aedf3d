// The common node panel: browse name, display name, description, write mask and extension XML of
// any node of the model document, its identifier (shown, never changed) and three lists below them:
// children (own rows first, inherited rows after them in light grey), fields and references. The
// type, instance and method panels each embed one and pass their Init, PopulateData and UpdateData
// on to it.
#pragma once

#include "model/opc.hxx"

#include <wx/panel.h>
#include <wx/treebase.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

class INodesetMgr;
class wxBoxSizer;
class wxCheckListBox;
class wxChoice;
class wxFrameMain;
class wxListCtrl;
class wxListEvent;
class wxListView;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

class wxPanelNode : public wxPanel
{
public:
  // Gives every ID_ member below a fresh toolkit id; only the first call does anything. Called
  // before the main window is built (the constructor calls it too).
  static void AllocateIds();

  // The panel takes a toolkit-chosen id and the default position and size, whatever is given.
  wxPanelNode(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
  ~wxPanelNode() override;

  // Binds the panel to the node (owned by the model document): clears it, enables the texts only
  // when editable, and shows or hides the three lists.
  void Init(std::shared_ptr<INodesetMgr> nodesetMgr, NodeDesign* node, ModelDesign* model, wxTreeItemId treeItemId,
            wxFrameMain* frameMain, bool editable, bool hideFields, bool hideChildren, bool hideReferences);
  // Empties the name, description, namespace and extension texts and the three lists.
  void Clear();
  // Fills the controls from the bound node.
  void PopulateData();
  // Writes the controls into the bound node; false (after a message box, nothing written) when the
  // extension XML is refused. The kind text names the calling panel's node kind ("ObjectType",
  // "Variable", ... or "" from the method panel); the update is the same for every kind.
  bool UpdateData(const char* nodeKind);
  // Why the names the panel shows cannot be stored (an empty browse or display name), or an empty
  // text when they can.
  wxString NameRefusal() const;

  // ---- Lists ----
  // The node's own children, then the inherited ones (may be null) in light grey.
  void PopulateChildren(NodeDesign::Children_optional* inheritedChildren);
  // The same with the inherited children of several ancestors, nearest first, without copying
  // them: the inherited rows are grouped by kind, each kind running from the nearest ancestor on.
  void PopulateChildren(const std::vector<const ListOfChildren*>& inheritedLists);
  // What tells one child of a node from another, for a subtype's child that overrides an
  // ancestor's: its node class (a property is a variable), the namespace of its qualified browse
  // name (its own namespace while the address space lacks it) and its browse name.
  static std::string DeclarationKey(INodesetMgr* nodesetMgr, const NodeDesign& child);
  // The node's own references, then the inherited ones (may be null) in light grey.
  void PopulateReferences(NodeDesign::References_optional* inheritedReferences);
  // Hide (true) or show (false) one list with its caption and lay the panel out again.
  void HideField(bool hide);
  void HideChildren(bool hide);
  void HideReferences(bool hide);
  // Delete every row of one list.
  void ClearFieldsListView();
  void ClearChildrenListView();
  void ClearReferencesListView();
  // The fields list, filled by the structure and enumeration data type panels; owned by the panel.
  wxListCtrl* GetFieldListView();
  // Places the owning panel's own attribute rows (a window whose parent is this panel) below the
  // node details and above the lists, so that a node's names and main attributes come first and
  // the lists take the room that is left. Windows placed later sit below earlier ones.
  void AddAttributes(wxWindow* attributes, int proportion = 0);

  // ---- Control ids ----
  static int ID_STATICTEXT1; // "Browse Name"
  static int ID_TEXTCTRL1;
  static int ID_STATICTEXT5; // "Display Name"
  static int ID_TEXTCTRL2;
  static int ID_STATICTEXT8; // "Description"
  static int ID_TEXTCTRL6;
  static int ID_STATICTEXT10; // "Write Mask"
  static int ID_CHECKLISTBOX1;
  static int ID_STATICTEXT11;
  static int ID_STATICTEXT6; // "Node Id"
  static int ID_COMBOBOX1;
  static int ID_TEXTCTRL3;
  static int ID_STATICTEXT7; // "Namespace"
  static int ID_TEXTCTRL4;
  static int ID_TEXTCTRL5;   // extension XML
  static int ID_STATICTEXT2; // "Children"
  static int ID_LISTVIEW1;
  static int ID_PANEL2;
  static int ID_STATICTEXT4; // "Fields ..."
  static int ID_LISTVIEW3;
  static int ID_PANEL1;
  static int ID_STATICTEXT3; // "References"
  static int ID_LISTVIEW2;
  static int ID_PANEL3;

  // The number of write-mask items (bits 0 to 21 of the attribute write mask).
  static constexpr int WRITE_MASK_BITS = 22;

  // ---- Controls (owned by the window hierarchy; public for the owning panels and the tests) ----
  wxTextCtrl* txtBrowseName = nullptr;
  wxTextCtrl* txtDisplayName = nullptr;
  wxTextCtrl* txtDescription = nullptr;
  wxCheckListBox* chkListWriteMask = nullptr;
  wxChoice* cmbNodeIdType = nullptr;
  wxTextCtrl* txtNodeId = nullptr;
  wxTextCtrl* txtNamespace = nullptr;
  wxTextCtrl* txtExtensionsXML = nullptr;
  wxListView* childrenListViewCtrl = nullptr;
  wxListView* fieldsListViewCtrl = nullptr;
  wxListView* referencesListViewCtrl = nullptr;

protected:
  void OnchildrenListViewCtrlItemActivated(wxListEvent& event);

private:
  // Builds the controls and sizers (wxPanelNode_Layout.cpp).
  void BuildLayout();
  // Adds the rows of the lists' children; an inherited child whose node class and qualified browse
  // name are listed already (the node's own child or a nearer ancestor's, which overrides it) is
  // left out.
  void PopulateChildrenListCtrl(const std::vector<const ListOfChildren*>& lists, int& row, bool inherited,
                                std::set<std::string>& listed);
  void SetChildrenItemNodeValues(const NodeDesign* child, int row, bool inherited);
  void PopulateReferencesListCtrl(ListOfReferences* references, int& row, bool inherited);
  void SetReferenceItemNodeValues(Reference* reference, int row, bool inherited);
  void HideListPanel(wxBoxSizer* sizer, wxPanel* panel, bool hide);

  NodeDesign* m_node = nullptr;
  ModelDesign* m_model = nullptr;
  wxTreeItemId m_treeItemId;
  wxFrameMain* m_frameMain = nullptr;
  std::shared_ptr<INodesetMgr> m_nodesetMgr;

  wxBoxSizer* m_mainSizer = nullptr;
  wxStaticBoxSizer* m_detailsSizer = nullptr;
  wxBoxSizer* m_attributesSizer = nullptr;
  wxStaticBoxSizer* m_extensionsSizer = nullptr;
  wxPanel* m_childrenPanel = nullptr;
  wxPanel* m_fieldsPanel = nullptr;
  wxPanel* m_referencesPanel = nullptr;
  wxBoxSizer* m_childrenSizer = nullptr;
  wxBoxSizer* m_fieldsSizer = nullptr;
  wxBoxSizer* m_referencesSizer = nullptr;
};
