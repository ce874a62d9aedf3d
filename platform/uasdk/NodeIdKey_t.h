#pragma once

#include "uasdk/NodeId_t.h"

#include <cstddef>
#include <cstdint>

namespace uasdk {

// Non-owning key of unordered containers of node ids, compared and hashed by value.
// Whoever puts a key into a container keeps the node id alive while the key is there.
// Numeric ids, the common case, are compared without touching the node id object.
struct NodeIdKey_t
{
  explicit NodeIdKey_t(const NodeId_t* nodeId)
    : id(nodeId), numeric(nodeId->NumericIdentifier()), namespaceIndex(nodeId->NamespaceIndex()),
      isNumeric(nodeId->NodeIdIdentiferType() == NODEID_IDENTIFIER_NUMERIC)
  {}

  bool operator==(const NodeIdKey_t& other) const
  {
    if (isNumeric || other.isNumeric)
    {
      return isNumeric == other.isNumeric && numeric == other.numeric && namespaceIndex == other.namespaceIndex;
    }
    return *id == *other.id;
  }

  // May be pointed at another node id of the same value (one that lives as long as the key).
  mutable const NodeId_t* id;
  uint32_t numeric;
  uint16_t namespaceIndex;
  bool isNumeric;
};

struct NodeIdKeyHash_t
{
  size_t operator()(const NodeIdKey_t& key) const { return key.id->Hash(); }
};

} // namespace uasdk
