// The editor panel of an object type: everything it shares with the other types (node attributes,
// the Abstract flag, the children inherited from ancestor object types, the references) sits in the
// embedded common type panel, to which Init, PopulateData and UpdateData are passed on.
#pragma once

#include "model/opc.hxx"

#include <wx/panel.h>
#include <wx/treebase.h>

#include <memory>

class INodesetMgr;
class wxFrameMain;
class wxPanelType;

class wxPanelObjectType : public wxPanel
{
public:
  // Gives every ID_ member a fresh toolkit id; only the first call does anything.
  static void AllocateIds();
  static int ID_CUSTOM1; // the embedded type panel

  wxPanelObjectType(wxWindow* parent, wxWindowID id = wxID_ANY);

  // Binds the panel to the object type (owned by the model document). The type panel shows the
  // children and references lists and no fields list; editable enables its inputs.
  void Init(std::shared_ptr<INodesetMgr> nodesetMgr, ObjectTypeDesign* objectType, ModelDesign* model,
            wxTreeItemId treeItemId, wxFrameMain* frameMain, bool editable);
  // Shows the bound type with the children inherited from its ancestor object types.
  void PopulateData();
  // Writes the edits into the bound type; false (after the type panel's message) with nothing written.
  bool UpdateData();

  wxPanelType* GetTypePanel() const { return m_panelType; }

private:
  void BuildLayout(); // wxPanelObjectType_Layout.cpp

  wxPanelType* m_panelType = nullptr;
  ObjectTypeDesign* m_objectType = nullptr;
  ModelDesign* m_model = nullptr;
  wxTreeItemId m_treeItem;
  wxFrameMain* m_frame = nullptr;
};
