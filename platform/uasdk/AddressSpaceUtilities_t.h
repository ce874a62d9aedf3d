#pragma once

#include "uasdk/BuiltInType.h"
#include "uasdk/IAddressSpace_t.h"
#include "uasdk/IntrusiveList_t.h"

#include <cstdint>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace uasdk {

// Operations over nodes and references of an address space. Reference types are
// named by their numeric id in namespace 0 and match exactly (no subtypes).
class AddressSpaceUtilities_t
{
public:
  // The class interface of a node (IVariableNode_t, IDataTypeNode_t, ...); unset when
  // the node is of another class.
  template <typename I, typename N>
  static auto NodeDownCast(const IntrusivePtr_t<N>& node)
  {
    using Target = std::conditional_t<std::is_const<N>::value, const std::remove_const_t<I>, I>;
    return IntrusivePtr_t<Target>(dynamic_cast<Target*>(node.get()));
  }
  template <typename I, typename N, typename = std::enable_if_t<std::is_base_of<INode_t, N>::value>>
  static auto NodeDownCast(N& node)
  {
    using Target = std::conditional_t<std::is_const<N>::value, const std::remove_const_t<I>, I>;
    return IntrusivePtr_t<Target>(dynamic_cast<Target*>(&node));
  }

  // Adds the forward reference source --type--> target, and the inverse one on the
  // target when the type is hierarchical (a subtype of HierarchicalReferences, i=33)
  // and not symmetric. A reference already held is not added again (Good).
  // BadInvalidArgument without a space or node; BadNodeIdUnknown when either node is
  // not in the space; BadReferenceTypeIdInvalid when the space has no such reference type.
  static Status_t CreateReference(const IntrusivePtr_t<IAddressSpace_t>& space, const IntrusivePtr_t<INode_t>& source,
                                  const IntrusivePtr_t<INode_t>& target, uint32_t referenceTypeId);
  static Status_t CreateReference(IAddressSpace_t& space, INode_t& source, INode_t& target, uint32_t referenceTypeId);

  // Nodes at the other end of the node's references of exactly that type and direction
  // (for forward false: the sources of the forward references), in reference order,
  // appended to targets. Ends that are not in the space are left out. Good also when
  // there are none.
  static Status_t GetTargets(const INode_t& node, const IAddressSpace_t& space, uint32_t referenceTypeId, bool forward,
                             IntrusiveList_t<INode_t>& targets);
  // The first such node; BadNotFound when there is none.
  static IntrusivePtr_t<INode_t> GetTarget(const INode_t& node, const IAddressSpace_t& space, uint32_t referenceTypeId,
                                           bool forward, Status_t& result);
  // The first reference of that type whose direction matches (IsInverse == !forward);
  // BadNotFound when there is none.
  static Status_t GetReference(const INode_t& node, uint32_t referenceTypeId, bool forward,
                               IntrusivePtr_t<const IReference_t>& reference);
  static IntrusivePtr_t<const IReference_t> GetReference(const INode_t& node, uint32_t referenceTypeId, bool forward,
                                                         Status_t& result);
  // Target id of the node's forward HasTypeDefinition; BadNotFound when it has none.
  static IntrusivePtr_t<const NodeId_t> GetTypeDefinition(const INode_t& node, Status_t& result);

  // Removes the first reference of the node with that type whose other end is
  // otherNode, in either direction. Good also when none matched.
  static Status_t DeleteSpecificReference(INode_t& node, const INode_t& otherNode, const NodeId_t& referenceTypeId);
  // For each inverse reference of the node (source P), removes P's forward reference
  // of that type to the node.
  static Status_t RemoveAllInverseReferences(INode_t& node, IAddressSpace_t& space);

  // The same operations on handles; BadInvalidArgument (false, unset) for an unset handle.
  template <typename N, typename S>
  static Status_t GetTargets(const IntrusivePtr_t<N>& node, const IntrusivePtr_t<S>& space, uint32_t referenceTypeId,
                             bool forward, IntrusiveList_t<INode_t>& targets)
  {
    return node.is_set() && space.is_set() ? GetTargets(*node, *space, referenceTypeId, forward, targets)
                                           : Status_t(OpcUa_BadInvalidArgument);
  }
  template <typename N, typename S>
  static IntrusivePtr_t<INode_t> GetTarget(const IntrusivePtr_t<N>& node, const IntrusivePtr_t<S>& space,
                                           uint32_t referenceTypeId, bool forward, Status_t& result)
  {
    if (!node.is_set() || !space.is_set())
    {
      result = OpcUa_BadInvalidArgument;
      return IntrusivePtr_t<INode_t>();
    }
    return GetTarget(*node, *space, referenceTypeId, forward, result);
  }
  template <typename N>
  static Status_t GetReference(const IntrusivePtr_t<N>& node, uint32_t referenceTypeId, bool forward,
                               IntrusivePtr_t<const IReference_t>& reference)
  {
    reference.reset();
    return node.is_set() ? GetReference(*node, referenceTypeId, forward, reference)
                         : Status_t(OpcUa_BadInvalidArgument);
  }
  template <typename N>
  static IntrusivePtr_t<const NodeId_t> GetTypeDefinition(const IntrusivePtr_t<N>& node, Status_t& result)
  {
    if (!node.is_set())
    {
      result = OpcUa_BadInvalidArgument;
      return IntrusivePtr_t<const NodeId_t>();
    }
    return GetTypeDefinition(*node, result);
  }
  template <typename N, typename O>
  static Status_t DeleteSpecificReference(const IntrusivePtr_t<N>& node, const IntrusivePtr_t<O>& otherNode,
                                          const NodeId_t& referenceTypeId)
  {
    return node.is_set() && otherNode.is_set() ? DeleteSpecificReference(*node, *otherNode, referenceTypeId)
                                               : Status_t(OpcUa_BadInvalidArgument);
  }
  template <typename N, typename S>
  static Status_t RemoveAllInverseReferences(const IntrusivePtr_t<N>& node, const IntrusivePtr_t<S>& space)
  {
    return node.is_set() && space.is_set() ? RemoveAllInverseReferences(*node, *space)
                                           : Status_t(OpcUa_BadInvalidArgument);
  }
  template <typename S>
  static bool IsDataTypeAaChildOfB(const NodeId_t& a, const NodeId_t& b, const IntrusivePtr_t<S>& space)
  {
    return space.is_set() && IsDataTypeAaChildOfB(a, b, *space);
  }

  // True when A is B, when A is BaseDataType (i=24), or when B lies on A's chain of
  // supertypes (inverse HasSubtype). False for an A that the space does not hold.
  static bool IsDataTypeAaChildOfB(const NodeId_t& a, const NodeId_t& b, const IAddressSpace_t& space);
  // True when type is the reference type ancestor or lies below it (HasSubtype).
  static bool IsReferenceTypeSubtypeOf(const NodeId_t& type, const NodeId_t& ancestor, const IAddressSpace_t& space);

  // The built-in type that values of a data type have: the data type itself for the
  // built-in types of namespace 0, else the first built-in type on its supertype chain;
  // Int32 for enumerations, ExtensionObject for structures, Variant for BaseDataType and
  // for the abstract numbers (Number, Integer, UInteger). Null when the chain reaches
  // none (an unknown data type).
  static BuiltInType BuiltInTypeOf(const NodeId_t& dataType, const IAddressSpace_t& space);

  // A non-zero identifier that no node of the namespace has and that the space never
  // gave out before; pseudo-random. 0 without a space.
  static uint32_t GenerateUniqueNumericIdentifier(uint16_t namespaceIndex, IAddressSpace_t& space);
  static uint32_t GenerateUniqueNumericIdentifier(uint16_t namespaceIndex,
                                                  const IntrusivePtr_t<IAddressSpace_t>& space);

  // The models reached from these through the requirements the space holds for them, these
  // included; each once, also on a cycle of requirements.
  static std::set<std::string> RequiredModelsReached(const IAddressSpace_t& space, std::vector<std::string> from);
};

} // namespace uasdk
