// Server interface of the SDK (test stand-in): serves the values of the variables the application
// keeps itself.
#pragma once

#include "uasdk/DataValue_t.h"
#include "uasdk/IRefCount_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/Status_t.h"

namespace uasdk {

class IReaderWriter_t : public IRefCount_t
{
public:
  // The current value of the variable.
  virtual Status_t ReadValue(const NodeId_t& nodeId, IntrusivePtr_t<DataValue_t>& value) = 0;
  virtual Status_t WriteValue(const NodeId_t& nodeId, const IntrusivePtr_t<const DataValue_t>& value) = 0;
};

} // namespace uasdk
