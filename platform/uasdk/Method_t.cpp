/*
 * Method_t pairs a method node with its address space and manages the InputArguments and
 * OutputArguments properties under it. Get checks its inputs and makes sure the node is a method,
 * and CreateArgument builds one Argument_t value. CreateInputArguments and CreateOutputArguments
 * both go through CreateArguments. It copies the array, finds the property through FindProperty or
 * creates and links a new variable, then sets the property's ArrayDimensions and value.
 * FindProperty walks the method's forward HasProperty references and matches their targets by
 * browse name.
 */
#include "uasdk/Method_t.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/LocalizableTextStored_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"

namespace uasdk {

IntrusivePtr_t<Method_t> Method_t::Get(const IntrusivePtr_t<INode_t>& node,
                                       const IntrusivePtr_t<IAddressSpace_t>& space, Status_t& result)
{
  // The helper's other methods dereference both handles, so neither may be unset.
  if (!node.is_set() || !space.is_set())
  {
    result = OpcUa_BadInvalidArgument;
    return IntrusivePtr_t<Method_t>();
  }
  auto method = AddressSpaceUtilities_t::NodeDownCast<IMethodNode_t>(node);
  if (!method.is_set())
  {
    result = OpcUa_BadNodeClassInvalid;
    return IntrusivePtr_t<Method_t>();
  }
  result = OpcUa_Good;
  return IntrusivePtr_t<Method_t>(new Method_t(method, space));
}

IntrusivePtr_t<Method_t> Method_t::Get(const NodeId_t& nodeId, const IntrusivePtr_t<IAddressSpace_t>& space,
                                       Status_t& result)
{
  if (!space.is_set())
  {
    result = OpcUa_BadInvalidArgument;
    return IntrusivePtr_t<Method_t>();
  }
  // FindNode writes its own status into result, and that status is passed on unchanged when no
  // node is found.
  auto node = space->FindNode(nodeId, result);
  if (!node.is_set())
  {
    return IntrusivePtr_t<Method_t>();
  }
  return Get(node, space, result);
}

Status_t Method_t::CreateArgument(const std::string& name, uint32_t dataTypeNumericId, int32_t valueRank,
                                  IntrusivePtr_t<Argument_t>& argument)
{
  IntrusivePtr_t<Argument_t> made(new Argument_t());
  made->Name().CopyFrom(name);
  made->DataType(IntrusivePtr_t<const NodeId_t>(new NodeIdNumeric_t(0, dataTypeNumericId)));
  made->ValueRank(valueRank);
  made->ArrayDimensions(IntrusivePtr_t<ArrayUA_t<UInt32_t>>(new ArrayUA_t<UInt32_t>()));
  // Gives the description an empty text instead of the null text that a new LocalizedText_t holds.
  made->Description().Text().CopyFrom("");
  argument = made;
  return OpcUa_Good;
}

IntrusivePtr_t<IVariableNode_t> Method_t::FindProperty(const char* browseName) const
{
  Status_t status;
  auto it = m_node->ReferencesGetConstIterator(status);
  const NodeIdNumeric_t hasProperty(0, OpcUaId_HasProperty);
  for (auto reference = it->Next(); reference.is_set(); reference = it->Next())
  {
    auto typeId = reference->TypeId();
    // Only forward HasProperty references count; inverse references and references without a type
    // are skipped.
    if (reference->IsInverse() || !typeId.is_set() || *typeId != hasProperty)
    {
      continue;
    }
    auto variable = m_space->FindVariableNode(*reference->TargetNodeId(), status);
    if (!variable.is_set())
    {
      continue;
    }
    auto name = variable->BrowseName();
    // Only the name part of the browse name is compared, and the first match in reference order
    // wins.
    if (name.is_set() && name->Name().ToStdString() == browseName)
    {
      return variable;
    }
  }
  return IntrusivePtr_t<IVariableNode_t>();
}

Status_t Method_t::CreateInputArguments(uint32_t numericId, const ArrayUA_t<Argument_t>& arguments)
{
  return CreateArguments("InputArguments", numericId, arguments);
}

Status_t Method_t::CreateOutputArguments(uint32_t numericId, const ArrayUA_t<Argument_t>& arguments)
{
  return CreateArguments("OutputArguments", numericId, arguments);
}

Status_t Method_t::CreateArguments(const char* browseName, uint32_t numericId, const ArrayUA_t<Argument_t>& arguments)
{
  // Every element is checked before anything changes, so an unset argument leaves the address
  // space as it was.
  for (uint32_t i = 0; i < arguments.Count(); ++i)
  {
    if (!arguments[i].is_set())
    {
      return OpcUa_BadInvalidArgument;
    }
  }
  // The property's value is a copy: later changes to the caller's array do not
  // change the method.
  IntrusivePtr_t<ArrayUA_t<Argument_t>> value(new ArrayUA_t<Argument_t>());
  Status_t status = value->CopyFrom(arguments);
  if (status.IsBad())
  {
    return status;
  }
  IntrusivePtr_t<const DataValue_t> dataValue(new DataValue_t(value));

  // An existing property keeps its node id, browse name and data type, and numericId is then
  // unused.
  auto property = FindProperty(browseName);
  if (!property.is_set())
  {
    const NodeIdNumeric_t id(m_node->NodeId()->NamespaceIndex(), numericId);
    property = m_space->CreateVariable(id, status);
    if (!property.is_set())
    {
      return status;
    }
    property->BrowseName(IntrusivePtr_t<const QualifiedName_t>(new QualifiedName_t(0, browseName)));
    property->DisplayName(
      IntrusivePtr_t<const ILocalizableText_t>(new LocalizableTextStored_t(std::string(browseName))));
    property->DataType(NodeIdNumeric_t(0, OpcUaId_Argument));
    property->ValueRank(1);
    status = AddressSpaceUtilities_t::CreateReference(*m_space, *m_node, *property, OpcUaId_HasProperty);
    if (status.IsGood())
    {
      // HasTypeDefinition has no inverse; the type need not be loaded.
      property->ReferencesCreateReference(NodeIdNumeric_t(0, OpcUaId_HasTypeDefinition),
                                          NodeIdNumeric_t(0, OpcUaId_PropertyType), false, status);
    }
    if (status.IsBad())
    {
      // Removes the new variable so that no half-linked property stays behind when a reference
      // fails.
      m_space->RemoveNode(id, true);
      return status;
    }
  }
  IntrusivePtr_t<ArrayUA_t<UInt32_t>> dimensions(new ArrayUA_t<UInt32_t>());
  // This is also set on an existing property, so the dimension follows the new count: three
  // arguments give [3].
  dimensions->Initialise(1);
  (*dimensions)[0] = IntrusivePtr_t<UInt32_t>(new UInt32_t(arguments.Count()));
  property->ArrayDimensions(dimensions);
  return property->Value(dataValue);
}

} // namespace uasdk
