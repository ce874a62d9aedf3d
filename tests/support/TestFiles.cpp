/*
 * Finds the running binary through /proc/self/exe, reads the installed nodeset list and whole
 * files, and manages scratch space. ScratchRoot creates a single, uniquely named root per process
 * on first call, through a function-local static Root. NewScratchFolder, WriteTempFile and
 * ScratchFolder all place their files below that root, and it is removed at exit.
 */
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testfiles {

namespace {

std::string ProgramPath()
{
  std::error_code error;
  // Returns an empty path when the link cannot be read; ProgramFolder handles that case.
  return fs::read_symlink("/proc/self/exe", error).string();
}

// Made once per process, removed at exit: a static object's destructor runs after the tests
// (and after a benchmark's main) whatever main the binary has.
class Root
{
public:
  Root()
  {
    const std::string program = fs::path(ProgramPath()).filename().string();
    // The program name keeps the roots of different binaries apart, and mkdtemp replaces the
    // trailing XXXXXX in place, so the unique name ends up in pattern.
    std::string pattern = (fs::path(testing::TempDir()) / ("orva_" + program + "_XXXXXX")).string();
    // On failure m_path stays empty, which ScratchRoot turns into an exception.
    if (mkdtemp(pattern.data()))
      m_path = pattern;
  }
  ~Root()
  {
    std::error_code ignored;
    if (!m_path.empty())
      fs::remove_all(m_path, ignored);
  }
  Root(const Root&) = delete;
  Root& operator=(const Root&) = delete;

  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
};

} // namespace

std::string ProgramFolder()
{
  const std::string path = ProgramPath();
  // Falls back to the current folder when the program path is unknown.
  return path.empty() ? std::string(".") : fs::path(path).parent_path().string();
}

std::string NodesetFolder() { return ProgramFolder() + "/nodeset"; }

std::string NodesetPath(const std::string& fileName) { return NodesetFolder() + "/" + fileName; }

std::vector<std::pair<std::string, std::string>> InstalledList()
{
  std::vector<std::pair<std::string, std::string>> entries;
  std::ifstream in(NodesetFolder() + "/nodesets.cfg");
  std::string line;
  while (std::getline(in, line))
  {
    const auto comma = line.find(',');
    if (comma == std::string::npos)
      continue;
    std::string file = line.substr(comma + 1);
    // Trailing carriage returns and spaces are stripped from the file name only, so CRLF lists
    // read the same; the URI is kept as written.
    while (!file.empty() && (file.back() == '\r' || file.back() == ' '))
      file.pop_back();
    entries.emplace_back(line.substr(0, comma), file);
  }
  return entries;
}

std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadSavedNodeset(const std::string& path)
{
  std::string text = ReadFile(path);
  const std::string attribute = "LastModified=\"";
  const size_t at = text.find(attribute);
  if (at != std::string::npos)
  {
    const size_t value = at + attribute.size();
    // Only the first LastModified value is emptied, and its quotes stay: LastModified="x" becomes
    // LastModified="".
    text.erase(value, text.find('"', value) - value);
  }
  return text;
}

void WriteFile(const std::string& path, const std::string& content)
{
  // The temporary stream writes and closes within one statement, and no failure is reported.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string ScratchRoot()
{
  // Constructed on the first call and destroyed at process exit, which removes the root and all it
  // holds.
  static const Root root;
  if (root.Path().empty())
    throw std::runtime_error("no scratch root below " + testing::TempDir());
  return root.Path();
}

std::string NewScratchFolder(const std::string& name)
{
  const fs::path folder = fs::path(ScratchRoot()) / name;
  std::error_code ignored;
  // An existing folder of that name is deleted first, so each call starts with an empty folder.
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  return folder.string();
}

std::string WriteTempFile(const std::string& name, const std::string& content)
{
  const std::string path = (fs::path(ScratchRoot()) / name).string();
  WriteFile(path, content);
  return path;
}

ScratchFolder::ScratchFolder(const std::string& name) : m_path(NewScratchFolder(name)) {}

ScratchFolder::~ScratchFolder()
{
  std::error_code ignored;
  fs::remove_all(m_path, ignored);
}

std::string ScratchFolder::Write(const std::string& fileName, const std::string& content) const
{
  const std::string path = m_path + "/" + fileName;
  WriteFile(path, content);
  return path;
}

} // namespace testfiles
