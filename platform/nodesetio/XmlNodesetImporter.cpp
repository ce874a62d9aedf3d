// Reading a UANodeSet file into an address space.
#include "nodesetio/XmlNodesetIO_t.h"

#include "nodesetio/NodesetXmlNames.h"
#include "xml/XmlNode.h"
#include "xml/XmlTreeBuilder.h"
#include "nodesetio/XmlValueCodec.h"
#include "xml/SafeXml.h"
#include "xml/XercesRuntime.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/AddressSpace_t.h"
#include "uasdk/DataTypeDefinitionStored_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/IServerCore_t.h"
#include "uasdk/EnumDefinition_t.h"
#include "uasdk/LocalizableTextSingle_t.h"
#include "uasdk/LocalizableTextStored_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/Node_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/StatusCode.h"
#include "uasdk/StructureDefinition_t.h"

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/XMLString.hpp>

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace uasdk {

namespace {

using orvaxml::XmlNode;

// A problem in the file, with the place it was found.
class ImportError : public std::runtime_error
{
public:
  ImportError(Status_t status, const std::string& message, unsigned long line, unsigned long column = 0)
    : std::runtime_error(message), status(status), line(line), column(column)
  {}
  Status_t status;
  unsigned long line;
  unsigned long column;
};

// Equality of a parser name with an ASCII name.
bool Is(const XMLCh* name, const char* ascii)
{
  for (; *ascii; ++name, ++ascii)
  {
    if (*name != static_cast<XMLCh>(*ascii))
    {
      return false;
    }
  }
  return *name == 0;
}

// Namespace declarations ("xmlns", "xmlns:p") are not attributes of an element.
bool IsDeclaration(const XMLCh* qname)
{
  static const char kXmlns[] = "xmlns";
  for (size_t i = 0; i < 5; ++i)
  {
    if (qname[i] != static_cast<XMLCh>(kXmlns[i]))
    {
      return false;
    }
  }
  return qname[5] == 0 || qname[5] == ':';
}

// Assigns the value of an attribute.
void AssignValue(const xercesc::Attributes& attrs, XMLSize_t i, std::string& value)
{
  const XMLCh* v = attrs.getValue(i);
  value.clear();
  orvaxml::AppendUtf8(value, v, xercesc::XMLString::stringLen(v));
}

// The value of the first attribute of that local name, as XmlNode::Attribute finds it.
bool FindAttribute(const xercesc::Attributes& attrs, const char* name, std::string& value)
{
  const XMLSize_t n = attrs.getLength();
  for (XMLSize_t i = 0; i < n; ++i)
  {
    if (Is(attrs.getLocalName(i), name) && !IsDeclaration(attrs.getQName(i)))
    {
      AssignValue(attrs, i, value);
      return true;
    }
  }
  return false;
}

// A list whose elements keep their storage from one node to the next.
template <typename T>
class Reused
{
public:
  T& Add()
  {
    if (m_count == m_items.size())
    {
      m_items.emplace_back();
    }
    return m_items[m_count++];
  }
  void Clear() { m_count = 0; }
  size_t Size() const { return m_count; }
  bool Empty() const { return m_count == 0; }
  T& Back() { return m_items[m_count - 1]; }
  typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
  typename std::vector<T>::const_iterator end() const { return m_items.begin() + static_cast<long>(m_count); }

private:
  std::vector<T> m_items;
  size_t m_count = 0;
};

// The attributes of a node element that the import reads.
enum NodeAttribute_t : uint8_t
{
  AT_NODE_ID,
  AT_BROWSE_NAME,
  AT_WRITE_MASK,
  AT_USER_WRITE_MASK,
  AT_SYMBOLIC_NAME,
  AT_ACCESS_RESTRICTIONS,
  AT_HAS_NO_PERMISSIONS,
  AT_DESIGN_TOOL_ONLY,
  AT_RELEASE_STATUS,
  AT_EVENT_NOTIFIER,
  AT_PARENT_NODE_ID,
  AT_DATA_TYPE,
  AT_VALUE_RANK,
  AT_ARRAY_DIMENSIONS,
  AT_ACCESS_LEVEL,
  AT_USER_ACCESS_LEVEL,
  AT_MINIMUM_SAMPLING_INTERVAL,
  AT_HISTORIZING,
  AT_EXECUTABLE,
  AT_USER_EXECUTABLE,
  AT_METHOD_DECLARATION_ID,
  AT_IS_ABSTRACT,
  AT_SYMMETRIC,
  AT_PURPOSE,
  AT_CONTAINS_NO_LOOPS,
  AT_COUNT
};

const char* const kNodeAttributeNames[AT_COUNT] = {"NodeId",
                                                   "BrowseName",
                                                   "WriteMask",
                                                   "UserWriteMask",
                                                   "SymbolicName",
                                                   "AccessRestrictions",
                                                   "HasNoPermissions",
                                                   "DesignToolOnly",
                                                   "ReleaseStatus",
                                                   "EventNotifier",
                                                   "ParentNodeId",
                                                   "DataType",
                                                   "ValueRank",
                                                   "ArrayDimensions",
                                                   "AccessLevel",
                                                   "UserAccessLevel",
                                                   "MinimumSamplingInterval",
                                                   "Historizing",
                                                   "Executable",
                                                   "UserExecutable",
                                                   "MethodDeclarationId",
                                                   "IsAbstract",
                                                   "Symmetric",
                                                   "Purpose",
                                                   "ContainsNoLoops"};

// A DisplayName, Description or InverseName of a node.
struct TextElement
{
  std::string locale;
  std::string text;
};

struct ReferenceElement
{
  std::string referenceType;
  std::string isForward;
  bool hasReferenceType = false;
  bool hasIsForward = false;
  std::string text;
  unsigned long line = 0;
  unsigned long column = 0;

  const std::string* Attribute(const char* name) const
  {
    if (std::strcmp(name, "ReferenceType") == 0)
    {
      return hasReferenceType ? &referenceType : nullptr;
    }
    if (std::strcmp(name, "IsForward") == 0)
    {
      return hasIsForward ? &isForward : nullptr;
    }
    return nullptr;
  }
};

// ReferenceType and IsForward of a <Reference>, read in one pass as FindAttribute reads each.
void ReadReferenceAttributes(const xercesc::Attributes& attrs, ReferenceElement& r)
{
  r.hasReferenceType = false;
  r.hasIsForward = false;
  const XMLSize_t n = attrs.getLength();
  for (XMLSize_t i = 0; i < n && !(r.hasReferenceType && r.hasIsForward); ++i)
  {
    const XMLCh* name = attrs.getLocalName(i);
    const bool isType = !r.hasReferenceType && Is(name, "ReferenceType");
    if ((isType || (!r.hasIsForward && Is(name, "IsForward"))) && !IsDeclaration(attrs.getQName(i)))
    {
      AssignValue(attrs, i, isType ? r.referenceType : r.isForward);
      (isType ? r.hasReferenceType : r.hasIsForward) = true;
    }
  }
}

// A child of <RolePermissions>.
struct PermissionElement
{
  std::string permissions;
  bool hasPermissions = false;
  std::string text;
  unsigned long line = 0;
  unsigned long column = 0;

  const std::string* Attribute(const char* name) const
  {
    return hasPermissions && std::strcmp(name, "Permissions") == 0 ? &permissions : nullptr;
  }
};

// One node element of the file with what the import takes from its content; gathered from the
// parser's events, with only <Value> and <Definition> built as trees.
struct NodeElement
{
  std::string localName;
  NodeClass_t nodeClass = OPCUA_NODECLASS_UNSPECIFIED;
  unsigned long line = 0;
  unsigned long column = 0;
  std::string values[AT_COUNT];
  bool present[AT_COUNT] = {};

  Reused<TextElement> displayNames;
  Reused<TextElement> descriptions;
  Reused<TextElement> inverseNames;
  Reused<std::string> categories;
  std::string documentation;
  bool hasDocumentation = false;
  Reused<Reused<PermissionElement>> rolePermissions; // one list per <RolePermissions>
  bool hasReferences = false;                        // only the first <References> counts
  Reused<ReferenceElement> references;
  std::unique_ptr<XmlNode> value;      // the first <Value>
  std::unique_ptr<XmlNode> definition; // the first <Definition>
  bool hasValue = false;
  bool hasDefinition = false;

  void Reset()
  {
    std::fill(std::begin(present), std::end(present), false);
    displayNames.Clear();
    descriptions.Clear();
    inverseNames.Clear();
    categories.Clear();
    hasDocumentation = false;
    rolePermissions.Clear();
    hasReferences = false;
    references.Clear();
    value.reset();
    definition.reset();
    hasValue = false;
    hasDefinition = false;
  }

  const std::string* Attribute(NodeAttribute_t a) const { return present[a] ? &values[a] : nullptr; }

  void ReadAttributes(const xercesc::Attributes& attrs)
  {
    const XMLSize_t n = attrs.getLength();
    for (XMLSize_t i = 0; i < n; ++i)
    {
      const XMLCh* name = attrs.getLocalName(i);
      for (int a = 0; a < AT_COUNT; ++a)
      {
        if (!present[a] && name[0] == static_cast<XMLCh>(kNodeAttributeNames[a][0]) && Is(name, kNodeAttributeNames[a]))
        {
          if (IsDeclaration(attrs.getQName(i)))
          {
            break;
          }
          AssignValue(attrs, i, values[a]);
          present[a] = true;
          break;
        }
      }
    }
  }
};

const std::string* AttributeOf(const NodeElement& e, NodeAttribute_t a) { return e.Attribute(a); }
const char* NameOf(NodeAttribute_t a) { return kNodeAttributeNames[a]; }
template <typename E>
const std::string* AttributeOf(const E& e, const char* name)
{
  return e.Attribute(name);
}
const char* NameOf(const char* name) { return name; }

class Importer
{
public:
  Importer(IAddressSpace_t& space) : m_space(space), m_ownSpace(dynamic_cast<AddressSpace_t*>(&space)) {}

  void Root(const std::string& localName, unsigned long line, unsigned long column)
  {
    if (localName != "UANodeSet")
    {
      throw ImportError(OpcUa_BadDecodingError, "the root element is <" + localName + ">, not <UANodeSet>", line,
                        column);
    }
  }

  // The records of the file besides its nodes that the import reads.
  static bool IsHeaderRecord(const XMLCh* localName)
  {
    return Is(localName, "NamespaceUris") || Is(localName, "Models") || Is(localName, "Aliases");
  }

  void Record(const XmlNode& r)
  {
    if (r.localName == "NamespaceUris")
    {
      NamespaceUris(r);
    }
    else if (r.localName == "Models")
    {
      Models(r);
    }
    else if (r.localName == "Aliases")
    {
      Aliases(r);
    }
  }

  // Completes the import: references visible from both ends, namespaces and models recorded.
  void Finish()
  {
    LinkBothEnds();
    for (const std::string& uri : m_newUris)
    {
      uint16_t index = 0;
      const Status_t s = m_space.AddNamespaceUri(uri, index);
      if (s.IsBad())
      {
        throw ImportError(s, "the namespace table cannot take " + uri, 0);
      }
    }
    for (const ModelInfo_t& model : m_models)
    {
      m_space.SetModelInfo(model);
    }
  }

  // Takes out every node this import created, with the references others hold to them.
  void Undo()
  {
    for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
    {
      m_space.RemoveNode(*(*it)->NodeId(), true);
    }
    m_created.clear();
    m_createdInternals.clear();
  }

  size_t CreatedCount() const { return m_created.size(); }

  // Sizes the space's tables for a file of that many bytes (a node takes some 700 of them).
  void ExpectFileSize(uintmax_t bytes)
  {
    const size_t expected = static_cast<size_t>(std::min<uintmax_t>(bytes / 700, 1u << 20));
    if (m_ownSpace)
    {
      m_ownSpace->Reserve(m_space.NodeCount() + expected);
    }
    m_created.reserve(expected);
    m_createdInternals.reserve(expected);
  }

private:
  void NamespaceUris(const XmlNode& r)
  {
    std::vector<int32_t> table{0};
    const int32_t existing = static_cast<int32_t>(m_space.NamespaceUris().size());
    for (const auto& c : r.children)
    {
      if (c->localName != "Uri")
      {
        continue;
      }
      const std::string uri = nodesetxml::Trim(c->text);
      int32_t index = m_space.FindNamespaceIndex(uri);
      if (index < 0)
      {
        // Added once the import succeeds; its index is known now.
        size_t k = 0;
        while (k < m_newUris.size() && m_newUris[k] != uri)
        {
          ++k;
        }
        if (k == m_newUris.size())
        {
          m_newUris.push_back(uri);
        }
        index = existing + static_cast<int32_t>(k);
        if (index > 0xFFFF)
        {
          throw ImportError(OpcUa_BadOutOfRange, "too many namespaces", c->line, c->column);
        }
      }
      table.push_back(index);
    }
    m_remap = NamespaceRemap(table);
    m_referenceTypes.clear();
  }

  void Models(const XmlNode& r)
  {
    for (const auto& m : r.children)
    {
      if (m->localName != "Model")
      {
        continue;
      }
      ModelInfo_t model;
      model.modelUri = m->AttributeOr("ModelUri", "");
      model.version = m->AttributeOr("Version", "");
      model.publicationDate = m->AttributeOr("PublicationDate", "");
      for (const auto& req : m->children)
      {
        if (req->localName == "RequiredModel")
        {
          model.requiredModels.push_back({req->AttributeOr("ModelUri", ""), req->AttributeOr("Version", ""),
                                          req->AttributeOr("PublicationDate", "")});
        }
      }
      if (!model.modelUri.empty())
      {
        m_models.push_back(model);
      }
    }
  }

  void Aliases(const XmlNode& r)
  {
    for (const auto& a : r.children)
    {
      if (a->localName == "Alias")
      {
        const std::string name = a->AttributeOr("Alias", "");
        m_aliases[name] = nodesetxml::Trim(a->text);
        if (m_aliasLengths.size() <= name.size())
        {
          m_aliasLengths.resize(name.size() + 1, false);
        }
        m_aliasLengths[name.size()] = true;
        if (!name.empty())
        {
          m_aliasFirsts.set(static_cast<unsigned char>(name[0]));
        }
      }
    }
    m_referenceTypes.clear();
  }

  // A node id as the file writes it (an alias or a node id text), in address-space indexes.
  template <typename At>
  NodeId_t Id(const std::string& text, const At& at) const
  {
    std::string_view t = nodesetxml::TrimView(text);
    // Most texts are node ids: only a text as long as some alias, and starting as one, can be one.
    if (t.size() < m_aliasLengths.size() && m_aliasLengths[t.size()] &&
        (t.empty() || m_aliasFirsts[static_cast<unsigned char>(t[0])]))
    {
      auto alias = m_aliases.find(std::string(t));
      if (alias != m_aliases.end())
      {
        t = alias->second;
      }
    }
    NodeId_t id;
    if (!NodeId_t::Parse(t, id))
    {
      throw ImportError(OpcUa_BadNodeIdInvalid, "malformed node id '" + std::string(t) + "'", at.line, at.column);
    }
    uint16_t ns = 0;
    if (!m_remap.Map(id.NamespaceIndex(), ns))
    {
      throw ImportError(OpcUa_BadNodeIdInvalid,
                        "node id '" + std::string(t) + "' uses namespace index " + std::to_string(id.NamespaceIndex()) +
                          ", which the file's NamespaceUris do not declare",
                        at.line, at.column);
    }
    id.NamespaceIndex(ns);
    return id;
  }

  template <typename E, typename K>
  IntrusivePtr_t<const NodeId_t> OptionalId(const E& e, K attribute) const
  {
    const std::string* text = AttributeOf(e, attribute);
    if (!text || nodesetxml::TrimView(*text).empty())
    {
      return IntrusivePtr_t<const NodeId_t>();
    }
    // The handle the space already has for that id, when it has one.
    return SharedNodeIdHandle(m_ownSpace, Id(*text, e));
  }

  template <typename T, typename E, typename K>
  T Number(const E& e, K attribute, T fallback) const
  {
    const std::string* text = AttributeOf(e, attribute);
    if (!text)
    {
      return fallback;
    }
    T value{};
    if (!nodesetxml::ParseNumber(*text, value))
    {
      throw ImportError(OpcUa_BadDecodingError,
                        std::string(NameOf(attribute)) + "='" + *text + "' is not a valid number", e.line, e.column);
    }
    return value;
  }

  template <typename E, typename K>
  bool Flag(const E& e, K attribute, bool fallback) const
  {
    const std::string* text = AttributeOf(e, attribute);
    if (!text)
    {
      return fallback;
    }
    const std::string_view t = nodesetxml::TrimView(*text);
    if (t == "true" || t == "1")
    {
      return true;
    }
    if (t == "false" || t == "0")
    {
      return false;
    }
    throw ImportError(OpcUa_BadDecodingError, std::string(NameOf(attribute)) + "='" + *text + "' is not a boolean",
                      e.line, e.column);
  }

  template <typename E, typename K>
  IntrusivePtr_t<ArrayUA_t<UInt32_t>> Dimensions(const E& e, K attribute) const
  {
    const std::string* text = AttributeOf(e, attribute);
    if (!text || nodesetxml::TrimView(*text).empty())
    {
      return IntrusivePtr_t<ArrayUA_t<UInt32_t>>();
    }
    IntrusivePtr_t<ArrayUA_t<UInt32_t>> dims(new ArrayUA_t<UInt32_t>());
    size_t start = 0;
    while (start <= text->size())
    {
      size_t comma = text->find(',', start);
      if (comma == std::string::npos)
      {
        comma = text->size();
      }
      uint32_t n = 0;
      if (!nodesetxml::ParseNumber(text->substr(start, comma - start), n))
      {
        throw ImportError(OpcUa_BadDecodingError, "ArrayDimensions='" + *text + "' is not a list of numbers", e.line,
                          e.column);
      }
      dims->Append(IntrusivePtr_t<UInt32_t>(new UInt32_t(n)));
      start = comma + 1;
    }
    return dims;
  }

  // Every text element of one name (DisplayName, Description, InverseName) as one source.
  // A file repeats names a lot (a third of the base nodeset's are distinct): nodes of one import
  // share one object for each text in one locale, and for each browse name. Both are immutable.
  IntrusivePtr_t<const ILocalizableText_t> Texts(const Reused<TextElement>& elements)
  {
    if (elements.Empty())
    {
      return IntrusivePtr_t<const ILocalizableText_t>();
    }
    if (elements.Size() == 1)
    {
      const TextElement& t = *elements.begin();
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
    IntrusivePtr_t<LocalizableTextStored_t> texts(new LocalizableTextStored_t());
    for (const TextElement& t : elements)
    {
      texts->AddText(LocalizedText_t(t.locale, t.text));
    }
    return texts;
  }

  IntrusivePtr_t<const QualifiedName_t> BrowseName(const NodeElement& e)
  {
    const std::string* text = e.Attribute(AT_BROWSE_NAME);
    if (!text)
    {
      throw ImportError(OpcUa_BadBrowseNameInvalid, "<" + e.localName + "> without BrowseName", e.line, e.column);
    }
    uint16_t ns = 0;
    Qualified(*text, e, ns, m_name);
    auto known = m_browseNames.find(NameKey{ns, m_name});
    if (known != m_browseNames.end())
    {
      return known->second;
    }
    IntrusivePtr_t<const QualifiedName_t> name(new QualifiedName_t(ns, m_name));
    m_browseNames.emplace(NameKey{ns, name->Name().ToStdString()}, name);
    return name;
  }

  // A qualified name written "<file index>:<name>", in address-space indexes.
  template <typename E>
  void Qualified(const std::string& text, const E& e, uint16_t& ns, std::string& name) const
  {
    uint16_t fileIndex = 0;
    if (!nodesetxml::SplitQualifiedName(text, fileIndex, name) || !m_remap.Map(fileIndex, ns))
    {
      throw ImportError(OpcUa_BadBrowseNameInvalid,
                        "name '" + text + "' uses a namespace index the file does not declare", e.line, e.column);
    }
  }

  IntrusivePtr_t<INode_t> Create(NodeClass_t nodeClass, const NodeId_t& id, Status_t& s)
  {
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

public:
  void Node(const NodeElement& e)
  {
    const std::string* idText = e.Attribute(AT_NODE_ID);
    if (!idText)
    {
      throw ImportError(OpcUa_BadNodeIdInvalid, "<" + e.localName + "> without NodeId", e.line, e.column);
    }
    const NodeId_t id = Id(*idText, e);
    Status_t s;
    NodeInternals_t* internals = nullptr;
    IntrusivePtr_t<INode_t> node =
      m_ownSpace ? m_ownSpace->CreateNode(e.nodeClass, id, s, internals) : Create(e.nodeClass, id, s);
    if (!node.is_set())
    {
      throw ImportError(s == OpcUa_BadNodeIdExists ? s : Status_t(OpcUa_BadNodeIdInvalid),
                        s == OpcUa_BadNodeIdExists ? "duplicate node id '" + *idText + "'"
                                                   : "node id '" + *idText + "' cannot be used",
                        e.line, e.column);
    }
    m_created.push_back(node);
    m_createdInternals.push_back(internals);

    CommonAttributes(e, *node);
    References(e, *node, internals);
    ClassAttributes(e, node);
  }

private:
  void CommonAttributes(const NodeElement& e, INode_t& node)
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
    for (const Reused<PermissionElement>& list : e.rolePermissions)
    {
      IntrusivePtr_t<ArrayUA_t<RolePermissionType_t>> permissions(new ArrayUA_t<RolePermissionType_t>());
      for (const PermissionElement& p : list)
      {
        IntrusivePtr_t<RolePermissionType_t> entry(new RolePermissionType_t());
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
  }

  void References(const NodeElement& e, INode_t& node, NodeInternals_t* internals)
  {
    if (internals)
    {
      internals->ReserveEntries(e.references.Size());
    }
    for (const ReferenceElement& r : e.references)
    {
      if (!r.hasReferenceType)
      {
        throw ImportError(OpcUa_BadReferenceTypeIdInvalid, "<Reference> without ReferenceType", r.line, r.column);
      }
      const ReferenceType& type = TypeOf(r);
      const NodeId_t target = Id(r.text, r);
      const bool forward = Flag(r, "IsForward", true);
      Status_t s;
      if (internals)
      {
        // As CreateReferenceEntry does, with the type's handle at hand.
        if (type.id.IsNull())
        {
          s = OpcUa_BadReferenceTypeIdInvalid;
        }
        else if (!m_ownSpace->AddReference(*internals, type.handle, target, !forward))
        {
          s = OpcUa_BadDuplicateReferenceNotAllowed;
        }
      }
      else
      {
        node.ReferencesCreateReference(type.id, target, !forward, s);
      }
      if (s.IsBad() && s != OpcUa_BadDuplicateReferenceNotAllowed)
      {
        throw ImportError(s, "reference to '" + nodesetxml::Trim(r.text) + "' cannot be added", r.line, r.column);
      }
    }
  }

  // A file names few reference types, each many times: each is resolved once.
  struct ReferenceType
  {
    std::string text;
    NodeId_t id;
    IntrusivePtr_t<const NodeId_t> handle;
  };

  const ReferenceType& TypeOf(const ReferenceElement& r)
  {
    for (const ReferenceType& t : m_referenceTypes)
    {
      if (t.text == r.referenceType)
      {
        return t;
      }
    }
    ReferenceType t{r.referenceType, Id(r.referenceType, r), {}};
    t.handle = SharedNodeIdHandle(m_ownSpace, t.id);
    if (m_referenceTypes.size() >= 64)
    {
      m_referenceTypes.erase(m_referenceTypes.begin());
    }
    m_referenceTypes.push_back(std::move(t));
    return m_referenceTypes.back();
  }

  IntrusivePtr_t<const DataValue_t> Value(const NodeElement& e)
  {
    const XmlNode* v = e.value.get();
    if (!v || v->children.empty())
    {
      return IntrusivePtr_t<const DataValue_t>();
    }
    std::string error;
    auto value = XmlValueCodec::Decode(*v->children.front(), m_remap, error);
    if (!value.is_set())
    {
      throw ImportError(OpcUa_BadDecodingError, error, v->children.front()->line, v->children.front()->column);
    }
    return IntrusivePtr_t<const DataValue_t>(new DataValue_t(value));
  }

  void ClassAttributes(const NodeElement& e, const IntrusivePtr_t<INode_t>& node)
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
      v->DataType(DataTypeOf(e, AT_DATA_TYPE));
      v->ValueRank(Number<int32_t>(e, AT_VALUE_RANK, -1));
      v->ArrayDimensions(Dimensions(e, AT_ARRAY_DIMENSIONS));
      v->AccessLevel(AccessLevel_t(Number<uint32_t>(e, AT_ACCESS_LEVEL, 1)));
      v->UserAccessLevel(AccessLevel_t(Number<uint32_t>(e, AT_USER_ACCESS_LEVEL, 1)));
      v->MinimumSamplingInterval(Number<double>(e, AT_MINIMUM_SAMPLING_INTERVAL, 0.0));
      v->Historizing(Flag(e, AT_HISTORIZING, false));
      v->ParentNodeId(OptionalId(e, AT_PARENT_NODE_ID));
      // The namespace table is the address space's own; a value in the file does not replace it.
      if (!(v->NodeId()->NamespaceIndex() == 0 && v->NodeId()->NumericIdentifier() == 2255))
      {
        if (auto value = Value(e); value.is_set())
        {
          v->Value(value);
        }
      }
      break;
    }
    case OPCUA_NODECLASS_METHOD:
    {
      auto m = As<IMethodNode_t>(node);
      m->Executable(Flag(e, AT_EXECUTABLE, true));
      m->UserExecutable(Flag(e, AT_USER_EXECUTABLE, true));
      m->MethodDeclarationId(OptionalId(e, AT_METHOD_DECLARATION_ID));
      m->ParentNodeId(OptionalId(e, AT_PARENT_NODE_ID));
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
      vt->DataType(DataTypeOf(e, AT_DATA_TYPE));
      vt->ValueRank(Number<int32_t>(e, AT_VALUE_RANK, -1));
      vt->ArrayDimensions(Dimensions(e, AT_ARRAY_DIMENSIONS));
      vt->IsAbstract(Flag(e, AT_IS_ABSTRACT, false));
      if (auto value = Value(e); value.is_set())
      {
        vt->Value(value);
      }
      break;
    }
    case OPCUA_NODECLASS_REFERENCETYPE:
    {
      auto rt = As<IReferenceTypeNode_t>(node);
      rt->IsAbstract(Flag(e, AT_IS_ABSTRACT, false));
      rt->Symmetric(Flag(e, AT_SYMMETRIC, false));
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
        if (!nodesetxml::ParsePurpose(nodesetxml::Trim(*p), purpose))
        {
          throw ImportError(OpcUa_BadDecodingError, "Purpose='" + *p + "' is not known", e.line, e.column);
        }
        dt->Purpose(purpose);
      }
      if (const XmlNode* d = e.definition.get())
      {
        dt->DataTypeDefinition(
          IntrusivePtr_t<const ILocalizableDataTypeDefinition_t>(new DataTypeDefinitionStored_t(Definition(*d, *dt))));
      }
      break;
    }
    case OPCUA_NODECLASS_VIEW:
    {
      auto view = As<IViewNode_t>(node);
      view->ContainsNoLoops(Flag(e, AT_CONTAINS_NO_LOOPS, false));
      view->EventNotifier(Number<uint8_t>(e, AT_EVENT_NOTIFIER, 0));
      break;
    }
    default:
      break;
    }
  }

  template <typename I>
  static IntrusivePtr_t<I> As(const IntrusivePtr_t<INode_t>& node)
  {
    return IntrusivePtr_t<I>(static_cast<I*>(node.get()));
  }

  template <typename E, typename K>
  NodeId_t DataTypeOf(const E& e, K attribute) const
  {
    const std::string* text = AttributeOf(e, attribute);
    return text ? Id(*text, e) : NodeIdNumeric_t(0, OpcUaId_BaseDataType);
  }

  // The supertype of a data type, as its references in the file name it.
  IntrusivePtr_t<const NodeId_t> Supertype(const INode_t& node) const
  {
    Status_t s;
    auto ref = AddressSpaceUtilities_t::GetReference(node, OpcUaId_HasSubtype, false, s);
    return ref.is_set() ? ref->TargetNodeId() : IntrusivePtr_t<const NodeId_t>();
  }

  IntrusivePtr_t<const DataTypeDefinition_t> Definition(const XmlNode& d, const INode_t& node)
  {
    bool isEnum = Flag(d, "IsOptionSet", false);
    for (const auto& f : d.children)
    {
      isEnum = isEnum || (f->localName == "Field" && f->Attribute("Value"));
    }
    auto super = Supertype(node);
    if (super.is_set() && super->NamespaceIndex() == 0 && super->NumericIdentifier() == OpcUaId_Enumeration)
    {
      isEnum = true;
    }
    IntrusivePtr_t<DataTypeDefinition_t> def;
    if (isEnum)
    {
      IntrusivePtr_t<EnumDefinition_t> en(new EnumDefinition_t());
      for (const auto& f : d.children)
      {
        if (f->localName != "Field")
        {
          continue;
        }
        IntrusivePtr_t<EnumField_t> field(new EnumField_t());
        field->Name().CopyFrom(f->AttributeOr("Name", ""));
        if (const std::string* sym = f->Attribute("SymbolicName"))
        {
          field->SymbolicName().CopyFrom(*sym);
        }
        field->Value(Number<int64_t>(*f, "Value", -1));
        FieldTexts(*f, *field);
        en->Fields().Append(field);
      }
      def = en;
    }
    else
    {
      IntrusivePtr_t<StructureDefinition_t> st(new StructureDefinition_t());
      bool optional = false;
      bool subtyped = false;
      for (const auto& f : d.children)
      {
        if (f->localName != "Field")
        {
          continue;
        }
        IntrusivePtr_t<StructureField_t> field(new StructureField_t());
        field->Name().CopyFrom(f->AttributeOr("Name", ""));
        if (const std::string* sym = f->Attribute("SymbolicName"))
        {
          field->SymbolicName().CopyFrom(*sym);
        }
        field->DataType(IntrusivePtr_t<const NodeId_t>(new NodeId_t(DataTypeOf(*f, "DataType"))));
        field->ValueRank(Number<int32_t>(*f, "ValueRank", -1));
        field->ArrayDimensions(Dimensions(*f, "ArrayDimensions"));
        field->MaxStringLength(Number<uint32_t>(*f, "MaxStringLength", 0));
        field->IsOptional(Flag(*f, "IsOptional", false));
        field->AllowSubTypes(Flag(*f, "AllowSubTypes", false));
        optional = optional || field->IsOptional();
        subtyped = subtyped || field->AllowSubTypes();
        FieldTexts(*f, *field);
        st->Fields().Append(field);
      }
      const bool isUnion = Flag(d, "IsUnion", false);
      st->StructureType(
        isUnion    ? (subtyped ? StructureDefinition_t::UNION_WITH_SUBTYPED_VALUES : StructureDefinition_t::UNION)
        : subtyped ? StructureDefinition_t::STRUCTURE_WITH_SUBTYPED_VALUES
        : optional ? StructureDefinition_t::STRUCTURE_WITH_OPTIONAL_FIELDS
                   : StructureDefinition_t::STRUCTURE);
      st->BaseDataType(super);
      def = st;
    }
    uint16_t ns = 0;
    std::string name;
    Qualified(d.AttributeOr("Name", ""), d, ns, name);
    def->Name().CopyFrom(ns == 0 ? name : std::to_string(ns) + ":" + name);
    if (const std::string* sym = d.Attribute("SymbolicName"))
    {
      def->SymbolicName().CopyFrom(*sym);
    }
    def->IsOptionSet(Flag(d, "IsOptionSet", false));
    return def;
  }

  // The first text of each kind is the field's own; texts in further locales are kept beside it.
  template <typename Field>
  static void FieldTexts(const XmlNode& f, Field& field)
  {
    bool firstName = true;
    bool firstDescription = true;
    for (const auto& c : f.children)
    {
      const LocalizedText_t text(c->AttributeOr("Locale", ""), c->text);
      if (c->localName == "DisplayName")
      {
        (firstName ? field.DisplayName() : field.MoreDisplayNames().emplace_back()) = text;
        firstName = false;
      }
      else if (c->localName == "Description")
      {
        (firstDescription ? field.Description() : field.MoreDescriptions().emplace_back()) = text;
        firstDescription = false;
      }
    }
  }

  // Most references share the handle of their type: the answer is kept for the handle too.
  bool IsHierarchical(const IntrusivePtr_t<const NodeId_t>& handle)
  {
    for (const auto& known : m_hierarchicalHandles)
    {
      if (known.first == handle)
      {
        return known.second;
      }
    }
    const bool result = IsHierarchical(*handle);
    if (m_hierarchicalHandles.size() < 64)
    {
      m_hierarchicalHandles.emplace_back(handle, result);
    }
    return result;
  }

  bool IsHierarchical(const NodeId_t& type)
  {
    auto it = m_hierarchical.find(type);
    if (it != m_hierarchical.end())
    {
      return it->second;
    }
    bool result = AddressSpaceUtilities_t::IsReferenceTypeSubtypeOf(
      type, NodeIdNumeric_t(0, OpcUaId_HierarchicalReferences), m_space);
    if (result)
    {
      Status_t s;
      auto node = AddressSpaceUtilities_t::NodeDownCast<IReferenceTypeNode_t>(m_space.FindNode(type, s));
      result = node.is_set() && !node->Symmetric();
    }
    m_hierarchical.emplace(type, result);
    return result;
  }

  // Hierarchical references are held by both of their nodes, whichever side the file wrote
  // them on and whichever file brought the other node.
  void LinkBothEnds()
  {
    // Only needed when the space held nodes before this import.
    const bool earlierNodes = m_space.NodeCount() > m_created.size();
    std::unordered_set<NodeId_t, NodeIdHash_t> created;
    if (earlierNodes)
    {
      created.reserve(m_created.size());
      for (const auto& node : m_created)
      {
        created.insert(*node->NodeId());
      }
    }
    struct Pending
    {
      IntrusivePtr_t<const NodeId_t> holder;
      IntrusivePtr_t<const NodeId_t> type;
      IntrusivePtr_t<const NodeId_t> other;
      bool isInverse;
    };
    // Mirrors are gathered first where making them at once would change what is still to be read.
    std::vector<Pending> mirrors;
    auto consider = [&](const IntrusivePtr_t<const NodeId_t>& holder, const IntrusivePtr_t<const NodeId_t>& type,
                        const IntrusivePtr_t<const NodeId_t>& target, bool isInverse, bool onlyTowardsCreated) {
      if (!type.is_set() || !target.is_set())
      {
        return;
      }
      if (onlyTowardsCreated && !created.count(*target))
      {
        return;
      }
      if (IsHierarchical(type))
      {
        mirrors.push_back({target, type, holder, !isInverse});
      }
    };
    auto collect = [&](const INode_t& node, bool onlyTowardsCreated) {
      Status_t s;
      auto it = node.ReferencesGetConstIterator(s);
      if (!it.is_set())
      {
        return;
      }
      for (auto ref = it->Next(); ref.is_set(); ref = it->Next())
      {
        consider(node.NodeId(), ref->TypeId(), ref->TargetNodeId(), ref->IsInverse(), onlyTowardsCreated);
      }
    };
    // The references of our own nodes are read where they are kept.
    auto collectHeld = [&](NodeInternals_t& node, bool onlyTowardsCreated) {
      const IntrusivePtr_t<const NodeId_t> holder = node.Node().NodeId();
      for (const NodeInternals_t::Entry& entry : node.Entries())
      {
        consider(holder, entry.typeId, entry.targetId, entry.isInverse, onlyTowardsCreated);
      }
    };
    // Nodes of earlier imports that already pointed at the nodes this import brought.
    if (earlierNodes)
    {
      for (const auto& node : m_created)
      {
        if (m_ownSpace)
        {
          for (NodeInternals_t* other : m_ownSpace->ReferencingNodes(*node->NodeId()))
          {
            if (!created.count(*other->Node().NodeId()))
            {
              collectHeld(*other, true);
            }
          }
          continue;
        }
        IntrusiveList_t<INode_t> referencing;
        m_space.GetReferencingNodes(*node->NodeId(), referencing);
        for (const auto& other : referencing)
        {
          if (!created.count(*other->NodeId()))
          {
            collect(*other, true);
          }
        }
      }
    }
    const size_t earlierMirrors = mirrors.size();
    if (m_ownSpace)
    {
      // Each node's own references are those it held before the first mirror was made.
      std::vector<size_t> held;
      held.reserve(m_createdInternals.size());
      for (const NodeInternals_t* internals : m_createdInternals)
      {
        held.push_back(internals->Entries().size());
      }
      // Every reference type is judged before the first mirror: a mirrored HasSubtype can change
      // what a type's supertypes are, and the answer must not depend on the order of the file.
      for (size_t i = 0; i < m_createdInternals.size(); ++i)
      {
        for (size_t k = 0; k < held[i]; ++k)
        {
          if (const auto& type = m_createdInternals[i]->Entries()[k].typeId; type.is_set())
          {
            IsHierarchical(type);
          }
        }
      }
      for (size_t i = 0; i < m_createdInternals.size(); ++i)
      {
        NodeInternals_t& node = *m_createdInternals[i];
        const IntrusivePtr_t<const NodeId_t> holder = node.Node().NodeId();
        for (size_t k = 0; k < held[i]; ++k)
        {
          const NodeInternals_t::Entry& entry = node.Entries()[k];
          if (!entry.typeId.is_set() || !entry.targetId.is_set() || !IsHierarchical(entry.typeId))
          {
            continue;
          }
          if (NodeInternals_t* target = m_ownSpace->Internals(*entry.targetId))
          {
            // A copy: the entry moves when the node mirrors a reference to itself.
            const IntrusivePtr_t<const NodeId_t> type = entry.typeId;
            m_ownSpace->AddReference(*target, type, *holder, !entry.isInverse);
          }
        }
      }
    }
    else
    {
      for (const auto& node : m_created)
      {
        collect(*node, false);
      }
    }
    // This import's mirrors come first, then those of the earlier nodes, as they were read.
    std::rotate(mirrors.begin(), mirrors.begin() + static_cast<long>(earlierMirrors), mirrors.end());
    for (const Pending& p : mirrors)
    {
      if (m_ownSpace)
      {
        if (NodeInternals_t* holder = m_ownSpace->Internals(*p.holder))
        {
          m_ownSpace->AddReference(*holder, p.type, *p.other, p.isInverse);
        }
        continue;
      }
      Status_t s;
      auto holder = m_space.FindNode(*p.holder, s);
      if (holder.is_set())
      {
        holder->ReferencesCreateReference(*p.type, *p.other, p.isInverse, s);
      }
    }
  }

  IAddressSpace_t& m_space;
  AddressSpace_t* m_ownSpace; // the space's internals, when it is ours
  NamespaceRemap m_remap{std::vector<int32_t>{0}};
  std::vector<std::string> m_newUris;
  std::unordered_map<std::string, std::string> m_aliases;
  std::vector<bool> m_aliasLengths;            // [n]: some alias has n characters
  std::bitset<256> m_aliasFirsts;              // [c]: some alias starts with c
  std::vector<ReferenceType> m_referenceTypes; // resolved with the aliases and namespaces of now
  std::vector<ModelInfo_t> m_models;
  std::vector<IntrusivePtr_t<INode_t>> m_created;
  std::vector<NodeInternals_t*> m_createdInternals; // beside m_created; null when the space is not ours
  std::unordered_map<NodeId_t, bool, NodeIdHash_t> m_hierarchical;
  std::vector<std::pair<IntrusivePtr_t<const NodeId_t>, bool>> m_hierarchicalHandles;

  struct TextKey
  {
    std::string_view locale;
    std::string_view text;
    bool operator==(const TextKey& o) const { return text == o.text && locale == o.locale; }
  };
  struct NameKey
  {
    uint16_t ns;
    std::string_view name;
    bool operator==(const NameKey& o) const { return ns == o.ns && name == o.name; }
  };
  struct KeyHash
  {
    size_t operator()(const TextKey& k) const
    {
      return std::hash<std::string_view>()(k.text) * 31 + std::hash<std::string_view>()(k.locale);
    }
    size_t operator()(const NameKey& k) const { return std::hash<std::string_view>()(k.name) * 31 + k.ns; }
  };
  std::unordered_map<TextKey, IntrusivePtr_t<const LocalizableTextSingle_t>, KeyHash> m_texts;
  std::unordered_map<NameKey, IntrusivePtr_t<const QualifiedName_t>, KeyHash> m_browseNames;
  std::string m_name; // room for the browse name being read
};

// Feeds the importer from the parser's events. Node elements are gathered into a NodeElement
// without building trees, except for <Value> and <Definition>, which are decoded from trees;
// NamespaceUris, Models and Aliases come as trees. Each record is handed over when it closes.
class NodesetHandler : public xercesc::DefaultHandler
{
public:
  explicit NodesetHandler(Importer& importer) : m_importer(importer) {}

  void setDocumentLocator(const xercesc::Locator* const locator) override { m_locator = locator; }

  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const xercesc::Attributes& attrs) override
  {
    const unsigned long line = m_locator ? static_cast<unsigned long>(m_locator->getLineNumber()) : 0;
    const unsigned long column = m_locator ? static_cast<unsigned long>(m_locator->getColumnNumber()) : 0;
    ++m_depth;
    if (m_depth == 1)
    {
      m_importer.Root(orvaxml::ToUtf8(localname), line, column);
      return;
    }
    if (m_depth == 2)
    {
      StartRecord(uri, localname, qname, attrs, line, column);
      return;
    }
    if (m_mode == SKIP_RECORD)
    {
      return;
    }
    if (m_tree.Building())
    {
      m_tree.Start(uri, localname, qname, attrs, line, column);
      return;
    }
    // Inside a node element: the parent's text follows the rules of XmlNode.
    Frame& parent = m_frames.back();
    if (parent.text && orvaxml::IsLayout(*parent.text))
    {
      parent.text->clear();
    }
    parent.hasChildren = true;
    const Kind parentKind = parent.kind;
    Frame frame;
    if (parentKind == NODE_ELEMENT)
    {
      NodeChild(uri, localname, qname, attrs, line, column, frame);
    }
    else if (parentKind == REFERENCES && Is(localname, "Reference"))
    {
      ReferenceElement& r = m_node.references.Add();
      ReadReferenceAttributes(attrs, r);
      r.text.clear();
      r.line = line;
      r.column = column;
      frame.text = &r.text;
    }
    else if (parentKind == ROLE_PERMISSIONS)
    {
      PermissionElement& p = m_node.rolePermissions.Back().Add();
      p.hasPermissions = FindAttribute(attrs, "Permissions", p.permissions);
      p.text.clear();
      p.line = line;
      p.column = column;
      frame.text = &p.text;
    }
    if (!m_tree.Building())
    {
      m_frames.push_back(frame);
    }
  }

  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override
  {
    const int depth = m_depth--;
    if (depth <= 1)
    {
      return; // the root
    }
    if (m_mode == SKIP_RECORD)
    {
      return;
    }
    if (m_tree.Building())
    {
      std::unique_ptr<XmlNode> tree = m_tree.End();
      if (!tree)
      {
        return;
      }
      if (m_mode == HEADER_RECORD)
      {
        m_importer.Record(*tree);
        m_tree.Recycle(std::move(tree));
      }
      else if (m_treeKind == VALUE)
      {
        m_node.value = std::move(tree);
      }
      else
      {
        m_node.definition = std::move(tree);
      }
      return;
    }
    Frame frame = m_frames.back();
    m_frames.pop_back();
    if (frame.text && frame.hasChildren && orvaxml::IsLayout(*frame.text))
    {
      frame.text->clear();
    }
    if (depth == 2)
    {
      m_importer.Node(m_node);
    }
  }

  void characters(const XMLCh* const chars, const XMLSize_t length) override
  {
    if (m_depth < 2 || m_mode == SKIP_RECORD)
    {
      return; // text directly in the root, or in a record the import does not read
    }
    if (m_tree.Building())
    {
      m_tree.Characters(chars, length);
      return;
    }
    Frame& frame = m_frames.back();
    // Text between child elements is kept only when it is more than layout.
    if (!frame.text || (frame.hasChildren && orvaxml::IsLayout(chars, length)))
    {
      return;
    }
    orvaxml::AppendUtf8(*frame.text, chars, length);
  }

private:
  enum Mode
  {
    SKIP_RECORD,   // a record the import does not read (ServerUris, Extensions, anything newer)
    HEADER_RECORD, // NamespaceUris, Models, Aliases: built as a tree
    NODE_RECORD,
  };
  enum Kind
  {
    OTHER,
    NODE_ELEMENT,
    REFERENCES,
    ROLE_PERMISSIONS,
    VALUE,
    DEFINITION,
  };

  // An open element inside a node element.
  struct Frame
  {
    Kind kind = OTHER;
    std::string* text = nullptr; // where its text goes, when the import reads it
    bool hasChildren = false;
  };

  void StartRecord(const XMLCh* uri, const XMLCh* localname, const XMLCh* qname, const xercesc::Attributes& attrs,
                   unsigned long line, unsigned long column)
  {
    m_frames.clear();
    m_tree.Clear();
    m_name.clear();
    orvaxml::AppendUtf8(m_name, localname, xercesc::XMLString::stringLen(localname));
    const NodeClass_t nodeClass = nodesetxml::NodeClassOfElement(m_name);
    if (nodeClass != OPCUA_NODECLASS_UNSPECIFIED)
    {
      m_mode = NODE_RECORD;
      m_tree.Recycle(std::move(m_node.value));
      m_tree.Recycle(std::move(m_node.definition));
      m_node.Reset();
      m_node.localName = m_name;
      m_node.nodeClass = nodeClass;
      m_node.line = line;
      m_node.column = column;
      m_node.ReadAttributes(attrs);
      Frame frame;
      frame.kind = NODE_ELEMENT;
      m_frames.push_back(frame);
    }
    else if (Importer::IsHeaderRecord(localname))
    {
      m_mode = HEADER_RECORD;
      m_tree.Start(uri, localname, qname, attrs, line, column);
    }
    else
    {
      m_mode = SKIP_RECORD;
    }
  }

  // A child of the node element.
  void NodeChild(const XMLCh* uri, const XMLCh* localname, const XMLCh* qname, const xercesc::Attributes& attrs,
                 unsigned long line, unsigned long column, Frame& frame)
  {
    auto text = [&](Reused<TextElement>& list) {
      TextElement& t = list.Add();
      if (!FindAttribute(attrs, "Locale", t.locale))
      {
        t.locale.clear();
      }
      t.text.clear();
      frame.text = &t.text;
    };
    if (Is(localname, "References"))
    {
      if (!m_node.hasReferences)
      {
        m_node.hasReferences = true;
        frame.kind = REFERENCES;
      }
    }
    else if (Is(localname, "DisplayName"))
    {
      text(m_node.displayNames);
    }
    else if (Is(localname, "Description"))
    {
      text(m_node.descriptions);
    }
    else if (Is(localname, "InverseName"))
    {
      text(m_node.inverseNames);
    }
    else if (Is(localname, "Value") || Is(localname, "Definition"))
    {
      const bool isValue = localname[0] == 'V';
      bool& seen = isValue ? m_node.hasValue : m_node.hasDefinition;
      if (!seen)
      {
        seen = true;
        m_treeKind = isValue ? VALUE : DEFINITION;
        m_tree.Start(uri, localname, qname, attrs, line, column);
      }
    }
    else if (Is(localname, "Category"))
    {
      std::string& c = m_node.categories.Add();
      c.clear();
      frame.text = &c;
    }
    else if (Is(localname, "Documentation"))
    {
      m_node.hasDocumentation = true;
      m_node.documentation.clear();
      frame.text = &m_node.documentation;
    }
    else if (Is(localname, "RolePermissions"))
    {
      m_node.rolePermissions.Add().Clear();
      frame.kind = ROLE_PERMISSIONS;
    }
  }

  Importer& m_importer;
  const xercesc::Locator* m_locator = nullptr;
  int m_depth = 0; // of the element being handled; the root is at 1
  Mode m_mode = SKIP_RECORD;
  Kind m_treeKind = VALUE;
  std::string m_name;
  NodeElement m_node;
  std::vector<Frame> m_frames;
  orvaxml::XmlTreeBuilder m_tree;
};

} // namespace

IntrusivePtr_t<IXmlNodesetIO_t> IServerCore_t::CreateXmlNodesetIO(bool, Status_t& result)
{
  result = OpcUa_Good;
  return IntrusivePtr_t<IXmlNodesetIO_t>(new XmlNodesetIO_t());
}

Status_t XmlNodesetIO_t::Fail(Status_t status, const std::string& message)
{
  m_lastError = message;
  if (m_log)
  {
    m_log(message);
  }
  else
  {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
  return status;
}

Status_t XmlNodesetIO_t::Import(const StdFile_t& file, IAddressSpace_t& space)
{
  m_lastError.clear();
  Importer importer(space);
  try
  {
    if (file.Path().empty())
    {
      throw ImportError(OpcUa_BadInvalidArgument, "no file given", 0);
    }
    std::error_code sizeError;
    const uintmax_t bytes = std::filesystem::file_size(file.Path(), sizeError);
    if (!sizeError)
    {
      importer.ExpectFileSize(bytes);
    }
    // A parser is costly to make: each thread keeps the one of its last successful import.
    // An import that fails drops its parser; an import within an import makes its own.
    static thread_local std::unique_ptr<orvaxml::SafeSaxParser> spare;
    std::unique_ptr<orvaxml::SafeSaxParser> parser =
      spare ? std::move(spare) : std::make_unique<orvaxml::SafeSaxParser>();
    NodesetHandler handler(importer);
    parser->ParseFile(file.Path(), handler);
    spare = std::move(parser);
    importer.Finish();
  }
  catch (const ImportError& e)
  {
    importer.Undo();
    return Fail(e.status,
                file.Path() + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.what());
  }
  catch (const orvaxml::XmlError& e)
  {
    importer.Undo();
    return Fail(OpcUa_BadDecodingError,
                file.Path() + ":" + std::to_string(e.Line()) + ":" + std::to_string(e.Column()) + ": " + e.what());
  }
  catch (const std::exception& e)
  {
    importer.Undo();
    return Fail(OpcUa_BadUnexpectedError, file.Path() + ": " + e.what());
  }
  return OpcUa_Good;
}

} // namespace uasdk
