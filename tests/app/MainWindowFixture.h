// What the main window tests share: the window started as the application starts it, with a
// temporary directory of its own (TMPDIR) per test, menu commands as the menu bar sends them, and the
// expectations that answer its messages and file dialogs.
#pragma once

#include "support/GuiTest.h"
#include "support/TestFiles.h"

#include "app/wxFrameMain.h"
#include "editors/dialogs/wxNodeIdDialog.h"
#include "tree/INodesetMgr.h"
#include "tree/ModelTree.h"
#include "tree/OPCUtils.h"

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mainwindowtest {

namespace fs = std::filesystem;
using namespace testfiles;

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

// Accepts the proposed node id as the OK button does.
struct AcceptNodeId : wxExpectModalBase<wxNodeIdDialog, AcceptNodeId>
{
  int OnInvoked(wxNodeIdDialog* dialog) const override { return dialog->ApplyNodeId() ? wxID_OK : wxID_CANCEL; }
};

// Inside wxTEST_DIALOG with this alone, any dialog at all fails the test.
wxExpectDismissableModal<wxTextEntryDialog> NoDialog()
{
  return wxExpectDismissableModal<wxTextEntryDialog>(wxID_CANCEL).Optional();
}

// The native file dialog applies a path asynchronously: wait until it has taken it.
struct ExpectFile : wxExpectModalBase<wxFileDialog, ExpectFile>
{
  explicit ExpectFile(const wxString& path, int answer = wxID_OK, const wxString& message = "Open Nodeset",
                      const wxString& wildcard = "XML files (*.xml)|*.xml")
    : m_path(path), m_answer(answer), m_message(message), m_wildcard(wildcard)
  {}
  int OnInvoked(wxFileDialog* dialog) const override
  {
    EXPECT_EQ(m_message, dialog->GetMessage());
    EXPECT_EQ(m_wildcard, dialog->GetWildcard());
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
  wxString m_message;
  wxString m_wildcard;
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
  // Sends the popup command of the item, as choosing it in the menu does.
  void Popup(const wxTreeItemId& item, int id)
  {
    std::unique_ptr<wxMenu> menu(frame->BuildPopupMenu(item));
    ASSERT_TRUE(menu);
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(menu.get());
    menu->ProcessEvent(event);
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

} // namespace mainwindowtest
