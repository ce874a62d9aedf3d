#pragma once

#include "uasdk/NodeId_t.h"

namespace uasdk {

// A numeric node id: NodeIdNumeric_t(0, 2255) is ns=0;i=2255.
class NodeIdNumeric_t : public NodeId_t
{
public:
  NodeIdNumeric_t() = default;
  NodeIdNumeric_t(uint16_t namespaceIndex, uint32_t identifier) { SetNumeric(namespaceIndex, identifier); }
};

} // namespace uasdk
