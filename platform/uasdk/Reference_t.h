#pragma once

#include "uasdk/IReference_t.h"
#include "uasdk/NodeInternals_t.h"
#include "uasdk/RefCounted_t.h"

namespace uasdk {

// A reference as handed out by the iterators: a snapshot of one entry of a node.
class Reference_t : public RefCounted_t<IReference_t>
{
public:
  Reference_t(NodeInternals_t& source, const NodeInternals_t::Entry& entry);
  ~Reference_t() override;

  IntrusivePtr_t<const NodeId_t> TypeId() const override { return m_entry.typeId; }
  IntrusivePtr_t<IReferenceTypeNode_t> Type() const override;
  IntrusivePtr_t<const NodeId_t> TargetNodeId() const override { return m_entry.targetId; }
  IntrusivePtr_t<INode_t> TargetNode() const override;
  IntrusivePtr_t<INode_t> SourceNode() const override { return m_source; }
  bool IsInverse() const override { return m_entry.isInverse; }

private:
  IntrusivePtr_t<INode_t> m_source;
  NodeInternals_t& m_internals;
  NodeInternals_t::Entry m_entry;
};

} // namespace uasdk
