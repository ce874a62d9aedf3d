/*
 * Holds a GUID as its four Raw parts and fits it into the BaseDataType_t interface: equality
 * compares every part, and Clone copies the whole value into a new handle.
 */
#pragma once

#include "uasdk/BaseDataType_t.h"

#include <array>
#include <cstdint>
#include <string>

namespace uasdk {

// A 16-byte GUID, written as XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX (OPC UA Part 6).
class Guid_t : public BaseDataType_t
{
public:
  struct Raw
  {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};
    bool operator==(const Raw& o) const
    {
      return data1 == o.data1 && data2 == o.data2 && data3 == o.data3 && data4 == o.data4;
    }
    bool operator!=(const Raw& o) const { return !(*this == o); }
  };

  static constexpr BuiltInType TYPE_ID = BuiltInType::Guid;

  Guid_t() = default;
  explicit Guid_t(const Raw& raw) : m_raw(raw) {}

  const Raw& Value() const { return m_raw; }
  void Value(const Raw& raw) { m_raw = raw; }

  // Parses the 36-character form (either case); false and no change when malformed.
  static bool Parse(const std::string& text, Raw& out);
  static std::string Format(const Raw& raw);

  BuiltInType TypeId() const override { return BuiltInType::Guid; }
  bool IsEqual(const BaseDataType_t& other) const override
  {
    // A value of any other built-in type never equals a GUID, because the cast gives null and the
    // result is false.
    auto p = dynamic_cast<const Guid_t*>(&other);
    return p && p->m_raw == m_raw;
  }
  // The clone is a separate object, so changing its value leaves this one unchanged.
  IntrusivePtr_t<BaseDataType_t> Clone() const override { return IntrusivePtr_t<BaseDataType_t>(new Guid_t(*this)); }

private:
  Raw m_raw;
};

} // namespace uasdk
