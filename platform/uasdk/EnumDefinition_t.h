/*
 * Declares the enumeration definition structure, which adds its own array of enum fields to the
 * common definition attributes.
 */
#pragma once

#include "uasdk/ArrayUA_t.h"
#include "uasdk/DataTypeDefinition_t.h"
#include "uasdk/EnumField_t.h"

namespace uasdk {

// Definition of an enumeration (or option set) data type.
class EnumDefinition_t : public DataTypeDefinition_t
{
public:
  // The fields array is created here, so Fields() can dereference it without a check.
  EnumDefinition_t() : m_fields(new ArrayUA_t<EnumField_t>()) {}

  ArrayUA_t<EnumField_t>& Fields() { return *m_fields; }
  const ArrayUA_t<EnumField_t>& Fields() const { return *m_fields; }

  // The name under which the structure is known.
  const char* StructureName() const override { return "EnumDefinition"; }
  IntrusivePtr_t<const NodeId_t> GetDataTypeId(Status_t& result) const override;
  bool IsEqual(const BaseDataType_t& other) const override;
  IntrusivePtr_t<BaseDataType_t> Clone() const override;

private:
  IntrusivePtr_t<ArrayUA_t<EnumField_t>> m_fields;
};

} // namespace uasdk
