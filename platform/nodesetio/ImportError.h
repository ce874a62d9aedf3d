#pragma once

#include "uasdk/Status_t.h"

#include <stdexcept>
#include <string>

namespace uasdk {
namespace nodesetimport {

// A problem in the file, with the place it was found.
class ImportError : public std::runtime_error
{
public:
  ImportError(Status_t status, const std::string& message, unsigned long line, unsigned long column = 0)
    : std::runtime_error(message), status(status), line(line), column(column)
  {}
  Status_t status;
  unsigned long line;
  unsigned long column;
};

} // namespace nodesetimport
} // namespace uasdk
