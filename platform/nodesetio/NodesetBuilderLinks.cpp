// References of an import held by both of their nodes.
#include "nodesetio/NodesetBuilder.h"

#include "uasdk/AddressSpaceUtilities_t.h"

#include <algorithm>
#include <unordered_set>

namespace uasdk {
namespace nodesetimport {

// Most references share the handle of their type: the answer is kept for the handle too.
bool NodesetBuilder::IsHierarchical(const IntrusivePtr_t<const NodeId_t>& handle)
{
  for (const auto& known : m_hierarchicalHandles)
  {
    if (known.first == handle)
    {
      return known.second;
    }
  }
  const bool result = IsHierarchical(*handle);
  if (m_hierarchicalHandles.size() < 64)
  {
    m_hierarchicalHandles.emplace_back(handle, result);
  }
  return result;
}

bool NodesetBuilder::IsHierarchical(const NodeId_t& type)
{
  auto it = m_hierarchical.find(type);
  if (it != m_hierarchical.end())
  {
    return it->second;
  }
  bool result = AddressSpaceUtilities_t::IsReferenceTypeSubtypeOf(
    type, NodeIdNumeric_t(0, OpcUaId_HierarchicalReferences), m_space);
  if (result)
  {
    Status_t s;
    auto node = AddressSpaceUtilities_t::NodeDownCast<IReferenceTypeNode_t>(m_space.FindNode(type, s));
    result = node.is_set() && !node->Symmetric();
  }
  m_hierarchical.emplace(type, result);
  return result;
}

// Hierarchical references are held by both of their nodes, whichever side the file wrote
// them on and whichever file brought the other node.
void NodesetBuilder::LinkBothEnds()
{
  // Only needed when the space held nodes before this import.
  const bool earlierNodes = m_space.NodeCount() > m_created.size();
  std::unordered_set<NodeId_t, NodeIdHash_t> created;
  if (earlierNodes)
  {
    created.reserve(m_created.size());
    for (const auto& node : m_created)
    {
      created.insert(*node->NodeId());
    }
  }
  struct Pending
  {
    IntrusivePtr_t<const NodeId_t> holder;
    IntrusivePtr_t<const NodeId_t> type;
    IntrusivePtr_t<const NodeId_t> other;
    bool isInverse;
  };
  // Mirrors are gathered first where making them at once would change what is still to be read.
  std::vector<Pending> mirrors;
  auto consider = [&](const IntrusivePtr_t<const NodeId_t>& holder, const IntrusivePtr_t<const NodeId_t>& type,
                      const IntrusivePtr_t<const NodeId_t>& target, bool isInverse, bool onlyTowardsCreated) {
    if (!type.is_set() || !target.is_set())
    {
      return;
    }
    if (onlyTowardsCreated && !created.count(*target))
    {
      return;
    }
    if (IsHierarchical(type))
    {
      mirrors.push_back({target, type, holder, !isInverse});
    }
  };
  auto collect = [&](const INode_t& node, bool onlyTowardsCreated) {
    Status_t s;
    auto it = node.ReferencesGetConstIterator(s);
    if (!it.is_set())
    {
      return;
    }
    for (auto ref = it->Next(); ref.is_set(); ref = it->Next())
    {
      consider(node.NodeId(), ref->TypeId(), ref->TargetNodeId(), ref->IsInverse(), onlyTowardsCreated);
    }
  };
  // The references of our own nodes are read where they are kept.
  auto collectHeld = [&](NodeInternals_t& node, bool onlyTowardsCreated) {
    const IntrusivePtr_t<const NodeId_t> holder = node.Node().NodeId();
    for (const NodeInternals_t::Entry& entry : node.Entries())
    {
      consider(holder, entry.typeId, entry.targetId, entry.isInverse, onlyTowardsCreated);
    }
  };
  // Nodes of earlier imports that already pointed at the nodes this import brought.
  if (earlierNodes)
  {
    for (const auto& node : m_created)
    {
      if (m_ownSpace)
      {
        for (NodeInternals_t* other : m_ownSpace->ReferencingNodes(*node->NodeId()))
        {
          if (!created.count(*other->Node().NodeId()))
          {
            collectHeld(*other, true);
          }
        }
        continue;
      }
      IntrusiveList_t<INode_t> referencing;
      m_space.GetReferencingNodes(*node->NodeId(), referencing);
      for (const auto& other : referencing)
      {
        if (!created.count(*other->NodeId()))
        {
          collect(*other, true);
        }
      }
    }
  }
  const size_t earlierMirrors = mirrors.size();
  if (m_ownSpace)
  {
    // Each node's own references are those it held before the first mirror was made.
    std::vector<size_t> held;
    held.reserve(m_createdInternals.size());
    for (const NodeInternals_t* internals : m_createdInternals)
    {
      held.push_back(internals->Entries().size());
    }
    // Every reference type is judged before the first mirror: a mirrored HasSubtype can change
    // what a type's supertypes are, and the answer must not depend on the order of the file.
    for (size_t i = 0; i < m_createdInternals.size(); ++i)
    {
      for (size_t k = 0; k < held[i]; ++k)
      {
        if (const auto& type = m_createdInternals[i]->Entries()[k].typeId; type.is_set())
        {
          IsHierarchical(type);
        }
      }
    }
    for (size_t i = 0; i < m_createdInternals.size(); ++i)
    {
      NodeInternals_t& node = *m_createdInternals[i];
      const IntrusivePtr_t<const NodeId_t> holder = node.Node().NodeId();
      for (size_t k = 0; k < held[i]; ++k)
      {
        const NodeInternals_t::Entry& entry = node.Entries()[k];
        if (!entry.typeId.is_set() || !entry.targetId.is_set() || !IsHierarchical(entry.typeId))
        {
          continue;
        }
        if (NodeInternals_t* target = m_ownSpace->Internals(*entry.targetId))
        {
          // A copy: the entry moves when the node mirrors a reference to itself.
          const IntrusivePtr_t<const NodeId_t> type = entry.typeId;
          m_ownSpace->AddNodeReference(*target, type, *holder, !entry.isInverse);
        }
      }
    }
  }
  else
  {
    for (const auto& node : m_created)
    {
      collect(*node, false);
    }
  }
  // This import's mirrors come first, then those of the earlier nodes, as they were read.
  std::rotate(mirrors.begin(), mirrors.begin() + static_cast<long>(earlierMirrors), mirrors.end());
  for (const Pending& p : mirrors)
  {
    if (m_ownSpace)
    {
      if (NodeInternals_t* holder = m_ownSpace->Internals(*p.holder))
      {
        m_ownSpace->AddNodeReference(*holder, p.type, *p.other, p.isInverse);
      }
      continue;
    }
    Status_t s;
    auto holder = m_space.FindNode(*p.holder, s);
    if (holder.is_set())
    {
      holder->ReferencesCreateReference(*p.type, *p.other, p.isInverse, s);
    }
  }
}

} // namespace nodesetimport
} // namespace uasdk
