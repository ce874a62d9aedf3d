// The walk over the model that the server generators share: the user's object types, each with the
// children it inherits from its base types, and the children of a node by kind in generation order.
#pragma once

#include "model/opc.hxx"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The direct children of a node in the order classes are generated: objects, variables, properties,
// methods, each kind in model order. The pointers are borrowed from the node.
struct ChildNodes
{
  std::vector<const ObjectDesign*> objects;
  std::vector<const VariableDesign*> variables;
  std::vector<const PropertyDesign*> properties;
  std::vector<const MethodDesign*> methods;
};

class ModelWalk
{
public:
  // Indexes the model's object types by namespace and string id (the first in document order wins).
  // The model is borrowed and must stay unchanged while the walk is used.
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
  // base first; the model is not changed. A base child whose browse name the copy already has (its
  // own child or a nearer base's) is left out: the nearer child wins.
  std::unique_ptr<ObjectTypeDesign> WithInheritedChildren(const ObjectTypeDesign& type) const;

  // Appends copies of the source's direct children to the target (objects, properties, methods,
  // variables), giving the target empty children and reference lists when it has none. A child
  // whose browse name is in the set is left out; the names appended are added to the set.
  static void AppendDirectChildren(const NodeDesign& source, NodeDesign& target,
                                   std::unordered_set<std::string>& browseNames);
  // The browse names of the node's direct children (children without a browse name left out).
  static std::unordered_set<std::string> ChildBrowseNames(const NodeDesign& node);

  static ChildNodes Children(const NodeDesign& node);

private:
  static std::string Key(const std::string& namespaceUri, const std::string& stringId);

  const ModelDesign* m_model;
  std::unordered_map<std::string, const ObjectTypeDesign*> m_objectTypes;
};
