#pragma once

#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/RefCounted_t.h"
#include "uasdk/IRefCount_t.h"
#include "uasdk/Status_t.h"

#include <cstdint>
#include <deque>

namespace uasdk {

// Ordered list of handles. Adding at either end is constant time. Besides the
// standard iteration (begin/end) it offers the cursor walk GetFirst/GetNext; the
// cursor is the list's own, so one walk at a time per list.
template <typename T>
class IntrusiveList_t : public RefCounted_t<IRefCount_t>
{
public:
  using Storage = std::deque<IntrusivePtr_t<T>>;

  Status_t AddToTail(const IntrusivePtr_t<T>& item)
  {
    if (!item.is_set())
    {
      return OpcUa_BadInvalidArgument;
    }
    m_items.push_back(item);
    return OpcUa_Good;
  }
  Status_t AddToHead(const IntrusivePtr_t<T>& item)
  {
    if (!item.is_set())
    {
      return OpcUa_BadInvalidArgument;
    }
    m_items.push_front(item);
    ++m_cursor; // the element the cursor stood on moved one place back
    return OpcUa_Good;
  }

  uint32_t Count() const { return static_cast<uint32_t>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  void DeleteAll()
  {
    m_items.clear();
    m_cursor = 0;
  }

  // Element by position; unset outside the list.
  IntrusivePtr_t<T> GetAt(uint32_t index) const
  {
    return index < m_items.size() ? m_items[index] : IntrusivePtr_t<T>();
  }

  // Cursor walk: GetFirst gives the first element (unset when empty), GetNext the
  // one after the element last given (unset at the end).
  IntrusivePtr_t<T> GetFirst() const
  {
    m_cursor = 0;
    return GetAt(0);
  }
  IntrusivePtr_t<T> GetNext() const
  {
    if (m_cursor < m_items.size())
    {
      ++m_cursor;
    }
    return GetAt(static_cast<uint32_t>(m_cursor));
  }

  typename Storage::const_iterator begin() const { return m_items.begin(); }
  typename Storage::const_iterator end() const { return m_items.end(); }

private:
  Storage m_items;
  mutable size_t m_cursor = 0;
};

} // namespace uasdk
