#pragma once

#include "uasdk/NodeId_t.h"

namespace uasdk {

// A node id with a GUID identifier.
class NodeIdGuid_t : public NodeId_t
{
public:
  NodeIdGuid_t() { SetGuid(0, Guid_t::Raw()); }
  NodeIdGuid_t(uint16_t namespaceIndex, const Guid_t::Raw& identifier) { SetGuid(namespaceIndex, identifier); }
};

} // namespace uasdk
