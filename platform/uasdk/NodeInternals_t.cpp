#include "uasdk/NodeInternals_t.h"

#include "uasdk/AddressSpace_t.h"
#include "uasdk/Node_t.h"

namespace uasdk {

size_t NodeInternals_t::EntryHash(const NodeId_t& typeId, const NodeId_t& targetId, bool isInverse)
{
  return typeId.Hash() * 31 ^ targetId.Hash() * 0x9E3779B97F4A7C15ull ^ size_t(isInverse);
}

long NodeInternals_t::FindEntry(const NodeId_t& typeId, const NodeId_t& targetId, bool isInverse) const
{
  if (m_index && m_index->count(EntryHash(typeId, targetId, isInverse)) == 0)
  {
    return -1;
  }
  for (size_t i = 0; i < m_entries.size(); ++i)
  {
    const Entry& e = m_entries[i];
    if (e.isInverse == isInverse && e.typeId.is_set() && (e.typeId.get() == &typeId || *e.typeId == typeId) &&
        (e.targetId.get() == &targetId || *e.targetId == targetId))
    {
      return static_cast<long>(i);
    }
  }
  return -1;
}

void NodeInternals_t::BuildIndex()
{
  m_index.reset(new std::unordered_multiset<size_t>());
  m_index->reserve(m_entries.size() * 2);
  for (const Entry& e : m_entries)
  {
    if (e.typeId.is_set())
    {
      m_index->insert(EntryHash(*e.typeId, *e.targetId, e.isInverse));
    }
  }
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
    m_index->insert(EntryHash(*typeId, *targetId, isInverse));
  }
  else if (m_entries.size() > kIndexThreshold)
  {
    BuildIndex();
  }
  return true;
}

Status_t NodeInternals_t::CreateReferenceEntry(const NodeId_t& typeId, const NodeId_t& targetId, bool isInverse)
{
  if (typeId.IsNull())
  {
    return OpcUa_BadReferenceTypeIdInvalid;
  }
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
  Entry removed = m_entries[index];
  m_entries.erase(m_entries.begin() + static_cast<long>(index));
  if (m_index && removed.typeId.is_set())
  {
    auto it = m_index->find(EntryHash(*removed.typeId, *removed.targetId, removed.isInverse));
    if (it != m_index->end())
    {
      m_index->erase(it);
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
