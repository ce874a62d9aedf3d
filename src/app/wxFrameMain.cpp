// The main window: construction, layout, menus and toolbar, the log file, debug mode and close.
// Its commands live in feature files beside it (wxFrameMain_Project.cpp, wxFrameMain_Nodes.cpp).
#include "app/wxFrameMain.h"

#include "app/ColumnWheel.h"
#include "app/WideSashSplitter.h"
#include "app/wxAbout.h"
#include "editors/dialogs/wxNodesetReferencesDialog.h"

#include "nodeset/DazozuzoDivozozOzu.h"
#include "nodeset/IDecompiler.h"
#include "tree/ModelTree.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>
#include <wx/stdpaths.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>

// Each id is a fresh toolkit id taken during static initialisation; ConnectHandlers routes its
// events by these values.
const int wxFrameMain::ID_TREEOPC_ID = wxNewId();
const int wxFrameMain::ID_PANEL_HEADER_OBJ_TYPE = wxNewId();
const int wxFrameMain::ID_PANEL_HEADER_VAR_TYPE = wxNewId();
const int wxFrameMain::ID_PANEL_HEADER_EMPTY = wxNewId();
const int wxFrameMain::ID_CUSTOM1 = wxNewId();
const int wxFrameMain::ID_CUSTOM2 = wxNewId();
const int wxFrameMain::ID_CUSTOM3 = wxNewId();
const int wxFrameMain::ID_PNL_METHOD = wxNewId();
const int wxFrameMain::ID_CUSTOM4 = wxNewId();
const int wxFrameMain::ID_CUSTOM5 = wxNewId();
const int wxFrameMain::ID_CUSTOM6 = wxNewId();
const int wxFrameMain::ID_BUTTON_UPDATE = wxNewId();
const int wxFrameMain::ID_PANEL_DETAIL_FOOTER = wxNewId();
const int wxFrameMain::ID_PANEL_MAIN = wxNewId();
const int wxFrameMain::ID_MENUITEM_NEW = wxNewId();
const int wxFrameMain::ID_MENUITEM3 = wxNewId();
const int wxFrameMain::ID_MENUSAVE = wxNewId();
const int wxFrameMain::ID_MENUITEM2 = wxNewId();
const int wxFrameMain::ID_MENUITEM7 = wxNewId();
const int wxFrameMain::ID_MENUITEM4 = wxNewId();
const int wxFrameMain::ID_MENUITEM5 = wxNewId();
const int wxFrameMain::ID_MENUITEM6 = wxNewId();
const int wxFrameMain::ID_MENUITEM14 = wxNewId();
const int wxFrameMain::ID_MENUITEM13 = wxNewId();
const int wxFrameMain::ID_MENUITEM8 = wxNewId();
const int wxFrameMain::ID_MENUITEM9 = wxNewId();
const int wxFrameMain::ID_MENUITEM10 = wxNewId();
const int wxFrameMain::ID_MENUITEM11 = wxNewId();
const int wxFrameMain::ID_MENUITEM12 = wxNewId();
const int wxFrameMain::ID_MENU_ABOUT = wxNewId();
const int wxFrameMain::ID_STATUSBAR_MAIN = wxNewId();
const int wxFrameMain::ID_TOOLBARITEM3 = wxNewId();
const int wxFrameMain::ID_TOOLBARITEM1 = wxNewId();
const int wxFrameMain::ID_TOOLBARITEM2 = wxNewId();
const int wxFrameMain::ID_TOOLBAR1 = wxNewId();

// Every handler is connected in the constructor.
wxBEGIN_EVENT_TABLE(wxFrameMain, wxFrame)
wxEND_EVENT_TABLE()

namespace {
// Copied from the program's folder into the private temporary directory by CopySchemaFile;
// start-up stops when that copy fails.
const char* const kSchemaFile = "opc_with_namespace.xsd";
// A regular file of this name inside the private temporary directory turns on debug mode and keeps
// the Debug menu.
const char* const kDebugMarker = ".orva.debug.access";
// The tree's width at start and the narrowest either side of the split may become.
constexpr int kTreeWidth = 360;
constexpr int kMinimumPaneWidth = 160;

// A toolbar image; a missing file gives an empty image rather than the toolkit's load error.
wxBitmap ToolBitmap(const char* path)
{
  wxImage image;
  if (!wxFileExists(path) || !image.LoadFile(path, wxBITMAP_TYPE_ANY))
  {
    // The fallback is a 16 by 16 image with every alpha byte zeroed, so the tool shows a fully
    // transparent square.
    image.Create(16, 16);
    image.InitAlpha();
    std::fill(image.GetAlpha(), image.GetAlpha() + 16 * 16, 0);
  }
  // Depth -1 takes the screen's depth; the scale 1.0 keeps the image's pixels as the bitmap's
  // size.
  return wxBitmap(image, -1, 1.0);
}

} // namespace

// The id, position and size arguments are ignored: Create always uses wxID_ANY, the default
// position and a 1000 by 600 client area, which Maximize replaces later.
wxFrameMain::wxFrameMain(wxWindow* parent, wxWindowID /*id*/, const wxPoint& /*pos*/, const wxSize& /*size*/)
{
  // Ordinary scroll bars rather than GTK's thin overlay lines that show only under the pointer,
  // unless the user's environment says otherwise.
  ::setenv("GTK_OVERLAY_SCROLLING", "0", 0);
  Create(parent, wxID_ANY, _("Orvanta Pro"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, _T("wxID_ANY"));
  SetClientSize(wxSize(1000, 600));
  BuildLayout();
  BuildMenuBar();

  m_statusBar = new wxStatusBar(this, ID_STATUSBAR_MAIN, 0, _T("ID_STATUSBAR_MAIN"));
  // A single field whose negative width makes it variable, so it takes the whole bar.
  int widths[1] = {-10};
  int styles[1] = {wxSB_NORMAL};
  m_statusBar->SetFieldsCount(1, widths);
  m_statusBar->SetStatusStyles(1, styles);
  SetStatusBar(m_statusBar);

  BuildToolBar();
  SetSizer(m_sizerTop);
  Layout();
  ConnectHandlers();
  // The default picker runs the nodeset references dialog. A cancel, or a confirmed dialog with an
  // empty path, answers false and leaves path meaningless to the caller.
  m_nodesetPicker = [](wxWindow* parent, std::string& path, std::string& uri) {
    wxNodesetReferencesDialog picker(parent, wxID_ANY);
    if (picker.ShowModal() != wxID_OK)
      return false;
    path = picker.GetNodesetPath();
    uri = picker.m_nodesetURI;
    return !path.empty();
  };
  // The hidden root that the model tree adds is not shown.
  m_treeOPCCtrl->SetWindowStyle(wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);

  // OpenLogFile sets m_tempDir, which InitDebugMode and CopySchemaFile both read. InitDebugMode
  // also edits the menu bar, so these calls must stay after BuildMenuBar and in this order.
  OpenLogFile();
  InitDebugMode();
  if (!CopySchemaFile())
  {
    // The window has closed itself; the program ends without loading a project.
    m_startupFailed = true;
    return;
  }

  wxImage icon;
  // The icon is optional: a missing or unreadable file leaves the toolkit's default icon.
  if (wxFileExists("icons/orva.ico") && icon.LoadFile("icons/orva.ico", wxBITMAP_TYPE_ICO, 0))
  {
    wxIcon frameIcon;
    frameIcon.CopyFromBitmap(wxBitmap(icon));
    SetIcon(frameIcon);
  }
  // Assign rather than Set: the tree control takes ownership of the image list and deletes it with
  // itself.
  m_treeOPCCtrl->AssignImageList(OPCUtils::GetCommonImageList());
  // The scroll unit is 5 pixels in both directions; FitInside in LayOutPanelColumn sets how many
  // units there are.
  m_panelMain->SetScrollRate(5, 5);
  ColumnWheel::Attach(m_panelMain);
  Maximize();

  // Runs last, once every control, the log and the schema copy exist.
  LoadBaseProject();
}

wxFrameMain::~wxFrameMain()
{
  // A window deleted without its close handler still lets go of its log file.
  if (m_logFile)
    CloseLogFile();
  // The tree's payloads point into the model document: they go while the document still exists.
  if (m_treeOPCCtrl)
    m_treeOPCCtrl->DeleteAllItems();
  // The remaining project state is then released, with the model tree going before the model
  // document it is built on.
  ForgetSelection();
  m_nodesetMgr.reset();
  m_projectFile.clear();
  m_projectURI.clear();
  m_modelTree.reset();
  m_model.reset();
}

// ---------------------------------------------------------------------------------------------
// Layout, menus, toolbar

void wxFrameMain::BuildLayout()
{
  // m_sizerTop holds m_sizerMain, which holds only the splitter, with a 5 pixel border all round.
  m_sizerTop = new wxBoxSizer(wxHORIZONTAL);
  m_sizerMain = new wxBoxSizer(wxHORIZONTAL);

  // The tree and the panel column share the window across a split the user can move; the tree
  // keeps its own scrolling and its full height whatever the column shows.
  m_splitter = new WideSashSplitter(this, wxSP_LIVE_UPDATE | wxSP_3DSASH | wxSP_NO_XP_THEME, _T("ID_SPLITTER_MAIN"));
  m_splitter->SetMinimumPaneSize(kMinimumPaneWidth);
  // A wider window gives its room to the panels; the tree keeps the width the user gave it.
  m_splitter->SetSashGravity(0.0);

  // The 376 pixel width is only a request: SplitVertically below sets the tree's width to
  // kTreeWidth.
  m_treeOPCCtrl = new wxTreeCtrl(m_splitter, ID_TREEOPC_ID, wxDefaultPosition, wxSize(376, 400),
                                 wxTR_DEFAULT_STYLE | wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE,
                                 wxDefaultValidator, _T("ID_TREEOPC_ID"));
  m_treeOPCCtrl->SetMinSize(wxSize(kMinimumPaneWidth, 200));

  // The panel column: the panels scroll inside ID_PANEL_MAIN, the footer with the "Update" button
  // stays below it.
  m_panelRight =
    new wxPanel(m_splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, _T("ID_PANEL_RIGHT"));
  m_sizerRight = new wxBoxSizer(wxVERTICAL);
  // The scrolled area that the shown editor panel is laid out in; LayOutPanelColumn sets its
  // virtual size.
  m_panelMain = new wxScrolledWindow(
    m_panelRight, ID_PANEL_MAIN, wxDefaultPosition, wxDefaultSize,
    wxHSCROLL | wxVSCROLL | wxBORDER_SIMPLE | wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE, _T("ID_PANEL_MAIN"));
  // An ordinary vertical scroll bar, there whenever the column holds more than it shows.
  m_panelMain->ShowScrollbars(wxSHOW_SB_DEFAULT, wxSHOW_SB_ALWAYS);
  m_panelCanvas =
    new wxPanel(m_panelMain, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, _T("ID_PANEL_CANVAS"));
  wxBoxSizer* mainPanelSizer = new wxBoxSizer(wxVERTICAL);
  m_sizerPanels = new wxBoxSizer(wxHORIZONTAL);

  // Runs once m_panelCanvas and m_sizerPanels exist, so the editor panels can be built on them;
  // the empty placeholder is added after it.
  BuildEditorPanels();

  m_sizerEmpty = new wxBoxSizer(wxHORIZONTAL);
  // A hidden, borderless placeholder that shares the panel row with proportion 1.
  m_panelEmpty = new wxPanel(m_panelCanvas, ID_PANEL_HEADER_EMPTY, wxDefaultPosition, wxDefaultSize,
                             wxBORDER_NONE | wxTAB_TRAVERSAL, _T("ID_PANEL_HEADER_EMPTY"));
  wxBoxSizer* emptyPanelSizer = new wxBoxSizer(wxVERTICAL);
  // A stretching empty sizer, so the placeholder has no content of its own.
  emptyPanelSizer->Add(new wxBoxSizer(wxHORIZONTAL), 1, wxALL | wxALIGN_CENTER, 5);
  m_panelEmpty->SetSizer(emptyPanelSizer);
  m_panelEmpty->Hide();
  m_sizerEmpty->Add(m_panelEmpty, 1, wxEXPAND, 0);
  m_sizerPanels->Add(m_sizerEmpty, 1, wxEXPAND, 0);

  mainPanelSizer->Add(m_sizerPanels, 1, wxALL | wxEXPAND, 3);
  m_panelCanvas->SetSizer(mainPanelSizer);
  wxBoxSizer* canvasSizer = new wxBoxSizer(wxVERTICAL);
  canvasSizer->Add(m_panelCanvas, 1, wxEXPAND, 0);
  m_panelMain->SetSizer(canvasSizer);
  m_sizerRight->Add(m_panelMain, 1, wxEXPAND, 0);

  m_sizerFooter = new wxBoxSizer(wxHORIZONTAL);
  m_panelFooter = new wxPanel(m_panelRight, ID_PANEL_DETAIL_FOOTER, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                              _T("ID_PANEL_DETAIL_FOOTER"));
  m_sizerFooterPanel = new wxBoxSizer(wxHORIZONTAL);
  m_btnUpdate = new wxButton(m_panelFooter, ID_BUTTON_UPDATE, _("Update"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, _T("ID_BUTTON_UPDATE"));
  m_sizerFooterPanel->Add(m_btnUpdate, 1, wxALL | wxEXPAND, 3);
  m_panelFooter->SetSizer(m_sizerFooterPanel);
  // Sized to the button first, then hidden, so the footer has its height ready when it is shown.
  m_sizerFooterPanel->Fit(m_panelFooter);
  m_panelFooter->Hide();
  m_sizerFooter->Add(m_panelFooter, 1, wxEXPAND, 0);
  // Proportion 0: only the scrolled area stretches with the column, and the footer keeps its own
  // height below it.
  m_sizerRight->Add(m_sizerFooter, 0, wxTOP | wxEXPAND, 3);
  m_panelRight->SetSizer(m_sizerRight);

  // The tree goes on the left and the panel column on the right; the sash starts 360 pixels from
  // the left.
  m_splitter->SplitVertically(m_treeOPCCtrl, m_panelRight, kTreeWidth);
  m_sizerMain->Add(m_splitter, 1, wxEXPAND, 0);
  m_sizerTop->Add(m_sizerMain, 1, wxALL | wxEXPAND, 5);
}

void wxFrameMain::LayOutPanelColumn()
{
  // The panels were measured with the rows they showed before: measure them again. Only windows
  // laid out by a sizer: a control of the toolkit would take its present size as its best one.
  std::function<void(wxWindow*)> remeasure = [&remeasure](wxWindow* window) {
    // A window without a sizer ends the walk: its children are not visited either.
    if (!window->GetSizer())
      return;
    window->InvalidateBestSize();
    for (wxWindow* child : window->GetChildren())
      remeasure(child);
  };
  remeasure(m_panelMain);
  // A panel is as tall as its shown rows, whatever least size it was given when it was built.
  for (auto& entry : m_editors)
    entry.second.panel->SetMinSize(wxDefaultSize);
  // Layout runs from the innermost sizer outward, so that each outer sizer sees the new sizes of
  // the inner ones.
  m_sizerPanels->Layout();
  m_sizerRight->Layout();
  m_sizerTop->Layout();
  // Sets the scrolled area's virtual size to what its sizer needs, so the scroll bars match the
  // shown panel.
  m_panelMain->FitInside();
  m_panelMain->Layout();
  // Back to the top, so a newly shown panel is not left scrolled to the previous panel's offset.
  m_panelMain->Scroll(0, 0);
}

void wxFrameMain::BuildMenuBar()
{
  m_menuBar = new wxMenuBar();

  m_menuFile = new wxMenu();
  m_menuFile->Append(new wxMenuItem(m_menuFile, ID_MENUITEM_NEW, _("&New\tCtrl-N"), wxEmptyString, wxITEM_NORMAL));
  m_menuFile->Append(new wxMenuItem(m_menuFile, ID_MENUITEM3, _("&Open\tCtrl-O"), wxEmptyString, wxITEM_NORMAL));
  m_menuFile->Append(new wxMenuItem(m_menuFile, ID_MENUSAVE, _("&Save\tCtrl-S"), wxEmptyString, wxITEM_NORMAL));
  m_menuFile->Append(new wxMenuItem(m_menuFile, ID_MENUITEM2, _("Save &As\tCtrl-A"), wxEmptyString, wxITEM_NORMAL));
  m_menuFile->AppendSeparator();
  wxMenuItem* properties =
    new wxMenuItem(m_menuFile, ID_MENUITEM7, _("&Properties\tCtrl-P"), wxEmptyString, wxITEM_NORMAL);
  m_menuFile->Append(properties);
  // The item stays in the menu but cannot be chosen until something enables it.
  properties->Enable(false);
  m_menuFile->AppendSeparator();
  m_menuFile->Append(new wxMenuItem(m_menuFile, ID_MENUITEM4, _("E&xit\tCtrl-X"), wxEmptyString, wxITEM_NORMAL));
  m_menuBar->Append(m_menuFile, _("File"));

  m_menuProject = new wxMenu();
  m_menuProject->Append(
    new wxMenuItem(m_menuProject, ID_MENUITEM5, _("Project Settings\tCtrl-P"), wxEmptyString, wxITEM_NORMAL));
  m_menuProject->Append(
    new wxMenuItem(m_menuProject, ID_MENUITEM6, _("Generate Code\tCtrl-C"), wxEmptyString, wxITEM_NORMAL));
  wxMenuItem* namespaceExtensions =
    new wxMenuItem(m_menuProject, ID_MENUITEM14, _("Namespace Extensions"), wxEmptyString, wxITEM_NORMAL);
  m_menuProject->Append(namespaceExtensions);
  // Shown but disabled, like Properties.
  namespaceExtensions->Enable(false);
  m_menuBar->Append(m_menuProject, _("Project"));

  m_menuOptions = new wxMenu();
  m_menuOptions->Append(
    new wxMenuItem(m_menuOptions, ID_MENUITEM13, _("Support &Extensions"), wxEmptyString, wxITEM_CHECK));
  m_menuBar->Append(m_menuOptions, _("Options"));

  m_menuTools = new wxMenu();
  m_menuTools->Append(new wxMenuItem(m_menuTools, ID_MENUITEM8, _("Find Node\tCtrl-F"), wxEmptyString, wxITEM_NORMAL));
  m_menuBar->Append(m_menuTools, _("Tools"));

  m_menuDebug = new wxMenu();
  m_menuDebug->Append(
    new wxMenuItem(m_menuDebug, ID_MENUITEM9, _("Show temp directory"), wxEmptyString, wxITEM_NORMAL));
  m_menuDebug->Append(
    new wxMenuItem(m_menuDebug, ID_MENUITEM10, _("Show bin directory"), wxEmptyString, wxITEM_NORMAL));
  m_menuDebug->Append(new wxMenuItem(m_menuDebug, ID_MENUITEM11, _("View nodeset file"), wxEmptyString, wxITEM_NORMAL));
  m_menuDebug->Append(
    new wxMenuItem(m_menuDebug, ID_MENUITEM12, _("View current log file"), wxEmptyString, wxITEM_NORMAL));
  // This title must match the FindMenu lookup in InitDebugMode; otherwise the menu stays and
  // start-up reports a failed initialisation.
  m_menuBar->Append(m_menuDebug, _("Debug"));

  m_menuHelp = new wxMenu();
  m_menuHelp->Append(new wxMenuItem(m_menuHelp, ID_MENU_ABOUT, _("A&bout\tCtrl-B"), wxEmptyString, wxITEM_NORMAL));
  m_menuBar->Append(m_menuHelp, _("&Help"));

  SetMenuBar(m_menuBar);
}

void wxFrameMain::BuildToolBar()
{
  m_toolBar = new wxToolBar(this, ID_TOOLBAR1, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxBORDER_NONE,
                            _T("ID_TOOLBAR1"));
  m_toolBar->AddSeparator();
  m_toolBar->AddTool(ID_TOOLBARITEM3, _("Open"), ToolBitmap("icons/open.png"), ToolBitmap("icons/open.png"),
                     wxITEM_NORMAL, _("Open Orva Model"), wxEmptyString);
  m_toolBar->AddTool(ID_TOOLBARITEM1, _("Save"), ToolBitmap("icons/Save-icon.png"), wxNullBitmap, wxITEM_NORMAL,
                     _("Save Orva Model"), wxEmptyString);
  m_toolBar->AddSeparator();
  m_toolBar->AddTool(ID_TOOLBARITEM2, _("Generate Code"), ToolBitmap("icons/gear-arrow.png"), wxNullBitmap,
                     wxITEM_NORMAL, _("Generate Code"), wxEmptyString);
  // Realize lays the tools out and must follow every AddTool call; tools added afterwards do not
  // appear.
  m_toolBar->Realize();
  SetToolBar(m_toolBar);
}

void wxFrameMain::ConnectHandlers()
{
  // Toolbar tools send wxEVT_MENU like menu items, so their ids are connected for that event
  // further down.
  Connect(ID_TREEOPC_ID, wxEVT_TREE_ITEM_ACTIVATED, wxTreeEventHandler(wxFrameMain::OntreeOPCCtrlItemActivated));
  Connect(ID_TREEOPC_ID, wxEVT_TREE_ITEM_RIGHT_CLICK, wxTreeEventHandler(wxFrameMain::OntreeOPCCtrlItemRightClick));
  Connect(ID_TREEOPC_ID, wxEVT_TREE_SEL_CHANGED, wxTreeEventHandler(wxFrameMain::OntreeOPCCtrlSelectionChanged));
  Connect(ID_BUTTON_UPDATE, wxEVT_BUTTON, wxCommandEventHandler(wxFrameMain::OnbtnUpdateClick));
  Connect(ID_MENUITEM_NEW, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmenuNewSelected));
  Connect(ID_MENUITEM3, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmenuOpenSelected));
  Connect(ID_MENUSAVE, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmenuSaveSelected));
  Connect(ID_MENUITEM2, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmenuSaveAsSelected));
  Connect(ID_MENUITEM7, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmnuConfigSelected));
  Connect(ID_MENUITEM4, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmenuExitSelected));
  Connect(ID_MENUITEM5, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmenuSettingsSelected));
  Connect(ID_MENUITEM6, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmnuCompileSelected));
  Connect(ID_MENUITEM14, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmnuNamespaceExtensionSelected));
  Connect(ID_MENUITEM13, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmenuItemSupportExtensionsSelected));
  Connect(ID_MENUITEM8, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmenuItemFindNodeSelected));
  Connect(ID_MENUITEM9, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmenuTempDirSelected));
  Connect(ID_MENUITEM10, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmenuBinDirSelected));
  Connect(ID_MENUITEM11, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmenuViewNodesetFileSelected));
  Connect(ID_MENUITEM12, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmenuViewCurrentLogFileSelected));
  Connect(ID_MENU_ABOUT, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OnmnuAboutSelected));
  Connect(ID_TOOLBARITEM3, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OntbOpenClicked));
  Connect(ID_TOOLBARITEM1, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OntbSaveClicked));
  Connect(ID_TOOLBARITEM2, wxEVT_MENU, wxCommandEventHandler(wxFrameMain::OntbCompileClicked));
  // Every close request, whether from the window manager, Exit or CopySchemaFile, goes through
  // OnClose.
  Connect(wxID_ANY, wxEVT_CLOSE_WINDOW, wxCloseEventHandler(wxFrameMain::OnClose));
}

// ---------------------------------------------------------------------------------------------
// Log file, debug mode, schema copy

void wxFrameMain::OpenLogFile()
{
  // Until the file takes them, and for the whole run when it cannot be opened, log lines go to
  // standard error: never into the toolkit's message dialogs.
  delete wxLog::SetActiveTarget(new wxLogStderr(stderr));

  // Cleared first, so a run without a log file leaves it empty, and the log viewer command then
  // does nothing.
  OPCUtils::LOG_FILEPATH.clear();
  const wxDateTime today = wxDateTime::Now();
  // One file per month: the toolkit counts months from 0, hence the +1, so month index 2 gives the
  // suffix 03.
  const std::string name =
    wxString::Format("orva_log_%d_%02d.txt", today.GetYear(), static_cast<int>(today.GetMonth()) + 1).ToStdString();

  std::string error;
  // Without a private directory there is no log file, no debug marker and no schema copy;
  // CopySchemaFile then ends start-up.
  if (!OPCUtils::GetPrivateTempDirectory(m_tempDir, error))
  {
    m_tempDir.clear();
    std::cerr << "No private temporary directory: " << error << std::endl;
  }
  else
  {
    const std::string path = m_tempDir + "/" + name;
    std::cout << "Logging to file:" << path << std::endl;
    // Opened for appending, so every run in the same month adds to one file.
    FILE* file = std::fopen(path.c_str(), "a+");
    OPCUtils::LOG_FILEPATH = path;
    if (file)
    {
      m_logFile = file;
      // Replaces the standard error target set above and deletes it. wxConvWhateverWorks lets
      // lines that one conversion cannot write still be written.
      delete wxLog::SetActiveTarget(new wxLogStderr(m_logFile, wxConvWhateverWorks));
    }
    else
      std::cerr << "Cannot open the log file " << path << std::endl;
  }

  // Every log line from here on carries this day, month, year and time stamp.
  wxLog::SetTimestamp("%d/%b/%Y %H:%M:%S");
  wxLogMessage("************************");
  wxLogMessage("Orvanta Start");
  wxLogMessage("************************");
}

void wxFrameMain::InitDebugMode()
{
  std::error_code error;
  // The error_code overload reports failures instead of throwing, so a check that fails counts as
  // no marker.
  OPCUtils::DEBUG_ACCESS =
    !m_tempDir.empty() && std::filesystem::is_regular_file(m_tempDir + "/" + kDebugMarker, error);
  if (!OPCUtils::DEBUG_ACCESS)
  {
    // The lookup uses the same translated title that BuildMenuBar gave the menu.
    const int index = m_menuBar->FindMenu(_("Debug"));
    if (index == wxNOT_FOUND)
    {
      wxMessageBox(_("Initializing the menu bar failed!!!\n"), _("Running Mode Initialization"), wxOK | wxCENTRE);
      return;
    }
    // Remove hands the menu back and the bar no longer owns it, so it is deleted here. m_menuDebug
    // is nulled so nothing uses the freed menu.
    delete m_menuBar->Remove(static_cast<size_t>(index));
    m_menuDebug = nullptr;
  }
  else
  {
    wxMessageBox(_("Running in runtime debug mode. Disable runtime debug mode for final testing.\nMake sure all "
                   "menus are still there, and the Debug menu is removed.\n"),
                 _("Running Mode Initialization"), wxOK | wxCENTRE);
  }
}

bool wxFrameMain::CopySchemaFile()
{
  // The paths stay in their own bytes: a folder name outside ASCII must not get lost in a
  // conversion.
  const wxString programFolder =
    wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
  // The folder ends with a separator (wxPATH_GET_SEPARATOR), so the file name is appended
  // directly.
  const std::string source = toStdString(programFolder) + kSchemaFile;
  if (!m_tempDir.empty())
  {
    std::error_code error;
    // Any copy left by an earlier run is replaced; a failure is reported through error rather than
    // thrown.
    std::filesystem::copy_file(source, m_tempDir + "/" + kSchemaFile, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (!error)
      return true;
    wxLogMessage("wxFrameMain::CopySchemaFile() source:%s error:%s", toWxString(source), toWxString(error.message()));
  }

  // Reached when there is no private directory or the copy failed; the caption shows the
  // directory, which may be empty.
  wxMessageBox(_("Initializing ORVA failed.\nCould not create opc_with_namespace.xsd in the temp directory."),
               toWxString(m_tempDir), wxOK | wxCENTRE);
  // Close goes through OnClose. Nothing is modified yet, so ConfirmLoseChanges agrees and the
  // window destroys itself.
  Close();
  return false;
}

// ---------------------------------------------------------------------------------------------
// Debug commands, toolbar and close

void wxFrameMain::OnmenuTempDirSelected(wxCommandEvent& /*event*/)
{
  // The text dialog only displays the path so it can be read or copied; whatever the user enters
  // is discarded.
  wxGetTextFromUser(wxEmptyString, _("Temp Dir"), toWxString(m_tempDir), nullptr, wxDefaultCoord, wxDefaultCoord, true);
}

void wxFrameMain::OnmenuBinDirSelected(wxCommandEvent& /*event*/)
{
  wxGetTextFromUser(wxEmptyString, _("Executable Dir"), wxStandardPaths::Get().GetExecutablePath(), nullptr,
                    wxDefaultCoord, wxDefaultCoord, true);
}

void wxFrameMain::OnmenuViewNodesetFileSelected(wxCommandEvent& /*event*/)
{
  RunViewer(m_projectFile, _("View Nodeset file cmd"), "wxFrameMain::OnmenuViewNodesetFileSelected cmd:%s",
            "wxFrameMain::OnmenuViewNodesetFileSelected runResult:%d");
}

void wxFrameMain::OnmenuViewCurrentLogFileSelected(wxCommandEvent& /*event*/)
{
  RunViewer(OPCUtils::LOG_FILEPATH, _("View current Log file cmd"),
            "wxFrameMain::OnmenuViewCurrentLogFileSelected cmd:%s",
            "wxFrameMain::OnmenuViewCurrentLogFileSelected runResult:%d");
}

void wxFrameMain::RunViewer(const std::string& path, const wxString& caption, const char* cmdLog, const char* resultLog)
{
  // With no path there is nothing to view, and no dialog is shown.
  if (path.empty())
    return;
  // The user names the viewer program; the file goes to it as one argument, without a shell.
  wxString viewer =
    wxGetTextFromUser(wxEmptyString, caption, "xdg-open", nullptr, wxDefaultCoord, wxDefaultCoord, true);
  // Blanks are trimmed from both ends; an empty entry or a cancel leaves the text empty and runs
  // nothing.
  viewer.Trim(true).Trim(false);
  if (viewer.empty())
    return;
  const wxString file = toWxString(path);
  wxLogMessage(cmdLog, viewer + " " + file);
  const wxString program = viewer;
  // The whole trimmed text is the program name: words typed after it are not split into arguments.
  // The file stays one argument even with spaces in its path.
  const wchar_t* argv[] = {program.wc_str(), file.wc_str(), nullptr};
  // Synchronous: the window waits until the viewer exits, and the logged result is its exit code
  // or -1 when it could not start.
  const long result = wxExecute(argv, wxEXEC_SYNC);
  wxLogMessage(resultLog, static_cast<int>(result));
}

void wxFrameMain::OnmnuAboutSelected(wxCommandEvent& /*event*/)
{
  // Modal and on the stack: the dialog is destroyed when the handler returns.
  wxAbout about(this, wxID_ANY);
  about.ShowModal();
}

// The toolbar buttons run the same handlers as their menu items.
void wxFrameMain::OntbOpenClicked(wxCommandEvent& event) { OnmenuOpenSelected(event); }

void wxFrameMain::OntbSaveClicked(wxCommandEvent& event) { OnmenuSaveSelected(event); }

void wxFrameMain::OntbCompileClicked(wxCommandEvent& event) { OnmnuCompileSelected(event); }

void wxFrameMain::OnClose(wxCloseEvent& event)
{
  // A close that cannot be vetoed skips the question and loses unsaved changes.
  if (event.CanVeto() && !ConfirmLoseChanges())
  {
    event.Veto();
    return;
  }
  wxLogMessage("************************");
  wxLogMessage("Orvanta End");
  wxLogMessage("************************\n\n");
  // The log file is closed here, so the destructor finds m_logFile null and does not close it
  // again.
  CloseLogFile();
  // Destroy defers the deletion until pending events are handled; the destructor runs then.
  Destroy();
}

void wxFrameMain::CloseLogFile()
{
  // Detach the file target; anything logged from here on (the project's teardown) goes to
  // standard error, never into a message dialog.
  delete wxLog::SetActiveTarget(new wxLogStderr(stderr));
  // The file target was replaced and deleted above before the file is closed, so no log line goes
  // to a closed stream.
  if (m_logFile)
  {
    std::fclose(m_logFile);
    m_logFile = nullptr;
  }
}
