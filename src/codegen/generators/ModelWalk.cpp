#include "codegen/generators/ModelWalk.h"

#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include <wx/log.h>

ModelWalk::ModelWalk(const ModelDesign* model) : m_model(model)
{
  if (!m_model)
    return;
  m_objectTypes.reserve(m_model->ObjectType().size());
  for (const ObjectTypeDesign& type : m_model->ObjectType())
    m_objectTypes.emplace(Key(OPCUtils::GetNamespace(&type), OPCUtils::GetStringId(&type)), &type);
}

std::string ModelWalk::Key(const std::string& namespaceUri, const std::string& stringId)
{
  std::string key = namespaceUri;
  key += '\n';
  key += stringId;
  return key;
}

std::vector<const ObjectTypeDesign*>
ModelWalk::UserObjectTypes(const std::map<std::string, std::string>& nodesetList) const
{
  std::vector<const ObjectTypeDesign*> types;
  if (!m_model)
    return types;
  const std::set<std::string> userUris = OPCUtils::GetProjectURISet(m_model, nodesetList);
  for (const ObjectTypeDesign& type : m_model->ObjectType())
  {
    if (userUris.count(OPCUtils::GetNamespace(&type)) != 0)
      types.push_back(&type);
  }
  return types;
}

const ObjectTypeDesign* ModelWalk::FindObjectType(const std::string& stringId, const std::string& namespaceUri) const
{
  const auto found = m_objectTypes.find(Key(namespaceUri, stringId));
  return found == m_objectTypes.end() ? nullptr : found->second;
}

std::vector<const ObjectTypeDesign*> ModelWalk::BaseTypes(const ObjectTypeDesign& type) const
{
  std::vector<const ObjectTypeDesign*> chain;
  std::unordered_set<const ObjectTypeDesign*> visited{&type};
  const ObjectTypeDesign* current = &type;
  while (true)
  {
    const std::string baseName = OPCUtils::GetName(current->BaseType(), OPCUtils::NOT_PRESENT);
    const std::string baseNamespace = OPCUtils::GetNamespaceT(current->BaseType());
    wxLogMessage(" - NodeTypeObjectType baseType:%s", toWxString(baseName));
    if (baseName.empty() || baseNamespace.empty() || baseName == OPCUtils::NOT_PRESENT ||
        baseNamespace == OPCUtils::NOT_PRESENT)
      break;
    const ObjectTypeDesign* base = FindObjectType(baseName, baseNamespace);
    if (!base)
      break;
    if (!visited.insert(base).second)
    {
      wxLogMessage(" - NodeTypeObjectType baseType:%s already visited: the base types form a cycle.",
                   toWxString(baseName));
      break;
    }
    chain.push_back(base);
    current = base;
  }
  return chain;
}

std::unique_ptr<ObjectTypeDesign> ModelWalk::WithInheritedChildren(const ObjectTypeDesign& type) const
{
  auto copy = std::make_unique<ObjectTypeDesign>(type);
  std::unordered_set<std::string> browseNames = ChildBrowseNames(*copy);
  for (const ObjectTypeDesign* base : BaseTypes(type))
    AppendDirectChildren(*base, *copy, browseNames);
  return copy;
}

std::unordered_set<std::string> ModelWalk::ChildBrowseNames(const NodeDesign& node)
{
  std::unordered_set<std::string> names;
  if (!node.Children().present())
    return names;
  const ListOfChildren& children = *node.Children();
  auto add = [&names](const NodeDesign& child) {
    if (child.BrowseName().present())
      names.insert(*child.BrowseName());
  };
  for (const auto& child : children.Object())
    add(child);
  for (const auto& child : children.Variable())
    add(child);
  for (const auto& child : children.Property())
    add(child);
  for (const auto& child : children.Method())
    add(child);
  return names;
}

namespace {

// Appends copies of the children the target does not have by browse name.
template <class Sequence>
void AppendNew(const Sequence& source, Sequence& target, std::unordered_set<std::string>& browseNames)
{
  for (const auto& child : source)
  {
    if (child.BrowseName().present() && !browseNames.insert(*child.BrowseName()).second)
      continue;
    target.push_back(child);
  }
}

} // namespace

void ModelWalk::AppendDirectChildren(const NodeDesign& source, NodeDesign& target,
                                     std::unordered_set<std::string>& browseNames)
{
  if (!target.Children().present())
    target.Children(ListOfChildren());
  if (!target.References().present())
    target.References(ListOfReferences());
  if (!source.Children().present())
    return;
  const ListOfChildren& from = *source.Children();
  ListOfChildren& to = *target.Children();
  AppendNew(from.Object(), to.Object(), browseNames);
  AppendNew(from.Property(), to.Property(), browseNames);
  AppendNew(from.Method(), to.Method(), browseNames);
  AppendNew(from.Variable(), to.Variable(), browseNames);
}

ChildNodes ModelWalk::Children(const NodeDesign& node)
{
  ChildNodes nodes;
  if (!node.Children().present())
    return nodes;
  const ListOfChildren& children = *node.Children();
  for (const auto& child : children.Object())
    nodes.objects.push_back(&child);
  for (const auto& child : children.Variable())
    nodes.variables.push_back(&child);
  for (const auto& child : children.Property())
    nodes.properties.push_back(&child);
  for (const auto& child : children.Method())
    nodes.methods.push_back(&child);
  return nodes;
}
