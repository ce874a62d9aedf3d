#include "compiler/CompilerVerozeva.h"

#include "compiler/CompilerInternals.h"
#include "compiler/DataDefinition.h"
#include "compiler/ExtensionXmlWriter.h"

#include "tree/ModelTree.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"
#include "tree/VezavuvoDado.h"
#include "tree/XMLReader.h"

#include "xml/SafeXml.h"
#include "nodesetio/XmlNodesetIO_t.h"
#include "xml/XmlWriter.h"
#include "uasdk/AccessLevel_t.h"
#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/EnumDefinition_t.h"
#include "uasdk/EnumValueType_t.h"
#include "uasdk/SafeRefCount_t.h"
#include "uasdk/StructureDefinition_t.h"
#include "uasdk/IServerCore_t.h"
#include "uasdk/LocalizableTextStored_t.h"
#include "uasdk/LocalizedText_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/Primitives.h"
#include "uasdk/QualifiedName_t.h"
#include "uasdk/String_t.h"
#include "uasdk/ValueCodec_t.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>

#include <wx/log.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace uasdk;
using namespace compiler_internals;

namespace {

const char* const kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
const char* const kUaTypesNamespace = "http://opcfoundation.org/UA/2008/02/Types.xsd";
const char* const kXsdNamespace = "http://www.w3.org/2001/XMLSchema";
const char* const kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

std::u16string X(const std::string& text) { return XMLReader::ToXMLString(text); }
const XMLCh* XC(const std::u16string& text) { return reinterpret_cast<const XMLCh*>(text.c_str()); }

NodeId_t Ns0(uint32_t id)
{
  NodeId_t nodeId;
  nodeId.SetNumeric(0, id);
  return nodeId;
}

// The identifier text of a node of namespace 0, as the model writes numeric identifiers.
std::string Ns0IdText(uint32_t id) { return std::to_string(id); }

// The text of an optional model text; an absent one is the empty text.
template <class Optional>
std::string TextOrEmpty(const Optional& value)
{
  return value.present() ? OPCUtils::GetString(*value) : std::string();
}

std::string DescriptionText(const NodeDesign::Description_optional& value)
{
  return value.present() ? OPCUtils::GetString(*value) : std::string();
}

// Node lookup by the identity the model uses (namespace index, identifier text, kind).
IntrusivePtr_t<INode_t> FindByIdentity(const IntrusivePtr_t<IAddressSpace_t>& space, int namespaceIndex,
                                       const std::string& identifier, NodeIdType kind, Status_t& status)
{
  if (!space.is_set())
  {
    status = OpcUa_BadInvalidArgument;
    return IntrusivePtr_t<INode_t>();
  }
  const IntrusivePtr_t<NodeId_t> id =
    NodeId_t::Create(OPCUtils::CreateNodeIdSignature(namespaceIndex, identifier, kind), status);
  if (status.IsBad() || !id.is_set())
  {
    if (status.IsGood())
      status = OpcUa_BadNodeIdInvalid;
    return IntrusivePtr_t<INode_t>();
  }
  IntrusivePtr_t<INode_t> node = space->FindNode(*id, status);
  if (status.IsGood() && !node.is_set())
    status = OpcUa_BadNodeIdUnknown;
  return node;
}

// ---- DOM helpers ----

void SetStandardDeclarations(xercesc::DOMElement* root)
{
  const std::pair<const char*, const char*> declarations[] = {{"xmlns:xsi", kXsiNamespace},
                                                              {"xmlns:uax", kUaTypesNamespace},
                                                              {"xmlns", kUaNodeSetNamespace},
                                                              {"xmlns:xsd", kXsdNamespace}};
  const std::u16string xmlns = X(kXmlnsNamespace);
  for (const auto& declaration : declarations)
    root->setAttributeNS(XC(xmlns), XC(X(declaration.first)), XC(X(declaration.second)));
}

bool FileExists(const char* path)
{
  struct stat info;
  return path && ::lstat(path, &info) == 0;
}

} // namespace

// =============================================================================================
// Frame

CompilerVerozeva::CompilerVerozeva(std::unique_ptr<ModelDesign>& modelHolder,
                                   uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace,
                                   std::map<std::string, int>& namespaceMapRef)
  : ICompiler(modelHolder), m_addressSpace(addressSpace), namespaceMap(namespaceMapRef)
{}

bool CompilerVerozeva::CreateReference(int referenceType, const std::string& firstNodeId, int firstNamespaceIndex,
                                       NodeIdType firstNodeIdType, const std::string& secondNodeId,
                                       int secondNamespaceIndex, NodeIdType secondNodeIdType)
{
  wxLogMessage("CompilerVerozeva::CreateReference START sourceNodeId:%s sourceNodeNS:%d targetNodeId:%s "
               "targetNodeNS:%d referenceType:%d",
               firstNodeId, firstNamespaceIndex, secondNodeId, secondNamespaceIndex, referenceType);
  Status_t status;
  IntrusivePtr_t<INode_t> first =
    FindByIdentity(m_addressSpace, firstNamespaceIndex, firstNodeId, firstNodeIdType, status);
  VezavuvoDado::LogResult("CompilerVerozeva::CreateReference FindNode source", status, false, true);
  if (status.IsGood() && !secondNodeId.empty())
  {
    IntrusivePtr_t<INode_t> second =
      FindByIdentity(m_addressSpace, secondNamespaceIndex, secondNodeId, secondNodeIdType, status);
    VezavuvoDado::LogResult("CompilerVerozeva::CreateReference FindNode target", status, false, true);
    if (status.IsGood())
    {
      status =
        AddressSpaceUtilities_t::CreateReference(m_addressSpace, second, first, static_cast<uint32_t>(referenceType));
      VezavuvoDado::LogResult(
        wxString::Format(
          "CompilerVerozeva::CreateReference AddressSpaceUtilities_t::CreateReference referenceTypeId:%d",
          referenceType),
        status, false, true);
    }
  }
  wxLogMessage("%s", status.IsGood() ? "CompilerVerozeva::CreateReference SUCCESSFUL!!"
                                     : "CompilerVerozeva::CreateReference FAILED!!");
  return status.IsGood();
}

// =============================================================================================
// Data type of variables and variable types

namespace {

// The DataType node the model element names, or an unset handle with a bad status (an id that
// cannot be formed, no such node, or a node that is not a DataType).
IntrusivePtr_t<INode_t> ResolveDataType(const IntrusivePtr_t<IAddressSpace_t>& space,
                                        const std::map<std::string, int>& namespaceMap, const std::string& identifier,
                                        const std::string& namespaceUri, NodeIdType kind, Status_t& status)
{
  IntrusivePtr_t<INode_t> node =
    FindByIdentity(space, VezavuvoDado::GetNamespaceIndex(namespaceUri, namespaceMap), identifier, kind, status);
  if (status.IsGood() && node->NodeClass() != OPCUA_NODECLASS_DATATYPE)
  {
    status = OpcUa_BadNodeClassInvalid;
    node.reset();
  }
  return node;
}

template <class Interface, class Element>
bool SetDataTypeOf(const char* operation, NodeDesign* node, const IntrusivePtr_t<INode_t>& addressSpaceNode,
                   const IntrusivePtr_t<IAddressSpace_t>& space, const std::map<std::string, int>& namespaceMap,
                   int defaultKind)
{
  wxLogMessage("CompilerVerozeva::%s", operation);
  Element* element = dynamic_cast<Element*>(node);
  if (!element)
  {
    wxLogMessage("CompilerVerozeva::%s not a variable. Bailing out.", operation);
    return false;
  }
  const std::string identifier = OPCUtils::GetName(element->DataType(), "");
  const std::string namespaceUri = OPCUtils::GetNamespaceT(element->DataType());
  const NodeIdType kind = static_cast<NodeIdType>(OPCUtils::ToNumIntT(element->DataTypeNodeIdType(), defaultKind));
  wxLogMessage("CompilerVerozeva::%s dataTypeId:%s dataTypeNS:%s dataTypeNSIndex:%d dataTypeNodeIdType:%d", operation,
               identifier, namespaceUri, VezavuvoDado::GetNamespaceIndex(namespaceUri, namespaceMap),
               static_cast<int>(kind));
  Status_t status;
  const IntrusivePtr_t<INode_t> dataType = ResolveDataType(space, namespaceMap, identifier, namespaceUri, kind, status);
  VezavuvoDado::LogResult(wxString::Format("CompilerVerozeva::%s FindNode dataTypeId:%s", operation, identifier),
                          status, false, false);
  const IntrusivePtr_t<Interface> target = AddressSpaceUtilities_t::NodeDownCast<Interface>(addressSpaceNode);
  if (status.IsGood() && target.is_set() && dataType.is_set())
  {
    target->DataType(*dataType->NodeId());
    wxLogMessage("CompilerVerozeva::%s Downcast successful.", operation);
    return true;
  }
  wxLogMessage("CompilerVerozeva::%s Downcast failed.", operation);
  return false;
}

} // namespace

bool CompilerVerozeva::SetDataTypeInstance(NodeDesign* node, IntrusivePtr_t<INode_t> addressSpaceNode)
{
  return SetDataTypeOf<IVariableNode_t, VariableDesign>("SetDataTypeInstance", node, addressSpaceNode, m_addressSpace,
                                                        namespaceMap, NodeIdTypeNotSet);
}

bool CompilerVerozeva::SetDataTypeVarType(NodeDesign* node, IntrusivePtr_t<INode_t> addressSpaceNode)
{
  return SetDataTypeOf<IVariableTypeNode_t, VariableTypeDesign>("SetDataTypeVarType", node, addressSpaceNode,
                                                                m_addressSpace, namespaceMap, -1);
}

// =============================================================================================
// ValueRank, ArrayDimensions and Value

namespace {

bool IsArrayRankText(const std::string& valueRank)
{
  return valueRank == "ArrayWithDimension" || valueRank == "OneOrMoreDimensions" || valueRank == "OneDimension";
}

// The dimension lengths of a model text, or none when the value rank takes no dimensions.
std::vector<uint32_t> DimensionsOf(const std::string& valueRank, const std::string& dimensions)
{
  std::vector<uint32_t> result;
  if (dimensions == OPCUtils::NOT_PRESENT || trim(dimensions).empty() || !IsArrayRankText(valueRank))
    return result;
  const std::vector<std::string> parts = split(dimensions, ",");
  if (parts.empty())
    return result;
  const size_t count = valueRank == "OneDimension" ? 1 : parts.size();
  for (size_t i = 0; i < count; ++i)
    result.push_back(static_cast<uint32_t>(OPCUtils::ToNumInt(trim(parts[i]), 0)));
  return result;
}

bool Below(const NodeId_t& dataType, uint32_t ancestor, const IntrusivePtr_t<IAddressSpace_t>& space)
{
  return AddressSpaceUtilities_t::IsDataTypeAaChildOfB(dataType, Ns0(ancestor), space);
}

// Whether a value of that rank is an array; for the ranks that allow both, the text decides.
bool IsArrayValue(int valueRank, const std::string& text)
{
  if (valueRank >= 0)
    return true;
  if (valueRank == -1)
    return false;
  const std::string trimmed = Trim(text);
  return !trimmed.empty() && (trimmed[0] == '[' || trimmed[0] == '<');
}

} // namespace

// The value that the default value text gives for the data type. False when the text is not a
// value of that type (or of its range); keep is set when the node's current value already has
// exactly that text, so that it stays as it is.
static bool TypedDefaultValue(const std::string& text, const NodeId_t& dataType, int valueRank,
                              const IntrusivePtr_t<const DataValue_t>& current,
                              const IntrusivePtr_t<IAddressSpace_t>& space, IntrusivePtr_t<BaseDataType_t>& value,
                              bool& keep)
{
  keep = false;
  if (current.is_set() && current->Value().is_set() && ValueCodec_t::Encode(*current->Value()) == text)
  {
    keep = true;
    return true;
  }
  if (!space.is_set())
    return false;
  const BuiltInType builtIn = AddressSpaceUtilities_t::BuiltInTypeOf(dataType, *space);
  if (builtIn == BuiltInType::Null)
  {
    wxLogMessage("%s", "CompilerVerozeva::SetVariableAttributes() the data type is unknown.");
    return false;
  }
  const bool isArray = IsArrayValue(valueRank, text);
  // The kind of the data type, as the log has always told it.
  if (builtIn == BuiltInType::Boolean)
    wxLogMessage("%s", "CompilerVerozeva::SetVariableAttributes() Set DefaultValue Boolean type.");
  else if (dataType == Ns0(OpcUaId_Number) || Below(dataType, OpcUaId_Number, space))
    wxLogMessage("%s", "CompilerVerozeva::SetVariableAttributes() Set DefaultValue Numeric type.");
  else
    wxLogMessage("%s", "CompilerVerozeva::SetVariableAttributes() Set DefaultValue Non-Numeric type.");
  Status_t status;
  if (builtIn == BuiltInType::Variant)
  {
    // BaseDataType and the abstract numbers: a text with its type in front keeps that type,
    // otherwise the nearest concrete type of the abstract one.
    value = ValueCodec_t::DecodeWithType(Trim(text), status);
    if (status.IsGood() && value.is_set())
      return true;
    BuiltInType fallback = BuiltInType::String;
    const bool baseDataType = dataType == Ns0(OpcUaId_BaseDataType);
    if (!baseDataType && Below(dataType, OpcUaId_Integer, space))
      fallback = BuiltInType::Int64;
    else if (!baseDataType && Below(dataType, OpcUaId_UInteger, space))
      fallback = BuiltInType::UInt64;
    else if (!baseDataType && Below(dataType, OpcUaId_Number, space))
      fallback = BuiltInType::Double;
    wxLogMessage("CompilerVerozeva::SetVariableAttributes() Set DefaultValue as %s.", BuiltInTypeName(fallback));
    status = OpcUa_Good;
    value = ValueCodec_t::Decode(fallback == BuiltInType::String ? text : Trim(text), fallback, isArray, status);
    return status.IsGood() && value.is_set();
  }
  // Texts of strings are taken as they are; blanks around other values are no part of them.
  const bool verbatim = !isArray && (builtIn == BuiltInType::String || builtIn == BuiltInType::XmlElement ||
                                     builtIn == BuiltInType::LocalizedText);
  wxLogMessage("CompilerVerozeva::SetVariableAttributes() Set DefaultValue as %s%s.", BuiltInTypeName(builtIn),
               isArray ? "[]" : "");
  value = ValueCodec_t::Decode(verbatim ? text : Trim(text), builtIn, isArray, status);
  return status.IsGood() && value.is_set();
}

template <class ModelElement, class SdkNode>
bool CompilerVerozeva::SetVariableAttributes(ModelElement element, SdkNode node)
{
  if (!element)
    return true;

  // Everything is worked out first, so that a refused value leaves every attribute as it was.
  const std::string valueRank = OPCUtils::GetString(element->ValueRank());
  wxLogMessage("CompilerVerozeva::SetVariableAttributes Get ValueRank:%s", valueRank);
  const bool hasRank = valueRank != OPCUtils::NOT_PRESENT;
  const int rank = hasRank ? OPCUtils::ValueRankStringToNumber(valueRank) : node.ValueRank();
  const std::string dimensionsText = OPCUtils::GetString(element->ArrayDimensions());
  wxLogMessage("CompilerVerozeva::SetVariableAttributes Get ArrayDimensions:%s", dimensionsText);
  const std::vector<uint32_t> dimensions = DimensionsOf(valueRank, dimensionsText);

  wxLogMessage("CompilerVerozeva::SetVariableAttributes() DefaultValueIsNull:%d",
               element->DefaultValueIsNull() ? 1 : 0);
  const IntrusivePtr_t<const NodeId_t> dataType = node.DataType();
  const bool clearValue = element->DefaultValueIsNull() || !dataType.is_set() || dataType->IsNull();
  IntrusivePtr_t<BaseDataType_t> value;
  bool keep = false;
  if (!clearValue)
  {
    const std::string text = element->DefaultValueString();
    wxLogMessage("CompilerVerozeva::SetVariableAttributes() Set DefaultValue:%s", text);
    wxLogMessage("CompilerVerozeva::SetVariableAttributes() Set varNode.DataType():%s",
                 VezavuvoDado::ExtractNodeId(dataType));
    if (!TypedDefaultValue(text, *dataType, rank, node.Value(), m_addressSpace, value, keep))
    {
      wxLogMessage("CompilerVerozeva::SetVariableAttributes() Error: DefaultValue:%s is not a value of data type:%s. "
                   "Nothing set.",
                   text, VezavuvoDado::ExtractNodeId(dataType));
      return false;
    }
  }

  if (hasRank)
  {
    const Status_t status = node.ValueRank(rank);
    VezavuvoDado::LogResult(
      wxString::Format("CompilerVerozeva::SetVariableAttributes Set ValueRank:%s ValueRankNum:%d", valueRank, rank),
      status, false, false);
  }
  IntrusivePtr_t<ArrayUA_t<UInt32_t>> array(new ArrayUA_t<UInt32_t>());
  if (!dimensions.empty())
  {
    const Status_t status = array->Initialise(static_cast<uint32_t>(dimensions.size()));
    VezavuvoDado::LogResult(wxString::Format("CompilerVerozeva::SetVariableAttributes Set ArrayDimensions:%d",
                                             static_cast<int>(dimensions.size())),
                            status, false, false);
    if (status.IsGood())
    {
      for (size_t i = 0; i < dimensions.size(); ++i)
        (*array)[static_cast<uint32_t>(i)] = IntrusivePtr_t<UInt32_t>(new UInt32_t(dimensions[i]));
    }
  }
  node.ArrayDimensions(array);

  if (clearValue)
  {
    wxLogMessage("%s", "CompilerVerozeva::SetVariableAttributes() Removing data value.");
    node.Value(IntrusivePtr_t<const DataValue_t>());
  }
  else if (!keep)
  {
    node.Value(IntrusivePtr_t<const DataValue_t>(new DataValue_t(value)));
  }
  return true;
}

template bool CompilerVerozeva::SetVariableAttributes<VariableDesign*, IVariableNode_t&>(VariableDesign*,
                                                                                         IVariableNode_t&);
template bool CompilerVerozeva::SetVariableAttributes<VariableTypeDesign*, IVariableTypeNode_t&>(VariableTypeDesign*,
                                                                                                 IVariableTypeNode_t&);

void CompilerVerozeva::SetVarPropInstanceOtherAttrbutes(VariableDesign* variable, IVariableNode_t& node)
{
  if (!variable)
    return;
  static const int kBits[] = {6, 5, 3, 2, 1, 0};
  AccessLevel_t accessLevel;
  uint8_t bits = 0;
  const std::string text = OPCUtils::GetString(variable->AccessLevelStrBits());
  if (variable->AccessLevelStrBits().present())
  {
    for (size_t i = 0; i < text.size() && i < 6; ++i)
    {
      if (text[i] == '1')
        bits = static_cast<uint8_t>(bits | (1u << kBits[i]));
    }
  }
  accessLevel.Value(bits);
  node.AccessLevel(accessLevel);
  node.Historizing(variable->Historizing().present() && *variable->Historizing());
  node.MinimumSamplingInterval(static_cast<double>(OPCUtils::ToNumIntT(variable->MinimumSamplingInterval(), -1)));
}

// =============================================================================================
// Method arguments

bool CompilerVerozeva::CreateMethodArgument(Method_t& methodHandle, ArrayUA_t<Argument_t>& arguments,
                                            Parameter* parameter, int& index)
{
  (void)methodHandle;
  if (!parameter)
    return false;
  const std::string identifier = OPCUtils::GetName(parameter->DataType(), "");
  const std::string namespaceUri = OPCUtils::GetNamespaceT(parameter->DataType());
  const NodeIdType kind = static_cast<NodeIdType>(OPCUtils::ToNumIntT(parameter->DataTypeNodeIdType(), -1));
  Status_t status;
  const IntrusivePtr_t<INode_t> dataType =
    ResolveDataType(m_addressSpace, namespaceMap, identifier, namespaceUri, kind, status);
  wxLogMessage("CompilerVerozeva::CreateMethodArgument dataTypeId:%s dataTypeNS:%s", identifier, namespaceUri);
  if (status.IsBad() || !dataType.is_set())
  {
    const std::string text = "ERROR: CompilerVerozeva::CreateMethodArgument data type missing:" + identifier;
    OPCUtils::SetStringStream(logStream, text);
    wxLogMessage("%s", text);
    return false;
  }

  const std::string valueRank = OPCUtils::GetString(parameter->ValueRank());
  wxLogMessage("CompilerVerozeva::CreateMethodArgument Get ValueRank:%s", valueRank);
  const int rank = OPCUtils::ValueRankStringToNumber(valueRank);
  IntrusivePtr_t<Argument_t> argument;
  status = Method_t::CreateArgument(TextOrEmpty(parameter->Name()), OpcUaId_Boolean, rank, argument);
  if (!argument.is_set() || status.IsBad())
    VezavuvoDado::RaiseFatal("CompilerVerozeva::CreateMethodArgument CreateArgument",
                             argument.is_set() ? status : Status_t(OpcUa_BadUnexpectedError));
  argument->DataType(dataType->NodeId());
  argument->Description() = LocalizedText_t(DescriptionText(parameter->Description()));

  IntrusivePtr_t<ArrayUA_t<UInt32_t>> dimensions(new ArrayUA_t<UInt32_t>());
  const std::string dimensionsText = OPCUtils::GetString(parameter->ArrayDimensions());
  wxLogMessage("CompilerVerozeva::CreateMethodArgument Get ArrayDimensions:%s", dimensionsText);
  if (dimensionsText != OPCUtils::NOT_PRESENT && !dimensionsText.empty())
  {
    const std::vector<uint32_t> lengths = DimensionsOf(valueRank, dimensionsText);
    if (!lengths.empty() && dimensions->Initialise(static_cast<uint32_t>(lengths.size())).IsGood())
    {
      for (size_t i = 0; i < lengths.size(); ++i)
        (*dimensions)[static_cast<uint32_t>(i)] = IntrusivePtr_t<UInt32_t>(new UInt32_t(lengths[i]));
    }
    VezavuvoDado::LogResult(
      wxString::Format("CompilerVerozeva::CreateMethodArgument Init size for each dimension to 0 - "
                       "ArrayDimensions:%s",
                       dimensionsText),
      Status_t(OpcUa_Good), false, false);
  }
  argument->ArrayDimensions(dimensions);

  if (index < 0 || static_cast<uint32_t>(index) >= arguments.Count())
    return false;
  arguments[static_cast<uint32_t>(index)] = argument;
  ++index;
  return true;
}

bool CompilerVerozeva::CreateMethodFields(MethodDesign* method, IntrusivePtr_t<Method_t>& methodHandle)
{
  if (!method)
    return true;
  if (!methodHandle.is_set())
    return false;
  if (!method->InputArguments().present())
    method->InputArguments(ListOfArguments());
  if (!method->OutputArguments().present())
    method->OutputArguments(ListOfArguments());

  struct Side
  {
    const char* name;
    ListOfArguments& list;
    IntrusivePtr_t<ArrayUA_t<Argument_t>> arguments;
  };
  Side sides[] = {{"InputArguments", *method->InputArguments(), IntrusivePtr_t<ArrayUA_t<Argument_t>>()},
                  {"OutputArguments", *method->OutputArguments(), IntrusivePtr_t<ArrayUA_t<Argument_t>>()}};

  // Both argument lists are built before either property is touched: a parameter whose data type
  // cannot be found leaves both properties as they were.
  bool complete = true;
  for (Side& side : sides)
  {
    const int count = static_cast<int>(side.list.Argument().size());
    IntrusivePtr_t<ArrayUA_t<Argument_t>> built(new ArrayUA_t<Argument_t>());
    const Status_t status = built->Initialise(static_cast<uint32_t>(count));
    wxLogMessage("CompilerVerozeva::CreateMethodFields Method %s size:%d.Initialise result:%d", side.name, count,
                 static_cast<int>(static_cast<int32_t>(status.Value())));
    int index = 0;
    for (Parameter& parameter : side.list.Argument())
      complete = CreateMethodArgument(*methodHandle, *built, &parameter, index) && complete;
    side.arguments = built;
  }
  if (!complete)
  {
    wxLogMessage("%s", "CompilerVerozeva::CreateMethodFields Error: an argument's data type is missing. The method's "
                       "arguments are left as they were.");
    return false;
  }

  const IntrusivePtr_t<IMethodNode_t> methodNode = methodHandle->GetMethodNode();
  const uint16_t methodNamespace = methodNode->NodeId()->NamespaceIndex();
  const int methodNumericId = OPCUtils::GetNumericId(method);
  bool written = true;
  for (Side& side : sides)
  {
    const bool input = std::strcmp(side.name, "InputArguments") == 0;
    const IntrusivePtr_t<IVariableNode_t> existing =
      input ? methodHandle->InputArguments() : methodHandle->OutputArguments();
    int id = OPCUtils::ToNumInt(OPCUtils::GetString(side.list.NodeIdNum()), -1);
    if (existing.is_set())
    {
      // The property the method has is the one to rewrite; the model learns its id.
      const IntrusivePtr_t<const NodeId_t> existingId = existing->NodeId();
      if (existingId->NodeIdIdentiferType() == NODEID_IDENTIFIER_NUMERIC)
        id = static_cast<int>(existingId->NumericIdentifier());
    }
    else if (id >= 1)
    {
      // An id taken by another node (a child copied from a type carries the type's ids) is not reused.
      NodeId_t candidate;
      candidate.SetNumeric(methodNamespace, static_cast<uint32_t>(id));
      Status_t found;
      if (m_addressSpace->FindNode(candidate, found).is_set())
        id = 0;
    }
    if (id < 1)
    {
      wxLogMessage("CompilerVerozeva::CreateMethodFields Invalid Create%sId:%d for nodeId:%d - creating new id.",
                   side.name, id, methodNumericId);
      id = static_cast<int>(AddressSpaceUtilities_t::GenerateUniqueNumericIdentifier(methodNamespace, m_addressSpace));
    }
    const Status_t status = input ? methodHandle->CreateInputArguments(static_cast<uint32_t>(id), *side.arguments)
                                  : methodHandle->CreateOutputArguments(static_cast<uint32_t>(id), *side.arguments);
    VezavuvoDado::LogResult(wxString::Format("CompilerVerozeva::CreateMethodFields Create%sId:%d for nodeId:%d",
                                             side.name, id, methodNumericId),
                            status, false, true);
    if (status.IsGood())
    {
      side.list.NodeIdNum(id);
      side.list.NodeNS(OPCUtils::GetNamespace(method));
    }
    written = written && status.IsGood();
  }
  return written;
}

// =============================================================================================
// Variable creation and naming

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

void CompilerVerozeva::SetBrowseName(IntrusivePtr_t<INode_t> node, const char* name, int namespaceIndex)
{
  if (!node.is_set())
    return;
  node->BrowseName(IntrusivePtr_t<const QualifiedName_t>(
    new QualifiedName_t(static_cast<uint16_t>(namespaceIndex), std::string(name ? name : ""))));
}

void CompilerVerozeva::SetDisplayName(IntrusivePtr_t<INode_t> node, const char* text)
{
  if (!node.is_set())
    return;
  node->DisplayName(
    IntrusivePtr_t<const ILocalizableText_t>(new LocalizableTextStored_t(std::string(text ? text : ""))));
}

void CompilerVerozeva::SetDescription(IntrusivePtr_t<INode_t> node, const char* text)
{
  if (!node.is_set())
    return;
  node->Description(
    IntrusivePtr_t<const ILocalizableText_t>(new LocalizableTextStored_t(std::string(text ? text : ""))));
}

template <class TypeNodePtr>
void CompilerVerozeva::SetAbstractAttribute(NodeDesign* node, TypeNodePtr typeNode)
{
  const TypeDesign* type = dynamic_cast<const TypeDesign*>(node);
  if (type && typeNode.is_set())
    typeNode->IsAbstract(type->IsAbstract());
}

template void CompilerVerozeva::SetAbstractAttribute<IntrusivePtr_t<IDataTypeNode_t>>(NodeDesign*,
                                                                                      IntrusivePtr_t<IDataTypeNode_t>);
template void
CompilerVerozeva::SetAbstractAttribute<IntrusivePtr_t<IObjectTypeNode_t>>(NodeDesign*,
                                                                          IntrusivePtr_t<IObjectTypeNode_t>);
template void
CompilerVerozeva::SetAbstractAttribute<IntrusivePtr_t<IVariableTypeNode_t>>(NodeDesign*,
                                                                            IntrusivePtr_t<IVariableTypeNode_t>);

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

// =============================================================================================
// Save

namespace {

IntrusivePtr_t<XmlNodesetIO_t> CreateWriter(const char* step)
{
  Status_t status;
  IntrusivePtr_t<IXmlNodesetIO_t> io = IServerCore_t::CreateXmlNodesetIO(true, status);
  IntrusivePtr_t<XmlNodesetIO_t> writer(dynamic_cast<XmlNodesetIO_t*>(io.get()));
  if (status.IsGood() && !writer.is_set())
    status = OpcUa_BadUnexpectedError;
  if (status.IsBad())
    VezavuvoDado::RaiseFatal(wxString::Format("%s CreateXmlNodesetIO", step), status);
  writer->SetLogSink([](const std::string& line) { wxLogMessage("%s", line); });
  return writer;
}

} // namespace

bool CompilerVerozeva::SaveToFile(const char* filePath, bool includeNamespace0)
{
  const std::string path = filePath ? filePath : "";
  wxLogMessage("CompilerVerozeva::SaveToFile filename:%s", path);
  auto step = [this](const char* name) {
    if (saveStepHook)
      saveStepHook(name);
  };
  const IntrusivePtr_t<XmlNodesetIO_t> writer = CreateWriter("CompilerVerozeva::SaveToFile");
  if (path.empty())
    VezavuvoDado::RaiseFatal("CompilerVerozeva::SaveToFile nodesetFile->Initialise",
                             Status_t(OpcUa_BadInvalidArgument));
  if (!m_addressSpace.is_set())
    VezavuvoDado::RaiseFatal("CompilerVerozeva::SaveToFile no address space", Status_t(OpcUa_BadInvalidArgument));

  // The namespace map follows the address space's namespace array at the time of saving.
  namespaceMap.clear();
  wxLogMessage("%s", "CompilerVerozeva::SaveToFile Read the namespace URIs.");
  const std::vector<std::string> uris = m_addressSpace->NamespaceUris();
  for (size_t i = 0; i < uris.size(); ++i)
  {
    namespaceMap[uris[i]] = static_cast<int>(i);
    wxLogMessage(" - CompilerVerozeva::SaveToFile() URI[%d]:%s", static_cast<int>(i), uris[i]);
  }

  IntrusiveList_t<const INode_t> allNodes;
  m_addressSpace->GetAllNodesAsAList(allNodes);
  std::set<int> userIndexes;
  wxLogMessage("%s", "CompilerVerozeva::SaveToFile() storing userNamespacesIndexes to map:");
  for (const wxString& uri : OPCUtils::GetProjectURIs(model.get(), VezavuvoDado::GetNodesetURIToFileMap()))
  {
    const int index = VezavuvoDado::GetNamespaceIndex(uri.utf8_string(), namespaceMap);
    userIndexes.insert(index);
    wxLogMessage("    - CompilerVerozeva::SaveToFile() storing userNamespacesIndexes to map [uri:%s => index:%d]", uri,
                 index);
  }
  if (includeNamespace0)
    userIndexes.insert(0);
  std::vector<IntrusivePtr_t<const INode_t>> userNodes;
  for (const auto& node : allNodes)
  {
    if (userIndexes.count(node->NodeId()->NamespaceIndex()))
      userNodes.push_back(node);
  }
  if (userNodes.empty())
    throw std::string("Error saving. No user nodes found in the project.");
  wxLogMessage("CompilerVerozeva::SaveToFile() userNodes.Count():%d", static_cast<int>(userNodes.size()));

  // The whole file is made in memory and replaces the project file in one step, so a failure at
  // any point leaves the previous file as it was.
  std::string content;
  try
  {
    std::string text;
    step("export");
    Status_t status = writer->ExportToText(userNodes, *m_addressSpace, text);
    if (status.IsBad())
      VezavuvoDado::RaiseFatal(wxString::Format("CompilerVerozeva::SaveToFile Export %s", writer->LastError()), status);
    orvaxml::SafeDomParser parser;
    xercesc::DOMDocument* document = parser.ParseText(text);
    if (!document || !document->getDocumentElement())
      throw std::string("Error: CompilerVerozeva::SaveToFile the exported nodeset cannot be read back: " +
                        parser.Error());
    step("declarations");
    SetStandardDeclarations(document->getDocumentElement());
    step("extensions");
    // A text that is not valid extension XML is left out here; the extension pass that follows the
    // save reports it.
    ExtensionXmlWriter(model.get(), nullptr).WriteInto(document);
    content = SerializeDocument(document);
  }
  catch (const std::string&)
  {
    throw;
  }
  catch (const std::exception& e)
  {
    throw std::string("Error: CompilerVerozeva::SaveToFile ") + e.what();
  }
  catch (const xercesc::DOMException& e)
  {
    throw std::string("Error: CompilerVerozeva::SaveToFile DOM error: ") + S(e.getMessage());
  }
  catch (...)
  {
    throw std::string("Error: CompilerVerozeva::SaveToFile the file could not be made.");
  }
  try
  {
    step("write");
  }
  catch (...)
  {
    throw std::string("Error: CompilerVerozeva::SaveToFile the file could not be written.");
  }
  std::string error;
  if (!orvaxml::WriteFileAtomically(path, content, error))
    throw std::string("Error: CompilerVerozeva::SaveToFile cannot write ") + path + ": " + error;
  wxLogMessage("CompilerVerozeva::SaveToFile %s written.", path);
  return true;
}

bool CompilerVerozeva::SaveToExternaFileAllNodes(const char* filePath)
{
  const std::string path = filePath ? filePath : "";
  wxLogMessage("CompilerVerozeva::SaveToExternaFileAllNodes filename:%s", path);
  const IntrusivePtr_t<XmlNodesetIO_t> writer = CreateWriter("CompilerVerozeva::SaveToExternaFileAllNodes");
  if (path.empty() || !m_addressSpace.is_set())
    VezavuvoDado::RaiseFatal("CompilerVerozeva::SaveToExternaFileAllNodes nodesetFile->Initialise",
                             Status_t(OpcUa_BadInvalidArgument));
  IntrusiveList_t<const INode_t> allNodes;
  m_addressSpace->GetAllNodesAsAList(allNodes);
  std::vector<IntrusivePtr_t<const INode_t>> nodes(allNodes.begin(), allNodes.end());
  std::string text;
  const Status_t status = writer->ExportToText(nodes, *m_addressSpace, text);
  VezavuvoDado::LogResult("", status, false, false);
  if (status.IsBad())
    return false;
  orvaxml::SafeDomParser parser;
  xercesc::DOMDocument* document = parser.ParseText(text);
  if (!document || !document->getDocumentElement())
    return false;
  SetStandardDeclarations(document->getDocumentElement());
  std::string error;
  if (!orvaxml::WriteFileAtomically(path, SerializeDocument(document), error))
  {
    wxLogMessage("CompilerVerozeva::SaveToExternaFileAllNodes cannot write %s: %s", path, error);
    return false;
  }
  return true;
}

bool CompilerVerozeva::UpdateXMLConformSpec(const char* filePath)
{
  const std::string path = filePath ? filePath : "";
  wxLogMessage("CompilerVerozeva::UpdateXMLConformSpec Nodeset FilePath:%s", path);
  if (!FileExists(filePath))
    return false;
  try
  {
    XMLReader reader;
    xercesc::DOMElement* root = reader.OpenXmlDOM(filePath);
    if (!root)
      return false;
    SetStandardDeclarations(root);
    std::string error;
    if (!orvaxml::WriteFileAtomically(path, SerializeDocument(reader.GetDocument()), error))
    {
      wxLogMessage("CompilerVerozeva::UpdateXMLConformSpec cannot write the file: %s", error);
      return false;
    }
    return true;
  }
  catch (...)
  {
    wxLogMessage("%s", "CompilerVerozeva::UpdateXMLConformSpec ERROR setting the namespace declarations.");
    return false;
  }
}

bool CompilerVerozeva::UpdateXMLExtensions(const char* filePath, ModelTree* modelTree)
{
  const std::string path = filePath ? filePath : "";
  wxLogMessage("CompilerVerozeva::UpdateXMLExtensions Nodeset FilePath:%s", path);
  if (!FileExists(filePath))
    return false;
  return ExtensionXmlWriter(model.get(), modelTree).RewriteFile(path);
}

// =============================================================================================
// Node creation, update, deletion and explicit references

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
bool CompilerVerozeva::UpdateNode(NodeDesign* node, NodeType nodeType)
{
  wxLogMessage("%s", "CompilerVerozeva::UpdateNode - START");
  if (!node || !m_addressSpace.is_set())
    return false;
  const int namespaceIndex = VezavuvoDado::GetNamespaceIndex(OPCUtils::GetNamespace(node), namespaceMap);
  const NodeIdType kind = OPCUtils::GetNodeIdType(node);
  Status_t status;
  IntrusivePtr_t<INode_t> target =
    FindByIdentity(m_addressSpace, namespaceIndex, OPCUtils::GetStringId(node), kind, status);
  if (status.IsBad() || !target.is_set())
    return false;
  bool good = true;

  SetBrowseName(target, OPCUtils::GetString(node->BrowseName()).c_str(), namespaceIndex);
  SetDisplayName(target, TextOrEmpty(node->DisplayName()).c_str());
  SetDescription(target, DescriptionText(node->Description()).c_str());

  // Position i of the text is bit 21 - i of the write mask; characters beyond 22 are ignored.
  const std::string maskText = OPCUtils::GetString(node->WriteMaskStrBits());
  uint32_t maskBits = 0;
  for (size_t i = 0; i < maskText.size() && i < 22; ++i)
  {
    if (maskText[i] == '1')
      maskBits |= 1u << (21 - i);
  }
  target->WriteMask(WriteMask_t(maskBits));

  // The type definition is replaced only when the new one is found, so a failed update keeps the old.
  IntrusivePtr_t<INode_t> newType;
  bool replaceType = true;
  if (const InstanceDesign* instance = dynamic_cast<const InstanceDesign*>(node))
  {
    const std::string typeId = OPCUtils::GetName(instance->TypeDefinition(), "");
    if (!typeId.empty() && typeId != OPCUtils::NOT_PRESENT)
    {
      Status_t typeStatus;
      newType = FindByIdentity(
        m_addressSpace,
        VezavuvoDado::GetNamespaceIndex(OPCUtils::GetNamespaceT(instance->TypeDefinition()), namespaceMap), typeId,
        static_cast<NodeIdType>(OPCUtils::ToNumIntT(instance->TypeDefinitionNodeIdType(), NodeIdTypeNotSet)),
        typeStatus);
      if (typeStatus.IsBad() || !newType.is_set())
      {
        wxLogMessage("CompilerVerozeva::UpdateNode Error: type definition %s not found; the old one stays.", typeId);
        replaceType = false;
        good = false;
      }
    }
  }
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
    good = false;
  }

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
    const bool hasDataType = OPCUtils::GetName(design->DataType(), OPCUtils::NOT_PRESENT) != OPCUtils::NOT_PRESENT;
    if (hasDataType && !SetDataTypeVarType(node, target))
      good = false;
    else if (!SetVariableAttributes<VariableTypeDesign*, IVariableTypeNode_t&>(design, *typeNode))
      good = false;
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
    typeNode->Symmetric(design->Symmetric().present() && *design->Symmetric());
    if (design->InverseName().present())
      typeNode->InverseName(IntrusivePtr_t<const ILocalizableText_t>(
        new LocalizableTextStored_t(OPCUtils::GetString(*design->InverseName()))));
    else
      typeNode->InverseName(IntrusivePtr_t<const ILocalizableText_t>());
    break;
  }
  case NodeTypeDataType:
    good = CreateDataTypeFields(node, target) && good;
    good = CreateForEnumHasProperty(node, target, namespaceIndex, kind) && good;
    SetAbstractAttribute(node, AddressSpaceUtilities_t::NodeDownCast<IDataTypeNode_t>(target));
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
      method->GetMethodNode()->Executable(!(design->NonExecutable().present() && *design->NonExecutable()));
      good = CreateMethodFields(design, method) && good;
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
    good = SetDataTypeInstance(node, target) && good;
    good = SetVariableAttributes<VariableDesign*, IVariableNode_t&>(design, *variableNode) && good;
    SetVarPropInstanceOtherAttrbutes(design, *variableNode);
    break;
  }
  default:
    break;
  }

  if (node->References().present())
    node->References()->Reference().clear();
  VezavuvoDado::AddReferencesFromAddressSpace(target, node, true, m_addressSpace);
  VezavuvoDado::AddReferencesFromAddressSpace(target, node, false, m_addressSpace);
  wxLogMessage("%s", "CompilerVerozeva::UpdateNode - END");
  return good;
}
// ---- Deletion ----

std::set<uint16_t> CompilerVerozeva::UserNamespaceIndexes() const
{
  std::set<uint16_t> indexes;
  for (const wxString& uri : OPCUtils::GetProjectURIs(model.get(), VezavuvoDado::GetNodesetURIToFileMap()))
  {
    const int index = VezavuvoDado::GetNamespaceIndex(uri.utf8_string(), namespaceMap);
    if (index > 0)
      indexes.insert(static_cast<uint16_t>(index));
  }
  return indexes;
}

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
  std::set<std::string> visited;
  if (target->NodeClass() == OPCUA_NODECLASS_DATATYPE &&
      AddressSpaceUtilities_t::IsDataTypeAaChildOfB(*target->NodeId(), Ns0(OpcUaId_Enumeration), m_addressSpace))
  {
    // The value property (EnumStrings or EnumValues) is a HasProperty child: the walk below takes it.
    wxLogMessage("%s", "CompilerVerozeva::DeleteNode for Enum.");
  }
  else if (target->NodeClass() == OPCUA_NODECLASS_DATATYPE &&
           AddressSpaceUtilities_t::IsDataTypeAaChildOfB(*target->NodeId(), Ns0(OpcUaId_Structure), m_addressSpace))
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
              DeleteRecursively(description, userNamespaces, visited);
          }
        }
        DeleteRecursively(encoding, userNamespaces, visited);
      }
    }
  }
  return DeleteRecursively(target, userNamespaces, visited);
}

bool CompilerVerozeva::DeleteNode(IntrusivePtr_t<INode_t>& node)
{
  std::set<std::string> visited;
  return DeleteRecursively(node, UserNamespaceIndexes(), visited);
}

bool CompilerVerozeva::DeleteRecursively(IntrusivePtr_t<INode_t> node, const std::set<uint16_t>& userNamespaces,
                                         std::set<std::string>& visited)
{
  wxLogMessage("%s", "CompilerVerozeva::DeleteNode(uasdk::IntrusivePtr_t<uasdk::INode_t> &node");
  if (!node.is_set() || !m_addressSpace.is_set())
    return false;
  const NodeId_t nodeId = *node->NodeId();
  // Nodes of the nodeset list's namespaces (and namespace 0) are never removed; a cycle of
  // references ends at a node already seen.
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
          VezavuvoDado::LogResult(argument.second, m_addressSpace->RemoveNode(*property->NodeId(), true), false, true);
      }
    }
  }
  for (uint32_t type : {OpcUaId_HasProperty, OpcUaId_HasComponent, OpcUaId_HasSubtype})
  {
    wxLogMessage("CompilerVerozeva::DeleteNode Iterate children %s recursively call delete",
                 type == OpcUaId_HasProperty    ? "OpcUaId_HasProperty"
                 : type == OpcUaId_HasComponent ? "OpcUaId_HasComponent"
                                                : "OpcUaId_HasSubtype");
    IntrusiveList_t<INode_t> children;
    if (AddressSpaceUtilities_t::GetTargets(node, m_addressSpace, type, true, children).IsGood())
    {
      for (IntrusivePtr_t<INode_t> child : children)
        DeleteRecursively(child, userNamespaces, visited);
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
  ends.type = FindByIdentity(space, typeIndex, typeId, NodeIdTypeNumeric, status);
  if (status.IsBad() || ends.type->NodeClass() != OPCUA_NODECLASS_REFERENCETYPE)
    return false;
  ends.target = FindByIdentity(space, targetIndex, ends.targetId,
                               static_cast<NodeIdType>(static_cast<int>(reference->TargetIdNodeIdType())), status);
  return status.IsGood();
}

// Removes the node's references of exactly that type, other end and direction; false when none matched.
bool RemoveExactReference(INode_t& node, const NodeId_t& type, const NodeId_t& otherEnd, bool isInverse)
{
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

} // namespace

NodeDesign* CompilerVerozeva::FindModelNode(ModelTree* modelTree, const std::string& nodeId,
                                            const std::string& namespaceUri)
{
  NodeDesign* found = nullptr;
  if (modelTree && modelTree->FindNode(nodeId, namespaceUri, &found) && found)
    return found;
  return ModelIndex(model.get()).Find(nodeId, namespaceUri);
}

void CompilerVerozeva::RefillReferences(NodeDesign* modelNode, const IntrusivePtr_t<INode_t>& node)
{
  if (!modelNode || !node.is_set())
    return;
  if (modelNode->References().present())
    modelNode->References()->Reference().clear();
  try
  {
    VezavuvoDado::AddReferencesFromAddressSpace(node, modelNode, true, m_addressSpace);
    VezavuvoDado::AddReferencesFromAddressSpace(node, modelNode, false, m_addressSpace);
  }
  catch (const std::string& error)
  {
    wxLogMessage("CompilerVerozeva::RefillReferences %s", error);
  }
}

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
    if (!HoldsReference(*ends.target, *ends.type->NodeId(), *ends.source->NodeId(), !reference->IsInverse()))
      ends.target->ReferencesCreateReference(*ends.type->NodeId(), *ends.source->NodeId(), !reference->IsInverse(),
                                             mirrorStatus);
    wxLogMessage("%s", "CompilerVerozeva::CreateExplicitReference - creating reverse reference");
    if (mirrorStatus.IsBad())
    {
      // Both or neither: the reference just made goes again.
      RemoveExactReference(*ends.source, *ends.type->NodeId(), *ends.target->NodeId(), reference->IsInverse());
      return false;
    }
    RefillReferences(FindModelNode(modelTree, ends.targetId, ends.targetNamespace), ends.target);
  }
  wxLogMessage("%s", "CompilerVerozeva::CreateExplicitReference - END");
  return true;
}

bool CompilerVerozeva::DeleteExplicitReference(NodeDesign* node, Reference* reference, ModelTree* modelTree,
                                               NodeDesign** targetNode)
{
  wxLogMessage("%s", "CompilerVerozeva::DeleteExplicitReference - START");
  ReferenceEnds ends;
  if (!ResolveReference(m_addressSpace, namespaceMap, node, reference, ends, false))
    return false;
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
      wxLogMessage("CompilerVerozeva::DeleteExplicitReference FindNode() from the model tree found. Re-creating all "
                   "references from the address space for node:%s ns:%s",
                   ends.targetId, ends.targetNamespace);
      RefillReferences(targetModel, ends.target);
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
    const bool made = CreateExplicitReference(node, newReference, modelTree, true);
    wxLogMessage("%s", "CompilerVerozeva::UpdateReference - END");
    return made || HoldsReference(*newEnds.source, *newEnds.type->NodeId(), *newEnds.target->NodeId(),
                                  newReference->IsInverse());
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
// ---- Structure and enumeration definitions ----

namespace {

bool DerivesFrom(const IntrusivePtr_t<INode_t>& node, uint32_t ancestor, const IntrusivePtr_t<IAddressSpace_t>& space)
{
  return node.is_set() && AddressSpaceUtilities_t::IsDataTypeAaChildOfB(*node->NodeId(), Ns0(ancestor), space);
}

int64_t EnumValueOf(const Parameter& field) { return field.Identifier().present() ? *field.Identifier() : 0; }

} // namespace

bool CompilerVerozeva::CreateDataTypeFields(NodeDesign* node, IntrusivePtr_t<INode_t> addressSpaceNode)
{
  DataTypeDesign* design = dynamic_cast<DataTypeDesign*>(node);
  const IntrusivePtr_t<IDataTypeNode_t> dataType =
    AddressSpaceUtilities_t::NodeDownCast<IDataTypeNode_t>(addressSpaceNode);
  if (!design || !design->Fields().present() || !dataType.is_set())
    return true;
  wxLogMessage("%s", "CompilerVerozeva::CreateDataTypeFields Data Type fields found.");
  const auto& fields = design->Fields()->Field();
  const int numericId = OPCUtils::GetNumericId(node);
  IntrusivePtr_t<const DataTypeDefinition_t> definition;
  const char* attachText = "";

  if (DerivesFrom(addressSpaceNode, OpcUaId_Structure, m_addressSpace))
  {
    wxLogMessage("%s", "CompilerVerozeva::CreateDataTypeFields Structure fields.");
    // Every field must resolve before anything is attached.
    IntrusivePtr_t<StructureDefinition_t> structure(new StructureDefinition_t());
    structure->Fields().Initialise(static_cast<uint32_t>(fields.size()));
    uint32_t index = 0;
    for (const Parameter& field : fields)
    {
      const std::string id = OPCUtils::GetName(field.DataType(), OPCUtils::NOT_PRESENT);
      const std::string namespaceUri = OPCUtils::GetNamespaceT(field.DataType());
      Status_t status;
      const IntrusivePtr_t<INode_t> fieldType =
        ResolveDataType(m_addressSpace, namespaceMap, id, namespaceUri,
                        static_cast<NodeIdType>(OPCUtils::ToNumIntT(field.DataTypeNodeIdType(), -1)), status);
      if (status.IsBad() || !fieldType.is_set())
      {
        wxLogMessage("%s", " - CompilerVerozeva::CreateDataTypeFields fieldDataType not found!!");
        wxLogMessage(" - CompilerVerozeva::CreateDataTypeFields Field:%s dataTypeId:%s dataTypeNS:%s. No definition "
                     "attached.",
                     TextOrEmpty(field.Name()), id, namespaceUri);
        return false;
      }
      IntrusivePtr_t<StructureField_t> entry(new StructureField_t());
      entry->Name().CopyFrom(TextOrEmpty(field.Name()));
      entry->Description() = LocalizedText_t(DescriptionText(field.Description()));
      entry->DataType(fieldType->NodeId());
      const std::string valueRank = OPCUtils::GetString(field.ValueRank());
      wxLogMessage("CompilerVerozeva::CreateDataTypeFields Structure field Get ValueRank:%s", valueRank);
      entry->ValueRank(OPCUtils::ValueRankStringToNumber(valueRank));
      IntrusivePtr_t<ArrayUA_t<UInt32_t>> dimensions(new ArrayUA_t<UInt32_t>());
      const std::string dimensionsText = OPCUtils::GetString(field.ArrayDimensions());
      wxLogMessage("CompilerVerozeva::CreateDataTypeFields Get ArrayDimensions:%s", dimensionsText);
      const std::vector<uint32_t> lengths = DimensionsOf(valueRank, dimensionsText);
      if (!lengths.empty())
        wxLogMessage("CompilerVerozeva::CreateDataTypeFields Set ArrayDimensions:%d", static_cast<int>(lengths.size()));
      for (uint32_t length : lengths)
        dimensions->Append(IntrusivePtr_t<UInt32_t>(new UInt32_t(length)));
      entry->ArrayDimensions(dimensions);
      wxLogMessage("CompilerVerozeva::CreateDataTypeFields Field Name:%s dataTypeId:%s dataTypeNS:%s Desc:%s",
                   TextOrEmpty(field.Name()), id, namespaceUri, DescriptionText(field.Description()));
      structure->Fields()[index++] = entry;
    }
    definition = structure;
    attachText = "CompilerVerozeva::CreateDataTypeFields Structure DataTypeDefinition NodeId:%d";
  }
  else if (DerivesFrom(addressSpaceNode, OpcUaId_Enumeration, m_addressSpace))
  {
    wxLogMessage("%s", "CompilerVerozeva::CreateDataTypeFields Enumeration fields.");
    IntrusivePtr_t<EnumDefinition_t> enumeration(new EnumDefinition_t());
    enumeration->Fields().Initialise(static_cast<uint32_t>(fields.size()));
    uint32_t index = 0;
    for (const Parameter& field : fields)
    {
      IntrusivePtr_t<EnumField_t> entry(new EnumField_t());
      entry->Name().CopyFrom(TextOrEmpty(field.Name()));
      entry->DisplayName() = LocalizedText_t(TextOrEmpty(field.Name()));
      entry->Description() = LocalizedText_t(DescriptionText(field.Description()));
      entry->Value(EnumValueOf(field));
      wxLogMessage("CompilerVerozeva::CreateDataTypeFields Field Name:%s Desc:%s", TextOrEmpty(field.Name()),
                   DescriptionText(field.Description()));
      enumeration->Fields()[index++] = entry;
    }
    definition = enumeration;
    attachText = "CompilerVerozeva::CreateDataTypeFields Enumeration DataTypeDefinition NodeId:%d";
  }
  else
  {
    return true;
  }

  IntrusivePtr_t<DataDefinition> source(new SafeRefCount_t<DataDefinition>());
  source->SetDefinition(definition);
  // The definition is whole before it is attached: a failure leaves the data type as it was.
  const Status_t status = dataType->DataTypeDefinition(IntrusivePtr_t<const ILocalizableDataTypeDefinition_t>(source));
  VezavuvoDado::LogResult(wxString::Format(attachText, numericId), status, false, true);
  VezavuvoDado::LogResult(wxString::Format("CompilerVerozeva::CreateDataTypeFields fieldCount:%d NodeId:%d",
                                           static_cast<int>(fields.size()), numericId),
                          status, false, true);
  return status.IsGood();
}

bool CompilerVerozeva::CreateForEnumHasProperty(NodeDesign* node, IntrusivePtr_t<INode_t> addressSpaceNode,
                                                int nodeNSIndex, NodeIdType nodeIdType)
{
  DataTypeDesign* design = dynamic_cast<DataTypeDesign*>(node);
  if (!design || !AddressSpaceUtilities_t::NodeDownCast<IDataTypeNode_t>(addressSpaceNode).is_set() ||
      !DerivesFrom(addressSpaceNode, OpcUaId_Enumeration, m_addressSpace))
    return true;
  wxLogMessage("%s", "CompilerVerozeva::CreateForEnumHasProperty");

  // The value property is the HasProperty target named EnumStrings or EnumValues; other
  // properties of the data type are never touched.
  IntrusivePtr_t<IVariableNode_t> property;
  IntrusiveList_t<INode_t> targets;
  if (AddressSpaceUtilities_t::GetTargets(addressSpaceNode, m_addressSpace, OpcUaId_HasProperty, true, targets)
        .IsGood())
  {
    for (const IntrusivePtr_t<INode_t>& target : targets)
    {
      const IntrusivePtr_t<const QualifiedName_t> name = target->BrowseName();
      const std::string text = name.is_set() ? name->Name().ToStdString() : std::string();
      if (target->NodeClass() == OPCUA_NODECLASS_VARIABLE && (text == "EnumStrings" || text == "EnumValues"))
      {
        wxLogMessage("CompilerVerozeva::CreateForEnumHasProperty Required variable already exists. NodeId:%s",
                     VezavuvoDado::ExtractNodeId(target->NodeId()));
        property = AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(target);
        break;
      }
    }
  }
  if (!property.is_set())
  {
    wxLogMessage("%s", "CompilerVerozeva::CreateForEnumHasProperty creating required variable.");
    if (nodeNSIndex < 0)
      return false;
    const uint32_t id =
      AddressSpaceUtilities_t::GenerateUniqueNumericIdentifier(static_cast<uint16_t>(nodeNSIndex), m_addressSpace);
    NodeId_t propertyId;
    propertyId.SetNumeric(static_cast<uint16_t>(nodeNSIndex), id);
    Status_t status;
    property = m_addressSpace->CreateVariable(propertyId, status);
    VezavuvoDado::LogResult(
      wxString::Format("CompilerVerozeva::CreateForEnumHasProperty New IVariableNode_t Numeric NodeId:%d",
                       static_cast<int>(id)),
      status, false, true);
    if (status.IsBad() || !property.is_set())
    {
      wxLogMessage("%s", "CRITICAL ERROR CompilerVerozeva::CreateForEnumHasProperty Failed to retrieve or create the "
                         "required variable.");
      return false;
    }
    const std::string idText = std::to_string(id);
    if (!CreateReference(OpcUaId_HasTypeDefinition, Ns0IdText(OpcUaId_PropertyType), 0, NodeIdTypeNumeric, idText,
                         nodeNSIndex, NodeIdTypeNumeric) ||
        !CreateReference(OpcUaId_HasProperty, idText, nodeNSIndex, NodeIdTypeNumeric, OPCUtils::GetStringId(node),
                         nodeNSIndex, nodeIdType))
    {
      m_addressSpace->RemoveNode(propertyId, true);
      return false;
    }
  }

  // EnumStrings when the values are 0, 1, 2, ... in order; EnumValues otherwise.
  bool consecutive = true;
  int64_t previous = -1;
  if (design->Fields().present())
  {
    wxLogMessage("%s", "CompilerVerozeva::CreateForEnumHasProperty Determine if EnumValues or EnumStrings.");
    for (const Parameter& field : design->Fields()->Field())
    {
      consecutive = consecutive && EnumValueOf(field) == previous + 1;
      previous = EnumValueOf(field);
    }
  }
  const char* name = consecutive ? "EnumStrings" : "EnumValues";
  bool good = true;
  if (design->Fields().present())
  {
    wxLogMessage("%s", "CompilerVerozeva::CreateForEnumHasProperty CreateDataTypeFields Enumeration fields.");
    for (const Parameter& field : design->Fields()->Field())
      wxLogMessage("CompilerVerozeva::CreateDataTypeFields Field Name:%s Desc:%s", TextOrEmpty(field.Name()),
                   DescriptionText(field.Description()));
    IntrusivePtr_t<BaseDataType_t> array;
    if (consecutive)
    {
      IntrusivePtr_t<ArrayUA_t<LocalizedText_t>> strings(new ArrayUA_t<LocalizedText_t>());
      for (const Parameter& field : design->Fields()->Field())
        strings->Append(IntrusivePtr_t<LocalizedText_t>(new LocalizedText_t(TextOrEmpty(field.Name()))));
      array = strings;
    }
    else
    {
      IntrusivePtr_t<ArrayUA_t<EnumValueType_t>> values(new ArrayUA_t<EnumValueType_t>());
      for (const Parameter& field : design->Fields()->Field())
      {
        IntrusivePtr_t<EnumValueType_t> value(new EnumValueType_t());
        value->Value(EnumValueOf(field));
        value->DisplayName() = LocalizedText_t(TextOrEmpty(field.Name()));
        value->Description() = LocalizedText_t(DescriptionText(field.Description()));
        values->Append(value);
      }
      array = values;
    }
    good = property->Value(IntrusivePtr_t<const DataValue_t>(new DataValue_t(array))).IsGood();
  }
  const IntrusivePtr_t<INode_t> asNode(property.get());
  SetBrowseName(asNode, name, nodeNSIndex);
  SetDisplayName(asNode, name);
  SetDescription(asNode, name);
  property->DataType(Ns0(consecutive ? OpcUaId_LocalizedText : OpcUaId_EnumValueType));
  property->ValueRank(1);
  return good;
}
bool CompilerVerozeva::CreateForStructEncodings(NodeDesign* node, IntrusivePtr_t<INode_t> addressSpaceNode,
                                                int nodeNSIndex, NodeIdType nodeIdType)
{
  DataTypeDesign* design = dynamic_cast<DataTypeDesign*>(node);
  if (!design || !AddressSpaceUtilities_t::NodeDownCast<IDataTypeNode_t>(addressSpaceNode).is_set() ||
      !DerivesFrom(addressSpaceNode, OpcUaId_Structure, m_addressSpace) || nodeNSIndex < 0)
    return true;
  wxLogMessage("%s", "CompilerVerozeva::CreateForStructEncodings");
  const std::string namespaceUri = OPCUtils::GetNamespace(node);
  const uint16_t index = static_cast<uint16_t>(nodeNSIndex);
  std::vector<NodeId_t> created;
  auto undo = [&]() {
    for (auto it = created.rbegin(); it != created.rend(); ++it)
      m_addressSpace->RemoveNode(*it, true);
    return false;
  };
  // A variable of the type dictionaries, made as a variable of the model would be.
  auto makeVariable = [&](uint32_t id, const std::string& name, const std::string& displayName,
                          const std::string& description, uint32_t dataType, uint32_t typeDefinition,
                          const std::string& parentId, int parentIndex, NodeIdType parentKind) {
    VariableDesign variable;
    variable.StringId(std::to_string(id));
    variable.NodeIdType(NodeIdTypeNumeric);
    variable.SymbolicName(xml_schema::qname(namespaceUri, name.empty() ? std::to_string(id) : name));
    variable.BrowseName(name.empty() ? displayName : name);
    variable.DisplayName(LocalizedText(displayName));
    variable.Description(LocalizedText(description));
    OPCUtils::SetDataType(&variable, Ns0IdText(dataType), OPCUtils::OPCUA_NAMESPACE_URI, NodeIdTypeNumeric);
    OPCUtils::SetTypeDef(&variable, Ns0IdText(typeDefinition), OPCUtils::OPCUA_NAMESPACE_URI, NodeIdTypeNumeric);
    if (!CreateVariable(&variable, nodeNSIndex, parentId, parentIndex, parentKind))
      return false;
    NodeId_t nodeId;
    nodeId.SetNumeric(index, id);
    created.push_back(nodeId);
    return true;
  };

  const std::string typeName = OPCUtils::GetString(design->BrowseName());
  for (const char* name : {"Default Binary", "Default XML", "Default JSON"})
  {
    wxLogMessage("CompilerVerozeva::CreateForStructEncodings - Processing %s", name);
    const uint32_t id = AddressSpaceUtilities_t::GenerateUniqueNumericIdentifier(index, m_addressSpace);
    NodeId_t objectId;
    objectId.SetNumeric(index, id);
    Status_t status;
    const IntrusivePtr_t<IObjectNode_t> object = m_addressSpace->CreateObject(objectId, status);
    VezavuvoDado::LogResult(wxString::Format("CompilerVerozeva::CreateForStructEncodings:%s New Object NodeId:%d", name,
                                             static_cast<int>(id)),
                            status, false, true);
    if (status.IsBad() || !object.is_set())
      return undo();
    created.push_back(objectId);
    const IntrusivePtr_t<INode_t> asNode(object.get());
    SetDisplayName(asNode, name);
    SetDescription(asNode, name);
    SetBrowseName(asNode, name, nodeNSIndex);
    const std::string idText = std::to_string(id);
    if (!CreateReference(OpcUaId_HasTypeDefinition, Ns0IdText(OpcUaId_DataTypeEncodingType), 0, NodeIdTypeNumeric,
                         idText, nodeNSIndex, NodeIdTypeNumeric) ||
        !CreateReference(OpcUaId_HasEncoding, idText, nodeNSIndex, NodeIdTypeNumeric, OPCUtils::GetStringId(node),
                         nodeNSIndex, nodeIdType))
      return undo();
    Status_t inverse;
    object->ReferencesCreateReference(Ns0(OpcUaId_HasEncoding), *addressSpaceNode->NodeId(), true, inverse);

    uint32_t typeSystem = 0;
    if (std::string(name) == "Default Binary")
      typeSystem = OpcUaId_OPCBinarySchema_TypeSystem;
    else if (std::string(name) == "Default XML")
      typeSystem = OpcUaId_XmlSchema_TypeSystem;
    if (!typeSystem)
      continue;
    Status_t found;
    const IntrusivePtr_t<INode_t> system = m_addressSpace->FindNode(Ns0(typeSystem), found);
    if (found.IsBad() || !system.is_set())
      continue;
    // The namespace's dictionary under the type system, shared by all its structures.
    IntrusivePtr_t<INode_t> dictionary;
    IntrusiveList_t<INode_t> dictionaries;
    if (AddressSpaceUtilities_t::GetTargets(system, m_addressSpace, OpcUaId_HasComponent, true, dictionaries).IsGood())
    {
      for (const IntrusivePtr_t<INode_t>& candidate : dictionaries)
      {
        if (candidate->NodeClass() == OPCUA_NODECLASS_VARIABLE &&
            VezavuvoDado::GetNamespaceString(candidate->NodeId()->NamespaceIndex(), m_addressSpace) == namespaceUri)
        {
          dictionary = candidate;
          break;
        }
      }
    }
    if (!dictionary.is_set())
    {
      const uint32_t dictionaryId = AddressSpaceUtilities_t::GenerateUniqueNumericIdentifier(index, m_addressSpace);
      wxLogMessage("CompilerVerozeva::CreateForStructEncodings Creating namespace variable under OPC Binary/XML schema "
                   "DataType system numericId:%d",
                   static_cast<int>(dictionaryId));
      if (!makeVariable(dictionaryId, namespaceUri, namespaceUri, namespaceUri, OpcUaId_ByteString,
                        OpcUaId_DataTypeDictionaryType, Ns0IdText(typeSystem), 0, NodeIdTypeNumeric))
        return undo();
      NodeId_t dictionaryNodeId;
      dictionaryNodeId.SetNumeric(index, dictionaryId);
      dictionary = m_addressSpace->FindNode(dictionaryNodeId, found);
      VezavuvoDado::LogResult(
        wxString::Format("CompilerVerozeva::CreateForStructEncodings Lookup after creating namespace "
                         "variable under OPC Binary/XML schema DataType system  numericId:%d",
                         static_cast<int>(dictionaryId)),
        found, false, true);
      if (!dictionary.is_set())
        return undo();
      // The dictionary is shared: it is not taken back with this structure.
      created.pop_back();
    }
    const uint32_t descriptionId = AddressSpaceUtilities_t::GenerateUniqueNumericIdentifier(index, m_addressSpace);
    wxLogMessage(
      "CompilerVerozeva::CreateForStructEncodings Creating struct datatatype variable[new numericId:%d], under "
      "namespace variable[Id:%s] of OPC Binary/XML schema DataType system ",
      static_cast<int>(descriptionId), VezavuvoDado::ExtractNodeId(dictionary->NodeId()));
    const IntrusivePtr_t<const NodeId_t> dictionaryNodeId = dictionary->NodeId();
    if (!makeVariable(descriptionId, typeName, typeName, TextOrEmpty(design->Description()), OpcUaId_String,
                      OpcUaId_DataTypeDescriptionType, VezavuvoDado::ExtractNodeId(dictionaryNodeId),
                      dictionaryNodeId->NamespaceIndex(),
                      static_cast<NodeIdType>(static_cast<int>(dictionaryNodeId->NodeIdIdentiferType()))) ||
        !CreateReference(OpcUaId_HasDescription, std::to_string(descriptionId), nodeNSIndex, NodeIdTypeNumeric, idText,
                         nodeNSIndex, NodeIdTypeNumeric))
      return undo();
  }
  return true;
}
