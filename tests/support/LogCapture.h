// Records every log line written while it lives (the raw message text, without time stamps).
#pragma once

#include <wx/log.h>

#include <algorithm>
#include <string>
#include <vector>

class LogCapture : public wxLog
{
public:
  LogCapture() { m_previous = wxLog::SetActiveTarget(this); }
  ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }

  // Lines that hold the text.
  int Count(const std::string& text) const
  {
    return static_cast<int>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
  }
  bool Has(const std::string& text) const { return Count(text) > 0; }
  void Clear() { lines.clear(); }

  std::vector<std::string> lines;

protected:
  void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
  {
    lines.push_back(message.utf8_string());
  }

private:
  wxLog* m_previous = nullptr;
};
