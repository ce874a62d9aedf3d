// The program's entry: the toolkit creates the application object and runs it.
#include "app/wxOPCUAApp.h"

wxIMPLEMENT_APP(wxOPCUAApp);
