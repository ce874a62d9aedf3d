// Server interface of the SDK (test stand-in): what one session may do with a node.
#pragma once

#include "uasdk/IRefCount_t.h"
#include "uasdk/NodeId_t.h"

namespace uasdk {

class IUserPermissions_t : public IRefCount_t
{
public:
  virtual bool CanRead(const NodeId_t& nodeId) const = 0;
  virtual bool CanWrite(const NodeId_t& nodeId) const = 0;
  virtual bool CanCall(const NodeId_t& methodId) const = 0;
};

} // namespace uasdk
