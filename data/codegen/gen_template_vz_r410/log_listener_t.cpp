/*
 * Prints each server log line at or below the configured level to standard output, tagged with its
 * level's name.
 */
#include "log_listener_t.h"

#include <iostream>

LogListener_t::LogListener_t(uasdk::LogLevel_t maxLevel) : m_maxLevel(maxLevel) {}

void LogListener_t::Log(uasdk::LogLevel_t level, const uasdk::String_t& message)
{
  if (level > m_maxLevel)
    return;
  static const char* const names[] = {"ERROR", "WARNING", "INFO", "DEBUG"};
  // Masking with 3 keeps the index within the four names.
  std::cout << "[" << names[static_cast<int>(level) & 3] << "] " << message.ToStdString() << std::endl;
}
