// Return and Escape in every dialog of the program, typed through the display (XTest) into the
// running dialog, so that the toolkit's own key handling decides: Escape presses the button that
// cancels or closes, Return the default button, also from a single-line text field, and a
// multi-line text keeps Return for its line breaks. The buttons' own handlers do not run: the
// test sees which button was pressed and ends the dialog. This binary takes the display for itself.
#include "app/wxAbout.h"
#include "app/wxFindNamespaceDialog.h"
#include "app/wxNamespaceExtensionDialog.h"
#include "app/wxNodesetProjectDialog.h"
#include "app/wxTextViewer.h"
#include "codegen/dialogs/wxCodeGenerator.h"
#include "editors/dialogs/wxEnumDialog.h"
#include "editors/dialogs/wxFieldDialog.h"
#include "editors/dialogs/wxNodeIdDialog.h"
#include "editors/dialogs/wxNodeReferenceDialog.h"
#include "editors/dialogs/wxNodesetReferencesDialog.h"
#include "editors/dialogs/wxTreeDialog.h"
#include "editors/dialogs/wxTreeNodeIdDialog.h"

#include "support/EditorProject.h"
#include "support/GuiTest.h"
#include "support/TreeItems.h"
#include "tree/ModelTree.h"

#include <wx/button.h>
#include <wx/eventfilter.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <string>

namespace {

const char* const kDI = "http://opcfoundation.org/UA/DI/";

EditorProject& Project()
{
  static EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  return project;
}

// A dialog under test and the control that has the focus when the key is typed (null: the one the
// dialog gives it as it opens).
struct Opened
{
  std::unique_ptr<wxDialog> dialog;
  std::function<wxWindow*()> focus;
};

wxWindow* ById(wxWindow* parent, long id) { return parent->FindWindow(id); }

// An instance with a variable child, as the instance panel hands it to the children node id dialog.
ObjectDesign& Instance()
{
  static ObjectDesign instance = [] {
    ObjectDesign object;
    object.StringId("Inst");
    object.NodeIdType(NodeIdTypeString);
    object.BrowseName("Inst");
    object.SymbolicName(xml_schema::qname(kDI, "Inst"));
    VariableDesign variable;
    variable.StringId("Inst_Var");
    variable.NodeIdType(NodeIdTypeString);
    variable.BrowseName("Inst_Var");
    variable.SymbolicName(xml_schema::qname(kDI, "Inst_Var"));
    ListOfChildren children;
    children.Variable().push_back(variable);
    object.Children(children);
    return object;
  }();
  return instance;
}

Opened Open(const std::string& name)
{
  Opened opened;
  if (name == "About")
    opened.dialog = std::make_unique<wxAbout>(nullptr);
  else if (name == "Viewer")
  {
    // No documents are installed beside the test: the viewer says so and opens empty.
    wxTEST_DIALOG(opened.dialog = std::make_unique<wxTextViewer>("none.txt", nullptr),
                  ExpectMessage("Failed to load file.", wxMessageBoxCaptionStr));
  }
  else if (name == "Namespace Extensions")
  {
    auto* dialog = new wxNamespaceExtensionDialog(nullptr);
    opened.dialog.reset(dialog);
    opened.focus = [dialog] { return ById(dialog, wxNamespaceExtensionDialog::ID_TEXTCTRL1); };
  }
  else if (name == "Project Settings")
  {
    auto* dialog = new wxNodesetProjectDialog(Project().Manager(), false, Project().Model(), "/p.xml", nullptr);
    dialog->InitNamespaces();
    opened.dialog.reset(dialog);
    opened.focus = [dialog] { return ById(dialog, wxNodesetProjectDialog::ID_TEXTCTRL3); };
  }
  else if (name == "Find node")
  {
    wxArrayString choices;
    choices.Add("http://opcfoundation.org/UA/");
    choices.Add(kDI);
    opened.dialog = std::make_unique<wxFindNamespaceDialog>(choices, 1);
  }
  else if (name == "Generate Code")
    opened.dialog = std::make_unique<wxCodeGenerator>(Project().Compiler(), nullptr, Project().Model(), "/p.xml");
  else if (name == "Node Id")
  {
    static ObjectDesign node;
    static int counter = 100000;
    auto* dialog = new wxNodeIdDialog(nullptr);
    dialog->Init(&node, Project().Manager(), counter, {wxString(kDI)});
    opened.dialog.reset(dialog);
    opened.focus = [dialog] { return dialog->txtNodeId; };
  }
  else if (name == "Enum Value")
  {
    auto* dialog = new wxEnumDialog(Project().Model(), nullptr, 7, 1, nullptr);
    opened.dialog.reset(dialog);
    opened.focus = [dialog] { return dialog->txtName; };
  }
  else if (name == "Field")
  {
    auto* dialog = new wxFieldDialog(Project().Manager(), Project().Model(), nullptr, "Struct Field", nullptr, false);
    opened.dialog.reset(dialog);
    opened.focus = [dialog] { return dialog->txtName; };
  }
  else if (name == "Lookup")
  {
    auto* dialog =
      new wxTreeDialog(Project().Manager(), nullptr, Project().Model(), false, false, RootMaskShowDataType, true);
    opened.dialog.reset(dialog);
    opened.focus = [dialog] {
      // A data type picked in the tree.
      wxTreeCtrl* tree = dialog->treeCtrl;
      const wxTreeItemId item = FindItem(
        tree, tree->GetRootItem(), [](const OPCItemData<void>& data) { return data.NodeType == NodeTypeDataType; });
      if (item.IsOk())
        tree->SelectItem(item);
      return tree;
    };
  }
  else if (name == "Add Reference")
    opened.dialog = std::make_unique<wxNodeReferenceDialog>(nullptr);
  else if (name == "Nodesets")
  {
    auto* dialog = new wxNodesetReferencesDialog(nullptr);
    opened.dialog.reset(dialog);
    opened.focus = [dialog] { return dialog->lstNamespaces; };
  }
  else if (name == "Children Node ID Creation")
  {
    auto* dialog = new wxTreeNodeIdDialog(nullptr);
    dialog->Init(&Instance(), Project().Manager(), {wxString(kDI)});
    opened.dialog.reset(dialog);
    opened.focus = [dialog] {
      // The child's identifier, once the child is picked in the tree.
      for (wxWindow* child : dialog->GetChildren())
        if (auto* tree = dynamic_cast<wxTreeCtrl*>(child))
        {
          tree->ExpandAll();
          tree->SelectItem(FindItem(tree, tree->GetRootItem(), [](const OPCItemData<void>& data) {
            return data.NodeType == NodeTypeChildVariable;
          }));
        }
      return dialog->txtNodeId;
    };
  }
  return opened;
}

// A button's label without its mnemonic mark.
std::string Label(wxWindow* button) { return wxControl::RemoveMnemonics(button->GetLabel()).utf8_string(); }

// Takes every button press and link click of the dialog before its handlers, keeps the label of
// the first, and ends the dialog.
class PressWatch : public wxEventFilter
{
public:
  explicit PressWatch(wxDialog* dialog) : m_dialog(dialog) { wxEvtHandler::AddFilter(this); }
  ~PressWatch() override { wxEvtHandler::RemoveFilter(this); }

  int FilterEvent(wxEvent& event) override
  {
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_BUTTON && type != wxEVT_HYPERLINK && type != wxEVT_LIST_ITEM_ACTIVATED)
      return Event_Skip;
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window || wxGetTopLevelParent(window) != m_dialog)
      return Event_Skip;
    if (pressed.empty())
    {
      pressed = type == wxEVT_BUTTON ? Label(window) : "activation of " + window->GetName();
      if (m_dialog->IsModal())
        m_dialog->EndModal(wxID_ABORT);
    }
    return Event_Processed;
  }

  std::string pressed;

private:
  wxDialog* m_dialog;
};

void Pump(int rounds)
{
  for (int i = 0; i < rounds; ++i)
  {
    wxYield();
    wxMilliSleep(10);
  }
}

// Types the key into the shown dialog and answers what it did: the label of the button pressed,
// "ended with <id label>" when the dialog ended by itself, or "" when it stayed open.
std::string Type(Opened& opened, int key)
{
  wxDialog* dialog = opened.dialog.get();
  PressWatch watch(dialog);
  bool stayedOpen = false;
  dialog->CallAfter([&] {
    Pump(10);
    dialog->Raise();
    Pump(10);
    if (opened.focus)
      if (wxWindow* target = opened.focus())
        target->SetFocus();
    Pump(10);
    wxUIActionSimulator().Char(key);
    Pump(40);
    if (dialog->IsModal())
    {
      stayedOpen = true;
      dialog->EndModal(wxID_ABORT);
    }
  });
  wxTimer safety;
  safety.Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) {
    if (dialog->IsModal())
      dialog->EndModal(wxID_ABORT);
  });
  safety.StartOnce(10000);
  const int result = dialog->ShowModal();
  if (!watch.pressed.empty() || stayedOpen)
    return watch.pressed;
  wxWindow* button = dialog->FindWindow(result);
  return "ended with " + (button ? Label(button) : std::to_string(result));
}

struct KeyCase
{
  const char* dialog;
  int key;
  bool focusSet; // the key is typed into the dialog's Open focus control, not where the dialog put it
  const char* result;
};

} // namespace

TEST(DialogKeys, EscapeCancelsAndReturnPressesTheDefaultButton)
{
  ASSERT_TRUE(Project().Ok());
  const KeyCase cases[] = {
    {"About", WXK_ESCAPE, false, "OK"},
    {"About", WXK_RETURN, false, "OK"},
    {"Viewer", WXK_ESCAPE, false, "Close"},
    {"Viewer", WXK_RETURN, false, "Close"},
    {"Namespace Extensions", WXK_ESCAPE, true, "Cancel"},
    {"Namespace Extensions", WXK_RETURN, true, ""}, // a line break in the text
    {"Project Settings", WXK_ESCAPE, false, "Cancel"},
    {"Project Settings", WXK_RETURN, true, "OK"},
    {"Find node", WXK_ESCAPE, false, "Cancel"},
    {"Find node", WXK_RETURN, false, "OK"},
    {"Generate Code", WXK_ESCAPE, false, "Close"},
    {"Generate Code", WXK_RETURN, false, "Generate"},
    {"Node Id", WXK_ESCAPE, false, "Cancel"},
    {"Node Id", WXK_RETURN, true, "OK"},
    {"Enum Value", WXK_ESCAPE, false, "Cancel"},
    {"Enum Value", WXK_RETURN, true, "OK"},
    {"Field", WXK_ESCAPE, false, "Cancel"},
    {"Field", WXK_RETURN, true, "OK"},
    {"Lookup", WXK_ESCAPE, false, "Cancel"},
    {"Lookup", WXK_RETURN, true, "OK"},
    {"Add Reference", WXK_ESCAPE, false, "Cancel"},
    {"Add Reference", WXK_RETURN, false, "OK"},
    {"Nodesets", WXK_ESCAPE, false, "Cancel"},
    {"Nodesets", WXK_RETURN, true, "OK"},
    {"Children Node ID Creation", WXK_ESCAPE, false, "Proceed"},
    {"Children Node ID Creation", WXK_RETURN, true, "Apply Node ID Changes"},
  };
  for (const KeyCase& c : cases)
  {
    SCOPED_TRACE(std::string(c.dialog) + (c.key == WXK_ESCAPE ? " Escape" : " Return"));
    Opened opened = Open(c.dialog);
    ASSERT_TRUE(opened.dialog);
    if (!c.focusSet)
      opened.focus = nullptr;
    EXPECT_EQ(c.result, Type(opened, c.key));
  }
}
