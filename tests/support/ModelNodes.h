// Small model documents made by hand in tests: a node appended to a model list with its id, name
// and (for types) base type, and the children list of a node made when it is absent.
#pragma once

#include "tree/OPCUtils.h"

#include "model/opc.hxx"

#include <string>
#include <type_traits>

namespace modelnodes {

template <class T>
T& Add(xsd::cxx::tree::sequence<T>& list, const std::string& id, const std::string& ns, const std::string& name,
       const std::string& baseId = "", const std::string& baseNs = "")
{
  list.push_back(T());
  T& node = list.back();
  node.StringId(id);
  node.NodeIdType(OPCUtils::IsNumber(id) ? 0 : 1);
  node.BrowseName(name);
  node.SymbolicName(xml_schema::qname(ns, name));
  if constexpr (std::is_base_of<TypeDesign, T>::value)
    OPCUtils::SetBaseType(&node, baseId, baseNs, NodeIdTypeNumeric);
  return node;
}

inline ListOfChildren& ChildrenOf(NodeDesign& node)
{
  if (!node.Children().present())
    node.Children(ListOfChildren());
  return *node.Children();
}

} // namespace modelnodes
