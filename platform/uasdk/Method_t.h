#pragma once

#include "uasdk/Argument_t.h"
#include "uasdk/ArrayUA_t.h"
#include "uasdk/IAddressSpace_t.h"
#include "uasdk/IMethodNode_t.h"
#include "uasdk/IVariableNode_t.h"
#include "uasdk/RefCounted_t.h"

#include <string>

namespace uasdk {

// A method node together with its argument properties (InputArguments and
// OutputArguments: HasProperty children with those browse names).
class Method_t : public RefCounted_t<IRefCount_t>
{
public:
  // The helper of a method node. BadInvalidArgument without a node or space,
  // BadNodeClassInvalid when the node is not a method, BadNodeIdUnknown when the id
  // names no node.
  static IntrusivePtr_t<Method_t> Get(const IntrusivePtr_t<INode_t>& node, const IntrusivePtr_t<IAddressSpace_t>& space,
                                      Status_t& result);
  static IntrusivePtr_t<Method_t> Get(const NodeId_t& nodeId, const IntrusivePtr_t<IAddressSpace_t>& space,
                                      Status_t& result);

  IntrusivePtr_t<IMethodNode_t> GetMethodNode() const { return m_node; }

  // A new argument: that name, DataType ns=0;i=<dataTypeNumericId>, that value rank, an
  // empty ArrayDimensions array and an empty description.
  static Status_t CreateArgument(const std::string& name, uint32_t dataTypeNumericId, int32_t valueRank,
                                 IntrusivePtr_t<Argument_t>& argument);

  // Gives the method its InputArguments (OutputArguments) property with these
  // arguments as value. When the property exists its value is replaced; otherwise it
  // is created as ns=<method's namespace>;i=<numericId> with BrowseName
  // InputArguments (OutputArguments) in namespace 0, DataType Argument (i=296),
  // ValueRank 1, ArrayDimensions [n], linked method --HasProperty--> property and
  // property --HasTypeDefinition--> PropertyType (i=68). BadNodeIdExists when that id
  // is taken; BadInvalidArgument for an unset argument.
  Status_t CreateInputArguments(uint32_t numericId, const ArrayUA_t<Argument_t>& arguments);
  Status_t CreateOutputArguments(uint32_t numericId, const ArrayUA_t<Argument_t>& arguments);

  // The argument properties; unset when the method has none.
  IntrusivePtr_t<IVariableNode_t> InputArguments() const { return FindProperty("InputArguments"); }
  IntrusivePtr_t<IVariableNode_t> OutputArguments() const { return FindProperty("OutputArguments"); }

private:
  Method_t(const IntrusivePtr_t<IMethodNode_t>& node, const IntrusivePtr_t<IAddressSpace_t>& space)
    : m_node(node), m_space(space)
  {}
  IntrusivePtr_t<IVariableNode_t> FindProperty(const char* browseName) const;
  Status_t CreateArguments(const char* browseName, uint32_t numericId, const ArrayUA_t<Argument_t>& arguments);

  IntrusivePtr_t<IMethodNode_t> m_node;
  IntrusivePtr_t<IAddressSpace_t> m_space;
};

} // namespace uasdk
