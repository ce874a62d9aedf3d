#pragma once

#include <cstdint>

namespace uasdk {

// OPC UA node classes (Part 3) with their mask values.
enum NodeClass_t : int32_t
{
  OPCUA_NODECLASS_UNSPECIFIED = 0,
  OPCUA_NODECLASS_OBJECT = 1,
  OPCUA_NODECLASS_VARIABLE = 2,
  OPCUA_NODECLASS_METHOD = 4,
  OPCUA_NODECLASS_OBJECTTYPE = 8,
  OPCUA_NODECLASS_VARIABLETYPE = 16,
  OPCUA_NODECLASS_REFERENCETYPE = 32,
  OPCUA_NODECLASS_DATATYPE = 64,
  OPCUA_NODECLASS_VIEW = 128,
};

} // namespace uasdk
