#pragma once

#include "uasdk/IReference_t.h"
#include "uasdk/NodeInternals_t.h"
#include "uasdk/RefCounted_t.h"

namespace uasdk {

// Walks a node's references by position; holds the node while it walks.
class ReferenceIterator_t : public RefCounted_t<IReferenceMutableIterator_t>
{
public:
  explicit ReferenceIterator_t(NodeInternals_t& node);
  ~ReferenceIterator_t() override;

  IntrusivePtr_t<IReference_t> Next() override;
  Status_t RemoveCurrent() override;

private:
  IntrusivePtr_t<INode_t> m_keepAlive;
  NodeInternals_t& m_node;
  size_t m_next = 0;
  bool m_hasCurrent = false;
};

// Read-only face of the same walk.
class ReferenceConstIterator_t : public RefCounted_t<IReferenceConstIterator_t>
{
public:
  explicit ReferenceConstIterator_t(NodeInternals_t& node) : m_walk(new ReferenceIterator_t(node)) {}
  IntrusivePtr_t<const IReference_t> Next() override { return m_walk->Next(); }

private:
  IntrusivePtr_t<ReferenceIterator_t> m_walk;
};

} // namespace uasdk
