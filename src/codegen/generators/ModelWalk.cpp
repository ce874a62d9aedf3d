/*
 * Indexes the model once at construction: its object types, every child declaration beneath them,
 * and the reference types counted as hierarchical, all keyed by namespace URI plus string id.
 * InstanceChildren uses these indexes to gather a node's children, from its own Children list and
 * from hierarchical forward references to declarations elsewhere, each child once with the
 * reference types that reach it. WithInheritedChildren copies an object type and appends the
 * children of its base types that the copy lacks by browse name, walking the chain BaseTypes
 * returns. The indexes hold pointers into the model, so the model must outlive the walk and stay
 * unchanged.
 */
#include "codegen/generators/ModelWalk.h"

#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include "uasdk/OpcUaIds.h"

#include <wx/log.h>

#include <algorithm>

namespace {

// A node id as a key: the namespace URI and the string id.
std::string IdKey(const std::string& namespaceUri, const std::string& stringId)
{
  // The line end between the parts keeps a URI "ab" with id "c" apart from a URI "a" with id "bc".
  std::string key = namespaceUri;
  key += '\n';
  key += stringId;
  return key;
}

std::string IdKey(const NodeDesign& node) { return IdKey(OPCUtils::GetNamespace(&node), OPCUtils::GetStringId(&node)); }

// The node id of the reference's target as a key.
std::string TargetKey(const Reference& reference)
{
  return IdKey(reference.TargetId().namespace_(), reference.TargetId().name());
}

} // namespace

ModelWalk::ModelWalk(const ModelDesign* model) : m_model(model)
{
  // With a null model every index stays empty, and UserObjectTypes answers an empty list.
  if (!m_model)
    return;
  m_objectTypes.reserve(m_model->ObjectType().size());
  for (const ObjectTypeDesign& type : m_model->ObjectType())
  {
    m_objectTypes.emplace(IdKey(type), &type);
    IndexDeclarations(type);
  }
  // A reference type is indexed when IsSameBaseTypeAncestor relates it to HierarchicalReferences
  // of the OPC UA namespace. Only targets reached through these types are followed by
  // InstanceChildren.
  const std::string hierarchical = std::to_string(uasdk::OpcUaId_HierarchicalReferences);
  for (const ReferenceTypeDesign& type : m_model->ReferenceType())
  {
    if (OPCUtils::IsSameBaseTypeAncestor(m_model, &type, hierarchical.c_str(), OPCUtils::OPCUA_NAMESPACE_URI.c_str(),
                                         NodeTypeReferenceType))
      m_hierarchical.insert(IdKey(type));
  }
}

template <class Visit>
void ModelWalk::ForEachChild(const NodeDesign& node, Visit visit)
{
  // The visiting order (objects, variables, properties, methods) fixes the order of the ChildNodes
  // lists and so the order of the generated blocks.
  if (!node.Children().present())
    return;
  const ListOfChildren& children = *node.Children();
  for (const auto& child : children.Object())
    visit(child, Kind::Object);
  for (const auto& child : children.Variable())
    visit(child, Kind::Variable);
  for (const auto& child : children.Property())
    visit(child, Kind::Property);
  for (const auto& child : children.Method())
    visit(child, Kind::Method);
}

void ModelWalk::Append(ChildNodes& nodes, const NodeDesign* child, Kind kind)
{
  // The kind says which design the child is.
  switch (kind)
  {
  case Kind::Object:
    // The casts hold only because each kind comes from the matching list in ForEachChild, either
    // directly or stored in m_declarations.
    nodes.objects.push_back(static_cast<const ObjectDesign*>(child));
    break;
  case Kind::Variable:
    nodes.variables.push_back(static_cast<const VariableDesign*>(child));
    break;
  case Kind::Property:
    nodes.properties.push_back(static_cast<const PropertyDesign*>(child));
    break;
  case Kind::Method:
    nodes.methods.push_back(static_cast<const MethodDesign*>(child));
    break;
  }
}

void ModelWalk::IndexDeclarations(const NodeDesign& node)
{
  ForEachChild(node, [this](const NodeDesign& child, Kind kind) {
    // emplace keeps the first declaration for a key, so a later node with the same id is dropped
    // from the index, though its own children are still visited.
    m_declarations.emplace(IdKey(child), Declaration{&child, kind});
    IndexDeclarations(child);
  });
}

std::vector<const ObjectTypeDesign*>
ModelWalk::UserObjectTypes(const std::map<std::string, std::string>& nodesetList) const
{
  std::vector<const ObjectTypeDesign*> types;
  if (!m_model)
    return types;
  // An object type is kept only when its namespace is one of the project's URIs, in the model's
  // order.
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
  const auto found = m_objectTypes.find(IdKey(namespaceUri, stringId));
  return found == m_objectTypes.end() ? nullptr : found->second;
}

std::vector<const ObjectTypeDesign*> ModelWalk::BaseTypes(const ObjectTypeDesign& type) const
{
  std::vector<const ObjectTypeDesign*> chain;
  std::unordered_set<const ObjectTypeDesign*> visited{&type};
  const ObjectTypeDesign* current = &type;
  // The walk stops at an absent base, at a base not among the model's object types, or at a
  // repeat. The chain lists the nearest base first: if C derives from B and B from A, BaseTypes(C)
  // gives B, A.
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
  // The copy is extended and the model's own type stays unchanged.
  auto copy = std::make_unique<ObjectTypeDesign>(type);
  std::unordered_set<std::string> browseNames = ChildBrowseNames(*copy);
  // Nearer bases come first, so a browse name already taken by the type or a nearer base shuts out
  // the same name in any farther base.
  for (const ObjectTypeDesign* base : BaseTypes(type))
    AppendDirectChildren(*base, *copy, browseNames);
  return copy;
}

std::unordered_set<std::string> ModelWalk::ChildBrowseNames(const NodeDesign& node)
{
  std::unordered_set<std::string> names;
  ForEachChild(node, [&names](const NodeDesign& child, Kind) {
    if (child.BrowseName().present())
      names.insert(*child.BrowseName());
  });
  return names;
}

namespace {

// Appends copies of the children the target does not have by browse name; the node ids (namespace
// and string id) of those appended go to the set.
template <class Sequence>
void AppendNew(const Sequence& source, Sequence& target, std::unordered_set<std::string>& browseNames,
               std::unordered_set<std::string>& appended)
{
  for (const auto& child : source)
  {
    // A child without a browse name is always appended. A child whose browse name is already in
    // the set is skipped.
    if (child.BrowseName().present() && !browseNames.insert(*child.BrowseName()).second)
      continue;
    target.push_back(child);
    appended.insert(IdKey(child));
  }
}

} // namespace

void ModelWalk::AppendDirectChildren(const NodeDesign& source, NodeDesign& target,
                                     std::unordered_set<std::string>& browseNames)
{
  // The target gets empty Children and References lists even when the source has nothing to add.
  if (!target.Children().present())
    target.Children(ListOfChildren());
  if (!target.References().present())
    target.References(ListOfReferences());
  if (!source.Children().present())
    return;
  const ListOfChildren& from = *source.Children();
  ListOfChildren& to = *target.Children();
  std::unordered_set<std::string> appended;
  // The order decides conflicts across kinds: when an object and a property of one base share a
  // browse name, only the object is appended.
  AppendNew(from.Object(), to.Object(), browseNames, appended);
  AppendNew(from.Property(), to.Property(), browseNames, appended);
  AppendNew(from.Method(), to.Method(), browseNames, appended);
  AppendNew(from.Variable(), to.Variable(), browseNames, appended);
  if (!source.References().present())
    return;
  for (const Reference& reference : source.References()->Reference())
  {
    // Only forward references to appended children are copied, so references to skipped children
    // stay out of the copy.
    if (!reference.IsInverse() && appended.count(TargetKey(reference)) != 0)
      target.References()->Reference().push_back(reference);
  }
}

ChildNodes ModelWalk::InstanceChildren(const NodeDesign& declaration) const
{
  ChildNodes nodes;
  // The declaration's forward references, by the node id of their target.
  std::vector<std::pair<std::string, const Reference*>> forward;
  if (declaration.References().present())
  {
    for (const Reference& reference : declaration.References()->Reference())
    {
      if (!reference.IsInverse())
        forward.emplace_back(TargetKey(reference), &reference);
    }
  }
  static const ChildNodes::Reference hasComponent{std::to_string(uasdk::OpcUaId_HasComponent),
                                                  OPCUtils::OPCUA_NAMESPACE_URI, 0};
  static const ChildNodes::Reference hasProperty{std::to_string(uasdk::OpcUaId_HasProperty),
                                                 OPCUtils::OPCUA_NAMESPACE_URI, 0};
  // A child reached along two references of the declaration is one child with both; the
  // declaration itself is never its own child.
  std::unordered_set<std::string> held{IdKey(declaration)};
  auto add = [&](const NodeDesign& child, Kind kind) {
    const std::string key = IdKey(child);
    // A child already held, whether reached through its own list, another reference or the
    // declaration itself, is ignored.
    if (!held.insert(key).second)
      return;
    Append(nodes, &child, kind);
    std::vector<ChildNodes::Reference>& references = nodes.references[&child];
    for (const auto& entry : forward)
    {
      if (entry.first != key)
        continue;
      // The reference type's id kind is taken from ReferenceTypeNodeIdType and converted to int.
      ChildNodes::Reference type{entry.second->ReferenceType().name(), entry.second->ReferenceType().namespace_(),
                                 static_cast<int>(entry.second->ReferenceTypeNodeIdType())};
      // Two references of the same type (same id and namespace) to one child are kept once.
      const bool known = std::any_of(references.begin(), references.end(), [&type](const ChildNodes::Reference& r) {
        return r.id == type.id && r.namespaceUri == type.namespaceUri;
      });
      if (!known)
        references.push_back(std::move(type));
    }
    // A child with no forward reference from the declaration gets HasProperty if it is a property,
    // and HasComponent otherwise.
    if (references.empty())
      references.push_back(kind == Kind::Property ? hasProperty : hasComponent);
  };
  ForEachChild(declaration, add);
  // After the declaration's own children, its remaining forward references are checked for
  // declarations elsewhere in the model.
  for (const auto& entry : forward)
  {
    const Reference& reference = *entry.second;
    // A target that is already held, or a reference whose type is not hierarchical, adds nothing.
    if (held.count(entry.first) != 0 ||
        m_hierarchical.count(IdKey(reference.ReferenceType().namespace_(), reference.ReferenceType().name())) == 0)
      continue;
    const auto found = m_declarations.find(entry.first);
    // Targets that are not child declarations of some object type, such as other model nodes, are
    // skipped.
    if (found != m_declarations.end())
      add(*found->second.node, found->second.kind);
  }
  return nodes;
}
