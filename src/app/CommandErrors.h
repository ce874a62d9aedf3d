// What the main window's commands share to report a failure raised below them.
#pragma once

#include <wx/string.h>

#include <exception>
#include <string>

// Runs a command step and catches the error texts raised below it: a std::string as the layers
// raise them, a C string, or a standard exception from the model document's library. True when
// the step ran to its end; otherwise the text says why.
template <class Body>
bool CatchText(Body body, wxString& text)
{
  try
  {
    body();
    return true;
  }
  catch (const std::string& error)
  {
    text = wxString::FromUTF8(error.c_str());
    if (text.empty() && !error.empty())
      text = wxString(error.c_str(), wxConvLibc);
  }
  catch (const char* error)
  {
    text = wxString(error ? error : "", wxConvLibc);
  }
  catch (const std::exception& error)
  {
    text = wxString(error.what(), wxConvLibc);
  }
  return false;
}
