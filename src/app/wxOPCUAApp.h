// The application object: creates the main window at start and does nothing else.
#pragma once

#include <wx/app.h>

class wxOPCUAApp : public wxApp
{
public:
  bool OnInit() override;
  ~wxOPCUAApp() override = default;
};
