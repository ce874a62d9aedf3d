// CompilerVerozeva: carrying model edits into existing nodes, deleting nodes, and the explicit
// references between nodes.
#include "compiler/CompilerVerozeva.h"

#include "compiler/CompilerInternals.h"

#include "tree/ModelTree.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/LocalizableTextStored_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/QualifiedName_t.h"
#include "uasdk/ValueCodec_t.h"

#include <wx/log.h>

#include <utility>
#include <vector>

using namespace uasdk;
using namespace compiler_internals;

// ---- Update ----

namespace {

// A refused default value leaves the value and value rank as they were; the data type goes back
// to the one that value is of, so that the node never holds a value of another type.
template <class SdkNode>
void KeepDataTypeOfRefusedValue(SdkNode& node, const IntrusivePtr_t<const NodeId_t>& oldDataType)
{
  const IntrusivePtr_t<const NodeId_t> current = node.DataType();
  // Returns without a change or a log line when no old data type was recorded or the node still
  // holds the same one. The message therefore appears only when the data type actually moved away
  // from the type of the kept value.
  if (!oldDataType.is_set() || (current.is_set() && *current == *oldDataType))
    return;
  node.DataType(*oldDataType);
  wxLogMessage("CompilerVerozeva::UpdateNode Error: the default value is refused; the data type stays %s.",
               VezavuvoDado::ExtractNodeId(oldDataType));
}

} // namespace

// Looks up the address-space node by namespace index, string id and id kind. It rewrites names,
// description and write mask, then the HasTypeDefinition reference, then the attributes of the
// node's kind. Last, it refills the model's references from the address space. The method returns
// false early only when there is no node, no address space, or no match. Any later failure is
// recorded and the remaining steps still run, so a partial update returns false with the other
// attributes already written.
bool CompilerVerozeva::UpdateNode(NodeDesign* node, NodeType nodeType)
{
  wxLogMessage("%s", "CompilerVerozeva::UpdateNode - START");
  lastError.clear();
  if (!node || !m_addressSpace.is_set())
  {
    AddError("There is no address space to update.");
    return false;
  }
  // This one index serves three purposes: finding the node, giving a renamed node its namespace,
  // and creating enumeration values below.
  const int namespaceIndex = VezavuvoDado::GetNamespaceIndex(OPCUtils::GetNamespace(node), namespaceMap);
  const NodeIdType kind = OPCUtils::GetNodeIdType(node);
  Status_t status;
  IntrusivePtr_t<INode_t> target =
    FindByIdentity(m_addressSpace, namespaceIndex, OPCUtils::GetStringId(node), kind, status);
  if (status.IsBad() || !target.is_set())
  {
    AddError("The node " + OPCUtils::GetStringId(node) + " is not in the address space.");
    return false;
  }
  // Collects every failure from here on; nothing after this point returns early, so each
  // independent attribute still gets written.
  bool good = true;

  // A name that stays keeps its namespace (a copy of a type's child keeps its declaration's, a node
  // read from a file the one the file gives); a new name is the node's own.
  const std::string browseName = OPCUtils::GetString(node->BrowseName());
  const IntrusivePtr_t<const QualifiedName_t> oldName = target->BrowseName();
  // Only the name text is compared; a name spelled the same but held under another namespace still
  // counts as unchanged and keeps that namespace.
  const bool sameName = oldName.is_set() && VezavuvoDado::ToStdString(oldName->Name()) == browseName;
  SetBrowseName(target, browseName.c_str(), sameName ? oldName->NamespaceIndex() : namespaceIndex);
  SetDisplayName(target, TextOrEmpty(node->DisplayName()).c_str());
  SetDescription(target, DescriptionText(node->Description()).c_str());

  // Position i of the text is bit 21 - i of the write mask; characters beyond 22 are ignored.
  const std::string maskText = OPCUtils::GetString(node->WriteMaskStrBits());
  // Example: "1000000000000000000001" sets bit 21 and bit 0, giving 0x200001. "01" sets only bit
  // 20. Any character other than '1' leaves its bit clear, and an empty text gives a mask of 0.
  uint32_t maskBits = 0;
  for (size_t i = 0; i < maskText.size() && i < 22; ++i)
  {
    if (maskText[i] == '1')
      maskBits |= 1u << (21 - i);
  }
  target->WriteMask(WriteMask_t(maskBits));

  // The type definition is replaced only when the new one is found, so a failed update keeps the old.
  IntrusivePtr_t<INode_t> newType;
  // Stays true for designs that are not instances and for instances naming no type definition.
  // Those still lose their forward HasTypeDefinition references and go through the re-creation
  // call.
  bool replaceType = true;
  if (const InstanceDesign* instance = dynamic_cast<const InstanceDesign*>(node))
  {
    const std::string typeId = OPCUtils::GetName(instance->TypeDefinition(), "");
    if (!typeId.empty() && typeId != OPCUtils::NOT_PRESENT)
    {
      Status_t typeStatus;
      // The identifier kind comes from the design's TypeDefinitionNodeIdType, with
      // NodeIdTypeNotSet when the design gives none.
      newType = FindByIdentity(
        m_addressSpace,
        VezavuvoDado::GetNamespaceIndex(OPCUtils::GetNamespaceT(instance->TypeDefinition()), namespaceMap), typeId,
        static_cast<NodeIdType>(OPCUtils::ToNumIntT(instance->TypeDefinitionNodeIdType(), NodeIdTypeNotSet)),
        typeStatus);
      if (typeStatus.IsBad() || !newType.is_set())
      {
        wxLogMessage("CompilerVerozeva::UpdateNode Error: type definition %s not found; the old one stays.", typeId);
        AddError("The type definition " + typeId + " is not in the address space; the old one stays.");
        replaceType = false;
        good = false;
      }
    }
  }
  // The iterator is read even when the type is kept, so a node whose references cannot be read is
  // always reported as a failure.
  IntrusivePtr_t<IReferenceMutableIterator_t> references = target->ReferencesGetMutableIterator(status);
  if (status.IsGood() && references.is_set())
  {
    if (replaceType)
    {
      wxLogMessage("%s", "CompilerVerozeva::UpdateNode Deleting existing known references of the node.");
      const NodeId_t hasTypeDefinition = Ns0(OpcUaId_HasTypeDefinition);
      for (IntrusivePtr_t<IReference_t> reference = references->Next(); reference.is_set();
           reference = references->Next())
      {
        const IntrusivePtr_t<const NodeId_t> type = reference->TypeId();
        // Only forward HasTypeDefinition references are dropped; inverse ones, which other
        // instances hold when this node is a type, stay. RemoveCurrent works on the element Next
        // just returned, so removal during the walk is allowed.
        if (type.is_set() && *type == hasTypeDefinition && !reference->IsInverse())
          references->RemoveCurrent();
      }
      wxLogMessage("%s", "CompilerVerozeva::UpdateNode Re-creating known references of the node.");
      CreateHasTypeDefinitionForInstanceNode(node, target);
    }
  }
  else
  {
    wxLogMessage("%s", "CompilerVerozeva::UpdateNode() Failed to update known references.");
    AddError("The references of the node could not be read.");
    good = false;
  }

  // Kinds not listed here get only the names, write mask and type definition handled above.
  switch (nodeType)
  {
  case NodeTypeObjectType:
    SetAbstractAttribute(node, AddressSpaceUtilities_t::NodeDownCast<IObjectTypeNode_t>(target));
    break;
  case NodeTypeVariableType:
  {
    auto typeNode = AddressSpaceUtilities_t::NodeDownCast<IVariableTypeNode_t>(target);
    auto* design = dynamic_cast<VariableTypeDesign*>(node);
    if (!typeNode.is_set() || !design)
    {
      good = false;
      break;
    }
    // When the design names no data type, SetDataTypeVarType is not called and the node keeps its
    // current data type. The value is then checked against that type.
    const bool hasDataType = OPCUtils::GetName(design->DataType(), OPCUtils::NOT_PRESENT) != OPCUtils::NOT_PRESENT;
    const IntrusivePtr_t<const NodeId_t> oldDataType = typeNode->DataType();
    // Because of the else-if, a data type that fails to resolve skips the value attributes
    // entirely. The child variable case below still writes them.
    if (hasDataType && !SetDataTypeVarType(node, target))
    {
      AddError("The data type " + OPCUtils::GetName(design->DataType(), "") + " is not in the address space.");
      good = false;
    }
    else if (!SetVariableAttributes<VariableTypeDesign*, IVariableTypeNode_t&>(design, *typeNode))
    {
      good = false;
      // Only reached after the data type was set or left as it was, so oldDataType is the type the
      // kept value belongs to.
      KeepDataTypeOfRefusedValue(*typeNode, oldDataType);
    }
    SetAbstractAttribute(node, typeNode);
    break;
  }
  case NodeTypeReferenceType:
  {
    auto typeNode = AddressSpaceUtilities_t::NodeDownCast<IReferenceTypeNode_t>(target);
    auto* design = dynamic_cast<ReferenceTypeDesign*>(node);
    if (!typeNode.is_set() || !design)
    {
      good = false;
      break;
    }
    typeNode->IsAbstract(design->IsAbstract());
    // An absent Symmetric counts as false.
    typeNode->Symmetric(design->Symmetric().present() && *design->Symmetric());
    // An absent inverse name clears the node's inverse name through an empty pointer, rather than
    // leaving the old one in place.
    if (design->InverseName().present())
      typeNode->InverseName(IntrusivePtr_t<const ILocalizableText_t>(
        new LocalizableTextStored_t(OPCUtils::GetString(*design->InverseName()))));
    else
      typeNode->InverseName(IntrusivePtr_t<const ILocalizableText_t>());
    break;
  }
  case NodeTypeDataType:
    // Both steps run even when the first fails, so the enumeration values are still attempted for
    // a type whose fields failed.
    if (!CreateDataTypeFields(node, target))
    {
      AddError("The fields of the data type could not be set.");
      good = false;
    }
    if (!CreateForEnumHasProperty(node, target, namespaceIndex, kind))
    {
      AddError("The values of the enumeration could not be set.");
      good = false;
    }
    SetAbstractAttribute(node, AddressSpaceUtilities_t::NodeDownCast<IDataTypeNode_t>(target));
    // Runs after SetBrowseName above, so the descriptions take the name the type has just been
    // given.
    RenameStructDescriptions(node, target);
    break;
  case NodeTypeMethod:
  case NodeTypeChildMethod:
  {
    IntrusivePtr_t<Method_t> method = Method_t::Get(target, m_addressSpace, status);
    if (status.IsBad() || !method.is_set())
    {
      good = false;
      break;
    }
    if (MethodDesign* design = dynamic_cast<MethodDesign*>(node))
    {
      // An absent NonExecutable leaves the method executable.
      method->GetMethodNode()->Executable(!(design->NonExecutable().present() && *design->NonExecutable()));
      // The argument variables the method holds before CreateMethodFields runs.
      // CreateHasModellingRuleForArguments receives this earlier pair, not whatever the method
      // holds afterwards.
      const std::vector<IntrusivePtr_t<IVariableNode_t>> heldBefore{method->InputArguments(),
                                                                    method->OutputArguments()};
      if (!CreateMethodFields(design, method))
      {
        AddError("The arguments of the method could not be set.");
        good = false;
      }
      CreateHasModellingRuleForArguments(*method, heldBefore);
    }
    break;
  }
  case NodeTypeChildVariable:
  case NodeTypeChildProperty:
  {
    auto variableNode = AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(target);
    auto* design = dynamic_cast<VariableDesign*>(node);
    if (!variableNode.is_set() || !design)
    {
      good = false;
      break;
    }
    // A data type that does not resolve keeps the old one, and the value is typed by that.
    const IntrusivePtr_t<const NodeId_t> oldDataType = variableNode->DataType();
    // Taken before SetDataTypeInstance, so a refused value can restore the type the value was
    // written under.
    if (!SetDataTypeInstance(node, target))
    {
      AddError("The data type " + OPCUtils::GetName(design->DataType(), "") + " is not in the address space.");
      good = false;
    }
    // Runs even when the data type failed; the value is then checked against the old data type,
    // which stays in place.
    if (!SetVariableAttributes<VariableDesign*, IVariableNode_t&>(design, *variableNode))
    {
      good = false;
      KeepDataTypeOfRefusedValue(*variableNode, oldDataType);
    }
    SetVarPropInstanceOtherAttrbutes(design, *variableNode);
    break;
  }
  default:
    break;
  }

  // The model's list is emptied and rebuilt from the address space. After the update the model
  // shows exactly what the node holds, including the re-created HasTypeDefinition.
  if (node->References().present())
    node->References()->Reference().clear();
  CopyReferencesToModel(target, node);
  wxLogMessage("%s", "CompilerVerozeva::UpdateNode - END");
  return good;
}

// Follows HasEncoding from the data type, then HasDescription from each encoding. Only variables
// in a project namespace are renamed, and each keeps its own namespace index for the browse name.
// If the encodings cannot be read, the method ends quietly. An encoding whose descriptions cannot
// be read is skipped.
void CompilerVerozeva::RenameStructDescriptions(NodeDesign* node, const IntrusivePtr_t<INode_t>& dataType)
{
  // The description variables of the structure's encodings carry the structure's names, as its
  // creation gave them: browse and display name its browse name, description its description. (The
  // model holds no node of them: they hang below the type systems of the base namespace.)
  const std::string name = OPCUtils::GetString(node->BrowseName());
  const std::string description = TextOrEmpty(node->Description());
  const std::set<uint16_t> userNamespaces = UserNamespaceIndexes();
  IntrusiveList_t<INode_t> encodings;
  if (AddressSpaceUtilities_t::GetTargets(dataType, m_addressSpace, OpcUaId_HasEncoding, true, encodings).IsBad())
    return;
  for (const IntrusivePtr_t<INode_t>& encoding : encodings)
  {
    IntrusiveList_t<INode_t> descriptions;
    if (AddressSpaceUtilities_t::GetTargets(encoding, m_addressSpace, OpcUaId_HasDescription, true, descriptions)
          .IsBad())
      continue;
    for (IntrusivePtr_t<INode_t> variable : descriptions)
    {
      const uint16_t index = variable->NodeId()->NamespaceIndex();
      if (!userNamespaces.count(index) || variable->NodeClass() != OPCUA_NODECLASS_VARIABLE)
        continue;
      SetBrowseName(variable, name.c_str(), index);
      SetDisplayName(variable, name.c_str());
      SetDescription(variable, description.c_str());
      wxLogMessage("CompilerVerozeva::UpdateNode the dictionary description:%s takes the name:%s",
                   VezavuvoDado::ExtractNodeId(variable->NodeId()), name);
    }
  }
}

// ---- Deletion ----

std::set<uint16_t> CompilerVerozeva::UserNamespaceIndexes() const
{
  // Maps each project URI through namespaceMap. Indexes of 0 or below are left out, so namespace 0
  // is never counted as the project's.
  std::set<uint16_t> indexes;
  for (const wxString& uri : OPCUtils::GetProjectURIs(model.get(), VezavuvoDado::GetNodesetURIToFileMap()))
  {
    const int index = VezavuvoDado::GetNamespaceIndex(uri.utf8_string(), namespaceMap);
    if (index > 0)
      indexes.insert(static_cast<uint16_t>(index));
  }
  return indexes;
}

namespace {

// The model types whose base type is that type, in the model's list of its kind: the subtypes the
// model tree shows under it.
std::vector<NodeDesign*> ModelSubtypes(ModelDesign* model, const NodeDesign* type)
{
  // Matches candidates on both the base type's id and its namespace URI, so a type of the same id
  // in another namespace is not taken. The type itself is excluded even if it names itself as
  // base. Only direct subtypes are returned; DeleteModelSubtree recurses for deeper ones.
  std::vector<NodeDesign*> subtypes;
  if (!model || !type)
    return subtypes;
  const std::string id = OPCUtils::GetStringId(type);
  const std::string namespaceUri = OPCUtils::GetNamespace(type);
  auto collect = [&](auto& list) {
    for (auto& candidate : list)
    {
      if (&candidate != type && OPCUtils::GetName(candidate.BaseType(), "") == id &&
          OPCUtils::GetNamespaceT(candidate.BaseType()) == namespaceUri)
        subtypes.push_back(&candidate);
    }
  };
  // Only the model list of the type's own kind is searched; a type of any other design class
  // yields an empty result.
  if (dynamic_cast<const ObjectTypeDesign*>(type))
    collect(model->ObjectType());
  else if (dynamic_cast<const VariableTypeDesign*>(type))
    collect(model->VariableType());
  else if (dynamic_cast<const DataTypeDesign*>(type))
    collect(model->DataType());
  else if (dynamic_cast<const ReferenceTypeDesign*>(type))
    collect(model->ReferenceType());
  return subtypes;
}

} // namespace

// Resolves the model node in the address space and refuses one outside the project's namespaces.
// Then it removes the node, its model children and its model subtypes, and drops the model
// references that pointed at what was removed. The return value is the result of removing this
// node itself; failures on children or subtypes do not change it.
bool CompilerVerozeva::DeleteNode(NodeDesign* node)
{
  wxLogMessage("CompilerVerozeva::DeleteNode nodeId:%s", OPCUtils::GetStringId(node));
  if (!node || !m_addressSpace.is_set())
    return false;
  Status_t status;
  IntrusivePtr_t<INode_t> target =
    FindByIdentity(m_addressSpace, VezavuvoDado::GetNamespaceIndex(OPCUtils::GetNamespace(node), namespaceMap),
                   OPCUtils::GetStringId(node), OPCUtils::GetNodeIdType(node), status);
  if (status.IsBad() || !target.is_set())
    return false;
  const std::set<uint16_t> userNamespaces = UserNamespaceIndexes();
  if (!userNamespaces.count(target->NodeId()->NamespaceIndex()))
  {
    wxLogMessage("%s",
                 "CompilerVerozeva::DeleteNode Error: the node is not in a namespace of the project; nothing deleted.");
    return false;
  }
  // visited gathers the encoded NodeId of every address-space node the walk tried to remove,
  // whether or not the removal succeeded. DropModelReferencesTo checks each of them against the
  // address space again.
  std::set<std::string> visited;
  std::set<const NodeDesign*> modelVisited;
  const bool deleted = DeleteModelSubtree(node, userNamespaces, visited, modelVisited);
  if (deleted)
    DropModelReferencesTo(visited);
  return deleted;
}

// Candidate keys are ValueCodec_t encodings. Each model reference's target is rebuilt as a
// NodeId_t and encoded the same way so the keys compare. The gone map caches each answer, so
// FindNode runs at most once per candidate node. A reference whose target cannot be built, or is
// not a candidate, is kept.
void CompilerVerozeva::DropModelReferencesTo(const std::set<std::string>& candidates)
{
  // A node the walk reached and the address space no longer holds is gone; the address space
  // dropped every reference to it with it, and so does the model.
  std::map<std::string, bool> gone;
  const auto isGone = [&](const Reference& reference) {
    Status_t status;
    const IntrusivePtr_t<NodeId_t> target = NodeId_t::Create(
      OPCUtils::CreateNodeIdSignature(
        VezavuvoDado::GetNamespaceIndex(OPCUtils::GetNamespace(reference.TargetId()), namespaceMap),
        OPCUtils::GetStringFromQName(reference.TargetId()),
        static_cast<NodeIdType>(static_cast<int>(reference.TargetIdNodeIdType()))),
      status);
    if (status.IsBad() || !target.is_set())
      return false;
    const std::string key = ValueCodec_t::Encode(*target);
    if (!candidates.count(key))
      return false;
    auto known = gone.find(key);
    if (known == gone.end())
    {
      Status_t found;
      known = gone.emplace(key, !m_addressSpace->FindNode(*target, found).is_set()).first;
    }
    return known->second;
  };
  // Every model node is visited, since the model nodes of the deleted ones are not removed here.
  // Erase returns the next iterator, which keeps the walk valid while elements are removed.
  ForEachModelNode(model.get(), [&](NodeDesign& node) {
    if (!node.References().present())
      return;
    auto& references = node.References()->Reference();
    for (auto it = references.begin(); it != references.end();)
    {
      if (isGone(*it))
      {
        wxLogMessage("CompilerVerozeva::DeleteNode the reference of node:%s to the deleted node:%s is removed.",
                     OPCUtils::GetStringId(&node), OPCUtils::GetStringFromQName(it->TargetId()));
        it = references.erase(it);
      }
      else
        ++it;
    }
  });
}

// Walks the model: children first (properties, objects, variables, methods), then model subtypes,
// then the node itself. The results of the recursive calls are ignored. The return value is
// whether this node's own address-space removal succeeded; it is false when the node is absent
// there, after its children have still been processed.
bool CompilerVerozeva::DeleteModelSubtree(NodeDesign* node, const std::set<uint16_t>& userNamespaces,
                                          std::set<std::string>& visited, std::set<const NodeDesign*>& modelVisited)
{
  // A model whose base types run in a cycle ends at a node already seen.
  if (!node || !modelVisited.insert(node).second)
    return false;
  // The children the model document holds go with the node (a model node the address space lacks
  // still has its model children removed), and a type's subtypes as the model defines them; other
  // nodes the node only references stay.
  if (node->Children().present())
  {
    ListOfChildren& children = *node->Children();
    wxLogMessage("CompilerVerozeva::DeleteNode Iterate children %s recursively call delete", "OpcUaId_HasProperty");
    for (PropertyDesign& child : children.Property())
      DeleteModelSubtree(&child, userNamespaces, visited, modelVisited);
    wxLogMessage("CompilerVerozeva::DeleteNode Iterate children %s recursively call delete", "OpcUaId_HasComponent");
    for (ObjectDesign& child : children.Object())
      DeleteModelSubtree(&child, userNamespaces, visited, modelVisited);
    for (VariableDesign& child : children.Variable())
      DeleteModelSubtree(&child, userNamespaces, visited, modelVisited);
    for (MethodDesign& child : children.Method())
      DeleteModelSubtree(&child, userNamespaces, visited, modelVisited);
  }
  if (dynamic_cast<const TypeDesign*>(node))
  {
    wxLogMessage("CompilerVerozeva::DeleteNode Iterate children %s recursively call delete", "OpcUaId_HasSubtype");
    for (NodeDesign* subtype : ModelSubtypes(model.get(), node))
      DeleteModelSubtree(subtype, userNamespaces, visited, modelVisited);
  }

  Status_t status;
  IntrusivePtr_t<INode_t> target =
    FindByIdentity(m_addressSpace, VezavuvoDado::GetNamespaceIndex(OPCUtils::GetNamespace(node), namespaceMap),
                   OPCUtils::GetStringId(node), OPCUtils::GetNodeIdType(node), status);
  if (status.IsBad() || !target.is_set())
    return false;
  // A data type's enumeration property or encodings are removed before the type, while its
  // references still lead to them.
  if (target->NodeClass() == OPCUA_NODECLASS_DATATYPE)
    DeleteDataTypeParts(target, userNamespaces, visited);
  return DeleteOneNode(target, userNamespaces, visited);
}

// IsDataTypeAaChildOfB decides the branch: enumerations lose only Variable properties named
// EnumStrings or EnumValues. Structures lose each Object encoding in a project namespace, with its
// description variables in project namespaces removed before the encoding itself. DeleteOneNode
// still refuses anything outside userNamespaces or already visited.
void CompilerVerozeva::DeleteDataTypeParts(const IntrusivePtr_t<INode_t>& target,
                                           const std::set<uint16_t>& userNamespaces, std::set<std::string>& visited)
{
  if (AddressSpaceUtilities_t::IsDataTypeAaChildOfB(*target->NodeId(), Ns0(OpcUaId_Enumeration), m_addressSpace))
  {
    // The value property (EnumStrings or EnumValues) belongs to the enumeration without being a
    // child in the model.
    wxLogMessage("%s", "CompilerVerozeva::DeleteNode for Enum.");
    IntrusiveList_t<INode_t> properties;
    if (AddressSpaceUtilities_t::GetTargets(target, m_addressSpace, OpcUaId_HasProperty, true, properties).IsGood())
    {
      for (IntrusivePtr_t<INode_t> property : properties)
      {
        const IntrusivePtr_t<const QualifiedName_t> name = property->BrowseName();
        const std::string text = name.is_set() ? name->Name().ToStdString() : std::string();
        if (property->NodeClass() == OPCUA_NODECLASS_VARIABLE && (text == "EnumStrings" || text == "EnumValues"))
          DeleteOneNode(property, userNamespaces, visited);
      }
    }
  }
  else if (AddressSpaceUtilities_t::IsDataTypeAaChildOfB(*target->NodeId(), Ns0(OpcUaId_Structure), m_addressSpace))
  {
    // The encodings of a structure with their dictionary descriptions belong to it without being
    // its children.
    wxLogMessage("%s", "CompilerVerozeva::DeleteNode for Struct.");
    IntrusiveList_t<INode_t> encodings;
    if (AddressSpaceUtilities_t::GetTargets(target, m_addressSpace, OpcUaId_HasEncoding, true, encodings).IsGood())
    {
      for (IntrusivePtr_t<INode_t> encoding : encodings)
      {
        if (!userNamespaces.count(encoding->NodeId()->NamespaceIndex()) ||
            encoding->NodeClass() != OPCUA_NODECLASS_OBJECT)
          continue;
        wxLogMessage("CompilerVerozeva::DeleteNode for Struct - encoding found. NodeId:%s",
                     VezavuvoDado::ExtractNodeId(encoding->NodeId()));
        wxLogMessage("%s", "CompilerVerozeva::DeleteNode for Struct - Find the HasDescription property pointing to the "
                           "DataType system variable, then delete the variable.");
        IntrusiveList_t<INode_t> descriptions;
        if (AddressSpaceUtilities_t::GetTargets(encoding, m_addressSpace, OpcUaId_HasDescription, true, descriptions)
              .IsGood())
        {
          wxLogMessage("%s",
                       "CompilerVerozeva::DeleteNode for Struct - Iterating DataType system variable (this should "
                       "only be one!), then delete the variable.");
          for (IntrusivePtr_t<INode_t> description : descriptions)
          {
            wxLogMessage(
              "CompilerVerozeva::DeleteNode for Struct - * Iterating DataType system variable node id:%s node "
              "class:%d",
              VezavuvoDado::ExtractNodeId(description->NodeId()), static_cast<int>(description->NodeClass()));
            if (userNamespaces.count(description->NodeId()->NamespaceIndex()))
              DeleteOneNode(description, userNamespaces, visited);
          }
        }
        DeleteOneNode(encoding, userNamespaces, visited);
      }
    }
  }
}

// Removes one address-space node with a fresh visited set. It does not walk the model, and it does
// not drop any model references.
bool CompilerVerozeva::DeleteNode(IntrusivePtr_t<INode_t>& node)
{
  std::set<std::string> visited;
  return DeleteOneNode(node, UserNamespaceIndexes(), visited);
}

// Refuses nodes outside userNamespaces and nodes already in visited; a refused node returns false
// with nothing removed. For a method, its argument variables in project namespaces go first. Each
// argument is marked visited so a later walk reaching it as a model child does not remove it
// again. A failed argument removal is only logged. The result is the status of removing the node
// itself.
bool CompilerVerozeva::DeleteOneNode(IntrusivePtr_t<INode_t> node, const std::set<uint16_t>& userNamespaces,
                                     std::set<std::string>& visited)
{
  wxLogMessage("%s", "CompilerVerozeva::DeleteNode(uasdk::IntrusivePtr_t<uasdk::INode_t> &node");
  if (!node.is_set() || !m_addressSpace.is_set())
    return false;
  // A value copy, so the id is still usable for the log line after RemoveNode has taken the node
  // away.
  const NodeId_t nodeId = *node->NodeId();
  // Nodes of the nodeset list's namespaces (and namespace 0) are never removed, nor a node twice.
  if (!userNamespaces.count(nodeId.NamespaceIndex()) || !visited.insert(ValueCodec_t::Encode(nodeId)).second)
    return false;
  Status_t status;
  if (node->NodeClass() == OPCUA_NODECLASS_METHOD)
  {
    wxLogMessage("%s", "CompilerVerozeva::DeleteNode OPCUA_NODECLASS_METHOD");
    const IntrusivePtr_t<Method_t> method = Method_t::Get(node, m_addressSpace, status);
    if (status.IsGood() && method.is_set())
    {
      const std::pair<IntrusivePtr_t<IVariableNode_t>, const char*> arguments[] = {
        {method->InputArguments(),
         "CompilerVerozeva::DeleteNode WARNING Failed to delete input arguments of the method"},
        {method->OutputArguments(),
         "CompilerVerozeva::DeleteNode WARNING Failed to delete output arguments of the method"}};
      for (const auto& argument : arguments)
      {
        const IntrusivePtr_t<IVariableNode_t>& property = argument.first;
        if (property.is_set() && userNamespaces.count(property->NodeId()->NamespaceIndex()))
        {
          // Marked before removal, so the argument counts as handled even when RemoveNode fails
          // for it.
          visited.insert(ValueCodec_t::Encode(*property->NodeId()));
          VezavuvoDado::LogResult(argument.second, m_addressSpace->RemoveNode(*property->NodeId(), true), false, true);
        }
      }
    }
  }
  // Removing with its target references also drops every reference other nodes hold to it.
  wxLogMessage("%s", "CompilerVerozeva::DeleteNode RemoveAllInverseReferences");
  wxLogMessage("%s", "CompilerVerozeva::DeleteNode delete the actual node ");
  status = m_addressSpace->RemoveNode(nodeId, true);
  VezavuvoDado::LogResult(
    wxString::Format("CompilerVerozeva::DeleteNode actual node deleted:%s", VezavuvoDado::ExtractNodeId(nodeId)),
    status, false, false);
  return status.IsGood();
}

// ---- Explicit references ----

namespace {

// The node a model reference's target and type name, found as creation finds them.
struct ReferenceEnds
{
  // The three resolved nodes. The targetId and targetNamespace strings are the model's own
  // spelling of the target, kept for finding its model node and for the log lines.
  IntrusivePtr_t<INode_t> source;
  IntrusivePtr_t<INode_t> target;
  IntrusivePtr_t<INode_t> type;
  std::string targetId;
  std::string targetNamespace;
};

// Finds the source, target and reference type nodes of a model reference. The identity lines are
// the creation's; deletion and update resolve quietly.
bool ResolveReference(const IntrusivePtr_t<IAddressSpace_t>& space, const std::map<std::string, int>& namespaceMap,
                      NodeDesign* node, const Reference* reference, ReferenceEnds& ends, bool logIdentities)
{
  // Fails on a null argument, a bad source lookup, a bad type lookup, or a type node that is not a
  // ReferenceType. The target lookup's status decides the result.
  if (!node || !reference)
    return false;
  Status_t status;
  const std::string sourceNamespace = OPCUtils::GetNamespace(node);
  const int sourceIndex = VezavuvoDado::GetNamespaceIndex(sourceNamespace, namespaceMap);
  if (logIdentities)
    wxLogMessage("CompilerVerozeva::CreateExplicitReference SOURCE nodeId:%s nodeNS:%s namespaceIndex:%d nodeIdType:%d",
                 OPCUtils::GetStringId(node), sourceNamespace, sourceIndex,
                 static_cast<int>(OPCUtils::GetNodeIdType(node)));
  ends.source = FindByIdentity(space, sourceIndex, OPCUtils::GetStringId(node), OPCUtils::GetNodeIdType(node), status);
  if (status.IsBad())
    return false;
  ends.targetId = OPCUtils::GetStringFromQName(reference->TargetId());
  ends.targetNamespace = OPCUtils::GetNamespace(reference->TargetId());
  const int targetIndex = VezavuvoDado::GetNamespaceIndex(ends.targetNamespace, namespaceMap);
  const std::string typeId = OPCUtils::GetStringFromQName(reference->ReferenceType());
  const int typeIndex =
    VezavuvoDado::GetNamespaceIndex(OPCUtils::GetNamespace(reference->ReferenceType()), namespaceMap);
  if (logIdentities)
  {
    wxLogMessage("CompilerVerozeva::CreateExplicitReference TARGET targetId:%s tagetNs:%s targetNSIndex:%d "
                 "targetNodeIdType:%d",
                 ends.targetId, ends.targetNamespace, targetIndex, static_cast<int>(reference->TargetIdNodeIdType()));
    wxLogMessage(
      "CompilerVerozeva::CreateExplicitReference REF TYPE refType:%s refTypeNSIndex:%d refTypeNodeIdType:Ref "
      "Type is always numeric",
      typeId, typeIndex);
  }
  // The type is found by its full id: its namespace and the kind of its identifier (a model
  // reference without a known kind names a numeric type).
  const int typeKind = static_cast<int>(reference->ReferenceTypeNodeIdType());
  // Example: a ReferenceTypeNodeIdType value outside NodeIdTypeNumeric..NodeIdTypeOpaque, such as
  // NodeIdTypeNotSet, makes the type lookup numeric.
  ends.type =
    FindByIdentity(space, typeIndex, typeId,
                   typeKind >= NodeIdTypeNumeric && typeKind <= NodeIdTypeOpaque ? static_cast<NodeIdType>(typeKind)
                                                                                 : NodeIdTypeNumeric,
                   status);
  if (status.IsBad() || ends.type->NodeClass() != OPCUA_NODECLASS_REFERENCETYPE)
    return false;
  ends.target = FindByIdentity(space, targetIndex, ends.targetId,
                               static_cast<NodeIdType>(static_cast<int>(reference->TargetIdNodeIdType())), status);
  return status.IsGood();
}

// Removes the node's references of exactly that type, other end and direction; false when none matched.
bool RemoveExactReference(INode_t& node, const NodeId_t& type, const NodeId_t& otherEnd, bool isInverse)
{
  // Every matching reference is removed, not only the first. The result is true when at least one
  // RemoveCurrent succeeded; RemoveCurrent is evaluated before removed, so no match is skipped.
  Status_t status;
  IntrusivePtr_t<IReferenceMutableIterator_t> references = node.ReferencesGetMutableIterator(status);
  if (status.IsBad() || !references.is_set())
    return false;
  bool removed = false;
  for (IntrusivePtr_t<IReference_t> reference = references->Next(); reference.is_set(); reference = references->Next())
  {
    const IntrusivePtr_t<const NodeId_t> typeId = reference->TypeId();
    const IntrusivePtr_t<const NodeId_t> targetId = reference->TargetNodeId();
    if (typeId.is_set() && targetId.is_set() && *typeId == type && *targetId == otherEnd &&
        reference->IsInverse() == isInverse)
      removed = references->RemoveCurrent().IsGood() || removed;
  }
  return removed;
}

// True at the first reference that matches type, other end and direction; an unreadable reference
// list counts as holding nothing.
bool HoldsReference(const INode_t& node, const NodeId_t& type, const NodeId_t& otherEnd, bool isInverse)
{
  Status_t status;
  IntrusivePtr_t<IReferenceConstIterator_t> references = node.ReferencesGetConstIterator(status);
  if (status.IsBad() || !references.is_set())
    return false;
  for (IntrusivePtr_t<const IReference_t> reference = references->Next(); reference.is_set();
       reference = references->Next())
  {
    const IntrusivePtr_t<const NodeId_t> typeId = reference->TypeId();
    const IntrusivePtr_t<const NodeId_t> targetId = reference->TargetNodeId();
    if (typeId.is_set() && targetId.is_set() && *typeId == type && *targetId == otherEnd &&
        reference->IsInverse() == isInverse)
      return true;
  }
  return false;
}

// Makes the reference and its mirror on the target stand, each made only when it is missing;
// mirrorMade is the mirror when the target got it again. False when one of them cannot be made.
bool MakeReferenceWhole(const ReferenceEnds& ends, bool isInverse, IntrusivePtr_t<IReference_t>& mirrorMade)
{
  // Cleared first so the caller sees a mirror only when this call created it. The source side is
  // made before the target side, and a failure there returns before the mirror is tried. When the
  // mirror already exists, the method returns true with mirrorMade empty.
  mirrorMade.reset();
  const NodeId_t& type = *ends.type->NodeId();
  const NodeId_t& source = *ends.source->NodeId();
  const NodeId_t& target = *ends.target->NodeId();
  if (!HoldsReference(*ends.source, type, target, isInverse))
  {
    Status_t status;
    ends.source->ReferencesCreateReference(type, target, isInverse, status);
    VezavuvoDado::LogResult("CompilerVerozeva::UpdateReference the missing reference is made again", status, false,
                            false);
    if (status.IsBad())
      return false;
  }
  if (HoldsReference(*ends.target, type, source, !isInverse))
    return true;
  Status_t status;
  IntrusivePtr_t<IReference_t> mirror = ends.target->ReferencesCreateReference(type, source, !isInverse, status);
  VezavuvoDado::LogResult(wxString::Format("CompilerVerozeva::UpdateReference the missing reverse reference is made "
                                           "again. targetId:%s targetNS:%s",
                                           ends.targetId, ends.targetNamespace),
                          status, false, false);
  if (status.IsBad())
    return false;
  mirrorMade = mirror;
  return true;
}

} // namespace

// The model tree's lookup is tried first, and the model index is the fallback; the result is
// nullptr when neither finds the node.
NodeDesign* CompilerVerozeva::FindModelNode(ModelTree* modelTree, const std::string& nodeId,
                                            const std::string& namespaceUri)
{
  NodeDesign* found = nullptr;
  if (modelTree && modelTree->FindNode(nodeId, namespaceUri, &found) && found)
    return found;
  return ModelIndex(model.get()).Find(nodeId, namespaceUri);
}

// Does nothing for a missing model node, target or mirror. Callers pass an empty mirror when no
// new mirror was made, so only newly created mirrors enter the model.
void CompilerVerozeva::AddMirrorToModel(NodeDesign* targetModel, const IntrusivePtr_t<INode_t>& target,
                                        const IntrusivePtr_t<IReference_t>& mirror)
{
  if (!targetModel || !target.is_set() || !mirror.is_set())
    return;
  // The mirror as a copy of the address space's references gives it: the target's other
  // references, and the element the calling command holds of a reference to the node itself, stay.
  ReferenceCopier(m_addressSpace).AddBoth(target, targetModel, {IntrusivePtr_t<const IReference_t>(mirror.get())});
}

// Each of the target's model references is resolved quietly and compared by direction, type NodeId
// and other end. Only the first match is erased. The immediate return keeps the erased iterator
// from being used again.
void CompilerVerozeva::DropMirrorFromModel(NodeDesign* targetModel, const NodeId_t& type, const NodeId_t& source,
                                           bool isInverse)
{
  if (!targetModel || !targetModel->References().present())
    return;
  auto& references = targetModel->References()->Reference();
  for (auto it = references.begin(); it != references.end(); ++it)
  {
    ReferenceEnds ends;
    if (it->IsInverse() == isInverse &&
        ResolveReference(m_addressSpace, namespaceMap, targetModel, &*it, ends, false) &&
        *ends.type->NodeId() == type && *ends.target->NodeId() == source)
    {
      references.erase(it);
      return;
    }
  }
}

// The source reference is made without checking whether the source already holds one. With
// createReverse, the mirror is made only when the target lacks it. If the mirror fails, the source
// reference is removed again and false is returned. The target's model node then gets the new
// mirror.
bool CompilerVerozeva::CreateExplicitReference(NodeDesign* node, Reference* reference, ModelTree* modelTree,
                                               bool createReverse)
{
  wxLogMessage("%s", "CompilerVerozeva::CreateExplicitReference - START");
  ReferenceEnds ends;
  if (!ResolveReference(m_addressSpace, namespaceMap, node, reference, ends, true))
    return false;
  Status_t status;
  ends.source->ReferencesCreateReference(*ends.type->NodeId(), *ends.target->NodeId(), reference->IsInverse(), status);
  VezavuvoDado::LogResult("CompilerVerozeva::CreateExplicitReference ReferencesCreateReference", status, false, true);
  if (status.IsBad())
    return false;
  if (createReverse)
  {
    // The mirror on the target: same type, the source as other end, the opposite direction.
    Status_t mirrorStatus;
    IntrusivePtr_t<IReference_t> mirror;
    // When the target already holds the mirror, mirror stays empty and mirrorStatus is not
    // touched, so AddMirrorToModel returns at once.
    if (!HoldsReference(*ends.target, *ends.type->NodeId(), *ends.source->NodeId(), !reference->IsInverse()))
      mirror = ends.target->ReferencesCreateReference(*ends.type->NodeId(), *ends.source->NodeId(),
                                                      !reference->IsInverse(), mirrorStatus);
    wxLogMessage("%s", "CompilerVerozeva::CreateExplicitReference - creating reverse reference");
    if (mirrorStatus.IsBad())
    {
      // Both or neither: the reference just made goes again.
      RemoveExactReference(*ends.source, *ends.type->NodeId(), *ends.target->NodeId(), reference->IsInverse());
      return false;
    }
    AddMirrorToModel(FindModelNode(modelTree, ends.targetId, ends.targetNamespace), ends.target, mirror);
  }
  wxLogMessage("%s", "CompilerVerozeva::CreateExplicitReference - END");
  return true;
}

// The source must hold the reference, or nothing changes and false is returned. The target's
// mirror is removed only if present, and a missing mirror still returns true. targetNode is set
// only when a mirror was removed and the target's model node was found.
bool CompilerVerozeva::DeleteExplicitReference(NodeDesign* node, Reference* reference, ModelTree* modelTree,
                                               NodeDesign** targetNode)
{
  wxLogMessage("%s", "CompilerVerozeva::DeleteExplicitReference - START");
  ReferenceEnds ends;
  if (!ResolveReference(m_addressSpace, namespaceMap, node, reference, ends, false))
    return false;
  // Used only in the log lines; it is -1 when the type's name is not a number.
  const int typeNumber = OPCUtils::ToNumInt(OPCUtils::GetStringFromQName(reference->ReferenceType()), -1);
  wxLogMessage("CompilerVerozeva::DeleteExplicitReference targetId:%s targetNS:%s refType:%d", ends.targetId,
               ends.targetNamespace, typeNumber);
  if (!RemoveExactReference(*ends.source, *ends.type->NodeId(), *ends.target->NodeId(), reference->IsInverse()))
  {
    wxLogMessage("%s", "CompilerVerozeva::DeleteExplicitReference Error: the source holds no such reference.");
    return false;
  }
  if (RemoveExactReference(*ends.target, *ends.type->NodeId(), *ends.source->NodeId(), !reference->IsInverse()))
  {
    wxLogMessage("CompilerVerozeva::DeleteExplicitReference target's opposite ref deletion result:%d. targetId:%s "
                 "targetNS:%s refType:%d",
                 1, ends.targetId, ends.targetNamespace, typeNumber);
    NodeDesign* targetModel = FindModelNode(modelTree, ends.targetId, ends.targetNamespace);
    if (targetModel)
    {
      wxLogMessage("CompilerVerozeva::DeleteExplicitReference FindNode() from the model tree found. Removing the "
                   "reverse reference from the model of node:%s ns:%s",
                   ends.targetId, ends.targetNamespace);
      DropMirrorFromModel(targetModel, *ends.type->NodeId(), *ends.source->NodeId(), !reference->IsInverse());
      if (targetNode)
        *targetNode = targetModel;
    }
    else
    {
      wxLogMessage(
        "CompilerVerozeva::DeleteExplicitReference FindNode() from the model tree NOT found. Re-creating all "
        "references from the address space for node:%s ns:%s",
        ends.targetId, ends.targetNamespace);
    }
  }
  else
  {
    wxLogMessage("%s", "CompilerVerozeva::DeleteExplicitReference target's opposite ref doesn't exist. Nothing to do.");
  }
  wxLogMessage("%s", "CompilerVerozeva::DeleteExplicitReference - END");
  return true;
}

// Both references must resolve before anything changes. When type, target and direction are
// unchanged, the existing reference and its mirror are only completed. Otherwise the new reference
// is made first and the old one removed after. Example: HasComponent to A becomes HasComponent to
// B. The reference and mirror to B are made, then those to A removed. If the source holds no
// reference to A, the reference to B is taken back and false is returned.
bool CompilerVerozeva::UpdateReference(NodeDesign* node, Reference* oldReference, Reference* newReference,
                                       ModelTree* modelTree)
{
  wxLogMessage("%s", "CompilerVerozeva::UpdateReference - START");
  ReferenceEnds oldEnds, newEnds;
  if (!ResolveReference(m_addressSpace, namespaceMap, node, oldReference, oldEnds, false) ||
      !ResolveReference(m_addressSpace, namespaceMap, node, newReference, newEnds, false))
  {
    wxLogMessage("%s", "CompilerVerozeva::UpdateReference failed to resolve the old or the new reference.");
    wxLogMessage("%s", "CompilerVerozeva::UpdateReference - END");
    return false;
  }
  if (*oldEnds.type->NodeId() == *newEnds.type->NodeId() && *oldEnds.target->NodeId() == *newEnds.target->NodeId() &&
      oldReference->IsInverse() == newReference->IsInverse())
  {
    // Nothing changes in the address space; the reference and its mirror are made whole.
    IntrusivePtr_t<IReference_t> mirrorMade;
    const bool whole = MakeReferenceWhole(newEnds, newReference->IsInverse(), mirrorMade);
    if (mirrorMade.is_set())
      AddMirrorToModel(FindModelNode(modelTree, newEnds.targetId, newEnds.targetNamespace), newEnds.target,
                       mirrorMade);
    wxLogMessage("%s", "CompilerVerozeva::UpdateReference - END");
    return whole;
  }
  // The new reference first; the old one goes only once the new one stands.
  if (!CreateExplicitReference(node, newReference, modelTree, true))
  {
    wxLogMessage(
      "%s", "CompilerVerozeva::UpdateReference failed to create new reference as the replacement for the deleted one.");
    wxLogMessage("%s", "CompilerVerozeva::UpdateReference the old reference stays.");
    wxLogMessage("%s", "CompilerVerozeva::UpdateReference - END");
    return false;
  }
  // Receives the target's model node from DeleteExplicitReference; nothing here reads it.
  NodeDesign* unused = nullptr;
  if (!DeleteExplicitReference(node, oldReference, modelTree, &unused))
  {
    wxLogMessage("%s", "CompilerVerozeva::UpdateReference failed to delete old reference.");
    wxLogMessage("%s", "CompilerVerozeva::UpdateReference the new reference is taken back.");
    DeleteExplicitReference(node, newReference, modelTree, &unused);
    wxLogMessage("%s", "CompilerVerozeva::UpdateReference - END");
    return false;
  }
  wxLogMessage("%s", "CompilerVerozeva::UpdateReference - END");
  return true;
}
