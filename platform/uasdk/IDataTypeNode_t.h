#pragma once

#include "uasdk/ILocalizableDataTypeDefinition_t.h"
#include "uasdk/INode_t.h"

namespace uasdk {

// Purpose of a data type in a UANodeSet file.
enum class DataTypePurpose_t : int32_t
{
  Normal = 0,
  ServicesOnly = 1,
  CodeGenerator = 2,
};

class IDataTypeNode_t : public INode_t
{
public:
  virtual bool IsAbstract() const = 0;
  virtual Status_t IsAbstract(bool value) = 0;
  // Keeps the source (not a copy); an unset handle removes the definition.
  virtual Status_t DataTypeDefinition(const IntrusivePtr_t<const ILocalizableDataTypeDefinition_t>& source) = 0;
  // Asks the source now; BadNoData and an unset handle when there is none.
  virtual IntrusivePtr_t<const DataTypeDefinition_t> DataTypeDefinition(const ArrayUA_t<String_t>& localeIds,
                                                                        Status_t& result) const = 0;
  // The same without locales.
  IntrusivePtr_t<const DataTypeDefinition_t> DataTypeDefinition(Status_t& result) const
  {
    return DataTypeDefinition(ArrayUA_t<String_t>(), result);
  }
  virtual IntrusivePtr_t<const ILocalizableDataTypeDefinition_t> DataTypeDefinitionSource() const = 0;
  virtual DataTypePurpose_t Purpose() const = 0;
  virtual void Purpose(DataTypePurpose_t purpose) = 0;
};

} // namespace uasdk
