#pragma once

#include "uasdk/BaseDataType_t.h"
#include "uasdk/Guid_t.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace uasdk {

class String_t;

// Kind of a node id's identifier; the values match the system's NodeIdType.
enum NodeIdIdentifierType_t : int32_t
{
  NODEID_IDENTIFIER_NUMERIC = 0,
  NODEID_IDENTIFIER_STRING = 1,
  NODEID_IDENTIFIER_GUID = 2,
  NODEID_IDENTIFIER_OPAQUE = 3,
};

// An OPC UA node id: namespace index plus a numeric, string, GUID or opaque identifier.
// A default node id is ns=0;i=0, the null node id.
class NodeId_t : public BaseDataType_t
{
public:
  static constexpr BuiltInType TYPE_ID = BuiltInType::NodeId;

  NodeId_t() = default;
  NodeId_t(const NodeId_t& other);
  NodeId_t(NodeId_t&& other) noexcept;
  NodeId_t& operator=(const NodeId_t& other);
  NodeId_t& operator=(NodeId_t&& other) noexcept;
  ~NodeId_t() override = default;

  // Parses the text form of OPC UA Part 6: an optional "ns=<0..65535>;" and then
  // "i=<decimal UInt32>", "s=<text to the end>", "g=<GUID>" or "b=<base64>".
  // Gives an unset handle and a bad status (BadNodeIdInvalid) for anything else.
  static IntrusivePtr_t<NodeId_t> Create(const std::string& text, Status_t& result);
  static IntrusivePtr_t<NodeId_t> Create(const char* text, Status_t& result);
  static IntrusivePtr_t<NodeId_t> Create(const String_t& text, Status_t& result);
  // The same parse into a value; false (out unchanged) when the text is refused.
  static bool Parse(std::string_view text, NodeId_t& out);

  uint16_t NamespaceIndex() const { return m_namespaceIndex; }
  void NamespaceIndex(uint16_t index) { m_namespaceIndex = index; }
  NodeIdIdentifierType_t NodeIdIdentiferType() const { return static_cast<NodeIdIdentifierType_t>(m_kind); }
  bool IsNull() const;

  // The numeric identifier when the id is numeric and in that namespace, else 0.
  uint32_t GetNumericId(uint16_t namespaceIndex) const;
  // The same with a status: BadInvalidArgument (and 0) when the id is not numeric
  // or lies in another namespace.
  uint32_t GetNumericId(uint16_t namespaceIndex, Status_t& result) const;
  uint32_t NumericIdentifier() const { return m_kind == NODEID_IDENTIFIER_NUMERIC ? m_numeric : 0; }
  // Identifier text of a string id, bytes of an opaque id; empty otherwise.
  const std::string& StringIdentifier() const;
  std::vector<uint8_t> OpaqueIdentifier() const;
  const Guid_t::Raw& GuidIdentifier() const;

  void SetNumeric(uint16_t ns, uint32_t id);
  void SetString(uint16_t ns, const std::string& id);
  void SetGuid(uint16_t ns, const Guid_t::Raw& id);
  void SetOpaque(uint16_t ns, const std::vector<uint8_t>& id);

  // "<letter>=<identifier>", with "ns=<index>;" in front when withNamespace is set and
  // the index is not 0. Good for every node id.
  IntrusivePtr_t<String_t> ToUtf8String(Status_t& result, bool withNamespace) const;
  using BaseDataType_t::ToUtf8String;
  std::string ToString(bool withNamespace = true) const;

  size_t Hash() const;
  bool operator==(const NodeId_t& other) const;
  bool operator!=(const NodeId_t& other) const { return !(*this == other); }
  bool operator<(const NodeId_t& other) const;

  BuiltInType TypeId() const override { return BuiltInType::NodeId; }
  bool IsEqual(const BaseDataType_t& other) const override;
  IntrusivePtr_t<BaseDataType_t> Clone() const override;

private:
  // Most ids are numeric: the identifiers of the other kinds live apart, so that a numeric id
  // takes no more room than its number.
  struct Other
  {
    std::string text; // string identifier or opaque bytes
    Guid_t::Raw guid;
  };
  Other& MakeOther();

  std::unique_ptr<Other> m_other; // set for string, GUID and opaque ids
  uint32_t m_numeric = 0;
  uint16_t m_namespaceIndex = 0;
  uint8_t m_kind = NODEID_IDENTIFIER_NUMERIC; // a NodeIdIdentifierType_t
};

// Hash and equality by value, for unordered containers of node ids.
struct NodeIdHash_t
{
  size_t operator()(const NodeId_t& id) const { return id.Hash(); }
};

} // namespace uasdk
