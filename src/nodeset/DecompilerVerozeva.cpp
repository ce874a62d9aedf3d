/*
 * Turns the address space's nodes into the model design. Convert sets up per-call walk state, adds
 * every top-level reference type first, then every other top-level node by class. Each Add method
 * builds an element, fills its attributes, hands it to the model or to its parent's children list,
 * then copies its references and, for most kinds, walks its children through AddChildren.
 * AddChildren decides which references lead to children through ClassifyReferenceType, which
 * searches the model's reference types. While m_converting is set, reference-type kinds, node
 * names and the namespace array are cached; a walk path stops cycles, and nodes in declined
 * namespaces are left out.
 */
#include "nodeset/DecompilerVerozeva.h"

#include "tree/NodeIdType.h"
#include "tree/NodeType.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/ArrayUA_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/EnumDefinition_t.h"
#include "uasdk/IDataTypeNode_t.h"
#include "uasdk/IMethodNode_t.h"
#include "uasdk/IObjectTypeNode_t.h"
#include "uasdk/IReferenceTypeNode_t.h"
#include "uasdk/IVariableTypeNode_t.h"
#include "uasdk/IntrusiveList_t.h"
#include "uasdk/Method_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/RuntimeCast.h"
#include "uasdk/String_t.h"
#include "uasdk/StructureDefinition_t.h"
#include "uasdk/UnknownStructure_t.h"

#include <wx/log.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <limits>

namespace {

// Reference types whose subtypes the model marks as hierarchical and as property references, as model ids.
const std::string kHierarchicalReferences = std::to_string(uasdk::OpcUaId_HierarchicalReferences);
const std::string kHasProperty = std::to_string(uasdk::OpcUaId_HasProperty);

// Converts UTF-8 text to wxString for the log format arguments.
wxString Wx(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

// A plain cast: the SDK's identifier-type values are used directly as NodeIdType values.
NodeIdType KindOf(const uasdk::NodeId_t& nodeId) { return static_cast<NodeIdType>(nodeId.NodeIdIdentiferType()); }

NodeIdType KindOf(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node)
{
  // An unset node or node id gives NodeIdTypeNotSet rather than a cast value.
  return node.is_set() && node->NodeId().is_set() ? KindOf(*node->NodeId()) : NodeIdTypeNotSet;
}

// The node must be set (it is dereferenced unchecked); a missing browse name gives empty text.
std::string OwnBrowseName(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node)
{
  const uasdk::IntrusivePtr_t<const uasdk::QualifiedName_t> name = node->BrowseName();
  return name.is_set() ? VezavuvoDado::ToStdString(name->Name()) : std::string();
}

// The standard folders of namespace 0 that the model tree shows as fixed folders of its own.
bool IsStandardFolder(const std::string& stringId)
{
  using namespace uasdk;
  // Built once on the first call; ids are compared as decimal text, so a StringId holding the
  // numeric identifier "85" matches the Objects folder entry.
  static const std::string folders[] = {
    std::to_string(OpcUaId_RootFolder),        std::to_string(OpcUaId_ObjectsFolder),
    std::to_string(OpcUaId_TypesFolder),       std::to_string(OpcUaId_ViewsFolder),
    std::to_string(OpcUaId_ObjectTypesFolder), std::to_string(OpcUaId_VariableTypesFolder),
    std::to_string(OpcUaId_DataTypesFolder),   std::to_string(OpcUaId_ReferenceTypesFolder),
    std::to_string(OpcUaId_EventTypesFolder),  std::to_string(OpcUaId_InterfaceTypes)};
  for (const std::string& folder : folders)
  {
    if (stringId == folder)
      return true;
  }
  return false;
}

// VezavuvoDado::LogResult for a bad status only; a good one costs no log text.
void LogIfBad(const char* text, uasdk::Status_t result)
{
  if (result.IsBad())
    VezavuvoDado::LogResult(text, result, false, true);
}

// The value of a double attribute as whole milliseconds, truncated toward zero; values beyond the
// range of int (and NaN) are held at the nearest end (0 for NaN) instead of overflowing.
int TruncateToInt(double value)
{
  if (std::isnan(value))
    return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  // Truncation toward zero: 2.9 gives 2 and -2.9 gives -2; 1e12 was already held at INT_MAX above.
  return static_cast<int>(value);
}

} // namespace

DecompilerVerozeva::DecompilerVerozeva(std::unique_ptr<ModelDesign>& modelHolder,
                                       uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace,
                                       std::map<std::string, int>& namespaceMap)
  : IDecompiler(modelHolder), m_addressSpace(addressSpace), m_namespaceMap(namespaceMap)
{}

DecompilerVerozeva::~DecompilerVerozeva() = default;

// ---------------------------------------------------------------------------------------------
// The walk

bool DecompilerVerozeva::Convert()
{
  wxLogMessage("DecompilerVerozeva::Convert");
  // Without an address space or a model nothing is touched and the call fails.
  if (!m_addressSpace.is_set() || !model)
    return false;

  // The working state lives for this call only, also when a step raises.
  struct WalkState
  {
    // The constructor fills the per-call state and the destructor clears it, so an exception part
    // way through never leaves caches valid for later calls outside a conversion.
    DecompilerVerozeva& self;
    explicit WalkState(DecompilerVerozeva& owner) : self(owner)
    {
      self.ResetWalkState();
      // Read once here; NamespaceOf answers from this copy while m_converting is set.
      self.m_namespaceUris = self.m_addressSpace->NamespaceUris();
      self.m_leftOut.assign(self.m_namespaceUris.size(), false);
      // Without an import record every flag stays false and no namespace is left out.
      for (size_t i = 0; self.m_imports && i < self.m_namespaceUris.size(); ++i)
        self.m_leftOut[i] = self.m_imports->Declined(self.m_namespaceUris[i]);
      // The copier gets the same left-out flags, so references into declined namespaces are
      // handled by it as it is told through LeaveOut.
      self.m_references.reset(new ReferenceCopier(self.m_addressSpace));
      self.m_references->LeaveOut(self.m_leftOut);
      // Set last: the caches in ClassifyReferenceType, FindName and NamespaceOf are used only once
      // this is true.
      self.m_converting = true;
    }
    ~WalkState() { self.ResetWalkState(); }
  } state(*this);

  uasdk::IntrusiveList_t<uasdk::INode_t> nodes;
  m_addressSpace->GetAllNodesAsAList(nodes);
  // An empty address space is a success with the model unchanged.
  if (nodes.IsEmpty())
    return true;

  // Reference types first: the child walk tells hierarchical references by the model's list of
  // reference types, which must be complete before any other node is added.
  for (const auto& entry : nodes)
  {
    const NodePtr node(entry);
    // Only reference types are added here; the second loop passes them over at the REFERENCETYPE
    // case, so each is added once.
    if (node->NodeClass() == uasdk::OPCUA_NODECLASS_REFERENCETYPE && !LeftOut(node) && IsTopLevel(node))
      AddReferenceType(node);
  }

  for (const auto& entry : nodes)
  {
    const NodePtr node(entry);
    // Components of other nodes reach the model only through their parent's child walk, not here.
    if (LeftOut(node) || !IsTopLevel(node))
      continue;
    const uasdk::NodeClass_t nodeClass = node->NodeClass();
    switch (nodeClass)
    {
    case uasdk::OPCUA_NODECLASS_OBJECT:
      AddObject(node, nullptr);
      break;
    case uasdk::OPCUA_NODECLASS_VARIABLE:
      AddVariable(node, nullptr);
      break;
    case uasdk::OPCUA_NODECLASS_METHOD:
      AddMethod(node, nullptr);
      break;
    case uasdk::OPCUA_NODECLASS_OBJECTTYPE:
      AddObjectType(node);
      break;
    case uasdk::OPCUA_NODECLASS_VARIABLETYPE:
      AddVariableType(node);
      break;
    case uasdk::OPCUA_NODECLASS_REFERENCETYPE:
      break;
    case uasdk::OPCUA_NODECLASS_DATATYPE:
      AddDataType(node);
      break;
    default:
      // Node classes without a case here, such as views, are logged and not converted.
      wxLogMessage("DecompilerVerozeva::Convert WARNING - browseName:%s Unknown NodeClass_t:%d",
                   Wx(OwnBrowseName(node)), static_cast<int>(nodeClass));
      break;
    }
  }
  return true;
}

DecompilerVerozeva::ReferenceList DecompilerVerozeva::ReadReferences(const NodePtr& node)
{
  ReferenceList references;
  // Empty when the node is unset or its iterator cannot be had; otherwise every reference in
  // iterator order.
  if (!node.is_set())
    return references;
  uasdk::Status_t result;
  const uasdk::IntrusivePtr_t<uasdk::IReferenceConstIterator_t> iterator = node->ReferencesGetConstIterator(result);
  if (!iterator.is_set())
    return references;
  // Only a starting capacity; longer lists still grow.
  references.reserve(16);
  for (uasdk::IntrusivePtr_t<const uasdk::IReference_t> reference = iterator->Next(); reference.is_set();
       reference = iterator->Next())
    references.push_back(reference);
  return references;
}

namespace {

// The first of the references of that standard type in that direction, as
// AddressSpaceUtilities_t::GetReference finds it; unset when there is none.
uasdk::IntrusivePtr_t<const uasdk::IReference_t> FindReference(const DecompilerVerozeva::ReferenceList& references,
                                                               uint32_t referenceTypeId, bool forward)
{
  // Matches only a namespace-0 numeric type equal to the requested id; a subtype of that reference
  // type is not matched. forward true asks for a non-inverse reference.
  const uasdk::NodeIdNumeric_t typeId(0, referenceTypeId);
  for (const auto& reference : references)
  {
    const uasdk::IntrusivePtr_t<const uasdk::NodeId_t> type = reference->TypeId();
    if (type.is_set() && *type == typeId && reference->IsInverse() == !forward)
      return reference;
  }
  return uasdk::IntrusivePtr_t<const uasdk::IReference_t>();
}

} // namespace

bool DecompilerVerozeva::LeftOut(const NodePtr& node) const
{
  // A node without an id is never left out.
  if (!node->NodeId().is_set())
    return false;
  const uint16_t index = node->NodeId()->NamespaceIndex();
  // An index past the flags, and every node outside a conversion (the flags are then cleared),
  // counts as kept.
  return index < m_leftOut.size() && m_leftOut[index];
}

bool DecompilerVerozeva::IsTopLevel(const NodePtr& node)
{
  // No node or no address space: not top level, so Convert skips it.
  if (!node.is_set() || !m_addressSpace.is_set())
    return false;
  uasdk::Status_t result;
  const uasdk::IntrusivePtr_t<uasdk::IReferenceConstIterator_t> iterator = node->ReferencesGetConstIterator(result);
  if (!iterator.is_set())
    return result.IsGood();
  // An inverse HasComponent reference makes the node a component of another one, as long as that
  // other node is in the address space.
  const uasdk::NodeIdNumeric_t hasComponent(0, uasdk::OpcUaId_HasComponent);
  for (uasdk::IntrusivePtr_t<const uasdk::IReference_t> reference = iterator->Next(); reference.is_set();
       reference = iterator->Next())
  {
    if (!reference->IsInverse())
      continue;
    const uasdk::IntrusivePtr_t<const uasdk::NodeId_t> typeId = reference->TypeId();
    // Only exact HasComponent counts: a node held by HasProperty or Organizes, or by a
    // HasComponent subtype, stays top level here.
    if (!typeId.is_set() || *typeId != hasComponent)
      continue;
    const uasdk::IntrusivePtr_t<const uasdk::NodeId_t> parentId = reference->TargetNodeId();
    if (!parentId.is_set())
      continue;
    uasdk::Status_t found;
    // A parent named by the reference but missing from the address space does not make the node a
    // component.
    if (m_addressSpace->FindNode(*parentId, found).is_set())
      return false;
  }
  return true;
}

namespace {

// Puts the children appended to a node's lists since it was made before the ones they held then,
// the last appended first: the order that inserting each at the front gives. Only the lists'
// pointers move; the children stay where they are.
class ChildOrder
{
public:
  // Records how many objects, variables, properties and methods the parent held; without a
  // children list the counts stay 0, so everything found later counts as new.
  explicit ChildOrder(NodeDesign* parent) : m_parent(parent)
  {
    if (parent->Children().present())
    {
      ListOfChildren& children = *parent->Children();
      m_sizes = {children.Object().size(), children.Variable().size(), children.Property().size(),
                 children.Method().size()};
    }
  }
  ~ChildOrder()
  {
    // Runs when AddChildren returns, also on an exception.
    if (!m_parent->Children().present())
      return;
    ListOfChildren& children = *m_parent->Children();
    Reorder(children.Object(), m_sizes[0]);
    Reorder(children.Variable(), m_sizes[1]);
    Reorder(children.Property(), m_sizes[2]);
    Reorder(children.Method(), m_sizes[3]);
  }

private:
  template <class Sequence>
  static void Reorder(Sequence& list, size_t before)
  {
    // Nothing appended: the list is left as it was.
    if (list.size() <= before)
      return;
    // Example: held [A,B], appended C,D,E gives [A,B,C,D,E]; reversing the tail gives [A,B,E,D,C];
    // rotating gives [E,D,C,A,B], the same as inserting each at the front.
    const auto first = list.begin().base();
    const auto held = first + static_cast<long>(before);
    std::reverse(held, list.end().base());
    std::rotate(first, held, list.end().base());
  }

  NodeDesign* m_parent;
  std::array<size_t, 4> m_sizes{};
};

} // namespace

void DecompilerVerozeva::AddChildren(const NodePtr& node, NodeDesign* parent)
{
  if (!node.is_set() || !parent || !node->NodeId().is_set())
    return;
  // Reads the node's references itself; the other overload reuses a list the caller already read.
  AddChildren(node, ReadReferences(node), parent);
}

void DecompilerVerozeva::AddChildren(const NodePtr& node, const ReferenceList& references, NodeDesign* parent)
{
  // No references means no children.
  if (!node.is_set() || !parent || !node->NodeId().is_set() || references.empty())
    return;

  // The node stays on the path while its children are walked; a child that is already on the path
  // would be added below itself again and again.
  const uasdk::NodeId_t ownId = *node->NodeId();
  // entered is false when the node is already on the path; then Leave does not erase it, so the
  // outer call that put it there keeps it.
  const bool entered = m_walkPath.insert(ownId).second;
  struct Leave
  {
    std::unordered_set<uasdk::NodeId_t, uasdk::NodeIdHash_t>& path;
    const uasdk::NodeId_t& id;
    bool entered;
    ~Leave()
    {
      if (entered)
        path.erase(id);
    }
  } leave{m_walkPath, ownId, entered};

  // Each child found goes before those found earlier, so the last one found leads. They are
  // appended while the walk goes on and put in that order at the end, without shifting each
  // list once per child.
  ChildOrder order(parent);

  for (const uasdk::IntrusivePtr_t<const uasdk::IReference_t>& reference : references)
  {
    // Only forward references lead from a parent to its children.
    if (reference->IsInverse())
      continue;
    const uasdk::IntrusivePtr_t<const uasdk::NodeId_t> typeId = reference->TypeId();
    // A reference whose type node cannot be resolved is skipped even when its type id is known.
    if (!typeId.is_set() || !reference->Type().is_set())
      continue;
    const std::pair<bool, bool> kind = ClassifyReferenceType(*typeId);
    // first tells a hierarchical reference; second tells a property reference, and is only true
    // together with first.
    if (!kind.first)
      continue;
    const NodePtr target(reference->TargetNode());
    if (!target.is_set() || !target->NodeId().is_set())
      continue;
    const uasdk::NodeClass_t targetClass = target->NodeClass();
    // Only variables, methods and objects become children; an Organizes reference to a type, for
    // instance, is ignored.
    if ((targetClass != uasdk::OPCUA_NODECLASS_VARIABLE && targetClass != uasdk::OPCUA_NODECLASS_METHOD &&
         targetClass != uasdk::OPCUA_NODECLASS_OBJECT) ||
        LeftOut(target))
      continue;
    // Example: A HasComponent B and B HasComponent A; walking A reaches B, then A again, which is
    // on the path and is logged and skipped.
    if (m_walkPath.count(*target->NodeId()) != 0)
    {
      wxLogMessage("DecompilerVerozeva::AddChildren WARNING - nodeId:%s browseName:%s is its own ancestor; "
                   "not added below itself again.",
                   Wx(target->NodeId()->ToString()), Wx(OwnBrowseName(target)));
      continue;
    }
    switch (targetClass)
    {
    case uasdk::OPCUA_NODECLASS_VARIABLE:
      // A variable reached through HasProperty or one of its subtypes becomes a property;
      // otherwise AddVariable, which still drops it when it has an inverse HasProperty.
      if (kind.second)
        AddProperty(target, parent);
      else
        AddVariable(target, parent);
      break;
    case uasdk::OPCUA_NODECLASS_METHOD:
      AddMethod(target, parent);
      break;
    default:
      AddObject(target, parent);
      break;
    }
  }
}

std::pair<bool, bool> DecompilerVerozeva::ClassifyReferenceType(const uasdk::NodeId_t& typeId)
{
  // The id cache answers repeat lookups during a conversion without building the namespace and
  // text key.
  if (m_converting)
  {
    const auto known = m_referenceTypeKindsById.find(typeId);
    if (known != m_referenceTypeKindsById.end())
      return known->second;
  }
  // A reference type with another kind of identifier stands as "0", which names no type.
  const std::string idText = typeId.NodeIdIdentiferType() == uasdk::NODEID_IDENTIFIER_NUMERIC
                               ? std::to_string(typeId.NumericIdentifier())
                               : std::string("0");
  const std::string namespaceUri = NamespaceOf(typeId);
  const auto key = std::make_pair(namespaceUri, idText);
  const auto known = m_referenceTypeKinds.find(key);
  if (known != m_referenceTypeKinds.end())
  {
    if (m_converting)
      m_referenceTypeKindsById.emplace(typeId, known->second);
    return known->second;
  }

  std::pair<bool, bool> kind(false, false);
  // A namespace index past the array gives an empty URI and the kind (false, false): no children
  // through that type.
  if (!namespaceUri.empty())
  {
    // A stand-in for the reference type whose base type is the type itself, so the search starts
    // at the model's own element for it and follows its base types.
    ReferenceTypeDesign stand;
    // A temporary element whose base type is its own id, so IsSameBaseTypeAncestor starts at the
    // model's element for that type and follows its base types.
    stand.StringId(idText);
    stand.NodeIdType(static_cast<int>(KindOf(typeId)));
    OPCUtils::SetSymName(&stand, "DummyValueJustToSetNodeNamespace", namespaceUri);
    OPCUtils::SetBaseType(&stand, idText, namespaceUri, KindOf(typeId));
    const char* opcua = OPCUtils::OPCUA_NAMESPACE_URI.c_str();
    kind.first = OPCUtils::IsSameBaseTypeAncestor(model.get(), &stand, kHierarchicalReferences.c_str(), opcua,
                                                  NodeTypeReferenceType);
    // The property test runs only for hierarchical types.
    kind.second = kind.first && OPCUtils::IsSameBaseTypeAncestor(model.get(), &stand, kHasProperty.c_str(), opcua,
                                                                 NodeTypeReferenceType);
  }
  // The model's reference types do not change during a conversion (they are all added first).
  if (m_converting)
  {
    // Outside a conversion nothing is cached, so a later change of the model's reference types is
    // seen by the next call.
    m_referenceTypeKinds.emplace(key, kind);
    m_referenceTypeKindsById.emplace(typeId, kind);
  }
  return kind;
}

const DecompilerVerozeva::NodeName* DecompilerVerozeva::FindName(const uasdk::NodeId_t& nodeId)
{
  // During a conversion each node's name is made once and its address handed out from the cache.
  if (m_converting)
  {
    const auto known = m_nodeNames.find(nodeId);
    if (known != m_nodeNames.end())
      return &known->second;
  }
  uasdk::Status_t result;
  const NodePtr node(m_addressSpace->FindNode(nodeId, result));
  if (result.IsBad() || !node.is_set())
    return nullptr;
  const std::string id = VezavuvoDado::ExtractNodeId(node);
  // empty marks a node whose extracted identifier is empty; callers then clear the element's type
  // rather than set an empty name.
  NodeName name{xml_schema::qname(NamespaceOf(node), id), id.empty(), static_cast<int>(KindOf(node))};
  // The address space does not change during a conversion: the node found stays the same.
  if (m_converting)
    return &m_nodeNames.emplace(nodeId, std::move(name)).first->second;
  // Outside a conversion the name lives in m_lastName and is valid only until the next FindName
  // call or reset.
  m_lastName.reset(new NodeName(std::move(name)));
  return m_lastName.get();
}

void DecompilerVerozeva::ResetWalkState()
{
  // Clears all caches and flags; with m_converting false the lookup methods go to the address
  // space again.
  m_walkPath.clear();
  m_referenceTypeKinds.clear();
  m_referenceTypeKindsById.clear();
  m_nodeNames.clear();
  m_lastName.reset();
  m_namespaceUris.clear();
  m_leftOut.clear();
  m_references.reset();
  m_converting = false;
}

std::string DecompilerVerozeva::NamespaceOf(const uasdk::NodeId_t& nodeId)
{
  // During a conversion the namespace array is read once; it cannot change while the walk runs.
  if (m_converting)
  {
    const size_t index = nodeId.NamespaceIndex();
    // An index past the array read at the start gives an empty URI.
    return index < m_namespaceUris.size() ? m_namespaceUris[index] : std::string();
  }
  // Outside a conversion the namespace array is read on each call.
  return VezavuvoDado::GetNamespaceString(nodeId.NamespaceIndex(), m_addressSpace);
}

std::string DecompilerVerozeva::NamespaceOf(const NodePtr& node)
{
  return node.is_set() && node->NodeId().is_set() ? NamespaceOf(*node->NodeId()) : std::string();
}

void DecompilerVerozeva::SetCommon(const NodePtr& node, NodeDesign& element, const std::string& namespaceUri,
                                   const std::string& validName)
{
  // Sets only the id, its kind and the symbolic name; callers set the browse name separately, some
  // from the valid name and some from the node's own browse name.
  element.StringId(std::unique_ptr<xml_schema::string>(new xml_schema::string(VezavuvoDado::ExtractNodeId(node))));
  element.NodeIdType(static_cast<int>(KindOf(node)));
  OPCUtils::SetSymName(&element, validName, namespaceUri);
}

void DecompilerVerozeva::AddReferences(const NodePtr& node, const ReferenceList& references, NodeDesign* element)
{
  // During a conversion the copier reuses the list already read for this node.
  if (m_references)
  {
    m_references->AddBoth(node, element, references);
    return;
  }
  AddReferences(node, element);
}

void DecompilerVerozeva::AddReferences(const NodePtr& node, NodeDesign* element)
{
  if (m_references)
  {
    m_references->AddBoth(node, element);
    return;
  }
  // Outside a conversion the references are read from the address space, once with true and once
  // with false.
  VezavuvoDado::AddReferencesFromAddressSpace(node, element, true, m_addressSpace);
  VezavuvoDado::AddReferencesFromAddressSpace(node, element, false, m_addressSpace);
}

namespace {

// The texts are handed over to the element, not copied into it.
void SetTexts(const uasdk::IntrusivePtr_t<const uasdk::INode_t>& node, NodeDesign& element)
{
  // Only the text is kept, in a new LocalizedText; the node must be set.
  element.DisplayName(
    std::unique_ptr<LocalizedText>(new LocalizedText(VezavuvoDado::LocalizedTextToStdString(node->DisplayName()))));
  element.Description(
    std::unique_ptr<LocalizedText>(new LocalizedText(VezavuvoDado::LocalizedTextToStdString(node->Description()))));
}

ListOfChildren& ChildrenOf(NodeDesign* parent)
{
  // The children list is created on the first child, so parents without children keep none.
  if (!parent->Children().present())
    parent->Children(ListOfChildren());
  return *parent->Children();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Types

void DecompilerVerozeva::SetBaseType(const NodePtr& node, TypeDesign* type)
{
  if (!node.is_set() || !type)
    return;
  uasdk::Status_t result;
  // The HasSubtype reference is taken with false, that is inverse, which leads to the supertype; a
  // type without one keeps no base type.
  const uasdk::IntrusivePtr_t<const uasdk::IReference_t> reference =
    uasdk::AddressSpaceUtilities_t::GetReference(*node, uasdk::OpcUaId_HasSubtype, false, result);
  if (result.IsBad() || !reference.is_set())
    return;
  const NodePtr superType(reference->TargetNode());
  if (!superType.is_set())
    return;
  OPCUtils::SetBaseType(type, VezavuvoDado::ExtractNodeId(superType), NamespaceOf(superType), KindOf(superType));
}

void DecompilerVerozeva::AddObjectType(const NodePtr& node)
{
  const std::string namespaceUri = NamespaceOf(node);
  const std::string validName = VezavuvoDado::GetValidName(node);
  const auto typeNode = uasdk::AddressSpaceUtilities_t::NodeDownCast<uasdk::IObjectTypeNode_t>(node);

  std::unique_ptr<ObjectTypeDesign> owned(new ObjectTypeDesign());
  ObjectTypeDesign& element = *owned;
  SetCommon(node, element, namespaceUri, validName);
  SetBaseType(node, &element);
  // Object types take the node's own browse name; variable, reference and data types take the
  // valid name.
  OPCUtils::SetBrowseName(&element, OwnBrowseName(node));
  SetTexts(node, element);
  SetWriteMask(node, &element);
  // When the down-cast fails the type is written as not abstract.
  element.IsAbstract(typeNode.is_set() && typeNode->IsAbstract());

  // Ownership of the same object passes to the model, so element and held still name it and the
  // children below are added to the model's element.
  model->ObjectType().push_back(std::move(owned));
  ObjectTypeDesign& held = element;
  AddChildren(node, &held);
  AddReferences(node, &held);
}

void DecompilerVerozeva::AddVariableType(const NodePtr& node)
{
  const std::string namespaceUri = NamespaceOf(node);
  const std::string validName = VezavuvoDado::GetValidName(node);
  const auto typeNode = uasdk::AddressSpaceUtilities_t::NodeDownCast<uasdk::IVariableTypeNode_t>(node);

  std::unique_ptr<VariableTypeDesign> owned(new VariableTypeDesign());
  VariableTypeDesign& element = *owned;
  SetCommon(node, element, namespaceUri, validName);
  SetBaseType(node, &element);
  OPCUtils::SetBrowseName(&element, validName);
  SetTexts(node, element);
  SetWriteMask(node, &element);
  element.IsAbstract(typeNode.is_set() && typeNode->IsAbstract());
  // Copies data type, value rank, dimensions and default value as for variables.
  if (typeNode.is_set())
    SetModelVarPropAttributes(element, typeNode);

  model->VariableType().push_back(std::move(owned));
  VariableTypeDesign& held = element;
  AddChildren(node, &held);
  AddReferences(node, &held);
}

void DecompilerVerozeva::AddReferenceType(const NodePtr& node)
{
  const std::string namespaceUri = NamespaceOf(node);
  const std::string validName = VezavuvoDado::GetValidName(node);
  const auto typeNode = uasdk::AddressSpaceUtilities_t::NodeDownCast<uasdk::IReferenceTypeNode_t>(node);

  std::unique_ptr<ReferenceTypeDesign> owned(new ReferenceTypeDesign());
  ReferenceTypeDesign& element = *owned;
  SetCommon(node, element, namespaceUri, validName);
  SetBaseType(node, &element);
  OPCUtils::SetBrowseName(&element, validName);
  SetTexts(node, element);
  SetWriteMask(node, &element);
  element.IsAbstract(typeNode.is_set() && typeNode->IsAbstract());
  // Symmetric is carried over, so that an update of the type does not turn a symmetric reference
  // type into a one-way one.
  if (typeNode.is_set())
    element.Symmetric(typeNode->Symmetric());

  model->ReferenceType().push_back(std::move(owned));
  ReferenceTypeDesign& held = element;
  // Set after the type is in the model; only the inverse name's text is kept, its locale is
  // dropped.
  if (typeNode.is_set() && typeNode->InverseName().is_set())
  {
    uasdk::Status_t result;
    const uasdk::IntrusivePtr_t<const uasdk::LocalizedText_t> inverse =
      typeNode->InverseName()->GetLocalizedText(result);
    if (result.IsGood() && inverse.is_set())
      held.InverseName(LocalizedText(VezavuvoDado::ToStdString(inverse->Text())));
  }
  AddReferences(node, &held);
}

void DecompilerVerozeva::AddDataType(const NodePtr& node)
{
  const std::string namespaceUri = NamespaceOf(node);
  const std::string validName = VezavuvoDado::GetValidName(node);
  const auto typeNode = uasdk::AddressSpaceUtilities_t::NodeDownCast<uasdk::IDataTypeNode_t>(node);

  std::unique_ptr<DataTypeDesign> owned(new DataTypeDesign());
  DataTypeDesign& element = *owned;
  SetCommon(node, element, namespaceUri, validName);
  OPCUtils::SetBrowseName(&element, validName);
  SetTexts(node, element);
  SetWriteMask(node, &element);
  element.IsAbstract(typeNode.is_set() && typeNode->IsAbstract());
  // Base type is set after IsAbstract here, unlike the other types; order has no effect on the
  // result.
  SetBaseType(node, &element);

  model->DataType().push_back(std::move(owned));
  DataTypeDesign& held = element;
  // A fields list is always made, so a data type that is neither enumeration nor structure carries
  // an empty one.
  held.Fields(ListOfFields());
  ListOfFields::Field_sequence& fields = held.Fields()->Field();

  const uasdk::NodeId_t& ownId = *node->NodeId();
  // Both tests follow the data type's supertypes in the address space; when neither holds, no
  // fields are read.
  const bool isEnumeration = uasdk::AddressSpaceUtilities_t::IsDataTypeAaChildOfB(
    ownId, uasdk::NodeIdNumeric_t(0, uasdk::OpcUaId_Enumeration), m_addressSpace);
  const bool isStructure = uasdk::AddressSpaceUtilities_t::IsDataTypeAaChildOfB(
    ownId, uasdk::NodeIdNumeric_t(0, uasdk::OpcUaId_Structure), m_addressSpace);

  auto readDefinition = [&](const char* what) -> uasdk::IntrusivePtr_t<const uasdk::DataTypeDefinition_t> {
    uasdk::Status_t result;
    uasdk::IntrusivePtr_t<const uasdk::DataTypeDefinition_t> definition;
    // The definition is read with an empty locale list.
    if (typeNode.is_set())
      definition = typeNode->DataTypeDefinition(uasdk::ArrayUA_t<uasdk::String_t>(), result);
    else
      result = uasdk::OpcUa_BadNodeClassInvalid;
    if (result.IsBad())
      VezavuvoDado::LogResult(
        wxString::Format("DecompilerVerozeva::AddDataType %s nodesetDataType->DataTypeDefinition", what), result, false,
        true);
    if (result.IsBad() || !definition.is_set())
    {
      wxLogMessage("DecompilerVerozeva::AddDataType processing %s DataTypeDefinition failed.", what);
      return uasdk::IntrusivePtr_t<const uasdk::DataTypeDefinition_t>();
    }
    return definition;
  };

  if (isEnumeration)
  {
    const auto definition = readDefinition("Enumeration");
    if (definition.is_set())
    {
      // A definition that is not an enum definition is logged and gives no fields.
      const auto enumeration = uasdk::RuntimeCast<uasdk::EnumDefinition_t>(definition);
      if (!enumeration.is_set())
      {
        wxLogMessage("DecompilerVerozeva::AddDataType Enumeration field is not set");
      }
      else
      {
        const uasdk::ArrayUA_t<uasdk::EnumField_t>& values = enumeration->Fields();
        for (uint32_t i = 0; i < values.Count(); ++i)
        {
          const auto& value = values[i];
          if (!value.is_set())
            continue;
          Parameter parameter;
          parameter.Name(VezavuvoDado::ToStdString(value->Name()));
          parameter.Description(LocalizedText(VezavuvoDado::ToStdString(value->Description().Text())));
          // The model holds 32-bit values: the low 32 bits of the 64-bit value.
          parameter.Identifier(static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value->Value()))));
          fields.push_back(parameter);
        }
      }
    }
  }

  if (isStructure)
  {
    const auto definition = readDefinition("Structure");
    if (definition.is_set())
    {
      const auto structure = uasdk::RuntimeCast<uasdk::StructureDefinition_t>(definition);
      if (!structure.is_set())
      {
        wxLogMessage("DecompilerVerozeva::AddDataType Structure field is not set");
      }
      else
      {
        const uasdk::ArrayUA_t<uasdk::StructureField_t>& members = structure->Fields();
        for (uint32_t i = 0; i < members.Count(); ++i)
        {
          const auto& member = members[i];
          if (!member.is_set())
            continue;
          Parameter parameter;
          parameter.Name(VezavuvoDado::ToStdString(member->Name()));
          parameter.Description(LocalizedText(VezavuvoDado::ToStdString(member->Description().Text())));
          const uasdk::IntrusivePtr_t<const uasdk::NodeId_t> dataTypeId = member->DataType();
          uasdk::Status_t found;
          // A field data type found in the address space is named from that node.
          const NodePtr dataType(m_addressSpace->FindNode(dataTypeId, found));
          if (found.IsGood() && dataType.is_set())
          {
            OPCUtils::SetDataType(&parameter, VezavuvoDado::ExtractNodeId(dataType), NamespaceOf(dataType),
                                  KindOf(dataType));
          }
          else if (dataTypeId.is_set())
          {
            // The field stays, with the data type as the definition names it: leaving it out would
            // change the structure's layout the next time it is written.
            wxLogMessage("DecompilerVerozeva::AddDataType WARNING - structure:%s field:%s data type:%s is not in "
                         "the address space.",
                         Wx(validName), Wx(VezavuvoDado::ToStdString(member->Name())), Wx(dataTypeId->ToString()));
            OPCUtils::SetDataType(&parameter, VezavuvoDado::ExtractNodeId(dataTypeId), NamespaceOf(*dataTypeId),
                                  KindOf(*dataTypeId));
          }
          // The value rank goes through its text form into the model's ValueRank.
          parameter.ValueRank(ValueRank(OPCUtils::ValueRankToString(member->ValueRank())));
          parameter.ArrayDimensions(VezavuvoDado::ArrayDimensionsToCSV(member->ArrayDimensions()));
          fields.push_back(parameter);
        }
      }
    }
  }

  AddReferences(node, &held);
  AddChildren(node, &held);
}

// ---------------------------------------------------------------------------------------------
// Instances

void DecompilerVerozeva::SetTypeDefinition(const NodePtr& node, InstanceDesign* instance)
{
  if (!node.is_set() || !instance)
    return;
  // Reads the node's references itself; the other overload reuses a list the caller already read.
  SetTypeDefinition(ReadReferences(node), instance);
}

void DecompilerVerozeva::SetTypeDefinition(const ReferenceList& references, InstanceDesign* instance)
{
  if (!instance)
    return;
  const uasdk::IntrusivePtr_t<const uasdk::IReference_t> reference =
    FindReference(references, uasdk::OpcUaId_HasTypeDefinition, true);
  if (!reference.is_set())
    return;
  const uasdk::IntrusivePtr_t<const uasdk::NodeId_t> typeId = reference->TargetNodeId();
  if (!typeId.is_set())
    return;
  const NodeName* type = FindName(*typeId);
  // A type id not in the address space leaves the instance unchanged.
  if (!type)
    return;
  // As OPCUtils::SetTypeDef, from the name made once.
  if (type->empty)
  {
    instance->TypeDefinition().reset();
    instance->TypeDefinitionNodeId().reset();
    return;
  }
  instance->TypeDefinition(type->name);
  instance->TypeDefinitionNodeId(type->name);
  // The qname made by FindName serves both TypeDefinition and TypeDefinitionNodeId.
  instance->TypeDefinitionNodeIdType(type->kind);
}

void DecompilerVerozeva::AddObject(const NodePtr& node, NodeDesign* parent)
{
  // Child objects skip this test; their parent decides.
  if (!parent && !OPCUtils::DEBUG_ACCESS)
  {
    // Outside debug mode only the objects organized by the Objects folder stand at top level.
    uasdk::Status_t result;
    const NodePtr organizer(
      uasdk::AddressSpaceUtilities_t::GetTarget(node, m_addressSpace, uasdk::OpcUaId_Organizes, false, result));
    if (result.IsBad() || !organizer.is_set() || !organizer->NodeId().is_set())
      return;
    const uasdk::NodeId_t& organizerId = *organizer->NodeId();
    // Both the numeric id and namespace index 0 must match: an object organized only by another
    // folder is not converted at top level.
    if (organizerId.GetNumericId(organizerId.NamespaceIndex()) != uasdk::OpcUaId_ObjectsFolder ||
        organizerId.NamespaceIndex() != 0)
      return;
  }

  const std::string namespaceUri = NamespaceOf(node);
  const std::string validName = VezavuvoDado::GetValidName(node);
  std::unique_ptr<ObjectDesign> owned(new ObjectDesign());
  ObjectDesign& element = *owned;
  element.StringId(VezavuvoDado::ExtractNodeId(node));
  element.NodeIdType(static_cast<int>(KindOf(node)));
  SetWriteMask(node, &element);
  // Standard folders are dropped after the id is known, also when reached as children, so their
  // subtrees are not walked from there; the element is freed on return.
  if (namespaceUri == OPCUtils::OPCUA_NAMESPACE_URI && IsStandardFolder(*element.StringId()))
    return;
  OPCUtils::SetSymName(&element, validName, namespaceUri);
  OPCUtils::SetBrowseName(&element, OwnBrowseName(node));
  SetTexts(node, element);
  // Read once and shared by the type definition, the reference copy and the child walk.
  const ReferenceList references = ReadReferences(node);
  SetTypeDefinition(references, &element);

  ObjectDesign* held = nullptr;
  if (parent)
  {
    ListOfChildren::Object_sequence& objects = ChildrenOf(parent).Object();
    objects.push_back(std::move(owned));
    held = &element;
  }
  else
  {
    model->Object().push_back(std::move(owned));
    held = &element;
  }
  AddReferences(node, references, held);
  AddChildren(node, references, held);
}

void DecompilerVerozeva::AddVariable(const NodePtr& node, NodeDesign* parent)
{
  // A property is converted only by its owner's child walk, as a property.
  const ReferenceList references = ReadReferences(node);
  // A variable held by exact HasProperty is dropped here even when reached from a parent through
  // another reference.
  if (FindReference(references, uasdk::OpcUaId_HasProperty, false).is_set())
    return;

  // The alias is only logged; nothing of it goes into the model.
  if (node->Alias().is_set())
    wxLogMessage("Node Alias is:%s", Wx(VezavuvoDado::ExtractNodeId(node->Alias())));

  const std::string namespaceUri = NamespaceOf(node);
  const std::string validName = VezavuvoDado::GetValidName(node);
  std::unique_ptr<VariableDesign> owned(new VariableDesign());
  VariableDesign& element = *owned;
  SetCommon(node, element, namespaceUri, validName);
  OPCUtils::SetBrowseName(&element, validName);
  SetTexts(node, element);
  SetTypeDefinition(references, &element);
  SetWriteMask(node, &element);
  const auto variable = uasdk::AddressSpaceUtilities_t::NodeDownCast<uasdk::IVariableNode_t>(node);
  if (variable.is_set())
  {
    SetModelVarPropAttributes(element, variable);
    SetVarPropInstanceOtherAttrbutes(&element, *variable);
  }

  VariableDesign* held = nullptr;
  if (parent)
  {
    ListOfChildren::Variable_sequence& variables = ChildrenOf(parent).Variable();
    variables.push_back(std::move(owned));
    held = &element;
  }
  else
  {
    model->Variable().push_back(std::move(owned));
    held = &element;
  }
  AddReferences(node, references, held);
  AddChildren(node, references, held);
}

void DecompilerVerozeva::AddProperty(const NodePtr& node, NodeDesign* parent)
{
  // A property needs an owner; without a parent nothing is added.
  if (!parent)
    return;
  ListOfChildren& children = ChildrenOf(parent);

  const std::string namespaceUri = NamespaceOf(node);
  const std::string validName = VezavuvoDado::GetValidName(node);
  std::unique_ptr<PropertyDesign> owned(new PropertyDesign());
  PropertyDesign& element = *owned;
  SetCommon(node, element, namespaceUri, validName);
  OPCUtils::SetBrowseName(&element, validName);
  SetTexts(node, element);
  SetWriteMask(node, &element);
  const auto variable = uasdk::AddressSpaceUtilities_t::NodeDownCast<uasdk::IVariableNode_t>(node);
  if (variable.is_set())
  {
    SetModelVarPropAttributes(element, variable);
    SetVarPropInstanceOtherAttrbutes(&element, *variable);
  }
  // Properties are always of PropertyType in the model, whatever type definition the node names
  // (so that one is not looked up).
  static const xml_schema::qname propertyType(OPCUtils::OPCUA_NAMESPACE_URI,
                                              std::to_string(uasdk::OpcUaId_PropertyType));
  // The same namespace-0 PropertyType name is used for every property.
  element.TypeDefinition(propertyType);
  element.TypeDefinitionNodeId(propertyType);
  element.TypeDefinitionNodeIdType(static_cast<int>(NodeIdTypeNumeric));

  ListOfChildren::Property_sequence& properties = children.Property();
  properties.push_back(std::move(owned));
  PropertyDesign& held = element;
  // Properties get references but no child walk: nodes below a property are not converted.
  AddReferences(node, &held);
}

void DecompilerVerozeva::AddMethod(const NodePtr& node, NodeDesign* parent)
{
  const std::string namespaceUri = NamespaceOf(node);
  const std::string validName = VezavuvoDado::GetValidName(node);
  std::unique_ptr<MethodDesign> owned(new MethodDesign());
  MethodDesign& element = *owned;
  SetCommon(node, element, namespaceUri, validName);
  OPCUtils::SetBrowseName(&element, validName);
  SetTexts(node, element);
  const ReferenceList references = ReadReferences(node);
  SetTypeDefinition(references, &element);
  SetWriteMask(node, &element);
  // The method's argument lists are filled before the element is handed over.
  AddMethodFields(node, element);

  if (parent)
  {
    ListOfChildren::Method_sequence& methods = ChildrenOf(parent).Method();
    methods.push_back(std::move(owned));
    MethodDesign& held = element;
    AddReferences(node, references, &held);
    AddChildren(node, references, &held);
  }
  else
  {
    // A top-level method gets neither references nor children.
    model->Method().push_back(std::move(owned));
  }
}

void DecompilerVerozeva::AddMethodFields(const NodePtr& node, MethodDesign& method)
{
  if (!node.is_set() || !node->NodeId().is_set())
    return;
  uasdk::Status_t result;
  // Method_t::Get gathers the method node and its argument properties; a failure is logged and
  // leaves the element without executable flag or argument lists.
  const uasdk::IntrusivePtr_t<uasdk::Method_t> helper = uasdk::Method_t::Get(*node->NodeId(), m_addressSpace, result);
  LogIfBad("DecompilerVerozeva::AddMethodFields Method_t::Get", result);
  if (result.IsBad() || !helper.is_set())
    return;
  const uasdk::IntrusivePtr_t<uasdk::IMethodNode_t> methodNode = helper->GetMethodNode();
  // A missing method node is written as non-executable.
  method.NonExecutable(!(methodNode.is_set() && methodNode->Executable()));

  // Both lists are created even when the method has no arguments.
  method.InputArguments(ListOfArguments());
  SetMethodArguments(*method.InputArguments(), helper->InputArguments());
  method.OutputArguments(ListOfArguments());
  SetMethodArguments(*method.OutputArguments(), helper->OutputArguments());
}

void DecompilerVerozeva::SetMethodArguments(ListOfArguments& arguments,
                                            const uasdk::IntrusivePtr_t<const uasdk::IVariableNode_t>& argumentProperty)
{
  // No argument property: the list stays empty.
  if (!argumentProperty.is_set())
    return;
  const char* const copyError = "DecompilerVerozeva::SetMethodArguments Error:args Copy to ArrayUA_t.";
  uasdk::Status_t result;
  const NodePtr found(m_addressSpace->FindNode(argumentProperty->NodeId(), result));
  LogIfBad(copyError, result);
  if (result.IsBad())
    return;
  const auto variable = uasdk::AddressSpaceUtilities_t::NodeDownCast<uasdk::IVariableNode_t>(found);
  if (!variable.is_set() || !variable->Value().is_set())
  {
    wxLogMessage("DecompilerVerozeva::SetMethodArguments Error:Args Value not set.");
    return;
  }
  // Set before the value is read, so a property without a value still records its numeric id.
  arguments.NodeIdNum(VezavuvoDado::GetNumericId(argumentProperty->NodeId()));

  const uasdk::IntrusivePtr_t<const uasdk::BaseDataType_t> value = variable->Value()->Value();
  if (!value.is_set())
    return;
  uasdk::ArrayUA_t<uasdk::Argument_t> copy;
  const auto array = uasdk::RuntimeCast<uasdk::ArrayUA_t<uasdk::Argument_t>>(value);
  const uasdk::Status_t copied =
    array.is_set() ? copy.CopyFrom(*array) : uasdk::UnknownStructure_t::CopyToKnownStructure(*value, copy);
  LogIfBad(copyError, copied);
  if (copied.IsBad())
    return;
  for (uint32_t i = 0; i < copy.Count(); ++i)
  {
    // Unset entries are skipped, so the model may hold fewer arguments than the array.
    if (copy[i].is_set())
      AddParameter(arguments, copy[i]);
  }
}

void DecompilerVerozeva::AddParameter(ListOfArguments& arguments,
                                      const uasdk::IntrusivePtr_t<const uasdk::Argument_t>& argument)
{
  if (!argument.is_set())
    return;
  Parameter parameter;
  parameter.Name(VezavuvoDado::ToStdString(argument->Name()));
  parameter.Description(LocalizedText(VezavuvoDado::ToStdString(argument->Description().Text())));
  const uasdk::IntrusivePtr_t<const uasdk::NodeId_t> dataType = argument->DataType();
  // An argument without a data type is written without one.
  if (dataType.is_set())
  {
    OPCUtils::SetDataType(&parameter, VezavuvoDado::ExtractNodeId(dataType), NamespaceOf(*dataType), KindOf(*dataType));
  }
  parameter.ValueRank(ValueRank(OPCUtils::ValueRankToString(argument->ValueRank())));
  parameter.ArrayDimensions(VezavuvoDado::ArrayDimensionsToCSV(argument->ArrayDimensions()));
  arguments.Argument().push_back(parameter);
}

// ---------------------------------------------------------------------------------------------
// Attributes

void DecompilerVerozeva::SetWriteMask(const NodePtr& node, NodeDesign* element)
{
  if (!node.is_set() || !element)
    return;
  // Bit 21 (ValueForVariableType) first, bit 0 (AccessLevel) last.
  std::unique_ptr<xml_schema::string> bits(new xml_schema::string());
  // Example: mask 5 (bits 0 and 2) gives "0000000000000000000101"; bits above 21 are ignored.
  bits->assign(22, '0');
  const uint32_t mask = node->WriteMask().Value();
  for (int bit = 0; bit < 22; ++bit)
  {
    if ((mask >> bit) & 1u)
      (*bits)[static_cast<size_t>(21 - bit)] = '1';
  }
  element->WriteMaskStrBits(std::move(bits));
}

void DecompilerVerozeva::SetVarPropInstanceOtherAttrbutes(VariableDesign* variable, const uasdk::IVariableNode_t& node)
{
  if (!variable)
    return;
  const uasdk::AccessLevel_t level = node.AccessLevel();
  // to_string puts bit 5 first, so current read and write alone give "000011".
  std::bitset<6> bits;
  bits[0] = level.CurrentRead();
  bits[1] = level.CurrentWrite();
  bits[2] = level.HistoryRead();
  bits[3] = level.HistoryWrite();
  bits[4] = level.StatusWrite();
  bits[5] = level.TimestampWrite();
  variable->AccessLevelStrBits(bits.to_string());
  variable->Historizing(node.Historizing());
  // Example: 250.7 gives 250; a NaN interval gives 0.
  variable->MinimumSamplingInterval(TruncateToInt(node.MinimumSamplingInterval()));
}

// One body for properties, variables and variable types; only the three pairs instantiated at the
// end exist, so another pair needs its own instantiation line there.
template <class Element, class NodeHandle>
void DecompilerVerozeva::SetModelVarPropAttributes(Element& element, NodeHandle node)
{
  if (!node.is_set())
    return;
  const uasdk::IntrusivePtr_t<const uasdk::NodeId_t> dataTypeId = node->DataType();
  if (dataTypeId.is_set())
  {
    // As OPCUtils::SetDataType, from the name made once.
    const NodeName* dataType = FindName(*dataTypeId);
    // A data type missing from the address space, or with an empty id, leaves the element's data
    // type as it was.
    if (dataType && !dataType->empty)
    {
      element.DataType(dataType->name);
      element.DataTypeNodeId(dataType->name);
      element.DataTypeNodeIdType(dataType->kind);
    }
  }
  element.ValueRank(ValueRank(OPCUtils::ValueRankToString(node->ValueRank())));
  const auto dimensions = node->ArrayDimensions();
  // Unset dimensions leave the element's dimensions as they were.
  if (dimensions.is_set())
    element.ArrayDimensions(VezavuvoDado::ArrayDimensionsToCSV(dimensions));

  const uasdk::IntrusivePtr_t<const uasdk::DataValue_t> dataValue = node->Value();
  if (!dataValue.is_set())
  {
    // Only a missing DataValue marks the default as null.
    element.DefaultValueIsNull(true);
    return;
  }
  element.DefaultValueIsNull(false);
  const uasdk::IntrusivePtr_t<const uasdk::BaseDataType_t> value = dataValue->Value();
  // A DataValue with no inner value or no data type id leaves the default not null but without
  // text.
  if (!value.is_set() || !value->DataTypeId().is_set())
    return;
  uasdk::Status_t result;
  const uasdk::IntrusivePtr_t<uasdk::String_t> text = value->ToUtf8String(result);
  // A value that cannot be turned into text leaves no default string; the status is not checked.
  if (text.is_set())
    element.DefaultValueString(VezavuvoDado::ToStdString(*text));
}

template void DecompilerVerozeva::SetModelVarPropAttributes(PropertyDesign&,
                                                            uasdk::IntrusivePtr_t<const uasdk::IVariableNode_t>);
template void DecompilerVerozeva::SetModelVarPropAttributes(VariableDesign&,
                                                            uasdk::IntrusivePtr_t<const uasdk::IVariableNode_t>);
template void DecompilerVerozeva::SetModelVarPropAttributes(VariableTypeDesign&,
                                                            uasdk::IntrusivePtr_t<const uasdk::IVariableTypeNode_t>);
