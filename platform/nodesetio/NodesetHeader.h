#pragma once

#include "nodesetio/ImportError.h"
#include "nodesetio/NodesetXmlNames.h"
#include "nodesetio/XmlValueCodec.h"

#include "uasdk/IAddressSpace_t.h"
#include "uasdk/ModelInfo_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/StatusCode.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvaxml {
class XmlNode;
} // namespace orvaxml

namespace uasdk {
namespace nodesetimport {

// What the records besides the nodes of a file declare (NamespaceUris, Models, Aliases), and how
// the ids and names its nodes write turn into those of the address space.
class NodesetHeader
{
public:
  explicit NodesetHeader(const IAddressSpace_t& space) : m_space(space) {}

  // The records of the file besides its nodes that the import reads.
  static bool IsHeaderRecord(const std::string& localName);

  // How the import keeps XML it does not interpret: standing alone, except for the UANodeSet
  // namespace as the default one.
  static std::string KeptXml(const orvaxml::XmlNode& element);

  // Takes in one such record; true when it changes what the ids of the file stand for.
  bool Read(const orvaxml::XmlNode& record);

  // A node id as the file writes it (an alias or a node id text), in address-space indexes.
  // At is where the text stands (anything with a line and a column), for the error.
  template <typename At>
  NodeId_t Id(const std::string& text, const At& at) const
  {
    std::string_view t = nodesetxml::TrimView(text);
    // Most texts are node ids: only a text as long as some alias, and starting as one, can be one.
    if (t.size() < m_aliasLengths.size() && m_aliasLengths[t.size()] &&
        (t.empty() || m_aliasFirsts[static_cast<unsigned char>(t[0])]))
    {
      auto alias = m_aliases.find(std::string(t));
      if (alias != m_aliases.end())
      {
        t = alias->second;
      }
    }
    NodeId_t id;
    if (!NodeId_t::Parse(t, id))
    {
      throw ImportError(OpcUa_BadNodeIdInvalid, "malformed node id '" + std::string(t) + "'", at.line, at.column);
    }
    uint16_t ns = 0;
    if (!m_remap.Map(id.NamespaceIndex(), ns))
    {
      throw ImportError(OpcUa_BadNodeIdInvalid,
                        "node id '" + std::string(t) + "' uses namespace index " + std::to_string(id.NamespaceIndex()) +
                          ", which the file's NamespaceUris do not declare",
                        at.line, at.column);
    }
    id.NamespaceIndex(ns);
    return id;
  }

  // A qualified name written "<file index>:<name>", in address-space indexes.
  template <typename At>
  void Qualified(const std::string& text, const At& at, uint16_t& ns, std::string& name) const
  {
    uint16_t fileIndex = 0;
    if (!nodesetxml::SplitQualifiedName(text, fileIndex, name) || !m_remap.Map(fileIndex, ns))
    {
      throw ImportError(OpcUa_BadBrowseNameInvalid,
                        "name '" + text + "' uses a namespace index the file does not declare", at.line, at.column);
    }
  }

  const NamespaceRemap& Remap() const { return m_remap; }
  // The file's namespace URIs the address space does not have yet, in the order of their indexes.
  const std::vector<std::string>& NewUris() const { return m_newUris; }
  // The models of the file with the role ids of their RolePermissions in address-space indexes.
  std::vector<ModelInfo_t> Models() const;
  // The content of the file's <Extensions> (its elements as KeptXml texts).
  const std::string& Extensions() const { return m_extensions; }
  // The URIs of the file's NamespaceUris (index 1 on), with where each stands.
  struct FileUri
  {
    std::string uri;
    unsigned long line;
    unsigned long column;
  };
  const std::vector<FileUri>& FileUris() const { return m_fileUris; }

private:
  void NamespaceUris(const orvaxml::XmlNode& r);
  void ReadModels(const orvaxml::XmlNode& r);
  void Aliases(const orvaxml::XmlNode& r);

  const IAddressSpace_t& m_space;
  NamespaceRemap m_remap{std::vector<int32_t>{0}};
  std::vector<std::string> m_newUris;
  std::unordered_map<std::string, std::string> m_aliases;
  std::vector<bool> m_aliasLengths; // [n]: some alias has n characters
  std::bitset<256> m_aliasFirsts;   // [c]: some alias starts with c
  // A <RolePermission> of a model, read once the aliases are known.
  struct ModelRole
  {
    size_t model = 0;
    std::string permissions;
    bool hasPermissions = false;
    std::string text;
    unsigned long line = 0;
    unsigned long column = 0;
  };
  std::vector<ModelInfo_t> m_models;
  std::vector<FileUri> m_fileUris;
  std::vector<ModelRole> m_modelRoles;
  std::string m_extensions;
};

} // namespace nodesetimport
} // namespace uasdk
