/*
 * Checks node id parsing, formatting, numeric lookup, equality and hashing. One table of valid
 * texts drives Create, both forms of ToUtf8String, and a rebuild from the form without a
 * namespace. A second table lists texts that Create must refuse with OpcUa_BadNodeIdInvalid. The
 * last tests build ids directly and check that numeric lookup, equality and a hash set tell ids
 * apart by namespace, identifier kind and identifier value.
 */
#include "uasdk/NodeIdGuid_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/NodeIdOpaque_t.h"
#include "uasdk/NodeIdString_t.h"
#include "uasdk/String_t.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

using namespace uasdk;

// One valid text, with the namespace, identifier kind and both formatted forms the parser is
// expected to produce from it.
struct ParseCase
{
  const char* text;
  uint16_t ns;
  NodeIdIdentifierType_t kind;
  const char* withoutNamespace; // ToUtf8String(false)
  const char* canonical;        // ToUtf8String(true)
};

TEST(NodeId, ParsesAndFormatsEveryKind)
{
  // Namespace 0 is dropped from both formatted forms, so "ns=0;i=85" formats as "i=85". The limits
  // ns=65535 and i=4294967295 are accepted. A string identifier keeps everything after the first
  // "s=", including further '=' and ';'. Lower-case GUID hex comes back upper-case.
  const ParseCase cases[] = {
    {"i=85", 0, NODEID_IDENTIFIER_NUMERIC, "i=85", "i=85"},
    {"ns=0;i=85", 0, NODEID_IDENTIFIER_NUMERIC, "i=85", "i=85"},
    {"ns=1;i=5001", 1, NODEID_IDENTIFIER_NUMERIC, "i=5001", "ns=1;i=5001"},
    {"ns=65535;i=4294967295", 65535, NODEID_IDENTIFIER_NUMERIC, "i=4294967295", "ns=65535;i=4294967295"},
    {"ns=2;s=Pump_1", 2, NODEID_IDENTIFIER_STRING, "s=Pump_1", "ns=2;s=Pump_1"},
    {"ns=2;s=a=b;c", 2, NODEID_IDENTIFIER_STRING, "s=a=b;c", "ns=2;s=a=b;c"},
    {"ns=2;s=", 2, NODEID_IDENTIFIER_STRING, "s=", "ns=2;s="},
    {"s=Grüße", 0, NODEID_IDENTIFIER_STRING, "s=Grüße", "s=Grüße"},
    {"ns=3;g=C496578A-0DFE-4B8F-870A-745238C6AEAE", 3, NODEID_IDENTIFIER_GUID, "g=C496578A-0DFE-4B8F-870A-745238C6AEAE",
     "ns=3;g=C496578A-0DFE-4B8F-870A-745238C6AEAE"},
    {"g=c496578a-0dfe-4b8f-870a-745238c6aeae", 0, NODEID_IDENTIFIER_GUID, "g=C496578A-0DFE-4B8F-870A-745238C6AEAE",
     "g=C496578A-0DFE-4B8F-870A-745238C6AEAE"},
    {"ns=4;b=M/RbKBsRVkePCePcx24oRA==", 4, NODEID_IDENTIFIER_OPAQUE,
     "b=M/RbKBsRVkePCePcx24oRA==", "ns=4;b=M/RbKBsRVkePCePcx24oRA=="},
    {"b=", 0, NODEID_IDENTIFIER_OPAQUE, "b=", "b="},
  };
  for (const ParseCase& c : cases)
  {
    SCOPED_TRACE(c.text);
    Status_t status;
    auto id = NodeId_t::Create(c.text, status);
    ASSERT_TRUE(status.IsGood());
    ASSERT_TRUE(id.is_set());
    EXPECT_EQ(c.ns, id->NamespaceIndex());
    EXPECT_EQ(c.kind, id->NodeIdIdentiferType());
    EXPECT_EQ(c.withoutNamespace, id->ToUtf8String(status, false)->ToStdString());
    EXPECT_EQ(c.canonical, id->ToUtf8String(status, true)->ToStdString());

    // The system rebuilds ids as "ns=<index>;" + the text without namespace.
    std::string rebuilt = "ns=" + std::to_string(c.ns) + ";" + c.withoutNamespace;
    auto again = NodeId_t::Create(rebuilt, status);
    ASSERT_TRUE(again.is_set());
    // Equal ids must also hash equally, or an unordered container keyed by NodeIdHash_t would miss
    // them. For "i=85" the rebuilt text is "ns=0;i=85", which must match the original.
    EXPECT_EQ(*id, *again);
    EXPECT_EQ(id->Hash(), again->Hash());
  }
}

TEST(NodeId, RefusesMalformedText)
{
  // Each text breaks one rule. The namespace is outside 0..65535 or is not plain decimal, the ';'
  // is missing, or the numeric identifier is empty, not decimal, signed, blank-led or past
  // 4294967295. Other texts use an unknown kind letter, have a GUID that is short, braced or holds
  // a non-hex digit, carry opaque text that is not well-formed base64, or start with a blank.
  const char* refused[] = {"",
                           "ns=-1;i=5",
                           "ns=65536;i=5",
                           "ns=;i=5",
                           "ns=1i=5",
                           "ns=x;i=5",
                           "i=",
                           "i=12a",
                           "i=-1",
                           "i= 5",
                           "i=4294967296",
                           "x=5",
                           "85",
                           "ns=1;",
                           "g=C496578A-0DFE-4B8F-870A-745238C6AEA",
                           "g={C496578A-0DFE-4B8F-870A-745238C6AEAE}",
                           "g=C496578A-0DFE-4B8F-870A-745238C6AEAZ",
                           "b=abc",
                           "b=ab=c",
                           "b=a===",
                           " i=5"};
  for (const char* text : refused)
  {
    Status_t status;
    auto id = NodeId_t::Create(text, status);
    EXPECT_FALSE(id.is_set()) << text;
    EXPECT_EQ(Status_t(OpcUa_BadNodeIdInvalid), status) << text;
  }
  Status_t status;
  // For a null pointer only the unset result is checked; the status it leaves is not asserted.
  EXPECT_FALSE(NodeId_t::Create(static_cast<const char*>(nullptr), status).is_set());
}

TEST(NodeId, NumericIdOnlyInItsOwnNamespace)
{
  NodeIdNumeric_t id(2, 5001);
  // GetNumericId gives the identifier only when the asked namespace matches the id's own; any
  // other namespace gives 0.
  EXPECT_EQ(5001u, id.GetNumericId(2));
  EXPECT_EQ(0u, id.GetNumericId(0));
  Status_t status;
  // A string identifier made of digits is still not numeric, so the status overload reports Bad
  // and returns 0.
  EXPECT_EQ(0u, NodeIdString_t(2, "5001").GetNumericId(2, status));
  EXPECT_TRUE(status.IsBad());
}

TEST(NodeId, EqualityNeedsNamespaceKindAndIdentifier)
{
  Guid_t::Raw guid;
  guid.data1 = 5;
  // The value 5 is reused throughout, so some pairs differ only in namespace, some only in value
  // and some only in identifier kind, including GUID and opaque.
  const NodeId_t ids[] = {NodeIdNumeric_t(0, 5),  NodeIdNumeric_t(1, 5), NodeIdNumeric_t(0, 6), NodeIdString_t(0, "5"),
                          NodeIdString_t(1, "5"), NodeIdGuid_t(0, guid), NodeIdOpaque_t(0, {5})};
  std::unordered_set<NodeId_t, NodeIdHash_t> set;
  for (size_t i = 0; i < std::size(ids); ++i)
  {
    for (size_t j = 0; j < std::size(ids); ++j)
    {
      EXPECT_EQ(i == j, ids[i] == ids[j]) << ids[i].ToString() << " vs " << ids[j].ToString();
    }
    set.insert(ids[i]);
  }
  // A set size equal to the array size shows that equality and NodeIdHash_t merged no two of the
  // seven ids.
  EXPECT_EQ(std::size(ids), set.size());
  EXPECT_TRUE(NodeIdNumeric_t(0, 40) == NodeIdNumeric_t(0, 40));
  // A default-constructed id counts as the null id.
  EXPECT_TRUE(NodeId_t().IsNull());
}

} // namespace
