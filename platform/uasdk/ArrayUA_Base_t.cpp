#include "uasdk/ArrayUA_Base_t.h"

#include "uasdk/NodeId_t.h"

namespace uasdk {

IntrusivePtr_t<const NodeId_t> ArrayUA_Base_t::GetDataTypeId(Status_t& result) const
{
  // The data type of an array is that of its elements; a structure array takes the
  // data type of its first element.
  if (TypeId() == BuiltInType::ExtensionObject)
  {
    for (uint32_t i = 0; i < Count(); ++i)
    {
      auto element = ElementAt(i);
      if (element.is_set())
      {
        return element->DataTypeId(result);
      }
    }
  }
  return BaseDataType_t::GetDataTypeId(result);
}

bool ArrayUA_Base_t::IsEqual(const BaseDataType_t& other) const
{
  auto p = dynamic_cast<const ArrayUA_Base_t*>(&other);
  if (!p || p->TypeId() != TypeId() || p->Count() != Count() || p->m_dimensions != m_dimensions)
  {
    return false;
  }
  for (uint32_t i = 0; i < Count(); ++i)
  {
    if (!ValuesEqual(ElementAt(i), p->ElementAt(i)))
    {
      return false;
    }
  }
  return true;
}

} // namespace uasdk
