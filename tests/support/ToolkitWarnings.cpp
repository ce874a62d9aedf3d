/*
 * Collects GLib's warning, critical and error log records while a ToolkitWarnings object lives,
 * and still hands every record to GLib's default writer so it reaches standard error. The first
 * construction looks up GLib's writer functions at run time and installs Record as the
 * process-wide writer. Each construction then clears the shared list and points the sink at it,
 * and destruction only unhooks the sink. The sink pointer and the list are touched only under one
 * mutex, and Lines hands out a copy.
 */
#include "support/ToolkitWarnings.h"

#include <dlfcn.h>
#include <sys/types.h>

#include <cstring>
#include <mutex>

namespace {

// The parts of GLib's structured log interface used here (GLib is loaded with the toolkit).
struct LogField
{
  const char* key;
  const void* value;
  ssize_t length;
};
using LogWriter = int (*)(int level, const LogField* fields, size_t count, void* data);
using SetLogWriter = void (*)(LogWriter writer, void* data, void (*release)(void*));

constexpr int kLevelError = 1 << 2;
constexpr int kLevelCritical = 1 << 3;
constexpr int kLevelWarning = 1 << 4;

std::mutex lock;
std::vector<std::string>* sink = nullptr; // while a capture lives
LogWriter standardWriter = nullptr;

std::string Field(const LogField* fields, size_t count, const char* key)
{
  for (size_t i = 0; i < count; ++i)
    if (std::strcmp(fields[i].key, key) == 0 && fields[i].value)
    {
      const char* text = static_cast<const char*>(fields[i].value);
      // A negative length marks a nul-terminated value, as GLib's structured log fields define it.
      return fields[i].length < 0 ? std::string(text) : std::string(text, static_cast<size_t>(fields[i].length));
    }
  return std::string();
}

int Record(int level, const LogField* fields, size_t count, void* data)
{
  if (level & (kLevelError | kLevelCritical | kLevelWarning))
  {
    // A record with several level bits set is named by the most severe one.
    const char* name = (level & kLevelError) ? "ERROR" : (level & kLevelCritical) ? "CRITICAL" : "WARNING";
    std::lock_guard<std::mutex> guard(lock);
    if (sink)
      sink->push_back(Field(fields, count, "GLIB_DOMAIN") + "-" + name + " " + Field(fields, count, "MESSAGE"));
  }
  return standardWriter(level, fields, count, data);
}

// GLib takes one log writer per process: it is set on the first capture and stays.
void InstallWriter()
{
  static bool installed = false;
  if (installed)
    return;
  // Set before the lookups, so a process without GLib loaded tries once, installs nothing and
  // records nothing.
  installed = true;
  auto set = reinterpret_cast<SetLogWriter>(dlsym(RTLD_DEFAULT, "g_log_set_writer_func"));
  standardWriter = reinterpret_cast<LogWriter>(dlsym(RTLD_DEFAULT, "g_log_writer_default"));
  if (set && standardWriter)
    set(&Record, nullptr, nullptr);
}

std::vector<std::string> captured;

} // namespace

ToolkitWarnings::ToolkitWarnings()
{
  InstallWriter();
  std::lock_guard<std::mutex> guard(lock);
  captured.clear();
  sink = &captured;
}

ToolkitWarnings::~ToolkitWarnings()
{
  std::lock_guard<std::mutex> guard(lock);
  sink = nullptr;
}

std::vector<std::string> ToolkitWarnings::Lines() const
{
  std::lock_guard<std::mutex> guard(lock);
  return captured;
}

void ToolkitWarnings::Clear()
{
  std::lock_guard<std::mutex> guard(lock);
  captured.clear();
}
