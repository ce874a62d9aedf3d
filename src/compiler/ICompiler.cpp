/*
 * Wraps SaveToExternaFileAllNodes so that any exception becomes false with a log line. Otherwise
 * the result is logged as 1 or 0 and returned.
 */
#include "compiler/ICompiler.h"

#include <wx/log.h>

bool ICompiler::SaveNodesetAllNodesToExternal(const char* filePath)
{
  bool result = false;
  try
  {
    result = SaveToExternaFileAllNodes(filePath);
  }
  catch (...)
  {
    wxLogMessage("%s", "ICompiler::SaveNodesetAllNodesToExternal error catched..Bailing out.");
    return false;
  }
  wxLogMessage("ICompiler::SaveNodesetAllNodesToExternal() end - retval:%d", result ? 1 : 0);
  return result;
}
