/*
 * Declares the definition of a structured data type: its field array, optional default encoding
 * and base type ids, and the kind of structure. Name, SymbolicName and IsOptionSet come from
 * DataTypeDefinition_t. Clone gives each copy its own field array instead of sharing it.
 */
#pragma once

#include "uasdk/ArrayUA_t.h"
#include "uasdk/DataTypeDefinition_t.h"
#include "uasdk/StructureField_t.h"

namespace uasdk {

// Definition of a structured data type.
class StructureDefinition_t : public DataTypeDefinition_t
{
public:
  // The numbers are fixed. The text codec writes StructureType as this integer and accepts only 0
  // to 4 when reading.
  enum StructureType_t : int32_t
  {
    STRUCTURE = 0,
    STRUCTURE_WITH_OPTIONAL_FIELDS = 1,
    UNION = 2,
    STRUCTURE_WITH_SUBTYPED_VALUES = 3,
    UNION_WITH_SUBTYPED_VALUES = 4,
  };

  // The array is created here so that Fields() can always dereference m_fields, even on a
  // definition that was never filled.
  StructureDefinition_t() : m_fields(new ArrayUA_t<StructureField_t>()) {}

  // The field array (shared; size it with Initialise and fill its elements).
  ArrayUA_t<StructureField_t>& Fields() { return *m_fields; }
  const ArrayUA_t<StructureField_t>& Fields() const { return *m_fields; }
  // Unset when not given.
  IntrusivePtr_t<const NodeId_t> DefaultEncodingId() const { return m_defaultEncodingId; }
  void DefaultEncodingId(const IntrusivePtr_t<const NodeId_t>& id) { m_defaultEncodingId = id; }
  IntrusivePtr_t<const NodeId_t> BaseDataType() const { return m_baseDataType; }
  void BaseDataType(const IntrusivePtr_t<const NodeId_t>& id) { m_baseDataType = id; }
  StructureType_t StructureType() const { return m_structureType; }
  void StructureType(StructureType_t type) { m_structureType = type; }
  // The IsUnion flag of a UANodeSet definition is StructureType UNION.
  bool IsUnion() const { return m_structureType == UNION || m_structureType == UNION_WITH_SUBTYPED_VALUES; }

  const char* StructureName() const override { return "StructureDefinition"; }
  IntrusivePtr_t<const NodeId_t> GetDataTypeId(Status_t& result) const override;
  bool IsEqual(const BaseDataType_t& other) const override;
  IntrusivePtr_t<BaseDataType_t> Clone() const override;

private:
  IntrusivePtr_t<ArrayUA_t<StructureField_t>> m_fields;
  IntrusivePtr_t<const NodeId_t> m_defaultEncodingId;
  IntrusivePtr_t<const NodeId_t> m_baseDataType;
  // STRUCTURE is also what the codec uses when the StructureType member is missing.
  StructureType_t m_structureType = STRUCTURE;
};

} // namespace uasdk
