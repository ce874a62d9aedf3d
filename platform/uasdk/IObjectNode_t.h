#pragma once

#include "uasdk/INode_t.h"

namespace uasdk {

class IObjectNode_t : public INode_t
{
public:
  virtual uint8_t EventNotifier() const = 0;
  virtual Status_t EventNotifier(uint8_t value) = 0;
  // The ParentNodeId of a UANodeSet instance; unset when not given.
  virtual IntrusivePtr_t<const NodeId_t> ParentNodeId() const = 0;
  virtual void ParentNodeId(const IntrusivePtr_t<const NodeId_t>& id) = 0;
};

} // namespace uasdk
