// Helpers of the generated server: node ids for new nodes and conversions to SDK node ids.
#pragma once

#include "nodeID.h"

#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/NodeId_t.h"

#include <cstdint>
#include <map>
#include <string>

namespace uasdk {
class IAddressSpace_t;
}

// The nodes of one instance: the namespace every one of them is made in (the project's own) and the
// node id given to each, by the id of the model node (the instance declaration) it was made from.
struct ChildrenIDMap
{
  uint16_t namespaceIndex = 0;
  std::map<std::string, NodeID> ids;
};

class Helper
{
public:
  // The key of a model node id in a ChildrenIDMap.
  static std::string Key(const std::string& id, uint32_t namespaceIndex, uasdk::NodeIdIdentifierType_t idType)
  {
    return std::to_string(namespaceIndex) + ";" + std::to_string(static_cast<int>(idType)) + ";" + id;
  }

  // The SDK node id of a generated node id.
  static uasdk::NodeId_t ToNodeId(const NodeID& id)
  {
    uasdk::NodeId_t nodeId;
    if (id.IDType == uasdk::NODEID_IDENTIFIER_NUMERIC)
      nodeId.SetNumeric(id.NSIndex, static_cast<uint32_t>(std::stoul(id.ID.empty() ? std::string("0") : id.ID)));
    else
      nodeId.SetString(id.NSIndex, id.ID);
    return nodeId;
  }

  // The node id for the node made from the model node (id, namespace index, kind): the one given
  // before in this instance, else a new numeric id that the address space does not hold, in the
  // instance's namespace (childrenIDMap.namespaceIndex). (Defined with the address space manager,
  // so that this header stays light for the generated classes.)
  static NodeID CreateID(ChildrenIDMap& childrenIDMap, const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace,
                         const std::string& sourceId, uint32_t namespaceIndex, uasdk::NodeIdIdentifierType_t idType);
};
