// The common type panel: the common node panel of a type node, its "Abstract" flag and a hidden
// "No Class Generation" flag, and under the type's own children the children it inherits from its
// ancestor types in the model document, in light grey. The object type, variable type, reference
// type, structure and enumeration data type panels embed one; the main window shows it alone for
// the other data types.
#pragma once

#include "tree/NodeType.h"

#include "model/opc.hxx"

#include <wx/panel.h>
#include <wx/treebase.h>

#include <memory>

class INodesetMgr;
class wxCheckBox;
class wxFrameMain;
class wxPanelNode;
class wxStaticText;

class wxPanelType : public wxPanel
{
public:
  // Gives every ID_ member below (and the node panel's) a fresh toolkit id; only the first call
  // does anything. Called before the main window is built (the constructor calls it too).
  static void AllocateIds();

  // The panel takes a toolkit-chosen id and the default position and size, whatever is given.
  wxPanelType(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
  ~wxPanelType() override;

  // Binds the panel to the type (owned by the model document); the type's references are always
  // shown.
  void Init(std::shared_ptr<INodesetMgr> nodesetMgr, TypeDesign* type, ModelDesign* model, wxTreeItemId treeItemId,
            wxFrameMain* frameMain, bool editable, bool hideFields, bool hideChildren);
  // Fills the flags and the node panel, with the children inherited along the base types of the
  // model list that the node type names (object, variable and plain data types).
  void PopulateData(NodeType nodeType);
  // Writes the node panel and the flags into the type; false (nothing written) when the node panel
  // refuses the edits.
  bool UpdateData(const char* nodeKind);
  // Appends copies of the ancestor's direct child objects, properties, methods and variables to the
  // same kinds of the collected list (made when it is absent).
  void CopyTypeDirectChildrenForDisplay(TypeDesign* ancestor, NodeDesign::Children_optional* collected);

  // The embedded node panel; the structure and enumeration data type panels reach its fields list.
  wxPanelNode* pnlNode = nullptr;
  wxCheckBox* chkAbstract = nullptr;
  wxCheckBox* chkNoClassGeneration = nullptr;

  // ---- Control ids ----
  static int ID_CUSTOM1;     // the node panel (which takes an id of its own)
  static int ID_STATICTEXT2; // "Abstract"
  static int ID_CHECKBOX1;
  static int ID_STATICTEXT3; // "No Class Generation"
  static int ID_CHECKBOX2;
  static int ID_PANEL1;

private:
  // Builds the controls and sizers (wxPanelType_Layout.cpp).
  void BuildLayout();

  TypeDesign* m_type = nullptr;
  ModelDesign* m_model = nullptr;
  wxTreeItemId m_treeItemId;
  wxFrameMain* m_frameMain = nullptr;
  std::shared_ptr<INodesetMgr> m_nodesetMgr;
  wxStaticText* m_noClassGenerationLabel = nullptr;
};
