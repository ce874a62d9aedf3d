#pragma once

#include "nodesetio/ImportError.h"
#include "nodesetio/NodeRecord.h"
#include "nodesetio/NodesetHeader.h"
#include "nodesetio/NodesetXmlNames.h"

#include "uasdk/AddressSpace_t.h"
#include "uasdk/ArrayUA_t.h"
#include "uasdk/DataTypeDefinition_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/IAddressSpace_t.h"
#include "uasdk/INode_t.h"
#include "uasdk/LocalizableTextSingle_t.h"
#include "uasdk/Node_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/StatusCode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace uasdk {
namespace nodesetimport {

// Turns the records of a file into nodes and references of an address space: nodes as their
// records close, then references made visible from both ends once the file is read, and the
// namespaces and models of the file. A refused file is undone. Works on any address space,
// and straight on the internals of ours.
class NodesetBuilder
{
public:
  explicit NodesetBuilder(IAddressSpace_t& space)
    : m_space(space), m_ownSpace(dynamic_cast<AddressSpace_t*>(&space)), m_header(space)
  {}

  // Sizes the space's tables for a file of that many bytes (a node takes some 700 of them).
  void ExpectFileSize(uintmax_t bytes);

  // A record of the file besides its nodes (NamespaceUris, Models, Aliases).
  void HeaderRecord(const orvaxml::XmlNode& record)
  {
    if (m_header.Read(record))
    {
      m_referenceTypes.clear();
    }
  }

  // Creates the node of a record with its attributes and the references it holds.
  void Node(const NodeRecord& e);

  // Completes the import: references visible from both ends, namespaces and models recorded.
  void Finish();

  // Gathers what the finished import leaves doubtful as warnings (NodesetBuilderChecks.cpp).
  void Check();

  // Takes out every node this import created with the references they hold; references that
  // earlier nodes held to their ids stay as they were.
  void Undo();

  // Something the import took in but that does not fit; where it stands when that is known
  // (line 0 when not).
  struct Warning
  {
    unsigned long line;
    unsigned long column;
    std::string text;
  };
  const std::vector<Warning>& Warnings() const { return m_warnings; }
  void Warn(unsigned long line, unsigned long column, std::string text)
  {
    m_warnings.push_back({line, column, std::move(text)});
  }

private:
  // A file names few reference types, each many times: each is resolved once.
  struct ReferenceType
  {
    std::string text;
    NodeId_t id;
    IntrusivePtr_t<const NodeId_t> handle;
  };

  // Attributes of a node record by index, and of other elements by name.
  static const std::string* AttributeOf(const NodeRecord& e, NodeAttribute_t a) { return e.Attribute(a); }
  static const char* NameOf(NodeAttribute_t a) { return kNodeAttributeNames[a]; }
  template <typename E>
  static const std::string* AttributeOf(const E& e, const char* name)
  {
    return e.Attribute(name);
  }
  static const char* NameOf(const char* name) { return name; }

  template <typename At>
  NodeId_t Id(const std::string& text, const At& at) const
  {
    return m_header.Id(text, at);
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

  template <typename E, typename K>
  NodeId_t DataTypeOf(const E& e, K attribute) const
  {
    const std::string* text = AttributeOf(e, attribute);
    return text ? Id(*text, e) : NodeIdNumeric_t(0, OpcUaId_BaseDataType);
  }

  // Node creation and the attributes of every class (NodesetBuilder.cpp).
  IntrusivePtr_t<const ILocalizableText_t> Texts(const ReusedList<NodeRecord::Text>& elements);
  IntrusivePtr_t<const QualifiedName_t> BrowseName(const NodeRecord& e);
  IntrusivePtr_t<INode_t> Create(NodeClass_t nodeClass, const NodeId_t& id, Status_t& s);
  void CommonAttributes(const NodeRecord& e, INode_t& node);
  void References(const NodeRecord& e, INode_t& node, NodeInternals_t* internals);
  const ReferenceType& TypeOf(const NodeRecord::Reference& r);
  IntrusivePtr_t<const DataValue_t> Value(const NodeRecord& e);
  void ClassAttributes(const NodeRecord& e, const IntrusivePtr_t<INode_t>& node);

  // Data type definitions (NodesetBuilderDefinitions.cpp).
  IntrusivePtr_t<const DataTypeDefinition_t> Definition(const orvaxml::XmlNode& d, const INode_t& node);

  // References held by both of their nodes (NodesetBuilderLinks.cpp).
  bool IsHierarchical(const IntrusivePtr_t<const NodeId_t>& handle);
  bool IsHierarchical(const NodeId_t& type);
  void LinkBothEnds();

  // What the file leaves doubtful (NodesetBuilderChecks.cpp): each check looks only at what
  // this import gathered on its way, or at the nodes it created, once.
  void UsedReferenceType(const ReferenceType& type, const NodeRecord::Reference& r);
  // The built-in type (or abstract number, integer, unsigned integer or enumeration type, ids
  // 26 to 29) a data type derives from; -1 while that cannot be told.
  int BaseTypeOf(const NodeId_t& dataType);
  void CheckValue(const IntrusivePtr_t<INode_t>& node, const NodeId_t& dataType,
                  const IntrusivePtr_t<const DataValue_t>& value, const NodeRecord& e);
  bool CheckValueNow(const INode_t& node, const NodeId_t& dataType, const BaseDataType_t& value, unsigned long line,
                     unsigned long column);
  void CheckCycles();
  std::string Describe(const NodeId_t& id) const;

  IAddressSpace_t& m_space;
  AddressSpace_t* m_ownSpace; // the space's internals, when it is ours
  NodesetHeader m_header;
  std::vector<ReferenceType> m_referenceTypes; // resolved with the aliases and namespaces of now
  std::vector<IntrusivePtr_t<INode_t>> m_created;
  std::vector<NodeInternals_t*> m_createdInternals; // beside m_created; null when the space is not ours
  std::vector<bool> m_nodeNamespaces;               // [i]: the file has nodes in namespace i of the space
  std::unordered_map<NodeId_t, bool, NodeIdHash_t> m_hierarchical;
  std::vector<std::pair<IntrusivePtr_t<const NodeId_t>, bool>> m_hierarchicalHandles;

  // Gathered for the checks: references whose target was not there when they were read, the
  // reference types the file names, values whose data type was not known yet.
  struct Unlinked
  {
    const NodeId_t* target; // the id its reference holds, which outlives the import
    unsigned long line;
    unsigned long column;
  };
  struct UsedType
  {
    std::string text;
    NodeId_t id;
    unsigned long line;
    unsigned long column;
  };
  struct LaterValue
  {
    IntrusivePtr_t<INode_t> node;
    NodeId_t dataType;
    IntrusivePtr_t<const DataValue_t> value;
    unsigned long line;
    unsigned long column;
  };
  std::vector<Unlinked> m_unlinked;
  std::vector<UsedType> m_usedTypes;
  std::vector<LaterValue> m_laterValues;
  std::unordered_map<NodeId_t, int, NodeIdHash_t> m_baseTypes;
  std::vector<Warning> m_warnings;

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

} // namespace nodesetimport
} // namespace uasdk
