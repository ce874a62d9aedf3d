// The dialog that edits one Parameter of the model document: a method's input or output argument
// or a field of a structure data type, with its name, description, data type, value rank and array
// dimensions. Given a Parameter, OK writes into it in place; given none, the dialog edits a
// Parameter of its own, which the caller copies with GetParameter after a result of 0.
#pragma once

#include "tree/NodeIdType.h"

#include "model/opc.hxx"

#include <wx/dialog.h>

#include <memory>
#include <string>

class INodesetMgr;
class wxButton;
class wxComboBox;
class wxCommandEvent;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

class wxFieldDialog : public wxDialog
{
public:
  // parameter: the caller's Parameter (edit mode, it must outlive the dialog) or null (add mode).
  // uaTypesOnly is handed to the data type lookup. The window id, the position and the size are
  // not used.
  wxFieldDialog(std::shared_ptr<INodesetMgr> nodesetMgr, ModelDesign* model, wxWindow* parent, const std::string& title,
                Parameter* parameter, bool uaTypesOnly, wxWindowID id = wxID_ANY,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  // A deep copy of the edited Parameter.
  Parameter GetParameter() const { return *m_target; }

  // What OK does: checks the data type and the array dimensions; writes the name, the description,
  // the data type (when one was chosen in this dialog), the value rank (when one is chosen) and the
  // array dimensions into the edited Parameter and answers true. A refusal shows one message and
  // answers false with nothing written.
  bool ApplyParameter();

  // The names the data type box lists, each standing for the OPC UA data type of that name.
  static const char* const FixedDataTypeNames[3];

  void OnbtnOKClick(wxCommandEvent& event);
  void OnbtnCancelClick(wxCommandEvent& event);
  // Opens the tree pick dialog on the data types; a pick replaces the data type chosen before.
  void OnbtnLookupClick(wxCommandEvent& event);
  // The array dimensions are enabled only for value ranks that have dimensions.
  void OncboValueRankDropdown(wxCommandEvent& event);
  // Choosing a listed name chooses that OPC UA data type.
  void OncboDataTypeSelected(wxCommandEvent& event);

  static const long ID_STATICBOX1;
  static const long ID_STATICTEXT1;
  static const long ID_TEXTCTRL1;
  static const long ID_STATICTEXT2;
  static const long ID_TEXTCTRL3;
  static const long ID_STATICTEXT3;
  static const long ID_COMBOBOX1;
  static const long ID_BUTTON3;
  static const long ID_STATICTEXT4;
  static const long ID_COMBOBOX2;
  static const long ID_STATICTEXT5;
  static const long ID_TEXTCTRL2;
  static const long ID_STATICTEXT6;
  static const long ID_STATICBOX2;
  static const long ID_BUTTON1;
  static const long ID_BUTTON2;

  wxTextCtrl* txtName = nullptr;
  wxTextCtrl* txtDescription = nullptr;
  wxComboBox* cboDataType = nullptr; // not typed into; shows the data type's browse name
  wxButton* btnLookup = nullptr;
  wxComboBox* cboValueRank = nullptr;
  wxStaticText* lblArrayDimensions = nullptr;
  wxTextCtrl* txtArrayDimensions = nullptr;
  wxStaticText* lblArrayDimensionsHint = nullptr;
  wxButton* btnOK = nullptr;
  wxButton* btnCancel = nullptr;

private:
  void ShowParameter(const Parameter& parameter);
  void ShowDataTypeName(const wxString& name);

  std::shared_ptr<INodesetMgr> m_nodesetMgr;
  ModelDesign* m_model = nullptr;
  bool m_uaTypesOnly = false;
  // The data type chosen in this dialog (picked node or listed name); nothing chosen while
  // m_dataTypeChosen is false.
  bool m_dataTypeChosen = false;
  NodeDesign* m_dataTypeNode = nullptr; // the picked node, null for a listed name
  std::string m_dataTypeId;
  std::string m_dataTypeNamespace;
  NodeIdType m_dataTypeKind = NodeIdTypeNotSet;
  std::string m_dataTypeBrowseName;
  Parameter m_parameter;
  Parameter* m_target = nullptr;
};
