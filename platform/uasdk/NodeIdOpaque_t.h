#pragma once

#include "uasdk/NodeId_t.h"

namespace uasdk {

// A node id with an opaque (ByteString) identifier.
class NodeIdOpaque_t : public NodeId_t
{
public:
  NodeIdOpaque_t() { SetOpaque(0, {}); }
  NodeIdOpaque_t(uint16_t namespaceIndex, const std::vector<uint8_t>& identifier)
  {
    SetOpaque(namespaceIndex, identifier);
  }
};

} // namespace uasdk
