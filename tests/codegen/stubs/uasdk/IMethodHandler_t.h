// Server interface of the SDK (test stand-in): carries out the calls of methods.
#pragma once

#include "uasdk/ArrayUA_t.h"
#include "uasdk/BaseDataType_t.h"
#include "uasdk/IRefCount_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/Status_t.h"

namespace uasdk {

class IMethodHandler_t : public IRefCount_t
{
public:
  // Calls the method on the object; the outputs are filled by the call.
  virtual Status_t CallMethod(const NodeId_t& objectId, const NodeId_t& methodId,
                              const ArrayUA_t<BaseDataType_t>& inputArguments,
                              ArrayUA_t<BaseDataType_t>& outputArguments) = 0;
};

} // namespace uasdk
