// The editor panel of a reference type: the common type panel (node attributes, Abstract, the
// references) and below it the two attributes of a reference type, Symmetric and the inverse name.
// The controls hold the edits; the node changes only in UpdateData.
#pragma once

#include "model/opc.hxx"

#include <wx/panel.h>
#include <wx/treebase.h>

#include <memory>

class INodesetMgr;
class wxCheckBox;
class wxFrameMain;
class wxPanelType;
class wxStaticText;
class wxTextCtrl;

class wxPanelReferenceType : public wxPanel
{
public:
  // Gives every ID_ member a fresh toolkit id; only the first call does anything.
  static void AllocateIds();
  static int ID_CUSTOM1;        // the embedded type panel
  static int ID_STATICTEXT1;    // "Symmetric"
  static int ID_CHECKBOX1;      // the Symmetric box
  static int ID_StaticText1;    // "Inverse Name"
  static int ID_txtInverseName; // the inverse name

  wxPanelReferenceType(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize);

  // Binds the panel to the reference type (owned by the model document) and empties its fields;
  // editable enables the Symmetric box, the inverse name and the type panel's inputs.
  void Init(std::shared_ptr<INodesetMgr> nodesetMgr, ReferenceTypeDesign* referenceType, ModelDesign* model,
            wxTreeItemId treeItemId, wxFrameMain* frameMain, bool editable);
  // Shows the inverse name (when the type has one, whatever its text) and Symmetric.
  void PopulateData();
  // Writes the type panel's edits, then Symmetric (always present afterwards) and the inverse name
  // (an empty field stores an empty, present name). False, with nothing written, when the type
  // panel refuses the edits.
  bool UpdateData();

  wxPanelType* GetTypePanel() const { return m_panelType; }

  // ---- Controls (owned by the window hierarchy; public for the tests) ----
  wxStaticText* lblSymmetric = nullptr;
  wxCheckBox* chkSymmetric = nullptr;
  wxStaticText* lblInverseName = nullptr;
  wxTextCtrl* txtInverseName = nullptr;

private:
  void BuildLayout(); // wxPanelReferenceType_Layout.cpp

  wxPanelType* m_panelType = nullptr;
  ReferenceTypeDesign* m_referenceType = nullptr;
  ModelDesign* m_model = nullptr;
  wxTreeItemId m_treeItem;
  wxFrameMain* m_frame = nullptr;
};
