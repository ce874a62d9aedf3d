// The decompiler on a small address space built to hold its edge cases: cyclic hierarchies, the
// text layouts of write masks and access levels, enumeration values and structure fields, the
// placement of top-level objects, and references of types the model does not count as hierarchical.
#include "nodeset/DazozuzoDivozozOzu.h"
#include "nodeset/IDecompiler.h"
#include "support/BaseSpace.h"
#include "support/LogCapture.h"
#include "support/NodesetDocuments.h"
#include "tree/OPCUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

using namespace nodesetfiles;
using namespace testfiles;

namespace {

// kU is the test nodeset's only namespace and becomes index 1 once the file is loaded.
const std::string kUa = "http://opcfoundation.org/UA/";
const std::string kU = "urn:U";

// A forward reference leaves out IsForward, as nodeset files treat a missing IsForward as forward.
std::string Ref(const std::string& type, const std::string& target, bool forward = true)
{
  return "<Reference ReferenceType=\"" + type + "\"" + (forward ? "" : " IsForward=\"false\"") + ">" + target +
         "</Reference>";
}

// Places every node in namespace 1, with a browse name in namespace 1 and a display name equal to
// the browse name; id takes an identifier such as "i=1001" or "s=Drives".
std::string Node(const std::string& element, const std::string& id, const std::string& name,
                 const std::string& attributes, const std::string& references, const std::string& inner = "")
{
  return "  <" + element + " NodeId=\"ns=1;" + id + "\" BrowseName=\"1:" + name + "\" " + attributes +
         ">\n    <DisplayName>" + name + "</DisplayName>\n    <References>" + references + "</References>\n" + inner +
         "  </" + element + ">\n";
}

// A variable whose inverse reference points to the parent (PumpType by default), typed as in the
// other variables and holding the Int32 value 5, so every such variable has the same data type,
// rank and default value.
std::string Variable(const std::string& id, const std::string& name, const std::string& attributes,
                     const std::string& parent = "ns=1;i=1001")
{
  return Node("UAVariable", id, name, "DataType=\"i=6\" " + attributes,
              Ref("i=47", parent, false) + Ref("i=40", "i=63"),
              "    <Value><Int32 xmlns=\"http://opcfoundation.org/UA/2008/02/Types.xsd\">5</Int32></Value>\n");
}

std::string TestNodes()
{
  std::string nodes;
  // An object type with a component, a property and value-attribute variables.
  nodes += Node("UAObjectType", "i=1001", "PumpType", "",
                Ref("i=45", "i=58", false) + Ref("i=47", "ns=1;i=1002") + Ref("i=46", "ns=1;i=1010"));
  // O1 and O2 organize each other.
  nodes += Node("UAObject", "i=1002", "O1", "",
                Ref("i=47", "ns=1;i=1001", false) + Ref("i=35", "ns=1;i=1003") + Ref("i=40", "i=58"));
  nodes += Node("UAObject", "i=1003", "O2", "", Ref("i=35", "ns=1;i=1002") + Ref("i=40", "i=58"));
  nodes +=
    Node("UAVariable", "i=1010", "Prop", "DataType=\"i=12\"", Ref("i=46", "ns=1;i=1001", false) + Ref("i=40", "i=63"));
  // Access level 3 gives "000011"; write mask 64 sets a single bit; 100.9 is expected back as 100.
  nodes += Variable("i=1020", "V3", "AccessLevel=\"3\" WriteMask=\"64\" MinimumSamplingInterval=\"100.9\"");
  // Access level 32 gives "010000"; the negative interval -0.5 is expected as 0.
  nodes += Variable("i=1021", "V32", "AccessLevel=\"32\" MinimumSamplingInterval=\"-0.5\"");
  // Access level 64 gives "100000"; 1e12 does not fit an int and is expected as INT_MAX.
  nodes += Variable("i=1022", "V64", "AccessLevel=\"64\" MinimumSamplingInterval=\"1e12\"");
  // Access level 16 is bit 4, which the six-character text has no place for, so it reads "000000";
  // 4194303 is 2^22 - 1, so all 22 write-mask bits are set.
  nodes += Variable("i=1023", "V16", "AccessLevel=\"16\" WriteMask=\"4194303\"");
  // No Value element, so the model shows a null default with an empty default string.
  nodes += Node("UAVariable", "i=1024", "NoValue", "DataType=\"i=6\"", Ref("i=47", "ns=1;i=1001", false));
  // A variable that is a component and a property of the type is shown as the property only.
  nodes += Node("UAVariable", "i=1025", "Both", "DataType=\"i=6\"",
                Ref("i=47", "ns=1;i=1001", false) + Ref("i=46", "ns=1;i=1001", false));

  // Field a's value 4294967296 does not fit in 32 bits; the test expects its low 32 bits, which
  // are 0.
  nodes += Node("UADataType", "i=3001", "E", "", Ref("i=45", "i=29", false),
                "    <Definition Name=\"E\"><Field Name=\"a\" Value=\"4294967296\"/><Field Name=\"b\" "
                "Value=\"-1\"/></Definition>\n");
  // f2 names a data type that this nodeset never defines.
  nodes += Node("UADataType", "i=3002", "S", "", Ref("i=45", "i=22", false),
                "    <Definition Name=\"S\"><Field Name=\"f1\" DataType=\"i=6\"/><Field Name=\"f2\" "
                "DataType=\"ns=1;i=9999\" ValueRank=\"1\"/><Field Name=\"f3\" DataType=\"i=12\"/></Definition>\n");
  nodes += Node("UAView", "i=4001", "MyView", "", "");

  // Reference types: one with a numeric id below Organizes, one with a string id below
  // HierarchicalReferences.
  nodes += Node("UAReferenceType", "i=6001", "Feeds", "", Ref("i=45", "i=35", false),
                "    <InverseName>FeedsOf</InverseName>\n");
  nodes += Node("UAReferenceType", "s=Drives", "Drives", "", Ref("i=45", "i=33", false));

  // Top-level placement.
  nodes += Node("UAObject", "i=5001", "Top", "",
                Ref("i=35", "i=85", false) + Ref("i=35", "ns=1;i=5002") + Ref("ns=1;s=Drives", "ns=1;i=5004") +
                  Ref("ns=1;i=6001", "ns=1;i=5005") + Ref("i=40", "i=61"));
  nodes += Node("UAObject", "i=5002", "InFolder", "", Ref("i=40", "i=58"));
  // Nothing references Loose, so it appears in the model only in debug mode.
  nodes += Node("UAObject", "i=5003", "Loose", "", Ref("i=40", "i=58"));
  nodes += Node("UAObject", "i=5004", "DrivenTarget", "", Ref("i=40", "i=58"));
  nodes += Node("UAObject", "i=5005", "FedTarget", "", Ref("i=40", "i=58"));
  return Nodeset({kU}, "", nodes);
}

// Matches by string id only, ignoring the namespace, and returns the first match or nullptr; the
// pointer points into the list.
template <class List>
auto* FindIn(List& list, const std::string& id)
{
  auto it =
    std::find_if(list.begin(), list.end(), [&](const NodeDesign& n) { return OPCUtils::GetStringId(&n) == id; });
  return it == list.end() ? nullptr : &*it;
}

// Members are initialized in declaration order, so EnsureWxBase runs through wxReady before the
// manager is constructed, and the scratch folder is named after the running test.
class Decompiler : public ::testing::Test
{
protected:
  void Convert(bool debugAccess)
  {
    manager.SetNodesetFolder(folder.Path());
    WriteMiniList(folder, {});
    const std::string path = folder.Write("U.xml", TestNodes());
    ASSERT_TRUE(manager.Open(path.c_str())) << Errors();
    // The global flag is reset before the assertion, so a failed conversion cannot leave debug
    // mode on for later tests.
    OPCUtils::DEBUG_ACCESS = debugAccess;
    const bool converted = manager.GetDecompiler()->Convert();
    OPCUtils::DEBUG_ACCESS = false;
    ASSERT_TRUE(converted);
    // Var and the tests look up children below this object type, so its absence stops the test
    // here.
    type = FindIn(model->ObjectType(), "1001");
    ASSERT_NE(nullptr, type);
    ASSERT_TRUE(type->Children().present());
  }

  std::string Errors() const
  {
    std::string text;
    for (const auto& line : log.lines)
    {
      // "rror" catches both "Error" and "error".
      if (line.find("rror") != std::string::npos)
        text += line + "\n";
    }
    return text;
  }

  // The variable below the type; null (and the caller's ASSERT fails) when it is missing.
  VariableDesign* Var(const std::string& id) { return FindIn(type->Children()->Variable(), id); }

  bool wxReady = (EnsureWxBase(), true);
  ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::unique_ptr<ModelDesign> model;
  DazozuzoDivozozOzu manager{model};
  LogCapture log;
  ObjectTypeDesign* type = nullptr;
};

TEST_F(Decompiler, CyclicHierarchyEndsAndEveryNodeReachedWithoutTheCycleIsAdded)
{
  ASSERT_NO_FATAL_FAILURE(Convert(false));
  ObjectDesign* o1 = FindIn(type->Children()->Object(), "1002");
  ASSERT_NE(nullptr, o1);
  ASSERT_TRUE(o1->Children().present());
  ObjectDesign* o2 = FindIn(o1->Children()->Object(), "1003");
  ASSERT_NE(nullptr, o2);
  // The cycle is cut: O2 lies below O1, but O1 is not repeated below O2.
  EXPECT_FALSE(o2->Children().present() && FindIn(o2->Children()->Object(), "1002"));
  EXPECT_TRUE(log.Has("is its own ancestor"));
  // O1 is a component, so never at top level; O2 is organized by no folder of the Objects folder.
  EXPECT_EQ(nullptr, FindIn(model->Object(), "1002"));
  EXPECT_EQ(nullptr, FindIn(model->Object(), "1003"));
}

TEST_F(Decompiler, AttributeTexts)
{
  ASSERT_NO_FATAL_FAILURE(Convert(false));
  struct Case
  {
    const char* id;
    const char* access;
    int samplingInterval;
    const char* writeMask;
  };
  // The expected values follow the worked numbers given beside each variable in TestNodes.
  const Case cases[] = {
    {"1020", "000011", 100, "0000000000000001000000"},
    {"1021", "010000", 0, "0000000000000000000000"},
    {"1022", "100000", INT_MAX, "0000000000000000000000"},
    {"1023", "000000", 0, "1111111111111111111111"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.id);
    VariableDesign* found = Var(c.id);
    ASSERT_NE(nullptr, found);
    VariableDesign& v = *found;
    EXPECT_EQ(c.access, *v.AccessLevelStrBits());
    EXPECT_EQ(c.samplingInterval, *v.MinimumSamplingInterval());
    EXPECT_EQ(c.writeMask, *v.WriteMaskStrBits());
    EXPECT_EQ(xml_schema::qname(kUa, "6"), *v.DataType());
    EXPECT_EQ("Scalar", std::string(*v.ValueRank()));
    EXPECT_FALSE(v.DefaultValueIsNull());
    EXPECT_EQ("5", v.DefaultValueString());
    EXPECT_EQ(xml_schema::qname(kUa, "63"), *v.TypeDefinition());
  }
  VariableDesign* noValue = Var("1024");
  ASSERT_NE(nullptr, noValue);
  EXPECT_TRUE(noValue->DefaultValueIsNull());
  EXPECT_EQ("", noValue->DefaultValueString());

  // Properties: only as properties, always of PropertyType.
  EXPECT_EQ(nullptr, FindIn(type->Children()->Variable(), "1025"));
  // 1025 is both a component and a property of the type; 1010 is a property only.
  for (const char* id : {"1010", "1025"})
  {
    PropertyDesign* p = FindIn(type->Children()->Property(), id);
    ASSERT_NE(nullptr, p) << id;
    EXPECT_EQ(xml_schema::qname(kUa, "68"), *p->TypeDefinition());
  }
  // Each child goes in front of those found before it: the type's references in reverse.
  const auto ids = [](const auto& list) {
    std::vector<std::string> found;
    for (const NodeDesign& child : list)
      found.push_back(OPCUtils::GetStringId(&child));
    return found;
  };
  EXPECT_EQ((std::vector<std::string>{"1024", "1023", "1022", "1021", "1020"}), ids(type->Children()->Variable()));
  EXPECT_EQ((std::vector<std::string>{"1025", "1010"}), ids(type->Children()->Property()));
  EXPECT_EQ(xml_schema::qname(kUa, "58"), *type->BaseType());
  EXPECT_EQ(xml_schema::qname(kU, "PumpType"), *type->SymbolicName());
}

TEST_F(Decompiler, EnumerationValuesAndStructureFields)
{
  ASSERT_NO_FATAL_FAILURE(Convert(false));
  DataTypeDesign* enumeration = FindIn(model->DataType(), "3001");
  ASSERT_NE(nullptr, enumeration);
  ASSERT_EQ(2u, enumeration->Fields()->Field().size());
  EXPECT_EQ(0, *enumeration->Fields()->Field()[0].Identifier()); // the low 32 bits of 2^32
  EXPECT_EQ(-1, *enumeration->Fields()->Field()[1].Identifier());

  // A field whose data type is not in the address space keeps its place and names its type.
  DataTypeDesign* structure = FindIn(model->DataType(), "3002");
  ASSERT_NE(nullptr, structure);
  const auto& fields = structure->Fields()->Field();
  ASSERT_EQ(3u, fields.size());
  EXPECT_EQ("f1", *fields[0].Name());
  EXPECT_EQ(xml_schema::qname(kUa, "6"), *fields[0].DataType());
  EXPECT_EQ("f2", *fields[1].Name());
  EXPECT_EQ(xml_schema::qname(kU, "9999"), *fields[1].DataType());
  EXPECT_EQ("OneDimension", std::string(fields[1].ValueRank()));
  EXPECT_EQ("f3", *fields[2].Name());
  // The abstract bases carry no definition: both failures are logged, no fields.
  DataTypeDesign* base = FindIn(model->DataType(), "24");
  ASSERT_NE(nullptr, base);
  EXPECT_TRUE(base->Fields()->Field().empty());
  EXPECT_TRUE(log.Has("DecompilerVerozeva::AddDataType processing Enumeration DataTypeDefinition failed."));
  EXPECT_TRUE(log.Has("DecompilerVerozeva::AddDataType processing Structure DataTypeDefinition failed."));
  EXPECT_TRUE(log.Has("DecompilerVerozeva::Convert WARNING - browseName:MyView Unknown NodeClass_t:128"));
}

TEST_F(Decompiler, TopLevelObjectsAndHierarchicalReferenceTypes)
{
  ASSERT_NO_FATAL_FAILURE(Convert(false));
  ObjectDesign* top = FindIn(model->Object(), "5001");
  ASSERT_NE(nullptr, top);
  ASSERT_TRUE(top->Children().present());
  auto& below = top->Children()->Object();
  EXPECT_NE(nullptr, FindIn(below, "5002")); // organized by Top only: below it
  EXPECT_NE(nullptr, FindIn(below, "5005")); // numeric subtype of Organizes: followed
  EXPECT_EQ(nullptr, FindIn(below, "5004")); // string-id reference type: not followed
  EXPECT_EQ(nullptr, FindIn(model->Object(), "5002"));
  EXPECT_EQ(nullptr, FindIn(model->Object(), "5003"));
  // The Objects folder itself never enters the model's top-level objects.
  EXPECT_EQ(nullptr, FindIn(model->Object(), "85"));
  ReferenceTypeDesign* feeds = FindIn(model->ReferenceType(), "6001");
  ASSERT_NE(nullptr, feeds);
  EXPECT_EQ("FeedsOf", std::string(*feeds->InverseName()));
}

// In debug mode InFolder is also at top level even though Top organizes it, while the component O1
// and the standard folders 84 and 85 stay out.
TEST_F(Decompiler, DebugModeAddsEveryObjectThatIsNoComponentButNotTheStandardFolders)
{
  ASSERT_NO_FATAL_FAILURE(Convert(true));
  EXPECT_NE(nullptr, FindIn(model->Object(), "5001"));
  EXPECT_NE(nullptr, FindIn(model->Object(), "5002"));
  EXPECT_NE(nullptr, FindIn(model->Object(), "5003"));
  EXPECT_EQ(nullptr, FindIn(model->Object(), "84"));
  EXPECT_EQ(nullptr, FindIn(model->Object(), "85"));
  EXPECT_EQ(nullptr, FindIn(model->Object(), "1002"));
}

} // namespace
