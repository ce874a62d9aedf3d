/*
 * Round-trip tests for ValueCodec_t across every built-in type. Helper functions build sample
 * values whose text holds quotes, commas, brackets and nesting, and Samples groups them by
 * built-in type. Each test encodes a value through ToUtf8String, Encode or EncodeWithType, decodes
 * it with the matching ValueCodec_t call and compares with IsEqual. Other tests fix readable text
 * forms, DateTime offsets, matrix dimensions, refusal of malformed text, structure data type ids,
 * and conversion of extension object arrays to Argument_t.
 */
#include "uasdk/Argument_t.h"
#include "uasdk/ArrayUA_t.h"
#include "uasdk/ByteString_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/DiagnosticInfo_t.h"
#include "uasdk/EnumDefinition_t.h"
#include "uasdk/EnumValueType_t.h"
#include "uasdk/ExpandedNodeId_t.h"
#include "uasdk/Guid_t.h"
#include "uasdk/LocalizedText_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/NodeIdString_t.h"
#include "uasdk/Primitives.h"
#include "uasdk/QualifiedName_t.h"
#include "uasdk/String_t.h"
#include "uasdk/StructureDefinition_t.h"
#include "uasdk/UnknownStructure_t.h"
#include "uasdk/ValueCodec_t.h"
#include "uasdk/Variant_t.h"
#include "uasdk/XmlElement_t.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace uasdk;
using Ptr = IntrusivePtr_t<BaseDataType_t>;

// Builds any value type behind the common base pointer, so samples of different types fit in one
// vector.
template <typename T, typename... A>
Ptr Make(A&&... args)
{
  return Ptr(new T(std::forward<A>(args)...));
}

// A parse failure is reported through EXPECT_TRUE and does not stop the calling test.
Ptr Guid(const char* text)
{
  Guid_t::Raw raw;
  EXPECT_TRUE(Guid_t::Parse(text, raw));
  return Make<Guid_t>(raw);
}

// Fills every Argument_t field and appends dims in order as the array dimensions, so a round trip
// must carry each of them.
Ptr Argument(const char* name, uint32_t dataType, int32_t rank, std::vector<uint32_t> dims, const char* description)
{
  IntrusivePtr_t<Argument_t> a(new Argument_t());
  a->Name().CopyFrom(name);
  a->DataType(IntrusivePtr_t<const NodeId_t>(new NodeIdNumeric_t(0, dataType)));
  a->ValueRank(rank);
  IntrusivePtr_t<ArrayUA_t<UInt32_t>> d(new ArrayUA_t<UInt32_t>());
  for (uint32_t v : dims)
    d->Append(IntrusivePtr_t<UInt32_t>(new UInt32_t(v)));
  a->ArrayDimensions(d);
  a->Description() = LocalizedText_t("en", description);
  return a;
}

// The display name has no locale while the description has one, so both LocalizedText forms appear
// inside one structure.
Ptr EnumValue(int64_t value, const char* name, const char* description)
{
  IntrusivePtr_t<EnumValueType_t> e(new EnumValueType_t());
  e->Value(value);
  e->DisplayName() = LocalizedText_t(name);
  e->Description() = LocalizedText_t("de-DE", description);
  return e;
}

// The same encoding id with either an XML body or a binary body lets the tests check that both
// body kinds survive.
Ptr Unknown(bool xml)
{
  IntrusivePtr_t<UnknownStructure_t> u(new UnknownStructure_t());
  u->EncodingTypeId(NodeIdNumeric_t(3, 5005));
  if (xml)
    u->XmlBody("<Range xmlns=\"http://opcfoundation.org/UA/2008/02/Types.xsd\"><Low>0</Low><High>1.5</High></Range>");
  else
    u->BinaryBody({0, 1, 2, 255});
  return u;
}

// The first field's name holds a comma and quotes. The second field is optional, has
// MaxStringLength 10 and an extra display name. Together they exercise escaping and nested lists
// inside a structure.
Ptr Structure()
{
  IntrusivePtr_t<StructureDefinition_t> s(new StructureDefinition_t());
  s->Name().CopyFrom("Point");
  s->StructureType(StructureDefinition_t::STRUCTURE_WITH_OPTIONAL_FIELDS);
  s->DefaultEncodingId(IntrusivePtr_t<const NodeId_t>(new NodeIdNumeric_t(2, 77)));
  s->Fields().Initialise(2);
  for (uint32_t i = 0; i < 2; ++i)
  {
    IntrusivePtr_t<StructureField_t> f(new StructureField_t());
    f->Name().CopyFrom(i ? "Y" : "X, \"quoted\"");
    f->DataType(IntrusivePtr_t<const NodeId_t>(new NodeIdNumeric_t(0, 11)));
    f->IsOptional(i == 1);
    f->MaxStringLength(i * 10);
    if (i == 1)
      f->MoreDisplayNames().push_back(LocalizedText_t("fr", "Y"));
    s->Fields()[i] = f;
  }
  return s;
}

// A negative value and an extra description holding quotes and a comma test signs and escaping in
// enum fields.
Ptr Enumeration()
{
  IntrusivePtr_t<EnumDefinition_t> e(new EnumDefinition_t());
  e->Name().CopyFrom("Colour");
  e->Fields().Initialise(1);
  IntrusivePtr_t<EnumField_t> f(new EnumField_t());
  f->Name().CopyFrom("Red");
  f->Value(-3);
  f->Description() = LocalizedText_t("de", "Rot");
  f->MoreDescriptions().push_back(LocalizedText_t("en", "Red, \"bright\""));
  e->Fields()[0] = f;
  return e;
}

// Status, source timestamp and server picoseconds are set beside the value, so a round trip must
// carry more than the value itself.
Ptr DataValueWith(Ptr value)
{
  IntrusivePtr_t<DataValue_t> dv(new DataValue_t(value));
  dv->StatusCode(OpcUa_BadNoData);
  dv->SourceTimestamp(133000000000000001);
  dv->ServerPicoseconds(9);
  return dv;
}

// The additional info holds quotes and a newline, and the inner diagnostic sets only its locale.
// This exercises escaping and one level of nesting.
Ptr Diagnostic()
{
  IntrusivePtr_t<DiagnosticInfo_t> d(new DiagnosticInfo_t());
  d->symbolicId = 3;
  d->additionalInfo = "more \"info\"\n";
  d->innerStatusCode = OpcUa_BadNotFound;
  d->innerDiagnosticInfo = IntrusivePtr_t<DiagnosticInfo_t>(new DiagnosticInfo_t());
  d->innerDiagnosticInfo->locale = 1;
  return d;
}

// Without a uri the node id is in namespace 4. With a uri it is in namespace 0 and the uri and
// server index are set, so both forms of expanded id are tested.
Ptr Expanded(const char* uri, uint32_t server)
{
  IntrusivePtr_t<ExpandedNodeId_t> e(new ExpandedNodeId_t(NodeIdString_t(uri ? 0 : 4, "a;b=c")));
  if (uri)
    e->NamespaceUri(uri);
  e->ServerIndex(server);
  return e;
}

// Sample values of every built-in type; each type has edge values among its samples.
std::vector<std::pair<BuiltInType, std::vector<Ptr>>> Samples()
{
  // Floats include negative zero, the smallest subnormal, infinity and NaN. DateTimes include -1
  // and the largest int64. Text forms must keep sign, precision and values outside the usual
  // calendar.
  return {
    {BuiltInType::Boolean, {Make<Boolean_t>(true), Make<Boolean_t>(false)}},
    {BuiltInType::SByte, {Make<SByte_t>(-128), Make<SByte_t>(127)}},
    {BuiltInType::Byte, {Make<Byte_t>(0), Make<Byte_t>(255)}},
    {BuiltInType::Int16, {Make<Int16_t>(-32768), Make<Int16_t>(12)}},
    {BuiltInType::UInt16, {Make<UInt16_t>(65535)}},
    {BuiltInType::Int32, {Make<Int32_t>(std::numeric_limits<int32_t>::min()), Make<Int32_t>(42)}},
    {BuiltInType::UInt32, {Make<UInt32_t>(4294967295u)}},
    {BuiltInType::Int64, {Make<Int64_t>(std::numeric_limits<int64_t>::min()), Make<Int64_t>(-1)}},
    {BuiltInType::UInt64, {Make<UInt64_t>(std::numeric_limits<uint64_t>::max())}},
    {BuiltInType::Float,
     {Make<Float_t>(0.1f), Make<Float_t>(-0.0f), Make<Float_t>(std::numeric_limits<float>::denorm_min()),
      Make<Float_t>(std::numeric_limits<float>::infinity()), Make<Float_t>(std::nanf(""))}},
    {BuiltInType::Double,
     {Make<Double_t>(0.1), Make<Double_t>(1e300), Make<Double_t>(-std::numeric_limits<double>::infinity()),
      Make<Double_t>(std::nan("")), Make<Double_t>(std::numeric_limits<double>::max())}},
    {BuiltInType::String, {Make<String_t>(""), Make<String_t>("a, \"b\" [c]\n\tGrüße\x01")}},
    {BuiltInType::DateTime,
     {Make<DateTime_t>(0), Make<DateTime_t>(133444736000000000), Make<DateTime_t>(133444736001234567),
      Make<DateTime_t>(-1), Make<DateTime_t>(std::numeric_limits<int64_t>::max())}},
    {BuiltInType::Guid, {Guid("72962B91-FA75-4AE6-8D28-B404DC7DAF63"), Guid("00000000-0000-0000-0000-000000000000")}},
    {BuiltInType::ByteString,
     {Make<ByteString_t>(std::vector<uint8_t>{}), Make<ByteString_t>(std::vector<uint8_t>{0, 1, 250, 251, 255})}},
    {BuiltInType::XmlElement, {Make<XmlElement_t>("<a x=\"1\">t, u</a>")}},
    {BuiltInType::NodeId, {Make<NodeIdNumeric_t>(0, 85), Make<NodeIdString_t>(2, "s;a=b, [c]")}},
    {BuiltInType::ExpandedNodeId, {Expanded(nullptr, 0), Expanded("urn:x;y%z", 2)}},
    {BuiltInType::StatusCode, {Make<StatusCode_t>(0), Make<StatusCode_t>(OpcUa_BadInvalidArgument)}},
    {BuiltInType::QualifiedName,
     {Make<QualifiedName_t>(0, "Name"), Make<QualifiedName_t>(3, "Motor:1"), Make<QualifiedName_t>(0, "12:odd")}},
    {BuiltInType::LocalizedText,
     {Make<LocalizedText_t>("plain"), Make<LocalizedText_t>("en-US", "with locale"),
      Make<LocalizedText_t>("[x] no locale"), Make<LocalizedText_t>("")}},
    {BuiltInType::ExtensionObject,
     {Argument("Speed", 11, 1, {2, 3}, "in m/s, \"fast\""), EnumValue(-5, "Low", "niedrig"), Unknown(true),
      Unknown(false), Structure(), Enumeration()}},
    {BuiltInType::DataValue,
     {Make<DataValue_t>(), DataValueWith(Make<Int32_t>(7)), DataValueWith(Make<String_t>("x"))}},
    {BuiltInType::Variant,
     {Make<Variant_t>(), Make<Variant_t>(Make<UInt16_t>(9)), Make<Variant_t>(Make<LocalizedText_t>("en", "hi")),
      Make<Variant_t>(Unknown(true))}},
    {BuiltInType::DiagnosticInfo, {Diagnostic(), Make<DiagnosticInfo_t>()}},
  };
}

TEST(ValueCodec, EveryBuiltInScalarReadsBackEqual)
{
  for (const auto& [type, values] : Samples())
  {
    for (const Ptr& value : values)
    {
      // Each sample must report the built-in type it is filed under, because that type is what
      // Decode is given.
      ASSERT_EQ(type, value->TypeId());
      Status_t status;
      auto text = value->ToUtf8String(status);
      ASSERT_TRUE(status.IsGood());
      ASSERT_TRUE(text.is_set());
      // The false flag asks Decode for a scalar rather than an array.
      auto back = ValueCodec_t::Decode(text->ToStdString(), type, false, status);
      ASSERT_TRUE(back.is_set()) << BuiltInTypeName(type) << ": " << text->ToStdString();
      EXPECT_TRUE(back->IsEqual(*value)) << BuiltInTypeName(type) << ": " << text->ToStdString() << " came back as "
                                         << back->ToText();
    }
  }
}

TEST(ValueCodec, EveryBuiltInArrayReadsBackEqual)
{
  for (const auto& [type, values] : Samples())
  {
    // The whole sample list, an array with an unset element, and an empty array.
    auto array = ValueCodec_t::Decode("[]", type, true, *std::make_unique<Status_t>());
    ASSERT_TRUE(array.is_set()) << BuiltInTypeName(type);
    auto typed = RuntimeCast<ArrayUA_Base_t>(array);
    typed->Initialise(static_cast<uint32_t>(values.size() + 1));
    for (uint32_t i = 0; i < values.size(); ++i)
    {
      ASSERT_TRUE(typed->SetElementAt(i, values[i]).IsGood());
    }
    // Both the filled array, with its trailing unset element, and a fresh empty array must come
    // back equal through Encode and Decode.
    for (const Ptr& candidate : {Ptr(typed), ValueCodec_t::Decode("[]", type, true, *std::make_unique<Status_t>())})
    {
      const std::string text = ValueCodec_t::Encode(*candidate);
      Status_t status;
      auto back = ValueCodec_t::Decode(text, type, true, status);
      ASSERT_TRUE(back.is_set()) << BuiltInTypeName(type) << ": " << text;
      EXPECT_TRUE(back->IsArray());
      EXPECT_TRUE(back->IsEqual(*candidate))
        << BuiltInTypeName(type) << ": " << text << " came back as " << back->ToText();
    }
  }
}

TEST(ValueCodec, TypedTextKeepsTheTypeOfEveryValue)
{
  // For a variable of an abstract data type only the text tells the type.
  for (const auto& [type, values] : Samples())
  {
    for (const Ptr& value : values)
    {
      const std::string text = ValueCodec_t::EncodeWithType(*value);
      Status_t status;
      auto back = ValueCodec_t::DecodeWithType(text, status);
      if (type == BuiltInType::Variant && !RuntimeCast<Variant_t>(value)->Value().is_set())
      {
        EXPECT_FALSE(back.is_set()); // an empty variant has no value to give
        continue;
      }
      ASSERT_TRUE(back.is_set()) << text;
      // A variant is expected to decode as its inner value rather than as a Variant, so the
      // comparison unwraps it.
      const BaseDataType_t& expected = type == BuiltInType::Variant ? *RuntimeCast<Variant_t>(value)->Value() : *value;
      EXPECT_TRUE(back->IsEqual(expected)) << text;
    }
  }
  // The type name comes first, followed by a colon; for an array the name gets "[]" appended.
  EXPECT_EQ("Int32:5", ValueCodec_t::EncodeWithType(Int32_t(5)));
  EXPECT_EQ("Double[]:[1.5]", ValueCodec_t::EncodeWithType(*ValueCodec_t::Decode("[1.5]", BuiltInType::Double, true,
                                                                                 *std::make_unique<Status_t>())));
}

TEST(ValueCodec, MatrixKeepsItsDimensions)
{
  IntrusivePtr_t<ArrayUA_t<Int32_t>> matrix(new ArrayUA_t<Int32_t>());
  for (int32_t i = 1; i <= 6; ++i)
    matrix->Append(IntrusivePtr_t<Int32_t>(new Int32_t(i)));
  // Dimensions 2 by 3 are written as a "<2,3>" prefix before the flat list of six elements, and
  // Decode is expected to restore them.
  matrix->Dimensions({2, 3});
  const std::string text = matrix->ToText();
  EXPECT_EQ("<2,3>[1, 2, 3, 4, 5, 6]", text);
  Status_t status;
  auto back = ValueCodec_t::Decode(text, BuiltInType::Int32, true, status);
  ASSERT_TRUE(back.is_set());
  EXPECT_TRUE(back->IsEqual(*matrix));
}

TEST(ValueCodec, TextsAUserWouldRead)
{
  struct Case
  {
    Ptr value;
    const char* text;
  };
  // DateTime 116444736000000000 formats as the start of 1970. Adding 12345670 ticks of 100 ns
  // gives 1.234567 s. ByteString text is base64.
  const Case cases[] = {
    {Make<Boolean_t>(true), "true"},
    {Make<Float_t>(0.1f), "0.1"},
    {Make<Double_t>(2.5), "2.5"},
    {Make<String_t>("Pump 1"), "Pump 1"},
    {Make<DateTime_t>(116444736000000000), "1970-01-01T00:00:00Z"},
    {Make<DateTime_t>(116444736000000000 + 12345670), "1970-01-01T00:00:01.234567Z"},
    {Make<NodeIdNumeric_t>(1, 5001), "ns=1;i=5001"},
    {Make<QualifiedName_t>(2, "Motor"), "2:Motor"},
    {Make<LocalizedText_t>("de", "Pumpe"), "[de]Pumpe"},
    {Make<ByteString_t>(std::vector<uint8_t>{'h', 'i'}), "aGk="},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.text, c.value->ToText());
  }
  IntrusivePtr_t<ArrayUA_t<String_t>> strings(new ArrayUA_t<String_t>());
  strings->Append(IntrusivePtr_t<String_t>(new String_t("a,b")));
  strings->Append(IntrusivePtr_t<String_t>());
  // Strings are quoted inside array text, so the comma in "a,b" is not a separator, and an unset
  // element prints as null.
  EXPECT_EQ("[\"a,b\", null]", strings->ToText());
  ArrayUA_t<Structure_t> enumValues;
  enumValues.Append(RuntimeCast<Structure_t>(EnumValue(1, "On", "")));
  // A structure prints as an object of named fields with its type name first. An empty description
  // still shows its locale in brackets.
  EXPECT_EQ("[{\"Type\": \"EnumValueType\", \"Value\": \"1\", \"DisplayName\": \"On\", "
            "\"Description\": \"[de-DE]\"}]",
            enumValues.ToText());
}

TEST(ValueCodec, DateTimeTakesOffsetsAndBareTimes)
{
  // An offset is subtracted to reach UTC: 09:08:09+02:00 gives 07:08:09Z and 00:30:00-01:15 gives
  // 01:45:00Z. A time without a zone is taken as UTC, and fractions of a second are kept.
  const std::pair<const char*, const char*> cases[] = {
    {"2024-05-06T07:08:09Z", "2024-05-06T07:08:09Z"},      {"2024-05-06T07:08:09", "2024-05-06T07:08:09Z"},
    {"2024-05-06T09:08:09+02:00", "2024-05-06T07:08:09Z"}, {"2024-05-06T00:30:00-01:15", "2024-05-06T01:45:00Z"},
    {"2024-02-29T23:59:59.5Z", "2024-02-29T23:59:59.5Z"},
  };
  for (const auto& [text, canonical] : cases)
  {
    Status_t status;
    auto value = ValueCodec_t::Decode(text, BuiltInType::DateTime, false, status);
    ASSERT_TRUE(value.is_set()) << text;
    EXPECT_EQ(canonical, value->ToText());
  }
}

TEST(ValueCodec, RefusesMalformedText)
{
  // Each text breaks one rule: range, sign, fraction, trailing blank, decimal comma, calendar
  // date, missing 'T', short offset, bad hex, unknown type name, bad field value or unclosed
  // object. Every one must give OpcUa_BadDecodingError.
  const std::pair<BuiltInType, const char*> scalars[] = {
    {BuiltInType::Boolean, "yes"},
    {BuiltInType::Byte, "256"},
    {BuiltInType::SByte, "-129"},
    {BuiltInType::Int32, "1.5"},
    {BuiltInType::Int32, ""},
    {BuiltInType::UInt32, "-1"},
    {BuiltInType::Int64, "12 "},
    {BuiltInType::Double, "1,5"},
    {BuiltInType::Float, "abc"},
    {BuiltInType::DateTime, "2024-02-30T00:00:00Z"},
    {BuiltInType::DateTime, "2024-01-01 00:00:00"},
    {BuiltInType::DateTime, "2023-02-29T00:00:00Z"},
    {BuiltInType::DateTime, "2024-01-01T00:00:00+1"},
    {BuiltInType::Guid, "not-a-guid"},
    {BuiltInType::ByteString, "%%%"},
    {BuiltInType::NodeId, "ns=-1;i=1"},
    {BuiltInType::StatusCode, "0xZZ"},
    {BuiltInType::ExtensionObject, "{\"Type\":\"Nope\"}"},
    {BuiltInType::ExtensionObject, "{\"Type\":\"Argument\",\"ValueRank\":\"x\"}"},
    {BuiltInType::Variant, "NoSuchType:1"},
    {BuiltInType::DataValue, "{"},
  };
  for (const auto& [type, text] : scalars)
  {
    Status_t status;
    EXPECT_FALSE(ValueCodec_t::Decode(text, type, false, status).is_set()) << BuiltInTypeName(type) << " " << text;
    EXPECT_EQ(Status_t(OpcUa_BadDecodingError), status);
  }
  // Nesting deeper than the codec's limit is refused, not followed down the stack.
  std::string nested = "{}";
  // The loop runs kMaxNesting + 1 times, so together with the inner "{}" the text nests
  // kMaxNesting + 2 objects, which is past the limit.
  for (int i = 0; i <= ValueCodec_t::kMaxNesting; ++i)
  {
    nested = "{\"InnerDiagnosticInfo\": " + nested + "}";
  }
  Status_t deep;
  EXPECT_FALSE(ValueCodec_t::Decode(nested, BuiltInType::DiagnosticInfo, false, deep).is_set());

  // Array text must be bracketed and closed, with no empty element and no trailing text. Strings
  // must be closed, and dimensions must be numeric.
  const std::pair<BuiltInType, const char*> arrays[] = {
    {BuiltInType::Int32, "[1, 2"},  {BuiltInType::Int32, "1, 2"},  {BuiltInType::Int32, "[1,, 2]"},
    {BuiltInType::String, "[\"a]"}, {BuiltInType::Int32, "[1] x"}, {BuiltInType::Int32, "<2,x>[1]"},
  };
  for (const auto& [type, text] : arrays)
  {
    Status_t status;
    EXPECT_FALSE(ValueCodec_t::Decode(text, type, true, status).is_set()) << text;
  }
}

TEST(Values, DataTypeIds)
{
  // Scalars and structures report their data type id in namespace 0. A structure array reports its
  // elements' id, and even an empty ArrayUA_t<String_t> reports its element type's id.
  EXPECT_EQ(NodeIdNumeric_t(0, 6), *Make<Int32_t>(1)->DataTypeId());
  EXPECT_EQ(NodeIdNumeric_t(0, 296), *Argument("a", 1, -1, {}, "")->DataTypeId());
  EXPECT_EQ(NodeIdNumeric_t(0, 7594), *EnumValue(1, "a", "b")->DataTypeId());
  ArrayUA_t<Structure_t> arguments;
  arguments.Append(RuntimeCast<Structure_t>(Argument("a", 1, -1, {}, "")));
  EXPECT_EQ(NodeIdNumeric_t(0, 296), *arguments.DataTypeId());
  EXPECT_EQ(NodeIdNumeric_t(0, 12), *ArrayUA_t<String_t>().DataTypeId());
}

TEST(Values, CopyToKnownStructureGivesArguments)
{
  ArrayUA_t<Structure_t> encoded;
  encoded.Append(RuntimeCast<Structure_t>(Argument("a", 6, -1, {}, "first")));
  encoded.Append(RuntimeCast<Structure_t>(Argument("b", 12, 1, {4}, "second")));
  ArrayUA_t<Argument_t> arguments;
  // CopyToKnownStructure turns each extension object into the target element type, keeping names
  // and array dimensions.
  ASSERT_TRUE(UnknownStructure_t::CopyToKnownStructure(encoded, arguments).IsGood());
  ASSERT_EQ(2u, arguments.Count());
  EXPECT_EQ("b", arguments[1]->Name().ToStdString());
  EXPECT_EQ(4u, (*arguments[1]->ArrayDimensions())[0]->Value());

  encoded.Append(RuntimeCast<Structure_t>(Unknown(true)));
  // A single element that is not an Argument makes the whole copy fail with
  // OpcUa_BadDecodingError.
  EXPECT_EQ(Status_t(OpcUa_BadDecodingError), UnknownStructure_t::CopyToKnownStructure(encoded, arguments));
  EXPECT_EQ(2u, arguments.Count()); // left as it was
}

} // namespace
