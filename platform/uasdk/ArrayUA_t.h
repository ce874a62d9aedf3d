/*
 * Holds a vector of typed element handles behind the type-erased ArrayUA_Base_t interface. Callers
 * can read and write elements as BaseDataType_t, and values written that way are checked against T
 * with RuntimeCast. Initialise sizes the array with unset slots, which are then filled through
 * operator[], Append or SetElementAt. CopyFrom and Clone make deep copies element by element,
 * while copying a handle to the array shares it.
 */
#pragma once

#include "uasdk/ArrayUA_Base_t.h"
#include "uasdk/RuntimeCast.h"

#include <vector>

namespace uasdk {

// Array of element handles of class T. A handle to an array is shared: whoever holds
// it sees later changes. Copy the content with CopyFrom (deep copy of the elements).
template <typename T>
class ArrayUA_t : public ArrayUA_Base_t
{
public:
  ArrayUA_t() = default;

  // Drops any old elements first, so after Initialise(3) the array holds exactly three unset
  // handles, whatever it held before.
  Status_t Initialise(uint32_t n) override
  {
    m_elements.clear();
    m_elements.resize(n);
    return OpcUa_Good;
  }
  uint32_t Count() const override { return static_cast<uint32_t>(m_elements.size()); }

  // There is no bounds check here, so index must be below Count(); ElementAt and SetElementAt
  // check the index instead.
  IntrusivePtr_t<T>& operator[](uint32_t index) { return m_elements[index]; }
  const IntrusivePtr_t<T>& operator[](uint32_t index) const { return m_elements[index]; }

  typename std::vector<IntrusivePtr_t<T>>::const_iterator begin() const { return m_elements.begin(); }
  typename std::vector<IntrusivePtr_t<T>>::const_iterator end() const { return m_elements.end(); }

  // Appends one element (the array grows by one).
  void Append(const IntrusivePtr_t<T>& element) { m_elements.push_back(element); }

  // Deep copy of another array's elements (unset elements stay unset).
  Status_t CopyFrom(const ArrayUA_t& other)
  {
    // Builds into a local vector and swaps it in only at the end, so a failing clone leaves this
    // array and its dimensions untouched.
    std::vector<IntrusivePtr_t<T>> copy;
    copy.reserve(other.m_elements.size());
    for (const auto& element : other.m_elements)
    {
      if (!element.is_set())
      {
        copy.emplace_back();
        continue;
      }
      // If any clone fails, or is not of type T, the copy stops with BadUnexpectedError.
      auto cloned = RuntimeCast<T>(element->Clone());
      if (!cloned.is_set())
      {
        return OpcUa_BadUnexpectedError;
      }
      copy.push_back(cloned);
    }
    m_elements.swap(copy);
    m_dimensions = other.m_dimensions;
    return OpcUa_Good;
  }

  BuiltInType TypeId() const override { return T::TYPE_ID; }
  IntrusivePtr_t<const BaseDataType_t> ElementAt(uint32_t index) const override
  {
    // An index out of range gives an unset handle rather than an error.
    return index < m_elements.size() ? IntrusivePtr_t<const BaseDataType_t>(m_elements[index])
                                     : IntrusivePtr_t<const BaseDataType_t>();
  }
  Status_t SetElementAt(uint32_t index, const IntrusivePtr_t<BaseDataType_t>& value) override
  {
    if (index >= m_elements.size())
    {
      return OpcUa_BadOutOfRange;
    }
    // An unset value clears the slot; a value of another element type gives BadTypeMismatch and
    // leaves the slot as it was.
    if (!value.is_set())
    {
      m_elements[index].reset();
      return OpcUa_Good;
    }
    auto typed = RuntimeCast<T>(value);
    if (!typed.is_set())
    {
      return OpcUa_BadTypeMismatch;
    }
    m_elements[index] = typed;
    return OpcUa_Good;
  }
  IntrusivePtr_t<ArrayUA_Base_t> NewEmpty() const override
  {
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<T>());
  }
  // Unset when any element fails to clone.
  IntrusivePtr_t<BaseDataType_t> Clone() const override
  {
    IntrusivePtr_t<ArrayUA_t<T>> copy(new ArrayUA_t<T>());
    if (copy->CopyFrom(*this).IsBad())
    {
      return IntrusivePtr_t<BaseDataType_t>();
    }
    return copy;
  }

private:
  std::vector<IntrusivePtr_t<T>> m_elements;
};

} // namespace uasdk
