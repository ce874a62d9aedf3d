// The property panel of one explicit reference of a model node: its reference type, its target
// node and its direction. The main window shows it for a reference item of the model tree (the
// target cannot be changed there); the add reference dialog embeds one with the target picker on.
#pragma once

#include "tree/NodeIdType.h"

#include "model/opc.hxx"

#include <wx/panel.h>

#include <memory>
#include <string>

class INodesetMgr;
class wxButton;
class wxCheckBox;
class wxCommandEvent;
class wxFrameMain;
class wxStaticText;
class wxTextCtrl;

class wxPanelReference : public wxPanel
{
public:
  // Gives every ID_ member below a fresh toolkit id; only the first call does anything (the
  // constructor calls it).
  static void AllocateIds();

  wxPanelReference(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);

  // Binds the panel to the reference (owned by the model document or by the caller) and empties the
  // two texts; the type picker and the direction boxes are enabled only when editable. The target
  // picker keeps its state (see EnableTargetLookup).
  void Init(std::shared_ptr<INodesetMgr> nodesetMgr, Reference* reference, ModelDesign* model, wxFrameMain* frame,
            bool editable);
  // Empties the two texts.
  void Clear();
  // Shows the bound reference and takes its values as the panel's choice.
  void PopulateData();
  // Checks the choice and writes it into the bound reference; false (after a message box, nothing
  // written) when no type is chosen, an abstract top-level type is chosen or no target is chosen.
  bool UpdateData();
  Reference* GetReference() const { return m_reference; }

  // The target picker is off as built; the add reference dialog turns it on.
  void EnableTargetLookup(bool enable);

  // What the two pickers do with the node accepted in them (their handlers call these after the
  // lookup dialog ended with a node).
  void SetPickedReferenceType(NodeDesign* referenceType);
  void SetPickedTarget(NodeDesign* target);

  // ---- The panel's choice (set by PopulateData and the pickers, written by UpdateData) ----
  const std::string& ReferenceTypeId() const { return m_referenceTypeId; }
  const std::string& ReferenceTypeNamespace() const { return m_referenceTypeNamespace; }
  NodeIdType ReferenceTypeIdType() const { return m_referenceTypeIdType; }
  const std::string& TargetId() const { return m_targetId; }
  const std::string& TargetNamespace() const { return m_targetNamespace; }
  NodeIdType TargetIdType() const { return m_targetIdType; }

  // ---- Control ids ----
  static int ID_STATICTEXT1; // "Reference Type"
  static int ID_TEXTCTRL2;
  static int ID_BUTTON2;
  static int ID_STATICTEXT2; // "Target Node"
  static int ID_TEXTCTRL1;
  static int ID_BUTTON1;
  static int ID_STATICTEXT4; // "Inverse"
  static int ID_CHECKBOX1;
  static int ID_STATICTEXT3; // "One Way" (hidden)
  static int ID_CHECKBOX2;

  // ---- Controls (owned by the window hierarchy; public for the owning dialog and the tests) ----
  wxTextCtrl* txtReferenceType = nullptr;
  wxButton* btnLookupRefType = nullptr;
  wxTextCtrl* txtTargetNode = nullptr;
  wxButton* btnShowTree = nullptr;
  wxCheckBox* chkInverse = nullptr;
  wxCheckBox* chkOneWay = nullptr;

protected:
  void OnbtnLookupRefTypeClick(wxCommandEvent& event);
  void OnbtnShowTreeClick1(wxCommandEvent& event);

private:
  // Builds the controls and the sizer (wxPanelReference_Layout.cpp).
  void BuildLayout();
  void ShowReferenceTypeName();
  void ShowTargetName();

  Reference* m_reference = nullptr;
  std::string m_referenceTypeId;
  std::string m_referenceTypeNamespace;
  NodeIdType m_referenceTypeIdType = NodeIdTypeNotSet;
  std::string m_targetId;
  std::string m_targetNamespace;
  NodeIdType m_targetIdType = NodeIdTypeNotSet;
  ModelDesign* m_model = nullptr;
  wxFrameMain* m_frame = nullptr;
  std::shared_ptr<INodesetMgr> m_nodesetMgr;

  wxStaticText* m_lblOneWay = nullptr;
};
