#pragma once

#include "uasdk/NodeId_t.h"

namespace uasdk {

// A node id with a string identifier: NodeIdString_t(2, "Pump_1") is ns=2;s=Pump_1.
class NodeIdString_t : public NodeId_t
{
public:
  NodeIdString_t() { SetString(0, std::string()); }
  NodeIdString_t(uint16_t namespaceIndex, const std::string& identifier) { SetString(namespaceIndex, identifier); }
};

} // namespace uasdk
