// Writes the server's log lines to standard output.
#pragma once

#include "uasdk/ILogListener_t.h"

#include <string>

class LogListener_t : public uasdk::ILogListener_t
{
public:
  explicit LogListener_t(uasdk::LogLevel_t maxLevel);
  void Log(uasdk::LogLevel_t level, const std::string& message) override;

private:
  uasdk::LogLevel_t m_maxLevel;
};
