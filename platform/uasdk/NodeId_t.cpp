/*
 * Implements NodeId_t: parsing and formatting of the Part 6 text form, hashing, equality and
 * ordering. A numeric id lives only in m_numeric, m_namespaceIndex and m_kind. String, GUID and
 * opaque ids also keep their identifier in a separately allocated Other, which copies duplicate
 * and the Set methods create or drop. Parse fills a local NodeId_t and moves it into out only on
 * success, and the Create overloads wrap Parse into a new handle with a status. Equal ids always
 * hash alike, so NodeIdHash_t can key unordered containers.
 */
#include "uasdk/NodeId_t.h"

#include "uasdk/Base64.h"
#include "uasdk/String_t.h"

#include <functional>

namespace uasdk {

namespace {

// Decimal digits only, not empty, at most max.
bool ParseDecimal(std::string_view text, size_t begin, size_t end, uint64_t max, uint64_t& out)
{
  if (begin >= end)
  {
    return false;
  }
  uint64_t value = 0;
  for (size_t i = begin; i < end; ++i)
  {
    char c = text[i];
    if (c < '0' || c > '9')
    {
      return false;
    }
    // This cannot overflow, because value is at most max (below 2^32) before each step.
    // "ns=65536;" fails here at the fifth digit, and leading zeros pass, so "i=007" gives 7.
    value = value * 10 + uint64_t(c - '0');
    if (value > max)
    {
      return false;
    }
  }
  out = value;
  return true;
}

// These are returned by reference for ids without an Other, so the references stay valid.
const std::string kNoText;
const Guid_t::Raw kNoGuid{};

} // namespace

// Deep-copies Other so that the copy never shares identifier storage with the source.
NodeId_t::NodeId_t(const NodeId_t& other)
  : BaseDataType_t(other), m_other(other.m_other ? new Other(*other.m_other) : nullptr), m_numeric(other.m_numeric),
    m_namespaceIndex(other.m_namespaceIndex), m_kind(other.m_kind)
{}

NodeId_t::NodeId_t(NodeId_t&& other) noexcept
  : BaseDataType_t(other), m_other(std::move(other.m_other)), m_numeric(other.m_numeric),
    m_namespaceIndex(other.m_namespaceIndex), m_kind(other.m_kind)
{}

NodeId_t& NodeId_t::operator=(const NodeId_t& other)
{
  if (this != &other)
  {
    m_other.reset(other.m_other ? new Other(*other.m_other) : nullptr);
    m_numeric = other.m_numeric;
    m_namespaceIndex = other.m_namespaceIndex;
    m_kind = other.m_kind;
  }
  return *this;
}

NodeId_t& NodeId_t::operator=(NodeId_t&& other) noexcept
{
  if (this != &other)
  {
    m_other = std::move(other.m_other);
    m_numeric = other.m_numeric;
    m_namespaceIndex = other.m_namespaceIndex;
    m_kind = other.m_kind;
  }
  return *this;
}

NodeId_t::Other& NodeId_t::MakeOther()
{
  if (!m_other)
  {
    // Reuses an existing Other, so switching between non-numeric kinds allocates only once.
    m_other.reset(new Other());
  }
  return *m_other;
}

const std::string& NodeId_t::StringIdentifier() const { return m_other ? m_other->text : kNoText; }

const Guid_t::Raw& NodeId_t::GuidIdentifier() const { return m_other ? m_other->guid : kNoGuid; }

bool NodeId_t::Parse(std::string_view text, NodeId_t& out)
{
  size_t pos = 0;
  uint64_t ns = 0;
  if (text.compare(0, 3, "ns=") == 0)
  {
    size_t semicolon = text.find(';', 3);
    if (semicolon == std::string_view::npos || !ParseDecimal(text, 3, semicolon, 65535, ns))
    {
      return false;
    }
    pos = semicolon + 1;
  }
  // A kind letter and '=' must follow. Example "ns=2;i=1001": pos is 5, kind is 'i', idBegin is 7
  // and the number is 1001.
  if (text.size() < pos + 2 || text[pos + 1] != '=')
  {
    return false;
  }
  const char kind = text[pos];
  const size_t idBegin = pos + 2;
  NodeId_t parsed;
  switch (kind)
  {
  case 'i':
  {
    uint64_t number = 0;
    if (!ParseDecimal(text, idBegin, text.size(), 0xFFFFFFFFull, number))
    {
      return false;
    }
    parsed.SetNumeric(static_cast<uint16_t>(ns), static_cast<uint32_t>(number));
    break;
  }
  case 's':
    // Takes the rest of the text as it is, so "s=" gives an empty string id, unlike "i=", which
    // ParseDecimal refuses.
    parsed.SetString(static_cast<uint16_t>(ns), std::string(text.substr(idBegin)));
    break;
  case 'g':
  {
    Guid_t::Raw guid;
    if (!Guid_t::Parse(std::string(text.substr(idBegin)), guid))
    {
      return false;
    }
    parsed.SetGuid(static_cast<uint16_t>(ns), guid);
    break;
  }
  case 'b':
  {
    std::vector<uint8_t> bytes;
    if (!Base64Decode(std::string(text.substr(idBegin)), bytes))
    {
      return false;
    }
    parsed.SetOpaque(static_cast<uint16_t>(ns), bytes);
    break;
  }
  default:
    return false;
  }
  // out is written only here, so refused text leaves it unchanged.
  out = std::move(parsed);
  return true;
}

IntrusivePtr_t<NodeId_t> NodeId_t::Create(const std::string& text, Status_t& result)
{
  IntrusivePtr_t<NodeId_t> id(new NodeId_t());
  if (!Parse(text, *id))
  {
    result = OpcUa_BadNodeIdInvalid;
    return IntrusivePtr_t<NodeId_t>();
  }
  result = OpcUa_Good;
  return id;
}

IntrusivePtr_t<NodeId_t> NodeId_t::Create(const char* text, Status_t& result)
{
  // A null pointer is refused rather than turned into a std::string.
  if (text == nullptr)
  {
    result = OpcUa_BadNodeIdInvalid;
    return IntrusivePtr_t<NodeId_t>();
  }
  return Create(std::string(text), result);
}

IntrusivePtr_t<NodeId_t> NodeId_t::Create(const String_t& text, Status_t& result)
{
  return Create(text.ToStdString(), result);
}

// Only the numeric ns=0;i=0 is null; an empty string id is not.
bool NodeId_t::IsNull() const { return m_namespaceIndex == 0 && m_kind == NODEID_IDENTIFIER_NUMERIC && m_numeric == 0; }

uint32_t NodeId_t::GetNumericId(uint16_t namespaceIndex) const
{
  Status_t ignored;
  return GetNumericId(namespaceIndex, ignored);
}

uint32_t NodeId_t::GetNumericId(uint16_t namespaceIndex, Status_t& result) const
{
  // ns=2;i=5 asked with index 0 gives 0 and BadInvalidArgument.
  if (m_kind != NODEID_IDENTIFIER_NUMERIC || namespaceIndex != m_namespaceIndex)
  {
    result = OpcUa_BadInvalidArgument;
    return 0;
  }
  result = OpcUa_Good;
  return m_numeric;
}

std::vector<uint8_t> NodeId_t::OpaqueIdentifier() const
{
  if (m_kind != NODEID_IDENTIFIER_OPAQUE)
  {
    return {};
  }
  const std::string& bytes = StringIdentifier();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void NodeId_t::SetNumeric(uint16_t ns, uint32_t id)
{
  m_namespaceIndex = ns;
  m_kind = NODEID_IDENTIFIER_NUMERIC;
  m_numeric = id;
  // Drops the Other so that a numeric id again holds only its number.
  m_other.reset();
}

void NodeId_t::SetString(uint16_t ns, const std::string& id)
{
  m_namespaceIndex = ns;
  m_kind = NODEID_IDENTIFIER_STRING;
  m_numeric = 0;
  // Both fields are overwritten, so no text or GUID from an earlier kind lingers.
  MakeOther() = Other{id, Guid_t::Raw()};
}

void NodeId_t::SetGuid(uint16_t ns, const Guid_t::Raw& id)
{
  m_namespaceIndex = ns;
  m_kind = NODEID_IDENTIFIER_GUID;
  m_numeric = 0;
  MakeOther() = Other{std::string(), id};
}

void NodeId_t::SetOpaque(uint16_t ns, const std::vector<uint8_t>& id)
{
  m_namespaceIndex = ns;
  m_kind = NODEID_IDENTIFIER_OPAQUE;
  m_numeric = 0;
  // Opaque bytes are kept in the same text field as string identifiers, and m_kind tells the two
  // apart.
  MakeOther() = Other{std::string(id.begin(), id.end()), Guid_t::Raw()};
}

std::string NodeId_t::ToString(bool withNamespace) const
{
  std::string out;
  // ns=2 with string Pump_1 gives "ns=2;s=Pump_1"; with ns=0 or withNamespace false it gives only
  // "s=Pump_1".
  if (withNamespace && m_namespaceIndex != 0)
  {
    out = "ns=" + std::to_string(m_namespaceIndex) + ";";
  }
  switch (m_kind)
  {
  case NODEID_IDENTIFIER_NUMERIC:
    out += "i=" + std::to_string(m_numeric);
    break;
  case NODEID_IDENTIFIER_STRING:
    out += "s=" + StringIdentifier();
    break;
  case NODEID_IDENTIFIER_GUID:
    out += "g=" + Guid_t::Format(GuidIdentifier());
    break;
  case NODEID_IDENTIFIER_OPAQUE:
    out += "b=" + Base64Encode(OpaqueIdentifier());
    break;
  }
  return out;
}

IntrusivePtr_t<String_t> NodeId_t::ToUtf8String(Status_t& result, bool withNamespace) const
{
  result = OpcUa_Good;
  return IntrusivePtr_t<String_t>(new String_t(ToString(withNamespace)));
}

size_t NodeId_t::Hash() const
{
  switch (m_kind)
  {
  case NODEID_IDENTIFIER_NUMERIC:
    // Numbers stay apart and in order (hash tables take them modulo a prime), so ids
    // used in sequence, as files list them, land in neighbouring buckets.
    return (size_t(m_namespaceIndex) << 32) + m_numeric;
  // Mixes the eight data4 bytes with the other GUID fields, then adds the namespace and 2, the
  // GUID kind value.
  case NODEID_IDENTIFIER_GUID:
  {
    const Guid_t::Raw& guid = GuidIdentifier();
    return (std::hash<std::string>()(std::string(reinterpret_cast<const char*>(&guid.data4[0]), 8)) ^
            (size_t(guid.data1) * 31 + guid.data2 * 7 + guid.data3)) +
           (size_t(m_namespaceIndex) << 2) + 2;
  }
  default:
    // Covers string and opaque ids; adding m_kind usually puts equal bytes of the two kinds into
    // different buckets.
    return std::hash<std::string>()(StringIdentifier()) * 0x9E3779B97F4A7C15ull + (size_t(m_namespaceIndex) << 2) +
           size_t(m_kind);
  }
}

bool NodeId_t::operator==(const NodeId_t& other) const
{
  // A string id and an opaque id with the same bytes are unequal because their kinds differ.
  if (m_namespaceIndex != other.m_namespaceIndex || m_kind != other.m_kind)
  {
    return false;
  }
  switch (m_kind)
  {
  case NODEID_IDENTIFIER_NUMERIC:
    return m_numeric == other.m_numeric;
  case NODEID_IDENTIFIER_GUID:
    return GuidIdentifier() == other.GuidIdentifier();
  default:
    return StringIdentifier() == other.StringIdentifier();
  }
}

bool NodeId_t::operator<(const NodeId_t& other) const
{
  // Orders by namespace, then kind, then identifier; GUIDs are compared by their formatted text.
  if (m_namespaceIndex != other.m_namespaceIndex)
    return m_namespaceIndex < other.m_namespaceIndex;
  if (m_kind != other.m_kind)
    return m_kind < other.m_kind;
  switch (m_kind)
  {
  case NODEID_IDENTIFIER_NUMERIC:
    return m_numeric < other.m_numeric;
  case NODEID_IDENTIFIER_GUID:
    return Guid_t::Format(GuidIdentifier()) < Guid_t::Format(other.GuidIdentifier());
  default:
    return StringIdentifier() < other.StringIdentifier();
  }
}

bool NodeId_t::IsEqual(const BaseDataType_t& other) const
{
  // dynamic_cast lets subclasses such as NodeIdNumeric_t compare equal to a plain NodeId_t of the
  // same value.
  auto p = dynamic_cast<const NodeId_t*>(&other);
  return p && *this == *p;
}

// The clone is a plain NodeId_t even when this object is a subclass.
IntrusivePtr_t<BaseDataType_t> NodeId_t::Clone() const { return IntrusivePtr_t<BaseDataType_t>(new NodeId_t(*this)); }

} // namespace uasdk
