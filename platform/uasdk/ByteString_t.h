/*
 * Value type for opaque bytes that tells null apart from empty with a separate flag, which
 * equality also compares.
 */
#pragma once

#include "uasdk/BaseDataType_t.h"

#include <cstdint>
#include <string>
#include <vector>

namespace uasdk {

// Opaque bytes. A new ByteString_t is the null byte string.
class ByteString_t : public BaseDataType_t
{
public:
  static constexpr BuiltInType TYPE_ID = BuiltInType::ByteString;

  ByteString_t() = default;
  // A byte string set through this constructor or through Bytes(...) is non-null, even with zero
  // bytes.
  explicit ByteString_t(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)), m_isNull(false) {}

  const std::vector<uint8_t>& Bytes() const { return m_bytes; }
  void Bytes(std::vector<uint8_t> bytes)
  {
    m_bytes = std::move(bytes);
    m_isNull = false;
  }
  bool IsNull() const { return m_isNull; }
  // -1 for null, 0 for a set but empty byte string.
  int32_t Length() const { return m_isNull ? -1 : static_cast<int32_t>(m_bytes.size()); }

  BuiltInType TypeId() const override { return BuiltInType::ByteString; }
  bool IsEqual(const BaseDataType_t& other) const override
  {
    auto p = dynamic_cast<const ByteString_t*>(&other);
    // A null and an empty byte string are not equal, because the flag is compared as well as the
    // bytes.
    return p && p->m_isNull == m_isNull && p->m_bytes == m_bytes;
  }
  IntrusivePtr_t<BaseDataType_t> Clone() const override
  {
    return IntrusivePtr_t<BaseDataType_t>(new ByteString_t(*this));
  }

private:
  std::vector<uint8_t> m_bytes;
  bool m_isNull = true;
};

} // namespace uasdk
