#include "variable_type_base.h"

VariableTypeBase::VariableTypeBase(AddressSpaceManager* addressSpaceMgr)
  : NodeBase(addressSpaceMgr), m_historizing(false), m_minimumSamplingInterval(-1), m_setDefaultValue(false)
{
}

VariableTypeBase::~VariableTypeBase() {}

uasdk::Status_t VariableTypeBase::ReadValue(std::string& value) const
{
  if (!m_accessLevel.CurrentRead())
    return uasdk::Status_t(uasdk::OpcUa_BadNotReadable);
  value = m_value.empty() && m_setDefaultValue ? m_defaultValue : m_value;
  return uasdk::Status_t(uasdk::OpcUa_Good);
}

uasdk::Status_t VariableTypeBase::WriteValue(const std::string& value)
{
  if (!m_accessLevel.CurrentWrite())
    return uasdk::Status_t(uasdk::OpcUa_BadNotWritable);
  m_value = value;
  return uasdk::Status_t(uasdk::OpcUa_Good);
}
