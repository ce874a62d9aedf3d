// The GUI test harness itself: expected dialogs are answered, unexpected ones cancelled and
// reported, and wx asserts fail the test rather than blocking the run.
#include "support/GuiTest.h"

#include <gtest/gtest-spi.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

namespace {

class HarnessFixture : public ::testing::Test
{
protected:
  void SetUp() override
  {
    frame = new wxFrame(nullptr, wxID_ANY, "Harness");
    frame->Show();
  }
  void TearDown() override
  {
    frame->Destroy();
    wxTheApp->ProcessPendingEvents(); // no main loop runs: deferred deletes happen here
  }
  wxFrame* frame = nullptr;
};

bool AskToProceed(wxWindow* parent)
{
  return wxMessageBox("Changes have not been saved. Proceed?", "Lose Changes",
                      wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, parent) == wxYES;
}

void ShowUnexpectedTextDialog(wxWindow* parent)
{
  wxTEST_DIALOG(wxGetTextFromUser("Name", "Rename", "old", parent), wxExpectModal<wxMessageDialog>(wxYES));
}

} // namespace

TEST_F(HarnessFixture, ExpectedQuestionIsAnswered)
{
  bool yes = false;
  wxTEST_DIALOG(yes = AskToProceed(frame), wxExpectModal<wxMessageDialog>(wxYES));
  EXPECT_TRUE(yes);
  wxTEST_DIALOG(yes = AskToProceed(frame), wxExpectModal<wxMessageDialog>(wxNO));
  EXPECT_FALSE(yes);
}

TEST_F(HarnessFixture, UnexpectedDialogIsCancelledAndFails)
{
  EXPECT_NONFATAL_FAILURE(ShowUnexpectedTextDialog(frame), "shown unexpectedly");
}

TEST_F(HarnessFixture, WxAssertFailsTheTest)
{
  EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("broken invariant"), "broken invariant");
}
