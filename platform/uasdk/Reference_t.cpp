/*
 * Resolves a reference's type and target into nodes through the address space that owns the source
 * node, answering unset handles when there is no owner or no match.
 */
#include "uasdk/Reference_t.h"

#include "uasdk/AddressSpace_t.h"
#include "uasdk/IReferenceTypeNode_t.h"

namespace uasdk {

// m_source holds the node alive, since m_internals is a plain reference into it.
Reference_t::Reference_t(NodeInternals_t& source, const NodeInternals_t::Entry& entry)
  : m_source(&source.Node()), m_internals(source), m_entry(entry)
{}

Reference_t::~Reference_t() = default;

IntrusivePtr_t<IReferenceTypeNode_t> Reference_t::Type() const
{
  AddressSpace_t* space = m_internals.Owner();
  if (!space || !m_entry.typeId.is_set())
  {
    return IntrusivePtr_t<IReferenceTypeNode_t>();
  }
  Status_t status;
  auto node = space->FindNode(*m_entry.typeId, status);
  // A found node that is not a reference type comes back unset.
  return IntrusivePtr_t<IReferenceTypeNode_t>(dynamic_cast<IReferenceTypeNode_t*>(node.get()));
}

IntrusivePtr_t<INode_t> Reference_t::TargetNode() const
{
  AddressSpace_t* space = m_internals.Owner();
  if (!space)
  {
    return IntrusivePtr_t<INode_t>();
  }
  Status_t status;
  return space->FindNode(*m_entry.targetId, status);
}

} // namespace uasdk
