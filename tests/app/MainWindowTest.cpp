// The real main window under the test harness: start-up with the OPC UA base nodeset, the log file
// with its banners, debug mode, the schema copy, Open (through the file dialog) of a real companion
// nodeset with its dependency, failed opens, and the unsaved-changes question of New, Exit and the
// close box. Every test runs with a temporary directory of its own (TMPDIR), so the private
// directory of the log file, the debug marker and the schema copy is a fresh one.
#include "support/GuiTest.h"
#include "support/TestFiles.h"

#include "tree/INodesetMgr.h"
#include "tree/ModelTree.h"
#include "tree/OPCUtils.h"
#include "app/wxFrameMain.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/datetime.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/textdlg.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace testfiles;

namespace {

const char* const kIOLinkUri = "http://opcfoundation.org/UA/IOLink/";
const char* const kDIUri = "http://opcfoundation.org/UA/DI/";
const char* const kLoseChanges = "Changes have not been saved. Proceed?";

size_t Count(const std::string& text, const std::string& part)
{
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    ++n;
  return n;
}

// "Error opening the nodeset file." followed by the reader's "<file>:<line>:<column>: <what>".
struct ExpectOpenError : wxExpectModalBase<wxMessageDialog, ExpectOpenError>
{
  ExpectOpenError(const std::string& path, const std::string& reason) : m_path(path), m_reason(reason) {}
  int OnInvoked(wxMessageDialog* dialog) const override
  {
    const std::string text = dialog->GetMessage().utf8_string();
    const std::string head = "Error opening the nodeset file.\n\n" + m_path + ":";
    EXPECT_EQ(head, text.substr(0, head.size()));
    EXPECT_NE(std::string::npos, text.find(m_reason, head.size())) << text;
    EXPECT_EQ("Open", dialog->GetCaption().utf8_string());
    return wxID_OK;
  }
  std::string m_path;
  std::string m_reason;
};

// Inside wxTEST_DIALOG with this alone, any dialog at all fails the test.
wxExpectDismissableModal<wxTextEntryDialog> NoDialog()
{
  return wxExpectDismissableModal<wxTextEntryDialog>(wxID_CANCEL).Optional();
}

// The native file dialog applies a path asynchronously: wait until it has taken it.
struct ExpectFile : wxExpectModalBase<wxFileDialog, ExpectFile>
{
  explicit ExpectFile(const wxString& path, int answer = wxID_OK) : m_path(path), m_answer(answer) {}
  int OnInvoked(wxFileDialog* dialog) const override
  {
    EXPECT_EQ("Open Nodeset", dialog->GetMessage());
    EXPECT_EQ("XML files (*.xml)|*.xml", dialog->GetWildcard());
    if (m_answer != wxID_OK)
      return m_answer;
    dialog->SetPath(m_path);
    wxStopWatch watch;
    while (dialog->GetPath() != m_path && watch.Time() < 5000)
    {
      wxYield();
      wxMilliSleep(2);
    }
    return m_answer;
  }
  wxString m_path;
  int m_answer;
};

class MainWindowTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    wxInitAllImageHandlers();
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c)))
        c = '_';
    scratch = NewScratchFolder(name);
    ::setenv("TMPDIR", scratch.c_str(), 1);
    std::string error;
    ASSERT_TRUE(OPCUtils::GetPrivateTempDirectory(privateDir, error)) << error;
    const wxDateTime today = wxDateTime::Now();
    logPath =
      privateDir + "/" +
      wxString::Format("orva_log_%d_%02d.txt", today.GetYear(), static_cast<int>(today.GetMonth()) + 1).ToStdString();
  }

  void TearDown() override
  {
    if (frame)
      frame->Close(true);
    Closed();
    OPCUtils::DEBUG_ACCESS = false;
    OPCUtils::LOG_FILEPATH.clear();
    OPCUtils::NAMESPACE_EXTENSIONS.clear();
  }

  // Start-up as the application does it; without the debug marker no message is shown.
  void Start()
  {
    frame = new wxFrameMain(nullptr);
    frame->Show();
    wxYield();
  }
  void StartInDebugMode()
  {
    WriteFile(privateDir + "/.orva.debug.access", "");
    wxTEST_DIALOG(Start(), ExpectMessage("Running in runtime debug mode. Disable runtime debug mode for final "
                                         "testing.\nMake sure all menus are still there, and the Debug menu is "
                                         "removed.\n",
                                         "Running Mode Initialization"));
  }

  // A menu or tool command, as the menu bar or the toolbar sends it.
  void Command(int id)
  {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame.get());
    frame->ProcessWindowEvent(event);
  }
  // Closing ends with a deferred delete that runs here (no main loop runs in the tests).
  bool Closed()
  {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    return !frame;
  }

  std::vector<std::string> MenuTitles() const
  {
    std::vector<std::string> titles;
    for (size_t i = 0; i < frame->GetMenuBar()->GetMenuCount(); ++i)
      titles.push_back(frame->GetMenuBar()->GetMenuLabel(i).utf8_string());
    return titles;
  }
  std::vector<std::string> RootFolders() const
  {
    std::vector<std::string> labels;
    wxTreeCtrl* tree = frame->GetTreeCtrl();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(tree->GetRootItem(), cookie); c.IsOk();
         c = tree->GetNextChild(tree->GetRootItem(), cookie))
      labels.push_back(tree->GetItemText(c).utf8_string());
    return labels;
  }
  // Depth first through the type hierarchies and the objects (not into the nodes' "Children" and
  // "References" folders): the first item with that label.
  wxTreeItemId FindItem(const std::string& label, wxTreeItemId start = wxTreeItemId()) const
  {
    wxTreeCtrl* tree = frame->GetTreeCtrl();
    if (!start.IsOk())
      start = tree->GetRootItem();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(start, cookie); c.IsOk(); c = tree->GetNextChild(start, cookie))
    {
      const std::string text = tree->GetItemText(c).utf8_string();
      if (text == label)
        return c;
      if (text == "Children" || text == "References")
        continue;
      const wxTreeItemId found = FindItem(label, c);
      if (found.IsOk())
        return found;
    }
    return wxTreeItemId();
  }
  bool Grey(const wxTreeItemId& item) const
  {
    return frame->GetTreeCtrl()->GetItemTextColour(item) == OPCUtils::DARK_GRAY;
  }
  std::vector<std::string> ModelNamespaces() const
  {
    std::vector<std::string> uris;
    if (frame->GetModel()->Namespaces().present())
      for (const auto& ns : frame->GetModel()->Namespaces()->Namespace())
        uris.push_back(ns);
    return uris;
  }

  // The base project as start-up leaves it: no file, no URI, nothing modified.
  void ExpectBaseProject(size_t baseItems)
  {
    EXPECT_EQ("Orvanta Pro", frame->GetTitle());
    EXPECT_EQ("", frame->GetProjectURI());
    EXPECT_EQ("", frame->GetProjectFile());
    EXPECT_FALSE(frame->IsModified());
    EXPECT_EQ(100000, frame->GetNodeIdCounter());
    EXPECT_EQ(baseItems, frame->GetTreeCtrl()->GetCount());
    EXPECT_EQ(std::vector<std::string>{OPCUtils::OPCUA_NAMESPACE_URI}, ModelNamespaces());
    EXPECT_EQ(0u, frame->GetNodesetMgr()->namespaceMap.count(kDIUri));
    EXPECT_TRUE(FindItem("BaseObjectType").IsOk());
  }

  std::string CopyInstalled(const std::string& fileName) const
  {
    const std::string target = scratch + "/" + fileName;
    fs::copy_file(NodesetPath(fileName), target, fs::copy_options::overwrite_existing);
    return target;
  }

  std::string scratch;
  std::string privateDir;
  std::string logPath;
  wxWeakRef<wxFrameMain> frame;
};

} // namespace

TEST_F(MainWindowTest, StartsWithTheBaseNodesetAndLogsToTheMonthlyFile)
{
  Start();
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->StartupFailed());
  EXPECT_EQ("Orvanta Pro", frame->GetTitle());
  EXPECT_EQ(privateDir, frame->GetTempDirectory());
  EXPECT_FALSE(OPCUtils::DEBUG_ACCESS);
  EXPECT_EQ((std::vector<std::string>{"File", "Project", "Options", "Tools", "&Help"}), MenuTitles());
  EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(wxFrameMain::ID_MENUITEM7));  // Properties
  EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(wxFrameMain::ID_MENUITEM14)); // Namespace Extensions
  EXPECT_FALSE(frame->GetMenuBar()->IsChecked(wxFrameMain::ID_MENUITEM13)); // Support Extensions
  // The window icon and the three tools with their images, drawn for this program.
  EXPECT_TRUE(frame->GetIcon().IsOk());
  EXPECT_EQ(32, frame->GetIcon().GetWidth());
  wxToolBar* tools = frame->GetToolBar();
  ASSERT_NE(nullptr, tools);
  EXPECT_EQ(5, tools->GetToolsCount()); // with the two separators
  EXPECT_EQ("Open Orva Model", tools->GetToolShortHelp(wxFrameMain::ID_TOOLBARITEM3));
  EXPECT_EQ("Save Orva Model", tools->GetToolShortHelp(wxFrameMain::ID_TOOLBARITEM1));
  EXPECT_EQ("Generate Code", tools->GetToolShortHelp(wxFrameMain::ID_TOOLBARITEM2));
  EXPECT_TRUE(tools->FindById(wxFrameMain::ID_TOOLBARITEM2)->GetNormalBitmap().IsOk());

  // The tree of the base nodeset, every item the OPC UA namespace's (grey).
  EXPECT_EQ((std::vector<std::string>{"DataTypes", "ObjectTypes", "ReferenceTypes", "VariableTypes", "Objects"}),
            RootFolders());
  const wxTreeItemId folderType = FindItem("FolderType");
  ASSERT_TRUE(folderType.IsOk());
  EXPECT_EQ("BaseObjectType", frame->GetTreeCtrl()->GetItemText(frame->GetTreeCtrl()->GetItemParent(folderType)));
  EXPECT_TRUE(Grey(folderType));
  EXPECT_GT(frame->GetModel()->ObjectType().size(), 50u);
  EXPECT_FALSE(frame->FindWindow(wxFrameMain::ID_BUTTON_UPDATE)->IsShownOnScreen());
  ExpectBaseProject(frame->GetTreeCtrl()->GetCount());

  // The log file of this month in the private directory, opened and framed by the start banner;
  // the schema copied beside it.
  EXPECT_TRUE(frame->HasLogFile());
  EXPECT_EQ(logPath, OPCUtils::LOG_FILEPATH);
  const std::string log = ReadFile(logPath);
  const size_t start = log.find("Orvanta Start");
  ASSERT_NE(std::string::npos, start) << log;
  EXPECT_EQ(log.rfind("************************", start), log.find("************************"));
  EXPECT_NE(std::string::npos, log.find("DazozuzoDivozozOzu::OpenOPCUAOnly"));
  // Every line starts with its time stamp, "day/month/year hour:minute:second".
  const std::string firstLine = log.substr(0, log.find('\n'));
  EXPECT_EQ('/', firstLine.at(2)) << firstLine;
  EXPECT_EQ(std::to_string(wxDateTime::Now().GetYear()), firstLine.substr(7, 4)) << firstLine;
  EXPECT_EQ(':', firstLine.at(14)) << firstLine;
  EXPECT_EQ(std::string::npos, log.find("Orvanta End"));
  EXPECT_EQ(ReadFile(ProgramFolder() + "/opc_with_namespace.xsd"), ReadFile(privateDir + "/opc_with_namespace.xsd"));
}

TEST_F(MainWindowTest, DebugMenuOnlyWithTheMarker)
{
  StartInDebugMode();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(OPCUtils::DEBUG_ACCESS);
  EXPECT_EQ((std::vector<std::string>{"File", "Project", "Options", "Tools", "Debug", "&Help"}), MenuTitles());
  EXPECT_EQ("Virtual Variables", RootFolders().back());

  // "View nodeset file" before any file was opened does nothing at all (no box).
  Command(wxFrameMain::ID_MENUITEM11);
  // The log viewer offers the command line and runs nothing when it is cleared.
  struct ClearCommand : wxExpectModalBase<wxTextEntryDialog, ClearCommand>
  {
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
      EXPECT_EQ("notepad++.exe " + OPCUtils::LOG_FILEPATH, dialog->GetValue().utf8_string());
      dialog->SetValue("  ");
      return wxID_OK;
    }
  };
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM12), ClearCommand());
  EXPECT_EQ(std::string::npos, ReadFile(logPath).find("OnmenuViewCurrentLogFileSelected cmd:"));
}

TEST_F(MainWindowTest, LogLinesGoToStandardErrorWhenTheFileCannotBeOpened)
{
  fs::create_directories(logPath); // a folder where the file should be
  testing::internal::CaptureStderr();
  Start();
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->HasLogFile());
  EXPECT_EQ(logPath, OPCUtils::LOG_FILEPATH);
  EXPECT_NE(std::string::npos, err.find("Orvanta Start")) << err;
  EXPECT_NE(std::string::npos, err.find("DazozuzoDivozozOzu::OpenOPCUAOnly")) << err;
  EXPECT_TRUE(FindItem("BaseObjectType").IsOk());
}

// The log file, the marker and the schema copy live where their real path says, also below a
// folder whose name is not ASCII.
TEST_F(MainWindowTest, PrivateDirectoryBelowANonAsciiFolder)
{
  const std::string folder = scratch + "/Z\xC3\xBCrich temp";
  fs::create_directories(folder);
  ::setenv("TMPDIR", folder.c_str(), 1);
  std::string error;
  ASSERT_TRUE(OPCUtils::GetPrivateTempDirectory(privateDir, error)) << error;
  logPath = privateDir + logPath.substr(logPath.rfind('/'));

  Start();
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->StartupFailed());
  EXPECT_TRUE(frame->HasLogFile());
  EXPECT_EQ(logPath, OPCUtils::LOG_FILEPATH);
  EXPECT_NE(std::string::npos, ReadFile(logPath).find("Orvanta Start"));
  EXPECT_TRUE(fs::exists(privateDir + "/opc_with_namespace.xsd"));
}

// Paths and the project URI pass through UTF-8 also when the C library's character type is plain
// ASCII: the title, the message and the log show them as they are.
TEST_F(MainWindowTest, NonAsciiPathAndProjectUriUnderACLocale)
{
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C");
  Start();
  const std::string folder = scratch + "/Z\xC3\xBCrich dir";
  fs::create_directories(folder);
  const std::string file = folder + "/mod\xC3\xA8le.xml";
  WriteFile(file, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                  "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">\n"
                  "  <NamespaceUris><Uri>urn:Z\xC3\xBCrich</Uri></NamespaceUris>\n"
                  "  <Models><Model ModelUri=\"urn:Z\xC3\xBCrich\"><RequiredModel "
                  "ModelUri=\"http://opcfoundation.org/UA/\"/></Model></Models>\n"
                  "  <Aliases><Alias Alias=\"HasSubtype\">i=45</Alias></Aliases>\n"
                  "  <UAObjectType NodeId=\"ns=1;i=1001\" BrowseName=\"1:PumpType\"><DisplayName>PumpType</DisplayName>"
                  "<References><Reference ReferenceType=\"HasSubtype\" IsForward=\"false\">i=58</Reference>"
                  "</References></UAObjectType>\n"
                  "</UANodeSet>\n");
  wxTEST_DIALOG(frame->OpenNodesetFile(file.c_str()),
                ExpectMessage(wxString::FromUTF8("Successfully opened nodeset file " + file), "Open Nodeset"));
  EXPECT_EQ("Orvanta Pro (Project: urn:Z\xC3\xBCrich)", frame->GetTitle().utf8_string());
  EXPECT_NE(std::string::npos, ReadFile(logPath).find("wxFrameMain::OpenNodesetFile() file:" + file));
  std::setlocale(LC_CTYPE, previous.c_str());
}

// A private directory that others could write into is not used: no debug mode from a marker
// someone put there, no log written there, and start-up ends.
TEST_F(MainWindowTest, PrivateDirectoryOpenToOthersIsNotUsed)
{
  WriteFile(privateDir + "/.orva.debug.access", "");
  fs::permissions(privateDir, fs::perms::all);
  testing::internal::CaptureStderr();
  wxTEST_DIALOG(frame = new wxFrameMain(nullptr),
                ExpectMessage("Initializing ORVA failed.\nCould not create opc_with_namespace.xsd in the temp "
                              "directory.",
                              ""));
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->StartupFailed());
  EXPECT_FALSE(OPCUtils::DEBUG_ACCESS);
  EXPECT_FALSE(frame->HasLogFile());
  EXPECT_FALSE(fs::exists(logPath));
  EXPECT_FALSE(fs::exists(privateDir + "/opc_with_namespace.xsd"));
  EXPECT_NE(std::string::npos, err.find("open to other users")) << err;
  EXPECT_NE(std::string::npos, err.find("Orvanta End")) << err;
  EXPECT_TRUE(Closed());
}

TEST_F(MainWindowTest, FailedSchemaCopyEndsStartUp)
{
  fs::create_directories(privateDir + "/opc_with_namespace.xsd"); // cannot be overwritten by a file
  wxTEST_DIALOG(frame = new wxFrameMain(nullptr),
                ExpectMessage("Initializing ORVA failed.\nCould not create opc_with_namespace.xsd in the temp "
                              "directory.",
                              privateDir));
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->StartupFailed());
  EXPECT_FALSE(frame->GetNodesetMgr()); // no project was loaded
  EXPECT_TRUE(Closed());
  // Closed once: the start banner, then the end banner with its blank lines.
  const std::string log = ReadFile(logPath);
  EXPECT_EQ(1u, Count(log, "Orvanta Start"));
  EXPECT_EQ(1u, Count(log, "Orvanta End"));
  EXPECT_LT(log.find("Orvanta Start"), log.find("Orvanta End"));
  // The last banner line ends in a blank line, which parts the runs in the file.
  EXPECT_EQ("************************\n\n", log.substr(log.size() - 26)) << log;
}

TEST_F(MainWindowTest, OpensACompanionNodesetWithItsDependency)
{
  Start();
  const std::string file = CopyInstalled("Opc.Ua.IOLink.NodeSet2.xml");
  wxTEST_DIALOG(Command(wxFrameMain::ID_TOOLBARITEM3), ExpectFile(file),
                ExpectMessage("Successfully opened nodeset file " + file, "Open Nodeset"));

  EXPECT_EQ(std::string("Orvanta Pro (Project: ") + kIOLinkUri + ")", frame->GetTitle());
  EXPECT_EQ(kIOLinkUri, frame->GetProjectURI());
  EXPECT_EQ(file, frame->GetProjectFile());
  EXPECT_FALSE(frame->IsModified());
  const std::vector<std::string> namespaces = ModelNamespaces();
  EXPECT_NE(namespaces.end(), std::find(namespaces.begin(), namespaces.end(), kDIUri));
  EXPECT_NE(namespaces.end(), std::find(namespaces.begin(), namespaces.end(), kIOLinkUri));

  // The file's types are the user's, below the dependency's type they derive from.
  const wxTreeItemId device = FindItem("IOLinkDeviceType");
  ASSERT_TRUE(device.IsOk());
  EXPECT_FALSE(Grey(device));
  const wxTreeItemId topology = frame->GetTreeCtrl()->GetItemParent(device);
  EXPECT_EQ("TopologyElementType", frame->GetTreeCtrl()->GetItemText(topology));
  EXPECT_TRUE(Grey(topology));
  // The model tree searches the new model.
  NodeDesign* node = nullptr;
  EXPECT_TRUE(frame->GetModelTree()->FindNode("1002", kIOLinkUri, &node));
  ASSERT_NE(nullptr, node);
  EXPECT_EQ("IOLinkDeviceType", node->BrowseName().get());

  // A picture of the window with the companion model open, kept with the build.
  wxTreeCtrl* tree = frame->GetTreeCtrl();
  tree->Expand(FindItem("ObjectTypes"));
  tree->Expand(FindItem("BaseObjectType"));
  tree->Expand(topology);
  tree->Expand(device);
  tree->SelectItem(device);
  tree->ScrollTo(device);
  frame->Raise();
  for (int i = 0; i < 30; ++i)
  {
    wxYield();
    wxMilliSleep(10);
  }
  const wxRect rect = frame->GetScreenRect();
  wxBitmap shot(rect.width, rect.height);
  {
    wxMemoryDC memory(shot);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
  }
  const fs::path artefacts = fs::path(ProgramFolder()).parent_path() / "artefacts";
  fs::create_directories(artefacts);
  const std::string shotPath = (artefacts / "main-window-companion.png").string();
  ASSERT_TRUE(shot.SaveFile(shotPath, wxBITMAP_TYPE_PNG));
  const wxImage saved(shotPath, wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(saved.IsOk());
  EXPECT_EQ(rect.width, saved.GetWidth());
  EXPECT_GT(rect.width, 400);
}

TEST_F(MainWindowTest, CancelledFileDialogChangesNothing)
{
  Start();
  frame->SetModified(true);
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM3), ExpectMessage(kLoseChanges, "Lose Changes", wxID_YES),
                ExpectFile("", wxID_CANCEL));
  EXPECT_TRUE(frame->IsModified());
  // Answering No asks nothing more.
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM3), ExpectMessage(kLoseChanges, "Lose Changes", wxID_NO));
  EXPECT_TRUE(frame->IsModified());
  EXPECT_EQ("Orvanta Pro", frame->GetTitle());
}

// A file that cannot be opened leaves the base project, without anything of the failed file or of
// the dependencies imported before it failed.
TEST_F(MainWindowTest, FailedOpenResetsToTheBaseProject)
{
  Start();
  const size_t baseItems = frame->GetTreeCtrl()->GetCount();

  const std::string companion = CopyInstalled("Opc.Ua.IOLink.NodeSet2.xml");
  const std::string whole = ReadFile(companion);
  struct Case
  {
    const char* name;
    std::string content;
    const char* reason; // what the reader says after the file, line and column
  };
  const Case cases[] = {
    {"truncated.xml", whole.substr(0, whole.size() / 2), ""},
    // Well-formed and requiring DI, which is imported first; then its own node fails.
    {"broken-node.xml",
     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
     "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">\n"
     "  <NamespaceUris><Uri>urn:orva:test:broken</Uri><Uri>http://opcfoundation.org/UA/DI/</Uri></NamespaceUris>\n"
     "  <Models><Model ModelUri=\"urn:orva:test:broken\">"
     "<RequiredModel ModelUri=\"http://opcfoundation.org/UA/\"/>"
     "<RequiredModel ModelUri=\"http://opcfoundation.org/UA/DI/\"/></Model></Models>\n"
     "  <Aliases><Alias Alias=\"HasSubtype\">i=45</Alias></Aliases>\n"
     "  <UAObjectType NodeId=\"ns=1;i=1001\" BrowseName=\"1:GoodType\"><DisplayName>GoodType</DisplayName>"
     "<References><Reference ReferenceType=\"HasSubtype\" IsForward=\"false\">ns=2;i=1001</Reference></References>"
     "</UAObjectType>\n"
     "  <UAObjectType NodeId=\"ns=1;q=broken\" BrowseName=\"1:BrokenType\"><DisplayName>BrokenType</DisplayName>"
     "</UAObjectType>\n"
     "</UANodeSet>\n",
     "ns=1;q=broken"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // From an opened project, so that the reset shows.
    wxTEST_DIALOG(frame->OpenNodesetFile(companion.c_str()),
                  ExpectMessage("Successfully opened nodeset file " + companion, "Open Nodeset"));
    ASSERT_EQ(kIOLinkUri, frame->GetProjectURI());

    const std::string path = scratch + "/" + c.name;
    WriteFile(path, c.content);
    // The message tells where and why the reader stopped, so the user can mend the file.
    wxTEST_DIALOG(frame->OpenNodesetFile(path.c_str()), ExpectOpenError(path, c.reason));
    ExpectBaseProject(baseItems);
    EXPECT_FALSE(FindItem("IOLinkDeviceType").IsOk());
    EXPECT_FALSE(FindItem("TopologyElementType").IsOk());
    NodeDesign* node = nullptr;
    EXPECT_FALSE(frame->GetModelTree()->FindNode("1002", kIOLinkUri, &node));
  }
}

// A file that opens but leaves something out tells it after the success line: the nodes that
// could not be linked and the required models that are missing; a long list is cut short.
TEST_F(MainWindowTest, OpenTellsWhatCouldNotBeLinked)
{
  Start();
  const std::string reference = "    <Reference ReferenceType=\"i=35\">";
  const std::string missingModel = "The model urn:orva:test:absent (version 2.0) required by urn:orva:test:needs is "
                                   "missing: neither loaded nor listed in nodesets.cfg.";
  struct Case
  {
    const char* name;
    int unlinked;     // references to nodes nothing brings
    const char* tail; // after the warnings shown
  };
  const Case cases[] = {
    {"short.xml", 1, ""},
    {"long.xml", 14, "\n... and 3 more"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::string content = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">\n"
                          "  <NamespaceUris><Uri>urn:orva:test:needs</Uri></NamespaceUris>\n"
                          "  <Models><Model ModelUri=\"urn:orva:test:needs\">"
                          "<RequiredModel ModelUri=\"http://opcfoundation.org/UA/\"/>"
                          "<RequiredModel ModelUri=\"urn:orva:test:absent\" Version=\"2.0\"/></Model></Models>\n"
                          "  <UAObject NodeId=\"ns=1;i=1\" BrowseName=\"1:Needs\"><DisplayName>Needs</DisplayName>"
                          "<References><Reference ReferenceType=\"i=35\" IsForward=\"false\">i=85</Reference>\n";
    for (int i = 0; i < c.unlinked; ++i)
      content += reference + "ns=1;i=" + std::to_string(9001 + i) + "</Reference>\n";
    content += "  </References></UAObject>\n</UANodeSet>\n";
    const std::string path = scratch + "/" + c.name;
    WriteFile(path, content);

    std::vector<std::string> warnings;
    for (int i = 0; i < c.unlinked; ++i)
      warnings.push_back(path + ":" + std::to_string(6 + i) + ":" + std::to_string(reference.size() + 1) +
                         ": reference to ns=1;i=" + std::to_string(9001 + i) +
                         ", a node neither in the file nor in the address space");
    warnings.push_back(missingModel);
    std::string expected = "Successfully opened nodeset file " + path + "\n\nWarnings:";
    for (size_t i = 0; i < std::min<size_t>(warnings.size(), 12); ++i)
      expected += "\n" + warnings[i];
    expected += c.tail;
    wxTEST_DIALOG(frame->OpenNodesetFile(path.c_str()), ExpectMessage(expected, "Open Nodeset"));
    EXPECT_EQ("urn:orva:test:needs", frame->GetProjectURI());
  }
}

TEST_F(MainWindowTest, NewAsksOnlyWhileModified)
{
  Start();
  const size_t baseItems = frame->GetTreeCtrl()->GetCount();
  const std::string file = CopyInstalled("Opc.Ua.IOLink.NodeSet2.xml");
  wxTEST_DIALOG(frame->OpenNodesetFile(file.c_str()),
                ExpectMessage("Successfully opened nodeset file " + file, "Open Nodeset"));

  // Modified and answered No: the open project stays as it is.
  frame->SetModified(true);
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM_NEW), ExpectMessage(kLoseChanges, "Lose Changes", wxID_NO));
  EXPECT_TRUE(frame->IsModified());
  EXPECT_EQ(kIOLinkUri, frame->GetProjectURI());
  EXPECT_TRUE(FindItem("IOLinkDeviceType").IsOk());

  // Answered Yes: the base project.
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM_NEW), ExpectMessage(kLoseChanges, "Lose Changes", wxID_YES));
  ExpectBaseProject(baseItems);

  // Not modified: nothing is asked (an unexpected question would fail the test).
  wxTEST_DIALOG(frame->OpenNodesetFile(file.c_str()),
                ExpectMessage("Successfully opened nodeset file " + file, "Open Nodeset"));
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM_NEW), NoDialog());
  ExpectBaseProject(baseItems);
}

TEST_F(MainWindowTest, ExitAndCloseAskOnlyWhileModified)
{
  Start();
  frame->SetModified(true);
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM4), ExpectMessage(kLoseChanges, "Lose Changes", wxID_NO));
  EXPECT_FALSE(Closed());
  wxTEST_DIALOG(frame->Close(), ExpectMessage(kLoseChanges, "Lose Changes", wxID_NO));
  EXPECT_FALSE(Closed());
  EXPECT_TRUE(frame->HasLogFile());
  EXPECT_EQ(0u, Count(ReadFile(logPath), "Orvanta End"));

  // Yes: asked once, the forced close asks nothing more and ends the log.
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM4), ExpectMessage(kLoseChanges, "Lose Changes", wxID_YES));
  EXPECT_TRUE(Closed());
  std::string log = ReadFile(logPath);
  EXPECT_EQ(1u, Count(log, "Orvanta End"));
  EXPECT_EQ("************************\n\n", log.substr(log.size() - 26));

  // A second run of the month appends to the same file; unmodified, Exit asks nothing.
  Start();
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM4), NoDialog());
  EXPECT_TRUE(Closed());
  log = ReadFile(logPath);
  EXPECT_EQ(2u, Count(log, "Orvanta Start"));
  EXPECT_EQ(2u, Count(log, "Orvanta End"));
  EXPECT_LT(log.find("Orvanta End"), log.rfind("Orvanta Start"));
}
