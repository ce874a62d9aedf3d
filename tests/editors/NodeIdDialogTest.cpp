// The node id dialog over the real project: the proposal, the checks of OK (one table), what a
// sound entry fills into the new node, and the modal results.
#include "editors/DialogProject.h"

#include "editors/dialogs/wxNodeIdDialog.h"
#include "support/LogCapture.h"
#include "tree/OPCUtils.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <set>

namespace {

// A second namespace, so that an identifier taken in the project's namespace can be tried where it
// is free.
const std::string kOtherNs = "http://example.com/Other/";

class NodeIdDialogTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    dialog.reset(new wxNodeIdDialog(nullptr));
    // The project's namespace is listed first, so index 0 refers to it and index 1 to the other.
    dialog->Init(&node, Project().Manager(), counter, {wxString::FromUTF8(kUserNs), wxString::FromUTF8(kOtherNs)});
  }
  // The kind index doubles as the NodeIdType value, which the tests compare directly with the
  // combo's selection.
  void Enter(int kind, const std::string& identifier, int namespaceIndex)
  {
    dialog->cboNodeIdType->SetSelection(kind);
    dialog->txtNodeId->SetValue(wxString::FromUTF8(identifier));
    dialog->cboNamespace->SetSelection(namespaceIndex);
  }

  LogCapture log;
  ObjectDesign node;
  // Passed to Init; the proposal test shows that Init leaves it at 100000.
  int counter = 100000;
  std::unique_ptr<wxNodeIdDialog> dialog;
};

} // namespace

TEST_F(NodeIdDialogTest, ProposesAFreeNumericIdInTheFirstNamespace)
{
  // Init proposes a numeric id in namespace index 0.
  EXPECT_EQ(NodeIdTypeNumeric, dialog->cboNodeIdType->GetSelection());
  EXPECT_EQ(0, dialog->cboNamespace->GetSelection());
  EXPECT_EQ(2u, dialog->cboNamespace->GetCount());
  EXPECT_EQ(kUserNs, dialog->cboNamespace->GetValue().utf8_string());
  const std::string proposal = dialog->txtNodeId->GetValue().utf8_string();
  EXPECT_TRUE(OPCUtils::IsNumber(proposal)) << proposal;
  // The proposal is free in the project's namespace.
  EXPECT_FALSE(Project().Manager()->NodeExists(proposal, kUserNs, NodeIdTypeNumeric)) << proposal;
  EXPECT_EQ(100000, counter);
}

TEST_F(NodeIdDialogTest, WithoutNamespacesOnlyLogsAndOkRefusesTheKind)
{
  wxNodeIdDialog empty(nullptr);
  ObjectDesign other;
  // With no namespaces, Init only logs an error and leaves both combos unselected.
  empty.Init(&other, Project().Manager(), counter, {});
  EXPECT_TRUE(log.Has("wxNodeIdDialog::Init Error:userNamespaces is empty."));
  EXPECT_EQ(wxNOT_FOUND, empty.cboNodeIdType->GetSelection());
  EXPECT_EQ(0u, empty.cboNamespace->GetCount());
  bool applied = true;
  // With no kind selected, OK fails at the first check, before the id or the namespace is looked
  // at.
  wxTEST_DIALOG(applied = empty.ApplyNodeId(), ExpectMessage("Invalid Node Id Type.", "Node Id Type"));
  EXPECT_FALSE(applied);
  // A refused entry leaves the node unfilled.
  EXPECT_FALSE(other.StringId().present());
}

TEST_F(NodeIdDialogTest, RefusesEveryUnsoundEntryWithItsMessage)
{
  struct Case
  {
    int kind;
    std::string identifier;
    int namespaceIndex;
    std::string message;
    std::string caption;
  };
  const std::string numeric = "Invalid Numeric Id.";
  const std::string tooLarge = "Invalid Numeric Id. The identifier must lie between 0 and 4294967295.";
  const std::string guid = "Invalid GUID Id. A GUID reads like 72962b91-fa75-4ae6-8d28-b404dc7daf63.";
  const std::string opaque = "Invalid Opaque Id. An opaque id is written in base64, such as AQIDBA==.";
  const std::string exists = "The Node Id in the namespace selected already exists.";
  // Each row holds a kind, the typed text, a namespace index, and the expected message text and
  // caption; the ids 5001, Pump, AQID and the GUID are taken in the project's namespace.
  const Case cases[] = {
    {wxNOT_FOUND, "5002", 0, "Invalid Node Id Type.", "Node Id Type"},
    {NodeIdTypeNumeric, "", 0, "Invalid Node Id.", "Node Id"},
    {NodeIdTypeString, " \t ", 0, "Invalid Node Id.", "Node Id"},
    {NodeIdTypeNumeric, "12a", 0, numeric, "Node Id"},
    {NodeIdTypeNumeric, "-5", 0, numeric, "Node Id"},
    {NodeIdTypeNumeric, "+5", 0, numeric, "Node Id"},
    {NodeIdTypeNumeric, "4294967296", 0, tooLarge, "Node Id"},
    {NodeIdTypeNumeric, "99999999999999999999999", 0, tooLarge, "Node Id"},
    {NodeIdTypeGuid, "not-a-guid", 0, guid, "Node Id"},
    {NodeIdTypeGuid, "72962b91-fa75-4ae6-8d28-b404dc7daf6", 0, guid, "Node Id"},
    {NodeIdTypeOpaque, "AQI", 0, opaque, "Node Id"},
    {NodeIdTypeOpaque, "A=QI", 0, opaque, "Node Id"},
    {NodeIdTypeOpaque, "AQ ID", 0, opaque, "Node Id"},
    {NodeIdTypeString, "Fresh", wxNOT_FOUND, "Invalid Namespace.", "Namespace"},
    {NodeIdTypeNumeric, "5001", 0, exists, "Node Id"},
    {NodeIdTypeNumeric, " 05001 ", 0, exists, "Node Id"},
    {NodeIdTypeString, "Pump", 0, exists, "Node Id"},
    {NodeIdTypeString, "Pump ", 0, exists, "Node Id"},
    {NodeIdTypeGuid, "72962B91-FA75-4AE6-8D28-B404DC7DAF63", 0, exists, "Node Id"},
    {NodeIdTypeGuid, " 72962b91-fa75-4ae6-8d28-b404dc7daf63", 0, exists, "Node Id"},
    {NodeIdTypeOpaque, "AQID", 0, exists, "Node Id"},
  };
  // One dialog and one node serve every case, so each refusal must leave all three fields of the
  // node absent.
  for (const Case& c : cases)
  {
    Enter(c.kind, c.identifier, c.namespaceIndex);
    bool applied = true;
    wxTEST_DIALOG(applied = dialog->ApplyNodeId(), ExpectMessage(c.message, c.caption));
    EXPECT_FALSE(applied) << c.identifier;
    EXPECT_FALSE(node.StringId().present()) << c.identifier;
    EXPECT_FALSE(node.NodeIdType().present()) << c.identifier;
    EXPECT_FALSE(node.BrowseName().present()) << c.identifier;
  }
}

TEST_F(NodeIdDialogTest, FillsTheNodeWithTheTrimmedIdentifierAndGeneratedNames)
{
  struct Case
  {
    int kind;
    std::string typed;
    int namespaceIndex;
    std::string stored;
  };
  // Stored forms: surrounding spaces removed, leading zeros dropped (0042 becomes 42), a GUID in
  // upper case, and an opaque id as typed.
  const Case cases[] = {
    {NodeIdTypeNumeric, " 5002 ", 0, "5002"},
    {NodeIdTypeNumeric, "0042", 0, "42"},
    {NodeIdTypeNumeric, "4294967295", 0, "4294967295"},
    {NodeIdTypeString, " Pump2\t", 0, "Pump2"},
    {NodeIdTypeString, "Pump", 1, "Pump"}, // taken in the project's namespace, free in the other
    {NodeIdTypeGuid, "0c2a9e1e-3b4f-4d8e-9a7b-1c2d3e4f5a6b", 0, "0C2A9E1E-3B4F-4D8E-9A7B-1C2D3E4F5A6B"},
    {NodeIdTypeOpaque, "AQIDBA==", 0, "AQIDBA=="},
  };
  std::set<std::string> names;
  for (const Case& c : cases)
  {
    ObjectDesign fresh;
    // A fresh dialog and node for each case, so no fields carry over from one case to the next.
    wxNodeIdDialog one(nullptr);
    one.Init(&fresh, Project().Manager(), counter, {wxString::FromUTF8(kUserNs), wxString::FromUTF8(kOtherNs)});
    one.cboNodeIdType->SetSelection(c.kind);
    one.txtNodeId->SetValue(wxString::FromUTF8(c.typed));
    one.cboNamespace->SetSelection(c.namespaceIndex);
    ASSERT_TRUE(one.ApplyNodeId()) << c.typed;
    const std::string ns = c.namespaceIndex == 0 ? kUserNs : kOtherNs;
    EXPECT_EQ(c.kind, static_cast<int>(*fresh.NodeIdType())) << c.typed;
    EXPECT_EQ(c.stored, std::string(*fresh.StringId())) << c.typed;
    const std::string name = *fresh.BrowseName();
    // Every generated browse name starts with "Name-", and the symbolic and display names copy it.
    EXPECT_EQ(0u, name.rfind("Name-", 0)) << name;
    EXPECT_EQ(ns, OPCUtils::GetNamespace(&fresh));
    EXPECT_EQ(name, OPCUtils::GetName(fresh.SymbolicName(), ""));
    EXPECT_EQ(name, OPCUtils::GetString(fresh.DisplayName()));
    EXPECT_EQ("", OPCUtils::GetString(fresh.Description()));
    // The write mask is stored as a string of 22 zeros.
    EXPECT_EQ("0000000000000000000000", std::string(*fresh.WriteMaskStrBits()));
    names.insert(name);
  }
  // Nodes added within one second still get names of their own.
  EXPECT_EQ(std::size(cases), names.size());
}

TEST_F(NodeIdDialogTest, EndsWithOkOnlyAfterTheNodeIsFilledAndWithCancelUntouched)
{
  // CallAfter runs the click once ShowModal's loop has started; an accepted OK fills the node and
  // ends the dialog with wxID_OK.
  dialog->CallAfter([this] {
    wxCommandEvent click;
    dialog->OnbtnOKClick(click); // the proposal is free: accepted
  });
  EXPECT_EQ(wxID_OK, dialog->ShowModal());
  EXPECT_TRUE(node.StringId().present());

  ObjectDesign untouched;
  wxNodeIdDialog second(nullptr);
  second.Init(&untouched, Project().Manager(), counter, {wxString::FromUTF8(kUserNs)});
  // A taken id makes OK show its message and keep the dialog open; only Cancel then ends it, with
  // wxID_CANCEL.
  second.CallAfter([&second] {
    second.txtNodeId->SetValue("5001");
    wxCommandEvent click;
    wxTEST_DIALOG(second.OnbtnOKClick(click),
                  ExpectMessage("The Node Id in the namespace selected already exists.", "Node Id"));
    second.OnbtnCancelClick(click);
  });
  EXPECT_EQ(wxID_CANCEL, second.ShowModal());
  // Cancel leaves the node unfilled.
  EXPECT_FALSE(untouched.StringId().present());
  EXPECT_FALSE(untouched.BrowseName().present());
}
