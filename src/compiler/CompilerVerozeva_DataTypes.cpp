// CompilerVerozeva: what a data type brings beside its node: the structure or enumeration
// definition, the enumeration's value property, and a structure's encodings with their dictionary
// entries.
#include "compiler/CompilerVerozeva.h"

#include "compiler/CompilerInternals.h"
#include "compiler/DataDefinition.h"

#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/EnumDefinition_t.h"
#include "uasdk/EnumValueType_t.h"
#include "uasdk/LocalizedText_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/QualifiedName_t.h"
#include "uasdk/SafeRefCount_t.h"
#include "uasdk/StructureDefinition_t.h"

#include <wx/log.h>

#include <string>
#include <vector>

using namespace uasdk;
using namespace compiler_internals;

// ---- Structure and enumeration definitions ----

namespace {

// Answers false for an unset node; otherwise it asks the address space whether the node's data
// type is a subtype of the given namespace-0 ancestor.
bool DerivesFrom(const IntrusivePtr_t<INode_t>& node, uint32_t ancestor, const IntrusivePtr_t<IAddressSpace_t>& space)
{
  return node.is_set() && AddressSpaceUtilities_t::IsDataTypeAaChildOfB(*node->NodeId(), Ns0(ancestor), space);
}

// A field without an Identifier counts as 0, so several unnumbered fields all get 0; for example,
// three such fields give 0, 0, 0.
int64_t EnumValueOf(const Parameter& field) { return field.Identifier().present() ? *field.Identifier() : 0; }

} // namespace

// Returns true when there is nothing to do: the design is not a data type, has no fields, is not a
// data type node, or derives from neither Structure nor Enumeration. Returns false when a
// structure field's type cannot be resolved; otherwise it returns the result of attaching the
// definition.
bool CompilerVerozeva::CreateDataTypeFields(NodeDesign* node, IntrusivePtr_t<INode_t> addressSpaceNode)
{
  DataTypeDesign* design = dynamic_cast<DataTypeDesign*>(node);
  const IntrusivePtr_t<IDataTypeNode_t> dataType =
    AddressSpaceUtilities_t::NodeDownCast<IDataTypeNode_t>(addressSpaceNode);
  // An absent Fields element is not an error; the data type simply keeps no definition.
  if (!design || !design->Fields().present() || !dataType.is_set())
    return true;
  wxLogMessage("%s", "CompilerVerozeva::CreateDataTypeFields Data Type fields found.");
  const auto& fields = design->Fields()->Field();
  // The numeric id is used only in the log lines after the definition is attached.
  const int numericId = OPCUtils::GetNumericId(node);
  IntrusivePtr_t<const DataTypeDefinition_t> definition;
  const char* attachText = "";

  // Structure is tested before Enumeration, so only the first matching branch builds a definition.
  if (DerivesFrom(addressSpaceNode, OpcUaId_Structure, m_addressSpace))
  {
    wxLogMessage("%s", "CompilerVerozeva::CreateDataTypeFields Structure fields.");
    // Every field must resolve before anything is attached.
    IntrusivePtr_t<StructureDefinition_t> structure(new StructureDefinition_t());
    // The field array is sized to the design's field count up front, and the running index fills
    // each slot in the design's order.
    structure->Fields().Initialise(static_cast<uint32_t>(fields.size()));
    uint32_t index = 0;
    for (const Parameter& field : fields)
    {
      const std::string id = OPCUtils::GetName(field.DataType(), OPCUtils::NOT_PRESENT);
      const std::string namespaceUri = OPCUtils::GetNamespaceT(field.DataType());
      Status_t status;
      // The field's type is looked up by name and namespace URI; an absent DataTypeNodeIdType
      // becomes -1, which is cast to NodeIdType.
      const IntrusivePtr_t<INode_t> fieldType =
        ResolveDataType(m_addressSpace, namespaceMap, id, namespaceUri,
                        static_cast<NodeIdType>(OPCUtils::ToNumIntT(field.DataTypeNodeIdType(), -1)), status);
      if (status.IsBad() || !fieldType.is_set())
      {
        wxLogMessage("%s", " - CompilerVerozeva::CreateDataTypeFields fieldDataType not found!!");
        wxLogMessage(" - CompilerVerozeva::CreateDataTypeFields Field:%s dataTypeId:%s dataTypeNS:%s. No definition "
                     "attached.",
                     TextOrEmpty(field.Name()), id, namespaceUri);
        // Returning here drops the partly built structure without touching the data type node.
        return false;
      }
      IntrusivePtr_t<StructureField_t> entry(new StructureField_t());
      entry->Name().CopyFrom(TextOrEmpty(field.Name()));
      entry->Description() = LocalizedText_t(DescriptionText(field.Description()));
      entry->DataType(fieldType->NodeId());
      const std::string valueRank = OPCUtils::GetString(field.ValueRank());
      wxLogMessage("CompilerVerozeva::CreateDataTypeFields Structure field Get ValueRank:%s", valueRank);
      // The value rank text from the design is converted to its number before it is stored.
      entry->ValueRank(OPCUtils::ValueRankStringToNumber(valueRank));
      IntrusivePtr_t<ArrayUA_t<UInt32_t>> dimensions(new ArrayUA_t<UInt32_t>());
      const std::string dimensionsText = OPCUtils::GetString(field.ArrayDimensions());
      wxLogMessage("CompilerVerozeva::CreateDataTypeFields Get ArrayDimensions:%s", dimensionsText);
      // The lengths come from both the rank and the dimensions text; when the list is empty, an
      // empty dimensions array is still set on the field.
      const std::vector<uint32_t> lengths = DimensionsOf(valueRank, dimensionsText);
      if (!lengths.empty())
        wxLogMessage("CompilerVerozeva::CreateDataTypeFields Set ArrayDimensions:%d", static_cast<int>(lengths.size()));
      for (uint32_t length : lengths)
        dimensions->Append(IntrusivePtr_t<UInt32_t>(new UInt32_t(length)));
      entry->ArrayDimensions(dimensions);
      wxLogMessage("CompilerVerozeva::CreateDataTypeFields Field Name:%s dataTypeId:%s dataTypeNS:%s Desc:%s",
                   TextOrEmpty(field.Name()), id, namespaceUri, DescriptionText(field.Description()));
      // Slots are assigned by position, so the field order in the structure definition matches the
      // design's order.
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
      // The numeric value is the field's Identifier, or 0 when it is absent.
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

  // The definition is wrapped in a reference-counted DataDefinition, which the data type takes as
  // a localizable definition.
  IntrusivePtr_t<DataDefinition> source(new SafeRefCount_t<DataDefinition>());
  source->SetDefinition(definition);
  // The definition is whole before it is attached: a failure leaves the data type as it was.
  const Status_t status = dataType->DataTypeDefinition(IntrusivePtr_t<const ILocalizableDataTypeDefinition_t>(source));
  // Both log lines report the same attach status; the second one adds the field count.
  VezavuvoDado::LogResult(wxString::Format(attachText, numericId), status, false, true);
  VezavuvoDado::LogResult(wxString::Format("CompilerVerozeva::CreateDataTypeFields fieldCount:%d NodeId:%d",
                                           static_cast<int>(fields.size()), numericId),
                          status, false, true);
  return status.IsGood();
}

// Only enumeration data types are handled; anything else returns true untouched. The method finds
// or creates the value property, fills it from the fields, renames it to match the chosen form,
// and sets its data type and a value rank of 1.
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
  bool created = false;
  IntrusiveList_t<INode_t> targets;
  // A failed target lookup is treated like finding no property, so a new one is created.
  if (AddressSpaceUtilities_t::GetTargets(addressSpaceNode, m_addressSpace, OpcUaId_HasProperty, true, targets)
        .IsGood())
  {
    for (const IntrusivePtr_t<INode_t>& target : targets)
    {
      const IntrusivePtr_t<const QualifiedName_t> name = target->BrowseName();
      const std::string text = name.is_set() ? name->Name().ToStdString() : std::string();
      // The first variable target with either name is taken, even if its name no longer fits the
      // values.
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
    // Without a valid namespace index no id can be generated, so the method fails before creating
    // anything.
    if (nodeNSIndex < 0)
      return false;
    // The identifier is chosen to be unique within the data type's namespace in this address
    // space.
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
    // Marks the property as new so that its browse name is later put into namespace 0.
    created = true;
    if (status.IsBad() || !property.is_set())
    {
      wxLogMessage("%s", "CRITICAL ERROR CompilerVerozeva::CreateForEnumHasProperty Failed to retrieve or create the "
                         "required variable.");
      return false;
    }
    const std::string idText = std::to_string(id);
    // The new variable gets a HasTypeDefinition reference to PropertyType and a HasProperty
    // reference with the data type; the data type is addressed by its string id and its own id
    // type.
    if (!CreateReference(OpcUaId_HasTypeDefinition, Ns0IdText(OpcUaId_PropertyType), 0, NodeIdTypeNumeric, idText,
                         nodeNSIndex, NodeIdTypeNumeric) ||
        !CreateReference(OpcUaId_HasProperty, idText, nodeNSIndex, NodeIdTypeNumeric, OPCUtils::GetStringId(node),
                         nodeNSIndex, nodeIdType))
    {
      // If either reference fails, the new variable is removed, so the step fails without leaving
      // it behind.
      m_addressSpace->RemoveNode(propertyId, true);
      return false;
    }
  }

  // EnumStrings when the values are 0, 1, 2, ... in order; EnumValues otherwise.
  bool consecutive = true;
  // Starting at -1 forces the first value to be 0. For example, 0,1,2 stays consecutive; 0,2,3
  // fails at 2 because 2 != 1, and once false the flag stays false.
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
  // With no Fields element, consecutive stays true, so the name is EnumStrings even though no
  // value is written.
  const char* name = consecutive ? "EnumStrings" : "EnumValues";
  bool good = true;
  // The value is written only when fields exist; otherwise good stays true.
  if (design->Fields().present())
  {
    wxLogMessage("%s", "CompilerVerozeva::CreateForEnumHasProperty CreateDataTypeFields Enumeration fields.");
    for (const Parameter& field : design->Fields()->Field())
      wxLogMessage("CompilerVerozeva::CreateDataTypeFields Field Name:%s Desc:%s", TextOrEmpty(field.Name()),
                   DescriptionText(field.Description()));
    IntrusivePtr_t<BaseDataType_t> array;
    if (consecutive)
    {
      // In EnumStrings, a name's position in the array stands for its value, so only the names are
      // stored.
      IntrusivePtr_t<ArrayUA_t<LocalizedText_t>> strings(new ArrayUA_t<LocalizedText_t>());
      for (const Parameter& field : design->Fields()->Field())
        strings->Append(IntrusivePtr_t<LocalizedText_t>(new LocalizedText_t(TextOrEmpty(field.Name()))));
      array = strings;
    }
    else
    {
      // In EnumValues, each entry carries its own value, display name and description, which
      // allows gaps and any order.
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
  // EnumStrings and EnumValues are standard names of namespace 0; a property read from a file keeps
  // the namespace its browse name has.
  const IntrusivePtr_t<const QualifiedName_t> oldName = property->BrowseName();
  // A new property, or one with no browse name, gets namespace 0; an existing property keeps the
  // namespace index of its current browse name.
  SetBrowseName(asNode, name, created || !oldName.is_set() ? 0 : oldName->NamespaceIndex());
  SetDisplayName(asNode, name);
  SetDescription(asNode, name);
  // The data type and the value rank of 1 (a one-dimensional array) match the array written above.
  property->DataType(Ns0(consecutive ? OpcUaId_LocalizedText : OpcUaId_EnumValueType));
  property->ValueRank(1);
  // The results of the naming and typing calls are not checked; only the value write affects the
  // return.
  return good;
}

// Adds Default Binary, Default XML and Default JSON encoding objects to a structure data type. For
// Binary and XML it also adds a description variable under the namespace's dictionary in the
// matching type system, creating that dictionary if needed. Any failure removes everything made so
// far and returns false.
bool CompilerVerozeva::CreateForStructEncodings(NodeDesign* node, IntrusivePtr_t<INode_t> addressSpaceNode,
                                                int nodeNSIndex, NodeIdType nodeIdType)
{
  DataTypeDesign* design = dynamic_cast<DataTypeDesign*>(node);
  // A negative namespace index skips the step with true, while the enumeration step fails in that
  // case.
  if (!design || !AddressSpaceUtilities_t::NodeDownCast<IDataTypeNode_t>(addressSpaceNode).is_set() ||
      !DerivesFrom(addressSpaceNode, OpcUaId_Structure, m_addressSpace) || nodeNSIndex < 0)
    return true;
  wxLogMessage("%s", "CompilerVerozeva::CreateForStructEncodings");
  const std::string namespaceUri = OPCUtils::GetNamespace(node);
  const uint16_t index = static_cast<uint16_t>(nodeNSIndex);
  // Holds the nodes made for this structure in creation order, so undo can remove them newest
  // first.
  std::vector<NodeId_t> created;
  // Dictionaries this step made: shared once the step succeeds, taken back with it when it fails.
  std::vector<NodeId_t> newDictionaries;
  // Removes this call's own nodes first, then the dictionaries it made; it always returns false so
  // callers can write return undo().
  auto undo = [&]() {
    for (auto it = created.rbegin(); it != created.rend(); ++it)
      m_addressSpace->RemoveNode(*it, true);
    for (auto it = newDictionaries.rbegin(); it != newDictionaries.rend(); ++it)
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
    // An empty name falls back to the id text for the symbolic name and to the display name for
    // the browse name.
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

  // The structure's browse name becomes the name of each description variable.
  const std::string typeName = OPCUtils::GetString(design->BrowseName());
  for (const char* name : {"Default Binary", "Default XML", "Default JSON"})
  {
    wxLogMessage("CompilerVerozeva::CreateForStructEncodings - Processing %s", name);
    // Each encoding, dictionary and description gets a fresh unique id in the data type's
    // namespace.
    const uint32_t id = AddressSpaceUtilities_t::GenerateUniqueNumericIdentifier(index, m_addressSpace);
    NodeId_t objectId;
    objectId.SetNumeric(index, id);
    Status_t status;
    const IntrusivePtr_t<IObjectNode_t> object = m_addressSpace->CreateObject(objectId, status);
    VezavuvoDado::LogResult(wxString::Format("CompilerVerozeva::CreateForStructEncodings:%s New Object NodeId:%d", name,
                                             static_cast<int>(id)),
                            status, false, true);
    // Failing on a later encoding also removes the objects made for earlier encodings.
    if (status.IsBad() || !object.is_set())
      return undo();
    created.push_back(objectId);
    const IntrusivePtr_t<INode_t> asNode(object.get());
    SetDisplayName(asNode, name);
    SetDescription(asNode, name);
    // The encoding names are standard names of namespace 0, whatever the data type's namespace.
    SetBrowseName(asNode, name, 0);
    const std::string idText = std::to_string(id);
    // The object is typed as DataTypeEncodingType and joined to the data type by HasEncoding.
    if (!CreateReference(OpcUaId_HasTypeDefinition, Ns0IdText(OpcUaId_DataTypeEncodingType), 0, NodeIdTypeNumeric,
                         idText, nodeNSIndex, NodeIdTypeNumeric) ||
        !CreateReference(OpcUaId_HasEncoding, idText, nodeNSIndex, NodeIdTypeNumeric, OPCUtils::GetStringId(node),
                         nodeNSIndex, nodeIdType))
      return undo();
    Status_t inverse;
    // A second HasEncoding reference is added directly on the object toward the data type; its
    // status is not checked.
    object->ReferencesCreateReference(Ns0(OpcUaId_HasEncoding), *addressSpaceNode->NodeId(), true, inverse);

    uint32_t typeSystem = 0;
    if (std::string(name) == "Default Binary")
      typeSystem = OpcUaId_OPCBinarySchema_TypeSystem;
    else if (std::string(name) == "Default XML")
      typeSystem = OpcUaId_XmlSchema_TypeSystem;
    // Default JSON has no type system here, so it gets only the object and its references.
    if (!typeSystem)
      continue;
    Status_t found;
    const IntrusivePtr_t<INode_t> system = m_addressSpace->FindNode(Ns0(typeSystem), found);
    // A missing type system node skips the dictionary and description without failing the step.
    if (found.IsBad() || !system.is_set())
      continue;
    // The namespace's dictionary under the type system, shared by all its structures.
    IntrusivePtr_t<INode_t> dictionary;
    IntrusiveList_t<INode_t> dictionaries;
    if (AddressSpaceUtilities_t::GetTargets(system, m_addressSpace, OpcUaId_HasComponent, true, dictionaries).IsGood())
    {
      for (const IntrusivePtr_t<INode_t>& candidate : dictionaries)
      {
        // The dictionary is the first variable component of the type system whose namespace URI
        // equals the data type's.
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
      // The new dictionary uses the namespace URI as its name, display name and description, has a
      // ByteString value, is typed as DataTypeDictionaryType, and sits under the type system in
      // namespace 0.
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
      // The dictionary is shared: it is not taken back with this structure once it is made.
      created.pop_back();
      newDictionaries.push_back(dictionaryNodeId);
      // If the lookup fails, the dictionary is already in newDictionaries, so undo removes it too.
      if (!dictionary.is_set())
        return undo();
    }
    const uint32_t descriptionId = AddressSpaceUtilities_t::GenerateUniqueNumericIdentifier(index, m_addressSpace);
    wxLogMessage(
      "CompilerVerozeva::CreateForStructEncodings Creating struct datatatype variable[new numericId:%d], under "
      "namespace variable[Id:%s] of OPC Binary/XML schema DataType system ",
      static_cast<int>(descriptionId), VezavuvoDado::ExtractNodeId(dictionary->NodeId()));
    // The parent is addressed by the dictionary's own id text, namespace index and identifier
    // type, because the dictionary may have been found rather than made here.
    const IntrusivePtr_t<const NodeId_t> dictionaryNodeId = dictionary->NodeId();
    if (!makeVariable(descriptionId, typeName, typeName, TextOrEmpty(design->Description()), OpcUaId_String,
                      OpcUaId_DataTypeDescriptionType, VezavuvoDado::ExtractNodeId(dictionaryNodeId),
                      dictionaryNodeId->NamespaceIndex(),
                      static_cast<NodeIdType>(static_cast<int>(dictionaryNodeId->NodeIdIdentiferType()))) ||
        !CreateReference(OpcUaId_HasDescription, std::to_string(descriptionId), nodeNSIndex, NodeIdTypeNumeric, idText,
                         nodeNSIndex, NodeIdTypeNumeric))
      return undo();
  }
  // Success also covers encodings whose type system was absent and so got no description.
  return true;
}
