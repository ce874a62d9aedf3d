#pragma once

#include "uasdk/RefCounted_t.h"
#include "uasdk/IRefCount_t.h"
#include "uasdk/Status_t.h"
#include "uasdk/String_t.h"

#include <string>

namespace uasdk {

// A file named by its path, read by an import or written by an export.
class StdFile_t : public RefCounted_t<IRefCount_t>
{
public:
  StdFile_t() = default;

  // Names the file. The file is opened when it is read or written; BadInvalidArgument for an
  // empty path.
  Status_t Initialise(bool writable, const String_t& path);
  Status_t Initialise(bool writable, const std::string& path);

  const std::string& Path() const { return m_path; }
  bool Writable() const { return m_writable; }

private:
  std::string m_path;
  bool m_writable = false;
};

} // namespace uasdk
