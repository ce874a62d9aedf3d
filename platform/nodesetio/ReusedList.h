#pragma once

#include <cstddef>
#include <vector>

namespace uasdk {
namespace nodesetimport {

// A list whose elements keep their storage from one node to the next.
template <typename T>
class ReusedList
{
public:
  T& Add()
  {
    if (m_count == m_items.size())
    {
      m_items.emplace_back();
    }
    return m_items[m_count++];
  }
  void Clear() { m_count = 0; }
  size_t Size() const { return m_count; }
  bool Empty() const { return m_count == 0; }
  T& Back() { return m_items[m_count - 1]; }
  typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
  typename std::vector<T>::const_iterator end() const { return m_items.begin() + static_cast<long>(m_count); }

private:
  std::vector<T> m_items;
  size_t m_count = 0;
};

} // namespace nodesetimport
} // namespace uasdk
