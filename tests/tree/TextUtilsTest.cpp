// String functions, comma-separated rows, the nodeset list, value ranks, number texts, names and
// node identifiers: the conversions every other part relies on.
#include "tree/CSVRow.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"
#include "tree/VezavuvoDado.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using testfiles::WriteTempFile;

namespace {

using Strings = std::vector<std::string>;

Strings Fields(const CSVRow& row)
{
  Strings out;
  for (unsigned i = 0; i < row.Size(); ++i)
    out.push_back(row[i]);
  return out;
}

} // namespace

// The trim, split and replaceGlobal cases below pin behaviour that callers depend on for empty
// input, repeated delimiters and overlapping matches.
TEST(StringHelper, TrimSplitReplace)
{
  // trim drops trailing spaces and line breaks but keeps the leading tab, so "\t x \r\n" becomes
  // "\t x"; text made only of such characters, or no text at all, becomes empty.
  EXPECT_EQ("\t x", trim("\t x \r\n"));
  EXPECT_EQ("", trim(" \r\n"));
  EXPECT_EQ("", trim(""));
  EXPECT_EQ("a b", trim("a b"));

  // split keeps every empty field: "a,,b" gives three fields, "2,3," ends with an empty one, and
  // "" gives a single empty field.
  EXPECT_EQ((Strings{"a", "", "b"}), split("a,,b", ","));
  EXPECT_EQ((Strings{""}), split("", ","));
  // A multi-character separator matches only as a whole, so the closing "}}" stays inside the
  // second field.
  EXPECT_EQ((Strings{"", "x}}y"}), split("{{x}}y", "{{"));
  EXPECT_EQ((Strings{"2", "3", ""}), split("2,3,", ","));
  // An empty separator returns the input as its only field.
  EXPECT_EQ((Strings{"abc"}), split("abc", ""));

  // replaceGlobal scans left to right without overlap: in "aaa" the first "aa" becomes "b" and the
  // last "a" stays, giving "ba".
  EXPECT_EQ("abc", replaceGlobal("a b  c", " ", ""));
  EXPECT_EQ("ba", replaceGlobal("aaa", "aa", "b"));
  EXPECT_EQ("xaax", replaceGlobal("xax", "a", "aa")); // the replacement is not searched again
  // An empty pattern leaves the text unchanged instead of matching at every position.
  EXPECT_EQ("same", replaceGlobal("same", "", "z"));
}

TEST(StringHelper, WxConversionKeepsUtf8)
{
  // The degree sign takes two UTF-8 bytes, so the 14-byte text must come back byte for byte after
  // the wide round trip.
  const std::string text = "Temperatur \xC2\xB0"
                           "C";
  EXPECT_EQ(text, toStdString(toWxString(text)));
  // Eleven characters of "Temperatur ", the sign and "C" make 13.
  EXPECT_EQ(13u, toWxString(text).length()); // one character for the degree sign
}

TEST(CSVRow, SplitsLinesAtEveryComma)
{
  // Each line is fed with a newline appended; fields keep surrounding spaces, a trailing comma
  // adds an empty field, a third field is kept and a trailing carriage return is dropped.
  const struct
  {
    std::string line;
    Strings fields;
  } cases[] = {
    {"urn:a,A.xml", {"urn:a", "A.xml"}},
    {"x,y,", {"x", "y", ""}},
    {",a", {"", "a"}},
    {" a , b ", {" a ", " b "}},
    {"", {""}},
    {"whole line", {"whole line"}},
    {"u,f.xml,ignored", {"u", "f.xml", "ignored"}},
    {"crlf,B.xml\r", {"crlf", "B.xml"}},
  };
  for (const auto& c : cases)
  {
    std::istringstream in(c.line + "\n");
    CSVRow row;
    in >> row;
    EXPECT_EQ(c.fields, Fields(row)) << c.line;
  }
}

TEST(CSVRow, ReadingLoopYieldsOneRowPerLine)
{
  // The three texts differ only in line endings, so a last line without a newline and CRLF lines
  // must each still give exactly two rows.
  for (const std::string text : {"a,b\nc,d\n", "a,b\nc,d", "a,b\r\nc,d\r\n"})
  {
    std::istringstream in(text);
    CSVRow row;
    std::vector<Strings> rows;
    // The loop stops when extraction fails, so the read after the last line adds no row.
    while (in >> row)
      rows.push_back(Fields(row));
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ((Strings{"c", "d"}), rows[1]);
    EXPECT_EQ((Strings{""}), Fields(row)); // the failed read leaves one empty field
  }
}

TEST(NodesetList, MapsUriToFileName)
{
  // The list mixes a duplicate URI, a value with a leading space, an extra field, a line without a
  // comma, a blank line, an empty value and a last line without a newline.
  const std::string path = WriteTempFile("nodesets_edge.cfg", "urn:a,A.xml\r\n"
                                                              "urn:b, spaced.xml\r\n"
                                                              "urn:a,B.xml\n"
                                                              "urn:c,C.xml,extra\n"
                                                              "no comma line\n"
                                                              "\n"
                                                              "urn:empty,\n"
                                                              "urn:last,Last.xml");
  const std::map<std::string, std::string> map = VezavuvoDado::GetNodesetURIToFileMap(path);
  // The later urn:a line wins, the space before spaced.xml stays, the third field of urn:c is
  // ignored, and the comma-less and blank lines add no entry.
  const std::map<std::string, std::string> expected = {
    {"urn:a", "B.xml"}, {"urn:b", " spaced.xml"}, {"urn:c", "C.xml"}, {"urn:empty", ""}, {"urn:last", "Last.xml"},
  };
  EXPECT_EQ(expected, map);
  std::remove(path.c_str());
}

TEST(NodesetList, MissingListGivesEmptyMapAfterLogLine)
{
  LogCapture log;
  // A list that cannot be opened gives the caller an empty map, not an error; only the log line
  // names the path.
  EXPECT_TRUE(VezavuvoDado::GetNodesetURIToFileMap("/nonexistent/nodeset/nodesets.cfg").empty());
  EXPECT_TRUE(log.Has("VezavuvoDado::GetNodesetURIToFileMap Failed to open nodeset config:/nonexistent/nodeset/"
                      "nodesets.cfg"));
}

TEST(NodesetList, InstalledListBesideTheProgramNamesTheBaseNodeset)
{
  // Without an argument the installed list is used, so this test needs that list to be found and
  // to contain the base and DI nodesets.
  const std::string path = VezavuvoDado::GetNodesetConfigPath();
  EXPECT_NE(std::string::npos, path.find("nodeset/nodesets.cfg")) << path;
  const auto map = VezavuvoDado::GetNodesetURIToFileMap();
  ASSERT_FALSE(map.empty()) << path;
  ASSERT_EQ(1u, map.count(OPCUtils::OPCUA_NAMESPACE_URI));
  EXPECT_EQ("Opc.Ua.NodeSet2.xml", map.at(OPCUtils::OPCUA_NAMESPACE_URI));
  EXPECT_EQ("Opc.Ua.Di.NodeSet2.xml", map.at("http://opcfoundation.org/UA/DI/"));
}

TEST(ValueRank, NamesAndNumbers)
{
  const struct
  {
    int number;
    const char* name;
  } table[] = {{-3, "ScalarOrOneDimension"}, {-2, "Any"},         {-1, "Scalar"},
               {0, "OneOrMoreDimensions"},   {1, "OneDimension"}, {2, "ArrayWithDimension"}};
  // Every named rank must convert both ways, which ties the six names to the numbers -3 to 2.
  for (const auto& row : table)
  {
    EXPECT_EQ(row.name, OPCUtils::ValueRankToString(row.number));
    EXPECT_EQ(row.number, OPCUtils::ValueRankStringToNumber(row.name));
  }
}

TEST(ValueRank, EveryRankReadsBackUnchanged)
{
  // Three or more dimensions keep their number: a 3-D variable must not come back as 2-D.
  LogCapture log;
  // A rank without a name is written as its decimal text, so 3 gives "3" and reads back as 3 with
  // no warning.
  for (int rank = -3; rank <= 12; ++rank)
    EXPECT_EQ(rank, OPCUtils::ValueRankStringToNumber(OPCUtils::ValueRankToString(rank))) << rank;
  EXPECT_EQ("3", OPCUtils::ValueRankToString(3));
  EXPECT_EQ(0, log.Count("WARNING"));

  // Below -3 the number is still written out, but a warning is logged; reading "-4" back warns
  // nothing, as the next test shows.
  EXPECT_EQ("-4", OPCUtils::ValueRankToString(-4));
  EXPECT_TRUE(log.Has("WARNING OPCUtils::ValueRankToString valueRank:-4 is unknown."));
}

TEST(ValueRank, TextsThatAreNoName)
{
  // Reading takes a leading number and ignores the rest, so "5abc" gives 5 and " 7" gives 7
  // silently; names are case sensitive, so "scalar" and "Array" warn and give 0, blank text gives
  // -2, and too large a number is clamped to INT_MAX with a warning.
  const struct
  {
    std::string text;
    int number;
    bool warns;
  } cases[] = {
    {"-4", -4, false}, {"5abc", 5, false}, {" 7", 7, false},    {"Array", 0, true},
    {"", -2, true},    {"   ", -2, true},  {"scalar", 0, true}, {"99999999999", INT_MAX, true},
  };
  for (const auto& c : cases)
  {
    LogCapture log;
    EXPECT_EQ(c.number, OPCUtils::ValueRankStringToNumber(c.text)) << c.text;
    EXPECT_EQ(c.warns, log.Has("WARNING OPCUtils::ValueRankStringToNumber valueRank:" + c.text + " is unknown."))
      << c.text;
  }
}

TEST(NumberTexts, StreamRules)
{
  // ToNumInt skips leading spaces and ignores trailing text; non-numeric text gives 0 rather than
  // the default, blank text gives the default, and out-of-range numbers clamp to INT_MAX or
  // INT_MIN, each failure with a warning.
  const struct
  {
    std::string text;
    int defaultValue;
    int result;
    bool warns;
  } ints[] = {
    {" 42", 7, 42, false},
    {"42x", 7, 42, false},
    {"x", 7, 0, true},
    {"", 7, 7, true},
    {"  ", 7, 7, true},
    {"12345678901", 7, INT_MAX, true},
    {"-12345678901", 7, INT_MIN, true},
    {"-5", 0, -5, false},
  };
  for (const auto& c : ints)
  {
    LogCapture log;
    EXPECT_EQ(c.result, OPCUtils::ToNumInt(c.text, c.defaultValue)) << c.text;
    EXPECT_EQ(c.warns, log.Has("WARNING OPCUtils::ToNumInt failed to convert string:" + c.text + " to number."))
      << c.text;
  }
  EXPECT_EQ(3, OPCUtils::ToNumInt("3", 0));
  // A null C string gives the default value.
  EXPECT_EQ(9, OPCUtils::ToNumInt(static_cast<const char*>(nullptr), 9));

  LogCapture log;
  // Exponent notation and a number followed by a unit are read without warnings.
  EXPECT_DOUBLE_EQ(1000.0, OPCUtils::ToNumDouble("1e3", 0.5));
  EXPECT_DOUBLE_EQ(0.25, OPCUtils::ToNumDouble(" 0.25ms", 0.5));
  EXPECT_EQ(0, log.Count("WARNING"));
  // As with integers, "abc" gives 0 and empty text the default, one warning each, two in all.
  EXPECT_DOUBLE_EQ(0.0, OPCUtils::ToNumDouble("abc", 0.5));
  EXPECT_DOUBLE_EQ(0.5, OPCUtils::ToNumDouble("", 0.5));
  EXPECT_EQ(2, log.Count("WARNING OPCUtils::ToNumDouble failed to convert string:"));
}

TEST(NumberTexts, OptionalIntegerAndDigits)
{
  LogCapture log;
  NodeDesign node;
  // An absent optional reads from "<not present>": 0 with the warning, not the default.
  EXPECT_EQ(0, OPCUtils::ToNumIntT(node.NodeIdType(), 5));
  EXPECT_TRUE(log.Has("WARNING OPCUtils::ToNumIntT failed to convert string:<not present> to number defaultVal:5 "
                      "retVal:0."));
  node.NodeIdType(3);
  // A present optional yields its value and a plain int passes straight through, so the default 5
  // is unused in both.
  EXPECT_EQ(3, OPCUtils::ToNumIntT(node.NodeIdType(), 5));
  EXPECT_EQ(12, OPCUtils::ToNumIntT(12, 5));

  // IsNumber accepts only a non-empty run of digits: leading zeros pass, a sign or a decimal point
  // does not.
  EXPECT_FALSE(OPCUtils::IsNumber(""));
  EXPECT_TRUE(OPCUtils::IsNumber("007"));
  EXPECT_FALSE(OPCUtils::IsNumber("-1"));
  EXPECT_FALSE(OPCUtils::IsNumber("1.5"));
  EXPECT_EQ("-12", OPCUtils::ToString(-12));
  EXPECT_EQ("ab", OPCUtils::Concat("a", "b"));
}

TEST(NodeNames, BrowseDisplayAndDescription)
{
  LogCapture log;
  ObjectDesign node;
  // SetBrowseName trims spaces and tabs at both ends and logs nothing for a usable name.
  OPCUtils::SetBrowseName(&node, "  Pump \t");
  EXPECT_EQ("Pump", *node.BrowseName());
  EXPECT_EQ(0u, log.lines.size());

  // Text that trims to nothing is stored as "ORVA_Empty" with one log line.
  OPCUtils::SetBrowseName(&node, "   ");
  EXPECT_EQ("ORVA_Empty", *node.BrowseName());
  EXPECT_EQ(1, log.Count("Invalid browse name:   . Assigning default \"empty\" value."));

  OPCUtils::SetDisplayName(&node, "");
  EXPECT_EQ("ORVA_Empty", OPCUtils::GetString(node.DisplayName()));
  EXPECT_EQ(1, log.Count("Invalid displayNameStr name:. Assigning default \"empty\" value."));
  OPCUtils::SetDisplayName(&node, " Drive ");
  EXPECT_EQ("Drive", OPCUtils::GetString(node.DisplayName()));

  // An empty description is still set, so the element becomes present with empty text and no log
  // line.
  OPCUtils::SetDesciption(&node, "");
  ASSERT_TRUE(node.Description().present());
  EXPECT_EQ("", OPCUtils::GetString(node.Description()));
  // Description text is trimmed like names, the leading newline included.
  OPCUtils::SetDesciption(&node, "\n The pump. ");
  EXPECT_EQ("The pump.", OPCUtils::GetString(node.Description()));
  // Only the blank browse name and the empty display name were logged.
  EXPECT_EQ(2u, log.lines.size());
}

TEST(NodeNames, SymbolicNameFallbacks)
{
  const char* ns = "urn:plant";
  // A valid name is stored as given; one starting with a digit or underscore, and the empty name,
  // get "ORVA_" in front; a name containing a space becomes "ORVA_Empty" however it starts.
  const struct
  {
    std::string given;
    std::string stored;
  } cases[] = {{"Pump", "Pump"}, {"1Pump", "ORVA_1Pump"}, {"_x", "ORVA__x"},
               {"", "ORVA_"},    {"a b", "ORVA_Empty"},   {"1 b", "ORVA_Empty"}};
  for (const auto& c : cases)
  {
    ObjectDesign node;
    // The earlier name in another namespace shows that SetSymName replaces both the name and the
    // namespace.
    node.SymbolicName(xml_schema::qname("urn:old", "Old"));
    // SetSymName answers true even when it had to fall back.
    EXPECT_TRUE(OPCUtils::SetSymName(&node, c.given, ns));
    EXPECT_EQ(c.stored, OPCUtils::GetName(node.SymbolicName(), "")) << c.given;
    EXPECT_EQ(ns, OPCUtils::GetNamespace(&node));
  }

  // A null node is accepted; empty text, spaces and a leading underscore or digit are refused,
  // while letters, digits and inner underscores pass.
  EXPECT_FALSE(OPCUtils::IsStringValidQName(nullptr, "", "Name"));
  EXPECT_FALSE(OPCUtils::IsStringValidQName(nullptr, "a b", "Name"));
  EXPECT_FALSE(OPCUtils::IsStringValidQName(nullptr, "_a", "Name"));
  EXPECT_FALSE(OPCUtils::IsStringValidQName(nullptr, "9a", "Name"));
  EXPECT_TRUE(OPCUtils::IsStringValidQName(nullptr, "a_b", "Name"));
  EXPECT_TRUE(OPCUtils::IsStringValidQName(nullptr, "Zeta9", "Name"));
}

TEST(NodeNames, IdentifierCharactersForGeneratedCode)
{
  // Every character other than a letter, digit or underscore becomes an underscore byte by byte,
  // so "Size (mm)" becomes "Size__mm_" and the two-byte degree sign gives two underscores.
  const struct
  {
    std::string browseName;
    std::string identifier;
  } cases[] = {{"Size (mm)", "Size__mm_"},
               {"a-b.c", "a_b_c"},
               {"zZ_9", "zZ_9"},
               {"\xC2\xB0"
                "C",
                "__C"}};
  for (const auto& c : cases)
  {
    ObjectDesign node;
    node.BrowseName(c.browseName);
    EXPECT_EQ(c.identifier, OPCUtils::GetValidCharBrowsename(&node));
  }
}

TEST(NodeIds, SignatureTexts)
{
  // The text is "ns=" with the index, then i, s, g or b for the kind and the identifier as given;
  // an empty string identifier still gives a signature.
  EXPECT_EQ("ns=0;i=85", OPCUtils::CreateNodeIdSignature(0, "85", NodeIdTypeNumeric));
  EXPECT_EQ("ns=3;s=Valve", OPCUtils::CreateNodeIdSignature(3, "Valve", NodeIdTypeString));
  EXPECT_EQ("ns=1;g=09087e75-8e5e-499b-954f-f2a9603db28a",
            OPCUtils::CreateNodeIdSignature(1, "09087e75-8e5e-499b-954f-f2a9603db28a", NodeIdTypeGuid));
  EXPECT_EQ("ns=1;b=QUJD", OPCUtils::CreateNodeIdSignature(1, "QUJD", NodeIdTypeOpaque));
  EXPECT_EQ("ns=2;s=", OPCUtils::CreateNodeIdSignature(2, "", NodeIdTypeString));

  LogCapture log;
  // NodeIdTypeNotSet and out-of-range kinds give empty text and log the kind as a number, NotSet
  // showing as 4.
  EXPECT_EQ("", OPCUtils::CreateNodeIdSignature(2, "x", NodeIdTypeNotSet));
  EXPECT_EQ("", OPCUtils::CreateNodeIdSignature(2, "x", static_cast<NodeIdType>(-1)));
  EXPECT_EQ(1, log.Count("OPCUtils::CreateNodeIdSignature namespaceIndex:2 nodeId:x Error: Invalid nodeIdType:4"));
  EXPECT_EQ(1, log.Count("Invalid nodeIdType:-1"));
}

TEST(NodeIds, GettersAnswerTheirAbsenceValues)
{
  ObjectDesign node;
  // Missing node or field gives a fixed answer: NotSet, -1, "<not present>" for a missing string
  // id but "" for a null node, and "" for namespaces.
  EXPECT_EQ(NodeIdTypeNotSet, OPCUtils::GetNodeIdType(nullptr));
  EXPECT_EQ(NodeIdTypeNotSet, OPCUtils::GetNodeIdType(&node));
  EXPECT_EQ(-1, OPCUtils::GetNumericId(&node));
  EXPECT_EQ(-1, OPCUtils::GetNumericId(nullptr));
  EXPECT_EQ("<not present>", OPCUtils::GetStringId(&node));
  EXPECT_EQ("", OPCUtils::GetStringId(nullptr));
  EXPECT_EQ("", OPCUtils::GetNamespace(&node));
  EXPECT_EQ("", OPCUtils::GetNamespace(static_cast<const NodeDesign*>(nullptr)));

  // Kind 1 reads back as NodeIdTypeString.
  node.NodeIdType(1);
  // A numeric id above INT_MAX is clamped to INT_MAX rather than wrapping negative.
  node.NumericId(4000000000u);
  node.StringId("Pump_1");
  node.SymbolicName(xml_schema::qname("urn:plant", "Pump"));
  EXPECT_EQ(NodeIdTypeString, OPCUtils::GetNodeIdType(&node));
  EXPECT_EQ(INT_MAX, OPCUtils::GetNumericId(&node));
  EXPECT_EQ("Pump_1", OPCUtils::GetStringId(&node));
  EXPECT_EQ("urn:plant", OPCUtils::GetNamespace(&node));
  EXPECT_EQ("urn:plant", OPCUtils::GetNamespace(*node.SymbolicName()));
  EXPECT_EQ("Pump", OPCUtils::GetStringFromQName(*node.SymbolicName()));
  // GetName falls back when the qname is absent, and GetNamespaceT answers empty text.
  EXPECT_EQ("fallback", OPCUtils::GetName(ObjectDesign().SymbolicName(), "fallback"));
  EXPECT_EQ("", OPCUtils::GetNamespaceT(ObjectDesign().SymbolicName()));
}

TEST(NodeIds, GeneratedStringIdsDifferInTheirCounter)
{
  const std::string a = OPCUtils::GenerateStringId("Name");
  const std::string b = OPCUtils::GenerateStringId("Name");
  // Name, a hyphen, twelve time digits, a hyphen and the counter.
  for (const std::string& id : {a, b})
  {
    // "Name-" is five characters and the time digits fill positions 5 to 16, so the hyphen sits at
    // 17 and at least one counter digit from 18 makes the length 19 or more.
    ASSERT_GE(id.size(), 19u) << id;
    EXPECT_EQ("Name-", id.substr(0, 5)) << id;
    EXPECT_TRUE(OPCUtils::IsNumber(id.substr(5, 12))) << id;
    EXPECT_EQ('-', id[17]) << id;
    EXPECT_TRUE(OPCUtils::IsNumber(id.substr(18))) << id;
  }
  // Consecutive calls must raise the counter by exactly one.
  EXPECT_EQ(std::stoi(a.substr(18)) + 1, std::stoi(b.substr(18)));
}

TEST(NodeKinds, Names)
{
  // Named kinds give their enum name; others give "Unknown Node Type:" and the number, so
  // NodeTypeVirtualVariablesRoot (26) and -1 fall to that text.
  EXPECT_EQ("NodeTypeRoot", OPCUtils::NodeTypeToString(NodeTypeRoot));
  EXPECT_EQ("NodeTypeDataTypeRoot", OPCUtils::NodeTypeToString(NodeTypeDataTypeRoot));
  EXPECT_EQ("NodeTypeChildProperty", OPCUtils::NodeTypeToString(NodeTypeChildProperty));
  EXPECT_EQ("NodeTypeReference", OPCUtils::NodeTypeToString(NodeTypeReference));
  EXPECT_EQ("Unknown Node Type:26", OPCUtils::NodeTypeToString(NodeTypeVirtualVariablesRoot));
  EXPECT_EQ("Unknown Node Type:-1", OPCUtils::NodeTypeToString(static_cast<NodeType>(-1)));
}

TEST(Results, LogResult)
{
  LogCapture log;
  // With the third argument true and the fourth false, a good status is logged as "result:0" and
  // nothing is thrown.
  EXPECT_NO_THROW(VezavuvoDado::LogResult("Step A", uasdk::Status_t(0), true, false));
  EXPECT_EQ((Strings{"Step A result:0"}), log.lines);

  log.Clear();
  // With both true, a good status logs nothing.
  VezavuvoDado::LogResult("Step B", uasdk::Status_t(0), true, true);
  EXPECT_TRUE(log.lines.empty());

  // A status with the high bit set prints as a signed 32-bit number, 0x80010000 as -2147418112;
  // with the third argument false it is only logged, prefixed "Error: ", and the "%s" stays
  // literal.
  VezavuvoDado::LogResult("Step C %s", uasdk::Status_t(0x80010000u), false, true);
  EXPECT_EQ((Strings{"Error: Step C %s result:-2147418112"}), log.lines);

  log.Clear();
  try
  {
    // With the third argument true a bad status is logged and then thrown as a std::string holding
    // the same line; 0x80AB0000 prints as -2136276992.
    VezavuvoDado::LogResult("Step D", uasdk::Status_t(0x80AB0000u), true, true);
    FAIL() << "a fatal bad status raises";
  }
  catch (const std::string& text)
  {
    EXPECT_EQ("Error: Step D result:-2136276992", text);
  }
  EXPECT_EQ((Strings{"Error: Step D result:-2136276992"}), log.lines);
}
