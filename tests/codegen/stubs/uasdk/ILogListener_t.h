// Server interface of the SDK (test stand-in): receives the server's log lines. The server holds
// its listener through a handle, so an implementation counts its references (IRefCount_t).
#pragma once

#include "uasdk/IRefCount_t.h"
#include "uasdk/String_t.h"

namespace uasdk {

enum LogLevel_t
{
  LOG_LEVEL_ERROR = 0,
  LOG_LEVEL_WARNING = 1,
  LOG_LEVEL_INFO = 2,
  LOG_LEVEL_DEBUG = 3,
};

class ILogListener_t : public IRefCount_t
{
public:
  virtual void Log(LogLevel_t level, const String_t& message) = 0;
};

} // namespace uasdk
