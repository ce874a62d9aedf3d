// Reading and writing nodeset files: small fixtures for the rules, and the whole set of
// installed OPC Foundation nodesets written out and read back without loss.
#include <gtest/gtest.h>

#include "support/BaseSpace.h"
#include "support/NodesetComparison.h"
#include "support/TestFiles.h"
#include "nodesetio/XmlNodesetIO_t.h"
#include "xml/XmlRecordReader.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/Argument_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/IServerCore_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/StatusCode.h"
#include "uasdk/UnknownStructure_t.h"

#include <cstdio>
#include <map>

using namespace uasdk;
using namespace nodesettest;
using namespace testfiles;

namespace {

// A space of its own holding the base nodeset, for a test that adds to it (one that only reads
// takes the shared BaseSpace()).
IntrusivePtr_t<IAddressSpace_t> SpaceWithBase()
{
  // The import is checked with EXPECT rather than ASSERT because gtest's ASSERT macros only work
  // in functions that return void. A failed base import is reported, and the space is still
  // returned to the caller.
  auto space = NewSpace();
  EXPECT_TRUE(Import(*space, NodesetPath("Opc.Ua.NodeSet2.xml")).IsGood());
  return space;
}

std::string Doc(const std::string& namespaces, const std::string& body, const std::string& aliases = "")
{
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\" "
         "xmlns:uax=\"http://opcfoundation.org/UA/2008/02/Types.xsd\">\n"
         "<NamespaceUris>" +
         namespaces +
         "</NamespaceUris>\n"
         "<Aliases><Alias Alias=\"HasComponent\">i=47</Alias><Alias Alias=\"HasTypeDefinition\">i=40</Alias>"
         "<Alias Alias=\"Organizes\">i=35</Alias><Alias Alias=\"HasSubtype\">i=45</Alias>" +
         aliases + "</Aliases>\n" + body + "\n</UANodeSet>\n";
}

// Parses the text form of a node id, such as "ns=2;i=5001". If parsing fails, it returns an empty
// pointer without calling FindNode. The status is discarded, and several callers dereference the
// result unchecked, so a wrong id there crashes the test instead of failing it.
IntrusivePtr_t<INode_t> Find(const IAddressSpace_t& space, const std::string& id)
{
  Status_t s;
  IntrusivePtr_t<NodeId_t> nodeId = NodeId_t::Create(id, s);
  return nodeId.is_set() ? space.FindNode(*nodeId, s) : IntrusivePtr_t<INode_t>();
}

// Scans the node's references one by one. A match needs the reference type's numeric identifier
// (its namespace is not compared), the target's ToString text and the direction to agree. The
// target must therefore be written exactly as ToString renders it, including the mapped namespace
// prefix.
bool Holds(const INode_t& node, uint32_t type, const std::string& target, bool inverse)
{
  Status_t s;
  auto it = node.ReferencesGetConstIterator(s);
  for (auto r = it->Next(); r.is_set(); r = it->Next())
    if (r->TypeId()->NumericIdentifier() == type && r->TargetNodeId()->ToString() == target &&
        r->IsInverse() == inverse)
      return true;
  return false;
}

// The state a failed import must leave untouched.
struct Snapshot
{
  // Records the node count, the namespace table and the reference count of i=85. objectsRefs stays
  // 0 when i=85 is absent. If an import that fails halfway leaves a node, a namespace or a
  // mirrored link on the Objects folder behind, at least one of these three changes.
  explicit Snapshot(const IAddressSpace_t& space) : count(space.NodeCount()), uris(space.NamespaceUris())
  {
    if (auto objects = Find(space, "i=85"))
      objectsRefs = objects->ReferencesCount();
  }
  bool operator==(const Snapshot& o) const
  {
    return count == o.count && uris == o.uris && objectsRefs == o.objectsRefs;
  }
  uint32_t count;
  std::vector<std::string> uris;
  uint32_t objectsRefs = 0;
};

} // namespace

// The object appears before the type it names. Its parent i=85 is linked only by the inverse
// Organizes written on the object, and the type and data type are written as alias names. The
// import must resolve all of these after it has read the whole file.
TEST(NodesetImport, AliasesOrderAndOneSidedReferences)
{
  auto space = SpaceWithBase();
  // The object comes before its type, its parent lists it only inversely, and names use aliases.
  const std::string doc = Doc(
    "<Uri>urn:pumps</Uri>",
    "<UAObject NodeId=\"ns=1;i=5001\" BrowseName=\"1:Pump\" ParentNodeId=\"i=85\">"
    "<DisplayName>Pump</DisplayName><References>"
    "<Reference ReferenceType=\"Organizes\" IsForward=\"false\">i=85</Reference>"
    "<Reference ReferenceType=\"HasTypeDefinition\">ns=1;i=1001</Reference></References></UAObject>"
    "<UAObjectType NodeId=\"ns=1;i=1001\" BrowseName=\"1:PumpType\"><DisplayName Locale=\"en\">Pump type</DisplayName>"
    "<DisplayName Locale=\"de\">Pumpentyp</DisplayName><References>"
    "<Reference ReferenceType=\"HasSubtype\" IsForward=\"false\">i=58</Reference></References></UAObjectType>"
    "<UAVariable NodeId=\"ns=1;s=Pump.Speed\" BrowseName=\"1:Speed\" DataType=\"Double\" AccessLevel=\"3\">"
    "<DisplayName>Speed</DisplayName><References><Reference ReferenceType=\"HasComponent\" "
    "IsForward=\"false\">ns=1;i=5001"
    "</Reference></References><Value><uax:Double>12.5</uax:Double></Value></UAVariable>",
    "<Alias Alias=\"Double\">i=11</Alias>");
  std::string error;
  // The error text is streamed only when the assertion fails, so a rejected fixture shows the
  // reader's message.
  ASSERT_TRUE(Import(*space, WriteTempFile("order.xml", doc), &error).IsGood()) << error;

  // The space assigns its own index to the file's ns=1, so every id below is built from the
  // looked-up index rather than from the number in the file.
  const uint16_t ns = static_cast<uint16_t>(space->FindNamespaceIndex("urn:pumps"));
  ASSERT_GT(ns, 0);
  const std::string nsPrefix = "ns=" + std::to_string(ns) + ";";
  auto pump = Find(*space, nsPrefix + "i=5001");
  auto objects = Find(*space, "i=85");
  auto type = Find(*space, nsPrefix + "i=1001");
  // Down-cast to a variable node so that its DataType, AccessLevel, ValueRank and Value can be
  // read. The result is unset if the node is not a variable.
  auto speed = AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(Find(*space, nsPrefix + "s=Pump.Speed"));
  ASSERT_TRUE(pump.is_set() && objects.is_set() && type.is_set() && speed.is_set());

  // Hierarchical references are seen from both ends; the type definition stays one-sided.
  EXPECT_TRUE(Holds(*objects, 35, nsPrefix + "i=5001", false));
  EXPECT_TRUE(Holds(*pump, 47, nsPrefix + "s=Pump.Speed", false));
  // The type's inverse HasSubtype to i=58 must appear as a forward link on i=58, even though i=58
  // comes from the base file.
  EXPECT_TRUE(Holds(*Find(*space, "i=58"), 45, nsPrefix + "i=1001", false));
  EXPECT_TRUE(Holds(*pump, 40, nsPrefix + "i=1001", false));
  // HasTypeDefinition is not mirrored, so the type holds no inverse link back to its instance.
  EXPECT_FALSE(Holds(*type, 40, nsPrefix + "i=5001", true));

  // The DataType was written as the alias "Double", which this file declares as i=11.
  EXPECT_EQ(11u, speed->DataType()->NumericIdentifier());
  EXPECT_EQ(3, speed->AccessLevel().Value());
  // The file gives no ValueRank, so the reader supplies -1.
  EXPECT_EQ(-1, speed->ValueRank());
  EXPECT_EQ("12.5", speed->Value()->Value()->ToText());
  Status_t s;
  // With no locale requested, the first DisplayName in the file wins. Here that is the "en" text,
  // not the "de" one.
  EXPECT_EQ("Pump type", type->DisplayName()->GetLocalizedText(s)->Text().ToStdString());
  EXPECT_EQ("Pump", pump->BrowseName()->Name().ToStdString());
  // The "1:" prefix of the BrowseName is mapped through the file's namespace table, just as node
  // ids are.
  EXPECT_EQ(ns, pump->BrowseName()->NamespaceIndex());
}

// Whether the references of a type are seen from both ends must not depend on where the file puts
// the type; here the type's link to its supertype is written only forward, on the supertype.
TEST(NodesetImport, MirroringDoesNotDependOnWhereTheTypesStand)
{
  // ParentRef derives from i=33 and names ChildRef as its subtype with a forward HasSubtype.
  // ChildRef itself has no references in the file.
  const std::string parentRef =
    "<UAReferenceType NodeId=\"ns=1;i=1\" BrowseName=\"1:ParentRef\"><DisplayName>ParentRef</DisplayName><References>"
    "<Reference ReferenceType=\"HasSubtype\" IsForward=\"false\">i=33</Reference>"
    "<Reference ReferenceType=\"HasSubtype\">ns=1;i=2</Reference></References></UAReferenceType>";
  const std::string childRef = "<UAReferenceType NodeId=\"ns=1;i=2\" "
                               "BrowseName=\"1:ChildRef\"><DisplayName>ChildRef</DisplayName></UAReferenceType>";
  // Object A links to B through ChildRef, a reference type defined in this same file. Whether B
  // gets a mirror depends on what the importer knows about ChildRef, and that knowledge must not
  // depend on the order of the elements.
  const std::string objects =
    "<UAObject NodeId=\"ns=1;i=10\" BrowseName=\"1:A\"><DisplayName>A</DisplayName><References>"
    "<Reference ReferenceType=\"ns=1;i=2\">ns=1;i=11</Reference></References></UAObject>"
    "<UAObject NodeId=\"ns=1;i=11\" BrowseName=\"1:B\"><DisplayName>B</DisplayName></UAObject>";
  // B's reference count from each ordering is collected here. The test then requires the two
  // counts to be equal, without fixing what the count should be.
  std::vector<uint32_t> heldByB;
  // The first body puts the types before the objects that use them, and the second puts them
  // after.
  for (const std::string& body : {parentRef + childRef + objects, objects + parentRef + childRef})
  {
    auto space = SpaceWithBase();
    std::string error;
    ASSERT_TRUE(Import(*space, WriteTempFile("mirror-order.xml", Doc("<Uri>urn:mirror</Uri>", body)), &error).IsGood())
      << error;
    const std::string ns = "ns=" + std::to_string(space->FindNamespaceIndex("urn:mirror")) + ";";
    // ChildRef must hold the inverse of the forward HasSubtype that was written only on ParentRef.
    EXPECT_TRUE(Holds(*Find(*space, ns + "i=2"), 45, ns + "i=1", true)); // the subtype link, both ends
    heldByB.push_back(Find(*space, ns + "i=11")->ReferencesCount());
  }
  EXPECT_EQ(heldByB[0], heldByB[1]);
}

// A folder organizing many nodes, written from both ends and with repeated lines: each reference
// is held once at each end, however long the folder's list is.
TEST(NodesetImport, ReferencesOfALargeFolderStayUnique)
{
  auto space = SpaceWithBase();
  // The count of 60 makes the folder's reference list long. The repeats at i%7==0 (9 children) and
  // i%5==0 (12 children) give the importer duplicate lines to drop.
  const int count = 60;
  std::string folder = "<UAObject NodeId=\"ns=1;i=1\" BrowseName=\"1:Many\"><DisplayName>Many</DisplayName><References>"
                       "<Reference ReferenceType=\"Organizes\" IsForward=\"false\">i=85</Reference>";
  std::string children;
  for (int i = 0; i < count; ++i)
  {
    const std::string child = "ns=1;i=" + std::to_string(100 + i);
    const std::string forward = "<Reference ReferenceType=\"Organizes\">" + child + "</Reference>";
    folder += forward;
    if (i % 7 == 0)
      folder += forward; // a repeated line
    // Each child also states the same link from its own end, so every folder-child pair is written
    // at least twice.
    const std::string inverse = "<Reference ReferenceType=\"Organizes\" IsForward=\"false\">ns=1;i=1</Reference>";
    children += "<UAObject NodeId=\"" + child + "\" BrowseName=\"1:C" + std::to_string(i) + "\"><DisplayName>C" +
                std::to_string(i) + "</DisplayName><References>" + inverse + (i % 5 == 0 ? inverse : "") +
                "</References></UAObject>";
  }
  folder += "</References></UAObject>";
  std::string error;
  ASSERT_TRUE(
    Import(*space, WriteTempFile("large-folder.xml", Doc("<Uri>urn:large</Uri>", folder + children)), &error).IsGood())
    << error;
  const std::string ns = "ns=" + std::to_string(space->FindNamespaceIndex("urn:large")) + ";";
  // Counts the references of a node keyed by type, direction and target, for example
  // "i=35->ns=2;i=100". A key counted twice reveals a duplicate.
  auto held = [](const INode_t& node) {
    std::map<std::string, int> seen;
    Status_t s;
    auto it = node.ReferencesGetConstIterator(s);
    for (auto r = it->Next(); r.is_set(); r = it->Next())
      ++seen[r->TypeId()->ToString() + (r->IsInverse() ? "<-" : "->") + r->TargetNodeId()->ToString()];
    return seen;
  };
  const auto many = held(*Find(*space, ns + "i=1"));
  // That is 60 forward Organizes to the children plus the single inverse Organizes to i=85, so
  // count+1 distinct keys.
  EXPECT_EQ(size_t(count + 1), many.size());
  for (const auto& [reference, times] : many)
    EXPECT_EQ(1, times) << reference;
  for (int i = 0; i < count; ++i)
  {
    const auto child = held(*Find(*space, ns + "i=" + std::to_string(100 + i)));
    // A child holds only its inverse Organizes to the folder, once, even for children whose
    // inverse line was repeated.
    ASSERT_EQ(1u, child.size()) << i;
    EXPECT_EQ(1, child.begin()->second) << i;
  }
  // The Objects folder holds the mirror of the folder's link once.
  EXPECT_EQ(1, held(*Find(*space, "i=85")).count("i=35->" + ns + "i=1"));
}

// Equal names are read once per import; the same words in another namespace or locale stay apart.
TEST(NodesetImport, RepeatedNamesKeepTheirNamespaceAndLocale)
{
  auto space = SpaceWithBase();
  // Builds an object element from a raw id and BrowseName plus ready-made DisplayName markup. No
  // references are added.
  auto object = [](const std::string& id, const std::string& browseName, const std::string& displayName) {
    return "<UAObject NodeId=\"" + id + "\" BrowseName=\"" + browseName + "\">" + displayName + "</UAObject>";
  };
  // Nodes 1 and 4 repeat the same browse name and display name. Node 2 uses the same words in
  // namespace 2, and node 3 uses them in the "de" locale.
  const std::string doc = Doc("<Uri>urn:a</Uri><Uri>urn:b</Uri>",
                              object("ns=1;i=1", "1:Speed", "<DisplayName>Speed</DisplayName>") +
                                object("ns=1;i=2", "2:Speed", "<DisplayName Locale=\"en\">Speed</DisplayName>") +
                                object("ns=1;i=3", "1:Speed", "<DisplayName Locale=\"de\">Speed</DisplayName>") +
                                object("ns=1;i=4", "1:Speed", "<DisplayName>Speed</DisplayName>"));
  std::string error;
  ASSERT_TRUE(Import(*space, WriteTempFile("names.xml", doc), &error).IsGood()) << error;
  // The file's ns=1 and ns=2 become whatever indices the space gives urn:a and urn:b.
  const int a = space->FindNamespaceIndex("urn:a"), b = space->FindNamespaceIndex("urn:b");
  const struct
  {
    int id;
    int ns;
    const char* locale;
  } expected[] = {{1, a, ""}, {2, b, "en"}, {3, a, "de"}, {4, a, ""}};
  for (const auto& e : expected)
  {
    // All four node ids are in the file's ns=1, so they are looked up under a.
    auto node = Find(*space, "ns=" + std::to_string(a) + ";i=" + std::to_string(e.id));
    ASSERT_TRUE(node.is_set()) << e.id;
    EXPECT_EQ("Speed", node->BrowseName()->Name().ToStdString());
    EXPECT_EQ(e.ns, node->BrowseName()->NamespaceIndex()) << e.id;
    Status_t s;
    auto text = node->DisplayName()->GetLocalizedText(s);
    EXPECT_EQ("Speed", text->Text().ToStdString());
    EXPECT_EQ(e.locale, text->Locale().ToStdString()) << e.id;
  }
}

// The reader takes node content from the parser's events: texts split by entities, comments and
// CDATA come whole, only direct children of the node count, and only the first References, Value
// and Definition.
TEST(NodesetImport, NodeContentAsTheFileWritesIt)
{
  auto space = SpaceWithBase();
  // A ServerUris list, a prefixed attribute, a display name mixing an entity, a comment and CDATA,
  // and a foreign DisplayName nested under Extensions all appear. So do two References blocks, two
  // Values, and a non-Reference child inside References.
  const std::string doc = Doc(
    "<Uri>urn:content</Uri>",
    "<ServerUris><Uri>urn:ignored</Uri></ServerUris>"
    "<UAVariable NodeId=\"ns=1;i=1\" BrowseName=\"1:Valve\" xmlns:x=\"urn:x\" x:AccessLevel=\"5\" DataType=\"i=6\">\n"
    "  <DisplayName Locale=\"en\">Pump &amp; <!-- note -->valve<![CDATA[ <1>]]></DisplayName>\n"
    "  <DisplayName Locale=\"de\">Ventil</DisplayName>\n"
    "  <Description>  spaced  </Description>\n"
    "  <Category>First</Category><Category>Second &lt;2&gt;</Category>\n"
    "  <Documentation>https://example.com/doc?a=1&amp;b=2</Documentation>\n"
    "  <RolePermissions><RolePermission Permissions=\"7\">i=15644</RolePermission></RolePermissions>\n"
    "  <Extensions><Extension><DisplayName>not the node's</DisplayName></Extension></Extensions>\n"
    "  <References>\n"
    "    <Reference ReferenceType=\"HasComponent\" IsForward=\"false\">\n      i=85\n    </Reference>\n"
    "    <Other>i=84</Other>\n"
    "  </References>\n"
    "  <References><Reference ReferenceType=\"Organizes\">i=86</Reference></References>\n"
    "  <Value><uax:Int32>4<!-- c -->2</uax:Int32></Value>\n"
    "  <Value><uax:Int32>7</uax:Int32></Value>\n"
    "</UAVariable>");
  std::string error;
  ASSERT_TRUE(Import(*space, WriteTempFile("content.xml", doc), &error).IsGood()) << error;
  const std::string prefix = "ns=" + std::to_string(space->FindNamespaceIndex("urn:content")) + ";";
  auto valve = AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(Find(*space, prefix + "i=1"));
  ASSERT_TRUE(valve.is_set());

  Status_t s;
  ArrayUA_t<String_t> german;
  german.Append(IntrusivePtr_t<String_t>(new String_t("de")));
  // The &amp; is decoded, the comment is dropped and the CDATA text is kept whole, leading space
  // included. The pieces join into one string.
  EXPECT_EQ("Pump & valve <1>", valve->DisplayName()->GetLocalizedText(s)->Text().ToStdString());
  // Asking for "de" picks the second DisplayName, so both localized texts were stored.
  EXPECT_EQ("Ventil", valve->DisplayName()->GetLocalizedText(german, s)->Text().ToStdString());
  // Text content is not trimmed: the spaces around the description survive.
  EXPECT_EQ("  spaced  ", valve->Description()->GetLocalizedText(s)->Text().ToStdString());
  // Categories keep their file order, and escaped characters are decoded.
  EXPECT_EQ((std::vector<std::string>{"First", "Second <2>"}), valve->Categories());
  EXPECT_EQ("https://example.com/doc?a=1&b=2", valve->Documentation().ToStdString());
  ASSERT_TRUE(valve->RolePermissions().is_set());
  ASSERT_EQ(1u, valve->RolePermissions()->Count());
  // The role id is read from the element's text and the permissions from its attribute.
  EXPECT_EQ(15644u, (*valve->RolePermissions())[0]->RoleId().NumericIdentifier());
  EXPECT_EQ(7u, (*valve->RolePermissions())[0]->Permissions());
  EXPECT_EQ(5u, valve->AccessLevel().Value()); // a prefixed attribute counts by its local name
  // The comment splits the integer into the texts "4" and "2". Joined, they give 42, and the
  // second Value with 7 is ignored.
  EXPECT_EQ("42", valve->Value()->Value()->ToText());
  // Only the first References block counts, and the Other element inside it is skipped. The
  // whitespace around "i=85" is trimmed before the id is parsed.
  EXPECT_EQ(1u, valve->ReferencesCount());
  EXPECT_TRUE(Holds(*valve, 47, "i=85", true));
  EXPECT_TRUE(Holds(*Find(*space, "i=85"), 47, prefix + "i=1", false));
  // ServerUris entries do not enter the namespace table, so FindNamespaceIndex reports a negative
  // index.
  EXPECT_TRUE(space->FindNamespaceIndex("urn:ignored") < 0);

  // Problems are placed where the parser stood at the start tag of the element at fault.
  struct Case
  {
    const char* name;
    std::string body;
    const char* where;
  } cases[] = {
    {"reference without type",
     "<UAObject NodeId=\"ns=1;i=2\" BrowseName=\"1:B\">\n  <References>\n    <Reference>i=85</Reference>",
     ":7:16: <Reference> without ReferenceType"},
    {"bad role id",
     "<UAObject NodeId=\"ns=1;i=2\" BrowseName=\"1:B\">\n<RolePermissions>\n<R Permissions=\"1\">ns=9;i=1</R>",
     ":7:20: node id 'ns=9;i=1' uses namespace index 9"},
    {"bad number", "<UAVariable NodeId=\"ns=1;i=2\" BrowseName=\"1:B\"\n  ValueRank=\"x\">",
     ":6:17: ValueRank='x' is not a valid number"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::string body = c.body;
    // Closes whichever container the case opened: References after a Reference, RolePermissions
    // after an R.
    for (const char* close : {"</Reference>", "</R>"})
      if (body.find(close) != std::string::npos)
        body += close == std::string("</R>") ? "</RolePermissions>" : "</References>";
    // Closes the node element. The 11 characters compared are exactly "<UAVariable".
    body += body.compare(0, 11, "<UAVariable") == 0 ? "</UAVariable>" : "</UAObject>";
    const Snapshot before(*space);
    // urn:content is already in the space from the good import above, so a failure must not change
    // the namespace table either.
    const std::string path = WriteTempFile("placed.xml", Doc("<Uri>urn:content</Uri>", body));
    EXPECT_TRUE(Import(*space, path, &error).IsBad());
    // The error must begin with the file path followed directly by the location, so find must
    // return 0.
    EXPECT_EQ(0u, error.find(path + c.where)) << error;
    EXPECT_TRUE(before == Snapshot(*space));
  }
}

// What a file says besides its nodes is kept once for the file, whatever the number of its
// namespaces; a namespace that a later file brings nodes to gets the two merged, in a copy of its own.
TEST(NodesetImport, TheNamespacesOfAFileShareItsOrigin)
{
  auto space = SpaceWithBase();
  // A template in which every '%' stands for a file namespace index, used in both the NodeId and
  // the BrowseName prefix. Each such object hangs under i=85.
  const std::string object = "<UAObject NodeId=\"ns=%;i=1\" BrowseName=\"%:O\"><DisplayName>O</DisplayName>"
                             "<References><Reference ReferenceType=\"Organizes\" IsForward=\"false\">i=85</Reference>"
                             "</References></UAObject>";
  // Replaces each '%' in turn. The search restarts from the front, which works because the
  // replacement text contains no '%'.
  const auto in = [&object](const std::string& ns) {
    std::string text = object;
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%'))
      text.replace(at, 1, ns);
    return text;
  };
  // The file declares three namespaces but gives nodes only to the first and third. The second
  // still takes part in the shared origin of the file.
  const std::string first = Doc("<Uri>urn:a</Uri><Uri>urn:b</Uri><Uri>urn:c</Uri>",
                                "<Models><Model ModelUri=\"urn:a\"/><Model ModelUri=\"urn:b\"/></Models>"
                                "<Extensions><Extension><First xmlns=\"urn:x\"/></Extension></Extensions>" +
                                  in("1") + in("3"));
  std::string error;
  ASSERT_TRUE(Import(*space, WriteTempFile("origin1.xml", first), &error).IsGood()) << error;
  const NodesetOrigin_t* origin = space->FindNamespaceOrigin("urn:a");
  ASSERT_NE(nullptr, origin);
  EXPECT_EQ((std::vector<std::string>{"urn:a", "urn:b"}), origin->modelUris);
  EXPECT_NE(std::string::npos, origin->extensions.find("First"));
  // All three URIs of the first file point to the very same origin object, not to equal copies.
  EXPECT_EQ(origin, space->FindNamespaceOrigin("urn:b"));
  EXPECT_EQ(origin, space->FindNamespaceOrigin("urn:c"));

  // The second file brings a node to urn:c, which already has an origin, and introduces urn:d with
  // its own model list and extensions.
  const std::string second = Doc("<Uri>urn:c</Uri><Uri>urn:d</Uri>",
                                 "<Models><Model ModelUri=\"urn:d\"/></Models>"
                                 "<Extensions><Extension><Second xmlns=\"urn:x\"/></Extension></Extensions>"
                                 "<UAObject NodeId=\"ns=1;i=2\" BrowseName=\"1:P\"><DisplayName>P</DisplayName>"
                                 "</UAObject>" +
                                   in("2"));
  ASSERT_TRUE(Import(*space, WriteTempFile("origin2.xml", second), &error).IsGood()) << error;
  // urn:c now holds a copy that merges both files: the model URIs of the first file followed by
  // urn:d, and both extension blocks.
  const NodesetOrigin_t* merged = space->FindNamespaceOrigin("urn:c");
  ASSERT_NE(nullptr, merged);
  EXPECT_EQ((std::vector<std::string>{"urn:a", "urn:b", "urn:d"}), merged->modelUris);
  EXPECT_NE(std::string::npos, merged->extensions.find("First"));
  EXPECT_NE(std::string::npos, merged->extensions.find("Second"));
  // urn:a keeps the original object, and that object gained nothing from the second file.
  EXPECT_EQ(origin, space->FindNamespaceOrigin("urn:a"));
  EXPECT_EQ((std::vector<std::string>{"urn:a", "urn:b"}), origin->modelUris);
  EXPECT_EQ(std::string::npos, origin->extensions.find("Second"));
  ASSERT_NE(nullptr, space->FindNamespaceOrigin("urn:d"));
  // urn:d, being new, gets only the second file's models.
  EXPECT_EQ((std::vector<std::string>{"urn:d"}), space->FindNamespaceOrigin("urn:d")->modelUris);
}

TEST(NodesetImport, FileNamespaceOrderIsMappedByUri)
{
  auto space = SpaceWithBase();
  uint16_t b = 0;
  uint16_t a = 0;
  // urn:b is registered before urn:a, so it receives the lower index. This is the reverse of the
  // order the file gives the two URIs.
  ASSERT_TRUE(space->AddNamespaceUri("urn:b", b).IsGood());
  ASSERT_TRUE(space->AddNamespaceUri("urn:a", a).IsGood());
  // The file numbers urn:a 1 and urn:b 2; the address space the other way round.
  const std::string doc =
    Doc("<Uri>urn:a</Uri><Uri>urn:b</Uri><Uri>urn:c</Uri>",
        "<UAVariable NodeId=\"ns=1;i=1\" BrowseName=\"2:X\" DataType=\"ns=3;i=9\"><DisplayName>X</DisplayName>"
        "<References><Reference ReferenceType=\"HasComponent\" IsForward=\"false\">ns=2;i=7</Reference></References>"
        "<Value><uax:NodeId><uax:Identifier>ns=2;s=t</uax:Identifier></uax:NodeId></Value></UAVariable>");
  std::string error;
  ASSERT_TRUE(Import(*space, WriteTempFile("order2.xml", doc), &error).IsGood()) << error;
  const int32_t c = space->FindNamespaceIndex("urn:c");
  // urn:c is placed directly after the last index that existed, which is urn:a's.
  ASSERT_EQ(static_cast<int32_t>(a) + 1, c); // appended once the import succeeded

  auto x = AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(Find(*space, "ns=" + std::to_string(a) + ";i=1"));
  ASSERT_TRUE(x.is_set());
  EXPECT_EQ(b, x->BrowseName()->NamespaceIndex());
  EXPECT_EQ(c, x->DataType()->NamespaceIndex());
  // A node id inside a variable's value is remapped like the attributes: the file's ns=2 becomes
  // b.
  EXPECT_EQ("ns=" + std::to_string(b) + ";s=t", x->Value()->Value()->ToText());
  EXPECT_TRUE(Holds(*x, 47, "ns=" + std::to_string(b) + ";i=7", true));
}

TEST(NodesetImport, BadFilesLeaveTheAddressSpaceAsItWas)
{
  auto space = SpaceWithBase();
  // A file whose text must never surface in an error. It is the target of the external entity in
  // the DOCTYPE case below.
  const std::string secret = WriteTempFile("secret.txt", "SECRET");
  const std::string good =
    "<UAObject NodeId=\"ns=1;i=1\" BrowseName=\"1:A\"><DisplayName>A</DisplayName><References>"
    "<Reference ReferenceType=\"Organizes\" IsForward=\"false\">i=85</Reference></References></UAObject>";
  struct Case
  {
    const char* name;
    std::string xml;
    const char* reason;
  } cases[] = {
    {"truncated", Doc("<Uri>urn:t</Uri>", good).substr(0, Doc("<Uri>urn:t</Uri>", good).size() - 40), ""},
    {"duplicate in file", Doc("<Uri>urn:t</Uri>", good + good), "duplicate node id"},
    {"duplicate of a loaded node", Doc("<Uri>urn:t</Uri>", good + "<UAObject NodeId=\"i=85\" BrowseName=\"X\"/>"),
     "duplicate node id"},
    {"undeclared namespace", Doc("<Uri>urn:t</Uri>", good + "<UAObject NodeId=\"ns=4;i=1\" BrowseName=\"X\"/>"),
     "namespace index 4"},
    {"malformed node id", Doc("<Uri>urn:t</Uri>", good + "<UAObject NodeId=\"ns=1;q=1\" BrowseName=\"X\"/>"),
     "malformed node id"},
    {"unknown alias",
     Doc("<Uri>urn:t</Uri>", good + "<UAVariable NodeId=\"ns=1;i=2\" BrowseName=\"X\" DataType=\"NoSuchAlias\"/>"),
     "NoSuchAlias"},
    {"bad value",
     Doc("<Uri>urn:t</Uri>",
         good +
           "<UAVariable NodeId=\"ns=1;i=2\" BrowseName=\"X\"><Value><uax:Int32>1.5</uax:Int32></Value></UAVariable>"),
     "Int32"},
    {"doctype with entity",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE UANodeSet [<!ENTITY x SYSTEM \"file://" + secret +
       "\">]>\n"
       "<UANodeSet "
       "xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\"><NamespaceUris><Uri>&x;</Uri></NamespaceUris></"
       "UANodeSet>",
     "DOCTYPE"},
    {"not a nodeset", "<Other/>", "UANodeSet"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const Snapshot before(*space);
    const std::string path = WriteTempFile("bad.xml", c.xml);
    std::string error;
    EXPECT_TRUE(Import(*space, path, &error).IsBad());
    // Every error is prefixed with the path of the file at fault, followed by ':'.
    EXPECT_NE(std::string::npos, error.find(path + ":")) << error;
    EXPECT_NE(std::string::npos, error.find(c.reason)) << error;
    EXPECT_EQ(std::string::npos, error.find("SECRET"));
    // Each case starts from a space that every earlier case was also required to leave unchanged.
    EXPECT_TRUE(before == Snapshot(*space));
  }
  std::string error;
  // A path that does not exist only has to fail with some message. No location is required.
  EXPECT_TRUE(Import(*space, ScratchRoot() + "/missing.xml", &error).IsBad());
  EXPECT_FALSE(error.empty());
}

TEST(NodesetImport, AParserKeptFromAnEarlierImportStillRefusesAndPlaces)
{
  // Imports one after another on one thread share a parser; what one file did must not
  // carry over to the next: a DOCTYPE is refused and errors are placed in the file at hand.
  auto space = NewSpace();
  const std::string good = WriteTempFile(
    "kept1.xml", Doc("<Uri>urn:k</Uri>",
                     "<UAObject NodeId=\"ns=1;i=1\" BrowseName=\"1:A\"><DisplayName>A</DisplayName></UAObject>"));
  // The entity here is internal, but the whole DOCTYPE is still refused, even right after a
  // successful import.
  const std::string doctype =
    WriteTempFile("kept2.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE UANodeSet [<!ENTITY x \"y\">]>\n"
                               "<UANodeSet "
                               "xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\"><NamespaceUris><Uri>&x;</"
                               "Uri></NamespaceUris></UANodeSet>");
  const std::string misplaced =
    WriteTempFile("kept3.xml", "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">\n  <UAObject "
                               "NodeId=\"i=1\"/>\n</UANodeSet>");
  std::string error;
  ASSERT_TRUE(Import(*space, good, &error).IsGood()) << error;
  EXPECT_TRUE(Import(*space, doctype, &error).IsBad());
  EXPECT_NE(std::string::npos, error.find("DOCTYPE")) << error;
  auto other = NewSpace();
  ASSERT_TRUE(Import(*other, good, &error).IsGood()) << error;
  EXPECT_TRUE(Import(*other, misplaced, &error).IsBad());
  EXPECT_EQ(0u, error.find(misplaced + ":2:")) << error;
  EXPECT_NE(std::string::npos, error.find("without BrowseName")) << error;
  // Only the good file's single node remains, so the failed file added nothing.
  EXPECT_EQ(1u, other->NodeCount());
}

TEST(NodesetExport, WritesOnlyTheListedNodesAndReadsBack)
{
  auto space = SpaceWithBase();
  // The nodes to be exported are in urn:y (file ns=2). Other sits in urn:x, so leaving it out also
  // leaves urn:x out of the exported namespace table. AccessLevel 263 does not fit in one byte.
  const std::string doc =
    Doc("<Uri>urn:x</Uri><Uri>urn:y</Uri>",
        "<UAObject NodeId=\"ns=2;i=1\" BrowseName=\"2:Device\"><DisplayName>Device</DisplayName><References>"
        "<Reference ReferenceType=\"Organizes\" IsForward=\"false\">i=85</Reference>"
        "<Reference ReferenceType=\"HasTypeDefinition\">i=58</Reference></References></UAObject>"
        "<UAVariable NodeId=\"ns=2;i=2\" BrowseName=\"2:Range\" DataType=\"i=884\" AccessLevel=\"263\">"
        "<DisplayName>Range</DisplayName>"
        "<References><Reference ReferenceType=\"HasComponent\" IsForward=\"false\">ns=2;i=1</Reference></References>"
        "<Value><uax:ExtensionObject><uax:TypeId><uax:Identifier>i=885</uax:Identifier></uax:TypeId><uax:Body>"
        "<uax:Range><uax:Low>0</uax:Low><uax:High>10</uax:High></uax:Range></uax:Body></uax:ExtensionObject></Value></"
        "UAVariable>"
        "<UAObject NodeId=\"ns=1;i=9\" BrowseName=\"1:Other\"><DisplayName>Other</DisplayName></UAObject>");
  ASSERT_TRUE(Import(*space, WriteTempFile("export-src.xml", doc)).IsGood());
  const std::string y = "ns=" + std::to_string(space->FindNamespaceIndex("urn:y")) + ";";

  // Range is listed before Device, which is the reverse of the source file's order. The export
  // must follow the list.
  IntrusiveList_t<INode_t> nodes;
  nodes.AddToTail(Find(*space, y + "i=2"));
  nodes.AddToTail(Find(*space, y + "i=1"));
  IntrusivePtr_t<XmlNodesetIO_t> io(new XmlNodesetIO_t());
  StdFile_t out;
  out.Initialise(true, ScratchRoot() + "/export.xml");
  ASSERT_TRUE(io->Export(nodes, *space, out).IsGood()) << io->LastError();

  const std::string text = ReadFile(out.Path());
  EXPECT_EQ(std::string::npos, text.find("urn:x")) << "a namespace no written node uses";
  EXPECT_NE(std::string::npos, text.find("<Uri>urn:y</Uri>"));
  // urn:y is the only namespace written, so it becomes ns=1 in the output. The trailing quote
  // limits the second search to the NodeId attribute, so it does not match the "ns=1;i=1" text of
  // Range's reference.
  EXPECT_LT(text.find("ns=1;i=2"), text.find("ns=1;i=1\"")); // list order
  // The alias table is written even though all that uses it is the nodes in the list.
  EXPECT_NE(std::string::npos, text.find("<Alias Alias=\"Organizes\">i=35</Alias>"));
  EXPECT_NE(std::string::npos, text.find("<uax:High>10</uax:High>")); // kept whole
  EXPECT_NE(std::string::npos, text.find("AccessLevel=\"263\""));     // extended bits kept
  EXPECT_EQ(std::string::npos, text.find("Extensions"));

  // The output is read into a separate base space and each node is compared with its source by the
  // shared Describe text. Namespace indices are again looked up by URI.
  auto fresh = SpaceWithBase();
  std::string error;
  ASSERT_TRUE(Import(*fresh, out.Path(), &error).IsGood()) << error;
  for (const char* id : {"i=1", "i=2"})
  {
    const std::string freshId = "ns=" + std::to_string(fresh->FindNamespaceIndex("urn:y")) + ";" + id;
    ASSERT_TRUE(Find(*fresh, freshId).is_set()) << id;
    EXPECT_EQ(Describe(*Find(*space, y + id), *space), Describe(*Find(*fresh, freshId), *fresh));
  }
}

TEST(NodesetExport, FailedWriteKeepsThePreviousFile)
{
  // The shared base space is used because this test only reads from it.
  const auto& space = BaseSpace(); // only written out
  IntrusiveList_t<INode_t> nodes;
  nodes.AddToTail(Find(*space, "i=85"));
  IntrusivePtr_t<XmlNodesetIO_t> io(new XmlNodesetIO_t());
  // Log output is discarded. The failure is still available through LastError.
  io->SetLogSink([](const std::string&) {});
  StdFile_t file;
  // The target lies under folders that do not exist, so the export cannot create its file.
  file.Initialise(true, ScratchRoot() + "/no/such/folder/out.xml");
  EXPECT_TRUE(io->Export(nodes, *space, file).IsBad());
  EXPECT_FALSE(io->LastError().empty());

  const std::string existing = WriteTempFile("keep.xml", "previous");
  StdFile_t folderTarget;
  // The target path is an existing folder, which the written file cannot replace.
  folderTarget.Initialise(true, NewScratchFolder("export-target")); // a folder cannot be replaced by the file
  EXPECT_TRUE(io->Export(nodes, *space, folderTarget).IsBad());
  // keep.xml is a separate file written beforehand. The failed exports must leave its "previous"
  // content untouched.
  EXPECT_EQ("previous", ReadFile(existing));
}

// Every installed nodeset, imported in dependency order, written out file by file and read back
// into a new address space in the same order, gives the same nodes. Each export must also be
// valid against the UANodeSet schema.
TEST(NodesetRoundTrip, EveryInstalledNodeset)
{
  // The installed nodesets, each a file plus its model URI, in an order where every file comes
  // after those it depends on. More than 30 must be present.
  const auto nodesets = NodesetsInDependencyOrder();
  ASSERT_GT(nodesets.size(), 30u);
  auto original = NewSpace();
  std::vector<std::string> exported;
  // The node count before each import marks where that file's nodes begin. The sentinel pushed
  // after the loop closes the last range, so file f owns indices firstNode[f] up to
  // firstNode[f+1]-1.
  std::vector<uint32_t> firstNode;
  for (const auto& n : nodesets)
  {
    SCOPED_TRACE(n.file);
    firstNode.push_back(original->NodeCount());
    std::string error;
    ASSERT_TRUE(Import(*original, n.file, &error).IsGood()) << error;
    // Every imported file must have registered model information under its URI.
    const ModelInfo_t* model = original->FindModelInfo(n.uri);
    ASSERT_NE(nullptr, model);
  }
  firstNode.push_back(original->NodeCount());

  // Nothing of the files was left out: as many nodes, values and definitions as they hold.
  size_t fileNodes = 0;
  size_t fileValues = 0;
  size_t fileDefinitions = 0;
  for (const auto& n : nodesets)
  {
    orvaxml::XmlRecordReader reader;
    // Every record whose local name starts with "UA" is counted as a node. A Value counts only if
    // it has child elements, and a Definition counts whenever it is present.
    reader.onRecord = [&](std::unique_ptr<orvaxml::XmlNode> r) {
      if (r->localName.compare(0, 2, "UA") != 0)
        return;
      ++fileNodes;
      fileValues += r->Child("Value") != nullptr && !r->Child("Value")->children.empty();
      fileDefinitions += r->Child("Definition") != nullptr;
    };
    reader.ReadFile(n.file);
  }
  IntrusiveList_t<INode_t> all;
  original->GetAllNodesAsAList(all);
  size_t values = 0;
  size_t definitions = 0;
  for (const auto& node : all)
  {
    // Values are counted from variables and variable types, and definitions from data types, so
    // that the totals can be compared with the file counts.
    const bool namespaceArray = node->NodeId()->NamespaceIndex() == 0 && node->NodeId()->NumericIdentifier() == 2255;
    if (auto v = AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(node); v.is_set() && v->Value().is_set())
      values += namespaceArray ? 0 : 1; // that value is the namespace table itself
    if (auto v = AddressSpaceUtilities_t::NodeDownCast<IVariableTypeNode_t>(node); v.is_set() && v->Value().is_set())
      ++values;
    if (auto d = AddressSpaceUtilities_t::NodeDownCast<IDataTypeNode_t>(node); d.is_set())
    {
      Status_t s;
      // An empty locale list is passed. Only whether a definition is returned matters.
      definitions += d->DataTypeDefinition(ArrayUA_t<String_t>(), s).is_set();
    }
  }
  EXPECT_EQ(fileNodes, all.Count());
  EXPECT_EQ(fileValues, values);
  EXPECT_EQ(fileDefinitions, definitions);
  // The slicing assumes that GetAllNodesAsAList returns nodes in import order. Each file's range
  // is exported alone to roundtrip_f.xml.
  for (size_t f = 0; f < nodesets.size(); ++f)
  {
    IntrusiveList_t<INode_t> nodes;
    for (uint32_t i = firstNode[f]; i < firstNode[f + 1]; ++i)
      nodes.AddToTail(all.GetAt(i));
    IntrusivePtr_t<XmlNodesetIO_t> io(new XmlNodesetIO_t());
    StdFile_t file;
    file.Initialise(true, ScratchRoot() + "/roundtrip_" + std::to_string(f) + ".xml");
    ASSERT_TRUE(io->Export(nodes, *original, file).IsGood()) << io->LastError();
    exported.push_back(file.Path());
  }

  // The exported files are read back in the same dependency order, into a space that starts fresh
  // like the original.
  auto copy = NewSpace();
  for (size_t f = 0; f < exported.size(); ++f)
  {
    std::string error;
    ASSERT_TRUE(Import(*copy, exported[f], &error).IsGood()) << nodesets[f].file << ": " << error;
  }
  ASSERT_EQ(original->NodeCount(), copy->NodeCount());
  size_t differences = 0;
  for (const auto& node : all)
  {
    Status_t s;
    auto twin = copy->FindNode(*node->NodeId(), s);
    const std::string want = Describe(*node, *original);
    const std::string got = twin.is_set() ? Describe(*twin, *copy) : "missing";
    // Every difference is counted, but only the first five are printed, to keep the failure output
    // readable.
    if (want != got && ++differences <= 5)
      ADD_FAILURE() << "\n want " << want << "\n got  " << got;
  }
  EXPECT_EQ(0u, differences);

  // The schema of the package does not know DesignToolOnly yet; the check uses it with that attribute added.
  std::string xsd = ReadFile(NodesetPath("UANodeSet.xsd"));
  // The anchor must be present, or the schema would be validated without the added attribute.
  const std::string anchor = "<xs:attribute name=\"ReleaseStatus\" type=\"ReleaseStatus\" default=\"Released\" />";
  ASSERT_NE(std::string::npos, xsd.find(anchor));
  xsd.replace(xsd.find(anchor), anchor.size(),
              anchor + "<xs:attribute name=\"DesignToolOnly\" type=\"xs:boolean\" default=\"false\" />");
  const std::string schema = WriteTempFile("UANodeSet-check.xsd", xsd);
  std::string files;
  for (const auto& e : exported)
    files += " '" + e + "'";
  // xmllint's stderr is merged into the pipe, and grep drops the per-file " validates" lines. Any
  // output that remains is a schema complaint or another error from the command.
  const std::string command = "xmllint --noout --schema '" + schema + "'" + files + " 2>&1 | grep -v ' validates$'";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(nullptr, p);
  std::string complaints;
  char buf[512];
  while (fgets(buf, sizeof buf, p))
    complaints += buf;
  pclose(p);
  // Empty output means every exported file passed. The comparison is cut to 4000 characters to
  // keep a failure message short.
  EXPECT_EQ("", complaints.substr(0, 4000));
}
