// The editor panel of an enumeration data type: the common type panel, whose fields list shows the
// enumeration's values (name, value, description). Values are added, edited, deleted and moved
// through the list's popup menu on a working copy of the node, which UpdateData writes back;
// selecting another node discards it. A new value is suggested from the last two values.
#pragma once

#include "model/opc.hxx"

#include <wx/panel.h>
#include <wx/treebase.h>

#include <memory>

class INodesetMgr;
class wxCommandEvent;
class wxFrameMain;
class wxListCtrl;
class wxListEvent;
class wxMenu;
class wxPanelType;

class wxPanelEnumDataType : public wxPanel
{
public:
  // Gives every ID_ member a fresh toolkit id; only the first call does anything.
  static void AllocateIds();
  static int ID_PANEL_TYPE; // the embedded type panel
  // Popup menu of the values list.
  static int ID_POPUP_ADD;
  static int ID_POPUP_EDIT;
  static int ID_POPUP_DELETE;
  static int ID_POPUP_MOVE_UP;
  static int ID_POPUP_MOVE_DOWN;

  wxPanelEnumDataType(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(127, 121));

  // Binds the panel to the enumeration (owned by the model document) and makes the working copy
  // of its values. The node itself is not changed.
  void Init(std::shared_ptr<INodesetMgr> nodesetMgr, DataTypeDesign* dataType, ModelDesign* model,
            wxTreeItemId treeItemId, wxFrameMain* frameMain, bool editable);
  // Shows the working copy's values and the type panel.
  void PopulateData();
  // Refuses values sharing a name or a number (message, nothing written); then writes the type
  // panel's edits and replaces the node's values by the working copy's. False, with nothing
  // written, when refused.
  bool UpdateData();

  // Refills the list from the working copy.
  void PopulateChildrenFields();
  // The last value and the step from the value before it: -1 and 1 without values, the value and
  // 1 for one value; an element without a value counts as 0. The suggestion is last + step.
  void GetLastValueIncrement(int& lastValue, int& step) const;
  // last + step, kept within the range of an int.
  int SuggestNextValue() const;
  // Swaps the selected row's element with the one before (up) or after it; nothing at the ends.
  void MoveParameter(bool up);
  // Removes the element of the selected row from the working copy; nothing without a selection.
  void DeleteParameter();
  // Puts an element into the working copy: appended when row is -1, replacing the row's element
  // otherwise. Refused, with a message, when another element has the same name or the same value.
  bool AcceptParameter(const Parameter& element, long row);

  // The popup menu: "Add", "Edit", "Delete", "Move Up", "Move Down"; all but "Add" enabled only
  // when a row is selected.
  std::unique_ptr<wxMenu> BuildFieldsPopupMenu() const;

  // ---- Handlers (public so that tests can drive them with synthetic events) ----
  void OnListFieldRightClick(wxListEvent& event);
  void OnPopupList(wxCommandEvent& event);

  wxPanelType* GetTypePanel() const { return m_panelType; }
  wxListCtrl* GetFieldsList() const { return m_fieldsList; }
  const DataTypeDesign* GetWorkingCopy() const { return m_workingCopy.get(); }
  // The first selected row, -1 when none is.
  long GetSelectedRow() const;

private:
  void BuildLayout(); // wxPanelEnumDataType_Layout.cpp
  void ConnectHandlers();
  void PopulateChildrenFieldsListCtrl(ListOfFields::Field_sequence& fields, long& row);
  void SetChildrenFieldItemNodeValues(Parameter* element, long row);
  // Opens the value dialog for a new element, or for a copy of the selected row's element.
  void AddParameter();
  void EditParameter();

  wxPanelType* m_panelType = nullptr;
  DataTypeDesign* m_dataType = nullptr;
  ModelDesign* m_model = nullptr;
  wxTreeItemId m_treeItem;
  wxFrameMain* m_frame = nullptr;
  wxListCtrl* m_fieldsList = nullptr;
  bool m_editable = false;
  std::unique_ptr<DataTypeDesign> m_workingCopy;
};
