// What the main window's commands share to report a failure raised below them.
#pragma once

#include "tree/StringHelper.h"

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
    text = toWxString(error);
  }
  catch (const char* error)
  {
    text = toWxString(error ? error : "");
  }
  catch (const std::exception& error)
  {
    text = toWxString(error.what());
  }
  return false;
}
