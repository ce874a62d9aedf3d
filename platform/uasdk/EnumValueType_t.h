/*
 * Structure for one entry of an EnumValues property, holding a signed 64-bit value with a display
 * name and a description. Equality compares all three, and cloning copies them through the copy
 * constructor.
 */
#pragma once

#include "uasdk/LocalizedText_t.h"
#include "uasdk/Structure_t.h"

#include <cstdint>

namespace uasdk {

// The EnumValueType structure (i=7594) of EnumValues properties.
class EnumValueType_t : public Structure_t
{
public:
  // Signed 64-bit, so negative values are kept.
  int64_t Value() const { return m_value; }
  void Value(int64_t value) { m_value = value; }
  const LocalizedText_t& DisplayName() const { return m_displayName; }
  LocalizedText_t& DisplayName() { return m_displayName; }
  const LocalizedText_t& Description() const { return m_description; }
  LocalizedText_t& Description() { return m_description; }

  // The name under which the structure is known.
  const char* StructureName() const override { return "EnumValueType"; }
  IntrusivePtr_t<const NodeId_t> GetDataTypeId(Status_t& result) const override;
  bool IsEqual(const BaseDataType_t& other) const override
  {
    auto p = dynamic_cast<const EnumValueType_t*>(&other);
    // The texts are compared with LocalizedText_t::IsEqual.
    return p && p->m_value == m_value && p->m_displayName.IsEqual(m_displayName) &&
           p->m_description.IsEqual(m_description);
  }
  IntrusivePtr_t<BaseDataType_t> Clone() const override
  {
    return IntrusivePtr_t<BaseDataType_t>(new EnumValueType_t(*this));
  }

private:
  int64_t m_value = 0;
  LocalizedText_t m_displayName;
  LocalizedText_t m_description;
};

} // namespace uasdk
