/*
 * Gives the Argument structure its fixed data type id, a field-by-field equality check, and a copy
 * with its own array dimensions.
 */
#include "uasdk/Argument_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"

namespace uasdk {

IntrusivePtr_t<const NodeId_t> Argument_t::GetDataTypeId(Status_t& result) const
{
  result = OpcUa_Good;
  // Each call allocates a fresh numeric id.
  return IntrusivePtr_t<const NodeId_t>(new NodeIdNumeric_t(0, OpcUaId_Argument));
}

bool Argument_t::IsEqual(const BaseDataType_t& other) const
{
  auto p = dynamic_cast<const Argument_t*>(&other);
  // The other value must itself be an Argument_t; names are compared as standard strings, and ids
  // and dimensions through ValuesEqual.
  return p && p->m_name.ToStdString() == m_name.ToStdString() && ValuesEqual(p->m_dataType, m_dataType) &&
         p->m_valueRank == m_valueRank && ValuesEqual(p->m_arrayDimensions, m_arrayDimensions) &&
         p->m_description.IsEqual(m_description);
}

IntrusivePtr_t<BaseDataType_t> Argument_t::Clone() const
{
  // The member-wise copy shares the dimensions handle, so that handle is replaced by a clone; the
  // data type id stays shared.
  IntrusivePtr_t<Argument_t> copy(new Argument_t(*this));
  if (m_arrayDimensions.is_set())
  {
    copy->m_arrayDimensions = RuntimeCast<ArrayUA_t<UInt32_t>>(m_arrayDimensions->Clone());
  }
  return copy;
}

} // namespace uasdk
