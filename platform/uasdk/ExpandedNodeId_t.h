#pragma once

#include "uasdk/NodeId_t.h"

#include <string>

namespace uasdk {

// A node id that may name its namespace by URI and its server by index.
class ExpandedNodeId_t : public BaseDataType_t
{
public:
  static constexpr BuiltInType TYPE_ID = BuiltInType::ExpandedNodeId;

  ExpandedNodeId_t() = default;
  explicit ExpandedNodeId_t(const NodeId_t& nodeId) : m_nodeId(nodeId) {}

  const NodeId_t& NodeId() const { return m_nodeId; }
  NodeId_t& NodeId() { return m_nodeId; }
  // Empty when the namespace is given by index.
  const std::string& NamespaceUri() const { return m_namespaceUri; }
  void NamespaceUri(const std::string& uri) { m_namespaceUri = uri; }
  uint32_t ServerIndex() const { return m_serverIndex; }
  void ServerIndex(uint32_t index) { m_serverIndex = index; }

  // Text form of OPC UA Part 6: ["svr=<n>;"]["nsu=<uri>;" | "ns=<n>;"]<letter>=<identifier>.
  // In the URI, '%' and ';' are written as %25 and %3B.
  std::string ToString() const;
  static bool Parse(const std::string& text, ExpandedNodeId_t& out);

  BuiltInType TypeId() const override { return BuiltInType::ExpandedNodeId; }
  bool IsEqual(const BaseDataType_t& other) const override
  {
    auto p = dynamic_cast<const ExpandedNodeId_t*>(&other);
    return p && p->m_nodeId == m_nodeId && p->m_namespaceUri == m_namespaceUri && p->m_serverIndex == m_serverIndex;
  }
  IntrusivePtr_t<BaseDataType_t> Clone() const override
  {
    return IntrusivePtr_t<BaseDataType_t>(new ExpandedNodeId_t(*this));
  }

private:
  NodeId_t m_nodeId;
  std::string m_namespaceUri;
  uint32_t m_serverIndex = 0;
};

} // namespace uasdk
