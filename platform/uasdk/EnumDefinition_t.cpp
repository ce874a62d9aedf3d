/*
 * Supplies the data type id, deep equality and deep copy of enumeration definitions.
 */
#include "uasdk/EnumDefinition_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"

namespace uasdk {

IntrusivePtr_t<const NodeId_t> EnumDefinition_t::GetDataTypeId(Status_t& result) const
{
  result = OpcUa_Good;
  // Always Good, with ns=0 and the EnumDefinition id.
  return IntrusivePtr_t<const NodeId_t>(new NodeIdNumeric_t(0, OpcUaId_EnumDefinition));
}

bool EnumDefinition_t::IsEqual(const BaseDataType_t& other) const
{
  auto p = dynamic_cast<const EnumDefinition_t*>(&other);
  // Equal when the name, symbolic name, option-set flag and fields all match.
  return p && CommonEqual(*p) && m_fields->IsEqual(*p->m_fields);
}

IntrusivePtr_t<BaseDataType_t> EnumDefinition_t::Clone() const
{
  IntrusivePtr_t<EnumDefinition_t> copy(new EnumDefinition_t(*this));
  // The copy constructor shares the fields array, so the clone gets its own array, filled with
  // copies of the fields.
  copy->m_fields = IntrusivePtr_t<ArrayUA_t<EnumField_t>>(new ArrayUA_t<EnumField_t>());
  copy->m_fields->CopyFrom(*m_fields);
  return copy;
}

} // namespace uasdk
