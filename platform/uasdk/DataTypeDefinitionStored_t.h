/*
 * A definition source that returns the same stored definition handle for every request, so nodes
 * loaded from a file can answer definition reads without localisation.
 */
#pragma once

#include "uasdk/ILocalizableDataTypeDefinition_t.h"
#include "uasdk/RefCounted_t.h"

namespace uasdk {

// An ILocalizableDataTypeDefinition_t that holds one definition (for definitions read
// from a file). BadNoData when it holds none.
class DataTypeDefinitionStored_t : public RefCounted_t<ILocalizableDataTypeDefinition_t>
{
public:
  DataTypeDefinitionStored_t() = default;
  explicit DataTypeDefinitionStored_t(const IntrusivePtr_t<const DataTypeDefinition_t>& definition)
    : m_definition(definition)
  {}

  // Passing an unset handle makes later reads report BadNoData.
  void SetDefinition(const IntrusivePtr_t<const DataTypeDefinition_t>& definition) { m_definition = definition; }

  // The locale ids are ignored; every locale gets the one stored definition.
  IntrusivePtr_t<const DataTypeDefinition_t> GetLocalizedDataTypeDefinition(const ArrayUA_t<String_t>&,
                                                                            Status_t& result) const override
  {
    return GetLocalizedDataTypeDefinition(result);
  }
  IntrusivePtr_t<const DataTypeDefinition_t> GetLocalizedDataTypeDefinition(Status_t& result) const override
  {
    // The handle is returned even when unset, so callers must check result or the handle.
    result = m_definition.is_set() ? Status_t(OpcUa_Good) : Status_t(OpcUa_BadNoData);
    return m_definition;
  }

private:
  IntrusivePtr_t<const DataTypeDefinition_t> m_definition;
};

} // namespace uasdk
