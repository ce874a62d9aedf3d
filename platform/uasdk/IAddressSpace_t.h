#pragma once

#include "uasdk/IDataTypeNode_t.h"
#include "uasdk/IMethodNode_t.h"
#include "uasdk/INode_t.h"
#include "uasdk/IObjectNode_t.h"
#include "uasdk/IObjectTypeNode_t.h"
#include "uasdk/IReferenceTypeNode_t.h"
#include "uasdk/IRefCount_t.h"
#include "uasdk/IVariableNode_t.h"
#include "uasdk/IVariableTypeNode_t.h"
#include "uasdk/IViewNode_t.h"
#include "uasdk/IntrusiveList_t.h"
#include "uasdk/ModelInfo_t.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace uasdk {

// The nodes of one project, found by node id in constant time, with the namespace
// table (the value of ns=0;i=2255 once that node exists).
class IAddressSpace_t : public IRefCount_t
{
public:
  // The node, or an unset handle and BadNodeIdUnknown.
  virtual IntrusivePtr_t<INode_t> FindNode(const NodeId_t& nodeId, Status_t& result) const = 0;
  // As FindNode; BadNodeClassInvalid when the node is not a variable.
  virtual IntrusivePtr_t<IVariableNode_t> FindVariableNode(const NodeId_t& nodeId, Status_t& result) const = 0;
  // The same for a node id handle; BadNodeIdInvalid for an unset one.
  IntrusivePtr_t<INode_t> FindNode(const IntrusivePtr_t<const NodeId_t>& nodeId, Status_t& result) const
  {
    if (!nodeId.is_set())
    {
      result = OpcUa_BadNodeIdInvalid;
      return IntrusivePtr_t<INode_t>();
    }
    return FindNode(*nodeId, result);
  }
  IntrusivePtr_t<IVariableNode_t> FindVariableNode(const IntrusivePtr_t<const NodeId_t>& nodeId, Status_t& result) const
  {
    if (!nodeId.is_set())
    {
      result = OpcUa_BadNodeIdInvalid;
      return IntrusivePtr_t<IVariableNode_t>();
    }
    return FindVariableNode(*nodeId, result);
  }

  // Creates a node of that class with the given id and nothing else (no names, no
  // references, no value). BadNodeIdInvalid for the null id, BadNodeIdExists when the
  // id is taken; then nothing is created.
  virtual IntrusivePtr_t<IObjectNode_t> CreateObject(const NodeId_t& nodeId, Status_t& result) = 0;
  virtual IntrusivePtr_t<IVariableNode_t> CreateVariable(const NodeId_t& nodeId, Status_t& result) = 0;
  virtual IntrusivePtr_t<IMethodNode_t> CreateMethod(const NodeId_t& nodeId, Status_t& result) = 0;
  virtual IntrusivePtr_t<IObjectTypeNode_t> CreateObjectType(const NodeId_t& nodeId, Status_t& result) = 0;
  virtual IntrusivePtr_t<IVariableTypeNode_t> CreateVariableType(const NodeId_t& nodeId, Status_t& result) = 0;
  virtual IntrusivePtr_t<IReferenceTypeNode_t> CreateReferenceType(const NodeId_t& nodeId, Status_t& result) = 0;
  virtual IntrusivePtr_t<IDataTypeNode_t> CreateDataType(const NodeId_t& nodeId, Status_t& result) = 0;
  virtual IntrusivePtr_t<IViewNode_t> CreateView(const NodeId_t& nodeId, Status_t& result) = 0;

  // Takes the node out of the address space; handles still held stay valid but the
  // node can no longer be found. With deleteTargetReferences set, every reference
  // that other nodes hold to it goes too. BadNodeIdUnknown when absent.
  virtual Status_t RemoveNode(const NodeId_t& nodeId, bool deleteTargetReferences) = 0;

  // Every node in the order the nodes were created; appended to the list.
  virtual Status_t GetAllNodesAsAList(IntrusiveList_t<INode_t>& list) const = 0;
  virtual IntrusivePtr_t<IntrusiveList_t<INode_t>> GetAllNodesAsAList(Status_t& result) const = 0;
  // The same into a list of read-only nodes.
  Status_t GetAllNodesAsAList(IntrusiveList_t<const INode_t>& list) const
  {
    IntrusiveList_t<INode_t> nodes;
    Status_t result = GetAllNodesAsAList(nodes);
    for (const auto& node : nodes)
    {
      list.AddToTail(node);
    }
    return result;
  }
  virtual uint32_t NodeCount() const = 0;
  // Nodes of the space that hold at least one reference whose other end is that node id
  // (present or not), each once, in no particular order; appended to the list. Lets an
  // importer complete the inverse side of references to a node created after them.
  virtual Status_t GetReferencingNodes(const NodeId_t& nodeId, IntrusiveList_t<INode_t>& list) const = 0;

  // The namespace table. A new address space holds the OPC UA URI at index 0.
  virtual std::vector<std::string> NamespaceUris() const = 0;
  // Index of a URI, or -1 when the table does not hold it.
  virtual int32_t FindNamespaceIndex(const std::string& uri) const = 0;
  // Appends a URI and gives its index; a URI already held keeps its index (Good).
  // BadOutOfRange when the table is full.
  virtual Status_t AddNamespaceUri(const std::string& uri, uint16_t& index) = 0;

  // A pseudo-random non-zero identifier that no node of the namespace has and that
  // this address space never gave out before.
  virtual uint32_t GenerateUniqueNumericIdentifier(uint16_t namespaceIndex) = 0;
  // Restarts the pseudo-random sequence (for repeatable tests). Identifiers already
  // given out stay taken.
  virtual void SeedNumericIdentifiers(uint64_t seed) = 0;

  // The information models that imported nodeset files described, by model URI; a model
  // set again replaces the one held.
  virtual void SetModelInfo(const ModelInfo_t& model) = 0;
  // Null when no file described that model.
  virtual const ModelInfo_t* FindModelInfo(const std::string& modelUri) const = 0;

  // What the files that brought nodes of a namespace said besides their nodes, by namespace URI.
  // The namespaces of one file share its origin; an origin set again for a URI is merged into the
  // one held (model URIs and extensions it lacks are added), in a copy of the URI's own. Null for a
  // namespace no imported file brought (one the editor made).
  virtual void AddNamespaceOrigin(const std::string& namespaceUri,
                                  const std::shared_ptr<const NodesetOrigin_t>& origin) = 0;
  virtual const NodesetOrigin_t* FindNamespaceOrigin(const std::string& namespaceUri) const = 0;

  // What the space says of its namespaces besides their nodes: the namespace table's length, and
  // the models and origins the imported files described. Taken before an import and put back
  // when that import is taken back whole.
  struct Descriptions_t
  {
    size_t namespaceCount = 0;
    std::unordered_map<std::string, ModelInfo_t> models;
    std::unordered_map<std::string, std::shared_ptr<const NodesetOrigin_t>> origins;
  };
  virtual Descriptions_t Descriptions() const = 0;
  // Puts them back: namespace URIs added since are taken out of the table again. The caller has
  // taken out every node of those namespaces.
  virtual void RestoreDescriptions(const Descriptions_t& descriptions) = 0;
};

} // namespace uasdk
