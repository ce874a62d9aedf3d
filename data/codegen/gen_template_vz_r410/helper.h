// Helpers of the generated server: node ids for new nodes and conversions to SDK node ids.
#pragma once

#include "nodeID.h"

#include "uasdk/IAddressSpace_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/Status_t.h"

#include <cstdint>
#include <map>
#include <string>

// The node ids given to the nodes of one instance, by the id of the model node they were made from.
typedef std::map<std::string, NodeID> ChildrenIDMap;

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
  // before in this instance, else the model id when the address space does not hold it yet, else
  // a new numeric id in the same namespace.
  static NodeID CreateID(ChildrenIDMap& childrenIDMap, const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace,
                         const std::string& sourceId, uint32_t namespaceIndex, uasdk::NodeIdIdentifierType_t idType)
  {
    const std::string key = Key(sourceId, namespaceIndex, idType);
    const auto found = childrenIDMap.find(key);
    if (found != childrenIDMap.end())
      return found->second;

    NodeID id;
    id.ID = sourceId;
    id.NSIndex = static_cast<uint16_t>(namespaceIndex);
    id.IDType = (idType == uasdk::NODEID_IDENTIFIER_NUMERIC) ? uasdk::NODEID_IDENTIFIER_NUMERIC
                                                              : uasdk::NODEID_IDENTIFIER_STRING;
    static uint32_t nextNumericId = 100000;
    uasdk::Status_t status;
    while (sourceId.empty() || addressSpace->FindNode(ToNodeId(id), status).is_set())
    {
      id.ID = std::to_string(nextNumericId++);
      id.IDType = uasdk::NODEID_IDENTIFIER_NUMERIC;
      if (!addressSpace->FindNode(ToNodeId(id), status).is_set())
        break;
    }
    childrenIDMap[key] = id;
    return id;
  }
};
