/*
 * Wraps a 32-bit attribute write mask and gives each of its 22 low bits a named getter and setter
 * pair. A local macro generates the pairs and is undefined again once they are made. The
 * constructor and Value(uint32_t) both drop bits 22 and above through kAllBits. The per-bit
 * setters only touch bits 0 to 21. So a mask can never hold a higher bit, and two masks compare
 * equal exactly when their kept bits match.
 */
#pragma once

#include <cstdint>

namespace uasdk {

// The AttributeWriteMask of OPC UA Part 3: one bit per writable attribute, bits 0 to 21.
// A new mask has every bit clear.
class WriteMask_t
{
public:
  WriteMask_t() = default;
  explicit WriteMask_t(uint32_t bits) : m_bits(bits & kAllBits) {}

  uint32_t Value() const { return m_bits; }
  void Value(uint32_t bits) { m_bits = bits & kAllBits; }
  bool operator==(const WriteMask_t& other) const { return m_bits == other.m_bits; }
  bool operator!=(const WriteMask_t& other) const { return m_bits != other.m_bits; }

// Example for BIT 4: DataType() returns (m_bits >> 4) & 1, DataType(true) ORs in 0x10, and
// DataType(false) ANDs with ~0x10, leaving the other bits as they were.
#define UASDK_WRITEMASK_BIT(NAME, BIT)                                                                                 \
  bool NAME() const { return (m_bits >> BIT) & 1u; }                                                                   \
  void NAME(bool set) { m_bits = set ? (m_bits | (1u << BIT)) : (m_bits & ~(1u << BIT)); }

  UASDK_WRITEMASK_BIT(AccessLevel, 0)
  UASDK_WRITEMASK_BIT(ArrayDimensions, 1)
  UASDK_WRITEMASK_BIT(BrowseName, 2)
  UASDK_WRITEMASK_BIT(ContainsNoLoops, 3)
  UASDK_WRITEMASK_BIT(DataType, 4)
  UASDK_WRITEMASK_BIT(Description, 5)
  UASDK_WRITEMASK_BIT(DisplayName, 6)
  UASDK_WRITEMASK_BIT(EventNotifier, 7)
  UASDK_WRITEMASK_BIT(Executable, 8)
  UASDK_WRITEMASK_BIT(Historizing, 9)
  UASDK_WRITEMASK_BIT(InverseName, 10)
  UASDK_WRITEMASK_BIT(IsAbstract, 11)
  UASDK_WRITEMASK_BIT(MinimumSamplingInterval, 12)
  UASDK_WRITEMASK_BIT(NodeClass, 13)
  UASDK_WRITEMASK_BIT(NodeId, 14)
  UASDK_WRITEMASK_BIT(Symmetric, 15)
  UASDK_WRITEMASK_BIT(UserAccessLevel, 16)
  UASDK_WRITEMASK_BIT(UserExecutable, 17)
  UASDK_WRITEMASK_BIT(UserWriteMask, 18)
  UASDK_WRITEMASK_BIT(ValueRank, 19)
  UASDK_WRITEMASK_BIT(WriteMask, 20)
  UASDK_WRITEMASK_BIT(ValueForVariableType, 21)

#undef UASDK_WRITEMASK_BIT

private:
  // (1 << 22) - 1 is 0x3FFFFF, bits 0 through 21. So WriteMask_t(0xFFFFFFFF).Value() returns
  // 0x3FFFFF.
  static constexpr uint32_t kAllBits = (1u << 22) - 1;
  uint32_t m_bits = 0;
};

} // namespace uasdk
