/*
 * Declares one field of a structure definition as plain state reached through getter and setter
 * pairs. Text members are handed out by mutable reference so that decoders can fill them in place.
 * Node ids and dimensions go through shared handles that may be unset. Equality covers every
 * member, and Clone copies the dimension array.
 */
#pragma once

#include "uasdk/ArrayUA_t.h"
#include "uasdk/LocalizedText_t.h"
#include "uasdk/Primitives.h"
#include "uasdk/String_t.h"
#include "uasdk/Structure_t.h"

#include <vector>

namespace uasdk {

// One field of a structure definition.
class StructureField_t : public Structure_t
{
public:
  const String_t& Name() const { return m_name; }
  String_t& Name() { return m_name; }
  const String_t& SymbolicName() const { return m_symbolicName; }
  String_t& SymbolicName() { return m_symbolicName; }
  const LocalizedText_t& Description() const { return m_description; }
  LocalizedText_t& Description() { return m_description; }
  const LocalizedText_t& DisplayName() const { return m_displayName; }
  LocalizedText_t& DisplayName() { return m_displayName; }
  // Texts in further locales beyond DisplayName and Description (a file may give several).
  const std::vector<LocalizedText_t>& MoreDisplayNames() const { return m_moreDisplayNames; }
  // Mutable access lets a decoder clear and refill the list in place.
  std::vector<LocalizedText_t>& MoreDisplayNames() { return m_moreDisplayNames; }
  const std::vector<LocalizedText_t>& MoreDescriptions() const { return m_moreDescriptions; }
  std::vector<LocalizedText_t>& MoreDescriptions() { return m_moreDescriptions; }
  // May be unset.
  IntrusivePtr_t<const NodeId_t> DataType() const { return m_dataType; }
  void DataType(const IntrusivePtr_t<const NodeId_t>& id) { m_dataType = id; }
  int32_t ValueRank() const { return m_valueRank; }
  void ValueRank(int32_t rank) { m_valueRank = rank; }
  // Shared handle; may be unset.
  IntrusivePtr_t<ArrayUA_t<UInt32_t>> ArrayDimensions() const { return m_arrayDimensions; }
  void ArrayDimensions(const IntrusivePtr_t<ArrayUA_t<UInt32_t>>& dims) { m_arrayDimensions = dims; }
  uint32_t MaxStringLength() const { return m_maxStringLength; }
  void MaxStringLength(uint32_t length) { m_maxStringLength = length; }
  bool IsOptional() const { return m_isOptional; }
  void IsOptional(bool value) { m_isOptional = value; }
  bool AllowSubTypes() const { return m_allowSubTypes; }
  void AllowSubTypes(bool value) { m_allowSubTypes = value; }

  const char* StructureName() const override { return "StructureField"; }
  IntrusivePtr_t<const NodeId_t> GetDataTypeId(Status_t& result) const override;
  bool IsEqual(const BaseDataType_t& other) const override;
  IntrusivePtr_t<BaseDataType_t> Clone() const override;

private:
  String_t m_name;
  String_t m_symbolicName;
  LocalizedText_t m_description;
  LocalizedText_t m_displayName;
  std::vector<LocalizedText_t> m_moreDisplayNames;
  std::vector<LocalizedText_t> m_moreDescriptions;
  IntrusivePtr_t<const NodeId_t> m_dataType;
  // -1 is also the codec's fallback when ValueRank is missing from the text.
  int32_t m_valueRank = -1;
  // Unset means no dimensions were given. The codec writes ArrayDimensions only when this is set,
  // and reads a missing member back as unset.
  IntrusivePtr_t<ArrayUA_t<UInt32_t>> m_arrayDimensions;
  // Zero matches the codec's fallback when MaxStringLength is absent.
  uint32_t m_maxStringLength = 0;
  bool m_isOptional = false;
  bool m_allowSubTypes = false;
};

} // namespace uasdk
