// The property panel of methods (top-level and child methods): the common node panel on top, the
// Non-Executable flag and the input and output argument lists. The argument lists are edited on a
// working copy of the method made at Init; UpdateData carries them into the model document, and
// the next Init (another selection) drops them.
#pragma once

#include "model/opc.hxx"

#include <wx/panel.h>
#include <wx/treebase.h>

#include <memory>

class INodesetMgr;
class wxCheckBox;
class wxCommandEvent;
class wxFrameMain;
class wxGridBagSizer;
class wxListEvent;
class wxListView;
class wxMenu;
class wxPanelNode;
class wxStaticText;

class wxPanelMethod : public wxPanel
{
public:
  // Gives every ID_ member below a fresh toolkit id; only the first call does anything. The
  // constructor calls it too.
  static void AllocateIds();

  // The panel takes a toolkit-chosen id and the default position and size, whatever is given.
  wxPanelMethod(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);
  ~wxPanelMethod() override;

  // Binds the panel to the method (owned by the model document). Gives the method empty argument
  // lists where it has none, then makes the working copy. hasTypeDefinition is true for a child
  // method; nothing the panel shows depends on it.
  void Init(std::shared_ptr<INodesetMgr> nodesetMgr, MethodDesign* method, ModelDesign* model, wxTreeItemId treeItemId,
            wxFrameMain* frameMain, bool editable, bool hasTypeDefinition);
  // Fills the node panel, the flag and both argument lists.
  void PopulateData();
  // Writes the node panel, the working copy's arguments and the flag into the method; false (after
  // the node panel's message, nothing of the method written) when the node panel refuses.
  bool UpdateData();
  // Clears the node panel; the argument lists are emptied by the next fill.
  void Clear();

  // Refill one list: the working copy's own arguments, then those of the top-level method that a
  // child method's type definition names, in light grey.
  void PopulateInputArgs();
  void PopulateOutputArgs();
  // Inserts one row showing the parameter (whose address the row carries).
  void SetListItemParameter(Parameter* parameter, wxListView* list, int row, bool inherited);
  // Appends a copy to the working copy's input (true) or output list and refills that list.
  void AddParameter(const Parameter& parameter, bool input);
  // Removes the selected argument of that list from the working copy.
  void DeleteParameter(bool input);

  // The popup menu of a list: "Add" always; "Edit" and "Delete" when a row is selected, enabled
  // only for an own (not inherited) row. The menu carries its list as client data.
  std::unique_ptr<wxMenu> BuildPopupMenu(wxListView* list);
  // True when the row shows an inherited argument (light grey).
  bool IsInheritedRow(wxListView* list, long row) const;

  // Handlers, connected in the constructor.
  void OnlistInputItemRClick(wxCommandEvent& event);
  void OnlistOutputItemRClick(wxCommandEvent& event);
  // Carries out a popup command; the event object is the menu, which names its list.
  void OnPopupList(wxCommandEvent& event);

  MethodDesign* GetWorkingCopy() const { return m_workingCopy.get(); }

  // ---- Control and popup command ids ----
  static int ID_CUSTOM1; // the node panel
  static int ID_STATICTEXT4;
  static int ID_CHECKBOX1;
  static int ID_STATICTEXT2;
  static int ID_LISTVIEW_INPUT;
  static int ID_STATICTEXT3;
  static int ID_LISTVIEW_OUTPUT;
  static int ID_POPUP_ADD;
  static int ID_POPUP_EDIT;
  static int ID_POPUP_DELETE;

  // ---- Controls (owned by the window hierarchy; public for the tests) ----
  wxPanelNode* pnlNode = nullptr;
  wxCheckBox* chkNonExecutable = nullptr;
  wxListView* listInput = nullptr;
  wxListView* listOutput = nullptr;

private:
  // Builds the controls and sizers (wxPanelMethod_Layout.cpp).
  void BuildLayout();
  void PopulateArgs(wxListView* list, bool input);
  void OpenPopupMenu(wxListView* list);
  void OnListItemRightClick(wxListEvent& event);
  ListOfArguments& WorkingArguments(bool input);

  MethodDesign* m_method = nullptr;
  ModelDesign* m_model = nullptr;
  wxTreeItemId m_treeItemId;
  wxFrameMain* m_frameMain = nullptr;
  std::shared_ptr<INodesetMgr> m_nodesetMgr;
  bool m_editable = false;
  bool m_hasTypeDefinition = false;
  std::unique_ptr<MethodDesign> m_workingCopy;
};
