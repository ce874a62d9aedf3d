#pragma once

#include <atomic>
#include <cstdint>

namespace uasdk {

// Implements the counting of IRefCount_t on top of an interface or base class.
// The object deletes itself when the last reference goes.
template <typename Base>
class RefCounted_t : public Base
{
public:
  using Base::Base;

  void AddReference() const override { m_refCount.fetch_add(1, std::memory_order_relaxed); }
  void RemoveReference() const override
  {
    if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    {
      delete this;
    }
  }
  uint32_t ReferenceCount() const { return m_refCount.load(std::memory_order_relaxed); }

protected:
  RefCounted_t() = default;
  RefCounted_t(const RefCounted_t& other) : Base(other), m_refCount(0) {}
  RefCounted_t& operator=(const RefCounted_t& other)
  {
    Base::operator=(other);
    return *this;
  }

private:
  mutable std::atomic<uint32_t> m_refCount{0};
};

} // namespace uasdk
