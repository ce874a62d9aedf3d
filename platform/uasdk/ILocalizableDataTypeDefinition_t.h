#pragma once

#include "uasdk/DataTypeDefinition_t.h"
#include "uasdk/IRefCount_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/Status_t.h"

namespace uasdk {

template <typename T>
class ArrayUA_t;
class String_t;

// Source of a data type's definition. A data type node keeps the source and asks it
// whenever the definition is read, so a definition changed after it was attached
// is what readers see.
class ILocalizableDataTypeDefinition_t : public IRefCount_t
{
public:
  virtual IntrusivePtr_t<const DataTypeDefinition_t>
  GetLocalizedDataTypeDefinition(const ArrayUA_t<String_t>& localeIds, Status_t& result) const = 0;
  virtual IntrusivePtr_t<const DataTypeDefinition_t> GetLocalizedDataTypeDefinition(Status_t& result) const = 0;
};

} // namespace uasdk
