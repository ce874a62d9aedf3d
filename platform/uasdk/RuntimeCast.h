#pragma once

#include "uasdk/IntrusivePtr_t.h"

#include <type_traits>

namespace uasdk {

// Checked down-cast of a handle: unset when the object is not a T (or the handle is
// unset). The constness of the source carries over to the result.
template <typename T, typename U>
auto RuntimeCast(const IntrusivePtr_t<U>& p)
{
  using Target = std::conditional_t<std::is_const<U>::value, const std::remove_const_t<T>, T>;
  return IntrusivePtr_t<Target>(dynamic_cast<Target*>(p.get()));
}

// Same for a plain pointer or reference target.
template <typename T, typename U>
auto RuntimeCast(U* p)
{
  using Target = std::conditional_t<std::is_const<U>::value, const std::remove_const_t<T>, T>;
  return dynamic_cast<Target*>(p);
}

} // namespace uasdk
