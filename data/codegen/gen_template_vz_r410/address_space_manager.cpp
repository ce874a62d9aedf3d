/*
 * Creates the nodes of generated classes in the SDK address space and keeps the objects that serve
 * them. CreateInstance first makes a throwaway factory object to check that the class is an object
 * type, finds the project's namespace index in the server's namespace array, and then calls
 * AddNode to place the instance below the Objects folder. AddNode checks the ids and the parent,
 * and reuses a node already recorded in m_byNodeId by only adding references to it. Otherwise it
 * creates the SDK node, names it, links its type definition and parent, records the serving object
 * and then calls CreateChildren with the same ChildrenIDMap. m_nodes owns every serving object,
 * and m_byNodeId maps Helper::Key strings to those same objects.
 */
#include "address_space_manager.h"

#include "node_base.h"
#include "node_factory.h"
#include "object_type_base.h"
#include "variable_type_base.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/IAddressSpace_t.h"
#include "uasdk/IReferenceTypeNode_t.h"
#include "uasdk/ArrayUA_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/LocalizableTextSingle_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/QualifiedName_t.h"
#include "uasdk/RuntimeCast.h"
#include "uasdk/String_t.h"

namespace {

NodeID MakeId(const std::string& id, uint32_t namespaceIndex, uasdk::NodeIdIdentifierType_t idType)
{
  NodeID nodeId;
  nodeId.ID = id;
  // The index is narrowed to 16 bits, so UNKNOWN_NAMESPACE (0xFFFF) passes through unchanged and
  // the later NSIndex checks still see it.
  nodeId.NSIndex = static_cast<uint16_t>(namespaceIndex);
  nodeId.IDType = idType;
  return nodeId;
}

// The class name of a generated file name ("type_" followed by the class name).
std::string ClassOfFile(const std::string& fileNoExtension)
{
  const std::string prefix = "type_";
  // For example, "type_Pump" gives "Pump", while "Pump" has no prefix and comes back as it is; a
  // name shorter than the prefix compares unequal.
  if (fileNoExtension.compare(0, prefix.size(), prefix) == 0)
    return fileNoExtension.substr(prefix.size());
  return fileNoExtension;
}

} // namespace

// Helper::CreateID lives here, where the address space is known.
NodeID Helper::CreateID(ChildrenIDMap& childrenIDMap, const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace,
                        const std::string& sourceId, uint32_t namespaceIndex, uasdk::NodeIdIdentifierType_t idType)
{
  // The key comes from the model node, so the same instance declaration reached twice within one
  // instance gets the same new id.
  const std::string key = Key(sourceId, namespaceIndex, idType);
  const auto found = childrenIDMap.ids.find(key);
  if (found != childrenIDMap.ids.end())
    return found->second;

  // Whatever namespace the model node lies in, the node made from it is the project's.
  static uint32_t nextNumericId = 100000;
  NodeID id;
  // The new id always lies in the instance's namespace; the namespaceIndex argument only forms the
  // lookup key.
  id.NSIndex = childrenIDMap.namespaceIndex;
  id.IDType = uasdk::NODEID_IDENTIFIER_NUMERIC;
  uasdk::Status_t status;
  do
    id.ID = std::to_string(nextNumericId++);
  while (addressSpace->FindNode(ToNodeId(id), status).is_set());
  childrenIDMap.ids[key] = id;
  return id;
}

AddressSpaceManager::AddressSpaceManager(const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace)
  : m_addressSpace(addressSpace)
{
}

AddressSpaceManager::~AddressSpaceManager() {}

uint16_t AddressSpaceManager::NamespaceIndex(const char* uri) const
{
  // Null and "" both give 0 without reading the namespace table.
  if (uri == nullptr || *uri == '\0')
    return 0;
  uasdk::Status_t status;
  // A missing namespace array, a missing value, or a value that is not a string array all give
  // UNKNOWN_NAMESPACE.
  const uasdk::IntrusivePtr_t<uasdk::IVariableNode_t> namespaceArray = m_addressSpace->FindVariableNode(
    uasdk::NodeIdNumeric_t(0, uasdk::OpcUaId_Server_NamespaceArray), status);
  if (!namespaceArray.is_set())
    return UNKNOWN_NAMESPACE;
  const uasdk::IntrusivePtr_t<const uasdk::DataValue_t> value = namespaceArray->Value();
  if (!value.is_set())
    return UNKNOWN_NAMESPACE;
  const uasdk::IntrusivePtr_t<const uasdk::ArrayUA_t<uasdk::String_t>> uris =
    uasdk::RuntimeCast<uasdk::ArrayUA_t<uasdk::String_t>>(value->Value());
  if (!uris.is_set())
    return UNKNOWN_NAMESPACE;
  const std::string wanted(uri);
  // The bound i < UNKNOWN_NAMESPACE means a matching URI can never be returned as the sentinel
  // 0xFFFF. The search is linear, and the first match wins.
  for (uint32_t i = 0; i < uris->Count() && i < UNKNOWN_NAMESPACE; ++i)
  {
    if ((*uris)[i].is_set() && (*uris)[i]->ToStdString() == wanted)
      return static_cast<uint16_t>(i);
  }
  return UNKNOWN_NAMESPACE;
}

ObjectTypeBase* AddressSpaceManager::CreateInstance(const std::string& className, uasdk::Status_t& status)
{
  // The probe only checks the class's kind and reads the type's metadata; it is freed on return,
  // and AddNode makes its own object from "type_" + className.
  std::unique_ptr<NodeBase> probe(NodeFactory::Create(className, this));
  const ObjectTypeBase* type = dynamic_cast<const ObjectTypeBase*>(probe.get());
  if (type == nullptr || !type->IsObjectType())
  {
    status = uasdk::Status_t(uasdk::OpcUa_BadInvalidArgument);
    return nullptr;
  }
  // The instance and every node below it lie in the project's namespace (the type's, when the project
  // names none).
  ChildrenIDMap childrenIDMap;
  const std::string projectUri = NodeFactory::ProjectNamespaceUri();
  // The project's URI takes precedence, and the type's own URI is used only when the project names
  // none.
  childrenIDMap.namespaceIndex = NamespaceIndex(projectUri.empty() ? type->NamespaceUri().c_str() : projectUri.c_str());
  // Index 0 is rejected as well, so an instance is never made in the base namespace; an empty URI
  // gives 0 and fails here with BadNodeIdInvalid.
  if (childrenIDMap.namespaceIndex == UNKNOWN_NAMESPACE || childrenIDMap.namespaceIndex == 0)
  {
    status = uasdk::Status_t(uasdk::OpcUa_BadNodeIdInvalid);
    return nullptr;
  }
  // The map is fresh and the source id is empty, so this always draws a new numeric id.
  const NodeID newId = Helper::CreateID(childrenIDMap, m_addressSpace, std::string(), childrenIDMap.namespaceIndex,
                                        uasdk::NODEID_IDENTIFIER_NUMERIC);
  // An unknown type-definition URI gives 0xFFFF here, and AddNode then fails with
  // BadTypeDefinitionInvalid.
  const NodeID typeDefId = MakeId(type->TypeDefinitionId(), NamespaceIndex(type->TypeDefinitionNamespaceUri().c_str()),
                                  type->TypeDefinitionIdType());
  const NodeID objectsFolder = MakeId(std::to_string(uasdk::OpcUaId_ObjectsFolder), 0, uasdk::NODEID_IDENTIFIER_NUMERIC);
  const std::vector<NodeID> organizes = {MakeId(std::to_string(uasdk::OpcUaId_Organizes), 0, uasdk::NODEID_IDENTIFIER_NUMERIC)};
  // The source id is empty, so BrowseNameOf names the instance with the type's browse name in the
  // instance's namespace.
  NodeBase* node = AddNode(Kind::Object, childrenIDMap, status, type->BrowseName().c_str(), "type_" + className, NodeID(),
                           newId, typeDefId, objectsFolder, organizes);
  // AddNode can return a node together with a bad status when CreateChildren fails, so callers
  // must check status as well as null.
  return dynamic_cast<ObjectTypeBase*>(node);
}

NodeBase* AddressSpaceManager::AddObjectNode(
  ChildrenIDMap& childrenIDMap, uasdk::Status_t& status, const char* browseName, const std::string& fileNoExtension,
  const std::string& sourceId, uint32_t sourceNamespaceIndex, uasdk::NodeIdIdentifierType_t sourceIdType,
  const std::string& newId, uint16_t newNamespaceIndex, uasdk::NodeIdIdentifierType_t newIdType,
  const std::string& typeDefId, uint32_t typeDefNamespaceIndex, uasdk::NodeIdIdentifierType_t typeDefIdType,
  const std::vector<NodeID>& referenceTypes, const std::string& parentId, uint16_t parentNamespaceIndex,
  uasdk::NodeIdIdentifierType_t parentIdType)
{
  // AddObjectNode only packs the id triples into NodeIDs; AddNode makes the checks, including the
  // requirement that an object have a type definition.
  return AddNode(Kind::Object, childrenIDMap, status, browseName, fileNoExtension,
                 MakeId(sourceId, sourceNamespaceIndex, sourceIdType), MakeId(newId, newNamespaceIndex, newIdType),
                 MakeId(typeDefId, typeDefNamespaceIndex, typeDefIdType),
                 MakeId(parentId, parentNamespaceIndex, parentIdType), referenceTypes);
}

NodeBase* AddressSpaceManager::AddVariableNode(
  ChildrenIDMap& childrenIDMap, uasdk::Status_t& status, const char* browseName, const std::string& fileNoExtension,
  const std::string& sourceId, uint32_t sourceNamespaceIndex, uasdk::NodeIdIdentifierType_t sourceIdType,
  const std::string& newId, uint16_t newNamespaceIndex, uasdk::NodeIdIdentifierType_t newIdType,
  const std::string& typeDefId, uint32_t typeDefNamespaceIndex, uasdk::NodeIdIdentifierType_t typeDefIdType,
  const std::string& dataTypeId, uint32_t dataTypeNamespaceIndex, uasdk::NodeIdIdentifierType_t dataTypeIdType,
  int32_t valueRank, const std::string& arrayDimensions, const std::vector<NodeID>& referenceTypes,
  const std::string& parentId, uint16_t parentNamespaceIndex, uasdk::NodeIdIdentifierType_t parentIdType)
{
  (void)arrayDimensions;
  // A data type in an unknown namespace is rejected before any node is made.
  if (!dataTypeId.empty() && dataTypeNamespaceIndex == UNKNOWN_NAMESPACE)
  {
    status = uasdk::Status_t(uasdk::OpcUa_BadDataTypeIdUnknown);
    return nullptr;
  }
  const NodeID id = MakeId(newId, newNamespaceIndex, newIdType);
  // A variable made before (reached along another path) keeps its data type and value.
  const bool madeBefore = FindNodeObject(Helper::ToNodeId(id)) != nullptr;
  NodeBase* node =
    AddNode(Kind::Variable, childrenIDMap, status, browseName, fileNoExtension,
            MakeId(sourceId, sourceNamespaceIndex, sourceIdType), id,
            MakeId(typeDefId, typeDefNamespaceIndex, typeDefIdType), MakeId(parentId, parentNamespaceIndex, parentIdType),
            referenceTypes);
  // A reused variable returns here, so the data type, value rank and value set when it was first
  // made are not reset.
  if (node == nullptr || madeBefore)
    return node;
  uasdk::Status_t found;
  uasdk::IntrusivePtr_t<uasdk::IVariableNode_t> variable = m_addressSpace->FindVariableNode(Helper::ToNodeId(id), found);
  if (!variable.is_set())
  {
    // When the lookup fails without a bad status, the node is not a variable.
    status = found.IsBad() ? found : uasdk::Status_t(uasdk::OpcUa_BadNodeClassInvalid);
    return nullptr;
  }
  // The value rank is set even when no data type is given.
  variable->ValueRank(valueRank);
  if (!dataTypeId.empty())
  {
    const uasdk::NodeId_t dataType = Helper::ToNodeId(MakeId(dataTypeId, dataTypeNamespaceIndex, dataTypeIdType));
    variable->DataType(dataType);
    // A default value that does not read as the data type leaves the variable without a value.
    VariableTypeBase* object = dynamic_cast<VariableTypeBase*>(node);
    // valueRank >= 0 is passed as the array flag: -1 (scalar) gives false and 1 gives true. The
    // result is discarded, so status keeps what AddNode left.
    if (object != nullptr)
      (void)object->InitialiseValue(uasdk::AddressSpaceUtilities_t::BuiltInTypeOf(dataType, *m_addressSpace),
                                    valueRank >= 0);
  }
  return node;
}

NodeBase* AddressSpaceManager::AddMethodNode(
  ChildrenIDMap& childrenIDMap, uasdk::Status_t& status, const char* browseName, const std::string& fileNoExtension,
  const std::string& sourceId, uint32_t sourceNamespaceIndex, uasdk::NodeIdIdentifierType_t sourceIdType,
  const std::string& newId, uint16_t newNamespaceIndex, uasdk::NodeIdIdentifierType_t newIdType,
  const std::vector<NodeID>& referenceTypes, const std::string& parentId, uint16_t parentNamespaceIndex,
  uasdk::NodeIdIdentifierType_t parentIdType)
{
  // Methods have no type definition: an empty NodeID skips both the object-only check and the
  // HasTypeDefinition reference.
  return AddNode(Kind::Method, childrenIDMap, status, browseName, fileNoExtension,
                 MakeId(sourceId, sourceNamespaceIndex, sourceIdType), MakeId(newId, newNamespaceIndex, newIdType),
                 NodeID(), MakeId(parentId, parentNamespaceIndex, parentIdType), referenceTypes);
}

NodeBase* AddressSpaceManager::AddNode(Kind kind, ChildrenIDMap& childrenIDMap, uasdk::Status_t& status,
                                       const char* browseName, const std::string& fileNoExtension, const NodeID& sourceId,
                                       const NodeID& newId, const NodeID& typeDefId, const NodeID& parentId,
                                       const std::vector<NodeID>& referenceTypes)
{
  // Every object has its ObjectType as type definition; no node is made in a namespace the server
  // does not know.
  if (newId.NSIndex == UNKNOWN_NAMESPACE || parentId.NSIndex == UNKNOWN_NAMESPACE)
  {
    // A node in an unknown namespace, or under a parent in one, is refused before the address
    // space is touched.
    status = uasdk::Status_t(uasdk::OpcUa_BadNodeIdInvalid);
    return nullptr;
  }
  // An object with no type definition fails; a variable with none passes, but any type definition
  // in an unknown namespace fails.
  if ((kind == Kind::Object && typeDefId.ID.empty()) || (!typeDefId.ID.empty() && typeDefId.NSIndex == UNKNOWN_NAMESPACE))
  {
    status = uasdk::Status_t(uasdk::OpcUa_BadTypeDefinitionInvalid);
    return nullptr;
  }
  uasdk::Status_t found;
  // The parent must already be in the address space, so a parent has to be made before its
  // children.
  uasdk::IntrusivePtr_t<uasdk::INode_t> parent = m_addressSpace->FindNode(Helper::ToNodeId(parentId), found);
  if (!parent.is_set())
  {
    status = uasdk::Status_t(uasdk::OpcUa_BadParentNodeIdInvalid);
    return nullptr;
  }
  const uasdk::NodeId_t nodeId = Helper::ToNodeId(newId);
  // An instance declaration that the instance reaches along a second path (a child of two of its
  // nodes) is made once: the second parent gets its references to the node made first.
  if (NodeBase* made = FindNodeObject(nodeId))
  {
    uasdk::IntrusivePtr_t<uasdk::INode_t> node = m_addressSpace->FindNode(nodeId, found);
    // On the reuse path, only references from the new parent are added; the type definition and
    // children are not added again.
    status = node.is_set() ? AddReferences(parent, node, referenceTypes) : uasdk::Status_t(uasdk::OpcUa_BadNodeIdUnknown);
    return status.IsBad() ? nullptr : made;
  }
  // The serving object is made before the SDK node, so an unknown class leaves nothing in the
  // address space.
  std::unique_ptr<NodeBase> object(NodeFactory::Create(ClassOfFile(fileNoExtension), this));
  if (!object)
  {
    status = uasdk::Status_t(uasdk::OpcUa_BadNotFound);
    return nullptr;
  }

  uasdk::IntrusivePtr_t<uasdk::INode_t> node;
  // Status is reset to Good before the create calls because they only report through it; 366 turns
  // a missing node with a good status into BadInternalError.
  status = uasdk::Status_t(uasdk::OpcUa_Good);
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
  {
    if (status.IsGood())
      status = uasdk::Status_t(uasdk::OpcUa_BadInternalError);
    return nullptr;
  }
  // The display name is the plain browse-name text, with an empty locale.
  node->BrowseName(BrowseNameOf(sourceId, browseName, newId.NSIndex));
  node->DisplayName(uasdk::IntrusivePtr_t<const uasdk::ILocalizableText_t>(
    new uasdk::LocalizableTextSingle_t(std::string(), browseName)));
  if (!typeDefId.ID.empty())
  {
    // The HasTypeDefinition reference is added only forward from the new node.
    node->ReferencesCreateReference(uasdk::NodeIdNumeric_t(0, uasdk::OpcUaId_HasTypeDefinition),
                                    Helper::ToNodeId(typeDefId), false, status);
    if (status.IsBad())
      return nullptr;
  }
  status = AddReferences(parent, node, referenceTypes);
  if (status.IsBad())
    return nullptr;

  // The object is recorded before CreateChildren, so a descendant that reaches this node id again
  // along another path finds it in m_byNodeId instead of making it twice.
  object->SetNodeId(newId);
  NodeBase* created = object.get();
  m_byNodeId[Helper::Key(newId.ID, newId.NSIndex, newId.IDType)] = created;
  m_nodes.push_back(std::move(object));
  // The status returned is CreateChildren's own, and the node is returned even when that status is
  // bad.
  status = created->CreateChildren(childrenIDMap);
  return created;
}

uasdk::Status_t AddressSpaceManager::AddReferences(const uasdk::IntrusivePtr_t<uasdk::INode_t>& parent,
                                                   const uasdk::IntrusivePtr_t<uasdk::INode_t>& node,
                                                   const std::vector<NodeID>& referenceTypes)
{
  // An empty list is refused, so every node made is tied to its parent by at least one reference.
  if (referenceTypes.empty())
    return uasdk::Status_t(uasdk::OpcUa_BadReferenceTypeIdInvalid);
  // A reference that either node holds already is kept as it is.
  auto added = [](const uasdk::Status_t& status) {
    // Counting a duplicate as added is what lets the reuse path in AddNode reference an existing
    // node again without failing.
    return status.IsGood() || status == uasdk::Status_t(uasdk::OpcUa_BadDuplicateReferenceNotAllowed);
  };
  // The loop stops at the first failure; references added before it stay in place.
  for (const NodeID& referenceType : referenceTypes)
  {
    if (referenceType.NSIndex == UNKNOWN_NAMESPACE)
      return uasdk::Status_t(uasdk::OpcUa_BadReferenceTypeIdInvalid);
    const uasdk::NodeId_t typeId = Helper::ToNodeId(referenceType);
    uasdk::Status_t found;
    const auto type =
      uasdk::AddressSpaceUtilities_t::NodeDownCast<uasdk::IReferenceTypeNode_t>(m_addressSpace->FindNode(typeId, found));
    if (!type.is_set())
      return uasdk::Status_t(uasdk::OpcUa_BadReferenceTypeIdInvalid);
    uasdk::Status_t forward;
    parent->ReferencesCreateReference(typeId, *node->NodeId(), false, forward);
    if (!added(forward))
      return forward;
    // A symmetric type reads the same both ways, so only the forward reference is added.
    if (type->Symmetric())
      continue;
    uasdk::Status_t inverse;
    // The inverse flag is true here: the node points back at its parent.
    node->ReferencesCreateReference(typeId, *parent->NodeId(), true, inverse);
    if (!added(inverse))
      return inverse;
  }
  return uasdk::Status_t(uasdk::OpcUa_Good);
}

uasdk::IntrusivePtr_t<const uasdk::QualifiedName_t> AddressSpaceManager::BrowseNameOf(const NodeID& sourceId,
                                                                                  const char* browseName,
                                                                                  uint16_t namespaceIndex) const
{
  // A child is named as its instance declaration, namespace included; the declaration is a node of
  // the nodesets the server loaded.
  if (!sourceId.ID.empty() && sourceId.NSIndex != UNKNOWN_NAMESPACE)
  {
    // For example, a source in ns=2 that the server holds gives that declaration's own qualified
    // name; one it does not hold gives browseName in ns 2. An empty source id gives browseName in
    // namespaceIndex.
    uasdk::Status_t found;
    const uasdk::IntrusivePtr_t<uasdk::INode_t> declaration =
      m_addressSpace->FindNode(Helper::ToNodeId(sourceId), found);
    if (declaration.is_set() && declaration->BrowseName().is_set())
      return uasdk::MakeIntrusive<uasdk::QualifiedName_t>(declaration->BrowseName()->NamespaceIndex(),
                                                          declaration->BrowseName()->Name().ToStdString());
    namespaceIndex = sourceId.NSIndex;
  }
  return uasdk::MakeIntrusive<uasdk::QualifiedName_t>(namespaceIndex, browseName);
}

NodeBase* AddressSpaceManager::FindNodeObject(const uasdk::NodeId_t& nodeId) const
{
  // This rebuilds the string form AddNode stored from newId.ID: numeric 100005 becomes "100005",
  // so the keys match.
  const std::string id = nodeId.NodeIdIdentiferType() == uasdk::NODEID_IDENTIFIER_NUMERIC
                           ? std::to_string(nodeId.NumericIdentifier())
                           : nodeId.StringIdentifier();
  const auto found = m_byNodeId.find(Helper::Key(id, nodeId.NamespaceIndex(), nodeId.NodeIdIdentiferType()));
  return found == m_byNodeId.end() ? nullptr : found->second;
}
