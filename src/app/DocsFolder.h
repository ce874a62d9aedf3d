// The documents folder installed beside the program.
#pragma once

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/string.h>

// The program's folder with its trailing separator, then "docs".
inline wxString DocsFolder()
{
  return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) +
         "docs";
}
