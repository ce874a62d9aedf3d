/*
 * Works out which files of the nodeset list a project nodeset file requires, and in what order a
 * server loads them, then copies them out. The constructor reads the project file's own model URIs
 * and marks them seen. It then gathers what those models require through RequiredModels and hands
 * each URI to Visit, which walks the list depth first and fills m_sources and m_files in step.
 * CopyInto only reads that state and adds the project file as the last pair.
 */
#include "codegen/generators/RequiredNodesets.h"

#include "tree/NodesetHead.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"
#include "tree/VezavuvoDado.h"


#include <wx/log.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// The head of the file; one that does not read is logged and counts as empty.
NodesetHead ReadHead(const std::string& path)
{
  NodesetHead head = NodesetHead::Read(path);
  if (!head.readable)
  {
    wxLogMessage("RequiredNodesets Failed to read:%s %s", toWxString(path), toWxString(head.error));
    // A default head has neither a model list nor a namespace table, so RequiredModels and
    // OwnModels both answer an empty list for it.
    return NodesetHead();
  }
  return head;
}

} // namespace

RequiredNodesets::RequiredNodesets(const std::string& projectFile,
                                   const std::map<std::string, std::string>& nodesetList,
                                   const std::string& nodesetFolder)
  : m_projectFile(projectFile), m_list(nodesetList), m_folder(nodesetFolder)
{
  // The project supplies its own models: a listed nodeset that requires one of them back does not
  // bring in the listed copy.
  const std::vector<std::string> own = OwnModels(projectFile);
  m_seen.insert(own.begin(), own.end());
  std::vector<std::string> required;
  // With no own model URI the file is read once with the empty URI, which accepts every Model
  // element. A file with no Model elements at all then yields every nonempty URI of its namespace
  // table.
  for (const std::string& model : own.empty() ? std::vector<std::string>{std::string()} : own)
    for (const std::string& uri : RequiredModels(projectFile, model))
      required.push_back(uri);
  for (const std::string& uri : required)
    Visit(uri);
}

RequiredNodesets::RequiredNodesets(const std::string& projectFile)
  : RequiredNodesets(projectFile, VezavuvoDado::GetNodesetURIToFileMap(),
                     std::filesystem::path(VezavuvoDado::GetNodesetConfigPath()).parent_path().string())
{}

// Depth first: what a listed model requires is placed before it.
void RequiredNodesets::Visit(const std::string& uri)
{
  const auto listed = m_list.find(uri);
  // Returns for the base namespace, for a URI the list lacks or maps to an empty name, and for one
  // already in m_seen. Inserting before recursing is what ends a cycle such as A requiring B
  // requiring A.
  if (uri == OPCUtils::OPCUA_NAMESPACE_URI || listed == m_list.end() || listed->second.empty() ||
      !m_seen.insert(uri).second)
    return;
  const std::string source = (std::filesystem::path(m_folder) / listed->second).string();
  // Recursing before appending gives requirement-first order: if A requires B and B requires C,
  // the files come out as C, B, A.
  for (const std::string& further : RequiredModels(source, uri))
    Visit(further);
  if (std::find(m_sources.begin(), m_sources.end(), source) != m_sources.end())
    return;
  // A name equal to the project file's would be replaced by the project copy in CopyInto. A
  // skipped URI stays in m_seen.
  const std::string name = std::filesystem::path(listed->second).filename().string();
  // Two listed files of one name in different folders would overwrite each other in the output.
  if (name.empty() || name == PROJECT_NODESET_FILE || std::find(m_files.begin(), m_files.end(), name) != m_files.end())
  {
    wxLogMessage("RequiredNodesets Skipped:%s for:%s", toWxString(listed->second), toWxString(uri));
    return;
  }
  m_sources.push_back(source);
  m_files.push_back(name);
}

std::vector<std::string> RequiredNodesets::RequiredModels(const std::string& file, const std::string& modelUri)
{
  const NodesetHead head = ReadHead(file);
  std::vector<std::string> required;
  bool found = false;
  if (head.models)
  {
    for (const auto& model : head.models->children)
    {
      if (model->localName != "Model" || (!modelUri.empty() && model->AttributeOr("ModelUri", "") != modelUri))
        continue;
      found = true;
      for (const auto& child : model->children)
      {
        const std::string* uri = child->localName == "RequiredModel" ? child->Attribute("ModelUri") : nullptr;
        if (uri && !uri->empty())
          required.push_back(*uri);
      }
    }
  }
  // Used only when no Model element matched. The model's own URI is left out, and duplicates are
  // absorbed later by Visit's m_seen.
  if (!found && head.namespaceUris)
  {
    for (const auto& entry : head.namespaceUris->children)
      if (entry->localName == "Uri" && entry->text != modelUri)
        required.push_back(entry->text);
  }
  return required;
}

std::vector<std::string> RequiredNodesets::OwnModels(const std::string& file)
{
  const NodesetHead head = ReadHead(file);
  std::vector<std::string> own;
  if (head.models)
    for (const auto& model : head.models->children)
      if (model->localName == "Model" && !model->AttributeOr("ModelUri", "").empty())
        own.push_back(model->AttributeOr("ModelUri", ""));
  return own;
}

bool RequiredNodesets::CopyInto(const std::string& outputDir, const char* caller) const
{
  bool result = true;
  // Working copies let the const method append the project file as the last pair, so sources[i] is
  // always copied under files[i].
  std::vector<std::string> sources = m_sources;
  std::vector<std::string> files = m_files;
  sources.push_back(m_projectFile);
  files.push_back(PROJECT_NODESET_FILE);
  std::vector<std::string> copied;
  for (size_t i = 0; i < files.size(); ++i)
  {
    const std::string target = (std::filesystem::path(outputDir) / files[i]).string();
    std::error_code error;
    // The error_code overload reports failure without throwing, so later files are still copied.
    std::filesystem::copy_file(sources[i], target, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
    {
      wxLogMessage("%s Failed to copy:%s to:%s", caller, toWxString(sources[i]), toWxString(target));
      result = false;
    }
    // A server cannot load a file that is not there; the project's own file is always named.
    if (!error || i + 1 == files.size())
      copied.push_back(files[i]);
  }
  const std::string orderFile = (std::filesystem::path(outputDir) / LOAD_ORDER_FILE).string();
  std::ofstream order(orderFile, std::ios::binary | std::ios::trunc);
  for (const std::string& file : copied)
    order << file << '\n';
  order.close();
  // Checked after close, so a file that could not be opened fails here as well.
  if (!order)
  {
    wxLogMessage("%s Failed to write:%s", caller, toWxString(orderFile));
    result = false;
  }
  return result;
}
