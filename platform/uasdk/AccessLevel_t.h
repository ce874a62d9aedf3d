#pragma once

#include <cstdint>

namespace uasdk {

// The access level of a variable: the AccessLevelType bits of OPC UA Part 3 in the low byte,
// and the extended bits that nodeset files carry in the same attribute above them.
class AccessLevel_t
{
public:
  AccessLevel_t() = default;
  explicit AccessLevel_t(uint32_t bits) : m_bits(bits) {}

  uint32_t Value() const { return m_bits; }
  void Value(uint32_t bits) { m_bits = bits; }
  bool operator==(const AccessLevel_t& other) const { return m_bits == other.m_bits; }
  bool operator!=(const AccessLevel_t& other) const { return m_bits != other.m_bits; }

#define UASDK_ACCESSLEVEL_BIT(NAME, BIT)                                                                               \
  bool NAME() const { return (m_bits >> BIT) & 1u; }                                                                   \
  void NAME(bool set) { m_bits = set ? (m_bits | (1u << BIT)) : (m_bits & ~(1u << BIT)); }

  UASDK_ACCESSLEVEL_BIT(CurrentRead, 0)
  UASDK_ACCESSLEVEL_BIT(CurrentWrite, 1)
  UASDK_ACCESSLEVEL_BIT(HistoryRead, 2)
  UASDK_ACCESSLEVEL_BIT(HistoryWrite, 3)
  UASDK_ACCESSLEVEL_BIT(SemanticChange, 4)
  UASDK_ACCESSLEVEL_BIT(StatusWrite, 5)
  UASDK_ACCESSLEVEL_BIT(TimestampWrite, 6)

#undef UASDK_ACCESSLEVEL_BIT

private:
  uint32_t m_bits = 0;
};

} // namespace uasdk
