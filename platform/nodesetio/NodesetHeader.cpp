// The namespace table, models and aliases of a UANodeSet file.
#include "nodesetio/NodesetHeader.h"

#include "xml/XmlNode.h"

namespace uasdk {
namespace nodesetimport {

using orvaxml::XmlNode;

bool NodesetHeader::IsHeaderRecord(const std::string& localName)
{
  return localName == "NamespaceUris" || localName == "Models" || localName == "Aliases";
}

bool NodesetHeader::Read(const XmlNode& r)
{
  if (r.localName == "NamespaceUris")
  {
    NamespaceUris(r);
    return true;
  }
  if (r.localName == "Models")
  {
    ReadModels(r);
  }
  else if (r.localName == "Aliases")
  {
    Aliases(r);
    return true;
  }
  return false;
}

void NodesetHeader::NamespaceUris(const XmlNode& r)
{
  std::vector<int32_t> table{0};
  m_fileUris.clear();
  const int32_t existing = static_cast<int32_t>(m_space.NamespaceUris().size());
  for (const auto& c : r.children)
  {
    if (c->localName != "Uri")
    {
      continue;
    }
    const std::string uri = nodesetxml::Trim(c->text);
    m_fileUris.push_back({uri, c->line, c->column});
    int32_t index = m_space.FindNamespaceIndex(uri);
    if (index < 0)
    {
      // Added once the import succeeds; its index is known now.
      size_t k = 0;
      while (k < m_newUris.size() && m_newUris[k] != uri)
      {
        ++k;
      }
      if (k == m_newUris.size())
      {
        m_newUris.push_back(uri);
      }
      index = existing + static_cast<int32_t>(k);
      if (index > 0xFFFF)
      {
        throw ImportError(OpcUa_BadOutOfRange, "too many namespaces", c->line, c->column);
      }
    }
    table.push_back(index);
  }
  m_remap = NamespaceRemap(table);
}

void NodesetHeader::ReadModels(const XmlNode& r)
{
  for (const auto& m : r.children)
  {
    if (m->localName != "Model")
    {
      continue;
    }
    ModelInfo_t model;
    model.modelUri = m->AttributeOr("ModelUri", "");
    model.version = m->AttributeOr("Version", "");
    model.publicationDate = m->AttributeOr("PublicationDate", "");
    for (const auto& req : m->children)
    {
      if (req->localName == "RequiredModel")
      {
        model.requiredModels.push_back(
          {req->AttributeOr("ModelUri", ""), req->AttributeOr("Version", ""), req->AttributeOr("PublicationDate", "")});
      }
    }
    if (!model.modelUri.empty())
    {
      m_models.push_back(model);
    }
  }
}

void NodesetHeader::Aliases(const XmlNode& r)
{
  for (const auto& a : r.children)
  {
    if (a->localName == "Alias")
    {
      const std::string name = a->AttributeOr("Alias", "");
      m_aliases[name] = nodesetxml::Trim(a->text);
      if (m_aliasLengths.size() <= name.size())
      {
        m_aliasLengths.resize(name.size() + 1, false);
      }
      m_aliasLengths[name.size()] = true;
      if (!name.empty())
      {
        m_aliasFirsts.set(static_cast<unsigned char>(name[0]));
      }
    }
  }
}

} // namespace nodesetimport
} // namespace uasdk
