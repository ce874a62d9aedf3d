// The walk over the model that the server generators share: the user's object types, each with the
// children it inherits from its base types, and the children of a node by kind in generation order.
#pragma once

#include "codegen/generators/ChildNodes.h"

#include "model/opc.hxx"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ModelWalk
{
public:
  // Indexes the model's object types and the instance declarations below them by namespace and
  // string id (the first in document order wins), and notes the hierarchical reference types. The
  // model is borrowed and must stay unchanged while the walk is used.
  explicit ModelWalk(const ModelDesign* model);

  // The object types of the user's namespaces (OPCUtils::GetProjectURISet over the nodeset list), in
  // document order.
  std::vector<const ObjectTypeDesign*> UserObjectTypes(const std::map<std::string, std::string>& nodesetList) const;

  // The model's object type with that string id in that namespace; null when there is none.
  const ObjectTypeDesign* FindObjectType(const std::string& stringId, const std::string& namespaceUri) const;

  // The base types of the type found in the model, nearest first. The chain ends at an absent or
  // empty base type, at one the model lacks and at one met before (a cycle of base types).
  std::vector<const ObjectTypeDesign*> BaseTypes(const ObjectTypeDesign& type) const;

  // A deep copy of the type with the direct children of each of its base types appended, nearest
  // base first, each with the base's references to it; the model is not changed. A base child whose
  // browse name the copy already has (its own child or a nearer base's) is left out: the nearer
  // child wins.
  std::unique_ptr<ObjectTypeDesign> WithInheritedChildren(const ObjectTypeDesign& type) const;

  // Appends copies of the source's direct children to the target (objects, properties, methods,
  // variables) and of the source's forward references to them, giving the target empty children and
  // reference lists when it has none. A child whose browse name is in the set is left out; the names
  // appended are added to the set.
  static void AppendDirectChildren(const NodeDesign& source, NodeDesign& target,
                                   std::unordered_set<std::string>& browseNames);
  // The browse names of the node's direct children (children without a browse name left out).
  static std::unordered_set<std::string> ChildBrowseNames(const NodeDesign& node);

  // The children a node made after the declaration has: the declaration's own children, each once
  // however many of its references reach it, then the instance declarations of the model that a
  // hierarchical reference of the declaration reaches although it does not hold them as children
  // (a second path, such as a folder that organizes a property of its type); each with the
  // declaration's forward references to it, or the reference of its kind (HasComponent, for a
  // property HasProperty) when the declaration holds none.
  ChildNodes InstanceChildren(const NodeDesign& declaration) const;

private:
  enum class Kind
  {
    Object,
    Variable,
    Property,
    Method
  };
  struct Declaration
  {
    const NodeDesign* node;
    Kind kind;
  };

  // Calls visit(child, kind) for each direct child of the node, in generation order.
  template <class Visit>
  static void ForEachChild(const NodeDesign& node, Visit visit);
  // Appends the child to the list of its kind.
  static void Append(ChildNodes& nodes, const NodeDesign* child, Kind kind);
  // Enters the node's children, and theirs, into m_declarations.
  void IndexDeclarations(const NodeDesign& node);

  const ModelDesign* m_model;
  std::unordered_map<std::string, const ObjectTypeDesign*> m_objectTypes;
  // The instance declarations below the model's object types.
  std::unordered_map<std::string, Declaration> m_declarations;
  // The reference types that are HierarchicalReferences or below it.
  std::unordered_set<std::string> m_hierarchical;
};
