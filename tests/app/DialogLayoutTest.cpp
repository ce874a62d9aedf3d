// The project commands' dialogs as the toolkit lays them out at the default theme and font: no text
// cut, no button squashed, no control on top of another; a picture of each in the artefacts folder.
#include "app/wxAbout.h"
#include "app/wxFindNamespaceDialog.h"
#include "app/wxNodesetProjectDialog.h"

#include "support/DialogGeometry.h"
#include "support/EditorProject.h"
#include "support/GuiTest.h"

#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

TEST(AppDialogLayout, AboutShowsEveryTextWhole)
{
  wxAbout about(nullptr);
  geometry::ExpectWholeLayout(&about, "about");
}

TEST(AppDialogLayout, ProjectSettingsShowEveryTextWhole)
{
  EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_TRUE(project.Ok());
  const std::string file = "/home/user/models/pump.xml";
  wxNodesetProjectDialog dialog(project.Manager(), true, project.Model(), file, nullptr);
  dynamic_cast<wxTextCtrl*>(dialog.FindWindow(wxNodesetProjectDialog::ID_TEXTCTRL4))->SetValue(file);
  dialog.InitNamespaces();
  geometry::ExpectWholeLayout(&dialog, "project-settings");
}

TEST(AppDialogLayout, ProjectSettingsCloseWithEscapeAsWithCancel)
{
  EditorProject project("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_TRUE(project.Ok());
  wxNodesetProjectDialog dialog(project.Manager(), true, project.Model(), "/p.xml", nullptr);
  dialog.InitNamespaces();
  // Escape pressed in the running dialog, as the toolkit hands it to the dialog first.
  dialog.CallAfter([&dialog] {
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(escape);
  });
  wxTimer safety;
  safety.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
    if (dialog.IsModal())
      dialog.EndModal(wxID_ABORT);
  });
  safety.StartOnce(5000);
  EXPECT_EQ(wxID_CANCEL, dialog.ShowModal());
  EXPECT_FALSE(dialog.m_nodesetImported);

  // The import question reads as a sentence.
  wxCommandEvent import(wxEVT_BUTTON, wxNodesetProjectDialog::ID_BITMAPBUTTON2);
  wxTEST_DIALOG(dialog.OnbtnAddClick(import),
                ExpectMessage("Changes have not been saved yet.\nAre you sure you want to continue?", "Import Nodeset",
                              wxID_NO));
}

TEST(AppDialogLayout, FindNodeShowsEveryNamespaceWhole)
{
  wxArrayString choices;
  choices.Add("http://opcfoundation.org/UA/");
  choices.Add("http://opcfoundation.org/UA/DI/");
  choices.Add("http://example.com/a/rather/long/namespace/of/the/users/own/model/");
  choices.Add("urn:example:fourth");
  wxFindNamespaceDialog dialog(choices, 1);
  EXPECT_EQ(1, dialog.GetSelection());
  geometry::ExpectWholeLayout(&dialog, "find-node");
  // Every row in view: none hidden below the list's edge or behind a scroll bar.
  geometry::ShowSettled(&dialog);
  wxListBox* list = nullptr;
  for (wxWindow* child : dialog.GetChildren())
    if (auto* found = dynamic_cast<wxListBox*>(child))
      list = found;
  ASSERT_NE(nullptr, list);
  EXPECT_GE(list->GetCountPerPage(), static_cast<int>(choices.size()));
  dialog.Hide();
}
