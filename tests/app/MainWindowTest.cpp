// The real main window under the test harness: start-up with the OPC UA base nodeset, the log file
// with its banners, debug mode, the schema copy, Open (through the file dialog) of a real companion
// nodeset with its dependency, failed opens, and the unsaved-changes question of New, Exit and the
// close box. Every test runs with a temporary directory of its own (TMPDIR), so the private
// directory of the log file, the debug marker and the schema copy is a fresh one.
#include "app/MainWindowFixture.h"
#include "app/wxNodesetProjectDialog.h"
#include "support/GuiTest.h"
#include "support/TestFiles.h"

#include "tree/INodesetMgr.h"
#include "tree/OPCItemData.h"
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

using namespace mainwindowtest;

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
  // The log viewer offers a viewer program and runs nothing when it is cleared.
  struct ViewerCommand : wxExpectModalBase<wxTextEntryDialog, ViewerCommand>
  {
    explicit ViewerCommand(const std::string& program) : m_program(program) {}
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
      EXPECT_EQ("xdg-open", dialog->GetValue().utf8_string());
      dialog->SetValue(wxString::FromUTF8(m_program));
      return wxID_OK;
    }
    std::string m_program;
  };
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM12), ViewerCommand("  "));
  EXPECT_EQ(std::string::npos, ReadFile(logPath).find("OnmenuViewCurrentLogFileSelected cmd:"));

  // The viewer runs once, without a shell, with the file as its one argument.
  const std::string recorder = scratch + "/record args.sh";
  WriteFile(recorder, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> \"$0.out\"\n");
  fs::permissions(recorder, fs::perms::owner_all);
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM12), ViewerCommand(recorder));
  EXPECT_EQ("1\n" + OPCUtils::LOG_FILEPATH + "\n", ReadFile(recorder + ".out"));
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

// A file that cannot be opened leaves the open project as it was, unsaved work and selection
// included, without anything of the failed file or of the dependencies imported before it failed.
TEST_F(MainWindowTest, FailedOpenKeepsTheOpenProject)
{
  Start();
  const std::string companion = CopyInstalled("Opc.Ua.IOLink.NodeSet2.xml");
  wxTEST_DIALOG(frame->OpenNodesetFile(companion.c_str()),
                ExpectMessage("Successfully opened nodeset file " + companion, "Open Nodeset"));
  // Unsaved work: a new object; then a node of the project selected.
  wxTEST_DIALOG(Popup(FindItem("Objects"), wxFrameMain::kPopupAdd), AcceptNodeId());
  ASSERT_TRUE(frame->IsModified());
  wxTreeCtrl* tree = frame->GetTreeCtrl();
  OPCItemData<void>* payload = OPCItemData<void>::From(tree->GetItemData(tree->GetSelection()));
  ASSERT_TRUE(payload && payload->GetNode());
  const std::string added = OPCUtils::GetStringId(payload->GetNode());
  const NodeIdType addedType = OPCUtils::GetNodeIdType(payload->GetNode());
  const std::string addedLabel = tree->GetItemText(tree->GetSelection()).utf8_string();
  tree->SelectItem(FindItem("IOLinkDeviceType"));
  const size_t items = tree->GetCount();
  const int counter = frame->GetNodeIdCounter();
  const wxString title = frame->GetTitle();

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
    const std::string path = scratch + "/" + c.name;
    WriteFile(path, c.content);
    // The message tells where and why the reader stopped, so the user can mend the file.
    wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM3), ExpectMessage(kLoseChanges, "Lose Changes", wxID_YES),
                  ExpectFile(path), ExpectOpenError(path, c.reason));
    EXPECT_EQ(title, frame->GetTitle());
    EXPECT_EQ(kIOLinkUri, frame->GetProjectURI());
    EXPECT_EQ(companion, frame->GetProjectFile());
    EXPECT_TRUE(frame->IsModified());
    EXPECT_EQ(counter, frame->GetNodeIdCounter());
    EXPECT_EQ(items, tree->GetCount());
    EXPECT_EQ("IOLinkDeviceType", tree->GetItemText(tree->GetSelection()));
    EXPECT_TRUE(FindItem(addedLabel).IsOk());
    EXPECT_TRUE(frame->GetNodesetMgr()->NodeExists(added, kIOLinkUri, addedType));
    EXPECT_EQ(0u, frame->GetNodesetMgr()->namespaceMap.count("urn:orva:test:broken"));
    EXPECT_FALSE(FindItem("GoodType").IsOk());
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

  // Answered Yes: the base project, and the new project's settings are asked for.
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM_NEW), ExpectMessage(kLoseChanges, "Lose Changes", wxID_YES),
                wxExpectDismissableModal<wxNodesetProjectDialog>(wxID_CANCEL));
  ExpectBaseProject(baseItems);

  // Not modified: nothing is asked but the settings.
  wxTEST_DIALOG(frame->OpenNodesetFile(file.c_str()),
                ExpectMessage("Successfully opened nodeset file " + file, "Open Nodeset"));
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM_NEW), wxExpectDismissableModal<wxNodesetProjectDialog>(wxID_CANCEL));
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
