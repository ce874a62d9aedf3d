#pragma once

#include "uasdk/BaseDataType_t.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace uasdk {

// A built-in scalar of plain C++ type T.
template <typename T, BuiltInType Type>
class Primitive_t : public BaseDataType_t
{
public:
  using ValueType = T;
  static constexpr BuiltInType TYPE_ID = Type;

  Primitive_t() = default;
  explicit Primitive_t(T value) : m_value(value) {}

  T Value() const { return m_value; }
  void Value(T value) { m_value = value; }

  BuiltInType TypeId() const override { return Type; }
  bool IsEqual(const BaseDataType_t& other) const override
  {
    auto p = dynamic_cast<const Primitive_t*>(&other);
    if (!p)
    {
      return false;
    }
    if constexpr (std::is_floating_point<T>::value)
    {
      // Bitwise equal, so that NaN equals itself and -0 differs from 0: the
      // question is whether a value survived unchanged.
      return std::signbit(m_value) == std::signbit(p->m_value) &&
             ((std::isnan(m_value) && std::isnan(p->m_value)) || m_value == p->m_value);
    }
    else
    {
      return m_value == p->m_value;
    }
  }

protected:
  T m_value{};
};

} // namespace uasdk
