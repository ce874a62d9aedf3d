/*
 * Owns one counted reference to an object that counts its own references. Each constructor or copy
 * that receives a non-null pointer calls AddReference, and the destructor calls RemoveReference.
 * Assignment builds a temporary and swaps it in, so the old object is released only after the new
 * one has been referenced. Moves and release pass the reference along without touching the count.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace uasdk {

// Handle to a reference-counted object (anything with AddReference/RemoveReference).
// A default-constructed handle is unset and means "none".
template <typename T>
class IntrusivePtr_t
{
public:
  using element_type = T;

  IntrusivePtr_t() noexcept = default;
  IntrusivePtr_t(std::nullptr_t) noexcept {}
  // Adds its own reference to any non-null pointer, and MakeIntrusive relies on this for objects
  // fresh from new.
  explicit IntrusivePtr_t(T* p) noexcept : m_p(p)
  {
    if (m_p)
    {
      m_p->AddReference();
    }
  }
  IntrusivePtr_t(const IntrusivePtr_t& other) noexcept : IntrusivePtr_t(other.m_p) {}
  // The moved-from handle becomes unset, and the count stays the same.
  IntrusivePtr_t(IntrusivePtr_t&& other) noexcept : m_p(other.m_p) { other.m_p = nullptr; }

  template <typename U, typename = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  IntrusivePtr_t(const IntrusivePtr_t<U>& other) noexcept : IntrusivePtr_t(static_cast<T*>(other.get()))
  {}
  // The converting move hands over the pointer through release, so the count does not change.
  template <typename U, typename = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  IntrusivePtr_t(IntrusivePtr_t<U>&& other) noexcept : m_p(other.release())
  {}

  ~IntrusivePtr_t()
  {
    if (m_p)
    {
      m_p->RemoveReference();
    }
  }

  IntrusivePtr_t& operator=(const IntrusivePtr_t& other) noexcept
  {
    // Copy then swap makes self-assignment harmless, and the old object's reference is dropped
    // when the temporary dies at the end of the statement.
    IntrusivePtr_t(other).swap(*this);
    return *this;
  }
  IntrusivePtr_t& operator=(IntrusivePtr_t&& other) noexcept
  {
    IntrusivePtr_t(std::move(other)).swap(*this);
    return *this;
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible<U*, T*>::value>>
  IntrusivePtr_t& operator=(const IntrusivePtr_t<U>& other) noexcept
  {
    IntrusivePtr_t(other).swap(*this);
    return *this;
  }
  IntrusivePtr_t& operator=(std::nullptr_t) noexcept
  {
    reset();
    return *this;
  }

  void reset() noexcept { IntrusivePtr_t().swap(*this); }
  void reset(T* p) noexcept { IntrusivePtr_t(p).swap(*this); }
  void swap(IntrusivePtr_t& other) noexcept { std::swap(m_p, other.m_p); }

  // Gives up ownership without releasing the reference.
  T* release() noexcept
  {
    // The caller now holds this reference and must call RemoveReference for it; wrapping the
    // pointer in a new handle adds a second one.
    T* p = m_p;
    m_p = nullptr;
    return p;
  }

  T* get() const noexcept { return m_p; }
  T* operator->() const noexcept { return m_p; }
  T& operator*() const noexcept { return *m_p; }
  bool is_set() const noexcept { return m_p != nullptr; }
  explicit operator bool() const noexcept { return m_p != nullptr; }
  bool operator!() const noexcept { return m_p == nullptr; }

private:
  T* m_p = nullptr;
};

template <typename T, typename U>
bool operator==(const IntrusivePtr_t<T>& a, const IntrusivePtr_t<U>& b) noexcept
{
  // Compares identity, not contents, so handles to equal but distinct objects differ.
  return a.get() == b.get();
}
template <typename T, typename U>
bool operator!=(const IntrusivePtr_t<T>& a, const IntrusivePtr_t<U>& b) noexcept
{
  return a.get() != b.get();
}
template <typename T>
bool operator==(const IntrusivePtr_t<T>& a, std::nullptr_t) noexcept
{
  return !a.is_set();
}
template <typename T>
bool operator!=(const IntrusivePtr_t<T>& a, std::nullptr_t) noexcept
{
  return a.is_set();
}

template <typename T>
bool operator<(const IntrusivePtr_t<T>& a, const IntrusivePtr_t<T>& b) noexcept
{
  // std::less gives a total order even for unrelated pointers, so handles can key ordered
  // containers.
  return std::less<T*>()(a.get(), b.get());
}

// Makes a new object of a class that counts its own references.
template <typename T, typename... Args>
IntrusivePtr_t<T> MakeIntrusive(Args&&... args)
{
  return IntrusivePtr_t<T>(new T(std::forward<Args>(args)...));
}

} // namespace uasdk

// Handles hash by the object they hold, so they can key unordered containers.
namespace std {
template <typename T>
struct hash<uasdk::IntrusivePtr_t<T>>
{
  size_t operator()(const uasdk::IntrusivePtr_t<T>& p) const noexcept { return hash<T*>()(p.get()); }
};
} // namespace std
