/*
 * Navigates and edits node references by exact numeric reference type and direction, and walks
 * type hierarchies through inverse HasSubtype references. Nodes that are NodeInternals_t are read
 * through their entries or their owner, and other nodes through the reference iterators and
 * FindNode. The chain walks (OnSupertypeChain, BuiltInTypeOf) keep a set of ids already seen, so a
 * loop in the type tree ends the walk instead of spinning. RequiredModelsReached uses the same
 * visited-set idea over model URIs.
 */
#include "uasdk/AddressSpaceUtilities_t.h"

#include "uasdk/AddressSpace_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/NodeInternals_t.h"
#include "uasdk/OpcUaIds.h"

#include <unordered_set>

namespace uasdk {

namespace {

// The supertype of a type node (target of its inverse HasSubtype), or unset.
IntrusivePtr_t<const NodeId_t> SuperType(const INode_t& node)
{
  // Nodes of this library: read the entries directly (no reference objects).
  if (auto internals = dynamic_cast<const NodeInternals_t*>(&node))
  {
    // Only an exact HasSubtype type counts; a subtype of HasSubtype is not recognised as a
    // supertype link.
    const NodeIdNumeric_t hasSubtype(0, OpcUaId_HasSubtype);
    for (const auto& entry : internals->Entries())
    {
      if (entry.isInverse && *entry.typeId == hasSubtype)
      {
        // The first inverse HasSubtype wins; a type with several supertypes yields only the one
        // listed first.
        return entry.targetId;
      }
    }
    return IntrusivePtr_t<const NodeId_t>();
  }
  Status_t status;
  // forward false asks for an inverse HasSubtype, whose target is the supertype.
  auto reference = AddressSpaceUtilities_t::GetReference(node, OpcUaId_HasSubtype, false, status);
  return reference.is_set() ? reference->TargetNodeId() : IntrusivePtr_t<const NodeId_t>();
}

// Walks the supertype chain from a up; true when it meets b.
bool OnSupertypeChain(const NodeId_t& a, const NodeId_t& b, const IAddressSpace_t& space)
{
  Status_t status;
  // a must be held by the space even when it equals b, so an unknown a gives false before the
  // equality test.
  auto node = space.FindNode(a, status);
  if (!node.is_set())
  {
    return false;
  }
  if (a == b)
  {
    return true;
  }
  // Ids already visited; meeting one again means the chain has a cycle, and the walk reports false
  // instead of looping forever.
  std::unordered_set<NodeId_t, NodeIdHash_t> seen;
  seen.insert(a);
  while (true)
  {
    auto super = SuperType(*node);
    if (!super.is_set())
    {
      return false;
    }
    if (*super == b)
    {
      return true;
    }
    if (!seen.insert(*super).second)
    {
      return false; // a loop in the type tree
    }
    // Each supertype must itself be in the space to continue; a gap in the chain ends the walk
    // with false.
    node = space.FindNode(*super, status);
    if (!node.is_set())
    {
      return false;
    }
  }
}

// A forward match is a non-inverse reference, and an inverse match is an inverse one; a reference
// with no type id never matches.
bool Matches(const IReference_t& reference, const NodeId_t& type, bool forward)
{
  auto typeId = reference.TypeId();
  return typeId.is_set() && *typeId == type && reference.IsInverse() == !forward;
}

} // namespace

Status_t AddressSpaceUtilities_t::CreateReference(const IntrusivePtr_t<IAddressSpace_t>& space,
                                                  const IntrusivePtr_t<INode_t>& source,
                                                  const IntrusivePtr_t<INode_t>& target, uint32_t referenceTypeId)
{
  if (!space.is_set() || !source.is_set() || !target.is_set())
  {
    // A handle that is not set is rejected before it is dereferenced.
    return OpcUa_BadInvalidArgument;
  }
  return CreateReference(*space, *source, *target, referenceTypeId);
}

Status_t AddressSpaceUtilities_t::CreateReference(IAddressSpace_t& space, INode_t& source, INode_t& target,
                                                  uint32_t referenceTypeId)
{
  Status_t status;
  // Both ends must be nodes this space holds. Nodes of this library know their space.
  auto held = [&space, &status](INode_t& node) {
    if (auto internals = dynamic_cast<NodeInternals_t*>(&node))
    {
      return static_cast<IAddressSpace_t*>(internals->Owner()) == &space;
    }
    return space.FindNode(*node.NodeId(), status).get() == &node;
  };
  if (!held(source) || !held(target))
  {
    return OpcUa_BadNodeIdUnknown;
  }
  const NodeIdNumeric_t typeId(0, referenceTypeId);
  // The type must exist in the space and be a reference type node, else the cast leaves the handle
  // unset.
  auto typeNode = NodeDownCast<IReferenceTypeNode_t>(space.FindNode(typeId, status));
  if (!typeNode.is_set())
  {
    return OpcUa_BadReferenceTypeIdInvalid;
  }
  source.ReferencesCreateReference(typeId, *target.NodeId(), false, status);
  // A duplicate reference counts as success, so calling this twice leaves one forward reference
  // and returns Good.
  if (status.IsBad() && status != Status_t(OpcUa_BadDuplicateReferenceNotAllowed))
  {
    return status;
  }
  auto library = dynamic_cast<AddressSpace_t*>(&space);
  // The library space answers directly; any other space falls back to walking the HasSubtype chain
  // up to HierarchicalReferences (i=33).
  const bool hierarchical =
    library ? library->IsHierarchicalReferenceType(typeId)
            : IsReferenceTypeSubtypeOf(typeId, NodeIdNumeric_t(0, OpcUaId_HierarchicalReferences), space);
  // Symmetric or non-hierarchical types get only the forward reference on the source; the target
  // is left untouched.
  if (hierarchical && !typeNode->Symmetric())
  {
    target.ReferencesCreateReference(typeId, *source.NodeId(), true, status);
    if (status.IsBad() && status != Status_t(OpcUa_BadDuplicateReferenceNotAllowed))
    {
      return status;
    }
  }
  return OpcUa_Good;
}

Status_t AddressSpaceUtilities_t::GetTargets(const INode_t& node, const IAddressSpace_t& space,
                                             uint32_t referenceTypeId, bool forward, IntrusiveList_t<INode_t>& targets)
{
  const NodeIdNumeric_t typeId(0, referenceTypeId);
  Status_t status;
  auto it = node.ReferencesGetConstIterator(status);
  if (!it.is_set())
  {
    return status;
  }
  for (auto reference = it->Next(); reference.is_set(); reference = it->Next())
  {
    // The type must match exactly; subtypes of the requested reference type are skipped.
    if (!Matches(*reference, typeId, forward))
    {
      continue;
    }
    // Ends missing from the space are skipped. status is overwritten by these lookups, but the
    // result is still Good.
    auto other = space.FindNode(*reference->TargetNodeId(), status);
    if (other.is_set())
    {
      targets.AddToTail(other);
    }
  }
  return OpcUa_Good;
}

IntrusivePtr_t<INode_t> AddressSpaceUtilities_t::GetTarget(const INode_t& node, const IAddressSpace_t& space,
                                                           uint32_t referenceTypeId, bool forward, Status_t& result)
{
  const NodeIdNumeric_t typeId(0, referenceTypeId);
  auto it = node.ReferencesGetConstIterator(result);
  if (!it.is_set())
  {
    // result keeps the status the iterator call set.
    return IntrusivePtr_t<INode_t>();
  }
  for (auto reference = it->Next(); reference.is_set(); reference = it->Next())
  {
    if (!Matches(*reference, typeId, forward))
    {
      continue;
    }
    // A separate status keeps failed lookups of dangling ends from changing result; the loop moves
    // on to the next matching reference.
    Status_t status;
    auto other = space.FindNode(*reference->TargetNodeId(), status);
    if (other.is_set())
    {
      result = OpcUa_Good;
      return other;
    }
  }
  result = OpcUa_BadNotFound;
  return IntrusivePtr_t<INode_t>();
}

Status_t AddressSpaceUtilities_t::GetReference(const INode_t& node, uint32_t referenceTypeId, bool forward,
                                               IntrusivePtr_t<const IReference_t>& reference)
{
  Status_t result;
  reference = GetReference(node, referenceTypeId, forward, result);
  return result;
}

IntrusivePtr_t<const IReference_t> AddressSpaceUtilities_t::GetReference(const INode_t& node, uint32_t referenceTypeId,
                                                                         bool forward, Status_t& result)
{
  const NodeIdNumeric_t typeId(0, referenceTypeId);
  auto it = node.ReferencesGetConstIterator(result);
  if (it.is_set())
  {
    for (auto reference = it->Next(); reference.is_set(); reference = it->Next())
    {
      if (Matches(*reference, typeId, forward))
      {
        result = OpcUa_Good;
        return reference;
      }
    }
  }
  // Also reached when the node gives no iterator, so that failure is reported as BadNotFound
  // rather than the iterator's status.
  result = OpcUa_BadNotFound;
  return IntrusivePtr_t<const IReference_t>();
}

IntrusivePtr_t<const NodeId_t> AddressSpaceUtilities_t::GetTypeDefinition(const INode_t& node, Status_t& result)
{
  auto reference = GetReference(node, OpcUaId_HasTypeDefinition, true, result);
  return reference.is_set() ? reference->TargetNodeId() : IntrusivePtr_t<const NodeId_t>();
}

Status_t AddressSpaceUtilities_t::DeleteSpecificReference(INode_t& node, const INode_t& otherNode,
                                                          const NodeId_t& referenceTypeId)
{
  Status_t status;
  auto it = node.ReferencesGetMutableIterator(status);
  if (!it.is_set())
  {
    // A node without a mutable iterator is treated as having nothing to delete.
    return OpcUa_Good;
  }
  const NodeId_t& other = *otherNode.NodeId();
  for (auto reference = it->Next(); reference.is_set(); reference = it->Next())
  {
    auto typeId = reference->TypeId();
    // Direction is not checked, so the first forward or inverse reference of that type to
    // otherNode is removed; at most one per call.
    if (typeId.is_set() && *typeId == referenceTypeId && *reference->TargetNodeId() == other)
    {
      it->RemoveCurrent();
      break;
    }
  }
  return OpcUa_Good;
}

Status_t AddressSpaceUtilities_t::RemoveAllInverseReferences(INode_t& node, IAddressSpace_t& space)
{
  Status_t status;
  auto it = node.ReferencesGetConstIterator(status);
  if (!it.is_set())
  {
    return status;
  }
  const NodeId_t& self = *node.NodeId();
  for (auto reference = it->Next(); reference.is_set(); reference = it->Next())
  {
    auto typeId = reference->TypeId();
    if (!reference->IsInverse() || !typeId.is_set())
    {
      continue;
    }
    // The inverse reference's target is the source P of the matching forward reference; a P that
    // the space does not hold is skipped.
    auto source = space.FindNode(*reference->TargetNodeId(), status);
    if (!source.is_set())
    {
      continue;
    }
    auto sourceIt = source->ReferencesGetMutableIterator(status);
    for (auto forward = sourceIt->Next(); forward.is_set(); forward = sourceIt->Next())
    {
      auto forwardType = forward->TypeId();
      if (!forward->IsInverse() && forwardType.is_set() && *forwardType == *typeId && *forward->TargetNodeId() == self)
      {
        // Only P's first matching forward reference goes. The node's own inverse references are
        // not removed here.
        sourceIt->RemoveCurrent();
        break;
      }
    }
  }
  return OpcUa_Good;
}

bool AddressSpaceUtilities_t::IsDataTypeAaChildOfB(const NodeId_t& a, const NodeId_t& b, const IAddressSpace_t& space)
{
  // BaseDataType is accepted for any b without looking at the space.
  if (a == NodeIdNumeric_t(0, OpcUaId_BaseDataType))
  {
    return true;
  }
  return OnSupertypeChain(a, b, space);
}

bool AddressSpaceUtilities_t::IsReferenceTypeSubtypeOf(const NodeId_t& type, const NodeId_t& ancestor,
                                                       const IAddressSpace_t& space)
{
  return OnSupertypeChain(type, ancestor, space);
}

BuiltInType AddressSpaceUtilities_t::BuiltInTypeOf(const NodeId_t& dataType, const IAddressSpace_t& space)
{
  // A heap copy, so that current can later take the supertype handles that SuperType returns.
  IntrusivePtr_t<const NodeId_t> current(new NodeId_t(dataType));
  std::unordered_set<NodeId_t, NodeIdHash_t> seen;
  while (current.is_set() && seen.insert(*current).second)
  {
    if (current->NamespaceIndex() == 0 && current->NodeIdIdentiferType() == NODEID_IDENTIFIER_NUMERIC)
    {
      const uint32_t id = current->NumericIdentifier();
      // In namespace 0 the data type ids Boolean to DiagnosticInfo equal the built-in type
      // numbers, so the id is cast directly; for example, a subtype of Double misses this test,
      // steps to its supertype Double and returns Double.
      if (id >= OpcUaId_Boolean && id <= OpcUaId_DiagnosticInfo)
      {
        return static_cast<BuiltInType>(id);
      }
      if (id == OpcUaId_Enumeration)
      {
        return BuiltInType::Int32;
      }
      // Abstract numeric types can hold several built-in types, so a value of them is typed
      // Variant.
      if (id == OpcUaId_Number || id == OpcUaId_Integer || id == OpcUaId_UInteger)
      {
        return BuiltInType::Variant;
      }
    }
    Status_t status;
    auto node = space.FindNode(*current, status);
    if (!node.is_set())
    {
      // A data type missing from the space ends the walk with Null, as does a cycle caught by
      // seen.
      break;
    }
    current = SuperType(*node);
  }
  return BuiltInType::Null;
}

uint32_t AddressSpaceUtilities_t::GenerateUniqueNumericIdentifier(uint16_t namespaceIndex, IAddressSpace_t& space)
{
  return space.GenerateUniqueNumericIdentifier(namespaceIndex);
}

uint32_t AddressSpaceUtilities_t::GenerateUniqueNumericIdentifier(uint16_t namespaceIndex,
                                                                  const IntrusivePtr_t<IAddressSpace_t>& space)
{
  // An unset space yields 0, which no generated identifier ever uses.
  return space.is_set() ? space->GenerateUniqueNumericIdentifier(namespaceIndex) : 0;
}

std::set<std::string> AddressSpaceUtilities_t::RequiredModelsReached(const IAddressSpace_t& space,
                                                                     std::vector<std::string> from)
{
  std::set<std::string> reached;
  while (!from.empty())
  {
    // Works as a stack, so the walk is depth-first. The URI is moved out before pop_back destroys
    // the element.
    const std::string uri = std::move(from.back());
    from.pop_back();
    // A URI already reached is not expanded again, which ends cycles of requirements.
    if (!reached.insert(uri).second)
    {
      continue;
    }
    // A URI with no ModelInfo in the space is still reported but has no requirements to follow.
    if (const ModelInfo_t* info = space.FindModelInfo(uri))
    {
      for (const RequiredModelInfo_t& r : info->requiredModels)
      {
        from.push_back(r.modelUri);
      }
    }
  }
  return reached;
}

} // namespace uasdk
