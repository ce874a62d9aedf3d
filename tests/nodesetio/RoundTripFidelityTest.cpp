// What is read is written back: a nodeset file opened and saved without edits gives the same model,
// for small files that each hold one thing that used to get lost, and for every installed nodeset.
#include <gtest/gtest.h>

#include "nodesetio/XmlNodesetIO_t.h"
#include "support/NodesetComparison.h"
#include "support/TestFiles.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/IServerCore_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"

#include <set>

using namespace uasdk;
using namespace nodesettest;
using namespace testfiles;

namespace {

std::string File(const std::string& header, const std::string& nodes)
{
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\" "
         "xmlns:uax=\"http://opcfoundation.org/UA/2008/02/Types.xsd\">\n" +
         header +
         "\n<Aliases><Alias Alias=\"HasComponent\">i=47</Alias><Alias Alias=\"String\">i=12</Alias></Aliases>\n" +
         nodes + "\n</UANodeSet>\n";
}

// An object the editor made in a namespace of its own, with the browse name New; unset when the
// space refuses it.
IntrusivePtr_t<IObjectNode_t> NewObject(IAddressSpace_t& space, const std::string& uri)
{
  uint16_t ns = 0;
  Status_t s = space.AddNamespaceUri(uri, ns);
  if (s.IsBad())
    return IntrusivePtr_t<IObjectNode_t>();
  auto node = space.CreateObject(NodeIdNumeric_t(ns, 1), s);
  if (node.is_set())
    node->BrowseName(IntrusivePtr_t<const QualifiedName_t>(new QualifiedName_t(ns, "New")));
  return node;
}

// The nodes of the space in the namespaces of those URIs, written as a nodeset file that describes
// those namespaces.
std::string ExportNamespaces(const IAddressSpace_t& space, const std::set<std::string>& uris)
{
  std::set<uint16_t> indexes;
  for (const std::string& uri : uris)
    indexes.insert(static_cast<uint16_t>(space.FindNamespaceIndex(uri)));
  IntrusiveList_t<const INode_t> all;
  space.GetAllNodesAsAList(all);
  std::vector<IntrusivePtr_t<const INode_t>> nodes;
  for (const auto& node : all)
    if (indexes.count(node->NodeId()->NamespaceIndex()))
      nodes.push_back(node);
  XmlNodesetIO_t::FileNamespaces described;
  const std::vector<std::string> table = space.NamespaceUris();
  for (uint16_t index : indexes)
    if (index < table.size())
      described.models.push_back(table[index]);
  IntrusivePtr_t<XmlNodesetIO_t> io(new XmlNodesetIO_t());
  std::string text;
  EXPECT_TRUE(io->ExportToText(nodes, space, text, nullptr, &described).IsGood()) << io->LastError();
  return text;
}

// Every node of the namespaces and what the files said of them are the same in both spaces.
void ExpectSameModel(const IAddressSpace_t& original, const IAddressSpace_t& copy, const std::set<std::string>& uris)
{
  std::set<uint16_t> indexes;
  for (const std::string& uri : uris)
  {
    indexes.insert(static_cast<uint16_t>(original.FindNamespaceIndex(uri)));
    EXPECT_EQ(DescribeOrigin(uri, original), DescribeOrigin(uri, copy)) << uri;
  }
  IntrusiveList_t<const INode_t> all;
  original.GetAllNodesAsAList(all);
  size_t differences = 0;
  for (const auto& node : all)
  {
    if (!indexes.count(node->NodeId()->NamespaceIndex()))
      continue;
    const std::string want = Describe(*node, original);
    const std::string uri = original.NamespaceUris()[node->NodeId()->NamespaceIndex()];
    NodeId_t id(*node->NodeId());
    id.NamespaceIndex(static_cast<uint16_t>(std::max(0, copy.FindNamespaceIndex(uri))));
    Status_t s;
    auto twin = copy.FindNode(id, s);
    const std::string got = twin.is_set() ? Describe(*twin, copy) : "missing";
    if (want != got && ++differences <= 5)
      ADD_FAILURE() << "\n want " << want << "\n got  " << got;
  }
  EXPECT_EQ(0u, differences);
}

struct FidelityCase
{
  const char* name;
  std::string file;
  std::set<std::string> exported;       // the namespaces saved
  std::vector<std::string> inOrder;     // texts the saved file holds, in this order
  std::vector<std::string> absent = {}; // texts it must not hold
};

const std::string kRt = "<NamespaceUris><Uri>urn:rt</Uri><Uri>urn:rt2</Uri></NamespaceUris>";
const std::string kObject = "<UAObject NodeId=\"ns=1;i=1\" BrowseName=\"1:Thing\"><DisplayName>Thing</DisplayName>"
                            "<References><Reference ReferenceType=\"HasComponent\" IsForward=\"false\">i=85</Reference>"
                            "</References></UAObject>";

std::vector<FidelityCase> Cases()
{
  return {
    {"ModelMetadata",
     File(kRt + "<Models><Model ModelUri=\"urn:rt\" Version=\"1.2\" PublicationDate=\"2024-01-02T00:00:00Z\" "
                "ModelVersion=\"1.2.3\" XmlSchemaUri=\"urn:rt/types.xsd\" AccessRestrictions=\"2\">"
                "<RolePermissions><RolePermission Permissions=\"7\">ns=1;i=900</RolePermission></RolePermissions>"
                "<RequiredModel ModelUri=\"http://opcfoundation.org/UA/\" Version=\"1.05.03\" "
                "PublicationDate=\"2023-12-15T00:00:00Z\" ModelVersion=\"1.5.3\" XmlSchemaUri=\"urn:ua/types.xsd\" />"
                "</Model></Models>",
          kObject),
     {"urn:rt"},
     {"<Model ModelUri=\"urn:rt\" XmlSchemaUri=\"urn:rt/types.xsd\" Version=\"1.2\" "
      "PublicationDate=\"2024-01-02T00:00:00Z\" ModelVersion=\"1.2.3\" AccessRestrictions=\"2\">",
      "<RolePermission Permissions=\"7\">ns=1;i=900</RolePermission>",
      "<RequiredModel ModelUri=\"http://opcfoundation.org/UA/\" XmlSchemaUri=\"urn:ua/types.xsd\" Version=\"1.05.03\" "
      "PublicationDate=\"2023-12-15T00:00:00Z\" ModelVersion=\"1.5.3\"/>"}},
    {"ModelWithoutNodes",
     File(kRt + "<Models><Model ModelUri=\"urn:rt\" Version=\"1\" /><Model ModelUri=\"urn:rt2\" Version=\"2\" />"
                "</Models>",
          kObject),
     {"urn:rt"},
     {"<Model ModelUri=\"urn:rt\" Version=\"1\"/>", "<Model ModelUri=\"urn:rt2\" Version=\"2\"/>"}},
    {"ModelWithoutAnyNode",
     File(kRt + "<Models><Model ModelUri=\"urn:rt\" Version=\"1\"><RequiredModel "
                "ModelUri=\"http://opcfoundation.org/UA/\" /></Model></Models>",
          ""),
     {"urn:rt"},
     {"<Uri>urn:rt</Uri>", "</NamespaceUris>", "<Model ModelUri=\"urn:rt\" Version=\"1\">",
      "<RequiredModel ModelUri=\"http://opcfoundation.org/UA/\"/>", "</Models>"}},
    {"NoModels", File(kRt, kObject), {"urn:rt"}, {"<UAObject NodeId=\"ns=1;i=1\""}, {"<Models", "<Model "}},
    {"MixedContentValues",
     File(kRt, "<UAVariable NodeId=\"ns=1;i=2\" BrowseName=\"1:Xml\" DataType=\"i=16\"><DisplayName>Xml</DisplayName>"
               "<Value><uax:XmlElement>lead <p xmlns=\"urn:n\">one <i>two</i> three</p> tail</uax:XmlElement></Value>"
               "</UAVariable>"
               "<UAVariable NodeId=\"ns=1;i=3\" BrowseName=\"1:Body\" DataType=\"i=22\"><DisplayName>Body</DisplayName>"
               "<Value><uax:ExtensionObject><uax:TypeId><uax:Identifier>ns=1;i=5001</uax:Identifier></uax:TypeId>"
               "<uax:Body><Note xmlns=\"urn:n\">Hello <b>big</b> world</Note></uax:Body></uax:ExtensionObject></Value>"
               "</UAVariable>"),
     {"urn:rt"},
     {"<uax:XmlElement>lead <p xmlns=\"urn:n\">one <i>two</i> three</p> tail</uax:XmlElement>",
      "<Note xmlns=\"urn:n\">Hello <b>big</b> world</Note>"}},
    {"NamespaceArrayWithoutValue",
     File("", "<UAVariable NodeId=\"i=2255\" BrowseName=\"NamespaceArray\" DataType=\"String\" ValueRank=\"1\">"
              "<DisplayName>NamespaceArray</DisplayName></UAVariable>"),
     {"http://opcfoundation.org/UA/"},
     {"<UAVariable NodeId=\"i=2255\"", "</UAVariable>"},
     {"<Value>"}},
    {"NamespaceArrayWithValue",
     File("", "<UAVariable NodeId=\"i=2255\" BrowseName=\"NamespaceArray\" DataType=\"String\" ValueRank=\"1\">"
              "<DisplayName>NamespaceArray</DisplayName><Value><uax:ListOfString>"
              "<uax:String>urn:file-table</uax:String></uax:ListOfString></Value></UAVariable>"),
     {"http://opcfoundation.org/UA/"},
     {"<uax:ListOfString>", "<uax:String>urn:file-table</uax:String>", "</uax:ListOfString>"},
     {"<uax:String>http://opcfoundation.org/UA/</uax:String>"}},
    {"TranslationsAndArgumentDescriptions",
     File(kRt, "<UAVariable NodeId=\"ns=1;i=4\" BrowseName=\"1:Greeting\" DataType=\"String\">"
               "<DisplayName>Greeting</DisplayName><Value><uax:String>Hello</uax:String></Value>"
               "<Translation><Text Locale=\"de\">Hallo</Text><Text Locale=\"fr\">Bonjour</Text></Translation>"
               "<Translation><Field Name=\"A\"><Text Locale=\"de\">Feld</Text></Field></Translation></UAVariable>"
               "<UAMethod NodeId=\"ns=1;i=5\" BrowseName=\"1:Start\"><DisplayName>Start</DisplayName>"
               "<ArgumentDescription><Name>Speed</Name><Description Locale=\"en\">How fast</Description>"
               "</ArgumentDescription><ArgumentDescription><Name>Mode</Name></ArgumentDescription></UAMethod>"),
     {"urn:rt"},
     {"<uax:String>Hello</uax:String>",
      "<Translation><Text Locale=\"de\">Hallo</Text><Text Locale=\"fr\">Bonjour</Text></Translation>"
      "<Translation><Field Name=\"A\"><Text Locale=\"de\">Feld</Text></Field></Translation>",
      "<ArgumentDescription><Name>Speed</Name><Description Locale=\"en\">How fast</Description>"
      "</ArgumentDescription><ArgumentDescription><Name>Mode</Name></ArgumentDescription>"}},
    // No installed nodeset has a method that the user may not call.
    {"MethodNotUserExecutable",
     File(kRt, "<UAMethod NodeId=\"ns=1;i=7\" BrowseName=\"1:Halt\" UserExecutable=\"false\">"
               "<DisplayName>Halt</DisplayName></UAMethod>"),
     {"urn:rt"},
     {"<UAMethod NodeId=\"ns=1;i=7\"", "UserExecutable=\"false\"", "<DisplayName>Halt</DisplayName>"}},
    // Every installed nodeset gives the user the access level itself, and none has a user write mask.
    {"UserAccessLevel",
     File(kRt, "<UAVariable NodeId=\"ns=1;i=8\" BrowseName=\"1:Setpoint\" DataType=\"String\" AccessLevel=\"7\" "
               "UserAccessLevel=\"5\"><DisplayName>Setpoint</DisplayName></UAVariable>"),
     {"urn:rt"},
     {"<UAVariable NodeId=\"ns=1;i=8\"", "AccessLevel=\"7\" UserAccessLevel=\"5\""}},
    {"UserWriteMask",
     File(kRt, "<UAObject NodeId=\"ns=1;i=9\" BrowseName=\"1:Locked\" WriteMask=\"96\" UserWriteMask=\"32\">"
               "<DisplayName>Locked</DisplayName></UAObject>"),
     {"urn:rt"},
     {"<UAObject NodeId=\"ns=1;i=9\"", "WriteMask=\"96\" UserWriteMask=\"32\""}},
    // The definition's name is the only use of urn:rt2, which no model of the file describes.
    {"DefinitionNameOfAnotherNamespace",
     File(kRt, "<UADataType NodeId=\"ns=1;i=3000\" BrowseName=\"1:MyEnum\"><DisplayName>MyEnum</DisplayName>"
               "<References><Reference ReferenceType=\"i=45\" IsForward=\"false\">i=29</Reference>"
               "</References><Definition Name=\"2:MyEnum\"><Field Name=\"On\" Value=\"1\"/></Definition>"
               "</UADataType>"),
     {"urn:rt"},
     {"<Uri>urn:rt</Uri>", "<Uri>urn:rt2</Uri>", "</NamespaceUris>", "<Definition Name=\"2:MyEnum\">"}},
    // Both picoseconds of a DataValue, each in its own element.
    {"DataValuePicoseconds",
     File(kRt, "<UAVariable NodeId=\"ns=1;i=10\" BrowseName=\"1:Sample\" DataType=\"i=23\">"
               "<DisplayName>Sample</DisplayName><Value><uax:DataValue><uax:Value><uax:Value><uax:Int32>5</uax:Int32>"
               "</uax:Value></uax:Value><uax:SourceTimestamp>2024-01-02T03:04:05Z</uax:SourceTimestamp>"
               "<uax:SourcePicoseconds>10</uax:SourcePicoseconds><uax:ServerTimestamp>2024-01-02T03:04:06Z"
               "</uax:ServerTimestamp><uax:ServerPicoseconds>20</uax:ServerPicoseconds></uax:DataValue></Value>"
               "</UAVariable>"),
     {"urn:rt"},
     {"<uax:Int32>5</uax:Int32>", "<uax:SourcePicoseconds>10</uax:SourcePicoseconds>",
      "<uax:ServerPicoseconds>20</uax:ServerPicoseconds>"}},
    {"OtherToolsExtensions",
     File(kRt + "<Extensions xmlns:o=\"urn:other\"><Extension><o:Info o:level=\"file\">file <o:b>wide</o:b></o:Info>"
                "</Extension></Extensions>",
          "<UAVariable NodeId=\"ns=1;i=6\" BrowseName=\"1:Tagged\" DataType=\"String\">"
          "<DisplayName>Tagged</DisplayName><References><Reference ReferenceType=\"HasComponent\" "
          "IsForward=\"false\">ns=1;i=1</Reference></References><Extensions><Extension>"
          "<t:Tool xmlns:t=\"urn:tool\" a=\"1\">x</t:Tool></Extension><Extension><Plain>y</Plain></Extension>"
          "</Extensions><Value><uax:String>v</uax:String></Value></UAVariable>" +
            kObject),
     {"urn:rt"},
     {"</NamespaceUris>", "<Extensions>",
      "<Extension xmlns:o=\"urn:other\"><o:Info o:level=\"file\">file <o:b>wide</o:b></o:Info></Extension>",
      "</Extensions>", "<UAVariable NodeId=\"ns=1;i=6\"", "</References>", "<Extensions>",
      "<Extension><t:Tool xmlns:t=\"urn:tool\" a=\"1\">x</t:Tool></Extension><Extension><Plain>y</Plain></Extension>",
      "</Extensions>", "<Value>"}},
  };
}

void PrintTo(const FidelityCase& c, std::ostream* os) { *os << c.name; }

class RoundTripFidelity : public ::testing::TestWithParam<FidelityCase>
{};

// Opened and saved without edits: the saved file holds what the fault lost, where it stood, and
// reads back into the same model.
TEST_P(RoundTripFidelity, WhatIsReadIsWrittenBack)
{
  const FidelityCase& c = GetParam();
  auto original = NewSpace();
  std::string error;
  ASSERT_TRUE(Import(*original, WriteTempFile(std::string(c.name) + ".xml", c.file), &error).IsGood()) << error;
  const std::string saved = ExportNamespaces(*original, c.exported);
  size_t at = 0;
  for (const std::string& text : c.inOrder)
  {
    const size_t found = saved.find(text, at);
    ASSERT_NE(std::string::npos, found) << "'" << text << "' is missing, or out of place, in\n" << saved;
    at = found + text.size();
  }
  for (const std::string& text : c.absent)
    EXPECT_EQ(std::string::npos, saved.find(text)) << "'" << text << "' in\n" << saved;

  auto copy = NewSpace();
  ASSERT_TRUE(Import(*copy, WriteTempFile(std::string(c.name) + "-saved.xml", saved), &error).IsGood()) << error << "\n"
                                                                                                        << saved;
  ExpectSameModel(*original, *copy, c.exported);
  for (const std::string& uri : copy->NamespaceUris())
    EXPECT_LE(0, original->FindNamespaceIndex(uri)) << uri << ": a value in the file changed the table";
}

INSTANTIATE_TEST_SUITE_P(Faults, RoundTripFidelity, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FidelityCase>& info) { return info.param.name; });

// A namespace the editor made (no file brought it) still gets its model, requiring the others it uses.
TEST(RoundTripFidelityModels, ANewProjectsOwnModelIsWritten)
{
  auto space = NewSpace();
  std::string error;
  ASSERT_TRUE(Import(*space,
                     WriteTempFile("base-for-new.xml", File(kRt + "<Models><Model ModelUri=\"urn:rt\" "
                                                                  "ModelVersion=\"4.0\" /></Models>",
                                                            kObject)),
                     &error)
                .IsGood())
    << error;
  auto node = NewObject(*space, "urn:new");
  ASSERT_TRUE(node.is_set());
  Status_t s;
  node->ReferencesCreateReference(NodeIdNumeric_t(0, 47), NodeIdNumeric_t(1, 1), true, s);

  const std::string saved = ExportNamespaces(*space, {"urn:new"});
  EXPECT_NE(std::string::npos, saved.find("<Model ModelUri=\"urn:new\">")) << saved;
  EXPECT_NE(std::string::npos, saved.find("<RequiredModel ModelUri=\"urn:rt\" ModelVersion=\"4.0\"/>")) << saved;
}

// The models a save adds to the requirements of the file's own: each unless the model names it
// already (its file's version stays) or reaches it through another requirement.
TEST(RoundTripFidelityModels, AddedRequirementsSkipWhatIsNamedOrReached)
{
  auto space = NewSpace();
  const auto object = [](const std::string& name) {
    return "<UAObject NodeId=\"ns=1;i=1\" BrowseName=\"1:" + name + "\"><DisplayName>" + name +
           "</DisplayName></UAObject>";
  };
  const std::pair<const char*, std::string> files[] = {
    {"req-a.xml", File("<NamespaceUris><Uri>urn:a</Uri></NamespaceUris>"
                       "<Models><Model ModelUri=\"urn:a\" Version=\"2\"/></Models>",
                       object("A"))},
    {"req-b.xml", File("<NamespaceUris><Uri>urn:b</Uri><Uri>urn:a</Uri></NamespaceUris>"
                       "<Models><Model ModelUri=\"urn:b\" Version=\"3\"><RequiredModel ModelUri=\"urn:a\" "
                       "Version=\"1\"/></Model></Models>",
                       object("B"))},
    {"req-p.xml", File("<NamespaceUris><Uri>urn:p</Uri><Uri>urn:a</Uri></NamespaceUris>"
                       "<Models><Model ModelUri=\"urn:p\"><RequiredModel ModelUri=\"urn:a\" Version=\"1\"/>"
                       "</Model></Models>",
                       object("P"))},
    {"req-q.xml", File("<NamespaceUris><Uri>urn:q</Uri><Uri>urn:b</Uri></NamespaceUris>"
                       "<Models><Model ModelUri=\"urn:q\"><RequiredModel ModelUri=\"urn:b\" Version=\"3\"/>"
                       "</Model></Models>",
                       object("Q"))},
  };
  for (const auto& [name, text] : files)
  {
    std::string error;
    ASSERT_TRUE(Import(*space, WriteTempFile(name, text), &error).IsGood()) << error;
  }
  ASSERT_TRUE(NewObject(*space, "urn:new").is_set());

  struct Case
  {
    const char* model;
    std::vector<std::string> required; // the model's requirements as written
  };
  const Case cases[] = {
    // Named by its file in version 1: urn:a stays so; urn:b is added.
    {"urn:p",
     {"<RequiredModel ModelUri=\"urn:a\" Version=\"1\"/>", "<RequiredModel ModelUri=\"urn:b\" Version=\"3\"/>"}},
    // Named by its file: urn:b stays; urn:a is reached through it.
    {"urn:q", {"<RequiredModel ModelUri=\"urn:b\" Version=\"3\"/>"}},
    // Made here: urn:a is reached through urn:b.
    {"urn:new",
     {"<RequiredModel ModelUri=\"http://opcfoundation.org/UA/\"/>",
      "<RequiredModel ModelUri=\"urn:b\" Version=\"3\"/>"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.model);
    const int32_t index = space->FindNamespaceIndex(c.model);
    IntrusiveList_t<const INode_t> all;
    space->GetAllNodesAsAList(all);
    std::vector<IntrusivePtr_t<const INode_t>> nodes;
    for (const auto& n : all)
      if (n->NodeId()->NamespaceIndex() == index)
        nodes.push_back(n);
    XmlNodesetIO_t::FileNamespaces namespaces{{c.model}, {}, {"urn:a", "urn:b"}, {}};
    IntrusivePtr_t<XmlNodesetIO_t> io(new XmlNodesetIO_t());
    std::string saved;
    ASSERT_TRUE(io->ExportToText(nodes, *space, saved, nullptr, &namespaces).IsGood()) << io->LastError();
    const size_t begin = saved.find("<Model ModelUri=\"" + std::string(c.model) + "\"");
    ASSERT_NE(std::string::npos, begin) << saved;
    const std::string model = saved.substr(begin, saved.find("</Model>", begin) - begin);
    std::string written;
    for (size_t at = model.find("<RequiredModel"); at != std::string::npos; at = model.find("<RequiredModel", at + 1))
      written += model.substr(at, model.find("/>", at) + 2 - at) + "\n";
    std::string want;
    for (const std::string& r : c.required)
      want += r + "\n";
    EXPECT_EQ(want, written);
  }
}

// A file of two models: each model comes to require the models its own nodes use (by a reference
// or by a value), not those the other model's nodes use.
TEST(RoundTripFidelityModels, EachModelRequiresWhatItsOwnNodesUse)
{
  auto space = NewSpace();
  const auto object = [](const std::string& id, const std::string& name) {
    return "<UAObject NodeId=\"" + id + "\" BrowseName=\"1:" + name + "\"><DisplayName>" + name +
           "</DisplayName></UAObject>";
  };
  const auto alone = [&](const std::string& uri, const std::string& name) {
    return File("<NamespaceUris><Uri>" + uri + "</Uri></NamespaceUris><Models><Model ModelUri=\"" + uri +
                  "\"/></Models>",
                object("ns=1;i=1", name));
  };
  const std::pair<const char*, std::string> files[] = {
    {"use-a.xml", alone("urn:a", "A")},
    {"use-b.xml", alone("urn:b", "B")},
    {"use-c.xml", alone("urn:c", "C")},
    {"use-two.xml", File("<NamespaceUris><Uri>urn:m1</Uri><Uri>urn:m2</Uri></NamespaceUris>"
                         "<Models><Model ModelUri=\"urn:m1\"/><Model ModelUri=\"urn:m2\"/></Models>",
                         object("ns=1;i=1", "M1") + object("ns=2;i=1", "M2") +
                           "<UAVariable NodeId=\"ns=2;i=2\" BrowseName=\"2:Target\" DataType=\"i=17\">"
                           "<DisplayName>Target</DisplayName></UAVariable>")},
  };
  for (const auto& [name, text] : files)
  {
    std::string error;
    ASSERT_TRUE(Import(*space, WriteTempFile(name, text), &error).IsGood()) << error;
  }
  // The editor gives each model's object a reference to a node of another model, and m2's variable
  // a value naming a node of a third.
  const auto index = [&](const char* uri) { return static_cast<uint16_t>(space->FindNamespaceIndex(uri)); };
  for (const auto& [from, to] : {std::pair<const char*, const char*>{"urn:m1", "urn:a"}, {"urn:m2", "urn:b"}})
  {
    Status_t s;
    auto node = space->FindNode(NodeIdNumeric_t(index(from), 1), s);
    ASSERT_TRUE(node.is_set()) << from;
    node->ReferencesCreateReference(NodeIdNumeric_t(0, OpcUaId_Organizes), NodeIdNumeric_t(index(to), 1), false, s);
    ASSERT_TRUE(s.IsGood()) << from;
  }
  {
    Status_t s;
    auto target =
      AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(space->FindNode(NodeIdNumeric_t(index("urn:m2"), 2), s));
    ASSERT_TRUE(target.is_set());
    const IntrusivePtr_t<BaseDataType_t> value(new NodeIdNumeric_t(index("urn:c"), 1));
    ASSERT_TRUE(target->Value(IntrusivePtr_t<const DataValue_t>(new DataValue_t(value))).IsGood());
  }
  IntrusiveList_t<const INode_t> all;
  space->GetAllNodesAsAList(all);
  std::vector<IntrusivePtr_t<const INode_t>> nodes;
  for (const auto& n : all)
    if (n->NodeId()->NamespaceIndex() == index("urn:m1") || n->NodeId()->NamespaceIndex() == index("urn:m2"))
      nodes.push_back(n);
  XmlNodesetIO_t::FileNamespaces namespaces{{"urn:m1", "urn:m2"}, {}, {}, {}};
  IntrusivePtr_t<XmlNodesetIO_t> io(new XmlNodesetIO_t());
  std::string saved;
  ASSERT_TRUE(io->ExportToText(nodes, *space, saved, nullptr, &namespaces).IsGood()) << io->LastError();
  EXPECT_NE(std::string::npos,
            saved.find("<Model ModelUri=\"urn:m1\">\n      <RequiredModel ModelUri=\"urn:a\"/>\n    </Model>"))
    << saved;
  EXPECT_NE(std::string::npos, saved.find("<Model ModelUri=\"urn:m2\">\n      <RequiredModel ModelUri=\"urn:b\"/>\n"
                                          "      <RequiredModel ModelUri=\"urn:c\"/>\n    </Model>"))
    << saved;
}

} // namespace

// Every installed nodeset, read with the nodesets it requires, saved namespace by namespace and read
// back into a new address space: the same nodes, values, definitions, models and extensions.
TEST(NodesetRoundTrip, ModelsAndExtensionsOfEveryInstalledNodeset)
{
  const auto nodesets = NodesetsInDependencyOrder();
  ASSERT_GT(nodesets.size(), 30u);
  auto original = NewSpace();
  for (const auto& n : nodesets)
  {
    std::string error;
    ASSERT_TRUE(Import(*original, n.file, &error).IsGood()) << error;
  }
  std::vector<std::string> saved;
  for (const auto& n : nodesets)
    saved.push_back(
      WriteTempFile("fidelity_" + std::to_string(saved.size()) + ".xml", ExportNamespaces(*original, {n.uri})));
  auto copy = NewSpace();
  for (size_t f = 0; f < saved.size(); ++f)
  {
    std::string error;
    ASSERT_TRUE(Import(*copy, saved[f], &error).IsGood()) << nodesets[f].file << ": " << error;
  }
  EXPECT_EQ(original->NodeCount(), copy->NodeCount());
  for (const auto& n : nodesets)
  {
    SCOPED_TRACE(n.file);
    ASSERT_NE(nullptr, original->FindModelInfo(n.uri));
    ExpectSameModel(*original, *copy, {n.uri});
  }
  // The fault that was seen: the DI model's version was gone after a save.
  const ModelInfo_t* di = copy->FindModelInfo("http://opcfoundation.org/UA/DI/");
  ASSERT_NE(nullptr, di);
  EXPECT_FALSE(di->modelVersion.empty());
}
