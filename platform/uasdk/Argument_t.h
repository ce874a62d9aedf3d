/*
 * Holds one method argument's fields as plain members with paired getters and setters, while
 * equality, cloning and the data type id come from the overrides. The data type and dimension
 * handles may be unset.
 */
#pragma once

#include "uasdk/ArrayUA_t.h"
#include "uasdk/LocalizedText_t.h"
#include "uasdk/Primitives.h"
#include "uasdk/String_t.h"
#include "uasdk/Structure_t.h"

namespace uasdk {

// The Argument structure (i=296) of method argument properties.
class Argument_t : public Structure_t
{
public:
  Argument_t() = default;

  const String_t& Name() const { return m_name; }
  String_t& Name() { return m_name; }
  // The argument's data type; may be unset.
  IntrusivePtr_t<const NodeId_t> DataType() const { return m_dataType; }
  void DataType(const IntrusivePtr_t<const NodeId_t>& id) { m_dataType = id; }
  int32_t ValueRank() const { return m_valueRank; }
  void ValueRank(int32_t rank) { m_valueRank = rank; }
  // Shared handle; may be unset.
  IntrusivePtr_t<ArrayUA_t<UInt32_t>> ArrayDimensions() const { return m_arrayDimensions; }
  // The handle is stored, not copied, so later changes to that array show through here until Clone
  // separates them.
  void ArrayDimensions(const IntrusivePtr_t<ArrayUA_t<UInt32_t>>& dims) { m_arrayDimensions = dims; }
  const LocalizedText_t& Description() const { return m_description; }
  LocalizedText_t& Description() { return m_description; }

  const char* StructureName() const override { return "Argument"; }
  IntrusivePtr_t<const NodeId_t> GetDataTypeId(Status_t& result) const override;
  bool IsEqual(const BaseDataType_t& other) const override;
  IntrusivePtr_t<BaseDataType_t> Clone() const override;

private:
  String_t m_name;
  IntrusivePtr_t<const NodeId_t> m_dataType;
  // -1 is the scalar value rank, which a new argument starts with.
  int32_t m_valueRank = -1;
  IntrusivePtr_t<ArrayUA_t<UInt32_t>> m_arrayDimensions;
  LocalizedText_t m_description;
};

} // namespace uasdk
