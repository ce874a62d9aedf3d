// Test stub: the server-side SDK interface the generated projects call and the platform layer lacks.
#pragma once

#include <string>

namespace uasdk {

enum LogLevel_t
{
  LOG_LEVEL_ERROR = 0,
  LOG_LEVEL_WARNING = 1,
  LOG_LEVEL_INFO = 2,
  LOG_LEVEL_DEBUG = 3,
};

class ILogListener_t
{
public:
  virtual ~ILogListener_t() = default;
  virtual void Log(LogLevel_t level, const std::string& message) = 0;
};

} // namespace uasdk
