#pragma once

#include "uasdk/IAddressSpace_t.h"
#include "uasdk/NodeIdKey_t.h"
#include "uasdk/NodeInternals_t.h"
#include "uasdk/RefCounted_t.h"

#include <random>
#include <unordered_map>
#include <unordered_set>

namespace uasdk {

// The in-memory address space. Nodes are kept in creation order and found through a
// hash map of their ids. Besides each node's own references it keeps, for every node
// id that references point at, which nodes hold such references; that makes the
// removal of a node with its incoming references independent of the space's size.
class AddressSpace_t : public RefCounted_t<IAddressSpace_t>
{
public:
  AddressSpace_t();
  ~AddressSpace_t() override;

  using IAddressSpace_t::FindNode;
  using IAddressSpace_t::FindVariableNode;
  using IAddressSpace_t::GetAllNodesAsAList;
  IntrusivePtr_t<INode_t> FindNode(const NodeId_t& nodeId, Status_t& result) const override;
  IntrusivePtr_t<IVariableNode_t> FindVariableNode(const NodeId_t& nodeId, Status_t& result) const override;

  IntrusivePtr_t<IObjectNode_t> CreateObject(const NodeId_t& nodeId, Status_t& result) override;
  IntrusivePtr_t<IVariableNode_t> CreateVariable(const NodeId_t& nodeId, Status_t& result) override;
  IntrusivePtr_t<IMethodNode_t> CreateMethod(const NodeId_t& nodeId, Status_t& result) override;
  IntrusivePtr_t<IObjectTypeNode_t> CreateObjectType(const NodeId_t& nodeId, Status_t& result) override;
  IntrusivePtr_t<IVariableTypeNode_t> CreateVariableType(const NodeId_t& nodeId, Status_t& result) override;
  IntrusivePtr_t<IReferenceTypeNode_t> CreateReferenceType(const NodeId_t& nodeId, Status_t& result) override;
  IntrusivePtr_t<IDataTypeNode_t> CreateDataType(const NodeId_t& nodeId, Status_t& result) override;
  IntrusivePtr_t<IViewNode_t> CreateView(const NodeId_t& nodeId, Status_t& result) override;

  Status_t RemoveNode(const NodeId_t& nodeId, bool deleteTargetReferences) override;

  Status_t GetAllNodesAsAList(IntrusiveList_t<INode_t>& list) const override;
  IntrusivePtr_t<IntrusiveList_t<INode_t>> GetAllNodesAsAList(Status_t& result) const override;
  uint32_t NodeCount() const override { return static_cast<uint32_t>(m_nodeCount); }
  Status_t GetReferencingNodes(const NodeId_t& nodeId, IntrusiveList_t<INode_t>& list) const override;

  std::vector<std::string> NamespaceUris() const override { return m_namespaceUris; }
  int32_t FindNamespaceIndex(const std::string& uri) const override;
  Status_t AddNamespaceUri(const std::string& uri, uint16_t& index) override;
  // Version of the namespace table, counted up on every change.
  uint64_t NamespaceVersion() const { return m_namespaceVersion; }

  uint32_t GenerateUniqueNumericIdentifier(uint16_t namespaceIndex) override;
  void SeedNumericIdentifiers(uint64_t seed) override;

  // The address space's own handle of a node id it holds; unset when absent.
  IntrusivePtr_t<const NodeId_t> SharedNodeId(const NodeId_t& nodeId) const;
  // The internals of a node of this space, or null.
  NodeInternals_t* Internals(const NodeId_t& nodeId) const;
  // Nodes of this space holding at least one reference to the node id (each once).
  std::vector<NodeInternals_t*> ReferencingNodes(const NodeId_t& nodeId) const;

  // Kept up to date by the nodes of this space.
  void OnReferenceAdded(NodeInternals_t& holder, const NodeId_t& typeId,
                        const IntrusivePtr_t<const NodeId_t>& targetId);
  void OnReferenceRemoved(NodeInternals_t& holder, const NodeId_t& typeId, const NodeId_t& targetId);

  // Makes a node of that class (as the Create calls do) and answers its internals too.
  IntrusivePtr_t<INode_t> CreateNode(NodeClass_t nodeClass, const NodeId_t& nodeId, Status_t& result,
                                     NodeInternals_t*& internals);
  // Adds a reference to a node of this space as NodeInternals_t::AddEntry does, with the
  // target looked up once; false (nothing added) when the holder has that reference already
  // or is not a node of this space. When asked, tells whether the space holds the target now.
  bool AddNodeReference(NodeInternals_t& holder, const IntrusivePtr_t<const NodeId_t>& typeId, const NodeId_t& targetId,
                        bool isInverse, bool* targetHeld = nullptr);

  // Whether a reference type lies below HierarchicalReferences (i=33); remembered until
  // the next change of a HasSubtype reference in this space.
  bool IsHierarchicalReferenceType(const NodeId_t& typeId);

  void SetModelInfo(const ModelInfo_t& model) override { m_models[model.modelUri] = model; }
  const ModelInfo_t* FindModelInfo(const std::string& modelUri) const override
  {
    auto it = m_models.find(modelUri);
    return it == m_models.end() ? nullptr : &it->second;
  }
  void AddNamespaceOrigin(const std::string& namespaceUri,
                          const std::shared_ptr<const NodesetOrigin_t>& origin) override;
  const NodesetOrigin_t* FindNamespaceOrigin(const std::string& namespaceUri) const override
  {
    auto it = m_origins.find(namespaceUri);
    return it == m_origins.end() ? nullptr : it->second.get();
  }
  Descriptions_t Descriptions() const override { return {m_namespaceUris.size(), m_models, m_origins}; }
  void RestoreDescriptions(const Descriptions_t& descriptions) override;

  // Room for that many nodes in all, so that an import of known size grows no tables.
  void Reserve(size_t nodes);

private:
  struct Slot
  {
    IntrusivePtr_t<INode_t> node; // unset once the node was removed
    NodeInternals_t* internals;
  };
  // The nodes holding references to one node id, one entry per reference; most ids have
  // one holder, which is kept without an allocation of its own.
  class Holders
  {
  public:
    bool Empty() const { return m_first == nullptr; }
    void Add(NodeInternals_t* holder);
    // Takes out the last entry of that holder.
    void RemoveOne(NodeInternals_t* holder);
    // Every holder once, in no particular order.
    std::vector<NodeInternals_t*> Distinct() const;

  private:
    NodeInternals_t* m_first = nullptr;
    std::vector<NodeInternals_t*> m_more;
  };
  // What the space knows of one node id: the node of that id, when the space holds it, and
  // the nodes whose references point at the id. An id with neither has no record.
  struct IdRecord
  {
    IntrusivePtr_t<const NodeId_t> id; // keeps the map key valid; the node's own handle while it is here
    INode_t* node = nullptr;
    NodeInternals_t* internals = nullptr;
    size_t slot = 0; // of the node in m_nodes
    Holders holders;
  };
  using IdMap = std::unordered_map<NodeIdKey_t, IdRecord, NodeIdKeyHash_t>;

  // The record of the id, made when missing; a new record gets its own copy of the id.
  IdMap::iterator Record(const NodeId_t& nodeId, bool& made);
  // The record of a node this space holds, or null.
  const IdRecord* NodeRecord(const NodeId_t& nodeId) const;
  void DropIfUnused(IdMap::iterator it);

  template <typename Impl, typename I>
  IntrusivePtr_t<I> Create(const NodeId_t& nodeId, Status_t& result, NodeInternals_t** internals = nullptr);
  void CompactSlots();

  std::unordered_map<std::string, ModelInfo_t> m_models;
  std::unordered_map<std::string, std::shared_ptr<const NodesetOrigin_t>> m_origins;
  std::vector<Slot> m_nodes; // creation order, with gaps where nodes were removed
  size_t m_removedSlots = 0;
  size_t m_nodeCount = 0;
  IdMap m_ids;

  std::vector<std::string> m_namespaceUris;
  std::unordered_map<std::string, uint16_t> m_namespaceIndex;
  uint64_t m_namespaceVersion = 0;

  std::unordered_map<NodeId_t, bool, NodeIdHash_t> m_hierarchical;

  std::mt19937_64 m_random;
  std::unordered_set<uint64_t> m_issuedIdentifiers;
};

} // namespace uasdk
