#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace uasdk {

// Adds thread-safe reference counting to a class that declares the IRefCount_t
// methods without implementing them. Create with new; the object deletes itself
// when the last IntrusivePtr_t goes:
//   IntrusivePtr_t<Foo_t> foo(new SafeRefCount_t<Foo_t>());
template <typename T>
class SafeRefCount_t final : public T
{
public:
  template <typename... Args>
  explicit SafeRefCount_t(Args&&... args) : T(std::forward<Args>(args)...)
  {}

  void AddReference() const override { m_refCount.fetch_add(1, std::memory_order_relaxed); }
  void RemoveReference() const override
  {
    if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
      delete this;
    }
  }

private:
  mutable std::atomic<uint32_t> m_refCount{0};
};

} // namespace uasdk
