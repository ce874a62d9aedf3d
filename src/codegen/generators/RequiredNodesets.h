// The listed nodesets (the nodeset list file "nodesets.cfg" and the files beside it) that a project
// nodeset file requires, directly or through the listed nodesets it requires, in the order a server
// loads them: a nodeset after the nodesets it requires, each once. The OPC UA base nodeset is left
// out (every server has it), and so are the project's own models and what the list does not hold.
// Both server generators copy these files beside "project_nodeset.xml" and write their load order
// into "nodesets_load_order.txt" (one file name a line, "project_nodeset.xml" last), which the
// generated servers read when they start.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

class RequiredNodesets
{
public:
  static constexpr const char* LOAD_ORDER_FILE = "nodesets_load_order.txt";
  static constexpr const char* PROJECT_NODESET_FILE = "project_nodeset.xml";

  // projectFile: the project nodeset file; nodesetList and nodesetFolder: the nodeset list (namespace
  // URI to file name) and the folder its files are in.
  RequiredNodesets(const std::string& projectFile, const std::map<std::string, std::string>& nodesetList,
                   const std::string& nodesetFolder);
  // The same from the nodeset folder beside the program.
  explicit RequiredNodesets(const std::string& projectFile);

  // The names of the required files as they are copied (the listed file names without folders), in
  // load order.
  const std::vector<std::string>& Files() const { return m_files; }

  // Copies the project nodeset file as "project_nodeset.xml" and the required files into the output
  // folder (replacing files of the same names) and writes the load order of the copied files there
  // (the project's file last, always named). Answers false,
  // after a log line naming the caller, when a file could not be copied or written; the other files
  // are still copied.
  bool CopyInto(const std::string& outputDir, const char* caller) const;

  // The model URIs that the file's model of that URI requires (its RequiredModel elements, in
  // document order). A file without that model answers the URIs of its namespace table instead (old
  // nodesets declare no models). An unreadable file answers none.
  static std::vector<std::string> RequiredModels(const std::string& file, const std::string& modelUri);
  // The URIs of the models the file declares.
  static std::vector<std::string> OwnModels(const std::string& file);

private:
  void Visit(const std::string& uri);

  std::string m_projectFile;
  std::map<std::string, std::string> m_list;
  std::string m_folder;
  std::set<std::string> m_seen;       // walked or being walked: a cycle of requirements ends
  std::vector<std::string> m_sources; // full paths of the files, in load order
  std::vector<std::string> m_files;
};
