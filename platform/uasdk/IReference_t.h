#pragma once

#include "uasdk/IRefCount_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/NodeId_t.h"

namespace uasdk {

class INode_t;
class IReferenceTypeNode_t;

// One reference held by a node: its type, its target and its direction.
class IReference_t : public IRefCount_t
{
public:
  // The reference type's node id; may be unset.
  virtual IntrusivePtr_t<const NodeId_t> TypeId() const = 0;
  // The reference type node; unset when the address space does not hold it.
  virtual IntrusivePtr_t<IReferenceTypeNode_t> Type() const = 0;
  // The node at the other end; its id is known even when the node is not in the space.
  virtual IntrusivePtr_t<const NodeId_t> TargetNodeId() const = 0;
  // The node at the other end; unset when the address space does not hold it.
  virtual IntrusivePtr_t<INode_t> TargetNode() const = 0;
  // The node that holds the reference.
  virtual IntrusivePtr_t<INode_t> SourceNode() const = 0;
  // True for an inverse reference (the target is the source of the forward reference).
  virtual bool IsInverse() const = 0;
};

// Walk over a node's references in the order they were added.
class IReferenceConstIterator_t : public IRefCount_t
{
public:
  // The next reference; unset at the end.
  virtual IntrusivePtr_t<const IReference_t> Next() = 0;
};

// The same walk, able to remove the reference last given by Next from its node.
class IReferenceMutableIterator_t : public IRefCount_t
{
public:
  virtual IntrusivePtr_t<IReference_t> Next() = 0;
  // Removes the reference last given by Next (from this node only). The walk goes on
  // with the reference after it. BadInvalidState when Next gave nothing to remove.
  virtual Status_t RemoveCurrent() = 0;
};

} // namespace uasdk
