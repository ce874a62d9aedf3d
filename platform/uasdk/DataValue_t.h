/*
 * Value type that pairs an optional value handle with a status code, source and server timestamps,
 * and the picosecond parts of each. Equality and cloning go deep into the held value, while the
 * accessors hand out the stored handle itself.
 */
#pragma once

#include "uasdk/BaseDataType_t.h"

#include <cstdint>

namespace uasdk {

// A value with its status and timestamps. A new data value holds no value, a Good
// status and no timestamps (0).
class DataValue_t : public BaseDataType_t
{
public:
  static constexpr BuiltInType TYPE_ID = BuiltInType::DataValue;

  DataValue_t() = default;
  // The handle is stored as given, so later changes made through it show in this data value.
  explicit DataValue_t(const IntrusivePtr_t<BaseDataType_t>& value) : m_value(value) {}

  IntrusivePtr_t<const BaseDataType_t> Value() const { return m_value; }
  // Non-const access returns the same handle, which lets callers change the held value in place.
  IntrusivePtr_t<BaseDataType_t> Value() { return m_value; }
  void Value(const IntrusivePtr_t<BaseDataType_t>& value) { m_value = value; }

  uint32_t StatusCode() const { return m_statusCode; }
  void StatusCode(uint32_t code) { m_statusCode = code; }
  // 100 ns ticks since 1601-01-01 UTC; 0 when not set.
  int64_t SourceTimestamp() const { return m_sourceTimestamp; }
  void SourceTimestamp(int64_t ticks) { m_sourceTimestamp = ticks; }
  uint16_t SourcePicoseconds() const { return m_sourcePicoseconds; }
  void SourcePicoseconds(uint16_t ps) { m_sourcePicoseconds = ps; }
  int64_t ServerTimestamp() const { return m_serverTimestamp; }
  void ServerTimestamp(int64_t ticks) { m_serverTimestamp = ticks; }
  uint16_t ServerPicoseconds() const { return m_serverPicoseconds; }
  void ServerPicoseconds(uint16_t ps) { m_serverPicoseconds = ps; }

  BuiltInType TypeId() const override { return BuiltInType::DataValue; }
  bool IsEqual(const BaseDataType_t& other) const override
  {
    auto p = dynamic_cast<const DataValue_t*>(&other);
    // Values are compared by content through ValuesEqual, so two data values that hold no value
    // and have equal fields are equal.
    return p && ValuesEqual(m_value, p->m_value) && m_statusCode == p->m_statusCode &&
           m_sourceTimestamp == p->m_sourceTimestamp && m_serverTimestamp == p->m_serverTimestamp &&
           m_sourcePicoseconds == p->m_sourcePicoseconds && m_serverPicoseconds == p->m_serverPicoseconds;
  }
  IntrusivePtr_t<BaseDataType_t> Clone() const override
  {
    // The copy constructor shares the value handle; below, it is replaced with a clone so the copy
    // is independent.
    IntrusivePtr_t<DataValue_t> copy(new DataValue_t(*this));
    if (m_value.is_set())
    {
      copy->m_value = m_value->Clone();
    }
    return copy;
  }

private:
  IntrusivePtr_t<BaseDataType_t> m_value;
  int64_t m_sourceTimestamp = 0;
  int64_t m_serverTimestamp = 0;
  // Zero, the Good status code.
  uint32_t m_statusCode = 0;
  // Each picosecond part refines its matching timestamp and is compared separately.
  uint16_t m_sourcePicoseconds = 0;
  uint16_t m_serverPicoseconds = 0;
};

} // namespace uasdk
