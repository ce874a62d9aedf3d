// Renders one template file into one output file. The output is rendered in memory first and
// written only when rendering succeeded, through a temporary file in the output folder renamed over
// the output, so a failed call leaves an earlier output file as it was (never empty or truncated).
#pragma once

#include "codegen/engine/Jinja2CppLight.h"

#include <string>

namespace codegen {

enum class TemplateFileResult
{
  Written,
  OutputFolderUnusable, // the output's folder is missing, not a folder or not writable; the template is not read
  TemplateUnreadable,   // the template file is missing, not a regular file or cannot be read
  RenderFailed,         // the template engine refused the text or a value was missing
  WriteFailed           // the output could not be written or put in place
};

// The template text of a file: its lines in order, each followed by one "\n" (also a last line
// without a line end); an empty file gives an empty text. False when the file cannot be read.
bool ReadTemplateText(const std::string& path, std::string& text);

// Reads the template file into tmpl.templateText (the values stored on tmpl stay), renders it and
// writes the result to outputPath. On anything but Written, error tells why (for a render failure:
// the engine's message) and the output file is untouched.
TemplateFileResult RenderTemplateFile(const std::string& templatePath, const std::string& outputPath,
                                      Jinja2CppLight::Template& tmpl, std::string& error);

} // namespace codegen
