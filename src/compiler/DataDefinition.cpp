/*
 * Holds a shared data type definition and returns it on every read, with a status that tells
 * whether one is set. The overload that takes locales forwards to the plain one.
 */
#include "compiler/DataDefinition.h"

#include "uasdk/StatusCode.h"

void DataDefinition::SetDefinition(const uasdk::IntrusivePtr_t<const uasdk::DataTypeDefinition_t>& definition)
{
  m_definition = definition;
}

uasdk::IntrusivePtr_t<const uasdk::DataTypeDefinition_t>
DataDefinition::GetLocalizedDataTypeDefinition(const uasdk::ArrayUA_t<uasdk::String_t>&, uasdk::Status_t& result) const
{
  return GetLocalizedDataTypeDefinition(result);
}

uasdk::IntrusivePtr_t<const uasdk::DataTypeDefinition_t>
DataDefinition::GetLocalizedDataTypeDefinition(uasdk::Status_t& result) const
{
  result = m_definition.is_set() ? uasdk::Status_t(uasdk::OpcUa_Good) : uasdk::Status_t(uasdk::OpcUa_BadNoData);
  return m_definition;
}
