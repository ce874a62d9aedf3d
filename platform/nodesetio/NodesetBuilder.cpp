// Nodes of an address space made from the records of a UANodeSet file.
#include "nodesetio/NodesetBuilder.h"

#include "nodesetio/XmlValueCodec.h"
#include "xml/XmlNode.h"

#include "uasdk/DataTypeDefinitionStored_t.h"
#include "uasdk/LocalizableTextStored_t.h"
#include "uasdk/NamespaceArrayNode_t.h"

#include <algorithm>
#include <memory>

namespace uasdk {
namespace nodesetimport {

using orvaxml::XmlNode;

namespace {

// A node as the interface of its class, which it has by the way it was made.
template <typename I>
IntrusivePtr_t<I> As(const IntrusivePtr_t<INode_t>& node)
{
  return IntrusivePtr_t<I>(static_cast<I*>(node.get()));
}

} // namespace

void NodesetBuilder::ExpectFileSize(uintmax_t bytes)
{
  // About one node per 700 bytes, capped at 1<<20: a 70,000,000-byte file expects 100,000 nodes,
  // and any file above some 734 MB expects 1,048,576.
  const size_t expected = static_cast<size_t>(std::min<uintmax_t>(bytes / 700, 1u << 20));
  if (m_ownSpace)
  {
    // Only the space's internals can reserve; room is added on top of the nodes it already holds.
    m_ownSpace->Reserve(m_space.NodeCount() + expected);
  }
  m_created.reserve(expected);
  m_createdInternals.reserve(expected);
}

void NodesetBuilder::Finish()
{
  // Refused before the first change to nodes of earlier imports, which Undo leaves alone.
  if (m_space.NamespaceUris().size() + m_header.NewUris().size() > 0xFFFF)
  {
    // Namespace indices are 16-bit: 65,530 URIs already in the table plus 10 new ones would be
    // 65,540, above 0xFFFF.
    throw ImportError(OpcUa_BadOutOfRange, "too many namespaces", 0);
  }
  // Whatever can still refuse the file (its models, its namespaces) comes before the links.
  const std::vector<ModelInfo_t> models = m_header.Models();
  for (const std::string& uri : m_header.NewUris())
  {
    uint16_t index = 0;
    const Status_t s = m_space.AddNamespaceUri(uri, index);
    if (s.IsBad())
    {
      // The index the URI got is not used here; a bad status refuses the file with the address
      // space's own status.
      throw ImportError(s, "the namespace table cannot take " + uri, 0);
    }
  }
  // Every step above that can throw comes before this, so Undo never has to take back links to
  // earlier nodes.
  LinkBothEnds();
  // The file's models, and for every namespace it brought nodes of, what it said besides them:
  // one origin for the file, which its namespaces share.
  auto origin = std::make_shared<NodesetOrigin_t>();
  origin->extensions = m_header.Extensions();
  origin->modelUris.reserve(models.size());
  for (const ModelInfo_t& model : models)
  {
    m_space.SetModelInfo(model);
    origin->modelUris.push_back(model.modelUri);
  }
  // Every namespace of the file holds the same origin, and only through a pointer to const.
  const std::shared_ptr<const NodesetOrigin_t> shared = origin;
  // A model's URI gets the origin even when the file brings no nodes in it.
  for (const std::string& uri : shared->modelUris)
  {
    m_space.AddNamespaceOrigin(uri, shared);
  }
  const std::vector<std::string> uris = m_space.NamespaceUris();
  // Bounded by both sizes: nodes in namespaces 0 and 3 give flags [true, false, false, true], so
  // uris[0] and uris[3] get the origin.
  for (size_t index = 0; index < m_nodeNamespaces.size() && index < uris.size(); ++index)
  {
    if (m_nodeNamespaces[index])
    {
      m_space.AddNamespaceOrigin(uris[index], shared);
    }
  }
}

void NodesetBuilder::Undo()
{
  // Newest first, the reverse of creation order.
  for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
  {
    // Nothing refuses a file once Finish has begun linking: the references earlier nodes hold
    // to these ids are the earlier files' own, left waiting for their targets as before.
    m_space.RemoveNode(*(*it)->NodeId(), false);
  }
  // Both lists are emptied together, which keeps them side by side; a second Undo removes nothing.
  m_created.clear();
  m_createdInternals.clear();
}

// Every text element of one name (DisplayName, Description, InverseName) as one source.
// A file repeats names a lot (a third of the base nodeset's are distinct): nodes of one import
// share one object for each text in one locale, and for each browse name. Both are immutable.
IntrusivePtr_t<const ILocalizableText_t> NodesetBuilder::Texts(const ReusedList<NodeRecord::Text>& elements)
{
  // No elements gives a null text; CommonAttributes and ClassAttributes then leave that attribute
  // as it was.
  if (elements.Empty())
  {
    return IntrusivePtr_t<const ILocalizableText_t>();
  }
  // Only a lone text is shared. With several locales, a new stored text is built each time.
  if (elements.Size() == 1)
  {
    const NodeRecord::Text& t = *elements.begin();
    // The lookup key views the record's strings, which is enough for the find alone.
    auto known = m_texts.find(TextKey{t.locale, t.text});
    if (known != m_texts.end())
    {
      return known->second;
    }
    IntrusivePtr_t<const LocalizableTextSingle_t> text(new LocalizableTextSingle_t(t.locale, t.text));
    // The key views the object's own strings, which live as long as the entry holds the object.
    m_texts.emplace(TextKey{text->Locale().ToStdString(), text->Text().ToStdString()}, text);
    return text;
  }
  // Texts go in the file's order, one per element.
  IntrusivePtr_t<LocalizableTextStored_t> texts(new LocalizableTextStored_t());
  for (const NodeRecord::Text& t : elements)
  {
    texts->AddText(LocalizedText_t(t.locale, t.text));
  }
  return texts;
}

IntrusivePtr_t<const QualifiedName_t> NodesetBuilder::BrowseName(const NodeRecord& e)
{
  const std::string* text = e.Attribute(AT_BROWSE_NAME);
  if (!text)
  {
    // BrowseName is required: its absence refuses the file.
    throw ImportError(OpcUa_BadBrowseNameInvalid, "<" + e.localName + "> without BrowseName", e.line, e.column);
  }
  uint16_t ns = 0;
  // Fills ns and m_name from the text. m_name is reused for every node, so it holds only this
  // name.
  m_header.Qualified(*text, e, ns, m_name);
  // Looked up by a key that views m_name. The stored key views the new name's own string instead,
  // because m_name changes with the next node.
  auto known = m_browseNames.find(NameKey{ns, m_name});
  if (known != m_browseNames.end())
  {
    return known->second;
  }
  IntrusivePtr_t<const QualifiedName_t> name(new QualifiedName_t(ns, m_name));
  m_browseNames.emplace(NameKey{ns, name->Name().ToStdString()}, name);
  return name;
}

IntrusivePtr_t<INode_t> NodesetBuilder::Create(NodeClass_t nodeClass, const NodeId_t& id, Status_t& s)
{
  // Used only when the space is not ours. Any other class fails with BadNodeClassInvalid and a
  // null node.
  switch (nodeClass)
  {
  case OPCUA_NODECLASS_OBJECT:
    return m_space.CreateObject(id, s);
  case OPCUA_NODECLASS_VARIABLE:
    return m_space.CreateVariable(id, s);
  case OPCUA_NODECLASS_METHOD:
    return m_space.CreateMethod(id, s);
  case OPCUA_NODECLASS_OBJECTTYPE:
    return m_space.CreateObjectType(id, s);
  case OPCUA_NODECLASS_VARIABLETYPE:
    return m_space.CreateVariableType(id, s);
  case OPCUA_NODECLASS_REFERENCETYPE:
    return m_space.CreateReferenceType(id, s);
  case OPCUA_NODECLASS_DATATYPE:
    return m_space.CreateDataType(id, s);
  case OPCUA_NODECLASS_VIEW:
    return m_space.CreateView(id, s);
  default:
    break;
  }
  s = OpcUa_BadNodeClassInvalid;
  return IntrusivePtr_t<INode_t>();
}

void NodesetBuilder::Node(const NodeRecord& e)
{
  const std::string* idText = e.Attribute(AT_NODE_ID);
  if (!idText)
  {
    // NodeId is required: its absence refuses the file.
    throw ImportError(OpcUa_BadNodeIdInvalid, "<" + e.localName + "> without NodeId", e.line, e.column);
  }
  const NodeId_t id = Id(*idText, e);
  Status_t s;
  NodeInternals_t* internals = nullptr;
  // Our space creates the node straight away and hands back its internals. Any other space goes
  // through the interface, and internals stay null.
  IntrusivePtr_t<INode_t> node =
    m_ownSpace ? m_ownSpace->CreateNode(e.nodeClass, id, s, internals) : Create(e.nodeClass, id, s);
  if (!node.is_set())
  {
    // Only a duplicate id keeps its own status; every other creation failure is reported as
    // BadNodeIdInvalid.
    throw ImportError(s == OpcUa_BadNodeIdExists ? s : Status_t(OpcUa_BadNodeIdInvalid),
                      s == OpcUa_BadNodeIdExists ? "duplicate node id '" + *idText + "'"
                                                 : "node id '" + *idText + "' cannot be used",
                      e.line, e.column);
  }
  // Recorded before any attribute is read, so a throw further on still leaves this node for Undo
  // to remove.
  m_created.push_back(node);
  m_createdInternals.push_back(internals);
  if (id.NamespaceIndex() >= m_nodeNamespaces.size())
  {
    // Grows to cover the index: namespace 5 with two flags resizes to six, and the new ones are
    // false.
    m_nodeNamespaces.resize(id.NamespaceIndex() + 1u, false);
  }
  m_nodeNamespaces[id.NamespaceIndex()] = true;

  CommonAttributes(e, *node);
  References(e, *node, internals);
  ClassAttributes(e, node);
}

void NodesetBuilder::CommonAttributes(const NodeRecord& e, INode_t& node)
{
  node.BrowseName(BrowseName(e));
  if (auto t = Texts(e.displayNames); t.is_set())
  {
    node.DisplayName(t);
  }
  if (auto t = Texts(e.descriptions); t.is_set())
  {
    node.Description(t);
  }
  // WriteMask and UserWriteMask are always set, 0 when absent. AccessRestrictions below is set
  // only when present.
  node.WriteMask(WriteMask_t(Number<uint32_t>(e, AT_WRITE_MASK, 0)));
  node.UserWriteMask(WriteMask_t(Number<uint32_t>(e, AT_USER_WRITE_MASK, 0)));
  if (const std::string* v = e.Attribute(AT_SYMBOLIC_NAME))
  {
    node.SymbolicName(String_t(*v));
  }
  if (e.Attribute(AT_ACCESS_RESTRICTIONS))
  {
    node.AccessRestrictions(Number<uint16_t>(e, AT_ACCESS_RESTRICTIONS, 0));
  }
  node.HasNoPermissions(Flag(e, AT_HAS_NO_PERMISSIONS, false));
  node.DesignToolOnly(Flag(e, AT_DESIGN_TOOL_ONLY, false));
  if (const std::string* v = e.Attribute(AT_RELEASE_STATUS))
  {
    ReleaseStatus_t status;
    // The text is matched after trimming; an unknown release status refuses the file.
    if (!nodesetxml::ParseReleaseStatus(nodesetxml::Trim(*v), status))
    {
      throw ImportError(OpcUa_BadDecodingError, "ReleaseStatus='" + *v + "' is not known", e.line, e.column);
    }
    node.ReleaseStatus(status);
  }
  if (e.hasDocumentation)
  {
    node.Documentation(String_t(e.documentation));
  }
  for (const ReusedList<NodeRecord::Permission>& list : e.rolePermissions)
  {
    // Each <RolePermissions> element becomes its own array, given to the node in file order.
    IntrusivePtr_t<ArrayUA_t<RolePermissionType_t>> permissions(new ArrayUA_t<RolePermissionType_t>());
    for (const NodeRecord::Permission& p : list)
    {
      IntrusivePtr_t<RolePermissionType_t> entry(new RolePermissionType_t());
      // The role id is the element's text, resolved as any node id of the file. Permissions is 0
      // when absent.
      entry->RoleId(Id(p.text, p));
      entry->Permissions(Number<uint32_t>(p, "Permissions", 0));
      permissions->Append(entry);
    }
    node.RolePermissions(permissions);
  }
  if (!e.categories.Empty())
  {
    node.Categories(std::vector<std::string>(e.categories.begin(), e.categories.end()));
  }
  if (!e.extensions.empty())
  {
    node.Extensions(e.extensions);
  }
}

void NodesetBuilder::References(const NodeRecord& e, INode_t& node, NodeInternals_t* internals)
{
  if (internals)
  {
    // Room for every reference of the record in one step.
    internals->ReserveEntries(e.references.Size());
  }
  for (const NodeRecord::Reference& r : e.references)
  {
    if (!r.hasReferenceType)
    {
      // ReferenceType is required. IsForward defaults to true.
      throw ImportError(OpcUa_BadReferenceTypeIdInvalid, "<Reference> without ReferenceType", r.line, r.column);
    }
    // Resolved once and cached; see TypeOf.
    const ReferenceType& type = TypeOf(r);
    const NodeId_t target = Id(r.text, r);
    const bool forward = Flag(r, "IsForward", true);
    Status_t s;
    if (internals)
    {
      // As CreateReferenceEntry does, with the type's handle at hand.
      bool held = true;
      if (type.id.IsNull())
      {
        // A type that resolved to a null id is refused as an invalid reference type.
        s = OpcUa_BadReferenceTypeIdInvalid;
      }
      else if (!m_ownSpace->AddNodeReference(*internals, type.handle, target, !forward, &held))
      {
        s = OpcUa_BadDuplicateReferenceNotAllowed;
      }
      else if (!held)
      {
        // A node later in the file, or one that nothing brings: told apart once the file is read.
        m_unlinked.push_back({internals->Entries().back().targetId.get(), r.line, r.column});
      }
    }
    else
    {
      // Through the node interface. A target the space cannot find yet is noted, just as held is
      // above.
      const IntrusivePtr_t<IReference_t> added = node.ReferencesCreateReference(type.id, target, !forward, s);
      Status_t found;
      if (s.IsGood() && added.is_set() && !m_space.FindNode(target, found).is_set())
      {
        m_unlinked.push_back({added->TargetNodeId().get(), r.line, r.column});
      }
    }
    // A duplicate reference is passed over; any other bad status refuses the file.
    if (s.IsBad() && s != OpcUa_BadDuplicateReferenceNotAllowed)
    {
      throw ImportError(s, "reference to '" + nodesetxml::Trim(r.text) + "' cannot be added", r.line, r.column);
    }
  }
}

const NodesetBuilder::ReferenceType& NodesetBuilder::TypeOf(const NodeRecord::Reference& r)
{
  // Linear search on the exact attribute text; at most 64 entries are searched.
  for (const ReferenceType& t : m_referenceTypes)
  {
    if (t.text == r.referenceType)
    {
      return t;
    }
  }
  // Resolved with the aliases and namespaces of now, and given the space's shared handle for the
  // id.
  ReferenceType t{r.referenceType, Id(r.referenceType, r), {}};
  t.handle = SharedNodeIdHandle(m_ownSpace, t.id);
  // Recorded for the checks each time a text is resolved, which can happen again after eviction.
  UsedReferenceType(t, r);
  if (m_referenceTypes.size() >= 64)
  {
    // The oldest entry goes first: the 65th distinct type drops the first one, which is resolved
    // anew if it is met again.
    m_referenceTypes.erase(m_referenceTypes.begin());
  }
  m_referenceTypes.push_back(std::move(t));
  return m_referenceTypes.back();
}

IntrusivePtr_t<const DataValue_t> NodesetBuilder::Value(const NodeRecord& e)
{
  const XmlNode* v = e.value.get();
  if (!v || v->children.empty())
  {
    // No <Value> element, or one without children, gives no value and leaves the node's value
    // unset.
    return IntrusivePtr_t<const DataValue_t>();
  }
  std::string error;
  // Only the first child of <Value> is decoded, with the file's namespace remap.
  auto value = XmlValueCodec::Decode(*v->children.front(), m_header.Remap(), error);
  if (!value.is_set())
  {
    // The error is placed at that child, not at the node element.
    throw ImportError(OpcUa_BadDecodingError, error, v->children.front()->line, v->children.front()->column);
  }
  return IntrusivePtr_t<const DataValue_t>(new DataValue_t(value));
}

void NodesetBuilder::ClassAttributes(const NodeRecord& e, const IntrusivePtr_t<INode_t>& node)
{
  // The node was made by the creation call of its class.
  switch (e.nodeClass)
  {
  case OPCUA_NODECLASS_OBJECT:
  {
    auto o = As<IObjectNode_t>(node);
    o->EventNotifier(Number<uint8_t>(e, AT_EVENT_NOTIFIER, 0));
    o->ParentNodeId(OptionalId(e, AT_PARENT_NODE_ID));
    break;
  }
  case OPCUA_NODECLASS_VARIABLE:
  {
    auto v = As<IVariableNode_t>(node);
    // When DataType is absent, the data type is BaseDataType (i=24 of namespace 0).
    const NodeId_t dataType = DataTypeOf(e, AT_DATA_TYPE);
    v->DataType(dataType);
    // Defaults when absent: ValueRank -1, AccessLevel and UserAccessLevel 1,
    // MinimumSamplingInterval 0, Historizing false.
    v->ValueRank(Number<int32_t>(e, AT_VALUE_RANK, -1));
    v->ArrayDimensions(Dimensions(e, AT_ARRAY_DIMENSIONS));
    v->AccessLevel(AccessLevel_t(Number<uint32_t>(e, AT_ACCESS_LEVEL, 1)));
    v->UserAccessLevel(AccessLevel_t(Number<uint32_t>(e, AT_USER_ACCESS_LEVEL, 1)));
    v->MinimumSamplingInterval(Number<double>(e, AT_MINIMUM_SAMPLING_INTERVAL, 0.0));
    v->Historizing(Flag(e, AT_HISTORIZING, false));
    v->ParentNodeId(OptionalId(e, AT_PARENT_NODE_ID));
    // The namespace table is the address space's own; a value in the file does not replace it,
    // and is kept as read beside it.
    if (auto table = dynamic_cast<NamespaceArrayNode_t*>(v.get()))
    {
      // Kept even when null, so a file without a value clears what was read before.
      table->ValueAsRead(Value(e));
    }
    else if (!(v->NodeId()->NamespaceIndex() == 0 && v->NodeId()->NumericIdentifier() == OpcUaId_Server_NamespaceArray))
    {
      if (auto value = Value(e); value.is_set())
      {
        v->Value(value);
        // Checked against the data type now; the declarations say a value whose type is not known
        // yet waits in m_laterValues.
        CheckValue(node, dataType, value, e);
      }
    }
    if (!e.classXml.empty())
    {
      // For a variable, the kept XML is its <Translation> elements.
      v->Translations(e.classXml);
    }
    break;
  }
  case OPCUA_NODECLASS_METHOD:
  {
    auto m = As<IMethodNode_t>(node);
    // Executable and UserExecutable default to true, unlike the other flags, which default to
    // false.
    m->Executable(Flag(e, AT_EXECUTABLE, true));
    m->UserExecutable(Flag(e, AT_USER_EXECUTABLE, true));
    m->MethodDeclarationId(OptionalId(e, AT_METHOD_DECLARATION_ID));
    m->ParentNodeId(OptionalId(e, AT_PARENT_NODE_ID));
    if (!e.classXml.empty())
    {
      // For a method, the kept XML is its <ArgumentDescription> elements.
      m->ArgumentDescriptions(e.classXml);
    }
    break;
  }
  case OPCUA_NODECLASS_OBJECTTYPE:
  {
    auto ot = As<IObjectTypeNode_t>(node);
    ot->IsAbstract(Flag(e, AT_IS_ABSTRACT, false));
    break;
  }
  case OPCUA_NODECLASS_VARIABLETYPE:
  {
    auto vt = As<IVariableTypeNode_t>(node);
    const NodeId_t dataType = DataTypeOf(e, AT_DATA_TYPE);
    vt->DataType(dataType);
    vt->ValueRank(Number<int32_t>(e, AT_VALUE_RANK, -1));
    vt->ArrayDimensions(Dimensions(e, AT_ARRAY_DIMENSIONS));
    vt->IsAbstract(Flag(e, AT_IS_ABSTRACT, false));
    // Same value handling as a variable. There is no NamespaceArray case here, and no access
    // levels or Historizing.
    if (auto value = Value(e); value.is_set())
    {
      vt->Value(value);
      CheckValue(node, dataType, value, e);
    }
    break;
  }
  case OPCUA_NODECLASS_REFERENCETYPE:
  {
    auto rt = As<IReferenceTypeNode_t>(node);
    rt->IsAbstract(Flag(e, AT_IS_ABSTRACT, false));
    rt->Symmetric(Flag(e, AT_SYMMETRIC, false));
    // Inverse names are shared across nodes in the same way as display names.
    if (auto t = Texts(e.inverseNames); t.is_set())
    {
      rt->InverseName(t);
    }
    break;
  }
  case OPCUA_NODECLASS_DATATYPE:
  {
    auto dt = As<IDataTypeNode_t>(node);
    dt->IsAbstract(Flag(e, AT_IS_ABSTRACT, false));
    if (const std::string* p = e.Attribute(AT_PURPOSE))
    {
      DataTypePurpose_t purpose;
      // The text is matched after trimming; an unknown purpose refuses the file.
      if (!nodesetxml::ParsePurpose(nodesetxml::Trim(*p), purpose))
      {
        throw ImportError(OpcUa_BadDecodingError, "Purpose='" + *p + "' is not known", e.line, e.column);
      }
      dt->Purpose(purpose);
    }
    if (const XmlNode* d = e.definition.get())
    {
      // Built from the <Definition> tree together with this data type node, and held as a stored
      // definition.
      dt->DataTypeDefinition(
        IntrusivePtr_t<const ILocalizableDataTypeDefinition_t>(new DataTypeDefinitionStored_t(Definition(*d, *dt))));
    }
    break;
  }
  case OPCUA_NODECLASS_VIEW:
  {
    auto view = As<IViewNode_t>(node);
    // ContainsNoLoops defaults to false and EventNotifier to 0.
    view->ContainsNoLoops(Flag(e, AT_CONTAINS_NO_LOOPS, false));
    view->EventNotifier(Number<uint8_t>(e, AT_EVENT_NOTIFIER, 0));
    break;
  }
  default:
    // Any other class takes no class attributes.
    break;
  }
}

} // namespace nodesetimport
} // namespace uasdk
