// The main window's menu shortcuts Ctrl+C (Generate Code), Ctrl+X (Exit) and Ctrl+A (Save As) share
// their keys with text editing: typed into a panel's text field they copy, cut and select the text
// and run no command. The keys are typed through the display (XTest), so this binary runs alone.
#include "app/MainWindowFixture.h"

#include "editors/panels/wxPanelNode.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

using namespace mainwindowtest;

namespace {

class ShortcutTest : public MainWindowTest
{
protected:
  void Pump()
  {
    for (int i = 0; i < 20; ++i)
    {
      wxYield();
      wxMilliSleep(5);
    }
  }
  void Type(int key)
  {
    wxUIActionSimulator sim;
    sim.Char(key, wxMOD_CONTROL);
    Pump();
  }
  std::string Clipboard()
  {
    wxTextDataObject data;
    if (!wxTheClipboard->Open())
      return std::string();
    wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return data.GetText().utf8_string();
  }
};

} // namespace

TEST_F(ShortcutTest, EditingKeysInATextFieldEditTheText)
{
  Start();
  const std::string file = CopyInstalled("Opc.Ua.IOLink.NodeSet2.xml");
  wxTEST_DIALOG(frame->OpenNodesetFile(file.c_str()),
                ExpectMessage("Successfully opened nodeset file " + file, "Open Nodeset"));
  const wxTreeItemId device = FindItem("IOLinkDeviceType");
  ASSERT_TRUE(device.IsOk());
  frame->GetTreeCtrl()->SelectItem(device);
  // Every panel embeds a node panel: the browse name text of the shown one.
  wxTextCtrl* browseName = nullptr;
  std::function<void(wxWindow*)> find = [&](wxWindow* window) {
    if (window->GetId() == wxPanelNode::ID_TEXTCTRL1 && window->IsShownOnScreen())
      browseName = dynamic_cast<wxTextCtrl*>(window);
    for (wxWindow* child : window->GetChildren())
      if (!browseName)
        find(child);
  };
  find(frame.get());
  ASSERT_NE(nullptr, browseName);
  ASSERT_TRUE(browseName->IsEnabled());

  frame->Raise();
  browseName->SetFocus();
  browseName->SetValue("copy me please");
  browseName->SetSelection(0, 7);
  Pump();
  ASSERT_EQ(browseName, wxWindow::FindFocus());

  // Any dialog (the code generation refusal, the Save As file dialog, the exit question) fails.
  wxTEST_DIALOG(
    {
      Type('C');
      Type('A');
    },
    NoDialog());
  EXPECT_EQ("copy me", Clipboard());
  long from = 0;
  long to = 0;
  browseName->GetSelection(&from, &to);
  EXPECT_EQ(0, from);
  EXPECT_EQ(static_cast<long>(browseName->GetValue().size()), to);
  EXPECT_EQ(std::string::npos, ReadFile(logPath).find("wxFrameMain::OnmnuCompileSelected"));

  browseName->SetSelection(0, 5);
  wxTEST_DIALOG(Type('X'), NoDialog());
  EXPECT_EQ("copy ", Clipboard());
  EXPECT_EQ(" me please", browseName->GetValue().utf8_string());
  EXPECT_FALSE(Closed());
}
