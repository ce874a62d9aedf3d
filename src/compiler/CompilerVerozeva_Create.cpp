// CompilerVerozeva: making the address-space node of a new model node, one step function per node
// kind over the common steps (names, parent link, type definition, modelling rule).
#include "compiler/CompilerVerozeva.h"

#include "compiler/CompilerInternals.h"

#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/ValueCodec_t.h"

#include <wx/log.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

using namespace uasdk;
using namespace compiler_internals;

namespace {

// Removes what a failed creation made: the node (with the references others hold to it) and the
// argument properties of a method.
void RemoveCreated(const IntrusivePtr_t<IAddressSpace_t>& space, const NodeId_t& nodeId)
{
  Status_t status;
  const IntrusivePtr_t<INode_t> node = space->FindNode(nodeId, status);
  // A data type's HasProperty targets, such as an enumeration property made by CreateDataTypeNode,
  // are removed with it, so an abandoned data type leaves no property behind.
  if (node.is_set() && node->NodeClass() == OPCUA_NODECLASS_DATATYPE)
  {
    IntrusiveList_t<INode_t> properties;
    if (AddressSpaceUtilities_t::GetTargets(node, space, OpcUaId_HasProperty, true, properties).IsGood())
    {
      for (const IntrusivePtr_t<INode_t>& property : properties)
      {
        // Only properties in the data type's own namespace index are removed; a target in any
        // other namespace stays in the address space.
        if (property->NodeId()->NamespaceIndex() == nodeId.NamespaceIndex())
          space->RemoveNode(*property->NodeId(), true);
      }
    }
  }
  // A method's input and output argument variables are removed before the method node; either may
  // be unset when the method has no such arguments.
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
  // The node itself is removed last, after whatever this function took along with it; a node not
  // found still reaches this call.
  space->RemoveNode(nodeId, true);
}

} // namespace

// The identity of a node being made and of its parent, worked out once for all steps.
struct CompilerVerozeva::NewNode
{
  // The model node being made; CreateNode has already refused a null one before any step sees it.
  NodeDesign* node;
  NodeType nodeType;
  std::string identifier;
  std::string browseName;
  // How the identifier is read into a node id; it goes with nodeNSIndex and identifier into
  // CreateNodeIdSignature.
  NodeIdType kind;
  int nodeNSIndex;
  std::string parentNodeId;
  int parentNodeNSIndex;
  NodeIdType parentNodeIdType;
  // Set by BeginNewNode: the node's id, or a bad status when the identity forms none.
  IntrusivePtr_t<NodeId_t> nodeId;
  // Shared by the steps: BeginNewNode, MakeNamedNode and the method steps overwrite it, and a bad
  // value reaching MakeNamedNode is passed to RaiseFatal.
  Status_t status;
};

bool CompilerVerozeva::CreateNode(NodeDesign* node, NodeType nodeType, const std::string& parentNodeId,
                                  const std::string& parentNamespaceUri, NodeIdType parentNodeIdType)
{
  // A null model node creates nothing and records nothing in m_imports.
  if (!node)
    return false;
  const std::string namespaceUri = OPCUtils::GetNamespace(node);
  // Both namespace indices are resolved once through namespaceMap, so every step uses the same
  // indices for the node and its parent.
  NewNode newNode{node,
                  nodeType,
                  OPCUtils::GetStringId(node),
                  OPCUtils::GetString(node->BrowseName()),
                  OPCUtils::GetNodeIdType(node),
                  VezavuvoDado::GetNamespaceIndex(namespaceUri, namespaceMap),
                  parentNodeId,
                  VezavuvoDado::GetNamespaceIndex(parentNamespaceUri, namespaceMap),
                  parentNodeIdType,
                  IntrusivePtr_t<NodeId_t>(),
                  Status_t()};
  wxLogMessage("CompilerVerozeva::CreateNode nodeType:%s nodeName:%s nodeNS:%s  nodeNSIndex:%d parentNodeId:%s "
               "parentNodeNS:%s parentNodeNSIndex:%d",
               OPCUtils::NodeTypeToString(nodeType), newNode.browseName, namespaceUri, newNode.nodeNSIndex,
               parentNodeId, parentNamespaceUri, newNode.parentNodeNSIndex);

  bool created = false;
  // Each case returns whether the node was made; CreateObjectNode tells Object from ChildObject by
  // nodeType, while the method step treats both method kinds alike.
  switch (nodeType)
  {
  case NodeTypeObjectType:
    created = CreateObjectTypeNode(newNode);
    break;
  case NodeTypeVariableType:
    created = CreateVariableTypeNode(newNode);
    break;
  case NodeTypeDataType:
    created = CreateDataTypeNode(newNode);
    break;
  case NodeTypeReferenceType:
    created = CreateReferenceTypeNode(newNode);
    break;
  case NodeTypeMethod:
  case NodeTypeChildMethod:
    created = CreateMethodNode(newNode);
    break;
  case NodeTypeObject:
  case NodeTypeChildObject:
    created = CreateObjectNode(newNode);
    break;
  case NodeTypeChildVariable:
    created = CreateChildVariableNode(newNode);
    break;
  case NodeTypeChildProperty:
    created = CreatePropertyNode(newNode);
    break;
  default:
    // A kind without a step here is thrown as a std::string, not returned as false, so the caller
    // sees it as an error rather than a refused node.
    throw std::string("ERROR CompilerVerozeva::CreateNode Failed to create node. NodeType:") +
      OPCUtils::NodeTypeToString(nodeType) + " not handled.";
  }
  // Only a successful creation with a formed id is recorded in m_imports->made, and only when
  // m_imports is set; a false return leaves that set unchanged.
  if (created && m_imports && newNode.nodeId.is_set())
    m_imports->made.insert(*newNode.nodeId);
  return created;
}

// ---- Steps shared by the node kinds ----

bool CompilerVerozeva::BeginNewNode(NewNode& newNode)
{
  // Without an address space no id is formed and each node kind step returns false at once.
  if (!m_addressSpace.is_set())
    return false;
  // The id is built from the node's namespace index, identifier and kind; a failure stays in
  // status for MakeNamedNode or the variable steps to report.
  newNode.nodeId = NodeId_t::Create(
    OPCUtils::CreateNodeIdSignature(newNode.nodeNSIndex, newNode.identifier, newNode.kind), newNode.status);
  // A good status with no id is still marked invalid, so later steps may dereference nodeId
  // whenever status is good.
  if (newNode.status.IsGood() && !newNode.nodeId.is_set())
    newNode.status = OpcUa_BadNodeIdInvalid;
  // True means only that an address space exists; the id's status is left for the caller to check.
  return true;
}

IntrusivePtr_t<INode_t> CompilerVerozeva::MakeNamedNode(NewNode& newNode, const char* createMessage,
                                                        const NodeFactory& make)
{
  // made stays unset when the id was bad, and then the kind's factory is never called.
  IntrusivePtr_t<INode_t> made;
  // An id that could not be formed is reported without the kind's words.
  const char* message = "CompilerVerozeva::CreateNode NodeId:%s";
  if (newNode.status.IsGood())
  {
    message = createMessage;
    // The factory is the kind-specific Create call on m_addressSpace, and its status lands in
    // newNode.status.
    made = make(*newNode.nodeId, newNode.status);
    // A good status with no node counts as an unexpected error, so an unset node never passes
    // unreported.
    if (newNode.status.IsGood() && !made.is_set())
      newNode.status = OpcUa_BadUnexpectedError;
  }
  // The message takes the identifier as its only argument: with identifier 5001 the default reads
  // "CompilerVerozeva::CreateNode NodeId:5001".
  if (newNode.status.IsBad())
    VezavuvoDado::RaiseFatal(wxString::Format(message, newNode.identifier), newNode.status);

  // The browse name goes into the node's own namespace index; absent display name and description
  // texts are turned into strings by TextOrEmpty and DescriptionText.
  SetBrowseName(made, newNode.browseName.c_str(), newNode.nodeNSIndex);
  SetDisplayName(made, TextOrEmpty(newNode.node->DisplayName()).c_str());
  SetDescription(made, DescriptionText(newNode.node->Description()).c_str());
  return made;
}

bool CompilerVerozeva::AbandonNewNode(const NewNode& newNode, const std::string& why)
{
  // The reason is logged with the identifier before anything is removed.
  wxLogMessage("CompilerVerozeva::CreateNode NodeId:%s Error: %s; the node is removed.", newNode.identifier, why);
  // Removal goes through RemoveCreated, so a data type's same-namespace properties and a method's
  // argument variables go with the node.
  RemoveCreated(m_addressSpace, *newNode.nodeId);
  // Always false, so callers can return its result directly.
  return false;
}

bool CompilerVerozeva::LinkNewNodeToParent(const NewNode& newNode, uint32_t referenceType)
{
  // The reference joins the new node's identity to the parent's with the given type: HasSubtype
  // for types, HasComponent for methods and objects.
  if (CreateReference(static_cast<int>(referenceType), newNode.identifier, newNode.nodeNSIndex, newNode.kind,
                      newNode.parentNodeId, newNode.parentNodeNSIndex, newNode.parentNodeIdType))
    return true;
  // A missing parent link undoes the whole node, so no node stays unreachable from its parent.
  return AbandonNewNode(newNode, "no link to the parent");
}

// ---- One step per node kind ----

bool CompilerVerozeva::CreateObjectTypeNode(NewNode& newNode)
{
  if (!BeginNewNode(newNode))
    return false;
  const IntrusivePtr_t<INode_t> made =
    MakeNamedNode(newNode, "CompilerVerozeva::CreateNode m_addressSpace->CreateObjectType NodeId:%s",
                  [this](const NodeId_t& id, Status_t& status) {
                    return IntrusivePtr_t<INode_t>(m_addressSpace->CreateObjectType(id, status).get());
                  });
  // Types hang below their supertype by HasSubtype; the parent passed to CreateNode is that
  // supertype.
  if (!LinkNewNodeToParent(newNode, OpcUaId_HasSubtype))
    return false;
  // The node's references are copied to the model only after every link is in place, so the parent
  // link is among them.
  CopyReferencesToModel(made, newNode.node);
  return true;
}

bool CompilerVerozeva::CreateVariableTypeNode(NewNode& newNode)
{
  if (!BeginNewNode(newNode))
    return false;
  const IntrusivePtr_t<INode_t> made =
    MakeNamedNode(newNode, "CompilerVerozeva::CreateNode m_addressSpace->CreateVariableType NodeId:%s",
                  [this](const NodeId_t& id, Status_t& status) {
                    return IntrusivePtr_t<INode_t>(m_addressSpace->CreateVariableType(id, status).get());
                  });
  // Only a VariableTypeDesign carries a data type and default value; any other design gives a bare
  // variable type.
  if (VariableTypeDesign* type = dynamic_cast<VariableTypeDesign*>(newNode.node))
  {
    const std::string dataType = OPCUtils::GetName(type->DataType(), OPCUtils::NOT_PRESENT);
    wxLogMessage("CompilerVerozeva::CreateNode Get DataType:%s", dataType);
    // An absent data type is skipped; a named one that cannot be set is logged as BadNodeIdUnknown
    // and the type is removed.
    if (dataType != OPCUtils::NOT_PRESENT && !SetDataTypeVarType(newNode.node, made))
    {
      VezavuvoDado::LogResult(wxString::Format("CompilerVerozeva::CreateNode Set DataType:%s", dataType),
                              Status_t(OpcUa_BadNodeIdUnknown), false, true);
      return AbandonNewNode(newNode, "data type " + dataType + " not found");
    }
    // The default value goes through the same template as instance variables, with the node cast
    // down to the variable type interface.
    if (!SetVariableAttributes<VariableTypeDesign*, IVariableTypeNode_t&>(
          type, *AddressSpaceUtilities_t::NodeDownCast<IVariableTypeNode_t>(made)))
      return AbandonNewNode(newNode, "default value refused");
  }
  if (!LinkNewNodeToParent(newNode, OpcUaId_HasSubtype))
    return false;
  CopyReferencesToModel(made, newNode.node);
  return true;
}

bool CompilerVerozeva::CreateDataTypeNode(NewNode& newNode)
{
  if (!BeginNewNode(newNode))
    return false;
  const IntrusivePtr_t<INode_t> made = MakeNamedNode(
    newNode, "CompilerVerozeva::CreateNode CreateDataType NodeId:%s", [this](const NodeId_t& id, Status_t& status) {
      return IntrusivePtr_t<INode_t>(m_addressSpace->CreateDataType(id, status).get());
    });
  // The subtype link comes first: the definition is chosen by the data type's ancestry.
  if (!LinkNewNodeToParent(newNode, OpcUaId_HasSubtype))
    return false;
  // Fields, the enumeration property and the encodings are made in this order; the first to fail
  // removes the data type, and RemoveCreated takes its same-namespace HasProperty targets too.
  if (!CreateDataTypeFields(newNode.node, made))
    return AbandonNewNode(newNode, "definition not made");
  if (!CreateForEnumHasProperty(newNode.node, made, newNode.nodeNSIndex, newNode.kind))
    return AbandonNewNode(newNode, "enumeration property not made");
  if (!CreateForStructEncodings(newNode.node, made, newNode.nodeNSIndex, newNode.kind))
    return AbandonNewNode(newNode, "encodings not made");
  CopyReferencesToModel(made, newNode.node);
  return true;
}

bool CompilerVerozeva::CreateReferenceTypeNode(NewNode&)
{
  // Reference types are not made by the editor; nothing is created.
  wxLogMessage("%s", "CompilerVerozeva::CreateNode reference types are not created.");
  return false;
}

bool CompilerVerozeva::CreateMethodNode(NewNode& newNode)
{
  if (!BeginNewNode(newNode))
    return false;
  const IntrusivePtr_t<INode_t> made =
    MakeNamedNode(newNode, "CompilerVerozeva::CreateNode NodeTypeChildMethod NodeId:%s",
                  [this](const NodeId_t& id, Status_t& status) {
                    return IntrusivePtr_t<INode_t>(m_addressSpace->CreateMethod(id, status).get());
                  });
  // Method_t wraps the method node with its argument variables; it is needed for Executable, for
  // the arguments and for their modelling rules.
  IntrusivePtr_t<Method_t> method = Method_t::Get(made, m_addressSpace, newNode.status);
  if (newNode.status.IsBad() || !method.is_set())
  {
    // The node is removed before the fatal report, so the address space holds no method without a
    // handle.
    AbandonNewNode(newNode, "no method handle");
    VezavuvoDado::RaiseFatal(
      wxString::Format("CompilerVerozeva::CreateNode NodeTypeChildMethod Method_t::Get NodeId:%s", newNode.identifier),
      newNode.status.IsBad() ? newNode.status : Status_t(OpcUa_BadUnexpectedError));
  }
  if (MethodDesign* design = dynamic_cast<MethodDesign*>(newNode.node))
  {
    // Executable is true unless NonExecutable is present and true: absent gives true, false gives
    // true, true gives false.
    newNode.status =
      method->GetMethodNode()->Executable(!(design->NonExecutable().present() && *design->NonExecutable()));
    if (newNode.status.IsBad())
    {
      AbandonNewNode(newNode, "Executable not set");
      VezavuvoDado::RaiseFatal(
        wxString::Format("CompilerVerozeva::CreateNode NodeTypeChildMethod Method_t::Set Executable NodeId:%s",
                         newNode.identifier),
        newNode.status);
    }
    // Arguments are made only for a MethodDesign; a failure removes the method together with any
    // argument variables already made.
    if (!CreateMethodFields(design, method))
      return AbandonNewNode(newNode, "arguments not made");
  }
  if (!LinkNewNodeToParent(newNode, OpcUaId_HasComponent))
    return false;
  // The method's own rule comes before the arguments', because CreateHasModellingRuleForArguments
  // gives Mandatory only to arguments of a method that has a rule.
  CreateHasModellingRuleForInstanceNode(newNode.node, made);
  // The empty list means no argument counts as held before, so every argument without a rule of
  // its own gets Mandatory.
  CreateHasModellingRuleForArguments(*method, {});
  wxLogMessage("%s", "CompilerVerozeva::CreateNode NodeTypeChildMethod done.");
  CopyReferencesToModel(made, newNode.node);
  return true;
}

bool CompilerVerozeva::CreateObjectNode(NewNode& newNode)
{
  if (!BeginNewNode(newNode))
    return false;
  const IntrusivePtr_t<INode_t> made =
    MakeNamedNode(newNode, "CompilerVerozeva::CreateNode NodeTypeChildObject NodeId:%s",
                  [this](const NodeId_t& id, Status_t& status) {
                    return IntrusivePtr_t<INode_t>(m_addressSpace->CreateObject(id, status).get());
                  });
  // The parent link comes before the modelling rule, since BelowType decides the rule from the
  // owners found through that link.
  if (!LinkNewNodeToParent(newNode, OpcUaId_HasComponent))
    return false;
  // The type definition comes from the design's TypeDefinition; nothing is added when it is absent
  // or not found.
  CreateHasTypeDefinitionForInstanceNode(newNode.node, made);
  CreateHasModellingRuleForInstanceNode(newNode.node, made);
  // A top-level object is organized by the Objects folder as well.
  if (newNode.nodeType == NodeTypeObject &&
      !CreateReference(OpcUaId_Organizes, newNode.identifier, newNode.nodeNSIndex, newNode.kind,
                       Ns0IdText(OpcUaId_ObjectsFolder), 0, NodeIdTypeNumeric))
    return AbandonNewNode(newNode, "not organized by the Objects folder");
  CopyReferencesToModel(made, newNode.node);
  wxLogMessage("%s", "CompilerVerozeva::CreateNode NodeTypeChildObject done.");
  return true;
}

bool CompilerVerozeva::CreateChildVariableNode(NewNode& newNode)
{
  if (!BeginNewNode(newNode))
    return false;
  // Unlike the type steps, a bad id is reported here, before CreateVariable forms the same id
  // again from the node.
  if (newNode.status.IsBad())
    VezavuvoDado::RaiseFatal(
      wxString::Format("CompilerVerozeva::CreateNode NodeTypeChildVariable NodeId:%s", newNode.identifier),
      newNode.status);
  // CreateVariable does the whole job, including the HasComponent link, and removes the variable
  // itself on its own failures.
  if (!CreateVariable(newNode.node, newNode.nodeNSIndex, newNode.parentNodeId, newNode.parentNodeNSIndex,
                      newNode.parentNodeIdType))
    return false;
  wxLogMessage("%s", "CompilerVerozeva::CreateNode NodeTypeChildVariable done.");
  return true;
}

bool CompilerVerozeva::CreatePropertyNode(NewNode& newNode)
{
  if (!BeginNewNode(newNode))
    return false;
  if (newNode.status.IsBad())
    VezavuvoDado::RaiseFatal(
      wxString::Format("CompilerVerozeva::CreateNode NodeTypeChildVariable NodeId:%s", newNode.identifier),
      newNode.status);
  NodeDesign* node = newNode.node;
  // References already in the model before creation are counted so that the copies CreateVariable
  // adds can be told apart afterwards.
  const size_t referencesBefore = node->References().present() ? node->References()->Reference().size() : 0;
  if (!CreateVariable(node, newNode.nodeNSIndex, newNode.parentNodeId, newNode.parentNodeNSIndex,
                      newNode.parentNodeIdType))
    return false;
  // A property's one type definition is PropertyType.
  const IntrusivePtr_t<INode_t> property = m_addressSpace->FindNode(*newNode.nodeId, newNode.status);
  Status_t typeStatus;
  const IntrusivePtr_t<const NodeId_t> typeDefinition =
    AddressSpaceUtilities_t::GetTypeDefinition(property, typeStatus);
  // CreateVariable may already have linked the type the design names; PropertyType is added only
  // when the property has no type definition.
  if (typeStatus.IsBad() || !typeDefinition.is_set())
    CreateReference(OpcUaId_HasTypeDefinition, Ns0IdText(OpcUaId_PropertyType), 0, NodeIdTypeNumeric,
                    newNode.identifier, newNode.nodeNSIndex, newNode.kind);
  // CreateVariable gives a PropertyDesign no parent link, so HasProperty is that link; without it
  // the property is removed.
  if (!CreateReference(OpcUaId_HasProperty, newNode.identifier, newNode.nodeNSIndex, newNode.kind, newNode.parentNodeId,
                       newNode.parentNodeNSIndex, newNode.parentNodeIdType))
  {
    RemoveCreated(m_addressSpace, *newNode.nodeId);
    return false;
  }
  // Only now, with HasProperty in place, can BelowType find the owner and decide whether the
  // property takes a rule.
  CreateHasModellingRuleForInstanceNode(node, property);
  // The references were copied (to the front of the list) before the property link existed:
  // those copies are made again.
  if (node->References().present())
  {
    auto& references = node->References()->Reference();
    // Example: 2 references before and 5 after CreateVariable gives copied 3, so the first three
    // entries are erased; min keeps the subtraction from wrapping when the list shrank.
    const size_t copied = references.size() - std::min(referencesBefore, references.size());
    references.erase(references.begin(), references.begin() + static_cast<std::ptrdiff_t>(copied));
  }
  CopyReferencesToModel(property, node);
  wxLogMessage("%s", "CompilerVerozeva::CreateNode NodeTypeChildProperty done.");
  return true;
}

// ---- Variables and properties ----

bool CompilerVerozeva::CreateVariable(NodeDesign* node, int nodeNSIndex, std::string parentNodeId,
                                      int parentNodeNSIndex, NodeIdType parentNodeIdType)
{
  // Only a VariableDesign is made; any other design returns false without touching the address
  // space.
  VariableDesign* variable = dynamic_cast<VariableDesign*>(node);
  if (!variable)
    return false;
  const std::string identifier = OPCUtils::GetStringId(node);
  const NodeIdType kind = OPCUtils::GetNodeIdType(node);
  Status_t status;
  // The same id rule as BeginNewNode, worked out again from the node itself.
  const IntrusivePtr_t<NodeId_t> nodeId =
    NodeId_t::Create(OPCUtils::CreateNodeIdSignature(nodeNSIndex, identifier, kind), status);
  IntrusivePtr_t<IVariableNode_t> variableNode;
  if (status.IsGood() && nodeId.is_set() && m_addressSpace.is_set())
    variableNode = m_addressSpace->CreateVariable(*nodeId, status);
  // A good status with no node counts as an unexpected error.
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
    // Removal is direct, not through RemoveCreated: the node is a variable, which that helper
    // would only remove anyway.
    m_addressSpace->RemoveNode(*nodeId, true);
    return false;
  }
  // The remaining attributes are set only once the data type and value have been accepted.
  SetVarPropInstanceOtherAttrbutes(variable, *variableNode);

  // Only a non-property variable hangs below its parent by HasComponent here; a PropertyDesign
  // waits for the HasProperty link in CreatePropertyNode.
  if (!dynamic_cast<PropertyDesign*>(node) && !CreateReference(OpcUaId_HasComponent, identifier, nodeNSIndex, kind,
                                                               parentNodeId, parentNodeNSIndex, parentNodeIdType))
  {
    wxLogMessage("CompilerVerozeva::CreateNode NodeTypeChildVariable NodeId:%s Error: no link to the parent; the "
                 "variable is removed.",
                 identifier);
    m_addressSpace->RemoveNode(*nodeId, true);
    return false;
  }
  // The type definition comes after the parent link; its failure is only logged and does not undo
  // the variable.
  CreateHasTypeDefinitionForInstanceNode(node, asNode);
  // A property gets its rule once it hangs below its owner.
  if (!dynamic_cast<PropertyDesign*>(node))
    CreateHasModellingRuleForInstanceNode(node, asNode);

  // Model references are copied last, after every link this step makes.
  CopyReferencesToModel(asNode, node);
  wxLogMessage("%s", "CompilerVerozeva::CreateNode NodeTypeChildVariable done.");
  return true;
}

// ---- Instance references ----

void CompilerVerozeva::CreateHasTypeDefinitionForInstanceNode(NodeDesign* node,
                                                              IntrusivePtr_t<INode_t> addressSpaceNode)
{
  wxLogMessage("%s", "CompilerVerozeva::CreateHasTypeDefinitionForInstanceNode");
  const InstanceDesign* instance = dynamic_cast<const InstanceDesign*>(node);
  // Only instances have a type definition; a type design or an unset node adds nothing.
  if (!instance || !addressSpaceNode.is_set())
    return;
  const std::string identifier = OPCUtils::GetName(instance->TypeDefinition(), "");
  // An empty or NOT_PRESENT name means the design names no type definition.
  if (identifier.empty() || identifier == OPCUtils::NOT_PRESENT)
    return;
  const std::string namespaceUri = OPCUtils::GetNamespaceT(instance->TypeDefinition());
  // An unset id type maps to NodeIdTypeNotSet, which is passed as the kind to FindByIdentity.
  const NodeIdType kind =
    static_cast<NodeIdType>(OPCUtils::ToNumIntT(instance->TypeDefinitionNodeIdType(), NodeIdTypeNotSet));
  Status_t status;
  const IntrusivePtr_t<INode_t> type = FindByIdentity(
    m_addressSpace, VezavuvoDado::GetNamespaceIndex(namespaceUri, namespaceMap), identifier, kind, status);
  VezavuvoDado::LogResult(
    wxString::Format("CompilerVerozeva::CreateHasTypeDefinitionForInstanceNode FindNode:%s", identifier), status, false,
    true);
  // A type not in the address space leaves the instance without HasTypeDefinition; the lookup
  // result has already been logged.
  if (status.IsBad() || !type.is_set())
    return;
  // An instance has exactly one type definition: one already there is not doubled.
  Status_t existing;
  const IntrusivePtr_t<const NodeId_t> current = AddressSpaceUtilities_t::GetTypeDefinition(addressSpaceNode, existing);
  // Only an identical existing type definition is skipped; a different one does not stop the new
  // reference.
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

namespace {

// Whether the node hangs below a type: its owners, followed up through HasComponent, HasProperty
// and HasOrderedComponent, reach an object type or variable type (or any other type).
bool BelowType(const IntrusivePtr_t<INode_t>& node, const IntrusivePtr_t<IAddressSpace_t>& space)
{
  // A depth-first walk upward from the node; seen holds encoded node ids, so a loop of ownership
  // links ends instead of repeating.
  std::vector<IntrusivePtr_t<INode_t>> pending{node};
  std::set<std::string> seen{ValueCodec_t::Encode(*node->NodeId())};
  while (!pending.empty())
  {
    const IntrusivePtr_t<INode_t> current = pending.back();
    pending.pop_back();
    // Organizes and other links are not followed, so an object reached only through the Objects
    // folder gives false.
    for (uint32_t link : {OpcUaId_HasComponent, OpcUaId_HasProperty, OpcUaId_HasOrderedComponent})
    {
      IntrusiveList_t<INode_t> owners;
      // The false flag selects inverse references, giving the owners that point at current; a
      // failed lookup for one link type just skips it.
      if (AddressSpaceUtilities_t::GetTargets(current, space, link, false, owners).IsBad())
        continue;
      for (const IntrusivePtr_t<INode_t>& owner : owners)
      {
        switch (owner->NodeClass())
        {
        case OPCUA_NODECLASS_OBJECTTYPE:
        case OPCUA_NODECLASS_VARIABLETYPE:
        case OPCUA_NODECLASS_DATATYPE:
        case OPCUA_NODECLASS_REFERENCETYPE:
          // The first owner of any type class ends the walk: for a variable below an object below
          // an object type, it is found when the object's owners are read.
          return true;
        default:
          break;
        }
        // Each owner is queued once, however many links reach it.
        if (seen.insert(ValueCodec_t::Encode(*owner->NodeId())).second)
          pending.push_back(owner);
      }
    }
  }
  // No type in any owner chain: the node sits below instances only.
  return false;
}

} // namespace

void CompilerVerozeva::CreateHasModellingRuleForInstanceNode(NodeDesign* node, IntrusivePtr_t<INode_t> addressSpaceNode)
{
  InstanceDesign* instance = dynamic_cast<InstanceDesign*>(node);
  if (!instance || !addressSpaceNode.is_set() || !m_addressSpace.is_set())
    return;
  // Only the nodes below a type are instance declarations; below an instance (the copies of a type
  // change among them) a node has no modelling rule.
  if (!BelowType(addressSpaceNode, m_addressSpace))
  {
    // The design's rule is cleared too, so the model agrees with the address space for a node
    // below an instance.
    instance->ModellingRule().reset();
    return;
  }
  // The rule the node names (a copy of a type's child names its source's, "None" when that has
  // none); Mandatory for a new one.
  std::string rule = OPCUtils::GetModellingRule(instance);
  if (rule.empty())
    rule = "Mandatory";
  // "None" adds no reference and leaves the design's rule as it is.
  if (rule == "None")
    return;
  // A zero id skips the lookup and is logged the same way as a rule missing from the address
  // space.
  const uint32_t ruleId = OPCUtils::ModellingRuleId(rule);
  Status_t status;
  const IntrusivePtr_t<INode_t> ruleNode =
    ruleId ? m_addressSpace->FindNode(Ns0(ruleId), status) : IntrusivePtr_t<INode_t>();
  if (!ruleNode.is_set())
  {
    wxLogMessage(
      "ERROR CompilerVerozeva::CreateHasModellingRuleForInstanceNode modellingRuleStr:%s could not be found!!", rule);
    return;
  }
  // The rule reference runs from the node to the rule node found in namespace 0.
  status =
    AddressSpaceUtilities_t::CreateReference(m_addressSpace, addressSpaceNode, ruleNode, OpcUaId_HasModellingRule);
  VezavuvoDado::LogResult(wxString::Format("CompilerVerozeva::CreateHasModellingRuleForInstanceNode "
                                           "AddressSpaceUtilities_t::CreateReference modellingRuleNumId:%d",
                                           static_cast<int>(ruleId)),
                          status, false, true);
}

void CompilerVerozeva::CreateHasModellingRuleForArguments(
  const Method_t& method, const std::vector<IntrusivePtr_t<IVariableNode_t>>& heldBefore)
{
  const IntrusivePtr_t<INode_t> methodNode(method.GetMethodNode().get());
  IntrusiveList_t<INode_t> rules;
  // Arguments get rules only when the method has one; without a method node, with a failed lookup
  // or with no rule, nothing changes.
  if (!methodNode.is_set() ||
      AddressSpaceUtilities_t::GetTargets(methodNode, m_addressSpace, OpcUaId_HasModellingRule, true, rules).IsBad() ||
      rules.IsEmpty())
    return;
  Status_t status;
  // Mandatory is the only rule given to arguments, whatever rule the method itself has.
  const IntrusivePtr_t<INode_t> mandatory = m_addressSpace->FindNode(Ns0(OpcUaId_ModellingRule_Mandatory), status);
  if (!mandatory.is_set())
    return;
  for (const IntrusivePtr_t<IVariableNode_t>& property : {method.InputArguments(), method.OutputArguments()})
  {
    if (!property.is_set())
      continue;
    // Argument variables listed in heldBefore existed before this call and are left alone; they
    // are matched by node id.
    const bool held =
      std::any_of(heldBefore.begin(), heldBefore.end(), [&](const IntrusivePtr_t<IVariableNode_t>& old) {
        return old.is_set() && *old->NodeId() == *property->NodeId();
      });
    const IntrusivePtr_t<INode_t> asNode(property.get());
    IntrusiveList_t<INode_t> own;
    // An argument that already has a rule, or whose rules cannot be read, keeps what it has.
    if (held ||
        AddressSpaceUtilities_t::GetTargets(asNode, m_addressSpace, OpcUaId_HasModellingRule, true, own).IsBad() ||
        !own.IsEmpty())
      continue;
    status = AddressSpaceUtilities_t::CreateReference(m_addressSpace, asNode, mandatory, OpcUaId_HasModellingRule);
    VezavuvoDado::LogResult(wxString::Format("CompilerVerozeva::CreateHasModellingRuleForArguments NodeId:%s",
                                             VezavuvoDado::ExtractNodeId(property->NodeId())),
                            status, false, true);
  }
}
