// CompilerVerozeva: making the address-space node of a new model node, one step function per node
// kind over the common steps (names, parent link, type definition, modelling rule).
#include "compiler/CompilerVerozeva.h"

#include "compiler/CompilerInternals.h"

#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/OpcUaIds.h"

#include <wx/log.h>

#include <algorithm>
#include <string>

using namespace uasdk;
using namespace compiler_internals;

namespace {

// Removes what a failed creation made: the node (with the references others hold to it) and the
// argument properties of a method.
void RemoveCreated(const IntrusivePtr_t<IAddressSpace_t>& space, const NodeId_t& nodeId)
{
  Status_t status;
  const IntrusivePtr_t<INode_t> node = space->FindNode(nodeId, status);
  if (node.is_set() && node->NodeClass() == OPCUA_NODECLASS_DATATYPE)
  {
    IntrusiveList_t<INode_t> properties;
    if (AddressSpaceUtilities_t::GetTargets(node, space, OpcUaId_HasProperty, true, properties).IsGood())
    {
      for (const IntrusivePtr_t<INode_t>& property : properties)
      {
        if (property->NodeId()->NamespaceIndex() == nodeId.NamespaceIndex())
          space->RemoveNode(*property->NodeId(), true);
      }
    }
  }
  if (node.is_set() && node->NodeClass() == OPCUA_NODECLASS_METHOD)
  {
    const IntrusivePtr_t<Method_t> method = Method_t::Get(node, space, status);
    if (status.IsGood() && method.is_set())
    {
      for (const IntrusivePtr_t<IVariableNode_t>& property : {method->InputArguments(), method->OutputArguments()})
      {
        if (property.is_set())
          space->RemoveNode(*property->NodeId(), true);
      }
    }
  }
  space->RemoveNode(nodeId, true);
}

} // namespace

bool CompilerVerozeva::CreateNode(NodeDesign* node, NodeType nodeType, const std::string& parentNodeId,
                                  const std::string& parentNamespaceUri, NodeIdType parentNodeIdType)
{
  if (!node)
    return false;
  const std::string identifier = OPCUtils::GetStringId(node);
  const std::string namespaceUri = OPCUtils::GetNamespace(node);
  const std::string browseName = OPCUtils::GetString(node->BrowseName());
  const NodeIdType kind = OPCUtils::GetNodeIdType(node);
  const int nodeNSIndex = VezavuvoDado::GetNamespaceIndex(namespaceUri, namespaceMap);
  const int parentNodeNSIndex = VezavuvoDado::GetNamespaceIndex(parentNamespaceUri, namespaceMap);
  wxLogMessage("CompilerVerozeva::CreateNode nodeType:%s nodeName:%s nodeNS:%s  nodeNSIndex:%d parentNodeId:%s "
               "parentNodeNS:%s parentNodeNSIndex:%d",
               OPCUtils::NodeTypeToString(nodeType), browseName, namespaceUri, nodeNSIndex, parentNodeId,
               parentNamespaceUri, parentNodeNSIndex);

  switch (nodeType)
  {
  case NodeTypeObjectType:
  case NodeTypeVariableType:
  case NodeTypeDataType:
  case NodeTypeMethod:
  case NodeTypeChildMethod:
  case NodeTypeObject:
  case NodeTypeChildObject:
  case NodeTypeChildVariable:
  case NodeTypeChildProperty:
    break;
  case NodeTypeReferenceType:
    // Reference types are not made by the editor; nothing is created.
    wxLogMessage("%s", "CompilerVerozeva::CreateNode reference types are not created.");
    return false;
  default:
    throw std::string("ERROR CompilerVerozeva::CreateNode Failed to create node. NodeType:") +
      OPCUtils::NodeTypeToString(nodeType) + " not handled.";
  }
  if (!m_addressSpace.is_set())
    return false;

  Status_t status;
  const IntrusivePtr_t<NodeId_t> nodeId =
    NodeId_t::Create(OPCUtils::CreateNodeIdSignature(nodeNSIndex, identifier, kind), status);
  if (status.IsGood() && !nodeId.is_set())
    status = OpcUa_BadNodeIdInvalid;

  if (nodeType == NodeTypeChildVariable || nodeType == NodeTypeChildProperty)
  {
    if (status.IsBad())
      VezavuvoDado::RaiseFatal(
        wxString::Format("CompilerVerozeva::CreateNode NodeTypeChildVariable NodeId:%s", identifier), status);
    const size_t referencesBefore = node->References().present() ? node->References()->Reference().size() : 0;
    if (!CreateVariable(node, nodeNSIndex, parentNodeId, parentNodeNSIndex, parentNodeIdType))
      return false;
    if (nodeType == NodeTypeChildVariable)
    {
      wxLogMessage("%s", "CompilerVerozeva::CreateNode NodeTypeChildVariable done.");
      return true;
    }
    // A property's one type definition is PropertyType.
    const IntrusivePtr_t<INode_t> property = m_addressSpace->FindNode(*nodeId, status);
    Status_t typeStatus;
    const IntrusivePtr_t<const NodeId_t> typeDefinition =
      AddressSpaceUtilities_t::GetTypeDefinition(property, typeStatus);
    if (typeStatus.IsBad() || !typeDefinition.is_set())
      CreateReference(OpcUaId_HasTypeDefinition, Ns0IdText(OpcUaId_PropertyType), 0, NodeIdTypeNumeric, identifier,
                      nodeNSIndex, kind);
    if (!CreateReference(OpcUaId_HasProperty, identifier, nodeNSIndex, kind, parentNodeId, parentNodeNSIndex,
                         parentNodeIdType))
    {
      RemoveCreated(m_addressSpace, *nodeId);
      return false;
    }
    // The references were copied (to the front of the list) before the property link existed:
    // those copies are made again.
    if (node->References().present())
    {
      auto& references = node->References()->Reference();
      const size_t copied = references.size() - std::min(referencesBefore, references.size());
      references.erase(references.begin(), references.begin() + static_cast<std::ptrdiff_t>(copied));
    }
    VezavuvoDado::AddReferencesFromAddressSpace(property, node, true, m_addressSpace);
    VezavuvoDado::AddReferencesFromAddressSpace(property, node, false, m_addressSpace);
    wxLogMessage("%s", "CompilerVerozeva::CreateNode NodeTypeChildProperty done.");
    return true;
  }

  // Every other kind: make the node, then its names and its kind's work, then its parent link. A
  // step that fails after the node exists removes it again.
  IntrusivePtr_t<INode_t> created;
  const char* createMessage = "";
  if (status.IsGood())
  {
    switch (nodeType)
    {
    case NodeTypeObjectType:
      createMessage = "CompilerVerozeva::CreateNode m_addressSpace->CreateObjectType NodeId:%s";
      created = IntrusivePtr_t<INode_t>(m_addressSpace->CreateObjectType(*nodeId, status).get());
      break;
    case NodeTypeVariableType:
      createMessage = "CompilerVerozeva::CreateNode m_addressSpace->CreateVariableType NodeId:%s";
      created = IntrusivePtr_t<INode_t>(m_addressSpace->CreateVariableType(*nodeId, status).get());
      break;
    case NodeTypeDataType:
      createMessage = "CompilerVerozeva::CreateNode CreateDataType NodeId:%s";
      created = IntrusivePtr_t<INode_t>(m_addressSpace->CreateDataType(*nodeId, status).get());
      break;
    case NodeTypeMethod:
    case NodeTypeChildMethod:
      createMessage = "CompilerVerozeva::CreateNode NodeTypeChildMethod NodeId:%s";
      created = IntrusivePtr_t<INode_t>(m_addressSpace->CreateMethod(*nodeId, status).get());
      break;
    default:
      createMessage = "CompilerVerozeva::CreateNode NodeTypeChildObject NodeId:%s";
      created = IntrusivePtr_t<INode_t>(m_addressSpace->CreateObject(*nodeId, status).get());
      break;
    }
    if (status.IsGood() && !created.is_set())
      status = OpcUa_BadUnexpectedError;
  }
  if (status.IsBad())
    VezavuvoDado::RaiseFatal(
      wxString::Format(createMessage[0] ? createMessage : "CompilerVerozeva::CreateNode NodeId:%s", identifier),
      status);

  SetBrowseName(created, browseName.c_str(), nodeNSIndex);
  SetDisplayName(created, TextOrEmpty(node->DisplayName()).c_str());
  SetDescription(created, DescriptionText(node->Description()).c_str());

  auto fail = [&](const std::string& why) {
    wxLogMessage("CompilerVerozeva::CreateNode NodeId:%s Error: %s; the node is removed.", identifier, why);
    RemoveCreated(m_addressSpace, *nodeId);
    return false;
  };

  int parentLink = OpcUaId_HasSubtype;
  switch (nodeType)
  {
  case NodeTypeVariableType:
  {
    VariableTypeDesign* type = dynamic_cast<VariableTypeDesign*>(node);
    if (type)
    {
      const std::string dataType = OPCUtils::GetName(type->DataType(), OPCUtils::NOT_PRESENT);
      wxLogMessage("CompilerVerozeva::CreateNode Get DataType:%s", dataType);
      if (dataType != OPCUtils::NOT_PRESENT && !SetDataTypeVarType(node, created))
      {
        VezavuvoDado::LogResult(wxString::Format("CompilerVerozeva::CreateNode Set DataType:%s", dataType),
                                Status_t(OpcUa_BadNodeIdUnknown), false, true);
        return fail("data type " + dataType + " not found");
      }
      if (!SetVariableAttributes<VariableTypeDesign*, IVariableTypeNode_t&>(
            type, *AddressSpaceUtilities_t::NodeDownCast<IVariableTypeNode_t>(created)))
        return fail("default value refused");
    }
    break;
  }
  case NodeTypeDataType:
    // The subtype link comes first: the definition is chosen by the data type's ancestry.
    if (!CreateReference(OpcUaId_HasSubtype, identifier, nodeNSIndex, kind, parentNodeId, parentNodeNSIndex,
                         parentNodeIdType))
      return fail("no link to the parent");
    if (!CreateDataTypeFields(node, created))
      return fail("definition not made");
    if (!CreateForEnumHasProperty(node, created, nodeNSIndex, kind))
      return fail("enumeration property not made");
    if (!CreateForStructEncodings(node, created, nodeNSIndex, kind))
      return fail("encodings not made");
    break;
  case NodeTypeMethod:
  case NodeTypeChildMethod:
  {
    parentLink = OpcUaId_HasComponent;
    IntrusivePtr_t<Method_t> method = Method_t::Get(created, m_addressSpace, status);
    if (status.IsBad() || !method.is_set())
    {
      fail("no method handle");
      VezavuvoDado::RaiseFatal(
        wxString::Format("CompilerVerozeva::CreateNode NodeTypeChildMethod Method_t::Get NodeId:%s", identifier),
        status.IsBad() ? status : Status_t(OpcUa_BadUnexpectedError));
    }
    if (MethodDesign* design = dynamic_cast<MethodDesign*>(node))
    {
      status = method->GetMethodNode()->Executable(!(design->NonExecutable().present() && *design->NonExecutable()));
      if (status.IsBad())
      {
        fail("Executable not set");
        VezavuvoDado::RaiseFatal(
          wxString::Format("CompilerVerozeva::CreateNode NodeTypeChildMethod Method_t::Set Executable NodeId:%s",
                           identifier),
          status);
      }
      if (!CreateMethodFields(design, method))
        return fail("arguments not made");
    }
    break;
  }
  case NodeTypeObject:
  case NodeTypeChildObject:
    parentLink = OpcUaId_HasComponent;
    break;
  default:
    break;
  }

  if (nodeType != NodeTypeDataType &&
      !CreateReference(parentLink, identifier, nodeNSIndex, kind, parentNodeId, parentNodeNSIndex, parentNodeIdType))
    return fail("no link to the parent");
  if (nodeType == NodeTypeObject || nodeType == NodeTypeChildObject)
  {
    CreateHasTypeDefinitionForInstanceNode(node, created);
    if (nodeType == NodeTypeObject && !CreateReference(OpcUaId_Organizes, identifier, nodeNSIndex, kind,
                                                       Ns0IdText(OpcUaId_ObjectsFolder), 0, NodeIdTypeNumeric))
      return fail("not organized by the Objects folder");
  }
  if (nodeType == NodeTypeMethod || nodeType == NodeTypeChildMethod)
    wxLogMessage("%s", "CompilerVerozeva::CreateNode NodeTypeChildMethod done.");
  VezavuvoDado::AddReferencesFromAddressSpace(created, node, true, m_addressSpace);
  VezavuvoDado::AddReferencesFromAddressSpace(created, node, false, m_addressSpace);
  if (nodeType == NodeTypeObject || nodeType == NodeTypeChildObject)
    wxLogMessage("%s", "CompilerVerozeva::CreateNode NodeTypeChildObject done.");
  return true;
}

// ---- Variables and properties ----

bool CompilerVerozeva::CreateVariable(NodeDesign* node, int nodeNSIndex, std::string parentNodeId,
                                      int parentNodeNSIndex, NodeIdType parentNodeIdType)
{
  VariableDesign* variable = dynamic_cast<VariableDesign*>(node);
  if (!variable)
    return false;
  const std::string identifier = OPCUtils::GetStringId(node);
  const NodeIdType kind = OPCUtils::GetNodeIdType(node);
  Status_t status;
  const IntrusivePtr_t<NodeId_t> nodeId =
    NodeId_t::Create(OPCUtils::CreateNodeIdSignature(nodeNSIndex, identifier, kind), status);
  IntrusivePtr_t<IVariableNode_t> variableNode;
  if (status.IsGood() && nodeId.is_set() && m_addressSpace.is_set())
    variableNode = m_addressSpace->CreateVariable(*nodeId, status);
  if (status.IsGood() && !variableNode.is_set())
    status = OpcUa_BadUnexpectedError;
  if (status.IsBad())
    VezavuvoDado::RaiseFatal(
      wxString::Format("CompilerVerozeva::CreateNode NodeTypeChildVariable NodeId:%s", identifier), status);

  const IntrusivePtr_t<INode_t> asNode(variableNode.get());
  SetBrowseName(asNode, OPCUtils::GetString(node->BrowseName()).c_str(), nodeNSIndex);
  SetDisplayName(asNode, TextOrEmpty(node->DisplayName()).c_str());
  SetDescription(asNode, DescriptionText(node->Description()).c_str());

  // A variable whose data type or value the address space cannot take is not left half made.
  if (!SetDataTypeInstance(node, asNode) ||
      !SetVariableAttributes<VariableDesign*, IVariableNode_t&>(variable, *variableNode))
  {
    wxLogMessage("CompilerVerozeva::CreateNode NodeTypeChildVariable NodeId:%s Error: data type or default value "
                 "refused; the variable is removed.",
                 identifier);
    m_addressSpace->RemoveNode(*nodeId, true);
    return false;
  }
  SetVarPropInstanceOtherAttrbutes(variable, *variableNode);

  if (!dynamic_cast<PropertyDesign*>(node) && !CreateReference(OpcUaId_HasComponent, identifier, nodeNSIndex, kind,
                                                               parentNodeId, parentNodeNSIndex, parentNodeIdType))
  {
    wxLogMessage("CompilerVerozeva::CreateNode NodeTypeChildVariable NodeId:%s Error: no link to the parent; the "
                 "variable is removed.",
                 identifier);
    m_addressSpace->RemoveNode(*nodeId, true);
    return false;
  }
  CreateHasTypeDefinitionForInstanceNode(node, asNode);
  CreateHasModellingRuleForInstanceNode(node, asNode);

  VezavuvoDado::AddReferencesFromAddressSpace(asNode, node, true, m_addressSpace);
  VezavuvoDado::AddReferencesFromAddressSpace(asNode, node, false, m_addressSpace);
  wxLogMessage("%s", "CompilerVerozeva::CreateNode NodeTypeChildVariable done.");
  return true;
}

// ---- Instance references ----

void CompilerVerozeva::CreateHasTypeDefinitionForInstanceNode(NodeDesign* node,
                                                              IntrusivePtr_t<INode_t> addressSpaceNode)
{
  wxLogMessage("%s", "CompilerVerozeva::CreateHasTypeDefinitionForInstanceNode");
  const InstanceDesign* instance = dynamic_cast<const InstanceDesign*>(node);
  if (!instance || !addressSpaceNode.is_set())
    return;
  const std::string identifier = OPCUtils::GetName(instance->TypeDefinition(), "");
  if (identifier.empty() || identifier == OPCUtils::NOT_PRESENT)
    return;
  const std::string namespaceUri = OPCUtils::GetNamespaceT(instance->TypeDefinition());
  const NodeIdType kind =
    static_cast<NodeIdType>(OPCUtils::ToNumIntT(instance->TypeDefinitionNodeIdType(), NodeIdTypeNotSet));
  Status_t status;
  const IntrusivePtr_t<INode_t> type = FindByIdentity(
    m_addressSpace, VezavuvoDado::GetNamespaceIndex(namespaceUri, namespaceMap), identifier, kind, status);
  VezavuvoDado::LogResult(
    wxString::Format("CompilerVerozeva::CreateHasTypeDefinitionForInstanceNode FindNode:%s", identifier), status, false,
    true);
  if (status.IsBad() || !type.is_set())
    return;
  // An instance has exactly one type definition: one already there is not doubled.
  Status_t existing;
  const IntrusivePtr_t<const NodeId_t> current = AddressSpaceUtilities_t::GetTypeDefinition(addressSpaceNode, existing);
  if (existing.IsGood() && current.is_set() && *current == *type->NodeId())
    return;
  status = AddressSpaceUtilities_t::CreateReference(m_addressSpace, addressSpaceNode, type, OpcUaId_HasTypeDefinition);
  VezavuvoDado::LogResult(
    wxString::Format(
      "CompilerVerozeva::CreateHasTypeDefinitionForInstanceNode AddressSpaceUtilities_t::CreateReference "
      "dataTypeDefId:%s",
      identifier),
    status, false, true);
}

void CompilerVerozeva::CreateHasModellingRuleForInstanceNode(NodeDesign* node, IntrusivePtr_t<INode_t>)
{
  const InstanceDesign* instance = dynamic_cast<const InstanceDesign*>(node);
  if (!instance)
    return;
  wxLogMessage("ERROR CompilerVerozeva::CreateHasModellingRuleForInstanceNode modellingRuleStr:%s could not be found!!",
               OPCUtils::GetString(instance->ModellingRule()));
}
