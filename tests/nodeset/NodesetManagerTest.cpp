// The nodeset manager: opening a file with its base and dependency nodesets, the base alone,
// importing a further listed nodeset with the models it requires, and the node queries. Small
// nodesets with a nodeset list of their own show the edge cases; the real ones the main paths.
#include "compiler/ICompiler.h"
#include "nodeset/DazozuzoDivozozOzu.h"
#include "nodeset/IDecompiler.h"
#include "support/BaseSpace.h"
#include "support/LogCapture.h"
#include "support/NodesetDocuments.h"
#include "tree/OPCUtils.h"

#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/QualifiedName_t.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

using namespace nodesetfiles;
using namespace testfiles;

namespace {

const std::string kBase = "http://opcfoundation.org/UA/";

// A node element of the given namespace index.
std::string Object(const std::string& nodeId, const std::string& name, const std::string& parent = "i=85")
{
  return "  <UAObject NodeId=\"" + nodeId + "\" BrowseName=\"1:" + name + "\">\n    <DisplayName>" + name +
         "</DisplayName>\n    <References><Reference ReferenceType=\"i=35\" IsForward=\"false\">" + parent +
         "</Reference><Reference ReferenceType=\"i=40\">i=61</Reference></References>\n  </UAObject>\n";
}

class NodesetManager : public ::testing::Test
{
protected:
  void SetUp() override { manager.SetNodesetFolder(folder.Path()); }

  // The file names imported since the log was last cleared, in order.
  std::vector<std::string> Imported() const
  {
    const std::string prefix = "DazozuzoDivozozOzu::OpenStandaloneFile() filename:";
    std::vector<std::string> files;
    for (const auto& line : log.lines)
    {
      if (line.compare(0, prefix.size(), prefix) == 0)
        files.push_back(std::filesystem::path(line.substr(prefix.size())).filename().string());
    }
    return files;
  }

  std::vector<std::string> Table() const
  {
    std::vector<std::string> uris;
    if (model && model->Namespaces().present())
    {
      for (const auto& ns : model->Namespaces()->Namespace())
        uris.push_back(ns);
    }
    return uris;
  }

  // The toolkit starts before the log capture (its start replaces the log target).
  bool wxReady = (EnsureWxBase(), true);
  ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::unique_ptr<ModelDesign> model;
  DazozuzoDivozozOzu manager{model};
  LogCapture log;
};

// ---------------------------------------------------------------------------------------------
// Open

TEST_F(NodesetManager, OpenImportsListedDependenciesFirstAndEachOnce)
{
  // U uses A and B; A and B both depend on C, which depends on nothing listed.
  WriteMiniList(folder, {{"urn:A", "A.xml"}, {"urn:B", "B.xml"}, {"urn:C", "C.xml"}});
  folder.Write("A.xml", Nodeset({"urn:A", "urn:C"}, "", Object("ns=1;i=1", "A")));
  folder.Write("B.xml", Nodeset({"urn:B", "urn:C", "urn:unlisted"}, "", Object("ns=1;i=1", "B")));
  folder.Write("C.xml", Nodeset({"urn:C"}, "", Object("ns=1;i=1", "C")));
  const std::string user =
    folder.Write("User.xml", Nodeset({kBase, "urn:U", "urn:A", "urn:B"}, "", Object("ns=2;i=1", "U")));

  ASSERT_TRUE(manager.Open(user.c_str()));
  EXPECT_EQ((std::vector<std::string>{"MiniBase.xml", "C.xml", "A.xml", "B.xml", "User.xml"}), Imported());
  EXPECT_TRUE(manager.OPCUALoaded());
  // The base URI listed by the file is dropped; the file's URIs follow the base entry in file
  // order, before anything its dependencies add.
  EXPECT_EQ("urn:U", model->TargetNamespace());
  const std::vector<std::string> table = Table();
  ASSERT_GE(table.size(), 4u);
  EXPECT_EQ((std::vector<std::string>{kBase, "urn:U", "urn:A", "urn:B"}),
            std::vector<std::string>(table.begin(), table.begin() + 4));
  for (size_t i = 0; i < table.size(); ++i)
    EXPECT_EQ(static_cast<int>(i), manager.namespaceMap.at(table[i]));
  EXPECT_TRUE(manager.NodeExists("1", "urn:C", NodeIdTypeNumeric));
  EXPECT_EQ("U", manager.GetBrowseName("1", "urn:U", NodeIdTypeNumeric));
  EXPECT_TRUE(
    log.Has(" @@@@@@@@@@@@@ Required sourceURI:urn:B for uri:urn:unlisted skipped. Not in the map file or same "
            "as the source."));
}

TEST_F(NodesetManager, CycleBetweenTwoListedNodesetsEndsWithEachImportedOnce)
{
  WriteMiniList(folder, {{"urn:A", "A.xml"}, {"urn:B", "B.xml"}});
  const std::string a = folder.Write("A.xml", Nodeset({"urn:A", "urn:B"}, "", Object("ns=1;i=1", "A")));
  folder.Write("B.xml", Nodeset({"urn:B", "urn:A"}, "", Object("ns=1;i=1", "B")));
  const std::string user = folder.Write("User.xml", Nodeset({"urn:U", "urn:A"}, "", Object("ns=1;i=1", "U")));

  ASSERT_TRUE(manager.Open(user.c_str()));
  EXPECT_EQ((std::vector<std::string>{"MiniBase.xml", "B.xml", "A.xml", "User.xml"}), Imported());

  // Opening one of the two itself: the other is imported, the file not a second time.
  log.Clear();
  ASSERT_TRUE(manager.Open(a.c_str()));
  EXPECT_EQ((std::vector<std::string>{"MiniBase.xml", "B.xml", "A.xml"}), Imported());
  std::vector<std::string> dependencies;
  manager.CreateDependencyNodesetList("urn:A", a.c_str(), dependencies);
  EXPECT_EQ((std::vector<std::string>{folder.Path() + "/B.xml"}), dependencies);
}

TEST_F(NodesetManager, OpenEdgeCases)
{
  WriteMiniList(folder, {{"urn:Missing", "Missing.xml"}, {"urn:Own", "Own.xml"}});
  struct Case
  {
    const char* name;
    std::string content;
    bool opened;
    bool baseImported;
    std::string target;
    std::vector<std::string> imported;
  };
  std::string merged = MiniBase();
  merged.replace(
    merged.find("</UANodeSet>"), 0,
    "  <UADataType NodeId=\"i=1\" BrowseName=\"Boolean\"><DisplayName>Boolean</DisplayName></UADataType>\n");
  const std::vector<Case> cases = {
    {"OwnNamespaceOnly",
     Nodeset({"urn:U"}, "", Object("ns=1;i=1", "U")),
     true,
     true,
     "urn:U",
     {"MiniBase.xml", "File.xml"}},
    {"NoNamespaceUris",
     Nodeset({}, "", "  <UAObject NodeId=\"i=5000\" BrowseName=\"Zero\"><DisplayName>Zero</DisplayName></UAObject>\n"),
     true,
     true,
     "",
     {"MiniBase.xml", "File.xml"}},
    {"MissingListedFile",
     Nodeset({"urn:U", "urn:Missing"}, "", Object("ns=1;i=1", "U")),
     true,
     true,
     "urn:U",
     {"MiniBase.xml", "Missing.xml", "File.xml"}},
    {"CarriesTheBaseNodes", merged, true, false, "", {"File.xml"}},
    // The listed copy of the file's own namespace is not imported before the file.
    {"OwnModelListedLast",
     Nodeset({"urn:Missing", "urn:Own"}, Model("urn:Own", {kBase}), Object("ns=2;i=1", "Own")),
     true,
     true,
     "urn:Own",
     {"MiniBase.xml", "Missing.xml", "File.xml"}},
    // Without a base model declared, the file's import is what finds the base nodes: the file is
    // opened again without the base nodeset.
    {"CarriesTheBaseNodesUndeclared",
     Nodeset({}, "",
             merged.substr(merged.find("  <UAReferenceType"),
                           merged.find("</UANodeSet>") - merged.find("  <UAReferenceType"))),
     true,
     false,
     "",
     {"MiniBase.xml", "File.xml", "File.xml"}},
    {"NotWellFormed", "<UANodeSet><NamespaceUris>", false, false, "", {}},
    // Malformed past its head: the same end as above, whatever was imported before it showed.
    {"NotWellFormedAfterTheHead",
     Nodeset({"urn:U"}, "", Object("ns=1;i=1", "U") + "  <UAObject NodeId=\"ns=1;i=2\">\n"),
     false,
     false,
     "",
     {"MiniBase.xml", "File.xml"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Write("File.xml", c.content);
    log.Clear();
    const ModelDesign* modelBefore = model.get();
    const std::string targetBefore = model ? model->TargetNamespace() : std::string();
    const bool baseBefore = manager.OPCUALoaded();
    const size_t nodesBefore = manager.GetAddressSpace().is_set() ? manager.GetAddressSpace()->NodeCount() : 0;
    EXPECT_EQ(c.opened, manager.Open(path.c_str()));
    ASSERT_TRUE(model);
    EXPECT_EQ(c.imported, Imported());
    if (c.opened)
    {
      EXPECT_EQ(c.baseImported, manager.OPCUALoaded());
      EXPECT_EQ(c.target, model->TargetNamespace());
      const std::vector<std::string> table = Table();
      const std::vector<std::string> expected =
        c.target.empty() ? std::vector<std::string>{kBase} : std::vector<std::string>{kBase, c.target};
      ASSERT_GE(table.size(), expected.size());
      EXPECT_EQ(expected, std::vector<std::string>(table.begin(), table.begin() + expected.size()));
    }
    else
    {
      // A failed open hands back the project that was open before, whole.
      EXPECT_TRUE(log.Has("DazozuzoDivozozOzu::Open error catched..Bailing out."));
      EXPECT_EQ(modelBefore, model.get());
      EXPECT_EQ(targetBefore, model->TargetNamespace());
      EXPECT_EQ(baseBefore, manager.OPCUALoaded());
      EXPECT_EQ(nodesBefore, manager.GetAddressSpace()->NodeCount());
    }
  }
  EXPECT_TRUE(manager.Open(folder.Write("File.xml", Nodeset({"urn:U"}, "", Object("ns=1;i=1", "U"))).c_str()));

  // A file without the base nodes is read once; what the look for them says still shows in the log.
  log.Clear();
  const std::string types =
    folder.Write("File.xml", Nodeset({"urn:U"}, "",
                                     "  <UADataType NodeId=\"ns=1;i=1\" BrowseName=\"1:Boolean\"><DisplayName>B</"
                                     "DisplayName></UADataType>\n  <UADataType NodeId=\"ns=1;i=2\" "
                                     "BrowseName=\"1:C\"><DisplayName>C</DisplayName></UADataType>\n"));
  ASSERT_TRUE(manager.Open(types.c_str()));
  EXPECT_TRUE(manager.OPCUALoaded());
  EXPECT_EQ((std::vector<std::string>{"MiniBase.xml", "File.xml"}), Imported());
  EXPECT_TRUE(log.Has("OPCUtils::IsMergedWithOPCUANodes Nodeset FilePath:" + types));
  EXPECT_TRUE(log.Has("OPCUtils::IsMergedWithOPCUANodes Searching for Boolean DataType. Iterate <UADataType> "
                      "dataTypeNodeCount:2"));

  // A file that does not exist: the base is imported, the file fails, the project before stays.
  log.Clear();
  EXPECT_FALSE(manager.Open((folder.Path() + "/Nothing.xml").c_str()));
  EXPECT_EQ((std::vector<std::string>{"MiniBase.xml", "Nothing.xml"}), Imported());
  EXPECT_EQ("urn:U", model->TargetNamespace());
  EXPECT_TRUE(manager.NodeExists("1", "urn:U", NodeIdTypeNumeric));
}

// The most namespace URIs the table takes beside the base namespace (65,534: the table holds
// 65,535 entries) open with each URI at its place in the map and the table; one more is refused
// with the reason, and the project open before stays.
TEST_F(NodesetManager, AFileWithTheMostNamespacesOpensAndOneMoreIsRefused)
{
  WriteMiniList(folder, {});
  std::vector<std::string> uris;
  for (int i = 1; i <= 65534; ++i)
    uris.push_back("urn:many:" + std::to_string(i));
  const std::string most =
    folder.Write("Most.xml", Nodeset(uris, "", Object("ns=1;i=1", "First") + Object("ns=65534;i=2", "Last")));
  ASSERT_TRUE(manager.Open(most.c_str())) << manager.LastError();
  EXPECT_EQ("urn:many:1", model->TargetNamespace());
  const std::vector<std::string> table = Table();
  ASSERT_EQ(65535u, table.size());
  EXPECT_EQ(kBase, table[0]);
  ASSERT_EQ(65535u, manager.namespaceMap.size());
  size_t misplaced = 0;
  for (size_t i = 1; i < table.size(); ++i)
  {
    const auto mapped = manager.namespaceMap.find(uris[i - 1]);
    if (table[i] != uris[i - 1] || mapped == manager.namespaceMap.end() || mapped->second != static_cast<int>(i))
      ++misplaced;
  }
  EXPECT_EQ(0u, misplaced);
  EXPECT_TRUE(manager.NodeExists("1", "urn:many:1", NodeIdTypeNumeric));
  EXPECT_TRUE(manager.NodeExists("2", "urn:many:65534", NodeIdTypeNumeric));

  uris.push_back("urn:many:65535");
  const std::string text = Nodeset(uris, "", Object("ns=1;i=1", "First"));
  const std::string tooMany = folder.Write("TooMany.xml", text);
  EXPECT_FALSE(manager.Open(tooMany.c_str()));
  // The refusal names the URI the table has no room for, where it stands.
  const std::string head = text.substr(0, text.find("<Uri>urn:many:65535<") + std::strlen("<Uri>"));
  const std::string place = tooMany + ":" + std::to_string(std::count(head.begin(), head.end(), '\n') + 1) + ":" +
                            std::to_string(head.size() - head.rfind('\n')) + ": too many namespaces";
  EXPECT_NE(std::string::npos, manager.LastError().find(place)) << manager.LastError();
  EXPECT_EQ("urn:many:1", model->TargetNamespace());
  EXPECT_TRUE(manager.NodeExists("2", "urn:many:65534", NodeIdTypeNumeric));
}

TEST_F(NodesetManager, OpenOPCUAOnlyWithoutTheBaseFileAnswersFalse)
{
  WriteList(folder, {{kBase, "Absent.xml"}});
  EXPECT_FALSE(manager.OpenOPCUAOnly());
  EXPECT_FALSE(manager.OPCUALoaded());
  ASSERT_TRUE(model);
  ASSERT_TRUE(model->Namespaces().present());
  EXPECT_TRUE(model->Namespaces()->Namespace().empty());
  EXPECT_TRUE(manager.namespaceMap.empty());
  // A list without the base URI: the path names the folder itself, and that import fails too.
  WriteList(folder, {{"urn:A", "A.xml"}});
  EXPECT_FALSE(manager.OpenOPCUAOnly());
  EXPECT_TRUE(log.Has("Error: DazozuzoDivozozOzu::OpenStandaloneFile m_xmlNodesetParser->Import file:" + folder.Path() +
                      "/ result:"));

  // The compiler and the decompiler exist from the start and stay the same objects.
  ICompiler* compiler = manager.GetCompiler();
  IDecompiler* decompiler = manager.GetDecompiler();
  EXPECT_NE(nullptr, compiler);
  EXPECT_NE(nullptr, decompiler);
  manager.OpenOPCUAOnly();
  EXPECT_EQ(compiler, manager.GetCompiler());
  EXPECT_EQ(decompiler, manager.GetDecompiler());
}

// ---------------------------------------------------------------------------------------------
// Queries

TEST_F(NodesetManager, QueriesAnswerFromTheAddressSpace)
{
  WriteMiniList(folder, {});
  const std::string user =
    folder.Write("User.xml", Nodeset({"urn:U"}, "",
                                     Object("ns=1;s=Pump_1", "Pump1") + Object("ns=1;s=Pump_2", "Pump2") +
                                       Object("ns=1;i=7", "Seven")));
  ASSERT_TRUE(manager.Open(user.c_str()));

  struct Case
  {
    std::string id;
    std::string ns;
    NodeIdType kind;
    bool exists;
    std::string browseName;
  };
  const std::vector<Case> cases = {
    {"7", "urn:U", NodeIdTypeNumeric, true, "Seven"},
    {"Pump_1", "urn:U", NodeIdTypeString, true, "Pump1"},
    {"5001", "urn:U", NodeIdTypeNumeric, false, "ORVA_UnknownNodeId_5001"},
    {"12a", "urn:U", NodeIdTypeNumeric, false, "ORVA_UnknownNodeId_12a"},
    {"", "urn:U", NodeIdTypeNumeric, false, "ORVA_UnknownNodeId_"},
    {"7", "urn:elsewhere", NodeIdTypeNumeric, false, "ORVA_UnknownNodeId_7"},
    {"7", "urn:U", NodeIdTypeNotSet, false, "ORVA_UnknownNodeId_7"},
    {"85", kBase, NodeIdTypeNumeric, true, "Objects"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.id + " " + c.ns);
    EXPECT_EQ(c.exists, manager.NodeExists(c.id, c.ns, c.kind));
    EXPECT_EQ(c.browseName, manager.GetBrowseName(c.id, c.ns, c.kind));
  }
  EXPECT_TRUE(log.Has("DazozuzoDivozozOzu::NodeExists IsNumber nodeId:12a is false"));
  EXPECT_TRUE(log.Has("DazozuzoDivozozOzu:GetBrowseName() m_addressSpace->FindNode failed: nodeId:5001 ns:urn:U"));

  ObjectDesign node;
  node.StringId("Pump_2");
  node.NodeIdType(NodeIdTypeString);
  OPCUtils::SetSymName(&node, "Pump2", "urn:U");
  EXPECT_EQ("Pump2", manager.GetBrowseName(&node));

  int counter = 1;
  EXPECT_EQ(3, manager.NextNumericNode("Pump", counter, "urn:U", NodeIdTypeString));
  EXPECT_EQ(3, counter);
  counter = 1;
  EXPECT_EQ(1, manager.NextNumericNode("Pump", counter, "urn:U", NodeIdTypeNumeric));

  int untouched = 42;
  std::set<int> drawn;
  for (int i = 0; i < 20; ++i)
  {
    const int id = manager.NextNumericNode(untouched, "urn:U");
    EXPECT_GT(id, 0);
    EXPECT_FALSE(manager.NodeExists(std::to_string(id), "urn:U", NodeIdTypeNumeric));
    drawn.insert(id);
  }
  EXPECT_EQ(42, untouched);
  EXPECT_EQ(20u, drawn.size());

  // An appended URI gets the next index; the table and the map follow.
  const size_t before = Table().size();
  EXPECT_TRUE(manager.AddUriToNamespaceUris("urn:Added"));
  EXPECT_EQ(before + 1, Table().size());
  EXPECT_EQ("urn:Added", Table().back());
  EXPECT_EQ(static_cast<int>(before), manager.namespaceMap.at("urn:Added"));
}

// ---------------------------------------------------------------------------------------------
// Import into the open project

TEST_F(NodesetManager, AddNamespaceFileImportsRequiredModelsTransitivelyEachOnce)
{
  // C requires B and A; B requires A and D; D is required by B only (one level beyond C).
  WriteMiniList(folder, {{"urn:A", "A.xml"}, {"urn:B", "B.xml"}, {"urn:C", "C.xml"}, {"urn:D", "D.xml"}});
  folder.Write("A.xml", Nodeset({"urn:A"}, Model("urn:A", {kBase}), Object("ns=1;i=1", "A")));
  folder.Write("B.xml", Nodeset({"urn:B"}, Model("urn:B", {kBase, "urn:A", "urn:D"}), Object("ns=1;i=1", "B")));
  folder.Write("D.xml", Nodeset({"urn:D"}, Model("urn:D", {"urn:B"}), Object("ns=1;i=1", "D")));
  const std::string c = folder.Write(
    "C.xml", Nodeset({"urn:C", "urn:A", "urn:B"}, Model("urn:C", {kBase, "urn:B", "urn:A", "urn:unlisted", "urn:C"}),
                     Object("ns=1;i=1", "C")));
  ASSERT_TRUE(manager.OpenOPCUAOnly());
  log.Clear();

  EXPECT_TRUE(manager.AddNamespaceFile(c.c_str()));
  EXPECT_EQ((std::vector<std::string>{"A.xml", "D.xml", "B.xml", "C.xml"}), Imported());
  EXPECT_TRUE(log.Has(" @@@@@@@@@@@@@ Required model:urn:unlisted for uri:urn:C skipped. Not in the map file."));
  for (const char* uri : {"urn:A", "urn:B", "urn:C", "urn:D"})
    EXPECT_TRUE(manager.NodeExists("1", uri, NodeIdTypeNumeric)) << uri;
  EXPECT_EQ(Table().size(), manager.namespaceMap.size());

  // Again: everything is held, only the file itself is tried, and it fails (its nodes exist).
  log.Clear();
  EXPECT_FALSE(manager.AddNamespaceFile(c.c_str()));
  EXPECT_EQ((std::vector<std::string>{"C.xml"}), Imported());

  // A file that cannot be read imports nothing before it and fails.
  log.Clear();
  EXPECT_FALSE(manager.AddNamespaceFile(folder.Write("Bad.xml", "<UANodeSet>").c_str()));
  EXPECT_EQ((std::vector<std::string>{"Bad.xml"}), Imported());
}

// A refused file leaves nothing behind, the models imported for it included: the next import
// that requires them imports them again.
TEST_F(NodesetManager, ARefusedImportTakesBackTheModelsItBroughtIn)
{
  WriteMiniList(folder, {{"urn:A", "A.xml"}, {"urn:B", "B.xml"}});
  folder.Write("A.xml", Nodeset({"urn:A", "urn:A:extra"}, Model("urn:A", {kBase}), Object("ns=1;i=1", "A")));
  folder.Write("B.xml", Nodeset({"urn:B"}, Model("urn:B", {kBase, "urn:A"}), Object("ns=1;i=1", "B")));
  const std::string twice =
    folder.Write("Twice.xml", Nodeset({"urn:T", "urn:B"}, Model("urn:T", {kBase, "urn:B"}),
                                      Object("ns=1;i=1", "First") + Object("ns=1;i=1", "Again")));
  ASSERT_TRUE(manager.OpenOPCUAOnly());
  const auto& space = manager.GetAddressSpace();
  const std::vector<std::string> table = space->NamespaceUris();
  const uint32_t nodes = space->NodeCount();
  const auto objects = [&] {
    uasdk::Status_t s;
    return space->FindNode(uasdk::NodeIdNumeric_t(0, uasdk::OpcUaId_ObjectsFolder), s)->ReferencesCount();
  };
  const uint32_t objectReferences = objects();
  log.Clear();

  EXPECT_FALSE(manager.AddNamespaceFile(twice.c_str()));
  EXPECT_EQ((std::vector<std::string>{"A.xml", "B.xml", "Twice.xml"}), Imported());
  EXPECT_NE(std::string::npos, manager.LastError().find("duplicate node id")) << manager.LastError();
  EXPECT_EQ(table, space->NamespaceUris());
  EXPECT_EQ(table, Table());
  EXPECT_EQ(table.size(), manager.namespaceMap.size());
  EXPECT_EQ(nodes, space->NodeCount());
  EXPECT_EQ(objectReferences, objects());
  for (const char* uri : {"urn:A", "urn:B", "urn:T"})
  {
    EXPECT_EQ(nullptr, space->FindModelInfo(uri)) << uri;
    EXPECT_EQ(nullptr, space->FindNamespaceOrigin(uri)) << uri;
  }

  log.Clear();
  const std::string b = folder.Path() + "/B.xml";
  EXPECT_TRUE(manager.AddNamespaceFile(b.c_str()));
  EXPECT_EQ((std::vector<std::string>{"A.xml", "B.xml"}), Imported());
  EXPECT_TRUE(manager.NodeExists("1", "urn:A", NodeIdTypeNumeric));
  EXPECT_EQ(objectReferences + 2, objects());
}

// ---------------------------------------------------------------------------------------------
// The real nodesets

// A project of the user's own in the folder: one object in urn:orva:own, whose model requires the
// base model and the models given; the file lists them, then the further namespaces its nodes use.
const std::string kOwn = "urn:orva:own";
std::string OwnProject(const ScratchFolder& folder, const std::vector<std::string>& required,
                       const std::vector<std::string>& used = {}, const std::string& nodes = "")
{
  std::vector<std::string> uris{kOwn};
  uris.insert(uris.end(), required.begin(), required.end());
  uris.insert(uris.end(), used.begin(), used.end());
  std::vector<std::string> models{kBase};
  models.insert(models.end(), required.begin(), required.end());
  return folder.Write("own.xml", Nodeset(uris, Model(kOwn, models), Object("ns=1;i=1", "Own") + nodes));
}

// The open project decompiled and saved as the editor saves it.
void Save(DazozuzoDivozozOzu& manager, const std::string& path)
{
  ASSERT_TRUE(manager.GetDecompiler()->Convert());
  ASSERT_TRUE(manager.GetCompiler()->SaveToFile(path.c_str(), !manager.OPCUALoaded()));
}

// The model nodes, children included, whose namespace is uri, and the model references to nodes there.
size_t ModelNodesIn(const ModelDesign& model, const std::string& uri)
{
  size_t count = 0;
  std::function<void(const NodeDesign&)> visit = [&](const NodeDesign& node) {
    count += OPCUtils::GetNamespace(&node) == uri ? 1 : 0;
    if (node.References().present())
    {
      for (const Reference& reference : node.References()->Reference())
        count += OPCUtils::GetNamespace(reference.TargetId()) == uri ? 1 : 0;
    }
    if (!node.Children().present())
      return;
    const ListOfChildren& children = *node.Children();
    for (const auto& child : children.Object())
      visit(child);
    for (const auto& child : children.Variable())
      visit(child);
    for (const auto& child : children.Property())
      visit(child);
    for (const auto& child : children.Method())
      visit(child);
  };
  const auto all = [&](const auto& list) {
    for (const auto& node : list)
      visit(node);
  };
  all(model.ObjectType());
  all(model.VariableType());
  all(model.DataType());
  all(model.ReferenceType());
  all(model.Object());
  all(model.Variable());
  all(model.Property());
  all(model.Method());
  return count;
}

// A project the editor saved opens again without a warning and, saved again, writes the same file:
// the file lists only namespaces its models name, also after an import the user turned down that a
// kept one requires (which the kept one brings back into the model).
TEST(NodesetManagerReal, ASavedProjectReopensWithoutAWarningAndSavesTheSame)
{
  EnsureWxBase();
  const std::string di = "http://opcfoundation.org/UA/DI/";
  const std::string machinery = "http://opcfoundation.org/UA/Machinery/";
  struct Import
  {
    const char* file;
    bool kept;
  };
  struct Case
  {
    const char* name;
    std::vector<std::string> required;
    std::vector<std::string> used;
    std::string nodes;
    std::vector<Import> imports;
  };
  // An object of IA's AcousticSignalType: IA comes through Machinery, which requires it.
  const std::string ofIAType =
    "  <UAObject NodeId=\"ns=1;i=2\" BrowseName=\"1:Horn\">\n    <DisplayName>Horn</DisplayName>\n"
    "    <References><Reference ReferenceType=\"i=35\" IsForward=\"false\">i=85</Reference>"
    "<Reference ReferenceType=\"i=40\">ns=3;i=1009</Reference></References>\n"
    "  </UAObject>\n";
  const Case cases[] = {
    {"requiring Machinery alone", {machinery}, {}, "", {}},
    {"requiring Machinery, with a node of a type Machinery brings",
     {machinery},
     {"http://opcfoundation.org/UA/IA/"},
     ofIAType,
     {}},
    {"DI turned down, then Machinery kept",
     {},
     {},
     "",
     {{"Opc.Ua.Di.NodeSet2.xml", false}, {"Opc.Ua.Machinery.NodeSet2.xml", true}}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ScratchFolder folder("SavedProjectReopens");
    std::unique_ptr<ModelDesign> model;
    DazozuzoDivozozOzu manager(model);
    ASSERT_TRUE(manager.Open(OwnProject(folder, c.required, c.used, c.nodes).c_str())) << manager.LastError();
    EXPECT_EQ(std::vector<std::string>(), manager.LastWarnings());
    for (const Import& import : c.imports)
    {
      ASSERT_TRUE(manager.AddNamespaceFile(NodesetPath(import.file).c_str())) << manager.LastError();
      manager.SettleImports(import.kept);
    }
    const std::string first = folder.Path() + "/first.xml";
    Save(manager, first);
    // DI is in the model in every case: Machinery requires it, kept or turned down before.
    EXPECT_GT(ModelNodesIn(*model, di), 0u);
    const std::string saved = ReadFile(first);
    EXPECT_NE(std::string::npos, saved.find("<RequiredModel ModelUri=\"" + machinery + "\"")) << saved;

    model.reset();
    DazozuzoDivozozOzu reopened(model);
    ASSERT_TRUE(reopened.Open(first.c_str())) << reopened.LastError();
    EXPECT_EQ(std::vector<std::string>(), reopened.LastWarnings());
    EXPECT_EQ(1u, reopened.namespaceMap.count(di));
    const std::string second = folder.Path() + "/second.xml";
    Save(reopened, second);
    EXPECT_EQ(ReadSavedNodeset(first), ReadSavedNodeset(second));
  }
}

// A turned-down import stays in the address space but out of the model and the saved file; once a
// node of the user's refers to one of its nodes, the saved model requires it and the file opens
// again without a warning.
TEST(NodesetManagerReal, ATurnedDownImportStaysOutUntilAUserNodeUsesIt)
{
  EnsureWxBase();
  const std::string packml = "http://opcfoundation.org/UA/PackML/";
  ScratchFolder folder("TurnedDownImport");
  {
    // A companion that refers into the project's nodes (Machinery's types derive from DI's).
    std::unique_ptr<ModelDesign> model;
    DazozuzoDivozozOzu manager(model);
    ASSERT_TRUE(manager.Open(NodesetPath("Opc.Ua.Di.NodeSet2.xml").c_str())) << manager.LastError();
    ASSERT_TRUE(manager.AddNamespaceFile(NodesetPath("Opc.Ua.Machinery.NodeSet2.xml").c_str()));
    manager.SettleImports(false);
    const std::string path = folder.Path() + "/di.xml";
    Save(manager, path);
    EXPECT_EQ(0u, ModelNodesIn(*model, "http://opcfoundation.org/UA/Machinery/"));
    EXPECT_EQ(std::string::npos, ReadFile(path).find("http://opcfoundation.org/UA/Machinery/"));
  }
  std::unique_ptr<ModelDesign> model;
  DazozuzoDivozozOzu manager(model);
  ASSERT_TRUE(manager.Open(OwnProject(folder, {}).c_str())) << manager.LastError();
  ASSERT_TRUE(manager.AddNamespaceFile(NodesetPath("Opc.Ua.PackML.NodeSet2.xml").c_str())) << manager.LastError();
  manager.SettleImports(false);
  const auto& space = manager.GetAddressSpace();
  const int32_t packmlIndex = space->FindNamespaceIndex(packml);
  ASSERT_GT(packmlIndex, 0);

  const std::string path = folder.Path() + "/saved.xml";
  Save(manager, path);
  EXPECT_EQ(0u, ModelNodesIn(*model, packml));
  EXPECT_GT(ModelNodesIn(*model, kOwn), 0u);
  EXPECT_EQ(std::string::npos, ReadFile(path).find(packml));

  // A new object of the user's of a PackML object type: the saved model requires PackML.
  uasdk::IntrusiveList_t<uasdk::INode_t> nodes;
  space->GetAllNodesAsAList(nodes);
  uasdk::IntrusivePtr_t<uasdk::INode_t> target;
  for (const auto& node : nodes)
  {
    if (node->NodeId()->NamespaceIndex() == packmlIndex && node->NodeClass() == uasdk::OPCUA_NODECLASS_OBJECTTYPE)
    {
      target = node;
      break;
    }
  }
  ASSERT_TRUE(target.is_set());
  uasdk::Status_t status;
  const auto ownIndex = static_cast<uint16_t>(space->FindNamespaceIndex(kOwn));
  auto typed = space->CreateObject(uasdk::NodeIdNumeric_t(ownIndex, 2), status);
  ASSERT_TRUE(typed.is_set());
  typed->BrowseName(uasdk::IntrusivePtr_t<const uasdk::QualifiedName_t>(new uasdk::QualifiedName_t(ownIndex, "Typed")));
  typed->ReferencesCreateReference(uasdk::NodeIdNumeric_t(0, uasdk::OpcUaId_HasTypeDefinition), *target->NodeId(),
                                   false, status);
  ASSERT_TRUE(status.IsGood());
  typed->ReferencesCreateReference(uasdk::NodeIdNumeric_t(0, uasdk::OpcUaId_Organizes),
                                   uasdk::NodeIdNumeric_t(0, uasdk::OpcUaId_ObjectsFolder), true, status);
  ASSERT_TRUE(status.IsGood());
  model.reset(new ModelDesign(kOwn));
  manager.SetNamespaceMap();
  Save(manager, path);
  const std::string saved = ReadFile(path);
  EXPECT_NE(std::string::npos, saved.find("<Uri>" + packml + "</Uri>")) << saved;
  EXPECT_NE(std::string::npos, saved.find("<RequiredModel ModelUri=\"" + packml + "\"")) << saved;

  std::unique_ptr<ModelDesign> reopenedModel;
  DazozuzoDivozozOzu reopened(reopenedModel);
  ASSERT_TRUE(reopened.Open(path.c_str())) << reopened.LastError();
  EXPECT_EQ(std::vector<std::string>(), reopened.LastWarnings());
}

TEST(NodesetManagerReal, OpenOPCUAOnlyGivesTheBaseModel)
{
  EnsureWxBase();
  std::unique_ptr<ModelDesign> model;
  DazozuzoDivozozOzu manager(model);
  ASSERT_TRUE(manager.OpenOPCUAOnly());
  EXPECT_TRUE(manager.OPCUALoaded());
  EXPECT_EQ("", model->TargetNamespace());
  EXPECT_EQ(0, manager.namespaceMap.at(kBase));
  ASSERT_TRUE(manager.GetDecompiler()->Convert());

  auto has = [](const auto& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const NodeDesign& n) { return OPCUtils::GetStringId(&n) == id; });
  };
  EXPECT_TRUE(has(model->ObjectType(), "58"));    // BaseObjectType
  EXPECT_TRUE(has(model->VariableType(), "63"));  // BaseDataVariableType
  EXPECT_TRUE(has(model->ReferenceType(), "33")); // HierarchicalReferences
  EXPECT_TRUE(has(model->DataType(), "884"));     // Range
  EXPECT_TRUE(has(model->Object(), "2253"));      // Server, organized by the Objects folder
  EXPECT_FALSE(has(model->Object(), "85"));       // the standard folders are the tree's own
  EXPECT_FALSE(has(model->Object(), "86"));
}

TEST(NodesetManagerReal, AddNamespaceFileBringsTheWholeChainOfAListedNodeset)
{
  EnsureWxBase();
  std::unique_ptr<ModelDesign> model;
  DazozuzoDivozozOzu manager(model);
  ASSERT_TRUE(manager.OpenOPCUAOnly());
  LogCapture log;
  ASSERT_TRUE(manager.AddNamespaceFile(NodesetPath("Opc.Ua.Machinery.Jobs.Nodeset2.xml").c_str()));
  std::vector<std::string> imported;
  const std::string prefix = "DazozuzoDivozozOzu::OpenStandaloneFile() filename:";
  for (const auto& line : log.lines)
  {
    if (line.compare(0, prefix.size(), prefix) == 0)
      imported.push_back(std::filesystem::path(line.substr(prefix.size())).filename().string());
  }
  EXPECT_EQ((std::vector<std::string>{"opc.ua.isa95-jobcontrol.nodeset2.xml", "Opc.Ua.Machinery.Jobs.Nodeset2.xml"}),
            imported);
  EXPECT_FALSE(log.Has("Error: "));
  EXPECT_EQ(manager.GetAddressSpace()->NamespaceUris().size(), manager.namespaceMap.size());
  ASSERT_TRUE(manager.GetDecompiler()->Convert());
  EXPECT_TRUE(std::any_of(model->ObjectType().begin(), model->ObjectType().end(), [](const NodeDesign& n) {
    return OPCUtils::GetNamespace(&n) == "http://opcfoundation.org/UA/Machinery/Jobs/";
  }));
}

} // namespace
