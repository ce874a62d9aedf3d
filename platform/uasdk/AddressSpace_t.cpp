/*
 * Implements the in-memory address space: a single template creates every node, records it in a
 * hash map keyed by node id and appends it to a creation-ordered slot vector. Removing a node
 * empties its slot, and the slots are compacted once more than 64 of them, and more than half of
 * all slots, are gaps. Each id record keeps one id handle that the node and every reference to it
 * share. It also counts which nodes hold references to that id, so incoming references can be
 * dropped without scanning the space. Nodes report reference changes through OnReferenceAdded and
 * OnReferenceRemoved, and any HasSubtype change clears the cache of hierarchical reference types.
 * Namespace URIs, model descriptions and nodeset origins are kept alongside, and numeric
 * identifiers are drawn at random for each namespace.
 */
#include "uasdk/AddressSpace_t.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/DataTypeNode_t.h"
#include "uasdk/MethodNode_t.h"
#include "uasdk/NamespaceArrayNode_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/ObjectNode_t.h"
#include "uasdk/ObjectTypeNode_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/ReferenceTypeNode_t.h"
#include "uasdk/VariableNode_t.h"
#include "uasdk/VariableTypeNode_t.h"
#include "uasdk/ViewNode_t.h"

#include <algorithm>

namespace uasdk {

// Prefers the space's own handle so that equal ids share one allocation; with no space, or an id
// the space has no record of, a fresh copy is returned.
IntrusivePtr_t<const NodeId_t> SharedNodeIdHandle(AddressSpace_t* space, const NodeId_t& id)
{
  if (space)
  {
    auto shared = space->SharedNodeId(id);
    if (shared.is_set())
    {
      return shared;
    }
  }
  return IntrusivePtr_t<const NodeId_t>(new NodeId_t(id));
}

// Namespace index 0 is the OPC UA namespace from the start; the generator is seeded from the
// random device, so drawn identifiers differ between runs unless SeedNumericIdentifiers is called.
AddressSpace_t::AddressSpace_t() : m_random(std::random_device()())
{
  m_namespaceUris.push_back(OpcUaNamespaceUri);
  m_namespaceIndex.emplace(OpcUaNamespaceUri, 0);
}

AddressSpace_t::~AddressSpace_t()
{
  // Nodes may outlive the space through handles; they must not call back into it.
  for (Slot& slot : m_nodes)
  {
    // Removed nodes leave unset slots and were already detached in RemoveNode, so only live ones
    // are cleared here.
    if (slot.node.is_set())
    {
      slot.internals->Owner(nullptr);
    }
  }
}

void AddressSpace_t::AddNamespaceOrigin(const std::string& namespaceUri,
                                        const std::shared_ptr<const NodesetOrigin_t>& origin)
{
  // A null origin is ignored; the first origin for a URI is stored as given, and the same pointer
  // again changes nothing.
  if (!origin)
  {
    return;
  }
  const auto emplaced = m_origins.emplace(namespaceUri, origin);
  const auto it = emplaced.first;
  if (emplaced.second || it->second == origin)
  {
    return;
  }
  // Another file's origin: the held one grows in a copy of its own, the file's shared one stays.
  std::shared_ptr<NodesetOrigin_t> merged;
  // The held origin is copied at most once, on the first thing it lacks, so an origin that adds
  // nothing leaves the stored pointer unchanged.
  auto grown = [&]() -> NodesetOrigin_t& {
    if (!merged)
    {
      merged = std::make_shared<NodesetOrigin_t>(*it->second);
    }
    return *merged;
  };
  std::unordered_set<std::string> held(it->second->modelUris.begin(), it->second->modelUris.end());
  // Model URIs are appended in the new origin's order, skipping any already held or repeated; e.g.
  // held {A,B} merged with {B,C,C} gives {A,B,C}.
  for (const std::string& uri : origin->modelUris)
  {
    if (held.insert(uri).second)
    {
      grown().modelUris.push_back(uri);
    }
  }
  // Extension text is appended only when it is not already a substring of the held text, so
  // merging the same file twice does not duplicate it.
  if (!origin->extensions.empty() && it->second->extensions.find(origin->extensions) == std::string::npos)
  {
    grown().extensions += origin->extensions;
  }
  if (merged)
  {
    it->second = merged;
  }
}

void AddressSpace_t::RestoreDescriptions(const Descriptions_t& descriptions)
{
  // Models and origins are replaced wholesale; the namespace table can only shrink back to the
  // saved count, dropping URIs added since, and a larger saved count leaves it untouched.
  m_models = descriptions.models;
  m_origins = descriptions.origins;
  if (descriptions.namespaceCount < m_namespaceUris.size())
  {
    for (size_t i = descriptions.namespaceCount; i < m_namespaceUris.size(); ++i)
    {
      m_namespaceIndex.erase(m_namespaceUris[i]);
    }
    m_namespaceUris.resize(descriptions.namespaceCount);
    ++m_namespaceVersion;
  }
}

void AddressSpace_t::Reserve(size_t nodes)
{
  // Besides held nodes, ids that are only referenced also take map entries.
  m_nodes.reserve(nodes);
  m_ids.reserve(nodes);
}

void AddressSpace_t::Holders::Add(NodeInternals_t* holder)
{
  // The first entry fills the inline pointer; later ones, including repeats of the same holder for
  // further references, go to the vector.
  if (!m_first)
  {
    m_first = holder;
  }
  else
  {
    m_more.push_back(holder);
  }
}

void AddressSpace_t::Holders::RemoveOne(NodeInternals_t* holder)
{
  // Searching from the back takes that holder's latest entry; the inline entry is checked only
  // when the vector has none, and an absent holder is ignored.
  auto found = std::find(m_more.rbegin(), m_more.rend(), holder);
  if (found != m_more.rend())
  {
    m_more.erase(std::next(found).base());
  }
  else if (m_first == holder)
  {
    // The first entry goes; the next one takes its place.
    if (m_more.empty())
    {
      m_first = nullptr;
    }
    else
    {
      // Promoting the front keeps m_first set whenever any entry remains, which Empty relies on.
      m_first = m_more.front();
      m_more.erase(m_more.begin());
    }
  }
}

std::vector<NodeInternals_t*> AddressSpace_t::Holders::Distinct() const
{
  std::vector<NodeInternals_t*> nodes;
  if (!m_first)
  {
    return nodes;
  }
  nodes.reserve(1 + m_more.size());
  nodes.push_back(m_first);
  nodes.insert(nodes.end(), m_more.begin(), m_more.end());
  // Sorting by pointer and then unique removes repeats, so a node holding three references to an
  // id appears once.
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  return nodes;
}

AddressSpace_t::IdMap::iterator AddressSpace_t::Record(const NodeId_t& nodeId, bool& made)
{
  // The lookup key first points at the caller's id, so a new entry must not outlive this call
  // without the owned copy made below.
  auto [it, inserted] = m_ids.try_emplace(NodeIdKey_t{&nodeId});
  made = inserted;
  if (inserted)
  {
    try
    {
      it->second.id = IntrusivePtr_t<const NodeId_t>(new NodeId_t(nodeId));
    }
    catch (...)
    {
      // A failed copy erases the half-made entry so that no record keys a pointer into the
      // caller's id.
      m_ids.erase(it);
      throw;
    }
    it->first.id = it->second.id.get(); // the key no longer points at the caller's id
  }
  return it;
}

const AddressSpace_t::IdRecord* AddressSpace_t::NodeRecord(const NodeId_t& nodeId) const
{
  auto it = m_ids.find(NodeIdKey_t{&nodeId});
  // Records of ids that are only referenced, without a node, count as absent here.
  return it != m_ids.end() && it->second.node ? &it->second : nullptr;
}

void AddressSpace_t::DropIfUnused(IdMap::iterator it)
{
  // A record is erased only when it has neither a node nor any holder; erasing it also releases
  // its id handle.
  if (!it->second.node && it->second.holders.Empty())
  {
    m_ids.erase(it);
  }
}

IntrusivePtr_t<INode_t> AddressSpace_t::FindNode(const NodeId_t& nodeId, Status_t& result) const
{
  const IdRecord* record = NodeRecord(nodeId);
  if (!record)
  {
    // Ids that are known only as reference targets answer BadNodeIdUnknown, just like ids never
    // seen.
    result = OpcUa_BadNodeIdUnknown;
    return IntrusivePtr_t<INode_t>();
  }
  result = OpcUa_Good;
  return IntrusivePtr_t<INode_t>(record->node);
}

IntrusivePtr_t<IVariableNode_t> AddressSpace_t::FindVariableNode(const NodeId_t& nodeId, Status_t& result) const
{
  auto node = FindNode(nodeId, result);
  if (!node.is_set())
  {
    return IntrusivePtr_t<IVariableNode_t>();
  }
  IntrusivePtr_t<IVariableNode_t> variable(dynamic_cast<IVariableNode_t*>(node.get()));
  if (!variable.is_set())
  {
    // A node of another class yields an unset handle with BadNodeClassInvalid, while a variable
    // leaves result Good.
    result = OpcUa_BadNodeClassInvalid;
  }
  return variable;
}

IntrusivePtr_t<const NodeId_t> AddressSpace_t::SharedNodeId(const NodeId_t& nodeId) const
{
  auto it = m_ids.find(NodeIdKey_t{&nodeId});
  // Unlike FindNode, this also answers the handle of an id that is only referenced.
  return it == m_ids.end() ? IntrusivePtr_t<const NodeId_t>() : it->second.id;
}

NodeInternals_t* AddressSpace_t::Internals(const NodeId_t& nodeId) const
{
  const IdRecord* record = NodeRecord(nodeId);
  return record ? record->internals : nullptr;
}

std::vector<NodeInternals_t*> AddressSpace_t::ReferencingNodes(const NodeId_t& nodeId) const
{
  auto it = m_ids.find(NodeIdKey_t{&nodeId});
  return it == m_ids.end() ? std::vector<NodeInternals_t*>() : it->second.holders.Distinct();
}

Status_t AddressSpace_t::GetReferencingNodes(const NodeId_t& nodeId, IntrusiveList_t<INode_t>& list) const
{
  // Appends to whatever the list already holds; AddToTail's status is not checked here, so the
  // answer is Good.
  for (NodeInternals_t* holder : ReferencingNodes(nodeId))
  {
    list.AddToTail(IntrusivePtr_t<INode_t>(&holder->Node()));
  }
  return OpcUa_Good;
}

namespace {

bool IsHasSubtype(const NodeId_t& typeId)
{
  // Only the numeric form in namespace 0 counts as HasSubtype.
  return typeId.NamespaceIndex() == 0 && typeId.NodeIdIdentiferType() == NODEID_IDENTIFIER_NUMERIC &&
         typeId.NumericIdentifier() == OpcUaId_HasSubtype;
}

} // namespace

void AddressSpace_t::OnReferenceAdded(NodeInternals_t& holder, const NodeId_t& typeId,
                                      const IntrusivePtr_t<const NodeId_t>& targetId)
{
  // Any HasSubtype change can alter which types are hierarchical, so the whole cache is dropped
  // rather than patched.
  if (IsHasSubtype(typeId))
  {
    m_hierarchical.clear();
  }
  auto [it, inserted] = m_ids.try_emplace(NodeIdKey_t{targetId.get()});
  if (inserted)
  {
    // The key was built from targetId's pointer, so storing that handle keeps the key's memory
    // alive.
    it->second.id = targetId; // a new record: its key lives in this handle
  }
  it->second.holders.Add(&holder);
}

void AddressSpace_t::OnReferenceRemoved(NodeInternals_t& holder, const NodeId_t& typeId, const NodeId_t& targetId)
{
  if (IsHasSubtype(typeId))
  {
    m_hierarchical.clear();
  }
  // An unknown target is ignored; otherwise one holder entry goes, and the record is dropped when
  // nothing else keeps it.
  auto it = m_ids.find(NodeIdKey_t{&targetId});
  if (it == m_ids.end())
  {
    return;
  }
  it->second.holders.RemoveOne(&holder);
  DropIfUnused(it);
}

bool AddressSpace_t::AddNodeReference(NodeInternals_t& holder, const IntrusivePtr_t<const NodeId_t>& typeId,
                                      const NodeId_t& targetId, bool isInverse, bool* targetHeld)
{
  // References on a node that belongs to another space, or to none, are refused before anything is
  // recorded.
  if (holder.Owner() != this)
  {
    return false;
  }
  bool made = false;
  // The target's record is found or made once, and the node's new entry shares that record's id
  // handle.
  auto it = Record(targetId, made);
  // The holder is counted first, so that the record stays true whatever fails.
  try
  {
    it->second.holders.Add(&holder);
  }
  catch (...)
  {
    DropIfUnused(it);
    throw;
  }
  bool inserted = false;
  try
  {
    inserted = holder.InsertEntry(typeId, it->second.id, isInverse);
  }
  catch (...)
  {
    it->second.holders.RemoveOne(&holder);
    DropIfUnused(it);
    throw;
  }
  // A duplicate reference leaves no trace: the holder entry counted above is taken back, and a
  // record made just now is dropped.
  if (!inserted)
  {
    it->second.holders.RemoveOne(&holder);
    DropIfUnused(it);
    return false;
  }
  if (IsHasSubtype(*typeId))
  {
    m_hierarchical.clear();
  }
  // Reports whether the target is a node of this space, not just a referenced id.
  if (targetHeld)
  {
    *targetHeld = it->second.node != nullptr;
  }
  return true;
}

template <typename Impl, typename I>
IntrusivePtr_t<I> AddressSpace_t::Create(const NodeId_t& nodeId, Status_t& result, NodeInternals_t** internals)
{
  // A null id is refused before any record is made; an id already held by a node answers
  // BadNodeIdExists, while an id that is only referenced so far gets its node.
  if (nodeId.IsNull())
  {
    result = OpcUa_BadNodeIdInvalid;
    return IntrusivePtr_t<I>();
  }
  bool made = false;
  auto it = Record(nodeId, made);
  IdRecord& record = it->second;
  if (record.node)
  {
    result = OpcUa_BadNodeIdExists;
    return IntrusivePtr_t<I>();
  }
  // The node shares the id handle that references to it already hold.
  IntrusivePtr_t<Impl> node;
  // If constructing or storing the node throws, a record made just now is dropped; a record that
  // already had holders stays.
  try
  {
    node = IntrusivePtr_t<Impl>(new Impl(record.id));
    m_nodes.push_back(Slot{node, node.get()});
  }
  catch (...)
  {
    DropIfUnused(it);
    throw;
  }
  // The record is filled only after the slot exists, so slot is the index of the node just
  // appended.
  record.node = node.get();
  record.internals = node.get();
  record.slot = m_nodes.size() - 1;
  // Once the owner is set, the node reports its later reference changes to this space.
  node->Owner(this);
  ++m_nodeCount;
  if (internals)
  {
    *internals = node.get();
  }
  result = OpcUa_Good;
  return node;
}

IntrusivePtr_t<INode_t> AddressSpace_t::CreateNode(NodeClass_t nodeClass, const NodeId_t& nodeId, Status_t& result,
                                                   NodeInternals_t*& internals)
{
  // internals is cleared first so that it stays null on every failure, including an unknown node
  // class.
  internals = nullptr;
  switch (nodeClass)
  {
  case OPCUA_NODECLASS_OBJECT:
    return Create<ObjectNode_t, IObjectNode_t>(nodeId, result, &internals);
  case OPCUA_NODECLASS_VARIABLE:
    // As in CreateVariable, the Server NamespaceArray variable is made with its own node type.
    if (nodeId == NodeIdNumeric_t(0, OpcUaId_Server_NamespaceArray))
    {
      return Create<NamespaceArrayNode_t, IVariableNode_t>(nodeId, result, &internals);
    }
    return Create<VariableNode_t, IVariableNode_t>(nodeId, result, &internals);
  case OPCUA_NODECLASS_METHOD:
    return Create<MethodNode_t, IMethodNode_t>(nodeId, result, &internals);
  case OPCUA_NODECLASS_OBJECTTYPE:
    return Create<ObjectTypeNode_t, IObjectTypeNode_t>(nodeId, result, &internals);
  case OPCUA_NODECLASS_VARIABLETYPE:
    return Create<VariableTypeNode_t, IVariableTypeNode_t>(nodeId, result, &internals);
  case OPCUA_NODECLASS_REFERENCETYPE:
    return Create<ReferenceTypeNode_t, IReferenceTypeNode_t>(nodeId, result, &internals);
  case OPCUA_NODECLASS_DATATYPE:
    return Create<DataTypeNode_t, IDataTypeNode_t>(nodeId, result, &internals);
  case OPCUA_NODECLASS_VIEW:
    return Create<ViewNode_t, IViewNode_t>(nodeId, result, &internals);
  default:
    break;
  }
  result = OpcUa_BadNodeClassInvalid;
  return IntrusivePtr_t<INode_t>();
}

IntrusivePtr_t<IObjectNode_t> AddressSpace_t::CreateObject(const NodeId_t& nodeId, Status_t& result)
{
  return Create<ObjectNode_t, IObjectNode_t>(nodeId, result);
}

IntrusivePtr_t<IVariableNode_t> AddressSpace_t::CreateVariable(const NodeId_t& nodeId, Status_t& result)
{
  // Only this one id gives a NamespaceArrayNode_t; every other id gives a plain VariableNode_t.
  if (nodeId == NodeIdNumeric_t(0, OpcUaId_Server_NamespaceArray))
  {
    return Create<NamespaceArrayNode_t, IVariableNode_t>(nodeId, result);
  }
  return Create<VariableNode_t, IVariableNode_t>(nodeId, result);
}

IntrusivePtr_t<IMethodNode_t> AddressSpace_t::CreateMethod(const NodeId_t& nodeId, Status_t& result)
{
  return Create<MethodNode_t, IMethodNode_t>(nodeId, result);
}

IntrusivePtr_t<IObjectTypeNode_t> AddressSpace_t::CreateObjectType(const NodeId_t& nodeId, Status_t& result)
{
  return Create<ObjectTypeNode_t, IObjectTypeNode_t>(nodeId, result);
}

IntrusivePtr_t<IVariableTypeNode_t> AddressSpace_t::CreateVariableType(const NodeId_t& nodeId, Status_t& result)
{
  return Create<VariableTypeNode_t, IVariableTypeNode_t>(nodeId, result);
}

IntrusivePtr_t<IReferenceTypeNode_t> AddressSpace_t::CreateReferenceType(const NodeId_t& nodeId, Status_t& result)
{
  return Create<ReferenceTypeNode_t, IReferenceTypeNode_t>(nodeId, result);
}

IntrusivePtr_t<IDataTypeNode_t> AddressSpace_t::CreateDataType(const NodeId_t& nodeId, Status_t& result)
{
  return Create<DataTypeNode_t, IDataTypeNode_t>(nodeId, result);
}

IntrusivePtr_t<IViewNode_t> AddressSpace_t::CreateView(const NodeId_t& nodeId, Status_t& result)
{
  return Create<ViewNode_t, IViewNode_t>(nodeId, result);
}

Status_t AddressSpace_t::RemoveNode(const NodeId_t& nodeId, bool deleteTargetReferences)
{
  auto it = m_ids.find(NodeIdKey_t{&nodeId});
  if (it == m_ids.end() || !it->second.node)
  {
    return OpcUa_BadNodeIdUnknown;
  }
  IdRecord& record = it->second;
  const size_t position = record.slot;
  Slot slot = m_nodes[position];                       // holds the node until the end
  const IntrusivePtr_t<const NodeId_t> id = record.id; // and its id, the map key

  if (deleteTargetReferences)
  {
    // The holders let go of their references one by one; the record no longer counts them.
    const std::vector<NodeInternals_t*> holders = record.holders.Distinct();
    record.holders = Holders();
    for (NodeInternals_t* holder : holders)
    {
      holder->RemoveEntriesTo(*id);
    }
  }

  // The node keeps its own references, but they no longer count as references of this space.
  // The record of the node stays meanwhile: it still has its node.
  for (const auto& entry : slot.internals->Entries())
  {
    OnReferenceRemoved(*slot.internals, *entry.typeId, *entry.targetId);
  }
  // Once detached, the node's later reference changes are not reported to this space.
  slot.internals->Owner(nullptr);
  record.node = nullptr;
  record.internals = nullptr;
  // Without deleteTargetReferences, the record survives while other nodes still reference the id.
  DropIfUnused(it);
  --m_nodeCount;
  // The slot is emptied, not erased, so the slot indices in other records stay right until
  // compaction.
  m_nodes[position].node.reset();
  ++m_removedSlots;
  // For example, 100 slots with 65 gaps are compacted, while 200 slots with 65 gaps are not, since
  // 65 is not more than 100.
  if (m_removedSlots > 64 && m_removedSlots > m_nodes.size() / 2)
  {
    CompactSlots();
  }
  return OpcUa_Good;
}

void AddressSpace_t::CompactSlots()
{
  // Live slots move down in order, keeping creation order, and each moved node's record, found
  // through its id, gets the new index.
  size_t kept = 0;
  for (size_t i = 0; i < m_nodes.size(); ++i)
  {
    if (!m_nodes[i].node.is_set())
    {
      continue;
    }
    if (kept != i)
    {
      m_nodes[kept] = std::move(m_nodes[i]);
      m_ids.find(NodeIdKey_t{m_nodes[kept].node->NodeId().get()})->second.slot = kept;
    }
    ++kept;
  }
  m_nodes.resize(kept);
  m_removedSlots = 0;
}

Status_t AddressSpace_t::GetAllNodesAsAList(IntrusiveList_t<INode_t>& list) const
{
  for (const Slot& slot : m_nodes)
  {
    if (!slot.node.is_set())
    {
      continue;
    }
    Status_t status = list.AddToTail(slot.node);
    // Stops at the first failed append, leaving the nodes appended so far in the list; removed
    // slots are skipped.
    if (status.IsBad())
    {
      return status;
    }
  }
  return OpcUa_Good;
}

IntrusivePtr_t<IntrusiveList_t<INode_t>> AddressSpace_t::GetAllNodesAsAList(Status_t& result) const
{
  IntrusivePtr_t<IntrusiveList_t<INode_t>> list(new IntrusiveList_t<INode_t>());
  // The list is returned even when filling it failed; result tells whether every node got in.
  result = GetAllNodesAsAList(*list);
  return list;
}

int32_t AddressSpace_t::FindNamespaceIndex(const std::string& uri) const
{
  auto it = m_namespaceIndex.find(uri);
  // -1 marks an unknown URI; indices of known URIs run from 0 to 65534.
  return it == m_namespaceIndex.end() ? -1 : static_cast<int32_t>(it->second);
}

Status_t AddressSpace_t::AddNamespaceUri(const std::string& uri, uint16_t& index)
{
  // A URI already present answers its existing index without changing the version.
  auto it = m_namespaceIndex.find(uri);
  if (it != m_namespaceIndex.end())
  {
    index = it->second;
    return OpcUa_Good;
  }
  // With 65535 URIs held, no index is left, so further URIs are refused.
  if (m_namespaceUris.size() > 0xFFFE)
  {
    return OpcUa_BadOutOfRange;
  }
  index = static_cast<uint16_t>(m_namespaceUris.size());
  m_namespaceUris.push_back(uri);
  m_namespaceIndex.emplace(uri, index);
  ++m_namespaceVersion;
  return OpcUa_Good;
}

bool AddressSpace_t::IsHierarchicalReferenceType(const NodeId_t& typeId)
{
  auto it = m_hierarchical.find(typeId);
  if (it != m_hierarchical.end())
  {
    return it->second;
  }
  // On a cache miss the subtype check over this space decides, and its answer is cached whether
  // true or false.
  const bool hierarchical = AddressSpaceUtilities_t::IsReferenceTypeSubtypeOf(
    typeId, NodeIdNumeric_t(0, OpcUaId_HierarchicalReferences), *this);
  m_hierarchical.emplace(typeId, hierarchical);
  return hierarchical;
}

uint32_t AddressSpace_t::GenerateUniqueNumericIdentifier(uint16_t namespaceIndex)
{
  // Draw from a range that grows when it gets crowded, so that identifiers stay short
  // while there is room.
  uint64_t range = 1000000;
  for (int attempt = 0;; ++attempt)
  {
    // Every 64 attempts the range grows sixteenfold, up to 0x7FFFFFFF: 1..1000000 at first,
    // 1..16000000 from attempt 64, 1..256000000 from attempt 128.
    if (attempt > 0 && attempt % 64 == 0 && range < 0x7FFFFFFFull)
    {
      range = std::min<uint64_t>(range * 16, 0x7FFFFFFFull);
    }
    const uint32_t candidate = static_cast<uint32_t>(1 + m_random() % range);
    // The namespace index in the high 32 bits and the candidate in the low ones give one key per
    // namespace and identifier.
    const uint64_t key = (uint64_t(namespaceIndex) << 32) | candidate;
    if (m_issuedIdentifiers.count(key) != 0)
    {
      continue;
    }
    const NodeIdNumeric_t id(namespaceIndex, candidate);
    // A node of this space with that id blocks the candidate; an id that is only referenced does
    // not.
    if (NodeRecord(id))
    {
      continue;
    }
    // Identifiers are remembered even if no node is ever created with them, so each is handed out
    // at most once per namespace.
    m_issuedIdentifiers.insert(key);
    return candidate;
  }
}

// Seeding makes later draws repeatable; identifiers already issued stay reserved.
void AddressSpace_t::SeedNumericIdentifiers(uint64_t seed) { m_random.seed(seed); }

} // namespace uasdk
