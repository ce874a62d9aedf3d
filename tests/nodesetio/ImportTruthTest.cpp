// Imports that tell the truth: a refused file leaves the address space exactly as it was, a
// <UANodeSet> of another vocabulary is refused, and what loads but does not fit is told as a
// warning with its place in the file.
#include <gtest/gtest.h>

#include "support/NodesetComparison.h"
#include "support/NodesetDocuments.h"
#include "support/TestFiles.h"
#include "nodesetio/XmlNodesetIO_t.h"

#include "uasdk/IServerCore_t.h"
#include "uasdk/NodeId_t.h"

#include <algorithm>

using namespace uasdk;

namespace {

struct Result
{
  Status_t status;
  std::string error;
  std::vector<std::string> warnings;
};

Result Import(IAddressSpace_t& space, const std::string& path)
{
  IntrusivePtr_t<XmlNodesetIO_t> io(new XmlNodesetIO_t());
  io->SetLogSink([](const std::string&) {});
  StdFile_t file;
  file.Initialise(false, path);
  Result r;
  r.status = io->Import(file, space);
  r.error = io->LastError();
  r.warnings = io->Warnings();
  return r;
}

IntrusivePtr_t<IAddressSpace_t> SpaceFrom(const std::string& content)
{
  Status_t s;
  auto space = IServerCore_t::CreateAddressSpace(s);
  const Result r = Import(*space, testfiles::WriteTempFile("start.xml", content));
  EXPECT_TRUE(r.status.IsGood()) << r.error;
  return space;
}

// One element a line: line 3 holds the namespace table, line 4 the models, nodes from line 6 on.
std::string Doc(const std::vector<std::string>& uris, const std::string& models, const std::vector<std::string>& nodes)
{
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                     "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\" "
                     "xmlns:uax=\"http://opcfoundation.org/UA/2008/02/Types.xsd\">\n<NamespaceUris>";
  for (const std::string& uri : uris)
    text += "<Uri>" + uri + "</Uri>";
  text += "</NamespaceUris>\n<Models>" + models + "</Models>\n";
  text += "<Aliases><Alias Alias=\"Organizes\">i=35</Alias><Alias Alias=\"HasSubtype\">i=45</Alias>"
          "<Alias Alias=\"HasComponent\">i=47</Alias><Alias Alias=\"HasTypeDefinition\">i=40</Alias></Aliases>\n";
  for (const std::string& node : nodes)
    text += node + "\n";
  return text + "</UANodeSet>\n";
}

std::string ModelOf(const std::string& uri) { return "<Model ModelUri=\"" + uri + "\" Version=\"1.0\"/>"; }

std::string Object(const std::string& id, const std::string& name, const std::string& references)
{
  return "<UAObject NodeId=\"" + id + "\" BrowseName=\"1:" + name + "\"><DisplayName>" + name +
         "</DisplayName><References><Reference ReferenceType=\"HasTypeDefinition\">i=61</Reference>" + references +
         "</References></UAObject>";
}

std::string Ref(const std::string& type, const std::string& target, bool forward = true)
{
  return "<Reference ReferenceType=\"" + type + "\"" + (forward ? "" : " IsForward=\"false\"") + ">" + target +
         "</Reference>";
}

std::string Variable(const std::string& id, const std::string& dataType, const std::string& value)
{
  return "<UAVariable NodeId=\"" + id + "\" BrowseName=\"1:V\" DataType=\"" + dataType +
         "\"><DisplayName>V</DisplayName><References>" + Ref("HasTypeDefinition", "i=63") + "</References><Value>" +
         value + "</Value></UAVariable>";
}

std::string DataType(const std::string& id, const std::string& name, const std::string& base)
{
  return "<UADataType NodeId=\"" + id + "\" BrowseName=\"1:" + name + "\"><DisplayName>" + name +
         "</DisplayName><References>" + Ref("HasSubtype", base, false) + "</References></UADataType>";
}

std::string ObjectType(const std::string& id, const std::string& name, const std::string& references)
{
  return "<UAObjectType NodeId=\"" + id + "\" BrowseName=\"1:" + name + "\"><DisplayName>" + name +
         "</DisplayName><References>" + references + "</References></UAObjectType>";
}

// Everything the space holds: every node as a nodeset file would write it (references of both
// ends included), the namespace table and the models asked for.
std::string State(const IAddressSpace_t& space, const std::vector<std::string>& models)
{
  std::vector<std::string> lines;
  IntrusiveList_t<INode_t> nodes;
  space.GetAllNodesAsAList(nodes);
  for (const auto& node : nodes)
    lines.push_back(nodesettest::Describe(*node, space));
  std::sort(lines.begin(), lines.end());
  for (const std::string& uri : space.NamespaceUris())
    lines.push_back("namespace " + uri);
  for (const std::string& uri : models)
  {
    const ModelInfo_t* model = space.FindModelInfo(uri);
    lines.push_back("model " + uri + (model ? " version " + model->version : " absent"));
  }
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

// The lines only one of two states has, each marked with the state ("-" before, "+" after).
std::string Difference(const std::string& before, const std::string& after)
{
  auto lines = [](const std::string& text) {
    std::vector<std::string> result;
    for (size_t at = 0, end; at < text.size(); at = end + 1)
    {
      end = text.find('\n', at);
      result.push_back(text.substr(at, end - at));
    }
    return result;
  };
  const std::vector<std::string> a = lines(before);
  const std::vector<std::string> b = lines(after);
  std::string text;
  for (const std::string& line : a)
    if (std::find(b.begin(), b.end(), line) == b.end())
      text += "- " + line + "\n";
  for (const std::string& line : b)
    if (std::find(a.begin(), a.end(), line) == a.end())
      text += "+ " + line + "\n";
  return text;
}

bool Holds(const IAddressSpace_t& space, const std::string& holder, uint32_t type, const std::string& target,
           bool inverse)
{
  Status_t s;
  auto id = NodeId_t::Create(holder, s);
  auto node = id.is_set() ? space.FindNode(*id, s) : IntrusivePtr_t<INode_t>();
  if (!node.is_set())
    return false;
  auto it = node->ReferencesGetConstIterator(s);
  for (auto r = it->Next(); r.is_set(); r = it->Next())
    if (r->TypeId()->NumericIdentifier() == type && r->TargetNodeId()->ToString() == target &&
        r->IsInverse() == inverse)
      return true;
  return false;
}

} // namespace

// An earlier file may name ids that a later file defines. When that later file is refused, the
// earlier file's references to those ids stay, and so does everything else: nodes, references of
// both ends, namespaces and models. The mended file then links them.
TEST(ImportTruth, ARefusedFileLeavesTheSpaceAsItWas)
{
  struct Case
  {
    const char* name;
    std::string earlier;
    std::vector<std::string> laterNodes; // the mended later file's nodes
    std::vector<std::string> laterUris;
    std::string fault; // the node line that makes the later file refused
    const char* reason;
    // The earlier file's reference that must outlive the refusal: holder, type, target, inverse.
    const char* holder;
    uint32_t type;
    const char* target;
    bool inverse;
  };
  const Case cases[] = {
    {"a base id the earlier file points at",
     Doc({"urn:a"}, ModelOf("urn:a"), {Object("ns=1;i=1", "A", Ref("Organizes", "i=3003"))}),
     {"<UADataType NodeId=\"i=3003\" BrowseName=\"X\"/>"},
     {},
     "<UAObject NodeId=\"ns=1;i=2\" BrowseName=\"1:Y\"/>",
     "namespace index 1",
     "ns=1;i=1",
     35,
     "i=3003",
     false},
    {"ids of the earlier file's namespace, pointed at from both sides",
     Doc({"urn:a"}, ModelOf("urn:a"),
         {Object("ns=1;i=1", "A", Ref("HasComponent", "ns=1;i=5", false) + Ref("Organizes", "ns=1;i=6"))}),
     {Object("ns=1;i=5", "P", Ref("HasComponent", "ns=1;i=1")), Object("ns=1;i=6", "C", "")},
     {"urn:a", "urn:b"},
     Object("ns=1;i=1", "Again", ""),
     "duplicate node id",
     "ns=1;i=1",
     47,
     "ns=1;i=5",
     true},
    {"the refused node points back at the earlier node",
     Doc({"urn:a"}, ModelOf("urn:a"), {ObjectType("ns=1;i=1", "Base", Ref("HasSubtype", "ns=1;i=2"))}),
     {ObjectType("ns=1;i=2", "Sub", Ref("HasSubtype", "ns=1;i=1", false))},
     {"urn:a", "urn:b"},
     Variable("ns=2;i=3", "i=6", "<uax:Int32>1.5</uax:Int32>"),
     "Int32",
     "ns=1;i=1",
     45,
     "ns=1;i=2",
     false},
  };
  const std::vector<std::string> models{"http://opcfoundation.org/UA/", "urn:a", "urn:b"};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    auto space = SpaceFrom(nodesetfiles::MiniBase());
    const Result earlier = Import(*space, testfiles::WriteTempFile("earlier.xml", c.earlier));
    ASSERT_TRUE(earlier.status.IsGood()) << earlier.error;
    ASSERT_TRUE(Holds(*space, c.holder, c.type, c.target, c.inverse));
    const std::string before = State(*space, models);

    std::vector<std::string> refusedNodes = c.laterNodes;
    refusedNodes.push_back(c.fault);
    const std::string laterModels = c.laterUris.size() > 1 ? ModelOf(c.laterUris.back()) : "";
    const std::string refused = testfiles::WriteTempFile("refused.xml", Doc(c.laterUris, laterModels, refusedNodes));
    const Result r = Import(*space, refused);
    ASSERT_TRUE(r.status.IsBad());
    EXPECT_NE(std::string::npos, r.error.find(c.reason)) << r.error;
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_TRUE(Holds(*space, c.holder, c.type, c.target, c.inverse));
    EXPECT_EQ("", Difference(before, State(*space, models)));

    const Result mended =
      Import(*space, testfiles::WriteTempFile("mended.xml", Doc(c.laterUris, laterModels, c.laterNodes)));
    ASSERT_TRUE(mended.status.IsGood()) << mended.error;
    EXPECT_TRUE(Holds(*space, c.holder, c.type, c.target, c.inverse));
    EXPECT_NE(before, State(*space, models));
  }
}

// A file refused for its models, which are read once its nodes stand, takes back everything too:
// no mirror of its references is left on the earlier file's nodes, no namespace of it stays.
TEST(ImportTruth, AFileRefusedForItsModelsLeavesNoLinks)
{
  const std::vector<std::string> models{"http://opcfoundation.org/UA/", "urn:a", "urn:b"};
  auto space = SpaceFrom(nodesetfiles::MiniBase());
  const Result earlier =
    Import(*space, testfiles::WriteTempFile("earlier.xml",
                                            Doc({"urn:a"}, ModelOf("urn:a"), {ObjectType("ns=1;i=1", "Base", "")})));
  ASSERT_TRUE(earlier.status.IsGood()) << earlier.error;
  const std::string before = State(*space, models);

  const std::string badModel = "<Model ModelUri=\"urn:b\" Version=\"1.0\"><RolePermissions>"
                               "<RolePermission Permissions=\"abc\">i=15644</RolePermission></RolePermissions></Model>";
  const std::string sub = ObjectType("ns=2;i=2", "Sub", Ref("HasSubtype", "ns=1;i=1", false));
  const Result r = Import(*space, testfiles::WriteTempFile("refused.xml", Doc({"urn:a", "urn:b"}, badModel, {sub})));
  ASSERT_TRUE(r.status.IsBad());
  EXPECT_NE(std::string::npos, r.error.find("Permissions='abc'")) << r.error;
  EXPECT_EQ("", Difference(before, State(*space, models)));
}

// The root must be <UANodeSet> of the nodeset vocabulary, under any prefix.
TEST(ImportTruth, ARootOutsideTheNodesetNamespaceIsRefused)
{
  const std::string node = "<UAObject NodeId=\"i=5001\" BrowseName=\"X\"/>";
  struct Case
  {
    const char* name;
    std::string root;
    std::string end;
    const char* reason; // empty: accepted
  };
  const Case cases[] = {
    {"no namespace", "<UANodeSet>", "</UANodeSet>", "the root element <UANodeSet> is in no namespace"},
    {"a foreign namespace", "<UANodeSet xmlns=\"urn:other\">", "</UANodeSet>",
     "the root element <UANodeSet> is in namespace 'urn:other', not in "
     "http://opcfoundation.org/UA/2011/03/UANodeSet.xsd"},
    {"the nodeset namespace under a prefix",
     "<n:UANodeSet xmlns:n=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">", "</n:UANodeSet>", ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    auto space = SpaceFrom(nodesetfiles::MiniBase());
    const std::string before = State(*space, {});
    const std::string path =
      testfiles::WriteTempFile("root.xml", "<?xml version=\"1.0\"?>\n" + c.root + "\n" + node + "\n" + c.end + "\n");
    const Result r = Import(*space, path);
    if (*c.reason)
    {
      EXPECT_TRUE(r.status.IsBad());
      EXPECT_EQ(0u, r.error.find(path + ":2:")) << r.error;
      EXPECT_NE(std::string::npos, r.error.find(c.reason)) << r.error;
      EXPECT_EQ("", Difference(before, State(*space, {})));
    }
    else
    {
      EXPECT_TRUE(r.status.IsGood()) << r.error;
      EXPECT_NE(before, State(*space, {}));
    }
  }
}

// A file nesting elements far deeper than any real nodeset, in a value or in extension XML, is
// refused with the reason and the space stays as it was; nothing walks the nesting down the stack.
TEST(ImportTruth, NestingBeyondTheBoundIsRefused)
{
  const auto nested = [](const char* tag, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
      text += std::string("<") + tag + ">";
    for (int i = 0; i < depth; ++i)
      text += std::string("</") + tag + ">";
    return text;
  };
  const std::string value = "<UAVariable NodeId=\"i=5002\" BrowseName=\"V\" DataType=\"i=24\"><Value>" +
                            nested("uax:ListOfVariant", 150000) + "</Value></UAVariable>";
  const std::string extension = "<UAObject NodeId=\"i=5003\" BrowseName=\"E\"><Extensions><Extension>" +
                                nested("x", 150000) + "</Extension></Extensions></UAObject>";
  for (const std::string& node : {value, extension})
  {
    auto space = SpaceFrom(nodesetfiles::MiniBase());
    const std::string before = State(*space, {});
    const Result r = Import(*space, testfiles::WriteTempFile("deep.xml", Doc({}, "", {node})));
    EXPECT_TRUE(r.status.IsBad());
    EXPECT_NE(std::string::npos, r.error.find("nest deeper than 1000 levels")) << r.error.substr(0, 300);
    EXPECT_EQ("", Difference(before, State(*space, {})));
  }
}

// What loads but does not fit is told, one warning for each fault, with the line it stands on
// (none for a cycle); a file without such faults loads without a word.
TEST(ImportTruth, WhatDoesNotFitIsToldAsWarnings)
{
  struct Expected
  {
    unsigned line; // 0: no place
    std::string text;
  };
  struct Case
  {
    const char* name;
    std::vector<std::string> nodes;
    std::vector<Expected> warnings;
    std::vector<std::string> extraUris; // after the case's own namespace, declared by no model
  };
  const Case cases[] = {
    {"fitting values and forward references",
     {Variable("ns=1;i=1", "i=290", "<uax:Double>1.5</uax:Double>"),
      Variable("ns=1;i=2", "i=256", "<uax:Int32>1</uax:Int32>"),
      Variable("ns=1;i=3", "ns=1;i=10", "<uax:UInt32>7</uax:UInt32>"),
      Variable("ns=1;i=4", "i=26", "<uax:ListOfFloat><uax:Float>1</uax:Float></uax:ListOfFloat>"),
      Variable("ns=1;i=5", "i=24", "<uax:String>any</uax:String>"),
      Object("ns=1;i=6", "O", Ref("Organizes", "ns=1;i=7") + Ref("Organizes", "i=85", false)),
      Object("ns=1;i=7", "P", ""), DataType("ns=1;i=10", "Counter", "i=7")},
     {},
     {}},
    {"values their data type does not take",
     {Variable("ns=1;i=1", "i=6", "<uax:String>x</uax:String>"),
      Variable("ns=1;i=2", "i=7", "<uax:ListOfInt32><uax:Int32>-1</uax:Int32></uax:ListOfInt32>"),
      Variable("ns=1;i=3", "ns=1;i=10", "<uax:String>later</uax:String>"), DataType("ns=1;i=10", "Counter", "i=7")},
     {{6, "the value of ns=NS;i=1 (V) is a String, which its data type i=6 (Int32) does not take"},
      {7, "the value of ns=NS;i=2 (V) is an array of Int32, which its data type i=7 (UInt32) does not take"},
      {8, "the value of ns=NS;i=3 (V) is a String, which its data type ns=NS;i=10 (Counter) does not take"}},
     {}},
    {"a reference to a node nothing brings",
     {Object("ns=1;i=1", "O", Ref("Organizes", "ns=1;i=99") + Ref("Organizes", "i=85", false))},
     {{6, "reference to ns=NS;i=99, a node neither in the file nor in the address space"}},
     {}},
    {"unknown reference types",
     {Object("ns=1;i=1", "O", Ref("ns=1;i=500", "i=85")), Object("ns=1;i=2", "P", Ref("i=58", "ns=1;i=1"))},
     {{6, "unknown reference type 'ns=1;i=500'"}, {7, "unknown reference type 'i=58'"}},
     {}},
    {"a namespace no model declares",
     {},
     {{3, "namespace urn:truth:extra is declared by no <Model> of the file"}},
     {"urn:truth:extra"}},
    {"a HasSubtype cycle",
     {ObjectType("ns=1;i=1", "A", Ref("HasSubtype", "ns=1;i=2", false)),
      ObjectType("ns=1;i=2", "B", Ref("HasSubtype", "ns=1;i=1", false))},
     {{0, "HasSubtype cycle: ns=NS;i=1 (A) -> ns=NS;i=2 (B) -> ns=NS;i=1 (A)"}},
     {}},
    {"a cycle of hierarchical references through an earlier node",
     {Object("ns=1;i=1", "X", Ref("Organizes", "i=85", false) + Ref("HasComponent", "ns=1;i=2")),
      Object("ns=1;i=2", "Y", Ref("Organizes", "i=85"))},
     {{0, "cycle of hierarchical references: ns=NS;i=1 (X) -> ns=NS;i=2 (Y) -> i=85 (Objects) -> ns=NS;i=1 (X)"}},
     {}},
  };
  // One base for all: each case has a namespace of its own.
  auto space = SpaceFrom(testfiles::ReadFile(testfiles::NodesetPath("Opc.Ua.NodeSet2.xml")));
  int n = 0;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const std::string uri = "urn:truth:" + std::to_string(++n);
    std::vector<std::string> uris{uri};
    uris.insert(uris.end(), c.extraUris.begin(), c.extraUris.end());
    const std::string path = testfiles::WriteTempFile("warned.xml", Doc(uris, ModelOf(uri), c.nodes));
    const Result r = Import(*space, path);
    ASSERT_TRUE(r.status.IsGood()) << r.error;
    const std::string ns = std::to_string(space->FindNamespaceIndex(uri));
    ASSERT_EQ(c.warnings.size(), r.warnings.size()) << ::testing::PrintToString(r.warnings);
    for (size_t i = 0; i < c.warnings.size(); ++i)
    {
      std::string text = c.warnings[i].text;
      for (size_t at = text.find("NS"); at != std::string::npos; at = text.find("NS", at))
        text.replace(at, 2, ns);
      const std::string& got = r.warnings[i];
      if (c.warnings[i].line)
      {
        const std::string place = path + ":" + std::to_string(c.warnings[i].line) + ":";
        EXPECT_EQ(0u, got.find(place)) << got;
        const size_t column = got.find(": ", place.size());
        EXPECT_EQ(got.substr(column + 2), text);
      }
      else
      {
        EXPECT_EQ(path + ": " + text, got);
      }
    }
  }
}
