/*
 * A variable type node: the common node attributes plus a value, data type, value rank, array
 * dimensions and the IsAbstract flag, each read and set through a pair of overloads.
 */
#pragma once

#include "uasdk/DataValue_t.h"
#include "uasdk/INode_t.h"
#include "uasdk/Primitives.h"

namespace uasdk {

class IVariableTypeNode_t : public INode_t
{
public:
  virtual IntrusivePtr_t<const DataValue_t> Value() const = 0;
  virtual Status_t Value(const IntrusivePtr_t<const DataValue_t>& value) = 0;
  virtual IntrusivePtr_t<const NodeId_t> DataType() const = 0;
  virtual Status_t DataType(const NodeId_t& dataType) = 0;
  virtual int32_t ValueRank() const = 0;
  virtual Status_t ValueRank(int32_t rank) = 0;
  virtual IntrusivePtr_t<ArrayUA_t<UInt32_t>> ArrayDimensions() const = 0;
  virtual Status_t ArrayDimensions(const IntrusivePtr_t<ArrayUA_t<UInt32_t>>& dimensions) = 0;
  virtual bool IsAbstract() const = 0;
  virtual Status_t IsAbstract(bool value) = 0;
};

} // namespace uasdk
