/*
 * Keeps a node's references as an ordered list of entries and answers whether a given reference is
 * already held. Small lists are scanned in order. Once a list passes kIndexThreshold entries, the
 * first search builds a hash multimap from entry hash to position, and later searches look only at
 * the matching bucket. InsertEntry refuses duplicates and extends the index. AddEntry calls
 * InsertEntry and then tells the owning address space. Removals drop the index whenever positions
 * shift, and they also tell the owner.
 */
#include "uasdk/NodeInternals_t.h"

#include "uasdk/AddressSpace_t.h"
#include "uasdk/Node_t.h"

namespace uasdk {

size_t NodeInternals_t::EntryHash(const NodeId_t& typeId, const NodeId_t& targetId, bool isInverse)
{
  // Type and target hashes are scaled by different factors before the XOR, so swapping type and
  // target usually gives another hash; the direction flips only the lowest bit.
  return typeId.Hash() * 31 ^ targetId.Hash() * 0x9E3779B97F4A7C15ull ^ size_t(isInverse);
}

long NodeInternals_t::FindEntry(const NodeId_t& typeId, const NodeId_t& targetId, bool isInverse) const
{
  const auto same = [&](const Entry& e) {
    // Pointer identity is tried before the value compare, so a lookup with the very same NodeId
    // object skips the compare; entries with an unset type never match.
    return e.isInverse == isInverse && e.typeId.is_set() && (e.typeId.get() == &typeId || *e.typeId == typeId) &&
           (e.targetId.get() == &targetId || *e.targetId == targetId);
  };
  // Built lazily from a const search, which is why m_index is mutable: with 17 entries and no
  // index, this search builds it first.
  if (!m_index && m_entries.size() > kIndexThreshold)
  {
    BuildIndex();
  }
  if (m_index)
  {
    // Only the references of the same hash are compared; the first of them in the list answers.
    long found = -1;
    const auto range = m_index->equal_range(EntryHash(typeId, targetId, isInverse));
    for (auto it = range.first; it != range.second; ++it)
    {
      if (same(m_entries[it->second]) && (found < 0 || it->second < static_cast<size_t>(found)))
      {
        found = static_cast<long>(it->second);
      }
    }
    return found;
  }
  for (size_t i = 0; i < m_entries.size(); ++i)
  {
    if (same(m_entries[i]))
    {
      return static_cast<long>(i);
    }
  }
  return -1;
}

void NodeInternals_t::BuildIndex() const
{
  auto index = std::make_unique<std::unordered_multimap<size_t, size_t>>();
  index->reserve(m_entries.size() * 2);
  for (size_t i = 0; i < m_entries.size(); ++i)
  {
    const Entry& e = m_entries[i];
    if (e.typeId.is_set())
    {
      index->emplace(EntryHash(*e.typeId, *e.targetId, e.isInverse), i);
    }
  }
  m_index = std::move(index);
}

bool NodeInternals_t::AddEntry(const IntrusivePtr_t<const NodeId_t>& typeId,
                               const IntrusivePtr_t<const NodeId_t>& targetId, bool isInverse)
{
  if (!InsertEntry(typeId, targetId, isInverse))
  {
    return false;
  }
  if (m_owner)
  {
    // The owner hears only of references that were really added, and only after the entry is in
    // place.
    m_owner->OnReferenceAdded(*this, *typeId, targetId);
  }
  return true;
}

bool NodeInternals_t::InsertEntry(const IntrusivePtr_t<const NodeId_t>& typeId,
                                  const IntrusivePtr_t<const NodeId_t>& targetId, bool isInverse)
{
  if (FindEntry(*typeId, *targetId, isInverse) >= 0)
  {
    return false;
  }
  m_entries.push_back(Entry{typeId, targetId, isInverse});
  if (m_index)
  {
    // If indexing throws, the entry is still kept and the add still succeeds; only the index is
    // given up.
    try
    {
      m_index->emplace(EntryHash(*typeId, *targetId, isInverse), m_entries.size() - 1);
    }
    catch (...)
    {
      m_index.reset(); // made anew by the next search
    }
  }
  return true;
}

Status_t NodeInternals_t::CreateReferenceEntry(const NodeId_t& typeId, const NodeId_t& targetId, bool isInverse)
{
  // A null type is refused before any handle is made or anything is added.
  if (typeId.IsNull())
  {
    return OpcUa_BadReferenceTypeIdInvalid;
  }
  // Handles come from the owner when it holds those nodes, so equal ids held by many nodes can be
  // one shared object.
  auto typeHandle = SharedNodeIdHandle(m_owner, typeId);
  auto targetHandle = SharedNodeIdHandle(m_owner, targetId);
  if (!AddEntry(typeHandle, targetHandle, isInverse))
  {
    return OpcUa_BadDuplicateReferenceNotAllowed;
  }
  return OpcUa_Good;
}

void NodeInternals_t::RemoveEntryAt(size_t index)
{
  if (index >= m_entries.size())
  {
    return;
  }
  // Copied before the erase, so the callback below still has the handles of the removed entry.
  Entry removed = m_entries[index];
  m_entries.erase(m_entries.begin() + static_cast<long>(index));
  if (index < m_entries.size())
  {
    m_index.reset(); // later positions moved
  }
  else if (m_index && removed.typeId.is_set())
  {
    // The last one went: the others keep their places.
    const auto range = m_index->equal_range(EntryHash(*removed.typeId, *removed.targetId, removed.isInverse));
    for (auto it = range.first; it != range.second; ++it)
    {
      if (it->second == index)
      {
        m_index->erase(it);
        break;
      }
    }
  }
  if (m_owner)
  {
    m_owner->OnReferenceRemoved(*this, *removed.typeId, *removed.targetId);
  }
}

size_t NodeInternals_t::RemoveEntriesTo(const NodeId_t& targetId)
{
  size_t removed = 0;
  // Walks from the back so that each erase only shifts entries already checked; a forward walk
  // would skip the entry after each removal.
  for (size_t i = m_entries.size(); i-- > 0;)
  {
    if (*m_entries[i].targetId == targetId)
    {
      RemoveEntryAt(i);
      ++removed;
    }
  }
  return removed;
}

} // namespace uasdk
