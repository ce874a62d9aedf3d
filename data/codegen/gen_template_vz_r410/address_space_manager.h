// Creates the nodes of the generated classes in the server's address space and keeps the objects
// that serve them.
#pragma once

#include "helper.h"
#include "nodeID.h"

#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/Status_t.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class NodeBase;
class ObjectTypeBase;

namespace uasdk {
class IAddressSpace_t;
class INode_t;
class QualifiedName_t;
}

class AddressSpaceManager
{
public:
  explicit AddressSpaceManager(const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace);
  ~AddressSpaceManager();
  AddressSpaceManager(const AddressSpaceManager&) = delete;
  AddressSpaceManager& operator=(const AddressSpaceManager&) = delete;

  const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& GetAddressSpace() const { return m_addressSpace; }

  // What NamespaceIndex gives for a URI the server's namespace table does not hold; no node is made
  // in it.
  static const uint16_t UNKNOWN_NAMESPACE = 0xFFFF;
  // The index of the namespace URI in the server's namespace table (the value of the namespace
  // array, ns=0;i=2255). The generated classes name their namespaces by URI: the server numbers
  // its namespaces in the order it loads them, which need not be the editor's. The empty URI gives 0.
  uint16_t NamespaceIndex(const char* uri) const;

  // An instance of the object type class below the Objects folder, with all its children, in the
  // project's namespace and with the type as its type definition. Null, with a bad status, when it
  // could not be made; BadInvalidArgument for a class that is not an object type's.
  ObjectTypeBase* CreateInstance(const std::string& className, uasdk::Status_t& status);

  // Each Add...Node makes a child of the parent node with a reference of each of the types (node ids
  // of reference types) from the parent; a child made before in the instance (an instance
  // declaration reached along another path) is not made again, the parent only references it.

  // A child object of the parent node, made from the generated class of the file name.
  NodeBase* AddObjectNode(ChildrenIDMap& childrenIDMap, uasdk::Status_t& status, const char* browseName,
                          const std::string& fileNoExtension, const std::string& sourceId, uint32_t sourceNamespaceIndex,
                          uasdk::NodeIdIdentifierType_t sourceIdType, const std::string& newId, uint16_t newNamespaceIndex,
                          uasdk::NodeIdIdentifierType_t newIdType, const std::string& typeDefId,
                          uint32_t typeDefNamespaceIndex, uasdk::NodeIdIdentifierType_t typeDefIdType,
                          const std::vector<NodeID>& referenceTypes, const std::string& parentId,
                          uint16_t parentNamespaceIndex, uasdk::NodeIdIdentifierType_t parentIdType);
  // A child variable (or property, with the PropertyType as type definition) of the parent node.
  NodeBase* AddVariableNode(ChildrenIDMap& childrenIDMap, uasdk::Status_t& status, const char* browseName,
                            const std::string& fileNoExtension, const std::string& sourceId,
                            uint32_t sourceNamespaceIndex, uasdk::NodeIdIdentifierType_t sourceIdType,
                            const std::string& newId, uint16_t newNamespaceIndex, uasdk::NodeIdIdentifierType_t newIdType,
                            const std::string& typeDefId, uint32_t typeDefNamespaceIndex,
                            uasdk::NodeIdIdentifierType_t typeDefIdType, const std::string& dataTypeId,
                            uint32_t dataTypeNamespaceIndex, uasdk::NodeIdIdentifierType_t dataTypeIdType,
                            int32_t valueRank, const std::string& arrayDimensions,
                            const std::vector<NodeID>& referenceTypes, const std::string& parentId,
                            uint16_t parentNamespaceIndex, uasdk::NodeIdIdentifierType_t parentIdType);
  // A child method of the parent node.
  NodeBase* AddMethodNode(ChildrenIDMap& childrenIDMap, uasdk::Status_t& status, const char* browseName,
                          const std::string& fileNoExtension, const std::string& sourceId, uint32_t sourceNamespaceIndex,
                          uasdk::NodeIdIdentifierType_t sourceIdType, const std::string& newId, uint16_t newNamespaceIndex,
                          uasdk::NodeIdIdentifierType_t newIdType, const std::vector<NodeID>& referenceTypes,
                          const std::string& parentId, uint16_t parentNamespaceIndex,
                          uasdk::NodeIdIdentifierType_t parentIdType);

  // Each Add...Node answers null and a bad status when the node could not be made, and a bad status
  // when one of its children could not be made.

  // The object serving the node; null when no generated class serves it.
  NodeBase* FindNodeObject(const uasdk::NodeId_t& nodeId) const;

private:
  enum class Kind
  {
    Object,
    Variable,
    Method
  };
  NodeBase* AddNode(Kind kind, ChildrenIDMap& childrenIDMap, uasdk::Status_t& status, const char* browseName,
                    const std::string& fileNoExtension, const NodeID& sourceId, const NodeID& newId,
                    const NodeID& typeDefId, const NodeID& parentId, const std::vector<NodeID>& referenceTypes);
  // A reference of each of the types from the parent to the node, and back unless the type is
  // symmetric; BadReferenceTypeIdInvalid for a type the server does not hold, or for none at all.
  uasdk::Status_t AddReferences(const uasdk::IntrusivePtr_t<uasdk::INode_t>& parent,
                                const uasdk::IntrusivePtr_t<uasdk::INode_t>& node,
                                const std::vector<NodeID>& referenceTypes);
  // The browse name of the node made from the model node sourceId: the qualified name of that node
  // in the address space; when the server does not hold it, the text in the source's namespace (in
  // namespaceIndex for a node made from no model node).
  uasdk::IntrusivePtr_t<const uasdk::QualifiedName_t> BrowseNameOf(const NodeID& sourceId, const char* browseName,
                                                                   uint16_t namespaceIndex) const;

  uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t> m_addressSpace;
  std::vector<std::unique_ptr<NodeBase>> m_nodes;
  std::map<std::string, NodeBase*> m_byNodeId;
};
