// Values in the XML encoding of nodeset files: every built-in type, scalar and array, reads back
// as written; node ids inside values follow the namespace mapping; unknown structures survive whole.
#include <gtest/gtest.h>

#include "xml/XmlRecordReader.h"
#include "nodesetio/XmlValueCodec.h"
#include "xml/XmlWriter.h"

#include "uasdk/Argument_t.h"
#include "uasdk/ArrayUA_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/QualifiedName_t.h"
#include "uasdk/UnknownStructure_t.h"

#include <memory>
#include <string>

using namespace uasdk;
using orvaxml::XmlNode;

namespace {

const char* kTypes = "http://opcfoundation.org/UA/2008/02/Types.xsd";

// Wraps the fragment in a Value element that declares kTypes as the default namespace and binds
// the xsi prefix. The record the reader hands to onRecord is kept, and a later record replaces an
// earlier one. If no record arrives, the result is null.
std::unique_ptr<XmlNode> Parse(const std::string& valueXml)
{
  std::unique_ptr<XmlNode> value;
  orvaxml::XmlRecordReader reader;
  reader.onRecord = [&](std::unique_ptr<XmlNode> r) { value = std::move(r); };
  reader.ReadText(std::string("<Value xmlns=\"") + kTypes +
                  "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" + valueXml + "</Value>");
  return value;
}

// Decode receives the wrapping Value element, not the typed child. When Parse yields nothing, the
// result is an empty pointer and error is left untouched.
IntrusivePtr_t<BaseDataType_t> Decode(const std::string& valueXml, const NamespaceRemap& remap, std::string& error)
{
  auto node = Parse(valueXml);
  return node ? XmlValueCodec::Decode(*node, remap, error) : IntrusivePtr_t<BaseDataType_t>();
}

// Writes the value inside a small document and reads it back.
IntrusivePtr_t<BaseDataType_t> RoundTrip(const BaseDataType_t& value, const NamespaceRemap& out,
                                         const NamespaceRemap& in)
{
  // Here the types namespace is bound to the uax prefix rather than made the default. Encode
  // writes prefixed names, so decoding must resolve prefixes as well as the default namespace that
  // Parse uses.
  orvaxml::XmlWriter w;
  w.StartElement("Value");
  w.Attribute("xmlns:uax", kTypes);
  w.Attribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
  std::string error;
  EXPECT_TRUE(XmlValueCodec::Encode(value, w, "uax:", out, error)) << error;
  w.EndElement();
  std::unique_ptr<XmlNode> root;
  orvaxml::XmlRecordReader reader;
  reader.onRecord = [&](std::unique_ptr<XmlNode> r) { root = std::move(r); };
  // Drops everything up to and including the first "?>" and wraps the rest in w. The reader's
  // record is then w, and its first child is the Value element that Decode expects.
  reader.ReadText("<w>" + w.Str().substr(w.Str().find("?>") + 2) + "</w>");
  // Returning an empty pointer makes the caller's ASSERT fail instead of dereferencing a missing
  // node.
  if (!root || root->children.empty())
    return IntrusivePtr_t<BaseDataType_t>();
  // Decoding uses in rather than out, so a test can write with one mapping and read with its
  // inverse.
  auto back = XmlValueCodec::Decode(*root->children.front(), in, error);
  EXPECT_TRUE(back.is_set()) << error << "\n" << w.Str();
  return back;
}

// Holds one input fragment together with the type and array flag that decoding it must produce.
struct Sample
{
  const char* xml;
  BuiltInType type;
  bool array;
};

} // namespace

// Each sample is decoded, its type and array flag are checked, and then it is written and read
// again. The result is compared with IsEqual, so the writer only has to reproduce an equal value,
// not the same text. The samples include range limits, spaces around an Int32, INF and NaN, empty
// and nil strings, and a Matrix that counts as an Int32 array.
TEST(XmlValueCodec, EveryBuiltInTypeReadsBackAsWritten)
{
  const Sample samples[] = {
    {"<Boolean>true</Boolean>", BuiltInType::Boolean, false},
    {"<SByte>-128</SByte>", BuiltInType::SByte, false},
    {"<Byte>255</Byte>", BuiltInType::Byte, false},
    {"<Int16>-32768</Int16>", BuiltInType::Int16, false},
    {"<UInt16>65535</UInt16>", BuiltInType::UInt16, false},
    {"<Int32> -5 </Int32>", BuiltInType::Int32, false},
    {"<UInt32>4294967295</UInt32>", BuiltInType::UInt32, false},
    {"<Int64>-9223372036854775808</Int64>", BuiltInType::Int64, false},
    {"<UInt64>18446744073709551615</UInt64>", BuiltInType::UInt64, false},
    {"<Float>0.1</Float>", BuiltInType::Float, false},
    {"<Double>-INF</Double>", BuiltInType::Double, false},
    {"<Double>NaN</Double>", BuiltInType::Double, false},
    {"<Double>1.0000000000000002</Double>", BuiltInType::Double, false},
    {"<String>a &lt; b</String>", BuiltInType::String, false},
    {"<String/>", BuiltInType::String, false},
    {"<DateTime>2024-05-01T12:30:00.1234567Z</DateTime>", BuiltInType::DateTime, false},
    {"<Guid><String>72962B91-FA75-4AE6-8D28-B404DC7DAF63</String></Guid>", BuiltInType::Guid, false},
    {"<ByteString>AAEC/w==</ByteString>", BuiltInType::ByteString, false},
    {"<XmlElement><a xmlns=\"urn:x\" b=\"1\">t</a></XmlElement>", BuiltInType::XmlElement, false},
    {"<NodeId><Identifier>ns=1;s=Pump;1</Identifier></NodeId>", BuiltInType::NodeId, false},
    {"<NodeId><Identifier>g=72962b91-fa75-4ae6-8d28-b404dc7daf63</Identifier></NodeId>", BuiltInType::NodeId, false},
    {"<ExpandedNodeId><Identifier>nsu=urn:other;i=5</Identifier></ExpandedNodeId>", BuiltInType::ExpandedNodeId, false},
    {"<StatusCode><Code>2155085824</Code></StatusCode>", BuiltInType::StatusCode, false},
    {"<QualifiedName><NamespaceIndex>1</NamespaceIndex><Name>Motor</Name></QualifiedName>", BuiltInType::QualifiedName,
     false},
    {"<LocalizedText><Locale>de</Locale><Text>Größe</Text></LocalizedText>", BuiltInType::LocalizedText, false},
    {"<LocalizedText><Text>no locale</Text></LocalizedText>", BuiltInType::LocalizedText, false},
    {"<Variant><Value><Int32>7</Int32></Value></Variant>", BuiltInType::Variant, false},
    {"<DataValue><Value><Value><String>x</String></Value></Value><StatusCode><Code>1</Code></StatusCode></DataValue>",
     BuiltInType::DataValue, false},
    {"<DiagnosticInfo><SymbolicId>3</SymbolicId><AdditionalInfo>more</AdditionalInfo></DiagnosticInfo>",
     BuiltInType::DiagnosticInfo, false},
    {"<ListOfBoolean><Boolean>true</Boolean><Boolean>false</Boolean></ListOfBoolean>", BuiltInType::Boolean, true},
    {"<ListOfInt32/>", BuiltInType::Int32, true},
    {"<ListOfUInt64><UInt64>1</UInt64><UInt64>2</UInt64></ListOfUInt64>", BuiltInType::UInt64, true},
    {"<ListOfDouble><Double>1.5</Double><Double>INF</Double></ListOfDouble>", BuiltInType::Double, true},
    {"<ListOfString><String>a</String><String xsi:nil=\"true\"/><String/></ListOfString>", BuiltInType::String, true},
    {"<ListOfLocalizedText><LocalizedText><Locale>en</Locale><Text>A</Text></LocalizedText></ListOfLocalizedText>",
     BuiltInType::LocalizedText, true},
    {"<ListOfNodeId><NodeId><Identifier>i=85</Identifier></NodeId><NodeId><Identifier>ns=1;b=AAE=</Identifier></"
     "NodeId></ListOfNodeId>",
     BuiltInType::NodeId, true},
    {"<ListOfQualifiedName><QualifiedName><Name>x</Name></QualifiedName></ListOfQualifiedName>",
     BuiltInType::QualifiedName, true},
    {"<ListOfByteString><ByteString>AQI=</ByteString></ListOfByteString>", BuiltInType::ByteString, true},
    {"<ListOfDateTime><DateTime>1601-01-01T00:00:00Z</DateTime></ListOfDateTime>", BuiltInType::DateTime, true},
    {"<ListOfGuid><Guid><String>00000000-0000-0000-0000-000000000001</String></Guid></ListOfGuid>", BuiltInType::Guid,
     true},
    {"<ListOfVariant><Variant><Value><Boolean>true</Boolean></Value></Variant><Variant><Value><ListOfByte><Byte>1</"
     "Byte></ListOfByte></Value></Variant></ListOfVariant>",
     BuiltInType::Variant, true},
    {"<ListOfStatusCode><StatusCode><Code>0</Code></StatusCode></ListOfStatusCode>", BuiltInType::StatusCode, true},
    {"<ListOfXmlElement><XmlElement><x/></XmlElement></ListOfXmlElement>", BuiltInType::XmlElement, true},
    {"<Matrix><Dimensions><Int32>2</Int32><Int32>2</Int32></Dimensions><Elements><Int32>1</Int32><Int32>2</"
     "Int32><Int32>3</Int32><Int32>4</Int32></Elements></Matrix>",
     BuiltInType::Int32, true},
  };
  // Position in the vector is the file index and the entry is the address-space index. The file
  // declares indexes 0 and 1, so ns=1 is accepted unchanged.
  const NamespaceRemap identity(std::vector<int32_t>{0, 1});
  for (const Sample& s : samples)
  {
    // Labels any failure inside the loop with the fragment being tested.
    SCOPED_TRACE(s.xml);
    std::string error;
    auto value = Decode(s.xml, identity, error);
    // ASSERT leaves the test here, because the next lines dereference value.
    ASSERT_TRUE(value.is_set()) << error;
    EXPECT_EQ(s.type, value->TypeId());
    EXPECT_EQ(s.array, value->IsArray());
    auto back = RoundTrip(*value, identity, identity);
    ASSERT_TRUE(back.is_set());
    EXPECT_TRUE(value->IsEqual(*back));
  }
}

// Each fragment must decode to no value and leave a message in error. They cover a value one past
// a type's range, bad text, an unknown element name, a list holding a different element type, and
// a namespace index with no mapping entry.
TEST(XmlValueCodec, MalformedValuesAreRefusedWithAReason)
{
  const char* bad[] = {
    "<Int32>12x</Int32>",
    "<Byte>256</Byte>",
    "<Int16>-32769</Int16>",
    "<UInt32>-1</UInt32>",
    "<Boolean>yes</Boolean>",
    "<Double>1,5</Double>",
    "<Int32></Int32>",
    "<ByteString>***</ByteString>",
    "<Guid><String>zz</String></Guid>",
    "<NodeId><Identifier>ns=1;x=5</Identifier></NodeId>",
    "<NodeId><Identifier>ns=7;i=5</Identifier></NodeId>", // index the file does not declare
    "<DateTime>yesterday</DateTime>",
    "<Pump>1</Pump>",
    "<ListOfInt32><Int32>1</Int32><String>x</String></ListOfInt32>",
  };
  // This mapping has two entries, so the ns=7 fragment has no entry to map to.
  const NamespaceRemap remap(std::vector<int32_t>{0, 1});
  for (const char* xml : bad)
  {
    SCOPED_TRACE(xml);
    std::string error;
    EXPECT_FALSE(Decode(xml, remap, error).is_set());
    EXPECT_FALSE(error.empty());
  }
}

TEST(XmlValueCodec, NodeIdsAndNamesFollowTheNamespaceMapping)
{
  // File index 1 is address-space index 3 and file index 2 is index 1.
  const NamespaceRemap fileToSpace(std::vector<int32_t>{0, 3, 1});
  std::string error;
  auto id = Decode("<NodeId><Identifier>ns=1;i=5</Identifier></NodeId>", fileToSpace, error);
  ASSERT_TRUE(id.is_set()) << error;
  // File index 1 is looked up at position 1 of fileToSpace, which gives 3.
  EXPECT_EQ(3, static_cast<NodeId_t&>(*id).NamespaceIndex());
  auto name =
    Decode("<QualifiedName><NamespaceIndex>2</NamespaceIndex><Name>n</Name></QualifiedName>", fileToSpace, error);
  ASSERT_TRUE(name.is_set()) << error;
  // The QualifiedName index goes through the same table: position 2 gives 1.
  EXPECT_EQ(1, static_cast<QualifiedName_t&>(*name).NamespaceIndex());

  // Writing with the reverse mapping gives the file's indexes again.
  const NamespaceRemap spaceToFile(std::vector<int32_t>{0, 2, -1, 1});
  // The id in space index 3 is written as ns=1 and read back through fileToSpace as 3, so it
  // should equal the original.
  auto back = RoundTrip(*id, spaceToFile, fileToSpace);
  EXPECT_TRUE(id->IsEqual(*back));
  // CollectNamespaces adds each address-space index a value uses to the set: 3 from id and 1 from
  // name, giving {1, 3}.
  std::set<uint16_t> used;
  XmlValueCodec::CollectNamespaces(*id, used);
  XmlValueCodec::CollectNamespaces(*name, used);
  EXPECT_EQ((std::set<uint16_t>{1, 3}), used);

  // A namespace that is not written cannot be encoded silently.
  orvaxml::XmlWriter w;
  w.StartElement("v");
  // The mapping {0, 1} has no position 3, so Encode must return false and give a reason rather
  // than write some other index.
  EXPECT_FALSE(XmlValueCodec::Encode(*id, w, "uax:", NamespaceRemap(std::vector<int32_t>{0, 1}), error));
  EXPECT_FALSE(error.empty());
}

TEST(XmlValueCodec, ArgumentsAreDecodedAndOtherStructuresKeptWhole)
{
  const std::string arguments =
    "<ListOfExtensionObject><ExtensionObject><TypeId><Identifier>i=297</Identifier></TypeId><Body>"
    "<Argument><Name>Speed</Name><DataType><Identifier>ns=1;i=3002</Identifier></DataType>"
    "<ValueRank>1</ValueRank><ArrayDimensions><UInt32>4</UInt32></ArrayDimensions>"
    "<Description><Locale>en</Locale><Text>rpm</Text></Description></Argument></Body></ExtensionObject>"
    "</ListOfExtensionObject>";
  // File indexes 1 and 2 swap: 1 becomes 2 and 2 becomes 1.
  const NamespaceRemap remap(std::vector<int32_t>{0, 2, 1});
  std::string error;
  auto value = Decode(arguments, remap, error);
  ASSERT_TRUE(value.is_set()) << error;
  // A list of ExtensionObjects with Argument bodies must decode into a typed array of Argument_t,
  // not a generic list.
  auto typed = RuntimeCast<ArrayUA_t<Argument_t>>(value);
  ASSERT_TRUE(typed.is_set());
  ASSERT_EQ(1u, typed->Count());
  const Argument_t& a = *(*typed)[0];
  EXPECT_EQ("Speed", a.Name().ToStdString());
  // The DataType ns=1 in the file becomes ns=2 through the remap.
  EXPECT_EQ("ns=2;i=3002", a.DataType()->ToString());
  EXPECT_EQ(1, a.ValueRank());
  // ArrayDimensions holds UInt32 values, and each element is read through Value().
  EXPECT_EQ(4u, (*a.ArrayDimensions())[0]->Value());
  EXPECT_EQ("rpm", a.Description().Text().ToStdString());

  // The Range body is in its own namespace, and the codec must keep it as a structure of unknown
  // type.
  const std::string range =
    "<ExtensionObject><TypeId><Identifier>i=885</Identifier></TypeId><Body>"
    "<Range xmlns=\"urn:custom\"><Low>0</Low><High>100.5</High><Unit><Identifier>ns=1;i=9</Identifier></Unit>"
    "</Range></Body></ExtensionObject>";
  auto unknown = Decode(range, remap, error);
  ASSERT_TRUE(unknown.is_set()) << error;
  // The unknown structure keeps the encoding type id from TypeId and the raw XML body.
  auto s = RuntimeCast<UnknownStructure_t>(unknown);
  ASSERT_TRUE(s.is_set());
  EXPECT_EQ(885u, s->EncodingTypeId().NumericIdentifier());
  EXPECT_NE(std::string::npos, s->XmlBody().find("<High>100.5</High>"));
  EXPECT_NE(std::string::npos, s->XmlBody().find("ns=2;i=9")); // node ids inside follow the mapping

  // The mapping {0, 2, 1} is its own inverse, so writing with it turns ns=2 in the body back into
  // the file's ns=1.
  const NamespaceRemap back(std::vector<int32_t>{0, 2, 1});
  // Reading with remap again must give a value equal to the first decode, body text included.
  auto again = RoundTrip(*unknown, back, remap);
  EXPECT_TRUE(unknown->IsEqual(*again));
}
