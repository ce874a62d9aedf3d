/*
 * Gives EnumValueType structures their data type id, ns=0 with OpcUaId_EnumValueType, always with
 * a Good status.
 */
#include "uasdk/EnumValueType_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"

namespace uasdk {

IntrusivePtr_t<const NodeId_t> EnumValueType_t::GetDataTypeId(Status_t& result) const
{
  result = OpcUa_Good;
  return IntrusivePtr_t<const NodeId_t>(new NodeIdNumeric_t(0, OpcUaId_EnumValueType));
}

} // namespace uasdk
