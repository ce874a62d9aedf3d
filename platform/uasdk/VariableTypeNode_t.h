/*
 * A VariableType node of the address space. It keeps the value, data type, value rank, array
 * dimensions and abstract flag that IVariableTypeNode_t reads and writes, and leaves every other
 * attribute to Node_t. Each setter stores its argument as given and returns OpcUa_Good without
 * checking it.
 */
#pragma once

#include "uasdk/IVariableTypeNode_t.h"
#include "uasdk/Node_t.h"

namespace uasdk {

class VariableTypeNode_t : public Node_t<IVariableTypeNode_t>
{
public:
  using Node_t::Node_t;

  NodeClass_t NodeClass() const override { return OPCUA_NODECLASS_VARIABLETYPE; }
  IntrusivePtr_t<const DataValue_t> Value() const override { return m_value; }
  Status_t Value(const IntrusivePtr_t<const DataValue_t>& value) override
  {
    m_value = value;
    return OpcUa_Good;
  }
  IntrusivePtr_t<const uasdk::NodeId_t> DataType() const override { return m_dataType; }
  Status_t DataType(const uasdk::NodeId_t& dataType) override
  {
    // A null NodeId clears the data type to an unset pointer. Any other id is stored through
    // SharedNodeIdHandle together with Owner().
    m_dataType = dataType.IsNull() ? IntrusivePtr_t<const uasdk::NodeId_t>() : SharedNodeIdHandle(Owner(), dataType);
    return OpcUa_Good;
  }
  int32_t ValueRank() const override { return m_valueRank; }
  Status_t ValueRank(int32_t rank) override
  {
    m_valueRank = rank;
    return OpcUa_Good;
  }
  IntrusivePtr_t<ArrayUA_t<UInt32_t>> ArrayDimensions() const override { return m_arrayDimensions; }
  Status_t ArrayDimensions(const IntrusivePtr_t<ArrayUA_t<UInt32_t>>& dimensions) override
  {
    m_arrayDimensions = dimensions;
    return OpcUa_Good;
  }
  bool IsAbstract() const override { return m_isAbstract; }
  Status_t IsAbstract(bool value) override
  {
    m_isAbstract = value;
    return OpcUa_Good;
  }

private:
  IntrusivePtr_t<const DataValue_t> m_value;
  IntrusivePtr_t<const uasdk::NodeId_t> m_dataType;
  IntrusivePtr_t<ArrayUA_t<UInt32_t>> m_arrayDimensions;
  // A new node starts with rank -1, which OPC UA reads as a scalar value.
  int32_t m_valueRank = -1;
  bool m_isAbstract = false;
};

} // namespace uasdk
