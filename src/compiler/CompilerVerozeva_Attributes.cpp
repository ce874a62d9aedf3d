// CompilerVerozeva: the attributes of variables and variable types (data type, value rank, array
// dimensions, value, access) and the argument properties of methods.
#include "compiler/CompilerVerozeva.h"

#include "compiler/CompilerInternals.h"

#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include "uasdk/AccessLevel_t.h"
#include "uasdk/ArrayUA_Base_t.h"
#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/Primitives.h"
#include "uasdk/QualifiedName_t.h"
#include "uasdk/ValueCodec_t.h"

#include <wx/log.h>

#include <cstring>
#include <vector>

using namespace uasdk;
using namespace compiler_internals;

// ---- Data type of variables and variable types ----

namespace {

// Shared by both data-type setters. The model element must be of the Element kind and the
// address-space node of the Interface kind, and the data type must resolve. Only then is the
// node's DataType attribute written. defaultKind is the identifier kind used when the model gives
// none for the data type.
template <class Interface, class Element>
bool SetDataTypeOf(const char* operation, NodeDesign* node, const IntrusivePtr_t<INode_t>& addressSpaceNode,
                   const IntrusivePtr_t<IAddressSpace_t>& space, const std::map<std::string, int>& namespaceMap,
                   int defaultKind)
{
  wxLogMessage("CompilerVerozeva::%s", operation);
  // A node of another model kind, such as an object handed to the variable setter, ends the call
  // here before anything is looked up.
  Element* element = dynamic_cast<Element*>(node);
  if (!element)
  {
    wxLogMessage("CompilerVerozeva::%s not a variable. Bailing out.", operation);
    return false;
  }
  const std::string identifier = OPCUtils::GetName(element->DataType(), "");
  const std::string namespaceUri = OPCUtils::GetNamespaceT(element->DataType());
  // The element's identifier-type text becomes a NodeIdType. When it is absent, the caller's
  // default is used: NodeIdTypeNotSet for instances, -1 for variable types.
  const NodeIdType kind = static_cast<NodeIdType>(OPCUtils::ToNumIntT(element->DataTypeNodeIdType(), defaultKind));
  wxLogMessage("CompilerVerozeva::%s dataTypeId:%s dataTypeNS:%s dataTypeNSIndex:%d dataTypeNodeIdType:%d", operation,
               identifier, namespaceUri, VezavuvoDado::GetNamespaceIndex(namespaceUri, namespaceMap),
               static_cast<int>(kind));
  Status_t status;
  // The identifier, namespace URI and kind are resolved through the namespace map. A bad status or
  // an unset node means the attribute stays as it was.
  const IntrusivePtr_t<INode_t> dataType = ResolveDataType(space, namespaceMap, identifier, namespaceUri, kind, status);
  VezavuvoDado::LogResult(wxString::Format("CompilerVerozeva::%s FindNode dataTypeId:%s", operation, identifier),
                          status, false, false);
  // The down-cast gives an unset pointer when the address-space node does not offer the interface,
  // for example a variable-type node passed where a variable is expected.
  const IntrusivePtr_t<Interface> target = AddressSpaceUtilities_t::NodeDownCast<Interface>(addressSpaceNode);
  if (status.IsGood() && target.is_set() && dataType.is_set())
  {
    // Only the resolved node's id is stored, so the attribute names the address-space node the
    // lookup found.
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
  // Instances are VariableDesign elements on IVariableNode_t nodes.
  return SetDataTypeOf<IVariableNode_t, VariableDesign>("SetDataTypeInstance", node, addressSpaceNode, m_addressSpace,
                                                        namespaceMap, NodeIdTypeNotSet);
}

bool CompilerVerozeva::SetDataTypeVarType(NodeDesign* node, IntrusivePtr_t<INode_t> addressSpaceNode)
{
  // Variable types are VariableTypeDesign elements on IVariableTypeNode_t nodes; an absent
  // identifier kind is read as -1.
  return SetDataTypeOf<IVariableTypeNode_t, VariableTypeDesign>("SetDataTypeVarType", node, addressSpaceNode,
                                                                m_addressSpace, namespaceMap, -1);
}

// ---- ValueRank, ArrayDimensions and Value ----

namespace {

// Asks the address space whether the data type lies below the namespace-0 type with that numeric
// id.
bool Below(const NodeId_t& dataType, uint32_t ancestor, const IntrusivePtr_t<IAddressSpace_t>& space)
{
  return AddressSpaceUtilities_t::IsDataTypeAaChildOfB(dataType, Ns0(ancestor), space);
}

// Whether a value of that rank is an array; for the ranks that allow both, the text decides.
bool IsArrayValue(int valueRank, const std::string& text)
{
  // A rank of 0 or more always asks for an array, and -1 always asks for a scalar. Other ranks,
  // such as -2 or -3, accept either, so the text decides: "[1,2]" or "<...>" after trimming is an
  // array, while "5" is a scalar.
  if (valueRank >= 0)
    return true;
  if (valueRank == -1)
    return false;
  const std::string trimmed = Trim(text);
  return !trimmed.empty() && (trimmed[0] == '[' || trimmed[0] == '<');
}

// The concrete type a text without its type in front is read as for BaseDataType and the abstract
// numbers.
BuiltInType NearestConcreteType(const NodeId_t& dataType, const IntrusivePtr_t<IAddressSpace_t>& space)
{
  // The order matters: Integer and UInteger are checked before Number, which lies above both.
  // Int64, UInt64 and Double are the widest built-in types of each branch; anything else is read
  // as String.
  if (dataType == Ns0(OpcUaId_BaseDataType))
    return BuiltInType::String;
  if (Below(dataType, OpcUaId_Integer, space))
    return BuiltInType::Int64;
  if (Below(dataType, OpcUaId_UInteger, space))
    return BuiltInType::UInt64;
  if (Below(dataType, OpcUaId_Number, space))
    return BuiltInType::Double;
  return BuiltInType::String;
}

// Whether the value is one of the data type (whose values are of that built-in type) and has the
// shape the value rank asks for: a scalar for Scalar, an array for a rank of 0 or more.
bool FitsDataTypeAndRank(const BaseDataType_t& value, const NodeId_t& dataType, BuiltInType builtIn, int valueRank,
                         const IntrusivePtr_t<IAddressSpace_t>& space)
{
  // A rank of -1 refuses arrays and a rank of 0 or more refuses scalars. Any other rank accepts
  // both shapes.
  if ((valueRank == -1 && value.IsArray()) || (valueRank >= 0 && !value.IsArray()))
    return false;
  const IntrusivePtr_t<const NodeId_t> valueType = value.DataTypeId();
  if (builtIn == BuiltInType::Variant)
  {
    // Variants name BaseDataType whatever they hold: they fit BaseDataType alone.
    if (valueType.is_set() && *valueType == Ns0(OpcUaId_BaseDataType))
      return dataType == Ns0(OpcUaId_BaseDataType);
    return valueType.is_set() && AddressSpaceUtilities_t::IsDataTypeAaChildOfB(*valueType, dataType, space);
  }
  // Outside the Variant case the value's built-in type must match exactly. An Int32 value does not
  // fit a data type whose values are Int64.
  if (value.TypeId() != builtIn)
    return false;
  // A structure names its own type; one that does not (an empty array) is taken.
  if (builtIn == BuiltInType::ExtensionObject && valueType.is_set() && *valueType != Ns0(OpcUaId_Structure))
    return AddressSpaceUtilities_t::IsDataTypeAaChildOfB(*valueType, dataType, space);
  return true;
}

// The scalar as a value of the data type, read from its text; unset when its text is no value of it.
IntrusivePtr_t<BaseDataType_t> ConvertScalar(const BaseDataType_t& scalar, const NodeId_t& dataType,
                                             BuiltInType builtIn, const IntrusivePtr_t<IAddressSpace_t>& space)
{
  // A value that already fits is returned as a copy, so the caller's value is never shared with
  // the result.
  if (FitsDataTypeAndRank(scalar, dataType, builtIn, -1, space))
    return scalar.Clone();
  Status_t status;
  // Otherwise the value is re-read from its own text. For example, a String "42" for an Int32 data
  // type is encoded as "42" and decoded as Int32. The result must fit as well, so a text that
  // parses but lies outside the data type still gives unset.
  const IntrusivePtr_t<BaseDataType_t> converted = ValueCodec_t::Decode(
    ValueCodec_t::Encode(scalar), builtIn == BuiltInType::Variant ? NearestConcreteType(dataType, space) : builtIn,
    false, status);
  if (status.IsBad() || !converted.is_set() || !FitsDataTypeAndRank(*converted, dataType, builtIn, -1, space))
    return IntrusivePtr_t<BaseDataType_t>();
  return converted;
}

// The value as a value of the data type and value rank, where that is sound: each element read from
// its text as the new type, a scalar as an array of one element, an array of one element as its
// element. Unset when it cannot be converted.
IntrusivePtr_t<BaseDataType_t> ConvertValue(const BaseDataType_t& value, const NodeId_t& dataType, BuiltInType builtIn,
                                            int valueRank, const IntrusivePtr_t<IAddressSpace_t>& space)
{
  // A rank of 0 or more always makes an array. A rank below -1 keeps the shape the value has. -1
  // always makes a scalar.
  const bool toArray = valueRank >= 0 || (valueRank != -1 && value.IsArray());
  if (!value.IsArray())
  {
    const IntrusivePtr_t<BaseDataType_t> scalar = ConvertScalar(value, dataType, builtIn, space);
    // A scalar kept as a scalar, or one that cannot be converted, is returned as it is; only a
    // scalar that must become an array is wrapped below.
    if (!scalar.is_set() || !toArray)
      return scalar;
    // The array is made of the converted scalar's built-in type. For example, Int32 5 at rank 1
    // becomes [5] of one element.
    const IntrusivePtr_t<ArrayUA_Base_t> array = ValueCodec_t::NewArray(scalar->TypeId());
    if (!array.is_set() || array->Initialise(1).IsBad() || array->SetElementAt(0, scalar).IsBad())
      return IntrusivePtr_t<BaseDataType_t>();
    return array;
  }
  const ArrayUA_Base_t& array = static_cast<const ArrayUA_Base_t&>(value);
  if (!toArray)
  {
    // Only an array of exactly one set element can become a scalar. [7] at rank -1 gives 7, while
    // [7,8] gives unset.
    if (array.Count() != 1 || !array.ElementAt(0).is_set())
      return IntrusivePtr_t<BaseDataType_t>();
    return ConvertScalar(*array.ElementAt(0), dataType, builtIn, space);
  }
  std::vector<IntrusivePtr_t<BaseDataType_t>> elements(array.Count());
  // Starts from the declared built-in type, or for Variant the nearest concrete one. The first
  // converted element then fixes the element type, and every later one must match it. For
  // BaseDataType, an Int32 followed by a String element fails.
  BuiltInType elementType = builtIn == BuiltInType::Variant ? NearestConcreteType(dataType, space) : builtIn;
  bool typed = false;
  for (uint32_t i = 0; i < array.Count(); ++i)
  {
    const IntrusivePtr_t<const BaseDataType_t> element = array.ElementAt(i);
    // Unset elements are skipped and stay unset in the new array at the same position, so the
    // count and positions are kept.
    if (!element.is_set())
      continue;
    elements[i] = ConvertScalar(*element, dataType, builtIn, space);
    if (!elements[i].is_set() || (typed && elements[i]->TypeId() != elementType))
      return IntrusivePtr_t<BaseDataType_t>();
    elementType = elements[i]->TypeId();
    typed = true;
  }
  const IntrusivePtr_t<ArrayUA_Base_t> converted = ValueCodec_t::NewArray(elementType);
  if (!converted.is_set() || converted->Initialise(array.Count()).IsBad())
    return IntrusivePtr_t<BaseDataType_t>();
  for (uint32_t i = 0; i < array.Count(); ++i)
  {
    if (converted->SetElementAt(i, elements[i]).IsBad())
      return IntrusivePtr_t<BaseDataType_t>();
  }
  // The source array's dimensions are carried over, so a matrix keeps its shape after conversion.
  converted->Dimensions(array.Dimensions());
  return converted;
}

} // namespace

// The value that the default value text gives for the data type. False when the text is not a
// value of that type (or of its range). When the node's current value already has exactly that
// text (textUnchanged), it stays as it is (keep) if it is a value of the data type and value rank;
// otherwise it is converted to them (false when it cannot be).
static bool TypedDefaultValue(const std::string& text, const NodeId_t& dataType, int valueRank,
                              const IntrusivePtr_t<const DataValue_t>& current,
                              const IntrusivePtr_t<IAddressSpace_t>& space, IntrusivePtr_t<BaseDataType_t>& value,
                              bool& keep, bool& textUnchanged)
{
  // Both flags are reset first, so a caller never sees values left from an earlier call.
  keep = false;
  textUnchanged = false;
  // The unchanged-text branch applies only when a current value exists and its encoding equals the
  // text exactly. CheckDefaultValue passes no current value and so never reaches it.
  if (current.is_set() && current->Value().is_set() && ValueCodec_t::Encode(*current->Value()) == text)
  {
    textUnchanged = true;
    // Without an address space the built-in type is Null. The current value is then kept as it is.
    const BuiltInType builtIn =
      space.is_set() ? AddressSpaceUtilities_t::BuiltInTypeOf(dataType, *space) : BuiltInType::Null;
    // A data type whose values are unknown cannot tell a value of the wrong type.
    if (builtIn == BuiltInType::Null || FitsDataTypeAndRank(*current->Value(), dataType, builtIn, valueRank, space))
    {
      keep = true;
      return true;
    }
    // The current value fits neither the data type nor the rank after a change of either, so it is
    // converted. For example, 5 becomes [5] when the rank goes from -1 to 1.
    value = ConvertValue(*current->Value(), dataType, builtIn, valueRank, space);
    return value.is_set();
  }
  // A new text can only be checked against the address space; without one it is refused.
  if (!space.is_set())
    return false;
  const BuiltInType builtIn = AddressSpaceUtilities_t::BuiltInTypeOf(dataType, *space);
  if (builtIn == BuiltInType::Null)
  {
    wxLogMessage("%s", "CompilerVerozeva::SetVariableAttributes() the data type is unknown.");
    return false;
  }
  // Decided before decoding, so that a text such as "[1,2]" under a rank that accepts both shapes
  // is decoded as an array.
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
    // BaseDataType itself always falls back to String. Only the abstract numbers below it fall
    // back to Int64, UInt64 or Double, checked in that order.
    const bool baseDataType = dataType == Ns0(OpcUaId_BaseDataType);
    if (!baseDataType && Below(dataType, OpcUaId_Integer, space))
      fallback = BuiltInType::Int64;
    else if (!baseDataType && Below(dataType, OpcUaId_UInteger, space))
      fallback = BuiltInType::UInt64;
    else if (!baseDataType && Below(dataType, OpcUaId_Number, space))
      fallback = BuiltInType::Double;
    wxLogMessage("CompilerVerozeva::SetVariableAttributes() Set DefaultValue as %s.", BuiltInTypeName(fallback));
    // The status is reset, because the failed typed decode above left it bad and Decode would
    // otherwise start from that.
    status = OpcUa_Good;
    // A String fallback keeps the text with its blanks; a numeric fallback trims them, so " 12 "
    // under Integer decodes as Int64 12.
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

std::string CompilerVerozeva::DataTypeName(const NodeId_t& dataType) const
{
  Status_t status;
  // Without an address space, or when the lookup fails, the name is unset and the node id's text
  // is returned instead.
  const IntrusivePtr_t<INode_t> node =
    m_addressSpace.is_set() ? m_addressSpace->FindNode(dataType, status) : IntrusivePtr_t<INode_t>();
  const IntrusivePtr_t<const QualifiedName_t> name =
    status.IsGood() && node.is_set() ? node->BrowseName() : IntrusivePtr_t<const QualifiedName_t>();
  if (name.is_set())
    return name->Name().ToStdString();
  return VezavuvoDado::ExtractNodeId(dataType);
}

std::string CompilerVerozeva::CheckDefaultValue(const std::string& text, const std::string& dataTypeId,
                                                const std::string& dataTypeNamespace, NodeIdType dataTypeKind,
                                                const std::string& valueRank)
{
  Status_t status;
  // A data type that does not resolve gives the empty answer too. The text is then not checked,
  // and an empty string means no error to report.
  const IntrusivePtr_t<INode_t> dataType =
    ResolveDataType(m_addressSpace, namespaceMap, dataTypeId, dataTypeNamespace, dataTypeKind, status);
  if (status.IsBad() || !dataType.is_set() || !dataType->NodeId().is_set())
    return std::string();
  // An empty rank text is read as -1, a scalar.
  const int rank = valueRank.empty() ? -1 : OPCUtils::ValueRankStringToNumber(valueRank);
  IntrusivePtr_t<BaseDataType_t> value;
  bool keep = false;
  bool textUnchanged = false;
  // No current value is passed, so only a new text is checked. The result is only whether it
  // decodes; the decoded value is discarded.
  if (TypedDefaultValue(text, *dataType->NodeId(), rank, IntrusivePtr_t<const DataValue_t>(), m_addressSpace, value,
                        keep, textUnchanged))
    return std::string();
  // The message names the data type by its browse name. The rank part is added only for ranks
  // other than -1, for example "... with value rank " followed by the rank's text.
  return "The default value " + text + " is not a value of data type " + DataTypeName(*dataType->NodeId()) +
         (rank == -1 ? std::string() : " with value rank " + OPCUtils::ValueRankToString(rank)) + ".";
}

template <class ModelElement, class SdkNode>
bool CompilerVerozeva::SetVariableAttributes(ModelElement element, SdkNode node)
{
  // A null element is not an error: there is nothing to set, and the call answers true.
  if (!element)
    return true;

  // Everything is worked out first, so that a refused value leaves every attribute as it was.
  const std::string valueRank = OPCUtils::GetString(element->ValueRank());
  wxLogMessage("CompilerVerozeva::SetVariableAttributes Get ValueRank:%s", valueRank);
  const bool hasRank = valueRank != OPCUtils::NOT_PRESENT;
  // When the model gives no rank, the node's current rank is used for checking the value, and the
  // rank attribute itself is not written.
  const int rank = hasRank ? OPCUtils::ValueRankStringToNumber(valueRank) : node.ValueRank();
  const std::string dimensionsText = OPCUtils::GetString(element->ArrayDimensions());
  wxLogMessage("CompilerVerozeva::SetVariableAttributes Get ArrayDimensions:%s", dimensionsText);
  const std::vector<uint32_t> dimensions = DimensionsOf(valueRank, dimensionsText);

  wxLogMessage("CompilerVerozeva::SetVariableAttributes() DefaultValueIsNull:%d",
               element->DefaultValueIsNull() ? 1 : 0);
  const IntrusivePtr_t<const NodeId_t> dataType = node.DataType();
  // The value is removed rather than decoded when the model marks it null or the node has no
  // usable data type. This means SetDataType must run first for the value to be kept.
  const bool clearValue = element->DefaultValueIsNull() || !dataType.is_set() || dataType->IsNull();
  IntrusivePtr_t<BaseDataType_t> value;
  bool keep = false;
  bool textUnchanged = false;
  if (!clearValue)
  {
    const std::string text = element->DefaultValueString();
    wxLogMessage("CompilerVerozeva::SetVariableAttributes() Set DefaultValue:%s", text);
    wxLogMessage("CompilerVerozeva::SetVariableAttributes() Set varNode.DataType():%s",
                 VezavuvoDado::ExtractNodeId(dataType));
    // TypedDefaultValue receives the node's current value. An unchanged text then keeps or
    // converts what the node holds instead of decoding again.
    if (!TypedDefaultValue(text, *dataType, rank, node.Value(), m_addressSpace, value, keep, textUnchanged))
    {
      // An unchanged text that fails means conversion of the held value failed. This gets the
      // extra log-stream message telling the user to enter the default value again.
      if (textUnchanged)
      {
        // The value the node holds has no sound form of the new data type or value rank.
        const std::string message = "CompilerVerozeva::SetVariableAttributes() Error: the value " + text +
                                    " cannot be converted to data type " + VezavuvoDado::ExtractNodeId(dataType) +
                                    " with value rank " + std::to_string(rank) +
                                    "; the default value must be given anew. Nothing set.\n";
        OPCUtils::SetStringStream(logStream, message);
        wxLogMessage("%s", message.substr(0, message.size() - 1));
      }
      wxLogMessage("CompilerVerozeva::SetVariableAttributes() Error: DefaultValue:%s is not a value of data type:%s. "
                   "Nothing set.",
                   text, VezavuvoDado::ExtractNodeId(dataType));
      const std::string withRank = rank == -1 ? std::string() : " with value rank " + OPCUtils::ValueRankToString(rank);
      // The error wording differs by cause: conversion of an unchanged value, or a new text not of
      // the data type. Both name the data type by browse name.
      AddError(textUnchanged ? "The value " + text + " cannot be converted to data type " + DataTypeName(*dataType) +
                                 withRank + "; the default value must be given anew."
                             : "The default value " + text + " is not a value of data type " + DataTypeName(*dataType) +
                                 withRank + ".");
      // Returning here, before any attribute is written, leaves rank, dimensions and value all as
      // they were.
      return false;
    }
    if (textUnchanged && !keep)
    {
      // The model's text follows the converted value, so that it tells what the node holds.
      const std::string convertedText = ValueCodec_t::Encode(*value);
      wxLogMessage("CompilerVerozeva::SetVariableAttributes() DefaultValue:%s converted to %s for data type:%s value "
                   "rank:%d.",
                   text, convertedText, VezavuvoDado::ExtractNodeId(dataType), rank);
      // Writing the converted text back into the model keeps the model's default value text equal
      // to the encoding of what the node now holds.
      element->DefaultValueString(convertedText);
    }
  }

  if (hasRank)
  {
    const Status_t status = node.ValueRank(rank);
    VezavuvoDado::LogResult(
      wxString::Format("CompilerVerozeva::SetVariableAttributes Set ValueRank:%s ValueRankNum:%d", valueRank, rank),
      status, false, false);
  }
  // The dimensions array is always written, even when empty. An element without dimensions
  // therefore clears any the node had.
  IntrusivePtr_t<ArrayUA_t<UInt32_t>> array(new ArrayUA_t<UInt32_t>());
  if (!dimensions.empty())
  {
    const Status_t status = array->Initialise(static_cast<uint32_t>(dimensions.size()));
    VezavuvoDado::LogResult(wxString::Format("CompilerVerozeva::SetVariableAttributes Set ArrayDimensions:%d",
                                             static_cast<int>(dimensions.size())),
                            status, false, false);
    if (status.IsGood())
    {
      // Each dimension length becomes its own UInt32 element. For example, "2,3" gives a
      // two-element array holding 2 and 3.
      for (size_t i = 0; i < dimensions.size(); ++i)
        (*array)[static_cast<uint32_t>(i)] = IntrusivePtr_t<UInt32_t>(new UInt32_t(dimensions[i]));
    }
  }
  node.ArrayDimensions(array);

  if (clearValue)
  {
    wxLogMessage("%s", "CompilerVerozeva::SetVariableAttributes() Removing data value.");
    // An unset DataValue pointer removes the node's value entirely.
    node.Value(IntrusivePtr_t<const DataValue_t>());
  }
  else if (!keep)
  {
    // Nothing is written when keep is true, so the existing DataValue object stays in place
    // untouched.
    node.Value(IntrusivePtr_t<const DataValue_t>(new DataValue_t(value)));
  }
  return true;
}

// The template is defined in this file. These two explicit instantiations are the only forms other
// files can link against: variables and variable types.
template bool CompilerVerozeva::SetVariableAttributes<VariableDesign*, IVariableNode_t&>(VariableDesign*,
                                                                                         IVariableNode_t&);
template bool CompilerVerozeva::SetVariableAttributes<VariableTypeDesign*, IVariableTypeNode_t&>(VariableTypeDesign*,
                                                                                                 IVariableTypeNode_t&);

void CompilerVerozeva::SetVarPropInstanceOtherAttrbutes(VariableDesign* variable, IVariableNode_t& node)
{
  if (!variable)
    return;
  // Character i of the access-level text sets bit kBits[i]. For example, "110001" sets bits 6, 5
  // and 0, giving 64+32+1 = 97. Characters past the sixth are ignored, and any character other
  // than '1' leaves its bit clear.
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
  // An absent access-level text leaves every bit clear, so the node always receives an access
  // level, possibly 0.
  accessLevel.Value(bits);
  node.AccessLevel(accessLevel);
  // Historizing is true only when present and true; absent reads as false.
  node.Historizing(variable->Historizing().present() && *variable->Historizing());
  // An absent or unreadable interval is written as -1.
  node.MinimumSamplingInterval(static_cast<double>(OPCUtils::ToNumIntT(variable->MinimumSamplingInterval(), -1)));
}

// ---- Method arguments ----

bool CompilerVerozeva::CreateMethodArgument(Method_t& methodHandle, ArrayUA_t<Argument_t>& arguments,
                                            Parameter* parameter, int& index)
{
  (void)methodHandle;
  // A null parameter adds nothing and leaves the index unchanged.
  if (!parameter)
    return false;
  const std::string identifier = OPCUtils::GetName(parameter->DataType(), "");
  const std::string namespaceUri = OPCUtils::GetNamespaceT(parameter->DataType());
  const NodeIdType kind = static_cast<NodeIdType>(OPCUtils::ToNumIntT(parameter->DataTypeNodeIdType(), -1));
  Status_t status;
  const IntrusivePtr_t<INode_t> dataType =
    ResolveDataType(m_addressSpace, namespaceMap, identifier, namespaceUri, kind, status);
  wxLogMessage("CompilerVerozeva::CreateMethodArgument dataTypeId:%s dataTypeNS:%s", identifier, namespaceUri);
  // The missing data type is reported in the log stream as well as the wx log, so the user sees
  // which identifier failed.
  if (status.IsBad() || !dataType.is_set())
  {
    const std::string text = "ERROR: CompilerVerozeva::CreateMethodArgument data type missing:" + identifier;
    OPCUtils::SetStringStream(logStream, text);
    wxLogMessage("%s", text);
    return false;
  }

  const std::string valueRank = OPCUtils::GetString(parameter->ValueRank());
  wxLogMessage("CompilerVerozeva::CreateMethodArgument Get ValueRank:%s", valueRank);
  // The rank text is converted even when absent; the conversion decides what an absent rank
  // becomes.
  const int rank = OPCUtils::ValueRankStringToNumber(valueRank);
  IntrusivePtr_t<Argument_t> argument;
  status = Method_t::CreateArgument(TextOrEmpty(parameter->Name()), OpcUaId_Boolean, rank, argument);
  // An argument the SDK cannot make raises rather than returning false. This is unlike a missing
  // data type, which is reported and returned.
  if (!argument.is_set() || status.IsBad())
    VezavuvoDado::RaiseFatal("CompilerVerozeva::CreateMethodArgument CreateArgument",
                             argument.is_set() ? status : Status_t(OpcUa_BadUnexpectedError));
  // The resolved data type's node id is the one the argument carries.
  argument->DataType(dataType->NodeId());
  argument->Description() = LocalizedText_t(DescriptionText(parameter->Description()));

  IntrusivePtr_t<ArrayUA_t<UInt32_t>> dimensions(new ArrayUA_t<UInt32_t>());
  const std::string dimensionsText = OPCUtils::GetString(parameter->ArrayDimensions());
  wxLogMessage("CompilerVerozeva::CreateMethodArgument Get ArrayDimensions:%s", dimensionsText);
  // Dimensions are filled only from a present, non-empty text. Otherwise the argument gets an
  // empty dimensions array.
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

  // The slot is checked only after the argument is built. An index outside the array, for example
  // from a list longer than the array was sized for, adds nothing.
  if (index < 0 || static_cast<uint32_t>(index) >= arguments.Count())
    return false;
  arguments[static_cast<uint32_t>(index)] = argument;
  // The index advances only when a slot is filled, so after the loop it counts the arguments
  // stored.
  ++index;
  return true;
}

bool CompilerVerozeva::CreateMethodFields(MethodDesign* method, IntrusivePtr_t<Method_t>& methodHandle)
{
  // A null method has no arguments to give and answers true. An unset handle cannot be written and
  // answers false.
  if (!method)
    return true;
  if (!methodHandle.is_set())
    return false;
  // Empty argument lists are put into the model when absent. The references bound below then
  // always have a list to point at, and the ids found later can be stored in it.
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
  // Each side pairs its name with the model list, by reference, and the array built for it.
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
  // New property ids are taken in the method node's namespace.
  const uint16_t methodNamespace = methodNode->NodeId()->NamespaceIndex();
  const int methodNumericId = OPCUtils::GetNumericId(method);
  bool written = true;
  for (Side& side : sides)
  {
    // The side is identified by its name, so the input/output choice follows the order of the
    // sides array.
    const bool input = std::strcmp(side.name, "InputArguments") == 0;
    const IntrusivePtr_t<IVariableNode_t> existing =
      input ? methodHandle->InputArguments() : methodHandle->OutputArguments();
    // Starts from the id the model recorded for the list. A missing or unreadable one becomes -1.
    int id = OPCUtils::ToNumInt(OPCUtils::GetString(side.list.NodeIdNum()), -1);
    if (existing.is_set())
    {
      // The property the method has is the one to rewrite; the model learns its id.
      const IntrusivePtr_t<const NodeId_t> existingId = existing->NodeId();
      // Only a numeric id of an existing property is taken; a property with a string or other id
      // leaves the model's id in use.
      if (existingId->NodeIdIdentiferType() == NODEID_IDENTIFIER_NUMERIC)
        id = static_cast<int>(existingId->NumericIdentifier());
    }
    else if (id >= 1)
    {
      // An id taken by another node (a child copied from a type carries the type's ids) is not reused.
      NodeId_t candidate;
      candidate.SetNumeric(methodNamespace, static_cast<uint32_t>(id));
      Status_t found;
      // For example, a recorded 6001 that another node already uses in that namespace becomes 0
      // and is replaced by a fresh id below.
      if (m_addressSpace->FindNode(candidate, found).is_set())
        id = 0;
    }
    // -1 (no usable id) and 0 (a collision) both lead to a fresh numeric id unique in the method's
    // namespace.
    if (id < 1)
    {
      wxLogMessage("CompilerVerozeva::CreateMethodFields Invalid Create%sId:%d for nodeId:%d - creating new id.",
                   side.name, id, methodNumericId);
      id = static_cast<int>(AddressSpaceUtilities_t::GenerateUniqueNumericIdentifier(methodNamespace, m_addressSpace));
    }
    // The property is written with the chosen id and the array built in the first pass.
    const Status_t status = input ? methodHandle->CreateInputArguments(static_cast<uint32_t>(id), *side.arguments)
                                  : methodHandle->CreateOutputArguments(static_cast<uint32_t>(id), *side.arguments);
    VezavuvoDado::LogResult(wxString::Format("CompilerVerozeva::CreateMethodFields Create%sId:%d for nodeId:%d",
                                             side.name, id, methodNumericId),
                            status, false, true);
    if (status.IsGood())
    {
      // Only a successful write updates the model's id and namespace for that list, so a failed
      // side keeps what it recorded before.
      side.list.NodeIdNum(id);
      side.list.NodeNS(OPCUtils::GetNamespace(method));
    }
    // Both sides are attempted even when the first fails; the answer is true only when both writes
    // succeed.
    written = written && status.IsGood();
  }
  return written;
}
