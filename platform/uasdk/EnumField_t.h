/*
 * Structure for one enumeration field: its name, symbolic name, numeric value, display name and
 * description, plus extra localized texts for further locales. Equality compares every one of
 * these, and cloning copies them through the copy constructor.
 */
#pragma once

#include "uasdk/LocalizedText_t.h"
#include "uasdk/String_t.h"
#include "uasdk/Structure_t.h"

#include <cstdint>

#include <vector>

namespace uasdk {

// One field of an enumeration definition.
class EnumField_t : public Structure_t
{
public:
  // The mutable accessors return references to the members, so callers edit the field in place.
  const String_t& Name() const { return m_name; }
  String_t& Name() { return m_name; }
  const String_t& SymbolicName() const { return m_symbolicName; }
  String_t& SymbolicName() { return m_symbolicName; }
  const LocalizedText_t& DisplayName() const { return m_displayName; }
  LocalizedText_t& DisplayName() { return m_displayName; }
  // Texts in further locales beyond DisplayName and Description (a file may give several).
  const std::vector<LocalizedText_t>& MoreDisplayNames() const { return m_moreDisplayNames; }
  std::vector<LocalizedText_t>& MoreDisplayNames() { return m_moreDisplayNames; }
  const std::vector<LocalizedText_t>& MoreDescriptions() const { return m_moreDescriptions; }
  std::vector<LocalizedText_t>& MoreDescriptions() { return m_moreDescriptions; }
  const LocalizedText_t& Description() const { return m_description; }
  LocalizedText_t& Description() { return m_description; }
  // Signed 64-bit, so negative enum values are kept.
  int64_t Value() const { return m_value; }
  void Value(int64_t value) { m_value = value; }

  const char* StructureName() const override { return "EnumField"; }
  IntrusivePtr_t<const NodeId_t> GetDataTypeId(Status_t& result) const override;
  bool IsEqual(const BaseDataType_t& other) const override
  {
    auto p = dynamic_cast<const EnumField_t*>(&other);
    // Names are compared as std::string text, and the extra display names and descriptions are
    // compared with SameTexts.
    return p && p->m_name.ToStdString() == m_name.ToStdString() &&
           p->m_symbolicName.ToStdString() == m_symbolicName.ToStdString() && p->m_value == m_value &&
           p->m_displayName.IsEqual(m_displayName) && p->m_description.IsEqual(m_description) &&
           SameTexts(p->m_moreDisplayNames, m_moreDisplayNames) && SameTexts(p->m_moreDescriptions, m_moreDescriptions);
  }
  IntrusivePtr_t<BaseDataType_t> Clone() const override
  {
    // Copies through the copy constructor, member by member.
    return IntrusivePtr_t<BaseDataType_t>(new EnumField_t(*this));
  }

private:
  String_t m_name;
  String_t m_symbolicName;
  LocalizedText_t m_displayName;
  // Kept apart from m_displayName and m_description, so those two stay the primary texts.
  std::vector<LocalizedText_t> m_moreDisplayNames;
  std::vector<LocalizedText_t> m_moreDescriptions;
  LocalizedText_t m_description;
  int64_t m_value = 0;
};

} // namespace uasdk
