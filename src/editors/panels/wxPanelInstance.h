// The property panel of instances: objects, child objects, child variables and child properties.
// The common node panel sits on top; below it a grid of the instance's own attributes: type
// definition, data type, value rank, array dimensions, default value, access level, historizing and
// minimum sampling interval. Init binds the panel to a node, PopulateData fills it, UpdateData
// writes the edits back into the model document (the caller then hands the node to the compiler).
#pragma once

#include "tree/NodeType.h"

#include "model/opc.hxx"

#include <wx/panel.h>
#include <wx/treebase.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class INodesetMgr;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxComboBox;
class wxCommandEvent;
class wxFrameMain;
class wxFlexGridSizer;
class wxGridBagSizer;
class wxPanelNode;
class wxRadioButton;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

class wxPanelInstance : public wxPanel
{
public:
  // Gives every ID_ member below a fresh toolkit id; only the first call does anything. The
  // constructor calls it too.
  static void AllocateIds();

  // The panel takes a toolkit-chosen id and the default position and size, whatever is given.
  wxPanelInstance(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);
  ~wxPanelInstance() override;

  // Binds the panel to the instance (owned by the model document). nodeIdCounter is the main
  // window's counter of copied-node ids; editable is true only for the user's own nodes. The main
  // window passes true, false, false, false for the four hide flags.
  void Init(int* nodeIdCounter, std::shared_ptr<INodesetMgr> nodesetMgr, InstanceDesign* instance, ModelDesign* model,
            wxTreeItemId treeItemId, wxFrameMain* frameMain, bool editable, NodeType nodeType, bool hideFields,
            bool hideChildren, bool hideReferences, bool hideInstance);
  // Fills the panel from the bound instance; the rows shown depend on the node kind.
  void PopulateData(NodeType nodeType);
  // Fills the variable attributes (only for a variable or property).
  void PopulateVariableOrPropertyInstance();
  // Shows or hides the "Type Definition" label, text and lookup button.
  void ShowTypeDefinition(bool show);
  // Empties the controls (and the node panel).
  void Clear();
  // Checks the typed numbers, then writes the node panel and, for a variable or property, the
  // attribute grid into the instance. False after one message box when anything is refused; nothing
  // is written then. The kind text ("Object", "Variable", "Property") goes on to the node panel.
  bool UpdateData(const char* nodeKind);

  // Takes a data type picked in the lookup: a type becomes the pending data type (written by the
  // next UpdateData) and its browse name is shown; anything else is ignored. False when ignored.
  bool TakeDataType(NodeDesign* picked);

  // Gives the instance the type as its type definition (asked first) with the children of the type
  // and its ancestors copied under fresh ids; the copies join the model only once the address
  // space holds them. False when nothing changed (the same type, No, or a failure the user was
  // told of).
  bool ChangeTypeDefinition(TypeDesign* type);
  // Called after a type change to apply the panel as the "Update" button does.
  void SetApplyEdits(std::function<void()> applyEdits) { m_applyEdits = std::move(applyEdits); }
  // Called after a failed type change that had to put model references back (new objects in place
  // of the ones shown).
  void SetModelRestored(std::function<void()> modelRestored) { m_modelRestored = std::move(modelRestored); }
  // Empties the node's children and references in the model (the lists stay).
  static void DeleteChildrenAndReferences(NodeDesign* node);
  NodeDesign* GetSelectedDataType() const { return selectedDataType; }
  NodeDesign* GetSelectedTypeDefinition() const { return selectedTypeDefinition; }
  InstanceDesign* GetInstance() const { return m_instance; }

  // Handlers, connected in the constructor.
  void OnbtnLookupClick(wxCommandEvent& event);
  void OnbtnDataTypeLookupClick(wxCommandEvent& event);
  void OncboValueRankDropdown(wxCommandEvent& event);
  void OnradioDefaultValueNULLSelect(wxCommandEvent& event);
  void OnradioDefaultValueNotNULLSelect(wxCommandEvent& event);

  // ---- Control ids ----
  static int ID_CUSTOM1; // the node panel
  static int ID_lblTypeDefinition;
  static int ID_TEXTCTRL2; // type definition
  static int ID_BUTTON1;   // type definition lookup
  static int ID_STATICTEXT8;
  static int ID_STATICTEXT4; // "DataType"
  static int ID_TEXTCTRL3;
  static int ID_BUTTON2; // data type lookup
  static int ID_STATICTEXT9;
  static int ID_STATICTEXT2; // "Value Rank"
  static int ID_COMBOBOX1;
  static int ID_STATICTEXT7;
  static int ID_STATICTEXT1; // "Array Dimensions"
  static int ID_TEXTCTRL1;
  static int ID_STATICTEXT5; // hint
  static int ID_STATICTEXT3; // "Modeling Rule"
  static int ID_cboModeling;
  static int ID_STATICTEXT6;
  static int ID_STATICTEXT11; // "Default Value"
  static int ID_RADIOBUTTON1; // "NULL"
  static int ID_RADIOBUTTON2;
  static int ID_TEXTCTRL4;
  static int ID_STATICTEXT10; // hint
  static int ID_STATICTEXT12; // "Access Level"
  static int ID_CHECKLISTBOX1;
  static int ID_STATICTEXT14;
  static int ID_STATICTEXT13; // "Historizing"
  static int ID_CHECKBOX1;
  static int ID_STATICTEXT15; // "Minimum Sampling Interval"
  static int ID_TEXTCTRL5;
  static int ID_STATICTEXT16;

  // The number of access-level items.
  static constexpr int ACCESS_LEVEL_BITS = 6;

  // ---- Controls (owned by the window hierarchy; public for the tests) ----
  wxPanelNode* pnlNode = nullptr;
  wxStaticText* lblTypeDefinition = nullptr;
  wxTextCtrl* txtTypeDefinition = nullptr;
  wxButton* btnLookup = nullptr;
  wxStaticText* lblDataType = nullptr;
  wxTextCtrl* txtDataType = nullptr;
  wxButton* btnDataTypeLookup = nullptr;
  wxStaticText* lblValueRank = nullptr;
  wxComboBox* cboValueRank = nullptr;
  wxStaticText* lblArrayDimensions = nullptr;
  wxTextCtrl* txtArrayDimensions = nullptr;
  wxStaticText* lblArrayDimensionsHint = nullptr;
  wxStaticText* lblModeling = nullptr;
  wxComboBox* cboModeling = nullptr;
  wxStaticText* lblDefaultValue = nullptr;
  wxRadioButton* radioDefaultValueNULL = nullptr;
  wxRadioButton* radioDefaultValueNotNULL = nullptr;
  wxTextCtrl* txtDefaultValue = nullptr;
  wxStaticText* lblDefaultValueHint = nullptr;
  wxStaticText* lblAccessLevel = nullptr;
  wxCheckListBox* chkListAccessLevel = nullptr;
  wxStaticText* lblHistorizing = nullptr;
  wxCheckBox* chkHistorizing = nullptr;
  wxStaticText* lblMinSamplingInterval = nullptr;
  wxTextCtrl* txtMinSamplingInterval = nullptr;

private:
  // Fresh ids for the copies of one type change (wxPanelInstance_TypeChange.cpp).
  class CopiedIds;
  void CopyTypeMain(TypeDesign* type, NodeDesign* instance, CopiedIds& ids);
  void CopyType(NodeDesign* source, NodeDesign* destination, CopiedIds& ids);
  // The namespace a node's browse name is to have in the address space; empty: the node's own.
  using BrowseNameNamespaces = std::function<std::string(const NodeDesign&)>;
  // Creates the node's children in the address space, parents before their children; the created
  // ones are listed. Each child takes the browse name namespace that browseNameNamespaces gives it (a
  // copy of a type change its declaration's). With refused given, the first child the address space
  // refuses ends the creation and is named there.
  void CreateChildrenInAddressSpace(NodeDesign* node, const BrowseNameNamespaces& browseNameNamespaces,
                                    std::vector<std::pair<NodeDesign*, NodeType>>* created, NodeDesign** refused);
  // Puts the node's browse name in the address space into the namespace browseNameNamespaces gives it.
  void TakeBrowseNameNamespace(NodeDesign& node, const BrowseNameNamespaces& browseNameNamespaces);
  // What a type change has done so far, for taking it back.
  struct TypeChangeSteps
  {
    std::vector<std::pair<NodeDesign*, NodeType>> created; // the new children in the address space
    bool nodeTouched = false;                              // the node's update was begun
    std::vector<NodeDesign*> deleted;                      // the old children removed from the address space
    // The browse name namespace that each old node below the instance had in the address space
    // before the deletes, by identity (namespace, id): a node made again gets its qualified name back.
    std::map<std::pair<std::string, std::string>, std::string> browseNameNamespaces;
    // The model's references lists that held references to the old children, as they were.
    std::vector<std::pair<NodeDesign*, ListOfReferences>> references;
  };
  // A type change that failed: the address space is brought back to the model (the new children
  // deleted, the old ones deleted so far created again, the node updated as the model holds it
  // when its update was begun), the model's references are put back and the error is shown. False.
  bool FailTypeChange(const std::string& error, const TypeChangeSteps& steps);
  bool InSpace(NodeDesign* node) const;

  // Builds the controls and sizers (wxPanelInstance_Layout.cpp).
  void BuildLayout();
  // The browse name of a referenced node (type definition or data type); empty for an absent name.
  std::string ReferencedBrowseName(const InstanceDesign::TypeDefinition_optional& name, int nodeIdType) const;
  void ShowDataTypeRow(bool show);
  void ShowVariableRows(bool show);
  // Checks the typed numbers of the grid; false after a message box.
  bool CheckVariableInput(int& minimumSamplingInterval) const;
  // Checks a default value that is new (or of a new data type or value rank) against the data type
  // and value rank to be written, as the compiler will; false after a message box.
  bool CheckDefaultValue() const;
  void WriteVariableAttributes(VariableDesign* variable, int minimumSamplingInterval);

  InstanceDesign* m_instance = nullptr;
  ModelDesign* m_model = nullptr;
  wxTreeItemId m_treeItemId;
  wxFrameMain* m_frameMain = nullptr;
  NodeType m_nodeType = NodeTypeObject;
  std::shared_ptr<INodesetMgr> m_nodesetMgr;
  int* m_nodeIdCounter = nullptr;
  bool m_editable = false;
  NodeDesign* selectedTypeDefinition = nullptr;
  NodeDesign* selectedDataType = nullptr;
  std::function<void()> m_applyEdits;
  std::function<void()> m_modelRestored;

  wxGridBagSizer* m_panelSizer = nullptr;
  wxBoxSizer* m_nodeBox = nullptr;
  wxBoxSizer* m_attributesBox = nullptr;
  wxFlexGridSizer* m_attributesGrid = nullptr;
  // Labels, controls and hints of the six rows that only variables and properties show.
  std::vector<wxWindow*> m_variableRowWindows;
};
