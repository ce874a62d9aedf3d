// Test entry point for the GUI tests: GoogleTest first (it strips its own options), then wx.
// wx asserts become test failures, since the default handler opens a dialog nobody can close.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

class TestApp : public wxApp
{
public:
  bool OnInit() override { return true; } // the test runner owns the command line
};

void GTestAssertHandler(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
  ADD_FAILURE_AT(file.utf8_str().data(), line)
    << "wx assertion in " << func.utf8_string() << ": " << cond.utf8_string() << " " << msg.utf8_string();
}

// Many test processes connect to one virtual display at once; a connection can be refused for a
// moment. Waits up to five seconds for the display to answer before wx tries it once.
void WaitForDisplay()
{
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name)
    return;
  for (int attempt = 0; attempt < 20; ++attempt)
  {
    if (Display* display = XOpenDisplay(nullptr))
    {
      XCloseDisplay(display);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
}

// The exit code that tells the test runner the toolkit never started, so no test ran: only then
// is the binary worth starting again.
constexpr int kToolkitDidNotStart = 75;

} // namespace

int main(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests))
    return RUN_ALL_TESTS(); // listing needs no display

  // What goes wrong while wx starts is said on standard error, not kept for a dialog.
  delete wxLog::SetActiveTarget(new wxLogStderr());
  // Now and then the toolkit cannot start on a virtual display that many test processes share,
  // though the display answered: it gets two more tries.
  bool started = false;
  for (int attempt = 1; attempt <= 3 && !started; ++attempt)
  {
    WaitForDisplay();
    wxApp::SetInstance(new TestApp()); // a failed start deletes the application object
    started = wxEntryStart(argc, argv);
    if (!started)
    {
      std::fprintf(stderr, "wx could not start (try %d of 3)\n", attempt);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  }
  if (!started)
  {
    std::fprintf(stderr, "wx could not start: no display? Run the GUI tests under xvfb-run -a\n");
    return kToolkitDidNotStart;
  }
  if (!wxTheApp->CallOnInit())
  {
    wxEntryCleanup();
    return 3;
  }
  wxSetAssertHandler(GTestAssertHandler);
  delete wxLog::SetActiveTarget(new wxLogStderr()); // log messages must not open dialogs either

  const int rc = RUN_ALL_TESTS();

  wxTheApp->OnExit();
  wxEntryCleanup();
  return rc;
}
