// Test stub: the server-side SDK interface the generated projects call and the platform layer lacks.
#pragma once

#include "uasdk/BaseDataType_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/Status_t.h"

#include <vector>

namespace uasdk {

class IMethodHandler_t
{
public:
  virtual ~IMethodHandler_t() = default;
  virtual Status_t CallMethod(const NodeId_t& objectId, const NodeId_t& methodId,
                              const std::vector<IntrusivePtr_t<BaseDataType_t>>& inputs,
                              std::vector<IntrusivePtr_t<BaseDataType_t>>& outputs) = 0;
};

} // namespace uasdk
