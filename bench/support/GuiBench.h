// What the benchmarks that need the toolkit share: starting it without a main window.
#pragma once

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

namespace benchsupport {

class BenchApp : public wxApp
{
public:
  bool OnInit() override { return true; }
};

// Starts the toolkit for a benchmark; false, with a message, when there is no display.
inline bool StartToolkit(char** argv)
{
  wxApp::SetInstance(new BenchApp());
  int wxArgc = 1;
  if (!wxEntryStart(wxArgc, argv))
  {
    std::fprintf(stderr, "no display: run under xvfb-run -a\n");
    return false;
  }
  wxTheApp->CallOnInit();
  return true;
}

} // namespace benchsupport
