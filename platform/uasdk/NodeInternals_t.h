#pragma once

#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/Status_t.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace uasdk {

class AddressSpace_t;
class INode_t;

// The part of every node that the address space works with: the references the node
// holds, in the order they were added, and the address space the node belongs to
// (none once the node was removed or the space ended).
class NodeInternals_t
{
public:
  struct Entry
  {
    IntrusivePtr_t<const NodeId_t> typeId;
    IntrusivePtr_t<const NodeId_t> targetId;
    bool isInverse;
  };

  virtual ~NodeInternals_t() = default;
  virtual INode_t& Node() = 0;

  AddressSpace_t* Owner() const { return m_owner; }
  void Owner(AddressSpace_t* owner) { m_owner = owner; }

  const std::vector<Entry>& Entries() const { return m_entries; }
  // Position of the same reference, or -1.
  long FindEntry(const NodeId_t& typeId, const NodeId_t& targetId, bool isInverse) const;
  // False (and nothing added) when the same reference is already held.
  bool AddEntry(const IntrusivePtr_t<const NodeId_t>& typeId, const IntrusivePtr_t<const NodeId_t>& targetId,
                bool isInverse);
  // Adds a reference as INode_t::ReferencesCreateReference does, without making a reference
  // object: Good, BadReferenceTypeIdInvalid (null type) or BadDuplicateReferenceNotAllowed.
  Status_t CreateReferenceEntry(const NodeId_t& typeId, const NodeId_t& targetId, bool isInverse);
  // Room for that many more references.
  void ReserveEntries(size_t more) { m_entries.reserve(m_entries.size() + more); }
  void RemoveEntryAt(size_t index);
  // Removes every reference whose target is that node; answers how many went.
  size_t RemoveEntriesTo(const NodeId_t& targetId);

private:
  friend class AddressSpace_t;
  // AddEntry without telling the owner.
  bool InsertEntry(const IntrusivePtr_t<const NodeId_t>& typeId, const IntrusivePtr_t<const NodeId_t>& targetId,
                   bool isInverse);
  static size_t EntryHash(const NodeId_t& typeId, const NodeId_t& targetId, bool isInverse);
  void BuildIndex() const;

  // A node with many references (a folder, a base type) gets a hash index of them, which
  // tells where each reference stands, so that the duplicate test stays constant time
  // whether the reference is new or held already. A removal shifts the positions: the
  // index is dropped then and made anew by the next search.
  static constexpr size_t kIndexThreshold = 16;

  std::vector<Entry> m_entries;
  mutable std::unique_ptr<std::unordered_multimap<size_t, size_t>> m_index;
  AddressSpace_t* m_owner = nullptr;
};

} // namespace uasdk
