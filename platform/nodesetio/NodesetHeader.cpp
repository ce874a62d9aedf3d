// The namespace table, models and aliases of a UANodeSet file.
#include "nodesetio/NodesetHeader.h"

#include "xml/XmlNode.h"

#include <unordered_map>

namespace uasdk {
namespace nodesetimport {

using orvaxml::XmlNode;

bool NodesetHeader::IsHeaderRecord(const std::string& localName)
{
  // Only these four element names count as header records; any other element is left to the
  // caller.
  return localName == "NamespaceUris" || localName == "Models" || localName == "Aliases" || localName == "Extensions";
}

std::string NodesetHeader::KeptXml(const XmlNode& element)
{
  // The nodeset namespace is bound to the empty prefix, so kept elements serialize without a
  // prefix for it.
  return element.ToXml({{std::string(), nodesetxml::kNodeSetNamespace}});
}

// Only NamespaceUris and Aliases return true. Models, Extensions and any other name return false,
// though Models and Extensions are still read. Each Extensions child is appended to m_extensions
// as XML text.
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
  else if (r.localName == "Extensions")
  {
    for (const auto& c : r.children)
    {
      m_extensions += KeptXml(*c);
    }
  }
  return false;
}

void NodesetHeader::NamespaceUris(const XmlNode& r)
{
  // The file's namespace index 0 always maps to 0, and the k-th Uri the file lists maps to
  // table[k].
  std::vector<int32_t> table{0};
  m_fileUris.clear();
  const int32_t existing = static_cast<int32_t>(m_space.NamespaceUris().size());
  // Where each new URI stands among the new ones: a file may list tens of thousands.
  std::unordered_map<std::string, size_t> newIndex;
  // URIs already queued by an earlier NamespaceUris keep their slot, so a repeated URI reuses the
  // same index.
  for (size_t k = 0; k < m_newUris.size(); ++k)
  {
    newIndex.emplace(m_newUris[k], k);
  }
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
      const size_t k = newIndex.emplace(uri, m_newUris.size()).first->second;
      if (k == m_newUris.size())
      {
        m_newUris.push_back(uri);
      }
      index = existing + static_cast<int32_t>(k);
      // The table holds at most 65,535 URIs, the base namespace's included.
      if (index >= 0xFFFF)
      {
        throw ImportError(OpcUa_BadOutOfRange, "too many namespaces", c->line, c->column);
      }
    }
    table.push_back(index);
  }
  // All later ids of the file are translated through this table.
  m_remap = NamespaceRemap(table);
}

namespace {

// Missing attributes become empty strings. Both Model and RequiredModel elements share this
// reader.
template <typename Info>
void ModelAttributes(const XmlNode& m, Info& info)
{
  info.modelUri = m.AttributeOr("ModelUri", "");
  info.version = m.AttributeOr("Version", "");
  info.publicationDate = m.AttributeOr("PublicationDate", "");
  info.modelVersion = m.AttributeOr("ModelVersion", "");
  info.xmlSchemaUri = m.AttributeOr("XmlSchemaUri", "");
  info.accessRestrictions = m.AttributeOr("AccessRestrictions", "");
}

} // namespace

void NodesetHeader::ReadModels(const XmlNode& r)
{
  for (const auto& m : r.children)
  {
    if (m->localName != "Model")
    {
      continue;
    }
    ModelInfo_t model;
    ModelAttributes(*m, model);
    // A Model without a ModelUri is dropped together with its required models and role
    // permissions.
    if (model.modelUri.empty())
    {
      continue;
    }
    for (const auto& c : m->children)
    {
      if (c->localName == "RequiredModel")
      {
        RequiredModelInfo_t required;
        ModelAttributes(*c, required);
        model.requiredModels.push_back(required);
      }
      else if (c->localName == "RolePermissions" && !model.hasRolePermissions)
      {
        model.hasRolePermissions = true;
        for (const auto& p : c->children)
        {
          if (p->localName == "RolePermission")
          {
            const std::string* bits = p->Attribute("Permissions");
            // m_models.size() is the index this model takes when it is pushed after the loop, so
            // the push must stay last. Roles are stored as raw text here and parsed in Models().
            m_modelRoles.push_back(
              {m_models.size(), bits ? *bits : std::string(), bits != nullptr, p->text, p->line, p->column});
          }
        }
      }
    }
    m_models.push_back(model);
  }
}

// Each call copies the models and then resolves every role id and its Permissions text. A role
// without a Permissions attribute keeps the entry's default permissions, and an unparsable number
// throws.
std::vector<ModelInfo_t> NodesetHeader::Models() const
{
  std::vector<ModelInfo_t> models = m_models;
  for (const ModelRole& role : m_modelRoles)
  {
    ModelRolePermission_t entry;
    entry.roleId = Id(role.text, role);
    if (role.hasPermissions && !nodesetxml::ParseNumber(role.permissions, entry.permissions))
    {
      throw ImportError(OpcUa_BadDecodingError, "Permissions='" + role.permissions + "' is not a valid number",
                        role.line, role.column);
    }
    models[role.model].rolePermissions.push_back(entry);
  }
  return models;
}

void NodesetHeader::Aliases(const XmlNode& r)
{
  for (const auto& a : r.children)
  {
    if (a->localName == "Alias")
    {
      const std::string name = a->AttributeOr("Alias", "");
      // A repeated alias name overwrites the earlier target.
      m_aliases[name] = nodesetxml::Trim(a->text);
      // The length table and first-byte set only record which values occur. "HasComponent" marks
      // length 12 and the byte 'H', while an empty name marks only length 0.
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
