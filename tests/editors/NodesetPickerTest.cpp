// The nodeset picker on the installed nodeset list and on lists with names that do not name a file
// in the nodeset folder.
#include "editors/dialogs/wxNodesetReferencesDialog.h"

#include "support/GuiTest.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

// A message box that must not come: fails the test when it does. Use it as NoMessage().Optional().
struct NoMessage : wxExpectModalBase<wxMessageDialog, NoMessage>
{
  int OnInvoked(wxMessageDialog* dialog) const override
  {
    ADD_FAILURE() << "unexpected message box: " << dialog->GetMessage().utf8_string();
    return wxID_CANCEL;
  }
};

using Rows = std::vector<std::pair<std::string, std::string>>; // file, URI

Rows ListedRows(const wxNodesetReferencesDialog& dialog)
{
  Rows rows;
  for (long row = 0; row < dialog.lstNamespaces->GetItemCount(); ++row)
    rows.emplace_back(dialog.lstNamespaces->GetItemText(row, 0).utf8_string(),
                      dialog.lstNamespaces->GetItemText(row, 1).utf8_string());
  return rows;
}

class NodesetPickerTest : public ::testing::Test
{
protected:
  void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "host"); }
  void TearDown() override
  {
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
  }
  wxFrame* frame = nullptr;
};

} // namespace

// The installed list: one row per URI, sorted by URI, the later line's file for a repeated URI.
TEST_F(NodesetPickerTest, ListsTheInstalledNodesetsByUri)
{
  std::map<std::string, std::string> expected;
  for (const auto& entry : testfiles::InstalledList())
    expected[entry.first] = entry.second;
  Rows rows;
  for (const auto& entry : expected)
    rows.emplace_back(entry.second, entry.first);

  wxNodesetReferencesDialog dialog(frame);
  EXPECT_EQ("Nodesets", dialog.GetTitle());
  EXPECT_EQ(2, dialog.lstNamespaces->GetColumnCount());
  EXPECT_EQ(rows, ListedRows(dialog));
  EXPECT_GT(rows.size(), 20u);
}

// Names with a path separator, "..", "." or nothing are not offered, each with a log line; a repeated
// URI keeps the later file.
TEST_F(NodesetPickerTest, RefusesNamesOutsideTheNodesetFolder)
{
  testfiles::ScratchFolder folder("picker");
  const std::string list = folder.Write("nodesets.cfg", "urn:b,b.xml\n"
                                                        "urn:a,first.xml\n"
                                                        "urn:a,a.xml\n"
                                                        "urn:up,../outside.xml\n"
                                                        "urn:sub,sub/inner.xml\n"
                                                        "urn:abs,/etc/passwd\n"
                                                        "urn:back,..\\outside.xml\n"
                                                        "urn:dots,..\n"
                                                        "urn:dot,.\n"
                                                        "urn:empty,\n");
  LogCapture log;
  wxNodesetReferencesDialog dialog(frame, wxID_ANY, list);
  EXPECT_EQ((Rows{{"a.xml", "urn:a"}, {"b.xml", "urn:b"}}), ListedRows(dialog));
  for (const char* uri : {"urn:up", "urn:sub", "urn:abs", "urn:back", "urn:dots", "urn:dot", "urn:empty"})
    EXPECT_EQ(1, log.Count(std::string("wxNodesetReferencesDialog::InitNamespaces skipping nodeset uri:") + uri + " "))
      << uri;
}

// OK without a row asks nothing; No keeps the dialog open, Cancel then empties the results; Yes on
// an activated row ends it with OK and the file joined to the folder of the list it was read from.
TEST_F(NodesetPickerTest, PickAndConfirm)
{
  testfiles::ScratchFolder folder("picker");
  const std::string list = folder.Write("nodesets.cfg", "urn:b,b.xml\nurn:a,a.xml\n");
  wxNodesetReferencesDialog dialog(frame, wxID_ANY, list);
  dialog.SetReturnCode(0);
  const wxString question =
    "urn:a nodeset will be imported to the project, and will not be reversible once saved.\nAre you sure you want "
    "to continue?";

  bool picked = true;
  wxTEST_DIALOG(picked = dialog.URISelected(), NoMessage().Optional());
  EXPECT_FALSE(picked);
  EXPECT_TRUE(dialog.m_nodesetURI.empty());

  dialog.lstNamespaces->Select(0);
  wxTEST_DIALOG(picked = dialog.URISelected(), ExpectMessage(question, "Confirm Import", wxID_NO));
  EXPECT_FALSE(picked);
  EXPECT_EQ(0, dialog.GetReturnCode());
  EXPECT_EQ("urn:a", dialog.m_nodesetURI);
  EXPECT_EQ("a.xml", dialog.m_nodesetFile);

  wxCommandEvent cancel(wxEVT_BUTTON, wxNodesetReferencesDialog::ID_BUTTON2);
  dialog.btnCancel->GetEventHandler()->ProcessEvent(cancel);
  EXPECT_EQ(wxID_CANCEL, dialog.GetReturnCode());
  EXPECT_TRUE(dialog.m_nodesetURI.empty());
  EXPECT_TRUE(dialog.m_nodesetFile.empty());
  EXPECT_TRUE(dialog.GetNodesetPath().empty());

  wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, wxNodesetReferencesDialog::ID_LISTVIEW1);
  activated.SetEventObject(dialog.lstNamespaces);
  activated.m_itemIndex = 0;
  wxTEST_DIALOG(dialog.lstNamespaces->GetEventHandler()->ProcessEvent(activated),
                ExpectMessage(question, "Confirm Import", wxID_YES));
  EXPECT_EQ(wxID_OK, dialog.GetReturnCode());
  EXPECT_EQ("urn:a", dialog.m_nodesetURI);
  EXPECT_EQ(folder.Path() + "/a.xml", dialog.GetNodesetPath());
}

TEST(NodesetPickerNames, OnlyPlainFileNames)
{
  for (const char* plain : {"Opc.Ua.Di.NodeSet2.xml", "a", "..a.xml", "a..xml"})
    EXPECT_TRUE(wxNodesetReferencesDialog::IsPlainFileName(plain)) << plain;
  for (const char* refused : {"", ".", "..", "../a.xml", "a/b.xml", "/abs.xml", "a\\b.xml"})
    EXPECT_FALSE(wxNodesetReferencesDialog::IsPlainFileName(refused)) << refused;
}
