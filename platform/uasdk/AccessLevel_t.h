#pragma once

#include <cstdint>

namespace uasdk {

// The AccessLevelType byte of OPC UA Part 3.
class AccessLevel_t
{
public:
  AccessLevel_t() = default;
  explicit AccessLevel_t(uint8_t bits) : m_bits(bits) {}

  uint8_t Value() const { return m_bits; }
  void Value(uint8_t bits) { m_bits = bits; }
  bool operator==(const AccessLevel_t& other) const { return m_bits == other.m_bits; }
  bool operator!=(const AccessLevel_t& other) const { return m_bits != other.m_bits; }

#define UASDK_ACCESSLEVEL_BIT(NAME, BIT)                                                                 \
  bool NAME() const { return (m_bits >> BIT) & 1u; }                                                 \
  void NAME(bool set) { m_bits = static_cast<uint8_t>(set ? (m_bits | (1u << BIT)) : (m_bits & ~(1u << BIT))); }

  UASDK_ACCESSLEVEL_BIT(CurrentRead, 0)
  UASDK_ACCESSLEVEL_BIT(CurrentWrite, 1)
  UASDK_ACCESSLEVEL_BIT(HistoryRead, 2)
  UASDK_ACCESSLEVEL_BIT(HistoryWrite, 3)
  UASDK_ACCESSLEVEL_BIT(SemanticChange, 4)
  UASDK_ACCESSLEVEL_BIT(StatusWrite, 5)
  UASDK_ACCESSLEVEL_BIT(TimestampWrite, 6)

#undef UASDK_ACCESSLEVEL_BIT

private:
  uint8_t m_bits = 0;
};

} // namespace uasdk
