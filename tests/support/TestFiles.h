// The files every test binary needs: the program folder and the data tree installed beside it,
// reading and writing whole files, and scratch folders. All scratch folders of a test process lie
// below one root of its own, which goes with everything in it when the process ends, so tests of
// one suite can run side by side in several processes and nothing is left behind.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testfiles {

// The folder of the running program (the data tree is installed beside the test binaries).
std::string ProgramFolder();
// The installed nodeset folder beside the program, and a file in it.
std::string NodesetFolder();
std::string NodesetPath(const std::string& fileName);
// The installed nodeset list: URI and file name of every line with a comma, in file order.
std::vector<std::pair<std::string, std::string>> InstalledList();

// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// A nodeset file as bytes with the time of its save (the root's LastModified value) taken out, so
// two saves of the same project compare equal.
std::string ReadSavedNodeset(const std::string& path);
// Replaces the file with the content.
void WriteFile(const std::string& path, const std::string& content);

// This process's scratch root below the test temporary directory: made on first use, removed with
// all it holds when the process ends.
std::string ScratchRoot();
// A fresh, empty folder of that name below the scratch root (emptied when it is there already).
std::string NewScratchFolder(const std::string& name);
// Writes the content to a file of that name in the scratch root; the file's path.
std::string WriteTempFile(const std::string& name, const std::string& content);

// A fresh folder below the scratch root for one test, removed by the destructor.
class ScratchFolder
{
public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return m_path; }
  // Writes the file into the folder; its path.
  std::string Write(const std::string& fileName, const std::string& content) const;

private:
  std::string m_path;
};

} // namespace testfiles
