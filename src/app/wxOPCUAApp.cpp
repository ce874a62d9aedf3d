#include "app/wxOPCUAApp.h"

#include "app/ConsoleWindow.h"
#include "app/wxFrameMain.h"

#include <wx/image.h>

bool wxOPCUAApp::OnInit()
{
  wxInitAllImageHandlers();
  wxFrameMain* frame = new wxFrameMain(nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize);
  // A start-up that could not prepare its files has told the user and closed the window: the
  // program ends here instead of running a window that is already going away.
  if (frame->StartupFailed())
    return false;
  frame->Show();
  SetTopWindow(frame);
  ShowWindow(GetConsoleWindow(), SW_HIDE);
  return true;
}
