// Shared by the nodeset manager tests: the installed nodeset folder, scratch folders with nodeset
// lists of their own, and small nodeset files written on the fly.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace nodesetfiles {

// Starts the toolkit's base library once (the program's paths are read through it).
void EnsureWxBase();

std::string ProgramFolder();
// The nodeset folder beside the program and its list.
std::string InstalledFolder();
std::string InstalledPath(const std::string& fileName);
// URI to file name, in file order (the installed list).
std::vector<std::pair<std::string, std::string>> InstalledList();

// A fresh folder of its own for one test; removed by the destructor.
class ScratchFolder
{
public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return m_path; }
  std::string Write(const std::string& fileName, const std::string& content) const;
  // Copies an installed nodeset into the folder (same name).
  std::string CopyInstalled(const std::string& fileName) const;
  // Writes "nodesets.cfg" with these URI,file lines.
  void WriteList(const std::vector<std::pair<std::string, std::string>>& entries) const;

private:
  std::string m_path;
};

// A UANodeSet document with these namespace URIs (none: no NamespaceUris element), an optional
// Models block and the node elements given as text.
std::string Nodeset(const std::vector<std::string>& namespaceUris, const std::string& models, const std::string& nodes);
// A Model element for modelUri requiring the given models.
std::string Model(const std::string& modelUri, const std::vector<std::string>& required);

std::string ReadFile(const std::string& path);

// A small stand-in for the OPC UA base nodeset: the reference types, base types, data types,
// the Root and Objects folders and the namespace array, enough for the manager and the decompiler.
std::string MiniBase();
// Mini base in the folder, listed under the base URI, plus the given URI,file lines.
void WriteMiniList(const ScratchFolder& folder, const std::vector<std::pair<std::string, std::string>>& more);

} // namespace nodesetfiles
