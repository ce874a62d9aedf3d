/*
 * Keeps the path and write flag of a file after rejecting an empty path; the String_t overload
 * converts and delegates.
 */
#include "nodesetio/StdFile_t.h"

#include "uasdk/StatusCode.h"

namespace uasdk {

Status_t StdFile_t::Initialise(bool writable, const String_t& path) { return Initialise(writable, path.ToStdString()); }

Status_t StdFile_t::Initialise(bool writable, const std::string& path)
{
  if (path.empty())
  {
    return OpcUa_BadInvalidArgument;
  }
  m_path = path;
  m_writable = writable;
  return OpcUa_Good;
}

} // namespace uasdk
