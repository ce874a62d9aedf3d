// The editor panel of a variable type: the common type panel (node attributes, Abstract, the
// children inherited from ancestor variable types, the references) and below it the data type
// (picked from the model tree), the value rank, the array dimensions and the default value with its
// NULL / not NULL choice. The controls and a pending data type pick hold the edits; the node changes
// only in UpdateData.
#pragma once

#include "model/opc.hxx"

#include <wx/panel.h>
#include <wx/treebase.h>

#include <memory>
#include <string>

class INodesetMgr;
class wxButton;
class wxComboBox;
class wxCommandEvent;
class wxFrameMain;
class wxPanelType;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class wxPanelVariableType : public wxPanel
{
public:
  // Gives every ID_ member a fresh toolkit id; only the first call does anything.
  static void AllocateIds();
  static int ID_CUSTOM1; // the embedded type panel
  static int ID_STATICTEXT1;
  static int ID_TEXTCTRL1; // data type (display only)
  static int ID_BUTTON1;   // "..." data type lookup
  static int ID_STATICTEXT4;
  static int ID_STATICTEXT2;
  static int ID_COMBOBOX2; // value rank
  static int ID_STATICTEXT5;
  static int ID_STATICTEXT3;
  static int ID_TEXTCTRL2; // array dimensions
  static int ID_STATICTEXT7;
  static int ID_STATICTEXT9;
  static int ID_RADIOBUTTON1; // "NULL"
  static int ID_RADIOBUTTON2; // not NULL
  static int ID_TEXTCTRL3;    // default value
  static int ID_STATICTEXT10;
  static int ID_PANEL1;

  // The six value ranks the choice offers, in the order shown.
  static const char* const VALUE_RANKS[6];

  wxPanelVariableType(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize);

  // Binds the panel to the variable type (owned by the model document), forgets any pending data
  // type pick and empties the controls. The id counter and the second type are kept, not used.
  void Init(int* nodeIdCounter, std::shared_ptr<INodesetMgr> nodesetMgr, VariableTypeDesign* variableType,
            ModelDesign* model, wxTreeItemId treeItemId, wxFrameMain* frameMain, bool editable,
            VariableTypeDesign* otherVariableType);
  // Shows the bound type. A stored value rank that is none of the six entries is shown as an
  // extra entry of the choice, so that an update writes it back unchanged.
  void PopulateData();
  // Refuses array dimensions that are not whole numbers from 0 separated by commas (message,
  // nothing written); then writes the type panel's edits and this panel's: the pending data type
  // pick, the value rank (only when an entry is chosen), the array dimensions, the NULL choice and,
  // under not NULL, the default value text. False, with nothing written, when refused.
  bool UpdateData();

  // The result of a data type lookup: a data type becomes the pending pick and is shown; anything
  // else (no node, not a data type) leaves no pick pending and shows the stored data type again.
  void ApplyDataTypePick(NodeDesign* picked);
  NodeDesign* GetPendingDataType() const { return m_selectedDataType; }

  // ---- Handlers (public so that tests can drive them with synthetic events) ----
  void OncboValueRankDropdown(wxCommandEvent& event);
  void OnbtnDataTypeLookupClick(wxCommandEvent& event);
  void OnradioDefaultValueNULLSelect(wxCommandEvent& event);
  void OnradioDefaultValueNotNULLSelect(wxCommandEvent& event);

  wxPanelType* GetTypePanel() const { return m_panelType; }

  // ---- Controls (owned by the window hierarchy; public for the tests) ----
  wxStaticText* lblDataType = nullptr;
  wxTextCtrl* txtDataType = nullptr;
  wxButton* btnDataTypeLookup = nullptr;
  wxStaticText* lblValueRank = nullptr;
  wxComboBox* cboValueRank = nullptr;
  wxStaticText* lblArrayDimensions = nullptr;
  wxTextCtrl* txtArrayDimensions = nullptr;
  wxStaticText* lblArrayDimensionsHint = nullptr;
  wxStaticText* lblDefaultValue = nullptr;
  wxRadioButton* radioDefaultValueNull = nullptr;
  wxRadioButton* radioDefaultValueNotNull = nullptr;
  wxTextCtrl* txtDefaultValue = nullptr;
  wxStaticText* lblDefaultValueHint = nullptr;

private:
  void BuildLayout(); // wxPanelVariableType_Layout.cpp
  void ConnectHandlers();
  // Enables the array dimension controls for the value ranks that have dimensions.
  void ApplyValueRankRule();
  // The data type field shows the stored data type's browse name, or nothing when it has none.
  void ShowStoredDataType();
  // Back to the six value ranks, none selected.
  void ResetValueRankChoice();

  wxPanelType* m_panelType = nullptr;
  wxPanel* m_attributesPanel = nullptr;
  NodeDesign* m_selectedDataType = nullptr;
  std::string m_selectedDataTypeName;
  VariableTypeDesign* m_variableType = nullptr;
  VariableTypeDesign* m_otherVariableType = nullptr;
  ModelDesign* m_model = nullptr;
  wxTreeItemId m_treeItem;
  wxFrameMain* m_frame = nullptr;
  int* m_nodeIdCounter = nullptr;
  bool m_editable = false;
  std::shared_ptr<INodesetMgr> m_nodesetMgr;
};
