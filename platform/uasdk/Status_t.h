#pragma once

#include "uasdk/StatusCode.h"

#include <cstdint>

namespace uasdk {

// Result of an operation: a 32-bit OPC UA StatusCode. Default-constructed is Good.
class Status_t
{
public:
  constexpr Status_t() = default;
  constexpr Status_t(uint32_t code) : m_code(code) {}

  constexpr uint32_t Value() const { return m_code; }
  constexpr void Value(uint32_t code) { m_code = code; }
  // Good: the severity bits are 00. Uncertain is neither good nor bad.
  constexpr bool IsGood() const { return (m_code & 0xC0000000u) == 0; }
  constexpr bool IsBad() const { return (m_code & 0x80000000u) != 0; }
  constexpr bool IsUncertain() const { return (m_code & 0xC0000000u) == 0x40000000u; }

  constexpr bool operator==(const Status_t& other) const { return m_code == other.m_code; }
  constexpr bool operator!=(const Status_t& other) const { return m_code != other.m_code; }

private:
  uint32_t m_code = OpcUa_Good;
};

} // namespace uasdk
