/*
 * Holds the node id as text, namespace index and kind, and converts it to and from NodeID. The
 * default CreateChildren adds nothing and reports good, which suits nodes without children.
 */
#include "node_base.h"

#include "address_space_manager.h"

NodeBase::NodeBase(AddressSpaceManager* addressSpaceMgr)
  : m_addressSpaceMgr(addressSpaceMgr), m_namespaceIndex(0), m_nodeIdType(uasdk::NODEID_IDENTIFIER_NUMERIC),
    m_modelNamespaceIndex(0)
{
}

NodeBase::~NodeBase() {}

void NodeBase::SetNodeId(const NodeID& nodeId)
{
  m_nodeId = nodeId.ID;
  m_namespaceIndex = nodeId.NSIndex;
  m_nodeIdType = nodeId.IDType;
}

NodeID NodeBase::GetNodeId() const
{
  NodeID id;
  id.ID = m_nodeId;
  id.NSIndex = m_namespaceIndex;
  id.IDType = m_nodeIdType;
  return id;
}

uasdk::Status_t NodeBase::CreateChildren(ChildrenIDMap&) { return uasdk::Status_t(uasdk::OpcUa_Good); }
