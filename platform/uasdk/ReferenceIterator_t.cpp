/*
 * Walks a node's entries by position, handing out a fresh Reference_t copy of each and allowing
 * removal of the last one handed out.
 */
#include "uasdk/ReferenceIterator_t.h"

#include "uasdk/INode_t.h"
#include "uasdk/Reference_t.h"

namespace uasdk {

ReferenceIterator_t::ReferenceIterator_t(NodeInternals_t& node) : m_keepAlive(&node.Node()), m_node(node) {}

ReferenceIterator_t::~ReferenceIterator_t() = default;

IntrusivePtr_t<IReference_t> ReferenceIterator_t::Next()
{
  const auto& entries = m_node.Entries();
  if (m_next >= entries.size())
  {
    m_hasCurrent = false;
    return IntrusivePtr_t<IReference_t>();
  }
  m_hasCurrent = true;
  return IntrusivePtr_t<IReference_t>(new Reference_t(m_node, entries[m_next++]));
}

Status_t ReferenceIterator_t::RemoveCurrent()
{
  if (!m_hasCurrent || m_next == 0)
  {
    return OpcUa_BadInvalidState;
  }
  // Stepping back means the entry that slides into the freed slot is the next one returned; a
  // second removal fails until Next is called again.
  m_node.RemoveEntryAt(--m_next);
  m_hasCurrent = false;
  return OpcUa_Good;
}

} // namespace uasdk
