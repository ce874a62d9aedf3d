/*
 * Implements the type id, equality and deep copy of a structure definition. Clone gives the copy
 * its own field array, so later edits to one definition's fields never show in the other.
 */
#include "uasdk/StructureDefinition_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"

namespace uasdk {

IntrusivePtr_t<const NodeId_t> StructureDefinition_t::GetDataTypeId(Status_t& result) const
{
  result = OpcUa_Good;
  // Returns the fixed namespace-0 numeric id of the StructureDefinition type whatever the
  // contents, and result is always Good.
  return IntrusivePtr_t<const NodeId_t>(new NodeIdNumeric_t(0, OpcUaId_StructureDefinition));
}

bool StructureDefinition_t::IsEqual(const BaseDataType_t& other) const
{
  auto p = dynamic_cast<const StructureDefinition_t*>(&other);
  return p && CommonEqual(*p) && m_fields->IsEqual(*p->m_fields) &&
         ValuesEqual(p->m_defaultEncodingId, m_defaultEncodingId) && ValuesEqual(p->m_baseDataType, m_baseDataType) &&
         p->m_structureType == m_structureType;
}

IntrusivePtr_t<BaseDataType_t> StructureDefinition_t::Clone() const
{
  // The copy constructor shares m_fields with this object, so the next two lines put a fresh array
  // in the copy and copy the elements into it.
  IntrusivePtr_t<StructureDefinition_t> copy(new StructureDefinition_t(*this));
  copy->m_fields = IntrusivePtr_t<ArrayUA_t<StructureField_t>>(new ArrayUA_t<StructureField_t>());
  copy->m_fields->CopyFrom(*m_fields);
  return copy;
}

} // namespace uasdk
