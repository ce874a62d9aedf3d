// The main window's project and node commands on a real companion project: selection and the
// remembered node, Save and Save As (the saved file opens again as the same model, the selected node
// is selected again), Find Node, the extension switch, the code generation refusals, About, and the
// tree's expand buttons.
#include "app/MainWindowFixture.h"

#include "app/wxAbout.h"
#include "app/wxNamespaceExtensionDialog.h"
#include "app/wxNodesetProjectDialog.h"
#include "codegen/dialogs/wxCodeGenerator.h"
#include "editors/panels/wxPanelNode.h"
#include "nodeset/DazozuzoDivozozOzu.h"
#include "support/TreeItems.h"
#include "tree/OPCItemData.h"
#include "tree/VezavuvoDado.h"

#include <wx/choicdlg.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>

using namespace mainwindowtest;

namespace {

// "Successfully saved nodeset to <path>", with or without the compiler's messages after it.
struct ExpectSaved : wxExpectModalBase<wxMessageDialog, ExpectSaved>
{
  explicit ExpectSaved(const std::string& path) : m_path(path) {}
  int OnInvoked(wxMessageDialog* dialog) const override
  {
    const std::string head = "Successfully saved nodeset to " + m_path;
    const std::string text = dialog->GetMessage().utf8_string();
    EXPECT_EQ(head, text.substr(0, head.size()));
    EXPECT_TRUE(text.size() == head.size() || text.compare(head.size(), 2, "\n\n") == 0) << text;
    EXPECT_EQ("Save", dialog->GetCaption().utf8_string());
    return wxID_OK;
  }
  std::string m_path;
};

// A failed import: the message says that the project stays open, and the reader's reason follows.
struct ExpectImportFailed : wxExpectModalBase<wxMessageDialog, ExpectImportFailed>
{
  int OnInvoked(wxMessageDialog* dialog) const override
  {
    const std::string head =
      "There was an error adding the namespace.\nThe nodeset was not imported; the project stays open.\n\n";
    const std::string text = dialog->GetMessage().utf8_string();
    EXPECT_EQ(head, text.substr(0, head.size()));
    EXPECT_GT(text.size(), head.size()) << "no reason given";
    EXPECT_EQ(std::string::npos, text.find("Closing")) << text;
    EXPECT_EQ("Import Nodeset Error", dialog->GetCaption().utf8_string());
    return wxID_OK;
  }
};

// Answers a single-choice question with the entry at pick (cancels when pick is negative), after
// checking the entry it opened on.
struct ExpectChoice : wxExpectModalBase<wxSingleChoiceDialog, ExpectChoice>
{
  ExpectChoice(int pick, int initial) : m_pick(pick), m_initial(initial) {}
  int OnInvoked(wxSingleChoiceDialog* dialog) const override
  {
    EXPECT_EQ(m_initial, dialog->GetSelection());
    if (m_pick < 0)
      return wxID_CANCEL;
    dialog->SetSelection(m_pick);
    return wxID_OK;
  }
  int m_pick;
  int m_initial;
};

// Answers a text question with the text.
struct ExpectText : wxExpectModalBase<wxTextEntryDialog, ExpectText>
{
  explicit ExpectText(const wxString& text) : m_text(text) {}
  int OnInvoked(wxTextEntryDialog* dialog) const override
  {
    dialog->SetValue(m_text);
    return wxID_OK;
  }
  wxString m_text;
};

class ProjectCommandsTest : public MainWindowTest
{
protected:
  // The IOLink companion (with DI below it) opened as the project from a copy in the scratch folder.
  void OpenIOLink()
  {
    if (!frame)
      Start();
    file = CopyInstalled("Opc.Ua.IOLink.NodeSet2.xml");
    wxTEST_DIALOG(Command(wxFrameMain::ID_TOOLBARITEM3), ExpectFile(file),
                  ExpectMessage("Successfully opened nodeset file " + file, "Open Nodeset"));
  }
  void Select(const wxTreeItemId& item)
  {
    ASSERT_TRUE(item.IsOk());
    frame->GetTreeCtrl()->SelectItem(item);
  }
  wxTreeItemId Selected() const { return frame->GetTreeCtrl()->GetSelection(); }
  // The shown text control of that id (every editor panel embeds a node panel with the same ids).
  static wxTextCtrl* ShownText(wxWindow* window, int id)
  {
    auto* text = dynamic_cast<wxTextCtrl*>(window);
    if (text && window->GetId() == id && window->IsShownOnScreen())
      return text;
    for (wxWindow* child : window->GetChildren())
      if (wxTextCtrl* found = ShownText(child, id))
        return found;
    return nullptr;
  }
  std::string SelectedText() const
  {
    const wxTreeItemId item = Selected();
    return item.IsOk() ? frame->GetTreeCtrl()->GetItemText(item).utf8_string() : std::string();
  }

  void TearDown() override
  {
    MainWindowTest::TearDown();
    OPCUtils::SUPPORT_EXTENSIONS = false;
  }

  std::string file;
};

} // namespace

TEST_F(ProjectCommandsTest, SelectionRemembersTheNodeAndEnablesUpdateOnlyForTheUsersNodes)
{
  OpenIOLink();
  Select(FindItem("IOLinkDeviceType"));
  EXPECT_EQ("1002", frame->GetSelectedNodeId());
  EXPECT_EQ(kIOLinkUri, frame->GetSelectedNodeNamespace());
  EXPECT_TRUE(frame->IsUpdateEnabled());

  // A dependency's type is shown read-only.
  Select(FindItem("TopologyElementType"));
  EXPECT_EQ("http://opcfoundation.org/UA/DI/", frame->GetSelectedNodeNamespace());
  EXPECT_FALSE(frame->IsUpdateEnabled());

  // A root folder is no node: nothing is remembered.
  Select(FindItem("ObjectTypes"));
  EXPECT_EQ("", frame->GetSelectedNodeId());
  EXPECT_EQ("", frame->GetSelectedNodeNamespace());
  EXPECT_FALSE(frame->IsUpdateEnabled());
}

TEST_F(ProjectCommandsTest, SaveAsWritesTheFileOpensItAgainAndSelectsTheSameNode)
{
  OpenIOLink();
  Select(FindItem("IOLinkDeviceType"));
  const std::string before = ReadFile(file);

  // A folder and a name with blanks and characters outside ASCII.
  const std::string folder = scratch + "/saved projects ä";
  fs::create_directories(folder);
  const std::string target = folder + "/IOLink Kopie ö.xml";
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM2),
                ExpectFile(wxString::FromUTF8(target), wxID_OK, "Save As", "Nodeset XML files (*.xml)|*.xml"),
                ExpectSaved(target));

  EXPECT_EQ(target, frame->GetProjectFile());
  EXPECT_EQ(kIOLinkUri, frame->GetProjectURI());
  EXPECT_FALSE(frame->IsModified());
  EXPECT_EQ(before, ReadFile(file)); // the opened file is left alone
  const std::string saved = ReadFile(target);
  EXPECT_NE(std::string::npos, saved.find("<UANodeSet"));
  EXPECT_NE(std::string::npos, saved.find("IOLinkDeviceType"));
  // The saved file is the project now, and the node selected before is selected again.
  EXPECT_EQ("IOLinkDeviceType", SelectedText());
  EXPECT_EQ("1002", frame->GetSelectedNodeId());
  NodeDesign* node = nullptr;
  EXPECT_TRUE(frame->GetModelTree()->FindNode("1002", kIOLinkUri, &node));

  // Save As onto the existing file asks once; No writes nothing.
  WriteFile(target, "keep me");
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM2),
                ExpectFile(wxString::FromUTF8(target), wxID_OK, "Save As", "Nodeset XML files (*.xml)|*.xml"),
                ExpectMessage("File already exists. Do you want to overwrite it?", "Confirm Overwrite", wxID_NO));
  EXPECT_EQ("keep me", ReadFile(target));

  // Save with a project file asks nothing and writes to it, existing or not.
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUSAVE), ExpectSaved(target));
  EXPECT_NE(std::string::npos, ReadFile(target).find("IOLinkDeviceType"));
}

TEST_F(ProjectCommandsTest, FindNodeSelectsNodesAndStandardFolders)
{
  OpenIOLink();
  // Blanks around the id are dropped.
  wxTEST_DIALOG(frame->FindNodeSelected("  1002 ", kIOLinkUri), NoDialog());
  EXPECT_EQ("IOLinkDeviceType", SelectedText());
  wxTEST_DIALOG(frame->FindNodeSelected("85", OPCUtils::OPCUA_NAMESPACE_URI), NoDialog());
  EXPECT_EQ("Objects", SelectedText());
  wxTEST_DIALOG(frame->FindNodeSelected("90", OPCUtils::OPCUA_NAMESPACE_URI), NoDialog());
  EXPECT_EQ("DataTypes", SelectedText());
  // White space alone: nothing happens.
  wxTEST_DIALOG(frame->FindNodeSelected("  ", kIOLinkUri), NoDialog());
  EXPECT_EQ("DataTypes", SelectedText());
  wxTEST_DIALOG(frame->FindNodeSelected("424242", kIOLinkUri), ExpectMessage("Node not found", "Find node"));
  EXPECT_EQ("DataTypes", SelectedText());

  // Through the menu: the namespace question opens on the first user namespace.
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM8), ExpectChoice(1, 1), ExpectText("1002"));
  EXPECT_EQ("IOLinkDeviceType", SelectedText());
  // Cancel in the namespace question ends the command.
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM8), ExpectChoice(-1, 1));
  EXPECT_EQ("IOLinkDeviceType", SelectedText());
}

TEST_F(ProjectCommandsTest, CodeGenerationOpensOnlyForASavedUnchangedProject)
{
  Start();
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM6),
                ExpectMessage("Could not continue. This project has not been saved yet.", "Code Generation"));
  OpenIOLink();
  frame->SetModified(true);
  wxTEST_DIALOG(Command(wxFrameMain::ID_TOOLBARITEM2),
                ExpectMessage("Changes in the model have not been saved yet.", "Code Generation"));
  // Saved and unchanged: the code generation dialog opens.
  frame->SetModified(false);
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM6), wxExpectDismissableModal<wxCodeGenerator>(wxID_CANCEL));
  fs::remove(file);
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM6),
                ExpectMessage("Project file does not exist. Save the model first.", "Code Generation"));
}

TEST_F(ProjectCommandsTest, ExtensionSupportSwitch)
{
  Start();
  wxMenuBar* menus = frame->GetMenuBar();
  wxMenuItem* support = menus->FindItem(wxFrameMain::ID_MENUITEM13);
  ASSERT_NE(nullptr, support);
  EXPECT_FALSE(menus->IsEnabled(wxFrameMain::ID_MENUITEM14));

  // Without a project file the switch takes effect at once.
  support->Check(true);
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM13), NoDialog());
  EXPECT_TRUE(OPCUtils::SUPPORT_EXTENSIONS);
  EXPECT_TRUE(menus->IsEnabled(wxFrameMain::ID_MENUITEM14));

  // With unsaved changes in a saved project it is refused and the mark goes back.
  OpenIOLink();
  frame->SetModified(true);
  support->Check(false);
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM13),
                ExpectMessage("Save the current project before this can be changed.", "Support Extensions"));
  EXPECT_TRUE(support->IsChecked());
  EXPECT_TRUE(OPCUtils::SUPPORT_EXTENSIONS);

  // Without changes: No keeps everything, Yes reloads the project.
  frame->SetModified(false);
  support->Check(false);
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM13),
                ExpectMessage("Changing this setting will reload the project automatically.\nDo you want to continue?",
                              "Support Extensions", wxID_NO));
  EXPECT_TRUE(support->IsChecked());
  support->Check(false);
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM13),
                ExpectMessage("Changing this setting will reload the project automatically.\nDo you want to continue?",
                              "Support Extensions", wxID_YES),
                ExpectMessage("Successfully opened nodeset file " + file, "Open Nodeset"));
  EXPECT_FALSE(OPCUtils::SUPPORT_EXTENSIONS);
  EXPECT_FALSE(menus->IsEnabled(wxFrameMain::ID_MENUITEM14));
  EXPECT_EQ(file, frame->GetProjectFile());
}

TEST_F(ProjectCommandsTest, AboutShowsTheInstalledVersion)
{
  Start();
  // The version file is read from the working directory, the program's folder here.
  const std::string version = ReadFile(ProgramFolder() + "/version.txt");
  const std::string firstLine = version.substr(0, version.find('\n'));
  wxAbout about(frame.get());
  EXPECT_EQ("Orvanta ver. " + firstLine, about.GetVersionText().utf8_string());
  // No selection: "View File" does nothing.
  wxCommandEvent view(wxEVT_BUTTON, wxAbout::ID_BUTTON2);
  wxTEST_DIALOG(about.OnbtnViewClick(view), NoDialog());
}

TEST_F(ProjectCommandsTest, TreeItemsOpenWithTheMouse)
{
  OpenIOLink();
  wxTreeCtrl* tree = frame->GetTreeCtrl();
  EXPECT_TRUE(tree->HasFlag(wxTR_HAS_BUTTONS));
  EXPECT_TRUE(tree->HasFlag(wxTR_LINES_AT_ROOT));
  // The activation handler selects and leaves the toolkit's own handling (open or close) to run.
  const wxTreeItemId device = FindItem("IOLinkDeviceType");
  ASSERT_TRUE(device.IsOk());
  wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, tree, device);
  EXPECT_FALSE(tree->GetEventHandler()->ProcessEvent(activated));
  EXPECT_EQ("1002", frame->GetSelectedNodeId());
}

namespace {

// Answers the project settings dialog: imports the listed nodeset (DI unless another is named), when
// asked to, types the URI into the Model URI field (when given) and presses OK as the button does.
struct AnswerProjectSettings : wxExpectModalBase<wxNodesetProjectDialog, AnswerProjectSettings>
{
  explicit AnswerProjectSettings(const wxString& uri, bool import = false,
                                 const std::string& importFile = "Opc.Ua.Di.NodeSet2.xml",
                                 const std::string& importUri = kDIUri)
    : m_uri(uri), m_import(import), m_importFile(importFile), m_importUri(importUri)
  {}
  int OnInvoked(wxNodesetProjectDialog* dialog) const override
  {
    if (m_import)
    {
      EXPECT_EQ(0, dialog->ImportNodeset(NodesetPath(m_importFile), m_importUri));
    }
    if (!m_uri.empty())
      dialog->GetModelUriCtrl()->SetValue(m_uri);
    return dialog->CheckOK() ? wxID_OK : wxID_CANCEL;
  }
  wxString m_uri;
  bool m_import;
  std::string m_importFile;
  std::string m_importUri;
};

// The first URI of a nodeset file's namespace table: the namespace index 1 of its nodes.
std::string FirstNamespaceUri(const std::string& nodeset)
{
  const size_t table = nodeset.find("<NamespaceUris>");
  const size_t uri = table == std::string::npos ? table : nodeset.find("<Uri>", table);
  if (uri == std::string::npos)
    return std::string();
  const size_t begin = uri + std::strlen("<Uri>");
  return nodeset.substr(begin, nodeset.find("</Uri>", begin) - begin);
}

struct Import
{
  std::string path;
  std::string uri;
  bool refused;
};

// Imports the files in turn in the project settings; a refused one ends the dialog with its answer,
// else it ends with answer.
struct ImportThen : wxExpectModalBase<wxNodesetProjectDialog, ImportThen>
{
  ImportThen(std::vector<Import> imports, int answer) : m_imports(std::move(imports)), m_answer(answer) {}
  int OnInvoked(wxNodesetProjectDialog* dialog) const override
  {
    for (const Import& import : m_imports)
    {
      int answer = 0;
      if (import.refused)
      {
        wxTEST_DIALOG(answer = dialog->ImportNodeset(import.path, import.uri), ExpectImportFailed());
      }
      else
      {
        answer = dialog->ImportNodeset(import.path, import.uri);
      }
      EXPECT_EQ(import.refused ? wxID_RESET : 0, answer) << import.path;
      if (answer != 0)
        return answer;
    }
    return m_answer;
  }
  std::vector<Import> m_imports;
  int m_answer;
};

std::vector<std::string> ListedUris(wxListView* list)
{
  std::vector<std::string> uris;
  for (long row = 0; row < list->GetItemCount(); ++row)
    uris.push_back(list->GetItemText(row, 1).utf8_string());
  return uris;
}

} // namespace

// Open and New forget the node selected in the project they replace: a save of the project opened
// after it reports the save and nothing else, and selects nothing.
TEST_F(ProjectCommandsTest, OpenAndNewForgetTheNodeSelectedInTheProjectBefore)
{
  OpenIOLink();
  Select(FindItem("IOLinkDeviceType"));
  ASSERT_EQ("1002", frame->GetSelectedNodeId());
  const std::string other = CopyInstalled("Opc.Ua.Woodworking.NodeSet2.xml");
  wxTEST_DIALOG(Command(wxFrameMain::ID_TOOLBARITEM3), ExpectFile(other),
                ExpectMessage("Successfully opened nodeset file " + other, "Open Nodeset"));
  EXPECT_EQ("", frame->GetSelectedNodeId());
  EXPECT_EQ("", frame->GetSelectedNodeNamespace());
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUSAVE), ExpectSaved(other));
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM2),
                ExpectFile(wxString::FromUTF8(scratch + "/Woodworking copy.xml"), wxID_OK, "Save As",
                           "Nodeset XML files (*.xml)|*.xml"),
                ExpectSaved(scratch + "/Woodworking copy.xml"));
  EXPECT_EQ("", frame->GetSelectedNodeId());

  Select(FindItem("WwConditionType"));
  ASSERT_NE("", frame->GetSelectedNodeId());
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM_NEW), AnswerProjectSettings("urn:orva:test:after"));
  EXPECT_EQ("", frame->GetSelectedNodeId());
  EXPECT_EQ("", frame->GetSelectedNodeNamespace());
}

TEST_F(ProjectCommandsTest, ProjectSettingsNameANewProject)
{
  Start();
  const size_t namespacesBefore = frame->GetNodesetMgr()->namespaceMap.size();
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM5), AnswerProjectSettings("  urn:orva:test:project "));
  EXPECT_EQ("urn:orva:test:project", frame->GetProjectURI());
  EXPECT_EQ("Orvanta Pro (Project: urn:orva:test:project)", frame->GetTitle());
  EXPECT_EQ("urn:orva:test:project", frame->GetModel()->TargetNamespace());
  EXPECT_EQ(namespacesBefore + 1, frame->GetNodesetMgr()->namespaceMap.size());
  EXPECT_EQ(1u, frame->GetNodesetMgr()->namespaceMap.count("urn:orva:test:project"));
  EXPECT_FALSE(frame->IsModified());
}

TEST_F(ProjectCommandsTest, ProjectSettingsRefuseUnusableUris)
{
  Start();
  wxNodesetProjectDialog dialog(frame->GetNodesetMgr(), true, frame->GetModel(), "", frame.get());
  dialog.InitNamespaces();
  EXPECT_TRUE(dialog.GetModelUriCtrl()->IsEditable());
  EXPECT_EQ(std::vector<std::string>{OPCUtils::OPCUA_NAMESPACE_URI}, ListedUris(dialog.GetNamespaceList()));

  struct Case
  {
    const char* uri;
    const char* refusal;
  };
  const Case cases[] = {
    {"", "Empty URI is not allowed."},
    {"   ", "Empty URI is not allowed."},
    {" http:// ", "The URI needs more than \"http://\"."},
    {"http://opcfoundation.org/UA/", "The project holds this namespace already."},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.uri);
    dialog.GetModelUriCtrl()->SetValue(c.uri);
    bool accepted = true;
    wxTEST_DIALOG(accepted = dialog.CheckOK(), ExpectMessage(c.refusal, "Project Settings"));
    EXPECT_FALSE(accepted);
    wxTEST_DIALOG(accepted = dialog.AddUserNamespace(c.uri), ExpectMessage(c.refusal, "Project Settings"));
    EXPECT_FALSE(accepted);
  }
  EXPECT_EQ(std::vector<std::string>{OPCUtils::OPCUA_NAMESPACE_URI}, ListedUris(dialog.GetNamespaceList()));

  // A new namespace is added trimmed, once; a model URI typed but not yet confirmed stays.
  dialog.GetModelUriCtrl()->SetValue("urn:typed");
  EXPECT_TRUE(dialog.AddUserNamespace("  urn:orva:extra "));
  EXPECT_EQ((std::vector<std::string>{OPCUtils::OPCUA_NAMESPACE_URI, "urn:orva:extra"}),
            ListedUris(dialog.GetNamespaceList()));
  EXPECT_EQ("urn:typed", dialog.GetModelUriCtrl()->GetValue());
  bool accepted = true;
  wxTEST_DIALOG(accepted = dialog.AddUserNamespace("urn:orva:extra"),
                ExpectMessage("The project holds this namespace already.", "Project Settings"));
  EXPECT_FALSE(accepted);
}

TEST_F(ProjectCommandsTest, ProjectSettingsImportAListedNodeset)
{
  Start();
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM5), AnswerProjectSettings("urn:orva:test:import", true));
  // The model is rebuilt from the address space that holds the imported nodeset now.
  EXPECT_EQ("urn:orva:test:import", frame->GetProjectURI());
  EXPECT_EQ("urn:orva:test:import", frame->GetModel()->TargetNamespace());
  EXPECT_EQ(1u, frame->GetNodesetMgr()->namespaceMap.count(kDIUri));
  EXPECT_TRUE(FindItem("TopologyElementType").IsOk());
  const std::vector<std::string> namespaces = ModelNamespaces();
  EXPECT_NE(namespaces.end(), std::find(namespaces.begin(), namespaces.end(), kDIUri));

  // A nodeset the project holds already is not imported again; a file that cannot be imported ends
  // the dialog with the reset answer.
  wxNodesetProjectDialog dialog(frame->GetNodesetMgr(), false, frame->GetModel(), "", frame.get());
  dialog.InitNamespaces();
  EXPECT_EQ(0, dialog.ImportNodeset(NodesetPath("Opc.Ua.Di.NodeSet2.xml"), kDIUri));
  EXPECT_FALSE(dialog.m_nodesetImported);
  int answer = 0;
  wxTEST_DIALOG(answer = dialog.ImportNodeset(NodesetPath("NoSuchNodeset.xml"), "urn:orva:none"), ExpectImportFailed());
  EXPECT_EQ(wxID_RESET, answer);
}

// A companion imported into the project that no node refers to yet is saved with it: the file
// lists its namespace and the project's model requires it, so the project opened again holds it.
TEST_F(ProjectCommandsTest, AnImportedCompanionNoNodeUsesStaysWithTheSavedProject)
{
  OpenIOLink();
  const std::string iodd = "http://opcfoundation.org/UA/IOLink/IODD/";
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM5),
                AnswerProjectSettings("", true, "Opc.Ua.IOLinkIODD.NodeSet2.xml", iodd));
  ASSERT_EQ(1u, frame->GetNodesetMgr()->namespaceMap.count(iodd));

  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUSAVE), ExpectSaved(file));
  const std::string saved = ReadFile(file);
  EXPECT_EQ(kIOLinkUri, FirstNamespaceUri(saved));
  EXPECT_NE(std::string::npos, saved.find("<Uri>" + iodd + "</Uri>"));
  EXPECT_NE(std::string::npos, saved.find("<RequiredModel ModelUri=\"" + iodd + "\""));
  EXPECT_EQ(std::string::npos, saved.find("<Model ModelUri=\"" + iodd + "\""));
  // What the file required before stays.
  EXPECT_NE(std::string::npos, saved.find("<RequiredModel ModelUri=\"" + std::string(kDIUri) + "\""));

  // The save opened the file again: the project holds the companion.
  EXPECT_EQ(kIOLinkUri, frame->GetProjectURI());
  EXPECT_EQ(1u, frame->GetNodesetMgr()->namespaceMap.count(iodd));
  const std::vector<std::string> namespaces = ModelNamespaces();
  EXPECT_NE(namespaces.end(), std::find(namespaces.begin(), namespaces.end(), iodd));
}

// A new project with a companion imported in its project settings: whatever the order of the steps,
// the project is the user's namespace; the companion's nodes are not drawn as the user's, not
// proposed for new nodes and not written into the user's file, which requires the companion and
// opens again as the user's project.
TEST_F(ProjectCommandsTest, ACompanionImportedIntoANewProjectStaysACompanion)
{
  const std::string own = "urn:orva:test:own";
  struct Order
  {
    const char* name;
    std::function<void()> steps;
  };
  const Order orders[] = {
    {"imported before the project has its URI",
     [&] { wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM5), AnswerProjectSettings(own, true)); }},
    {"imported after the project has its URI",
     [&] {
       wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM5), AnswerProjectSettings(own));
       wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM5), AnswerProjectSettings("", true));
     }},
  };
  for (const Order& order : orders)
  {
    SCOPED_TRACE(order.name);
    if (frame)
    {
      frame->Close(true);
      ASSERT_TRUE(Closed());
    }
    Start();
    order.steps();
    EXPECT_EQ(own, frame->GetProjectURI());
    ASSERT_EQ(1u, frame->GetNodesetMgr()->namespaceMap.count(kDIUri));
    const std::vector<wxString> users =
      OPCUtils::GetProjectURIs(frame->GetModel(), VezavuvoDado::GetNodesetURIToFileMap());
    ASSERT_EQ(1u, users.size());
    EXPECT_EQ(own, users[0].utf8_string());
    ASSERT_TRUE(FindItem("TopologyElementType").IsOk());
    EXPECT_TRUE(Grey(FindItem("TopologyElementType")));

    // A new object type takes the project's namespace.
    wxTEST_DIALOG(Popup(FindItem("BaseObjectType"), wxFrameMain::kPopupAdd), AcceptNodeId());
    OPCItemData<void>* added = OPCItemData<void>::From(frame->GetTreeCtrl()->GetItemData(Selected()));
    ASSERT_TRUE(added && added->GetNode());
    EXPECT_EQ(own, OPCUtils::GetNamespace(added->GetNode()));

    const std::string target = scratch + "/own.xml";
    fs::remove(target);
    wxTEST_DIALOG(Command(wxFrameMain::ID_MENUSAVE),
                  ExpectFile(wxString::FromUTF8(target), wxID_OK, "Save As", "Nodeset XML files (*.xml)|*.xml"),
                  ExpectSaved(target));
    const std::string saved = ReadFile(target);
    EXPECT_EQ(1u, Count(saved, "<UAObjectType ")) << saved;
    EXPECT_EQ(std::string::npos, saved.find("TopologyElementType"));
    EXPECT_EQ(own, FirstNamespaceUri(saved));
    EXPECT_NE(std::string::npos, saved.find("<Model ModelUri=\"" + own + "\""));
    EXPECT_EQ(std::string::npos, saved.find("<Model ModelUri=\"" + std::string(kDIUri) + "\""));
    EXPECT_NE(std::string::npos, saved.find("<RequiredModel ModelUri=\"" + std::string(kDIUri) + "\""));

    // Opened again by the save: the user's project, with the companion below it.
    EXPECT_EQ(own, frame->GetProjectURI());
    EXPECT_EQ("Orvanta Pro (Project: " + own + ")", frame->GetTitle());
    EXPECT_EQ(1, frame->GetNodesetMgr()->namespaceMap.at(own));
    EXPECT_EQ(1u, frame->GetNodesetMgr()->namespaceMap.count(kDIUri));
    ASSERT_TRUE(FindItem("TopologyElementType").IsOk());
    EXPECT_TRUE(Grey(FindItem("TopologyElementType")));
  }
}

// Imports the user did not keep are no part of the saved project: one turned down with Cancel
// stays in the address space but not in the file, and a refused one leaves nothing behind, the
// models it brought in for itself included. A refused file ends the dialog but leaves the imports
// before it in the project, and a turned-down one imported again and kept is the project's.
TEST_F(ProjectCommandsTest, AnImportTurnedDownOrRefusedIsNoPartOfTheSavedProject)
{
  OpenIOLink();
  const std::string iodd = "http://opcfoundation.org/UA/IOLink/IODD/";
  const std::string irdi = "http://opcfoundation.org/UA/Dictionary/IRDI";
  const std::string packml = "http://opcfoundation.org/UA/PackML/";
  // A file requiring PackML that is refused once PackML is in (two nodes with one id).
  const std::string refused = scratch + "/Refused.xml";
  std::ofstream(refused) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                            "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">\n"
                            "<NamespaceUris><Uri>urn:orva:refused</Uri><Uri>"
                         << packml
                         << "</Uri></NamespaceUris>\n"
                            "<Models><Model ModelUri=\"urn:orva:refused\"><RequiredModel ModelUri=\""
                         << packml
                         << "\"/></Model></Models>\n"
                            "<UAObject NodeId=\"ns=1;i=1\" BrowseName=\"1:A\"><DisplayName>A</DisplayName></UAObject>\n"
                            "<UAObject NodeId=\"ns=1;i=1\" BrowseName=\"1:B\"><DisplayName>B</DisplayName></UAObject>\n"
                            "</UANodeSet>\n";
  struct Round
  {
    std::vector<Import> imports;
    int answer;
  };
  const Import ioddImport{NodesetPath("Opc.Ua.IOLinkIODD.NodeSet2.xml"), iodd, false};
  struct Step
  {
    const char* name;
    std::vector<Round> rounds;
    std::vector<std::string> saved;
    std::vector<std::string> left;
  };
  const Step steps[] = {
    {"turned down", {{{ioddImport}, wxID_CANCEL}}, {}, {iodd, packml}},
    {"refused after one that succeeded",
     {{{{NodesetPath("Opc.Ua.IRDI.NodeSet2.xml"), irdi, false}, {refused, "urn:orva:refused", true}}, wxID_OK}},
     {irdi},
     {iodd, packml, "urn:orva:refused"}},
    {"turned down, imported again and kept",
     {{{ioddImport}, wxID_CANCEL}, {{ioddImport}, wxID_OK}},
     {irdi, iodd},
     {packml, "urn:orva:refused"}},
  };
  for (const Step& step : steps)
  {
    SCOPED_TRACE(step.name);
    for (const Round& round : step.rounds)
    {
      wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM5), ImportThen(round.imports, round.answer));
      // What was imported stays in the address space; what was refused is gone.
      for (const Import& import : round.imports)
        EXPECT_EQ(import.refused ? 0u : 1u, frame->GetNodesetMgr()->namespaceMap.count(import.uri)) << import.uri;
      EXPECT_EQ(0u, frame->GetNodesetMgr()->namespaceMap.count(packml));
    }
    wxTEST_DIALOG(Command(wxFrameMain::ID_MENUSAVE), ExpectSaved(file));
    const std::string saved = ReadFile(file);
    for (const std::string& uri : step.saved)
    {
      EXPECT_NE(std::string::npos, saved.find("<Uri>" + uri + "</Uri>")) << uri;
      EXPECT_NE(std::string::npos, saved.find("<RequiredModel ModelUri=\"" + uri + "\"")) << uri;
      EXPECT_EQ(1u, frame->GetNodesetMgr()->namespaceMap.count(uri)) << uri;
    }
    for (const std::string& uri : step.left)
    {
      EXPECT_EQ(std::string::npos, saved.find(uri)) << uri;
      EXPECT_EQ(0u, frame->GetNodesetMgr()->namespaceMap.count(uri)) << uri;
    }
    EXPECT_NE(std::string::npos, saved.find("<RequiredModel ModelUri=\"" + std::string(kDIUri) + "\""));
  }
}

// An import turned down with Cancel stays out of the tree whenever the model is rebuilt from the
// address space that still holds it: after a kept import and after a deleted reference. The saved
// file neither lists nor requires it.
TEST_F(ProjectCommandsTest, ATurnedDownImportStaysOutThroughEveryRebuild)
{
  OpenIOLink();
  const std::string packml = "http://opcfoundation.org/UA/PackML/";
  const std::string irdi = "http://opcfoundation.org/UA/Dictionary/IRDI";
  const auto shownOf = [this](const std::string& uri) {
    wxTreeCtrl* tree = frame->GetTreeCtrl();
    return ::FindItem(tree, tree->GetRootItem(),
                      [&](const OPCItemData<void>& data) {
                        const NodeDesign* node = data.GetNode();
                        return node && OPCUtils::GetNamespace(node) == uri;
                      })
      .IsOk();
  };
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM5),
                ImportThen({{NodesetPath("Opc.Ua.PackML.NodeSet2.xml"), packml, false}}, wxID_CANCEL));
  ASSERT_EQ(1u, frame->GetNodesetMgr()->namespaceMap.count(packml));
  EXPECT_FALSE(shownOf(packml));

  struct Rebuild
  {
    const char* name;
    std::function<void()> command;
  };
  const Rebuild rebuilds[] = {
    {"a kept import",
     [&] {
       wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM5),
                     AnswerProjectSettings("", true, "Opc.Ua.IRDI.NodeSet2.xml", irdi));
       EXPECT_TRUE(shownOf(irdi));
     }},
    {"a deleted reference",
     [&] {
       const wxTreeItemId folder = FindItem("IOLinkDeviceType");
       wxTreeItemIdValue cookie;
       wxTreeItemId references = frame->GetTreeCtrl()->GetFirstChild(folder, cookie);
       while (references.IsOk() && frame->GetTreeCtrl()->GetItemText(references) != "References")
         references = frame->GetTreeCtrl()->GetNextChild(folder, cookie);
       ASSERT_TRUE(references.IsOk());
       const wxTreeItemId first = frame->GetTreeCtrl()->GetFirstChild(references, cookie);
       ASSERT_TRUE(first.IsOk());
       wxTEST_DIALOG(
         Popup(first, wxFrameMain::kPopupDelete),
         ExpectMessage("Some reference are critical to the node.\nAre you sure you want to delete this node?",
                       "Confirm Delete", wxID_YES),
         ExpectMessage("Reference deleted.", "Delete"));
     }},
  };
  for (const Rebuild& rebuild : rebuilds)
  {
    SCOPED_TRACE(rebuild.name);
    rebuild.command();
    EXPECT_EQ(1u, frame->GetNodesetMgr()->namespaceMap.count(packml));
    EXPECT_FALSE(shownOf(packml));
    EXPECT_TRUE(shownOf(kIOLinkUri));
  }

  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUSAVE), ExpectSaved(file));
  const std::string saved = ReadFile(file);
  EXPECT_EQ(std::string::npos, saved.find(packml));
  EXPECT_NE(std::string::npos, saved.find("<RequiredModel ModelUri=\"" + irdi + "\""));
}

namespace {

// Notes the namespaces the node id dialog offers, then gives the node the namespace named (as no
// dialog offers it any more) and accepts as the OK button does.
struct OfferedNamespaces : wxExpectModalBase<wxNodeIdDialog, OfferedNamespaces>
{
  OfferedNamespaces(std::vector<std::string>& offered, const std::string& forced) : m_offered(offered), m_forced(forced)
  {}
  int OnInvoked(wxNodeIdDialog* dialog) const override
  {
    for (const wxString& uri : dialog->cboNamespace->GetStrings())
      m_offered.push_back(uri.utf8_string());
    dialog->cboNamespace->SetSelection(dialog->cboNamespace->Append(wxString::FromUTF8(m_forced)));
    dialog->txtNodeId->SetValue("7001");
    return dialog->ApplyNodeId() ? wxID_OK : wxID_CANCEL;
  }
  std::vector<std::string>& m_offered;
  std::string m_forced;
};

} // namespace

// The namespace of an import the user turned down takes no new node: the node id dialog does not
// offer it. A node made there all the same refuses Save and Save As, naming the node; the project
// keeps its file, as it was. Imported again and kept, the namespace is the project's and the node
// is saved with it.
TEST_F(ProjectCommandsTest, ATurnedDownNamespaceTakesNoNewNodeAndSaveNamesOneMadeThere)
{
  OpenIOLink();
  const std::string outside = scratch + "/Outside.xml";
  std::ofstream(outside) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                            "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">\n"
                            "<NamespaceUris><Uri>urn:orva:outside</Uri></NamespaceUris>\n"
                            "<Models><Model ModelUri=\"urn:orva:outside\"/></Models>\n"
                            "<UAObject NodeId=\"ns=1;i=1\" BrowseName=\"1:A\"><DisplayName>A</DisplayName></UAObject>\n"
                            "</UANodeSet>\n";
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM5), ImportThen({{outside, "urn:orva:outside", false}}, wxID_CANCEL));
  ASSERT_EQ(1u, frame->GetNodesetMgr()->namespaceMap.count("urn:orva:outside"));

  std::vector<std::string> offered;
  wxTEST_DIALOG(Popup(FindItem("Objects"), wxFrameMain::kPopupAdd), OfferedNamespaces(offered, "urn:orva:outside"),
                wxExpectDismissableModal<wxMessageDialog>(wxID_OK).Optional());
  EXPECT_EQ(std::vector<std::string>{kIOLinkUri}, offered);
  ASSERT_TRUE(frame->GetNodesetMgr()->NodeExists("7001", "urn:orva:outside", NodeIdTypeNumeric));

  const std::string name = frame->GetNodesetMgr()->GetBrowseName("7001", "urn:orva:outside", NodeIdTypeNumeric);
  const ExpectMessage refused("Error saving. The node " + name +
                                " (i=7001 in urn:orva:outside) cannot be written to the file: its namespace is that of "
                                "a nodeset import that was turned down. Import that nodeset again in the project "
                                "settings and keep it to save the node with the project.",
                              "Error");
  const std::string before = ReadFile(file);
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUSAVE), refused);
  const std::string other = scratch + "/Other.xml";
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM2),
                ExpectFile(wxString::FromUTF8(other), wxID_OK, "Save As", "Nodeset XML files (*.xml)|*.xml"), refused);
  EXPECT_EQ(before, ReadFile(file));
  EXPECT_FALSE(fs::exists(other));
  EXPECT_EQ(file, frame->GetProjectFile());
  EXPECT_TRUE(frame->IsModified());

  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM5), ImportThen({{outside, "urn:orva:outside", false}}, wxID_OK));
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUSAVE), ExpectSaved(file));
  EXPECT_NE(std::string::npos, ReadFile(file).find(";i=7001\" BrowseName=\"")) << ReadFile(file);
}

TEST_F(ProjectCommandsTest, NamespaceExtensionsAreCheckedAndMarkTheProjectModified)
{
  Start();
  OPCUtils::SUPPORT_EXTENSIONS = true;
  OPCUtils::NAMESPACE_EXTENSIONS = "<Extensions/>";
  wxNamespaceExtensionDialog dialog(frame.get());
  EXPECT_EQ("<Extensions/>", dialog.GetTextCtrl()->GetValue());
  dialog.GetTextCtrl()->SetValue("<Other/>");
  bool applied = true;
  wxTEST_DIALOG(applied = dialog.ApplyText(),
                ExpectMessage("Extensions XML is invalid. Update canceled.", "Update Error"));
  EXPECT_FALSE(applied);
  EXPECT_EQ("<Extensions/>", OPCUtils::NAMESPACE_EXTENSIONS);
  dialog.GetTextCtrl()->SetValue("<Extensions><Mine a=\"1\"/></Extensions>");
  EXPECT_TRUE(dialog.ApplyText());
  EXPECT_EQ("<Extensions><Mine a=\"1\"/></Extensions>", OPCUtils::NAMESPACE_EXTENSIONS);
  EXPECT_TRUE(dialog.Changed());
}

TEST_F(ProjectCommandsTest, AFailedImportKeepsTheProjectAndItsUnsavedWork)
{
  OpenIOLink();
  frame->SetModified(true);
  const size_t items = frame->GetTreeCtrl()->GetCount();
  struct FailImport : wxExpectModalBase<wxNodesetProjectDialog, FailImport>
  {
    int OnInvoked(wxNodesetProjectDialog* dialog) const override
    {
      // The import question comes first when there is unsaved work; the failed import ends the dialog.
      EXPECT_TRUE(dialog->m_unsavedChanges);
      int answer = 0;
      wxTEST_DIALOG(answer = dialog->ImportNodeset(NodesetPath("NoSuchNodeset.xml"), "urn:orva:none"),
                    ExpectImportFailed());
      return answer;
    }
  };
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM5), FailImport());
  EXPECT_TRUE(frame->IsModified());
  EXPECT_EQ(file, frame->GetProjectFile());
  EXPECT_EQ(kIOLinkUri, frame->GetProjectURI());
  EXPECT_EQ(items, frame->GetTreeCtrl()->GetCount());
  EXPECT_TRUE(FindItem("IOLinkDeviceType").IsOk());
}

TEST_F(ProjectCommandsTest, EditedNamespaceExtensionsAreUnsavedWork)
{
  OpenIOLink();
  OPCUtils::SUPPORT_EXTENSIONS = true;
  struct EditText : wxExpectModalBase<wxNamespaceExtensionDialog, EditText>
  {
    int OnInvoked(wxNamespaceExtensionDialog* dialog) const override
    {
      dialog->GetTextCtrl()->SetValue("<Extensions><Note/></Extensions>");
      EXPECT_TRUE(dialog->ApplyText());
      return 0;
    }
  };
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM14), EditText());
  EXPECT_TRUE(frame->IsModified());
  // Cancel changes nothing.
  frame->SetModified(false);
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUITEM14), wxExpectDismissableModal<wxNamespaceExtensionDialog>(0));
  EXPECT_FALSE(frame->IsModified());
}

TEST_F(ProjectCommandsTest, AFailedReopenAfterSavingKeepsTheProjectOpen)
{
  OpenIOLink();
  // Unsaved work: the user's type renamed.
  Select(FindItem("IOLinkDeviceType"));
  const auto displayName = [this] { return ShownText(frame.get(), wxPanelNode::ID_TEXTCTRL2); };
  ASSERT_NE(nullptr, displayName());
  displayName()->SetValue("Renamed device type");
  wxTEST_DIALOG(frame->ApplyNodeEdits(), ExpectMessage("Successfully updated.", "Update"));
  const size_t items = frame->GetTreeCtrl()->GetCount();

  // The listed DI nodeset has since been replaced by a file that brings the project's own nodes:
  // opening the saved project again meets each of them twice and is refused.
  const std::string nodesets = scratch + "/nodesets";
  fs::create_directories(nodesets);
  WriteFile(nodesets + "/nodesets.cfg", std::string(OPCUtils::OPCUA_NAMESPACE_URI) + ",Opc.Ua.NodeSet2.xml\n" + kDIUri +
                                          ",Opc.Ua.Di.NodeSet2.xml\n" + kIOLinkUri + ",Opc.Ua.IOLink.NodeSet2.xml\n");
  fs::create_symlink(NodesetPath("Opc.Ua.NodeSet2.xml"), nodesets + "/Opc.Ua.NodeSet2.xml");
  fs::create_symlink(NodesetPath("Opc.Ua.IOLink.NodeSet2.xml"), nodesets + "/Opc.Ua.IOLink.NodeSet2.xml");
  fs::copy_file(NodesetPath("Opc.Ua.IOLink.NodeSet2.xml"), nodesets + "/Opc.Ua.Di.NodeSet2.xml");
  auto* manager = dynamic_cast<DazozuzoDivozozOzu*>(frame->GetNodesetMgr().get());
  ASSERT_NE(nullptr, manager);
  manager->SetNodesetFolder(nodesets);
  struct ExpectReopenFailed : wxExpectModalBase<wxMessageDialog, ExpectReopenFailed>
  {
    explicit ExpectReopenFailed(const std::string& path) : m_path(path) {}
    int OnInvoked(wxMessageDialog* dialog) const override
    {
      const std::string text = dialog->GetMessage().utf8_string();
      const std::string head = "The nodeset was saved to " + m_path + ", but opening it again failed.\n\n" + m_path;
      EXPECT_EQ(head, text.substr(0, head.size()));
      EXPECT_NE(std::string::npos, text.find("duplicate node id", head.size())) << text;
      EXPECT_EQ("Save", dialog->GetCaption().utf8_string());
      return wxID_OK;
    }
    std::string m_path;
  };
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUSAVE), ExpectReopenFailed(file));
  EXPECT_NE(std::string::npos, ReadFile(file).find("Renamed device type"));

  // The project stays open as it was, the renamed type in it once, and selected again.
  EXPECT_EQ(file, frame->GetProjectFile());
  EXPECT_EQ(kIOLinkUri, frame->GetProjectURI());
  EXPECT_EQ(items, frame->GetTreeCtrl()->GetCount());
  EXPECT_EQ("IOLinkDeviceType", SelectedText());
  const auto& types = frame->GetModel()->ObjectType();
  EXPECT_EQ(1, std::count_if(types.begin(), types.end(), [](const ObjectTypeDesign& type) {
              return OPCUtils::GetStringId(&type) == "1002" && OPCUtils::GetNamespace(&type) == kIOLinkUri;
            }));
  NodeDesign* device = nullptr;
  ASSERT_TRUE(frame->GetModelTree()->FindNode("1002", kIOLinkUri, &device));
  EXPECT_EQ("Renamed device type", std::string(device->DisplayName()->c_str()));
  EXPECT_TRUE(frame->GetNodesetMgr()->NodeExists("1002", kIOLinkUri, NodeIdTypeNumeric));

  // With the installed nodesets back, Update and Save work on it.
  manager->SetNodesetFolder(std::string());
  Select(FindItem("IOLinkDeviceType"));
  ASSERT_NE(nullptr, displayName());
  displayName()->SetValue("Renamed again");
  wxTEST_DIALOG(frame->ApplyNodeEdits(), ExpectMessage("Successfully updated.", "Update"));
  wxTEST_DIALOG(Command(wxFrameMain::ID_MENUSAVE), ExpectSaved(file));
  EXPECT_FALSE(frame->IsModified());
  EXPECT_EQ(items, frame->GetTreeCtrl()->GetCount());
  EXPECT_EQ("IOLinkDeviceType", SelectedText());
  ASSERT_TRUE(frame->GetModelTree()->FindNode("1002", kIOLinkUri, &device));
  EXPECT_EQ("Renamed again", std::string(device->DisplayName()->c_str()));
}
