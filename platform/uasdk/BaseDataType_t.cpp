/*
 * Supplies behaviour shared by every value: a default data type id derived from the built-in type,
 * the text form produced through ValueCodec_t, overloads that drop the status, and null-aware
 * comparison of handles.
 */
#include "uasdk/BaseDataType_t.h"

#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/String_t.h"
#include "uasdk/ValueCodec_t.h"

namespace uasdk {

IntrusivePtr_t<const NodeId_t> BaseDataType_t::GetDataTypeId(Status_t& result) const
{
  const BuiltInType type = TypeId();
  // A Null type has no data type node, so the id is unset with BadDataTypeIdUnknown; otherwise
  // Int32 (6), for example, gives ns=0;i=6.
  if (type == BuiltInType::Null)
  {
    result = OpcUa_BadDataTypeIdUnknown;
    return IntrusivePtr_t<const NodeId_t>();
  }
  result = OpcUa_Good;
  return IntrusivePtr_t<const NodeId_t>(new NodeIdNumeric_t(0, static_cast<uint32_t>(type)));
}

IntrusivePtr_t<String_t> BaseDataType_t::ToUtf8String(Status_t& result) const
{
  result = OpcUa_Good;
  return IntrusivePtr_t<String_t>(new String_t(ValueCodec_t::Encode(*this)));
}

// Goes through the virtual GetDataTypeId, so structures can return their own id.
IntrusivePtr_t<const NodeId_t> BaseDataType_t::DataTypeId(Status_t& result) const { return GetDataTypeId(result); }

IntrusivePtr_t<const NodeId_t> BaseDataType_t::DataTypeId() const
{
  Status_t ignored;
  return DataTypeId(ignored);
}

IntrusivePtr_t<String_t> BaseDataType_t::ToUtf8String() const
{
  Status_t ignored;
  return ToUtf8String(ignored);
}

std::string BaseDataType_t::ToText() const { return ValueCodec_t::Encode(*this); }

bool ValuesEqual(const IntrusivePtr_t<const BaseDataType_t>& a, const IntrusivePtr_t<const BaseDataType_t>& b)
{
  if (!a.is_set() || !b.is_set())
  {
    // Equal only when both handles are unset; an unset handle never equals a set one.
    return a.is_set() == b.is_set();
  }
  // The comparison uses the dynamic type of a.
  return a->IsEqual(*b);
}

} // namespace uasdk
