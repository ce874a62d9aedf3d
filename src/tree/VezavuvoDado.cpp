/*
 * Converts values read through the OPC UA SDK into the narrow strings the model document uses,
 * edits the server's namespace array, copies a node's references into a model node, reads the
 * nodeset list file and logs SDK results. The conversion helpers are leaf functions the rest call;
 * ExtractNodeId names reference types, targets and parents alike. ReferenceCopier keeps one Tables
 * object per address space: the constructor snapshots the namespace URIs, Collect fills the node's
 * reference list, and Copy consumes it once per direction, caching reference-type names across
 * nodes. LogResult handles every failure, and RaiseFatal turns a fatal one into a thrown
 * std::string.
 */
#include "tree/VezavuvoDado.h"

#include "tree/CSVRow.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"

#include "model/opc.hxx"

#include "uasdk/ArrayUA_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/IAddressSpace_t.h"
#include "uasdk/ILocalizableText_t.h"
#include "uasdk/INode_t.h"
#include "uasdk/IReference_t.h"
#include "uasdk/IntrusiveList_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/Primitives.h"
#include "uasdk/RuntimeCast.h"
#include "uasdk/StatusCode.h"
#include "uasdk/String_t.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// The namespace array variable of the address space (Server NamespaceArray).
const uint32_t kNamespaceArrayId = uasdk::OpcUaId_Server_NamespaceArray;

} // namespace

// ---------------------------------------------------------------------------------------------
// Conversions

std::string VezavuvoDado::ToStdString(const uasdk::String_t& text)
{
  // A zero or negative length and a null buffer both give an empty string, so the constructor
  // below only ever sees a usable buffer.
  const uasdk::LegacyString_t view = text.ToLegacy();
  if (view.length <= 0 || !view.data)
    return std::string();
  // The bytes are taken as they stand, with no encoding conversion; the length, not a terminator,
  // bounds the copy, so embedded zero bytes are kept.
  return std::string(reinterpret_cast<const char*>(view.data), static_cast<std::size_t>(view.length));
}

std::string VezavuvoDado::LocalizedTextToStdString(const uasdk::IntrusivePtr_t<const uasdk::ILocalizableText_t>& text)
{
  // An unset pointer, a bad status and an unset result all give an empty string, so GetValidName
  // treats all three as no display name and falls back.
  if (!text.is_set())
    return std::string();
  uasdk::Status_t result;
  // Only the text is kept; the locale of the localized text is dropped.
  const uasdk::IntrusivePtr_t<const uasdk::LocalizedText_t> localized = text->GetLocalizedText(result);
  if (result.IsBad() || !localized.is_set())
    return std::string();
  return ToStdString(localized->Text());
}

std::string
VezavuvoDado::ArrayDimensionsToCSV(const uasdk::IntrusivePtr_t<const uasdk::ArrayUA_t<uasdk::UInt32_t>>& dims)
{
  // Example: dimensions {3, 0, 5} give "3,0,5"; an unset element prints as 0, so {3, unset} gives
  // "3,0".
  std::string csv;
  // An unset array gives an empty string, the same as an array with no elements.
  if (!dims.is_set())
    return csv;
  for (uint32_t i = 0; i < dims->Count(); ++i)
  {
    if (i > 0)
      csv += ",";
    const uasdk::IntrusivePtr_t<uasdk::UInt32_t>& element = (*dims)[i];
    csv += std::to_string(element.is_set() ? element->Value() : 0u);
  }
  return csv;
}

int VezavuvoDado::GetNumericId(const uasdk::NodeId_t& nodeId)
{
  uasdk::Status_t result;
  // The id's own namespace index is passed so the lookup is made against the id itself.
  const uint32_t number = nodeId.GetNumericId(nodeId.NamespaceIndex(), result);
  // A bad status gives -1, the same value the pointer overloads return for an unset id or node, so
  // callers test a single sentinel.
  if (result.IsBad())
    return -1;
  return static_cast<int>(number);
}

int VezavuvoDado::GetNumericId(const uasdk::IntrusivePtr_t<const uasdk::NodeId_t>& nodeId)
{
  return nodeId.is_set() ? GetNumericId(*nodeId) : -1;
}

int VezavuvoDado::GetNumericId(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node)
{
  return node.is_set() ? GetNumericId(node->NodeId()) : -1;
}

std::string VezavuvoDado::GetNodeIdAsString(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node)
{
  // Any case where GetNumericId gives -1 is formatted by OPCUtils::ToString like any other number.
  return OPCUtils::ToString(GetNumericId(node));
}

std::string VezavuvoDado::ExtractNodeId(const uasdk::NodeId_t& nodeId)
{
  // Numeric and string identifiers are read directly: the text form would only be cut again.
  switch (nodeId.NodeIdIdentiferType())
  {
  case uasdk::NODEID_IDENTIFIER_NUMERIC:
    // Example: ns=2;i=5001 gives "5001"; the namespace index is never part of the result.
    return std::to_string(nodeId.NumericIdentifier());
  case uasdk::NODEID_IDENTIFIER_STRING:
    return nodeId.StringIdentifier();
  default:
    // Other identifier kinds fall through to the SDK's text form below.
    break;
  }
  uasdk::Status_t result;
  const uasdk::IntrusivePtr_t<uasdk::String_t> text = nodeId.ToUtf8String(result, false);
  if (result.IsBad() || !text.is_set())
    return std::string();
  const std::string whole = ToStdString(*text);
  // Everything after the first '=' is returned, so later '=' characters stay in the result; text
  // with no '=' is returned whole.
  const std::string::size_type equals = whole.find('=');
  return equals == std::string::npos ? whole : whole.substr(equals + 1);
}

std::string VezavuvoDado::ExtractNodeId(const uasdk::IntrusivePtr_t<const uasdk::NodeId_t>& nodeId)
{
  return nodeId.is_set() ? ExtractNodeId(*nodeId) : std::string();
}

std::string VezavuvoDado::ExtractNodeId(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node)
{
  return node.is_set() ? ExtractNodeId(node->NodeId()) : std::string();
}

std::string VezavuvoDado::GetValidName(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node)
{
  // An unset node has no identifier to append, so the bare prefix is returned.
  if (!node.is_set())
    return "ORVA_Empty_";
  std::string name;
  const uasdk::IntrusivePtr_t<const uasdk::QualifiedName_t> browseName = node->BrowseName();
  if (browseName.is_set())
    name = ToStdString(browseName->Name());
  // Each fallback applies when the step before gave an empty string or OPCUtils::NOT_PRESENT, so a
  // node whose browse name is NOT_PRESENT and whose display name is "Motor" is named "Motor".
  if (name.empty() || name == OPCUtils::NOT_PRESENT)
    name = LocalizedTextToStdString(node->DisplayName());
  if (name.empty() || name == OPCUtils::NOT_PRESENT)
    name = "ORVA_Empty_" + ExtractNodeId(node);
  return name;
}

// ---------------------------------------------------------------------------------------------
// Namespaces

int VezavuvoDado::GetNamespaceIndex(const std::string& namespaceUri, const std::map<std::string, int>& namespaceMap)
{
  // The URI must match a key character for character; no normalisation is done.
  const auto found = namespaceMap.find(namespaceUri);
  return found == namespaceMap.end() ? -1 : found->second;
}

std::string VezavuvoDado::GetNamespaceString(int namespaceIndex,
                                             const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace)
{
  // A negative index returns empty before the unsigned comparison below.
  if (!addressSpace.is_set() || namespaceIndex < 0)
    return std::string();
  uasdk::Status_t result;
  const uasdk::IntrusivePtr_t<uasdk::IVariableNode_t> node =
    addressSpace->FindVariableNode(uasdk::NodeIdNumeric_t(0, kNamespaceArrayId), result);
  if (result.IsBad() || !node.is_set())
    return std::string();
  const uasdk::IntrusivePtr_t<const uasdk::DataValue_t> value = node->Value();
  if (!value.is_set())
    return std::string();
  // RuntimeCast gives an unset pointer when the value is not a string array, which ends in an
  // empty string like an out-of-range index.
  const auto uris = uasdk::RuntimeCast<uasdk::ArrayUA_t<uasdk::String_t>>(value->Value());
  if (!uris.is_set() || static_cast<uint32_t>(namespaceIndex) >= uris->Count())
    return std::string();
  const auto& uri = (*uris)[static_cast<uint32_t>(namespaceIndex)];
  // An unset entry inside the array also gives an empty string, so an empty result means either no
  // URI or an index outside the array.
  return uri.is_set() ? ToStdString(*uri) : std::string();
}

uasdk::Status_t VezavuvoDado::AddUriToNamespaceUris(const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace,
                                                    const char* namespaceUri)
{
  // A null C string is refused before the vector is built, since constructing a std::string from
  // null is undefined.
  if (!namespaceUri)
    return uasdk::OpcUa_BadInvalidArgument;
  // Delegates so a single URI goes through the same read, append and one-write path.
  return AddUrisToNamespaceUris(addressSpace, std::vector<std::string>{namespaceUri});
}

uasdk::Status_t VezavuvoDado::AddUrisToNamespaceUris(const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace,
                                                     const std::vector<std::string>& namespaceUris)
{
  if (!addressSpace.is_set())
    return uasdk::OpcUa_BadInvalidArgument;
  uasdk::Status_t result;
  const uasdk::IntrusivePtr_t<uasdk::IVariableNode_t> node =
    addressSpace->FindVariableNode(uasdk::NodeIdNumeric_t(0, kNamespaceArrayId), result);
  // A failure to find or read the array returns OpcUa_BadUnexpectedError with the array as it was;
  // nothing is written until the Value call at the end.
  if (result.IsBad() || !node.is_set())
    return uasdk::OpcUa_BadUnexpectedError;
  const uasdk::IntrusivePtr_t<const uasdk::DataValue_t> value = node->Value();
  if (!value.is_set() || !value->Value().is_set())
    return uasdk::OpcUa_BadUnexpectedError;
  const auto current = uasdk::RuntimeCast<uasdk::ArrayUA_t<uasdk::String_t>>(value->Value());
  if (!current.is_set())
    return uasdk::OpcUa_BadUnexpectedError;

  // The current entries go into a list first, so the new array can be initialised once with the
  // final count.
  uasdk::IntrusiveList_t<uasdk::String_t> uris;
  for (uint32_t i = 0; i < current->Count(); ++i)
  {
    const auto& entry = (*current)[i];
    // One unset entry stops the whole call instead of writing an array with a gap.
    if (!entry.is_set())
      return uasdk::OpcUa_BadUnexpectedError;
    // Each existing URI is placed in a newly allocated String_t made from the entry.
    const uasdk::Status_t added = uris.AddToTail(uasdk::IntrusivePtr_t<uasdk::String_t>(new uasdk::String_t(*entry)));
    if (added.IsBad())
      return added;
  }
  // New URIs go after the existing ones in the given order, so with 3 existing entries {a, b} land
  // at indexes 3 and 4. Duplicates are not checked; a URI already present is appended again.
  for (const std::string& namespaceUri : namespaceUris)
  {
    uasdk::IntrusivePtr_t<uasdk::String_t> uri(new uasdk::String_t());
    // A bad status from CopyFrom or AddToTail returns before the array has been touched.
    result = uri->CopyFrom(namespaceUri);
    if (result.IsBad())
      return result;
    result = uris.AddToTail(uri);
    if (result.IsBad())
      return result;
  }

  uasdk::IntrusivePtr_t<uasdk::ArrayUA_t<uasdk::String_t>> array(new uasdk::ArrayUA_t<uasdk::String_t>());
  // Sized from the list, so every index assigned in the loop below is in range.
  result = array->Initialise(uris.Count());
  if (result.IsBad())
    return result;
  uint32_t index = 0;
  for (const auto& entry : uris)
  {
    if (!entry.is_set())
      return uasdk::OpcUa_BadUnexpectedError;
    (*array)[index++] = entry;
  }
  // A single write replaces the array, so the node is changed at most once per call however many
  // URIs are added.
  uasdk::IntrusivePtr_t<uasdk::DataValue_t> newValue(new uasdk::DataValue_t(array));
  result = node->Value(newValue);
  // Any good status from the write is reported as plain OpcUa_Good.
  return result.IsBad() ? result : uasdk::Status_t(uasdk::OpcUa_Good);
}

// ---------------------------------------------------------------------------------------------
// References

void VezavuvoDado::AddReferencesFromAddressSpace(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node,
                                                 NodeDesign* modelNode, bool forward,
                                                 const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace)
{
  // An unset node, null model node or unset address space leaves the model untouched.
  if (!node.is_set() || !modelNode || !addressSpace.is_set())
    return;
  // A new copier per call rebuilds the namespace snapshot and type-name cache; walks over many
  // nodes keep one ReferenceCopier instead.
  ReferenceCopier(addressSpace).Add(node, modelNode, forward);
}

// State shared by Collect and Copy: the namespace snapshot, the reference-type cache, and scratch
// lists reused from node to node so their storage is kept.
struct ReferenceCopier::Tables
{
  // The names a reference of that type carries: the type's own identifier and the one the
  // reference names it by. Unusable (and never copied) when the type's namespace is not in the table.
  struct TypeNames
  {
    bool usable;
    xml_schema::qname name;
    xml_schema::qname nodeId;
  };

  // Snapshot of the address space's namespace URIs, indexed by namespace index.
  std::vector<std::string> uris;
  // The same URIs as the model's types, each made once and then only copied.
  std::vector<xml_schema::uri> uriNames;
  // One entry longer than uris: the last entry is the empty text used for node ids whose namespace
  // index lies beyond the table.
  std::vector<xml_schema::string> uriTexts;
  // Keyed by the full NodeId; only types that FindNode found are stored, usable or not.
  std::unordered_map<uasdk::NodeId_t, TypeNames, uasdk::NodeIdHash_t> types;
  // The references of the node at hand, read once for both directions.
  ReferenceList references;
  // The model references of one direction, gathered before they go to the front of its list.
  std::vector<std::unique_ptr<Reference>> found;
  // By namespace index: references to nodes there are not copied.
  std::vector<bool> leftOut;

  // An index outside the snapshot returns a static empty string, so callers test empty() for both
  // unknown namespaces and empty URIs.
  const std::string& NamespaceOf(uint16_t index) const
  {
    static const std::string none;
    return index < uris.size() ? uris[index] : none;
  }
};

ReferenceCopier::ReferenceCopier(const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace)
  : m_addressSpace(addressSpace), m_tables(new Tables())
{
  // With an unset address space the tables stay empty; Collect and the three-argument AddBoth then
  // return before Copy runs.
  if (!m_addressSpace.is_set())
    return;
  // The snapshot is taken once; URIs added to the address space later are not seen by this copier.
  m_tables->uris = m_addressSpace->NamespaceUris();
  m_tables->uriNames.reserve(m_tables->uris.size());
  // One slot more than the URIs, for the trailing empty text.
  m_tables->uriTexts.reserve(m_tables->uris.size() + 1);
  for (const std::string& uri : m_tables->uris)
  {
    m_tables->uriNames.emplace_back(uri);
    m_tables->uriTexts.emplace_back(uri);
  }
  // The text for an index beyond the table.
  m_tables->uriTexts.emplace_back(std::string());
}

// Defined here, where Tables is complete, because unique_ptr needs the full type to delete it.
ReferenceCopier::~ReferenceCopier() = default;

// Replaces any earlier set; an index past the vector's end counts as not left out.
void ReferenceCopier::LeaveOut(std::vector<bool> namespaces) { m_tables->leftOut = std::move(namespaces); }

void ReferenceCopier::Add(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node, NodeDesign* modelNode, bool forward)
{
  // Copy runs only after Collect has filled the references and made sure the References element
  // exists.
  if (Collect(node, modelNode))
    Copy(node, *modelNode, m_tables->references, forward);
}

void ReferenceCopier::AddBoth(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node, NodeDesign* modelNode)
{
  if (!Collect(node, modelNode))
    return;
  Copy(node, *modelNode, m_tables->references, true);
  // Forward first, then inverse; since each Copy puts its references at the front, the inverse
  // ones end up before the forward ones.
  Copy(node, *modelNode, m_tables->references, false);
}

void ReferenceCopier::AddBoth(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node, NodeDesign* modelNode,
                              const ReferenceList& references)
{
  // This overload neither reads nor clears the cached reference list; the caller's list is used as
  // given.
  if (!node.is_set() || !modelNode || !m_addressSpace.is_set())
    return;
  if (!modelNode->References().present())
    modelNode->References(ListOfReferences());
  Copy(node, *modelNode, references, true);
  Copy(node, *modelNode, references, false);
}

bool ReferenceCopier::Collect(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node, NodeDesign* modelNode)
{
  // Cleared before the checks, so a failed call leaves no references of an earlier node to be
  // copied.
  m_tables->references.clear();
  if (!node.is_set() || !modelNode || !m_addressSpace.is_set())
    return false;
  // Created before the iterator is fetched, so the element exists even when reading the references
  // fails below.
  if (!modelNode->References().present())
    modelNode->References(ListOfReferences());

  uasdk::Status_t result;
  const uasdk::IntrusivePtr_t<uasdk::IReferenceConstIterator_t> iterator = node->ReferencesGetConstIterator(result);
  if (result.IsBad() || !iterator.is_set())
    return false;
  // The iterator walks the node's own reference list once; it cannot loop.
  for (uasdk::IntrusivePtr_t<const uasdk::IReference_t> reference = iterator->Next(); reference.is_set();
       reference = iterator->Next())
    m_tables->references.push_back(reference);
  return true;
}

void ReferenceCopier::Copy(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node, NodeDesign& modelNode,
                           const ReferenceList& references, bool forward)
{
  Tables& tables = *m_tables;
  const uasdk::IntrusivePtr_t<const uasdk::NodeId_t> ownId = node->NodeId();
  // Every reference copied from this node records the node's identifier and namespace URI as its
  // parent.
  const xml_schema::string parentId(VezavuvoDado::ExtractNodeId(ownId));
  // Indexes beyond the snapshot, and an unset id, clamp to uris.size(), the extra empty entry of
  // uriTexts. Example: with 4 URIs, namespace index 7 gives index 4 and an empty parent namespace.
  const size_t parentIndex =
    ownId.is_set() ? std::min<size_t>(ownId->NamespaceIndex(), tables.uris.size()) : tables.uris.size();
  const xml_schema::string& parentNs = tables.uriTexts[parentIndex];
  // References() is present here: Collect or the three-argument AddBoth created it.
  ListOfReferences::Reference_sequence& list = modelNode.References()->Reference();

  // Each reference found goes to the front of the list, so the last one found leads. They are
  // gathered first and moved in at the end, without a copy each and without shifting the list
  // once per reference.
  std::vector<std::unique_ptr<Reference>>& found = tables.found;
  // Cleared at the start as well as the end, so each call begins with an empty list.
  found.clear();
  for (const uasdk::IntrusivePtr_t<const uasdk::IReference_t>& reference : references)
  {
    // IsInverse equal to forward is the other direction: a forward copy keeps non-inverse
    // references, an inverse copy keeps inverse ones.
    if (reference->IsInverse() == forward)
      continue;
    const uasdk::IntrusivePtr_t<const uasdk::NodeId_t> typeId = reference->TypeId();
    if (!typeId.is_set())
      continue;

    // The reference type is looked up by its full node id, so types with string or GUID
    // identifiers resolve too; a type the address space lacks skips this reference only (and is
    // looked up, and logged, again at its next reference). Lookups that succeed log nothing, so
    // their log text is only made for a failure.
    auto known = tables.types.find(*typeId);
    if (known == tables.types.end())
    {
      uasdk::Status_t typeResult;
      const uasdk::IntrusivePtr_t<uasdk::INode_t> typeNode = m_addressSpace->FindNode(*typeId, typeResult);
      if (typeResult.IsBad() || !typeNode.is_set())
      {
        VezavuvoDado::LogResult(
          wxString::Format("VezavuvoDado::AddReferences() FindNode refTypeId:%s refTypeNSIndex:%d",
                           toWxString(VezavuvoDado::ExtractNodeId(typeId)), static_cast<int>(typeId->NamespaceIndex())),
          typeResult.IsBad() ? typeResult : uasdk::Status_t(uasdk::OpcUa_BadNodeIdUnknown), false, true);
        continue;
      }
      // The type's namespace comes from the snapshot; an empty one marks the cached entry
      // unusable, so later references of that type are skipped with no new lookup.
      const std::string& typeNs = tables.NamespaceOf(typeId->NamespaceIndex());
      // emplace returns the new entry's iterator in first, so known points at the cache entry on
      // both paths.
      known = tables.types
                .emplace(*typeId,
                         Tables::TypeNames{!typeNs.empty(),
                                           xml_schema::qname(typeNs, VezavuvoDado::ExtractNodeId(typeNode->NodeId())),
                                           xml_schema::qname(typeNs, VezavuvoDado::ExtractNodeId(typeId))})
                .first;
    }
    const Tables::TypeNames& type = known->second;
    if (!type.usable)
      continue;

    const uasdk::IntrusivePtr_t<const uasdk::NodeId_t> targetId = reference->TargetNodeId();
    if (!targetId.is_set())
      continue;
    uasdk::Status_t targetResult;
    // Targets are not cached: each reference looks its target up again.
    const uasdk::IntrusivePtr_t<uasdk::INode_t> target = m_addressSpace->FindNode(*targetId, targetResult);
    if (targetResult.IsBad() || !target.is_set())
    {
      VezavuvoDado::LogResult(wxString::Format("VezavuvoDado::AddReferences() FindNode targetRefId:%s",
                                               toWxString(VezavuvoDado::ExtractNodeId(targetId))),
                              targetResult.IsBad() ? targetResult : uasdk::Status_t(uasdk::OpcUa_BadNodeIdUnknown),
                              false, true);
      continue;
    }
    const uint16_t targetIndex = targetId->NamespaceIndex();
    // The NamespaceOf check also proves targetIndex is below uris.size(), keeping the uriNames
    // index below in range. Example: LeaveOut({false, false, true}) drops targets in namespace 2,
    // while index 5 with that 3-entry vector is not left out.
    if (tables.NamespaceOf(targetIndex).empty() || (targetIndex < tables.leftOut.size() && tables.leftOut[targetIndex]))
      continue;

    // The identifier is taken from the found node, and the same qualified name serves as both the
    // target's name and its node id.
    const xml_schema::qname targetName(tables.uriNames[targetIndex], VezavuvoDado::ExtractNodeId(target->NodeId()));
    // The identifier types are the SDK's enum values, cast to int for the model.
    std::unique_ptr<Reference> entry(new Reference(type.name, type.nodeId,
                                                   static_cast<int>(typeId->NodeIdIdentiferType()), targetName,
                                                   targetName, static_cast<int>(targetId->NodeIdIdentiferType())));
    // The stored flag follows the requested direction, which the filter above made match the SDK's
    // IsInverse.
    entry->IsInverse(!forward);
    entry->ParentNodeNS(parentNs);
    entry->ParentNodeId(parentId);
    found.push_back(std::move(entry));
  }
  if (found.empty())
    return;
  // For an empty list, pushing in reverse gives the same order as inserting each at the front.
  // Example: found A, B, C gives C, B, A either way.
  if (list.empty())
  {
    for (auto it = found.rbegin(); it != found.rend(); ++it)
      list.push_back(std::move(*it));
  }
  else
  {
    // Each insert goes to begin, so later entries end up first, matching the reverse push above,
    // and existing entries stay after the new ones.
    for (auto& entry : found)
      list.insert(list.begin(), std::move(entry));
  }
  // Drops the moved-from pointers; the vector keeps its capacity for the next call.
  found.clear();
}

// ---------------------------------------------------------------------------------------------
// Nodeset list

std::string VezavuvoDado::GetNodesetConfigPath()
{
  // Example: an executable at /opt/app/prog gives /opt/app/nodeset/nodesets.cfg, since AppendDir
  // adds the folder and SetFullName replaces the program's file name.
  wxFileName path(wxStandardPaths::Get().GetExecutablePath());
  path.AppendDir("nodeset");
  path.SetFullName("nodesets.cfg");
  return toStdString(path.GetFullPath());
}

std::map<std::string, std::string> VezavuvoDado::GetNodesetURIToFileMap()
{
  return GetNodesetURIToFileMap(GetNodesetConfigPath());
}

std::map<std::string, std::string> VezavuvoDado::GetNodesetURIToFileMap(const std::string& configPath)
{
  std::map<std::string, std::string> uriToFile;
  // A file that cannot be opened logs and returns an empty map, which callers cannot tell from a
  // file with no usable lines.
  std::ifstream file(configPath);
  if (!file.is_open())
  {
    wxLogMessage("VezavuvoDado::GetNodesetURIToFileMap Failed to open nodeset config:%s", toWxString(configPath));
    return uriToFile;
  }
  CSVRow row;
  // Reading stops at the first row the CSVRow extraction fails on.
  while (file >> row)
  {
    // A line without a comma names no file; it is skipped rather than read beyond its fields.
    if (row.Size() < 2)
      continue;
    // Extra fields are ignored, and a URI seen again overwrites its earlier file, so the last line
    // for a URI wins.
    uriToFile[row[0]] = row[1];
  }
  return uriToFile;
}

// ---------------------------------------------------------------------------------------------
// Results

namespace {

// "<prefix><text> result:<code>", the prefix "Error: " for a bad status.
wxString ResultLine(const wxString& text, uasdk::Status_t result)
{
  // Bad OPC UA status codes have the top bit set, so they print as negative numbers.
  return wxString::Format("%s%s result:%d", result.IsBad() ? "Error: " : "", text,
                          static_cast<int>(static_cast<int32_t>(result.Value())));
}

} // namespace

void VezavuvoDado::LogResult(const wxString& text, uasdk::Status_t result, bool fatal, bool onlyOnError)
{
  const bool bad = result.IsBad();
  // Good results are dropped when onlyOnError is set; a good result with fatal set is only logged.
  if (onlyOnError && !bad)
    return;
  // RaiseFatal throws, so the log call below is skipped and the line is logged once, by
  // RaiseFatal.
  if (fatal && bad)
    RaiseFatal(text, result);
  wxLogMessage("%s", ResultLine(text, result));
}

void VezavuvoDado::RaiseFatal(const wxString& text, uasdk::Status_t result)
{
  const wxString line = ResultLine(text, result);
  wxLogMessage("%s", line);
  // The thrown object is a std::string, not a std::exception, so callers catch std::string or use
  // a catch-all to handle it.
  throw toStdString(line);
}
