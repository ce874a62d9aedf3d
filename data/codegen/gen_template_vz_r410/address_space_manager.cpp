#include "address_space_manager.h"

#include "node_base.h"
#include "node_factory.h"
#include "object_type_base.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/LocalizableTextSingle_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/QualifiedName_t.h"

namespace {

NodeID MakeId(const std::string& id, uint32_t namespaceIndex, uasdk::NodeIdIdentifierType_t idType)
{
  NodeID nodeId;
  nodeId.ID = id;
  nodeId.NSIndex = static_cast<uint16_t>(namespaceIndex);
  nodeId.IDType = idType;
  return nodeId;
}

// The class name of a generated file name ("type_" followed by the class name).
std::string ClassOfFile(const std::string& fileNoExtension)
{
  const std::string prefix = "type_";
  if (fileNoExtension.compare(0, prefix.size(), prefix) == 0)
    return fileNoExtension.substr(prefix.size());
  return fileNoExtension;
}

} // namespace

AddressSpaceManager::AddressSpaceManager(const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace)
  : m_addressSpace(addressSpace)
{
}

AddressSpaceManager::~AddressSpaceManager() {}

ObjectTypeBase* AddressSpaceManager::CreateInstance(const std::string& className, const std::string& browseName,
                                                    uasdk::Status_t& status)
{
  ChildrenIDMap childrenIDMap;
  const NodeID newId = Helper::CreateID(childrenIDMap, m_addressSpace, std::string(), 1, uasdk::NODEID_IDENTIFIER_NUMERIC);
  const NodeID typeDefId = MakeId(std::string(), 1, uasdk::NODEID_IDENTIFIER_NUMERIC);
  const NodeID objectsFolder = MakeId(std::to_string(uasdk::OpcUaId_ObjectsFolder), 0, uasdk::NODEID_IDENTIFIER_NUMERIC);
  NodeBase* node = AddNode(Kind::Object, childrenIDMap, status, browseName.c_str(), "type_" + className, newId,
                           typeDefId, objectsFolder, uasdk::OpcUaId_Organizes);
  return dynamic_cast<ObjectTypeBase*>(node);
}

NodeBase* AddressSpaceManager::AddObjectNode(
  ChildrenIDMap& childrenIDMap, uasdk::Status_t& status, const char* browseName, const std::string& fileNoExtension,
  const std::string& sourceId, uint32_t sourceNamespaceIndex, uasdk::NodeIdIdentifierType_t sourceIdType,
  const std::string& newId, uint16_t newNamespaceIndex, uasdk::NodeIdIdentifierType_t newIdType,
  const std::string& typeDefId, uint32_t typeDefNamespaceIndex, uasdk::NodeIdIdentifierType_t typeDefIdType,
  const std::string& parentId, uint16_t parentNamespaceIndex, uasdk::NodeIdIdentifierType_t parentIdType)
{
  (void)sourceId;
  (void)sourceNamespaceIndex;
  (void)sourceIdType;
  return AddNode(Kind::Object, childrenIDMap, status, browseName, fileNoExtension,
                 MakeId(newId, newNamespaceIndex, newIdType), MakeId(typeDefId, typeDefNamespaceIndex, typeDefIdType),
                 MakeId(parentId, parentNamespaceIndex, parentIdType), uasdk::OpcUaId_HasComponent);
}

NodeBase* AddressSpaceManager::AddVariableNode(
  ChildrenIDMap& childrenIDMap, uasdk::Status_t& status, const char* browseName, const std::string& fileNoExtension,
  const std::string& sourceId, uint32_t sourceNamespaceIndex, uasdk::NodeIdIdentifierType_t sourceIdType,
  const std::string& newId, uint16_t newNamespaceIndex, uasdk::NodeIdIdentifierType_t newIdType,
  const std::string& typeDefId, uint32_t typeDefNamespaceIndex, uasdk::NodeIdIdentifierType_t typeDefIdType,
  const std::string& dataTypeId, uint32_t dataTypeNamespaceIndex, uasdk::NodeIdIdentifierType_t dataTypeIdType,
  int32_t valueRank, const std::string& arrayDimensions, const std::string& parentId, uint16_t parentNamespaceIndex,
  uasdk::NodeIdIdentifierType_t parentIdType)
{
  (void)sourceId;
  (void)sourceNamespaceIndex;
  (void)sourceIdType;
  (void)arrayDimensions;
  const bool property = typeDefNamespaceIndex == 0 && typeDefId == std::to_string(uasdk::OpcUaId_PropertyType);
  NodeBase* node = AddNode(Kind::Variable, childrenIDMap, status, browseName, fileNoExtension,
                           MakeId(newId, newNamespaceIndex, newIdType),
                           MakeId(typeDefId, typeDefNamespaceIndex, typeDefIdType),
                           MakeId(parentId, parentNamespaceIndex, parentIdType),
                           property ? uasdk::OpcUaId_HasProperty : uasdk::OpcUaId_HasComponent);
  if (node == nullptr)
    return nullptr;
  uasdk::IntrusivePtr_t<uasdk::IVariableNode_t> variable =
    m_addressSpace->FindVariableNode(Helper::ToNodeId(MakeId(newId, newNamespaceIndex, newIdType)), status);
  if (variable.is_set())
  {
    if (!dataTypeId.empty())
      variable->DataType(Helper::ToNodeId(MakeId(dataTypeId, dataTypeNamespaceIndex, dataTypeIdType)));
    variable->ValueRank(valueRank);
  }
  return node;
}

NodeBase* AddressSpaceManager::AddMethodNode(
  ChildrenIDMap& childrenIDMap, uasdk::Status_t& status, const char* browseName, const std::string& fileNoExtension,
  const std::string& sourceId, uint32_t sourceNamespaceIndex, uasdk::NodeIdIdentifierType_t sourceIdType,
  const std::string& newId, uint16_t newNamespaceIndex, uasdk::NodeIdIdentifierType_t newIdType,
  const std::string& parentId, uint16_t parentNamespaceIndex, uasdk::NodeIdIdentifierType_t parentIdType)
{
  (void)sourceNamespaceIndex;
  (void)sourceIdType;
  (void)sourceId;
  return AddNode(Kind::Method, childrenIDMap, status, browseName, fileNoExtension,
                 MakeId(newId, newNamespaceIndex, newIdType), NodeID(),
                 MakeId(parentId, parentNamespaceIndex, parentIdType), uasdk::OpcUaId_HasComponent);
}

NodeBase* AddressSpaceManager::AddNode(Kind kind, ChildrenIDMap& childrenIDMap, uasdk::Status_t& status,
                                       const char* browseName, const std::string& fileNoExtension, const NodeID& newId,
                                       const NodeID& typeDefId, const NodeID& parentId, uint32_t referenceTypeId)
{
  std::unique_ptr<NodeBase> object(NodeFactory::Create(ClassOfFile(fileNoExtension), this));
  if (!object)
  {
    status = uasdk::Status_t(uasdk::OpcUa_BadNotFound);
    return nullptr;
  }
  const uasdk::NodeId_t nodeId = Helper::ToNodeId(newId);
  uasdk::IntrusivePtr_t<uasdk::INode_t> node;
  switch (kind)
  {
  case Kind::Object:
    node = m_addressSpace->CreateObject(nodeId, status);
    break;
  case Kind::Variable:
    node = m_addressSpace->CreateVariable(nodeId, status);
    break;
  case Kind::Method:
    node = m_addressSpace->CreateMethod(nodeId, status);
    break;
  }
  if (!node.is_set() || status.IsBad())
    return nullptr;
  node->BrowseName(uasdk::MakeIntrusive<uasdk::QualifiedName_t>(newId.NSIndex, browseName));
  node->DisplayName(uasdk::IntrusivePtr_t<const uasdk::ILocalizableText_t>(
    new uasdk::LocalizableTextSingle_t(std::string(), browseName)));
  if (!typeDefId.ID.empty())
    node->ReferencesCreateReference(uasdk::NodeId_t(Helper::ToNodeId(
                                      MakeId(std::to_string(uasdk::OpcUaId_HasTypeDefinition), 0,
                                             uasdk::NODEID_IDENTIFIER_NUMERIC))),
                                    Helper::ToNodeId(typeDefId), false, status);
  uasdk::Status_t found;
  uasdk::IntrusivePtr_t<uasdk::INode_t> parent = m_addressSpace->FindNode(Helper::ToNodeId(parentId), found);
  if (parent.is_set())
    status = uasdk::AddressSpaceUtilities_t::CreateReference(m_addressSpace, parent, node, referenceTypeId);

  object->SetNodeId(newId);
  NodeBase* created = object.get();
  m_byNodeId[Helper::Key(newId.ID, newId.NSIndex, newId.IDType)] = created;
  m_nodes.push_back(std::move(object));
  status = created->CreateChildren(childrenIDMap);
  return created;
}

NodeBase* AddressSpaceManager::FindNodeObject(const uasdk::NodeId_t& nodeId) const
{
  const std::string id = nodeId.NodeIdIdentiferType() == uasdk::NODEID_IDENTIFIER_NUMERIC
                           ? std::to_string(nodeId.NumericIdentifier())
                           : nodeId.StringIdentifier();
  const auto found = m_byNodeId.find(Helper::Key(id, nodeId.NamespaceIndex(), nodeId.NodeIdIdentiferType()));
  return found == m_byNodeId.end() ? nullptr : found->second;
}
