/*
 * Implements the type id, equality and deep copy of one structure field. Equality compares every
 * member, and Clone duplicates the array dimensions so the copy does not share them with this
 * field.
 */
#include "uasdk/StructureField_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"

namespace uasdk {

IntrusivePtr_t<const NodeId_t> StructureField_t::GetDataTypeId(Status_t& result) const
{
  result = OpcUa_Good;
  return IntrusivePtr_t<const NodeId_t>(new NodeIdNumeric_t(0, OpcUaId_StructureField));
}

bool StructureField_t::IsEqual(const BaseDataType_t& other) const
{
  auto p = dynamic_cast<const StructureField_t*>(&other);
  // Name and SymbolicName are compared by their text only, so the null flag of those strings plays
  // no part here.
  return p && p->m_name.ToStdString() == m_name.ToStdString() &&
         p->m_symbolicName.ToStdString() == m_symbolicName.ToStdString() && p->m_description.IsEqual(m_description) &&
         p->m_displayName.IsEqual(m_displayName) && ValuesEqual(p->m_dataType, m_dataType) &&
         p->m_valueRank == m_valueRank && ValuesEqual(p->m_arrayDimensions, m_arrayDimensions) &&
         p->m_maxStringLength == m_maxStringLength && p->m_isOptional == m_isOptional &&
         p->m_allowSubTypes == m_allowSubTypes && SameTexts(p->m_moreDisplayNames, m_moreDisplayNames) &&
         SameTexts(p->m_moreDescriptions, m_moreDescriptions);
}

IntrusivePtr_t<BaseDataType_t> StructureField_t::Clone() const
{
  IntrusivePtr_t<StructureField_t> copy(new StructureField_t(*this));
  // An unset dimensions handle stays unset in the copy, because the copy constructor already
  // copied it.
  if (m_arrayDimensions.is_set())
  {
    copy->m_arrayDimensions = RuntimeCast<ArrayUA_t<UInt32_t>>(m_arrayDimensions->Clone());
  }
  return copy;
}

} // namespace uasdk
