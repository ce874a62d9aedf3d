// Base of the generated object and object type classes.
#pragma once

#include "node_base.h"

#include <cstdint>

class ObjectTypeBase : public NodeBase
{
public:
  explicit ObjectTypeBase(AddressSpaceManager* addressSpaceMgr);
  ~ObjectTypeBase() override;

  uint8_t EventNotifier() const { return m_eventNotifier; }

protected:
  uint8_t m_eventNotifier;
};
