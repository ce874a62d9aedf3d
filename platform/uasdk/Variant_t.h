#pragma once

#include "uasdk/BaseDataType_t.h"

namespace uasdk {

// A value of any type (the built-in Variant), as an element of a Variant array or a
// structure field. It may be empty.
class Variant_t : public BaseDataType_t
{
public:
  static constexpr BuiltInType TYPE_ID = BuiltInType::Variant;

  Variant_t() = default;
  explicit Variant_t(const IntrusivePtr_t<BaseDataType_t>& value) : m_value(value) {}

  IntrusivePtr_t<const BaseDataType_t> Value() const { return m_value; }
  IntrusivePtr_t<BaseDataType_t> Value() { return m_value; }
  void Value(const IntrusivePtr_t<BaseDataType_t>& value) { m_value = value; }

  BuiltInType TypeId() const override { return BuiltInType::Variant; }
  bool IsEqual(const BaseDataType_t& other) const override
  {
    auto p = dynamic_cast<const Variant_t*>(&other);
    return p && ValuesEqual(m_value, p->m_value);
  }
  IntrusivePtr_t<BaseDataType_t> Clone() const override
  {
    return IntrusivePtr_t<BaseDataType_t>(new Variant_t(m_value.is_set() ? m_value->Clone() : m_value));
  }

private:
  IntrusivePtr_t<BaseDataType_t> m_value;
};

} // namespace uasdk
