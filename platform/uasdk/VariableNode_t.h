/*
 * Holds a variable node's attributes as plain fields behind the IVariableNode_t getter and setter
 * interface, with the common node state kept in Node_t. Each setter that returns a status stores
 * its argument without any check and reports OpcUa_Good, so range, rank or type validation has to
 * happen in the caller. The value and array dimensions are kept as the given handles, so later
 * changes made through a shared dimensions array show through here.
 */
#pragma once

#include "uasdk/IVariableNode_t.h"
#include "uasdk/Node_t.h"

namespace uasdk {

// A variable. Defaults as in a UANodeSet file, except that a new variable has no
// DataType until one is set.
class VariableNode_t : public Node_t<IVariableNode_t>
{
public:
  using Node_t::Node_t;

  NodeClass_t NodeClass() const override { return OPCUA_NODECLASS_VARIABLE; }

  IntrusivePtr_t<const DataValue_t> Value() const override { return m_value; }
  Status_t Value(const IntrusivePtr_t<const DataValue_t>& value) override
  {
    m_value = value;
    return OpcUa_Good;
  }
  IntrusivePtr_t<const uasdk::NodeId_t> DataType() const override { return m_dataType; }
  // The null node id removes the data type.
  Status_t DataType(const uasdk::NodeId_t& dataType) override
  {
    // A null id stores an unset handle, so DataType() then returns an empty pointer rather than a
    // null id. Any other id goes through SharedNodeIdHandle with this node's Owner().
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
  // An unset handle is stored as is, leaving the variable with no dimensions.
  Status_t ArrayDimensions(const IntrusivePtr_t<ArrayUA_t<UInt32_t>>& dimensions) override
  {
    m_arrayDimensions = dimensions;
    return OpcUa_Good;
  }
  uasdk::AccessLevel_t AccessLevel() const override { return m_accessLevel; }
  Status_t AccessLevel(const uasdk::AccessLevel_t& level) override
  {
    m_accessLevel = level;
    return OpcUa_Good;
  }
  uasdk::AccessLevel_t UserAccessLevel() const override { return m_userAccessLevel; }
  Status_t UserAccessLevel(const uasdk::AccessLevel_t& level) override
  {
    m_userAccessLevel = level;
    return OpcUa_Good;
  }
  double MinimumSamplingInterval() const override { return m_minimumSamplingInterval; }
  Status_t MinimumSamplingInterval(double interval) override
  {
    m_minimumSamplingInterval = interval;
    return OpcUa_Good;
  }
  bool Historizing() const override { return m_historizing; }
  Status_t Historizing(bool value) override
  {
    m_historizing = value;
    return OpcUa_Good;
  }
  IntrusivePtr_t<const uasdk::NodeId_t> ParentNodeId() const override { return m_parentNodeId; }
  void ParentNodeId(const IntrusivePtr_t<const uasdk::NodeId_t>& id) override { m_parentNodeId = id; }
  // Translations read and write the same ClassXml text as the base node, so setting either
  // replaces the other.
  const std::string& Translations() const override { return ClassXml(); }
  void Translations(const std::string& xml) override { ClassXml(xml); }

private:
  IntrusivePtr_t<const DataValue_t> m_value;
  IntrusivePtr_t<const uasdk::NodeId_t> m_dataType;
  IntrusivePtr_t<ArrayUA_t<UInt32_t>> m_arrayDimensions;
  IntrusivePtr_t<const uasdk::NodeId_t> m_parentNodeId;
  double m_minimumSamplingInterval = 0;
  // -1 is the OPC UA value rank for a scalar.
  int32_t m_valueRank = -1;
  uasdk::AccessLevel_t m_accessLevel{1};
  uasdk::AccessLevel_t m_userAccessLevel{1};
  bool m_historizing = false;
};

} // namespace uasdk
