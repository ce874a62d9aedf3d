// Base of every generated node class: the node's names, its node id in the server, its write mask
// and the address space manager that created it.
#pragma once

#include "helper.h"
#include "nodeID.h"

#include "uasdk/NodeId_t.h"
#include "uasdk/Status_t.h"
#include "uasdk/WriteMask_t.h"

#include <cstdint>
#include <string>

class AddressSpaceManager;

class NodeBase
{
public:
  explicit NodeBase(AddressSpaceManager* addressSpaceMgr);
  virtual ~NodeBase();
  NodeBase(const NodeBase&) = delete;
  NodeBase& operator=(const NodeBase&) = delete;

  // Binds the object to its node in the address space.
  void SetNodeId(const NodeID& nodeId);
  NodeID GetNodeId() const;

  // Creates the children of the node (objects, variables, properties, methods) below it.
  virtual uasdk::Status_t CreateChildren(ChildrenIDMap& childrenIDMap);

  const std::string& BrowseName() const { return m_browseName; }
  const std::string& DisplayName() const { return m_displayName; }
  const std::string& Description() const { return m_description; }
  const std::string& FileNoExtension() const { return m_fileNoExtension; }
  uint32_t ModelNamespaceIndex() const { return m_modelNamespaceIndex; }
  const uasdk::WriteMask_t& WriteMask() const { return m_writeMask; }

protected:
  AddressSpaceManager* m_addressSpaceMgr;
  // The node id of this node in the server.
  std::string m_nodeId;
  uint16_t m_namespaceIndex;
  uasdk::NodeIdIdentifierType_t m_nodeIdType;

  std::string m_browseName;
  std::string m_displayName;
  std::string m_description;
  std::string m_fileNoExtension;
  // The namespace index of the model node the class was generated from.
  uint32_t m_modelNamespaceIndex;
  uasdk::WriteMask_t m_writeMask;
};
