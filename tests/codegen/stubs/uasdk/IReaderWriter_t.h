// Test stub: the server-side SDK interface the generated projects call and the platform layer lacks.
#pragma once

#include "uasdk/NodeId_t.h"
#include "uasdk/Status_t.h"

#include <string>

namespace uasdk {

class IReaderWriter_t
{
public:
  virtual ~IReaderWriter_t() = default;
  virtual Status_t ReadValue(const NodeId_t& nodeId, std::string& value) = 0;
  virtual Status_t WriteValue(const NodeId_t& nodeId, const std::string& value) = 0;
};

} // namespace uasdk
