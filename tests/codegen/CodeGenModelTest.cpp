// The parts the server generators share: class names, the class register and the walk over the
// user's object types with the children they inherit.
#include "codegen/generators/ClassNaming.h"
#include "codegen/generators/ClassRegister.h"
#include "codegen/generators/ModelWalk.h"

#include "support/ModelNodes.h"
#include "support/LogCapture.h"
#include "tree/OPCUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Test namespace URIs. SetNamespaces gives each URI its position in the table as its index; the
// trailing number of a UniqueName is that index (for example, 1 for kUser in HashAndNames).
const std::string kUA = "http://opcfoundation.org/UA/";
const std::string kUser = "urn:user:plant";
const std::string kDependency = "http://opcfoundation.org/UA/DI/";

using modelnodes::Add;
using modelnodes::ChildrenOf;

// Replaces the model's whole namespace table with the URIs in the given order, so a test controls
// which index each URI gets.
void SetNamespaces(ModelDesign& model, const std::vector<std::string>& uris)
{
  NamespaceTable table;
  for (const auto& uri : uris)
    table.Namespace().push_back(Namespace(uri));
  model.Namespaces(table);
}

// Renders each node as "browseName@stringId" (for example "Temperature@21"), so one comparison
// checks both which names survive and which of two same-named nodes was kept.
template <class Sequence>
std::vector<std::string> Names(const Sequence& nodes)
{
  std::vector<std::string> names;
  for (const auto& node : nodes)
    names.push_back(OPCUtils::GetString(node.BrowseName()) + "@" + OPCUtils::GetStringId(&node));
  return names;
}

using Strings = std::vector<std::string>;

} // namespace

TEST(ClassNaming, HashAndNames)
{
  // MurmurHash2 with the generators' seed: known values.
  EXPECT_EQ(3350977461u, ClassNaming::MurmurHash2("abc", 3, ClassNaming::HASH_SEED));
  // HashText is not the raw hash. The loop below computes it: 3350977461 read as int32 is
  // 3350977461 - 4294967296 = -943989835, and its absolute value gives "943989835".
  EXPECT_EQ("943989835", ClassNaming::HashText("abc"));
  // Every tail length (0 to 3 bytes after whole blocks) and the absolute value of negative hashes.
  for (const std::string text : {"", "a", "ab", "abcd", "abcde", "abcdef", "abcdefg", "<not present>"})
  {
    const uint32_t hash = ClassNaming::MurmurHash2(text.data(), text.size(), ClassNaming::HASH_SEED);
    // Widening to int64 before negating keeps the absolute value of INT32_MIN representable.
    const int64_t signedHash = static_cast<int32_t>(hash);
    EXPECT_EQ(std::to_string(signedHash < 0 ? -signedHash : signedHash), ClassNaming::HashText(text)) << text;
  }

  ModelDesign model{""};
  SetNamespaces(model, {kUA, kUser});
  ClassNaming naming;
  naming.InitNamespaceIndex(&model);
  ObjectTypeDesign& boiler = Add(model.ObjectType(), "abc", kUser, "Boiler");
  // The name is built from the prefix, the browse name, the hash of the string id "abc" and the
  // index of kUser (1).
  EXPECT_EQ("ObjectType_Boiler_943989835_1", naming.UniqueName("ObjectType", &boiler));
  EXPECT_EQ("type_ObjectType_Boiler_943989835_1", naming.UniqueName("type_ObjectType", &boiler));
  // An empty prefix still leaves the separating underscore in front.
  EXPECT_EQ("_Boiler_943989835_1", naming.UniqueName("", &boiler));

  struct Case
  {
    std::string browseName;
    std::string identifier;
  };
  const std::string longName(300, 'x');
  const Case cases[] = {
    {"Pump Station", "Pump_Station"},
    {"K\xc3\xa4se", "K__se"},                                         // one "_" per byte of a non-ASCII character
    {"../../etc/passwd", "______etc_passwd"},                         // no path separator reaches a file name
    {"a\"b\\c\n*/d", "a_b_c___d"},                                    // nor a quote, backslash or line end
    {longName, std::string(ClassNaming::MAX_BROWSE_NAME_BYTES, 'x')}, // capped
  };
  for (const Case& c : cases)
  {
    // The copy keeps boiler's string id and namespace, so only the browse-name part of the
    // expected name changes between cases.
    ObjectTypeDesign node = boiler;
    node.BrowseName(c.browseName);
    EXPECT_EQ("ObjectType_" + c.identifier + "_943989835_1", naming.UniqueName("ObjectType", &node)) << c.browseName;
  }
  ObjectTypeDesign unnamed;
  unnamed.StringId("abc");
  // Without a browse name the text becomes "_not_present_". Without a symbolic name there is no
  // namespace to look up, so the index is 0, while the hash still comes from the string id.
  EXPECT_EQ("ObjectType__not_present__943989835_0", naming.UniqueName("ObjectType", &unnamed));

  // A namespace the table lacks, and a model without a table, give index 0.
  ObjectTypeDesign elsewhere = boiler;
  // The index follows the symbolic name's namespace, not the node's string id; an unlisted URI
  // falls back to 0.
  elsewhere.SymbolicName(xml_schema::qname("urn:not:listed", "Boiler"));
  EXPECT_EQ("ObjectType_Boiler_943989835_0", naming.UniqueName("ObjectType", &elsewhere));
  ModelDesign bare("");
  ClassNaming bareNaming;
  bareNaming.InitNamespaceIndex(&bare);
  EXPECT_EQ("ObjectType_Boiler_943989835_0", bareNaming.UniqueName("ObjectType", &boiler));
}

TEST(ClassRegister, EachNameOncePerKindInOrder)
{
  ClassRegister classes;
  EXPECT_TRUE(classes.Add(ClassKind::Object, "B"));
  EXPECT_TRUE(classes.Add(ClassKind::Object, "A"));
  EXPECT_FALSE(classes.Add(ClassKind::Object, "B"));
  EXPECT_TRUE(classes.Add(ClassKind::Variable, "B")); // kinds are apart
  // Names come back in the order they were first added, not sorted, and a rejected duplicate does
  // not move its entry.
  EXPECT_EQ(Strings({"B", "A"}), classes.Names(ClassKind::Object));
  EXPECT_EQ(Strings({"B"}), classes.Names(ClassKind::Variable));
  EXPECT_TRUE(classes.Names(ClassKind::Method).empty());
  EXPECT_TRUE(classes.Has(ClassKind::Variable, "B"));
  EXPECT_FALSE(classes.Has(ClassKind::Method, "B"));
  // Size counts entries across all kinds: two Object names plus one Variable name.
  EXPECT_EQ(3u, classes.Size());
}

// SetUp builds the chain CondensingBoilerType (2) -> BoilerType (1) -> DeviceType (1002, DI) ->
// BaseObjectType (58, UA), plus Orphan (3), whose base is not in the model.
class ModelWalkTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    SetNamespaces(model, {kUA, kUser, kDependency});
    ObjectTypeDesign& baseObject = Add(model.ObjectType(), "58", kUA, "BaseObjectType");
    Add(ChildrenOf(baseObject).Property(), "9", kUA, "StandardProperty");
    ObjectTypeDesign& device = Add(model.ObjectType(), "1002", kDependency, "DeviceType", "58", kUA);
    Add(ChildrenOf(device).Variable(), "6001", kDependency, "Temperature");
    Add(ChildrenOf(device).Method(), "6002", kDependency, "Reset");
    ObjectTypeDesign& boiler = Add(model.ObjectType(), "1", kUser, "BoilerType", "1002", kDependency);
    Add(ChildrenOf(boiler).Object(), "11", kUser, "Burner");
    Add(ChildrenOf(boiler).Variable(), "12", kUser, "Pressure");
    ObjectTypeDesign& condensing = Add(model.ObjectType(), "2", kUser, "CondensingBoilerType", "1", kUser);
    Add(ChildrenOf(condensing).Variable(), "21", kUser, "Temperature"); // the subtype's own wins
    Add(ChildrenOf(condensing).Variable(), "22", kUser, "Pressure");    // over the nearer base's too
    Add(model.ObjectType(), "3", kUser, "Orphan", "999", kUser);        // base not in the model
  }

  // Looks a type up by string id and throws instead of returning a dangling reference when the id
  // is absent.
  const ObjectTypeDesign& Type(const std::string& id) const
  {
    for (const auto& type : model.ObjectType())
      if (OPCUtils::GetStringId(&type) == id)
        return type;
    throw std::runtime_error("no type " + id);
  }

  // Captures the log so a test can assert on messages, such as the cycle warning.
  LogCapture log;
  ModelDesign model{""};
};

TEST_F(ModelWalkTest, UserTypesAndInheritedChildren)
{
  // UA and DI appear in the nodeset list below, so their types (58, 1002) are left out. The three
  // kUser types remain in model order, Orphan included.
  const ModelWalk walk(&model);
  // The nodeset list names the dependency; the entry at index 1 is always the user's.
  const std::map<std::string, std::string> list = {{kUA, "Opc.Ua.NodeSet2.xml"}, {kDependency, "Opc.Ua.Di.xml"}};
  Strings users;
  for (const ObjectTypeDesign* type : walk.UserObjectTypes(list))
    users.push_back(OPCUtils::GetStringId(type));
  EXPECT_EQ(Strings({"1", "2", "3"}), users);

  const ObjectTypeDesign& condensing = Type("2");
  // Returns a separate copy with merged children; the checks further down confirm the model's own
  // node is untouched.
  const auto copy = walk.WithInheritedChildren(condensing);
  const ListOfChildren& children = *copy->Children();
  // Own children first, then the base's, then the base's base's; a browse name once, nearest wins.
  EXPECT_EQ(Strings({"Temperature@21", "Pressure@22"}), Names(children.Variable()));
  // Object, method and property lists come only from the bases: Burner from BoilerType, Reset from
  // DeviceType and StandardProperty from BaseObjectType.
  EXPECT_EQ(Strings({"Burner@11"}), Names(children.Object()));
  EXPECT_EQ(Strings({"Reset@6002"}), Names(children.Method()));
  EXPECT_EQ(Strings({"StandardProperty@9"}), Names(children.Property()));
  EXPECT_TRUE(copy->References().present());
  // The model is left as it was.
  EXPECT_EQ(2u, condensing.Children()->Variable().size());
  EXPECT_TRUE(condensing.Children()->Object().empty());

  // A type whose base the model lacks keeps its own children (none), with empty lists.
  const auto orphan = walk.WithInheritedChildren(Type("3"));
  // With no own children and no reachable base, the copy gets no Children element at all rather
  // than an empty one.
  EXPECT_FALSE(orphan->Children().present());
  EXPECT_TRUE(walk.BaseTypes(Type("3")).empty());
}

TEST_F(ModelWalkTest, BaseTypeCycleEnds)
{
  // 4 -> 5 -> 6 -> 4, and 7 its own base.
  ObjectTypeDesign& a = Add(model.ObjectType(), "4", kUser, "A", "5", kUser);
  Add(ChildrenOf(a).Variable(), "41", kUser, "FromA");
  ObjectTypeDesign& b = Add(model.ObjectType(), "5", kUser, "B", "6", kUser);
  Add(ChildrenOf(b).Variable(), "51", kUser, "FromB");
  ObjectTypeDesign& c = Add(model.ObjectType(), "6", kUser, "C", "4", kUser);
  Add(ChildrenOf(c).Variable(), "61", kUser, "FromC");
  Add(model.ObjectType(), "7", kUser, "Self", "7", kUser);

  const ModelWalk walk(&model);
  const auto copy = walk.WithInheritedChildren(Type("4"));
  EXPECT_EQ(Strings({"FromA@41", "FromB@51", "FromC@61"}), Names(copy->Children()->Variable()));
  // From 5 the bases are 6 and 4; returning to 5 ends the walk, so the count is 2.
  EXPECT_EQ(2u, walk.BaseTypes(Type("5")).size());
  // A type that names itself as base has no base types at all.
  EXPECT_TRUE(walk.BaseTypes(Type("7")).empty());
  // The cycle is logged rather than thrown, so generation continues with what was collected.
  EXPECT_TRUE(log.Has("the base types form a cycle"));
}

TEST_F(ModelWalkTest, ChildrenInGenerationOrder)
{
  ObjectTypeDesign node;
  ListOfChildren& children = ChildrenOf(node);
  Add(children.Method(), "m", kUser, "M");
  Add(children.Property(), "p", kUser, "P");
  Add(children.Variable(), "v2", kUser, "V2");
  Add(children.Variable(), "v1", kUser, "V1");
  Add(children.Object(), "o", kUser, "O");
  // InstanceChildren reads only the node passed in, so no model is needed here.
  const ModelWalk walk(nullptr);
  const ChildNodes nodes = walk.InstanceChildren(node);
  ASSERT_EQ(1u, nodes.objects.size());
  ASSERT_EQ(2u, nodes.variables.size());
  // Within one kind the model's order is kept (V2 was added before V1); the grouping by kind does
  // not sort by name.
  EXPECT_EQ("V2", *nodes.variables[0]->BrowseName());
  EXPECT_EQ("V1", *nodes.variables[1]->BrowseName());
  EXPECT_EQ(1u, nodes.properties.size());
  EXPECT_EQ(1u, nodes.methods.size());
  // A default node with no children yields empty lists rather than failing.
  EXPECT_TRUE(walk.InstanceChildren(ObjectTypeDesign()).objects.empty());
}
