/*
 * Checks the output folder, reads the template file into one text, renders it with the values
 * already stored on the template, then hands the result to an atomic writer. The steps run in that
 * order and stop at the first failure, each with its own result and message. So the template is
 * never read when the folder is unusable, and nothing is written after a render error.
 */
#include "codegen/engine/TemplateFile.h"

#include "xml/XmlWriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace codegen {

namespace {

// The folder that must be writable: "out.cs" gives ".", "/out.cs" gives "/", "a/b/out.cs" gives
// "a/b". Only '/' counts as a separator.
std::string FolderOf(const std::string& path)
{
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Three checks in turn: the folder exists, it is a directory, and the process may add entries to
// it (write and search permission). The first failure sets error.
bool CanWriteInto(const std::string& folder, std::string& error)
{
  struct stat info
  {};
  if (::stat(folder.c_str(), &info) != 0)
  {
    error = "output folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode))
  {
    error = "output folder " + folder + " is not a folder";
    return false;
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
  {
    error = "output folder " + folder + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

} // namespace

bool ReadTemplateText(const std::string& path, std::string& text)
{
  struct stat info
  {};
  // Anything but a regular file, such as a folder, is refused before the stream is opened.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return false;
  std::ifstream file(path);
  if (!file.is_open())
    return false;
  text.clear();
  std::string line;
  // getline drops each line end and the loop adds one back, so "a\nb" and "a\nb\n" both give
  // "a\nb\n".
  while (std::getline(file, line))
  {
    text += line;
    text += '\n';
  }
  // Reaching the end sets the fail state as a normal end; only bad() marks a real read error.
  return !file.bad();
}

TemplateFileResult RenderTemplateFile(const std::string& templatePath, const std::string& outputPath,
                                      Jinja2CppLight::Template& tmpl, std::string& error)
{
  if (!CanWriteInto(FolderOf(outputPath), error))
    return TemplateFileResult::OutputFolderUnusable;
  std::string text;
  if (!ReadTemplateText(templatePath, text))
  {
    error = "cannot read template file " + templatePath;
    return TemplateFileResult::TemplateUnreadable;
  }
  // Only the text is replaced; the values stored on tmpl before the call stay for this render.
  tmpl.templateText = std::move(text);
  std::string rendered;
  try
  {
    // render parses everything before producing text, so on an error rendered stays empty and the
    // write below is skipped.
    rendered = tmpl.render();
  }
  catch (const Jinja2CppLight::render_error& e)
  {
    error = e.what();
    return TemplateFileResult::RenderFailed;
  }
  if (!orvaxml::WriteFileAtomically(outputPath, rendered, error))
    return TemplateFileResult::WriteFailed;
  return TemplateFileResult::Written;
}

} // namespace codegen
