/*
 * Holds a variable's value behind its access level. InitialiseValue decodes the default-value text
 * into the stored value. ReadValue and WriteValue then serve that value, but only while the
 * current access level allows reading or writing.
 */
#include "variable_type_base.h"

#include "uasdk/BaseDataType_t.h"
#include "uasdk/RuntimeCast.h"
#include "uasdk/ValueCodec_t.h"

VariableTypeBase::VariableTypeBase(AddressSpaceManager* addressSpaceMgr)
  : NodeBase(addressSpaceMgr), m_historizing(false), m_minimumSamplingInterval(-1), m_setDefaultValue(false)
{
}

VariableTypeBase::~VariableTypeBase() {}

uasdk::Status_t VariableTypeBase::InitialiseValue(uasdk::BuiltInType type, bool isArray)
{
  // The old value is dropped first, so a missing or undecodable default leaves no value rather
  // than a stale one.
  m_value.reset();
  if (!m_setDefaultValue || m_defaultValue.empty())
    return uasdk::Status_t(uasdk::OpcUa_Good);
  uasdk::Status_t status;
  uasdk::IntrusivePtr_t<uasdk::BaseDataType_t> value = uasdk::ValueCodec_t::Decode(m_defaultValue, type, isArray, status);
  if (status.IsBad() || !value.is_set())
    return uasdk::Status_t(uasdk::OpcUa_BadDecodingError);
  m_value = uasdk::MakeIntrusive<uasdk::DataValue_t>(value);
  return status;
}

uasdk::Status_t VariableTypeBase::ReadValue(uasdk::IntrusivePtr_t<uasdk::DataValue_t>& value) const
{
  if (!m_accessLevel.CurrentRead())
    return uasdk::Status_t(uasdk::OpcUa_BadNotReadable);
  // With no value stored, a reader gets an empty DataValue_t and Good, not an error.
  value = m_value.is_set() ? m_value : uasdk::MakeIntrusive<uasdk::DataValue_t>();
  return uasdk::Status_t(uasdk::OpcUa_Good);
}

uasdk::Status_t VariableTypeBase::WriteValue(const uasdk::IntrusivePtr_t<const uasdk::DataValue_t>& value)
{
  if (!m_accessLevel.CurrentWrite())
    return uasdk::Status_t(uasdk::OpcUa_BadNotWritable);
  if (!value.is_set())
    return uasdk::Status_t(uasdk::OpcUa_BadInvalidArgument);
  // The caller's const DataValue_t is not kept; its Clone is cast back to a DataValue_t and
  // stored.
  uasdk::IntrusivePtr_t<uasdk::BaseDataType_t> copy = value->Clone();
  m_value = uasdk::RuntimeCast<uasdk::DataValue_t>(copy);
  return uasdk::Status_t(uasdk::OpcUa_Good);
}
