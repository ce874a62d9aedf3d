// Test stub: the server-side SDK interface the generated projects call and the platform layer lacks.
#pragma once

#include "uasdk/NodeId_t.h"

namespace uasdk {

class IUserPermissions_t
{
public:
  virtual ~IUserPermissions_t() = default;
  virtual bool CanRead(const NodeId_t& nodeId) const = 0;
  virtual bool CanWrite(const NodeId_t& nodeId) const = 0;
  virtual bool CanCall(const NodeId_t& methodId) const = 0;
};

} // namespace uasdk
