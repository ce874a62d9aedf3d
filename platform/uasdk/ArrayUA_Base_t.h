#pragma once

#include "uasdk/BaseDataType_t.h"

#include <cstdint>
#include <vector>

namespace uasdk {

// Element-type independent view of an array value. Elements are handles and may be unset.
class ArrayUA_Base_t : public BaseDataType_t
{
public:
  bool IsArray() const override { return true; }

  virtual uint32_t Count() const = 0;
  uint32_t Size() const { return Count(); }
  // Sizes the array to n unset elements.
  virtual Status_t Initialise(uint32_t n) = 0;
  virtual IntrusivePtr_t<const BaseDataType_t> ElementAt(uint32_t index) const = 0;
  // Puts a value at a position; BadTypeMismatch when it is not of the element class,
  // BadOutOfRange outside the array. An unset value empties the slot.
  virtual Status_t SetElementAt(uint32_t index, const IntrusivePtr_t<BaseDataType_t>& value) = 0;
  // A new, empty array of the same element class.
  virtual IntrusivePtr_t<ArrayUA_Base_t> NewEmpty() const = 0;

  // Lengths of the dimensions of a multi-dimensional array (a matrix), elements in
  // row-major order; empty for a one-dimensional array.
  const std::vector<int32_t>& Dimensions() const { return m_dimensions; }
  void Dimensions(const std::vector<int32_t>& dimensions) { m_dimensions = dimensions; }

protected:
  std::vector<int32_t> m_dimensions;

public:
  IntrusivePtr_t<const NodeId_t> GetDataTypeId(Status_t& result) const override;
  bool IsEqual(const BaseDataType_t& other) const override;
};

} // namespace uasdk
