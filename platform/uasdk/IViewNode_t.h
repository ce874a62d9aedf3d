/*
 * A view node: the common node attributes plus the ContainsNoLoops flag and the EventNotifier
 * byte.
 */
#pragma once

#include "uasdk/INode_t.h"

namespace uasdk {

class IViewNode_t : public INode_t
{
public:
  virtual bool ContainsNoLoops() const = 0;
  virtual Status_t ContainsNoLoops(bool value) = 0;
  virtual uint8_t EventNotifier() const = 0;
  virtual Status_t EventNotifier(uint8_t value) = 0;
};

} // namespace uasdk
