// Writes the server's log lines to standard output. The server holds it through a handle: make it
// as uasdk::SafeRefCount_t<LogListener_t>.
#pragma once

#include "uasdk/ILogListener_t.h"
#include "uasdk/String_t.h"

class LogListener_t : public uasdk::ILogListener_t
{
public:
  explicit LogListener_t(uasdk::LogLevel_t maxLevel);
  void Log(uasdk::LogLevel_t level, const uasdk::String_t& message) override;

private:
  uasdk::LogLevel_t m_maxLevel;
};
