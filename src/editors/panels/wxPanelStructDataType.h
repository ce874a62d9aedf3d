// The editor panel of a structure data type: the common type panel, whose fields list shows the
// structure's fields, and below it the identifiers of the structure's Binary, XML and JSON encoding
// nodes (shown only). Fields are added, edited and deleted through the list's popup menu on a
// working copy of the node, which UpdateData writes back; selecting another node discards it.
#pragma once

#include "model/opc.hxx"

#include <wx/panel.h>
#include <wx/treebase.h>

#include <memory>
#include <string>

class INodesetMgr;
class wxCommandEvent;
class wxFrameMain;
class wxListCtrl;
class wxListEvent;
class wxMenu;
class wxPanelType;
class wxStaticText;
class wxTextCtrl;

class wxPanelStructDataType : public wxPanel
{
public:
  // Gives every ID_ member a fresh toolkit id; only the first call does anything.
  static void AllocateIds();
  static int ID_PANEL_TYPE; // the embedded type panel
  static int ID_STATICTEXT1;
  static int ID_TEXTCTRL1; // Binary encoding id
  static int ID_STATICTEXT2;
  static int ID_TEXTCTRL2; // XML encoding id
  static int ID_STATICTEXT3;
  static int ID_TEXTCTRL3; // JSON encoding id
  // Popup menu of the fields list.
  static int ID_POPUP_ADD;
  static int ID_POPUP_EDIT;
  static int ID_POPUP_DELETE;

  wxPanelStructDataType(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize);

  // Binds the panel to the structure (owned by the model document) and makes the working copy of
  // its fields. The node itself is not changed.
  void Init(std::shared_ptr<INodesetMgr> nodesetMgr, DataTypeDesign* dataType, ModelDesign* model,
            wxTreeItemId treeItemId, wxFrameMain* frameMain, bool editable);
  // Shows the working copy's fields, the type panel and the encoding identifiers.
  void PopulateData();
  // Refuses fields sharing a name (message, nothing written); then writes the type panel's edits
  // and replaces the node's fields by the working copy's. False, with nothing written, when refused.
  bool UpdateData();

  // Refills the list from the working copy.
  void PopulateChildrenFields();
  // Removes the field of the selected row from the working copy; nothing without a selection.
  void DeleteParameter();
  // Puts a field into the working copy: appended when row is -1, replacing the row's field
  // otherwise. Refused, with a message, when another field has the same name.
  bool AcceptField(const Parameter& field, long row);

  // The popup menu of the fields list: "Add", and "Edit" and "Delete" when a row is selected.
  std::unique_ptr<wxMenu> BuildFieldsPopupMenu() const;

  // ---- Handlers (public so that tests can drive them with synthetic events) ----
  void OnListFieldRightClick(wxListEvent& event);
  void OnPopupList(wxCommandEvent& event);

  wxPanelType* GetTypePanel() const { return m_panelType; }
  wxListCtrl* GetFieldsList() const { return m_fieldsList; }
  const DataTypeDesign* GetWorkingCopy() const { return m_workingCopy.get(); }
  // The first selected row, -1 when none is.
  long GetSelectedRow() const;

  // ---- Controls (owned by the window hierarchy; public for the tests) ----
  wxTextCtrl* txtBinaryEncoding = nullptr;
  wxTextCtrl* txtXmlEncoding = nullptr;
  wxTextCtrl* txtJsonEncoding = nullptr;

private:
  void BuildLayout(); // wxPanelStructDataType_Layout.cpp
  void ConnectHandlers();
  void PopulateChildrenFieldsListCtrl();
  void SetChildrenFieldItemNodeValues(Parameter* field, long row);
  void ShowEncodings();
  // Opens the field dialog for a new field, or for a copy of the selected row's field.
  void AddField();
  void EditField();

  wxPanelType* m_panelType = nullptr;
  DataTypeDesign* m_dataType = nullptr;
  ModelDesign* m_model = nullptr;
  wxTreeItemId m_treeItem;
  wxFrameMain* m_frame = nullptr;
  wxListCtrl* m_fieldsList = nullptr;
  bool m_editable = false;
  std::unique_ptr<DataTypeDesign> m_workingCopy;
  std::shared_ptr<INodesetMgr> m_nodesetMgr;
};
