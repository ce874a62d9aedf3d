// Streaming a record list: every record arrives whole and in order, and a record written back
// as text stands alone with the namespaces it uses.
#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "xml/SafeXml.h"
#include "xml/XmlRecordReader.h"

#include <map>
#include <string>
#include <vector>

using orvaxml::XmlNode;
using orvaxml::XmlRecordReader;

namespace {

// Collects each record the reader hands to onRecord, in arrival order; when rootName is given, it
// receives the root's local name, "@", and its LastModified attribute, or nothing after the "@" if
// that attribute is absent.
std::vector<std::unique_ptr<XmlNode>> ReadRecords(const std::string& xml, std::string* rootName = nullptr)
{
  std::vector<std::unique_ptr<XmlNode>> records;
  XmlRecordReader reader;
  reader.onRoot = [&](const XmlNode& root) {
    if (rootName)
      *rootName = root.localName + "@" + root.AttributeOr("LastModified", "");
  };
  reader.onRecord = [&](std::unique_ptr<XmlNode> r) { records.push_back(std::move(r)); };
  reader.ReadText(xml);
  return records;
}

} // namespace

TEST(XmlRecordReader, RecordsArriveWholeAndInOrder)
{
  const std::string xml = "<?xml version=\"1.0\"?>\n"
                          "<UANodeSet xmlns=\"urn:ns\" xmlns:uax=\"urn:types\" LastModified=\"2024\">\n"
                          "  <Aliases><Alias Alias=\"Int32\">i=6</Alias></Aliases>\n"
                          "  <UAVariable NodeId=\"ns=1;i=1\" BrowseName=\"1:A &amp; B\">\n"
                          "    <DisplayName Locale=\"de\">Größe</DisplayName>\n"
                          "    <Value><uax:Int32>-5</uax:Int32></Value>\n"
                          "  </UAVariable>\n"
                          "</UANodeSet>";
  std::string root;
  auto records = ReadRecords(xml, &root);
  // "UANodeSet@2024" is the local name "UANodeSet" joined by "@" to LastModified="2024".
  EXPECT_EQ("UANodeSet@2024", root);
  // Only the root's direct children, Aliases and UAVariable, become records; the declaration and
  // the root itself do not.
  ASSERT_EQ(2u, records.size());
  EXPECT_EQ("Aliases", records[0]->localName);
  EXPECT_EQ("i=6", records[0]->Child("Alias")->text);

  const XmlNode& v = *records[1];
  // Lines count from 1 at the XML declaration, so the UAVariable start tag on the fourth text line
  // gives 4.
  EXPECT_EQ(4u, v.line);
  // The &amp; entity in the attribute value comes back decoded as a plain "&".
  EXPECT_EQ("1:A & B", *v.Attribute("BrowseName"));
  EXPECT_EQ(nullptr, v.Attribute("Missing"));
  EXPECT_EQ("", v.text); // layout between children is dropped
  EXPECT_EQ("Größe", v.Child("DisplayName")->text);
  EXPECT_EQ("de", *v.Child("DisplayName")->Attribute("Locale"));
  const XmlNode* value = v.Child("Value")->Child("Int32");
  ASSERT_NE(nullptr, value);
  // The uax prefix is declared only on the root, so the record must keep that binding to resolve
  // "urn:types".
  EXPECT_EQ("urn:types", value->Uri());
  EXPECT_EQ("-5", value->text);
}

TEST(XmlRecordReader, FragmentTextStandsAlone)
{
  const std::string xml =
    "<r xmlns=\"urn:ns\" xmlns:x=\"urn:x\" xmlns:y=\"urn:y\">"
    "<Extensions><x:Ext y:attr=\"a&quot;&lt;\"><Inner xmlns=\"urn:inner\">1 &lt; 2 &amp;</Inner></x:Ext></Extensions>"
    "</r>";
  auto records = ReadRecords(xml);
  ASSERT_EQ(1u, records.size());
  // Ext gets only the x and y declarations it uses from the root; urn:ns is left off because Ext
  // is prefixed; Inner keeps its own xmlns; text and attributes are re-escaped.
  const std::string text = records[0]->Child("Ext")->ToXml();
  EXPECT_EQ("<x:Ext xmlns:x=\"urn:x\" xmlns:y=\"urn:y\" y:attr=\"a&quot;&lt;\">"
            "<Inner xmlns=\"urn:inner\">1 &lt; 2 &amp;</Inner></x:Ext>",
            text);

  // Reading the text back gives the same fragment.
  auto again = ReadRecords("<w>" + text + "</w>");
  ASSERT_EQ(1u, again.size());
  // Wrapped in <w>, Ext becomes a record again and serializes to exactly the same text.
  EXPECT_EQ(text, again[0]->ToXml());
  EXPECT_EQ("1 < 2 &", again[0]->Child("Inner")->text);
}

TEST(XmlRecordReader, HandlerMayStopTheRead)
{
  XmlRecordReader reader;
  int seen = 0;
  // Throwing on the second record must escape ReadText, so "c" is never delivered and seen stays
  // 2.
  reader.onRecord = [&](std::unique_ptr<XmlNode>) {
    if (++seen == 2)
      throw std::runtime_error("enough");
  };
  EXPECT_THROW(reader.ReadText("<r><a/><b/><c/></r>"), std::runtime_error);
  EXPECT_EQ(2, seen);
  // The same reader, reused, reports the unclosed "a" element as XmlError.
  EXPECT_THROW(reader.ReadText("<r><a></r>"), orvaxml::XmlError);
}

TEST(XmlRecordReader, BaseNodesetStreamsEveryNode)
{
  const std::string path = testfiles::NodesetPath("Opc.Ua.NodeSet2.xml");
  const std::string raw = testfiles::ReadFile(path);
  ASSERT_FALSE(raw.empty());
  std::map<std::string, size_t> expected;
  for (const char* tag : {"UAObject", "UAVariable", "UAMethod", "UADataType", "UAReferenceType"})
  {
    size_t count = 0;
    // The trailing space in "<Tag " keeps longer names such as UAObjectType from being counted.
    for (size_t at = raw.find(std::string("<") + tag + " "); at != std::string::npos;
         at = raw.find(std::string("<") + tag + " ", at + 1))
      ++count;
    expected[tag] = count;
  }

  std::map<std::string, size_t> seen;
  XmlRecordReader reader;
  reader.onRecord = [&](std::unique_ptr<XmlNode> r) { ++seen[r->localName]; };
  reader.ReadFile(path);
  for (const auto& e : expected)
    EXPECT_EQ(e.second, seen[e.first]) << e.first;
  // Without this, a file with none of these tags, or a failed search, would still pass with all
  // counts zero.
  EXPECT_GT(seen["UAVariable"], 3000u);
}
