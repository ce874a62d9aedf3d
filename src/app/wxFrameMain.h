// The main window: the model tree on the left and, beside it across a split the user can move, a
// scrolled column with one editor panel per node kind (all hidden until a node is selected) and the
// "Update" button below that column, always in view, the menus, the toolbar and the
// status bar. It owns the open project (the model document, the model tree, the nodeset manager),
// the log file of the run and the project state, and carries every user command.
#pragma once

#include "model/opc.hxx"
#include "tree/NodeType.h"

#include <wx/frame.h>
#include <wx/treebase.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

class INodesetMgr;
class ModelOrder;
class ModelTree;
class wxBoxSizer;
class wxButton;
class wxCloseEvent;
class wxCommandEvent;
class wxMenu;
class wxMenuBar;
class wxPanel;
class wxPanelEnumDataType;
class wxPanelInstance;
class wxPanelMethod;
class wxPanelObjectType;
class wxPanelReference;
class wxPanelReferenceType;
class wxPanelStructDataType;
class wxPanelType;
class wxPanelVariableType;
template <class T>
class OPCItemData;
class wxScrolledWindow;
class wxSplitterWindow;
class wxStatusBar;
class wxToolBar;
class wxTreeCtrl;
class wxTreeEvent;

class wxFrameMain : public wxFrame
{
public:
  wxFrameMain(wxWindow* parent, wxWindowID id = -1, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
  ~wxFrameMain() override;

  // Applies the shown panel's edits to the model and the address space (the "Update" button). Not
  // wxWindow::Update, which the toolkit calls to repaint.
  void ApplyNodeEdits();
  // The closing step of an instance's type change, which has changed model and address space
  // already: the edits are applied as by "Update", and whatever that answers the project is
  // modified and the tree is built again on the instance's new children.
  void FinishTypeChange();

  // Control and menu identifiers, fresh toolkit ids taken once at program start.
  static const int ID_TREEOPC_ID;
  static const int ID_PANEL_HEADER_OBJ_TYPE;
  static const int ID_PANEL_HEADER_VAR_TYPE;
  static const int ID_PANEL_HEADER_EMPTY;
  static const int ID_CUSTOM1;
  static const int ID_CUSTOM2;
  static const int ID_CUSTOM3;
  static const int ID_PNL_METHOD;
  static const int ID_CUSTOM4;
  static const int ID_CUSTOM5;
  static const int ID_CUSTOM6;
  static const int ID_BUTTON_UPDATE;
  static const int ID_PANEL_DETAIL_FOOTER;
  static const int ID_PANEL_MAIN;
  static const int ID_MENUITEM_NEW;
  static const int ID_MENUITEM3;
  static const int ID_MENUSAVE;
  static const int ID_MENUITEM2;
  static const int ID_MENUITEM7;
  static const int ID_MENUITEM4;
  static const int ID_MENUITEM5;
  static const int ID_MENUITEM6;
  static const int ID_MENUITEM14;
  static const int ID_MENUITEM13;
  static const int ID_MENUITEM8;
  static const int ID_MENUITEM9;
  static const int ID_MENUITEM10;
  static const int ID_MENUITEM11;
  static const int ID_MENUITEM12;
  static const int ID_MENU_ABOUT;
  static const int ID_STATUSBAR_MAIN;
  static const int ID_TOOLBARITEM3;
  static const int ID_TOOLBARITEM1;
  static const int ID_TOOLBARITEM2;
  static const int ID_TOOLBAR1;

  // Project reset: an empty project state, optionally a new empty model document; ends with InitUI.
  void InitProject(bool newModel, bool refresh);
  // Hides every panel; with refresh the model document is rebuilt from the address space and the
  // tree from the model. An order, when given, puts the rebuilt nodes back in their places among
  // their siblings.
  void InitUI(bool refresh, const ModelOrder* order = nullptr);
  // The Open command: the unsaved-changes question, the file dialog, OpenNodesetFile.
  void OpenNodeset();
  // Opens the nodeset file with its base and dependency nodesets and makes it the project.
  void OpenNodesetFile(const char* file);
  // Save and Save As: writes the user's namespaces to the project file, adds the extension XML,
  // opens the saved file as the project and selects the node that was selected before.
  void SaveNodeset(bool saveAs);
  // Selects the tree item of the node with that identifier text in that namespace; the standard
  // folders of the OPC UA namespace select their root folders. "Node not found" when the model
  // does not hold it, unless reportMissing is false.
  void FindNodeSelected(wxString id, wxString ns, bool reportMissing = true);

  // ---- Tree popup (built apart so that a test can look at it and send its commands) ----
  static constexpr int kPopupAdd = 0;
  static constexpr int kPopupDelete = 2;
  static constexpr int kPopupGoto = 3;
  // The popup of the tree item (its payload as the menu's client data); null for no menu.
  wxMenu* BuildPopupMenu(const wxTreeItemId& item);
  wxMenu* BuildPopupMenu(OPCItemData<void>* payload, bool userItem, bool& addOnly);
  void OnPopupMenuNode(wxCommandEvent& event);
  void OnPopupMenuAddNode(wxCommandEvent& event);
  void OnPopupMenuDeleteNode(wxCommandEvent& event);
  void OnPopupMenuGotoNode(wxCommandEvent& event);

  // ---- Project state (read by the commands' callers and by the tests) ----
  bool IsModified() const { return m_modified; }
  // Set by the node commands (add, delete, update) when they changed the model.
  void SetModified(bool modified) { m_modified = modified; }
  const std::string& GetProjectURI() const { return m_projectURI; }
  const std::string& GetProjectFile() const { return m_projectFile; }
  int GetNodeIdCounter() const { return m_nodeIdCounter; }
  ModelDesign* GetModel() const { return m_model.get(); }
  ModelTree* GetModelTree() const { return m_modelTree.get(); }
  std::shared_ptr<INodesetMgr> GetNodesetMgr() const { return m_nodesetMgr; }
  wxTreeCtrl* GetTreeCtrl() const { return m_treeOPCCtrl; }
  // The private directory of the run's log file, debug marker and schema copy (empty when it could
  // not be made safe); the log file path is OPCUtils::LOG_FILEPATH.
  const std::string& GetTempDirectory() const { return m_tempDir; }
  bool HasLogFile() const { return m_logFile != nullptr; }
  // Start-up stopped after the schema copy failed; the window is closing and the program ends.
  bool StartupFailed() const { return m_startupFailed; }
  // The string id and namespace of the node selected last (the owner of a selected reference).
  const std::string& GetSelectedNodeId() const { return m_currentNodeIdSelected; }
  const std::string& GetSelectedNodeNamespace() const { return m_currentNodeNSSelected; }
  bool IsUpdateEnabled() const;
  // How the project settings dialog picks a listed nodeset to import (the tests give their own).
  void SetNodesetPicker(std::function<bool(wxWindow*, std::string&, std::string&)> picker)
  {
    m_nodesetPicker = std::move(picker);
  }
  // Counts the rebuilds of the model document; a command that ran a dialog compares it to see
  // whether the nodes it holds are still the model's.
  unsigned GetViewGeneration() const { return m_viewGeneration; }

private:
  // How one kind of tree item is shown and applied: its log line, its panel and the panel's sizer,
  // binding (Init and PopulateData for the payload, editable or not) and applying (UpdateData).
  struct EditorBinding
  {
    const char* logText;
    wxPanel* panel;
    wxBoxSizer* sizer;
    std::function<void(OPCItemData<void>*, bool)> bind;
    std::function<bool(OPCItemData<void>*)> apply;
  };

  // ---- Start-up steps ----
  void BuildLayout();
  void BuildEditorPanels();
  // The binding of the payload's kind (a data type by its base type); null for kinds without panel.
  const EditorBinding* EditorFor(OPCItemData<void>* payload);
  void HideEditorPanels();
  // Lays the panel column out again after a panel was shown or hidden: the scrolled area takes the
  // shown panel's size and starts at its top.
  void LayOutPanelColumn();
  void BuildMenuBar();
  void BuildToolBar();
  void ConnectHandlers();
  void OpenLogFile();
  void CloseLogFile();
  void InitDebugMode();
  bool CopySchemaFile();
  void LoadBaseProject();

  // True when nothing is modified or the user agrees to lose the changes.
  bool ConfirmLoseChanges();
  // Empties the tree control and binds a new model tree to it, so that nothing keeps pointing into
  // a model document that is about to be replaced.
  void ResetModelTree();
  // A project replaced by another (Open, New, a reset): the node selected in it is not looked for
  // in the new one.
  void ForgetSelection()
  {
    m_currentNodeIdSelected.clear();
    m_currentNodeNSSelected.clear();
  }
  // An open that failed after the manager had taken the file (the view of the new project could not
  // be built): back to the base nodeset alone, so that nothing half-imported stays behind.
  void ResetToBaseProject();
  void ShowError(const wxString& text);
  // The manager refused a file and handed back the project it had: the tree shows that project
  // again, the message goes out with the manager's reason, and the node selected before is
  // selected again.
  void ShowProjectKept(const wxString& message, const wxString& caption);
  // The payload that the popup menu (the event's object) carries.
  static OPCItemData<void>* PopupPayload(wxCommandEvent& event);
  // Add and Delete need a project URI; false when the user gave none or the settings dialog
  // rebuilt the model (the clicked item is gone).
  bool EnsureProjectUri();
  // Rebuilds the tree with the element selected (when the rebuild made an item for it).
  void RebuildTree(void* select);
  void SelectRebuiltItem();
  void* InsertAtFront(NodeType kind, NodeDesign* parent, std::unique_ptr<NodeDesign> element);
  void AddReference(OPCItemData<void>* payload);
  // Shows the compiler's pending messages once and empties them.
  void ShowCompilerMessages();
  // A new model document filled from the address space, and the tree rebuilt on it. The one place
  // where the model is rebuilt within a project: what only the model holds (the project's URI, the
  // namespace table, the nodes' extension XML) is kept.
  void RebuildModelFromSpace();
  // RebuildModelFromSpace for a command: when the rebuild fails, the project is set up anew on the
  // address space and the user is told why. The project counts as modified when it was or when the
  // address space changed. False when the rebuild failed: the command's nodes are gone.
  bool RebuildModelOrReset(bool spaceChanged);
  // The save itself: the file, its extension XML, the reopen and the reselection; raises the
  // layers' error texts. written is set once the file is written.
  void SaveAndReopen(bool& written);
  // Shows the panel of the item's kind, bound to its element; remembers the node (Save selects it
  // again after the reload).
  void NodeSelected(wxTreeItemId item);
  // Selects the root folder that stands for a standard folder id of the OPC UA namespace; false
  // when the id is not one of them.
  bool SelectStandardFolder(const wxString& id, const wxString& ns);

  // ---- Handlers ----
  void OntreeOPCCtrlItemActivated(wxTreeEvent& event);
  void OntreeOPCCtrlItemRightClick(wxTreeEvent& event);
  void OntreeOPCCtrlSelectionChanged(wxTreeEvent& event);
  void OnbtnUpdateClick(wxCommandEvent& event);
  void OnmenuNewSelected(wxCommandEvent& event);
  void OnmenuOpenSelected(wxCommandEvent& event);
  void OnmenuSaveSelected(wxCommandEvent& event);
  void OnmenuSaveAsSelected(wxCommandEvent& event);
  void OnmnuConfigSelected(wxCommandEvent& event);
  void OnmenuExitSelected(wxCommandEvent& event);
  void OnmenuSettingsSelected(wxCommandEvent& event);
  void OnmnuCompileSelected(wxCommandEvent& event);
  void OnmnuNamespaceExtensionSelected(wxCommandEvent& event);
  void OnmenuItemSupportExtensionsSelected(wxCommandEvent& event);
  void OnmenuItemFindNodeSelected(wxCommandEvent& event);
  void OnmenuTempDirSelected(wxCommandEvent& event);
  void OnmenuBinDirSelected(wxCommandEvent& event);
  void OnmenuViewNodesetFileSelected(wxCommandEvent& event);
  void OnmenuViewCurrentLogFileSelected(wxCommandEvent& event);
  void OnmnuAboutSelected(wxCommandEvent& event);
  void OntbOpenClicked(wxCommandEvent& event);
  void OntbSaveClicked(wxCommandEvent& event);
  void OntbCompileClicked(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);

  // The project settings command (New hands the new project to it).
  bool SetNodesetProjectSettings();
  // Offers the viewer command line for the path and runs it when confirmed.
  void RunViewer(const std::string& path, const wxString& caption, const char* cmdLog, const char* resultLog);

  // ---- Project state ----
  std::unique_ptr<ModelDesign> m_model;
  std::unique_ptr<ModelTree> m_modelTree;
  std::string m_projectURI;
  std::string m_projectFile;
  bool m_modified = false;
  bool m_saving = false;
  FILE* m_logFile = nullptr;
  int m_nodeIdCounter = 100000;
  std::shared_ptr<INodesetMgr> m_nodesetMgr;
  std::string m_currentNodeIdSelected;
  std::string m_currentNodeNSSelected;

  std::string m_tempDir;
  bool m_startupFailed = false;
  unsigned m_viewGeneration = 0;
  std::map<NodeType, EditorBinding> m_editors;
  std::function<bool(wxWindow*, std::string&, std::string&)> m_nodesetPicker;

  // ---- Controls (owned by their toolkit parents) ----
  // The tree on the left of the split, the panel column on the right: the scrolled area of the
  // panels (ID_PANEL_MAIN) with the footer below it.
  wxSplitterWindow* m_splitter = nullptr;
  wxPanel* m_panelRight = nullptr;
  wxScrolledWindow* m_panelMain = nullptr;
  // The one child of the scrolled area, which holds the panels: the area moves it as a whole and
  // never a hidden panel itself, which the toolkit refuses with a critical message each time.
  wxPanel* m_panelCanvas = nullptr;
  wxTreeCtrl* m_treeOPCCtrl = nullptr;
  // The editor panels' places; each panel sits alone in its own box sizer.
  wxPanelObjectType* m_panelObjectType = nullptr;
  wxPanelVariableType* m_panelVariableType = nullptr;
  wxPanel* m_panelEmpty = nullptr;
  wxPanelReferenceType* m_panelReferenceType = nullptr;
  wxPanelInstance* m_panelInstance = nullptr;
  wxPanelReference* m_panelReference = nullptr;
  wxPanelMethod* m_panelMethod = nullptr;
  wxPanelType* m_panelType = nullptr;
  wxPanelEnumDataType* m_panelEnumDataType = nullptr;
  wxPanelStructDataType* m_panelStructDataType = nullptr;
  wxPanel* m_panelFooter = nullptr;
  wxButton* m_btnUpdate = nullptr;
  wxBoxSizer* m_sizerObjectType = nullptr;
  wxBoxSizer* m_sizerVariableType = nullptr;
  wxBoxSizer* m_sizerEmpty = nullptr;
  wxBoxSizer* m_sizerReferenceType = nullptr;
  wxBoxSizer* m_sizerInstance = nullptr;
  wxBoxSizer* m_sizerReference = nullptr;
  wxBoxSizer* m_sizerMethod = nullptr;
  wxBoxSizer* m_sizerType = nullptr;
  wxBoxSizer* m_sizerEnumDataType = nullptr;
  wxBoxSizer* m_sizerStructDataType = nullptr;
  wxBoxSizer* m_sizerFooter = nullptr;
  wxBoxSizer* m_sizerFooterPanel = nullptr;
  wxBoxSizer* m_sizerPanels = nullptr;
  wxBoxSizer* m_sizerRight = nullptr;
  wxBoxSizer* m_sizerMain = nullptr;
  wxBoxSizer* m_sizerTop = nullptr;
  wxMenuBar* m_menuBar = nullptr;
  wxMenu* m_menuFile = nullptr;
  wxMenu* m_menuProject = nullptr;
  wxMenu* m_menuOptions = nullptr;
  wxMenu* m_menuTools = nullptr;
  wxMenu* m_menuDebug = nullptr;
  wxMenu* m_menuHelp = nullptr;
  wxStatusBar* m_statusBar = nullptr;
  wxToolBar* m_toolBar = nullptr;

  wxDECLARE_EVENT_TABLE();
};
