// The children of a node as the server generators make them: by kind in generation order, each with
// the references its parent holds to it.
#pragma once

#include "model/opc.hxx"

#include <map>
#include <string>
#include <vector>

// The direct children of a node in the order classes are generated: objects, variables, properties,
// methods, each kind in model order. The pointers are borrowed from the model.
struct ChildNodes
{
  // The type of a reference from the node to a child: the type's identifier, the URI of its
  // namespace and the kind of its identifier (0 numeric, 1 string, 2 GUID, 3 opaque).
  struct Reference
  {
    std::string id;
    std::string namespaceUri;
    int idKind = 0;
  };

  std::vector<const ObjectDesign*> objects;
  std::vector<const VariableDesign*> variables;
  std::vector<const PropertyDesign*> properties;
  std::vector<const MethodDesign*> methods;
  // The references from the node to each child, in the node's reference order.
  std::map<const NodeDesign*, std::vector<Reference>> references;

  // The references from the node to the child; empty for a child the node does not hold.
  const std::vector<Reference>& ReferencesTo(const NodeDesign* child) const
  {
    static const std::vector<Reference> none;
    const auto found = references.find(child);
    return found == references.end() ? none : found->second;
  }
};
