// The warnings and critical messages the GUI toolkit writes to its log (GTK's own checks, such as
// a widget given a size it cannot take) while the capture lives; they still reach standard error.
#pragma once

#include <string>
#include <vector>

class ToolkitWarnings
{
public:
  ToolkitWarnings();
  ~ToolkitWarnings();
  ToolkitWarnings(const ToolkitWarnings&) = delete;
  ToolkitWarnings& operator=(const ToolkitWarnings&) = delete;

  // "<domain>-<LEVEL> <message>" for each one written since the capture began or was last cleared.
  std::vector<std::string> Lines() const;
  void Clear();
};
