#include "app/wxOPCUAApp.h"

#include "app/ConsoleWindow.h"
#include "app/wxFrameMain.h"

#include <wx/image.h>

#include <clocale>
#include <cstring>
#include <langinfo.h>

bool wxOPCUAApp::OnInit()
{
  // The program's narrow texts (model, paths, log arguments) are UTF-8. The conversions the toolkit
  // makes on its own follow the C library's character type, which a "C" environment leaves at
  // ASCII: use UTF-8 there too, keeping the rest of the user's locale.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
    std::setlocale(LC_CTYPE, "C.UTF-8");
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
