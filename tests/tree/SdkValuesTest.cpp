// Conversions between SDK values and model strings, the namespace array and the copy of an SDK
// node's references into the model, on a small address space of the SDK layer.
#include "support/BaseSpace.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include "uasdk/ArrayUA_t.h"
#include "uasdk/IServerCore_t.h"
#include "uasdk/LocalizableTextStored_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/Primitives.h"
#include "uasdk/StatusCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace uasdk;

// Checks the VezavuvoDado helpers that turn SDK values into model strings and copy SDK references
// into ObjectDesign models. The free tests convert plain values and node id texts. The
// SdkValuesTest fixture builds a fresh address space for each test, fills it with objects,
// reference types and references through its helpers, and then inspects what the helpers return.
// The copy tests run AddReferencesFromAddressSpace and a reusable ReferenceCopier over the same
// nodes and require equal results, with LogCapture counting the error lines written for skipped
// references. The last test loads real nodesets through the manager instead of a hand-built space.
const std::string kUA = "http://opcfoundation.org/UA/";
const std::string kUser = "urn:user:plant";

// Parses node id text; a parse failure is only a non-fatal expectation tagged with the text, so
// the returned pointer may be unset, which callers check with is_set.
IntrusivePtr_t<NodeId_t> Parse(const std::string& text)
{
  Status_t result;
  IntrusivePtr_t<NodeId_t> id = NodeId_t::Create(text, result);
  EXPECT_TRUE(result.IsGood()) << text;
  return id;
}

// SetUp gives each test its own address space, so nodes and namespace entries added by one test
// never reach another.
class SdkValuesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    Status_t result;
    space = IServerCore_t::CreateAddressSpace(result);
    ASSERT_TRUE(result.IsGood());
    // Creates variable 0/2255 in the new space. NamespaceArray shows that this space yields the UA
    // URI at index 0, while a bare space without the variable yields empty strings and
    // BadUnexpectedError.
    space->CreateVariable(NodeIdNumeric_t(0, 2255), result);
    ASSERT_TRUE(result.IsGood());
  }

  // Sets each name only when it is non-empty, so a node built without names has neither, which the
  // GetValidName fallback relies on; the browse name reuses the node's own namespace index.
  IntrusivePtr_t<INode_t> Object(const NodeId_t& id, const std::string& browseName = "",
                                 const std::string& displayName = "")
  {
    Status_t result;
    IntrusivePtr_t<INode_t> node = space->CreateObject(id, result);
    EXPECT_TRUE(result.IsGood());
    if (!browseName.empty())
      node->BrowseName(IntrusivePtr_t<const QualifiedName_t>(new QualifiedName_t(id.NamespaceIndex(), browseName)));
    if (!displayName.empty())
      node->DisplayName(IntrusivePtr_t<const ILocalizableText_t>(new LocalizableTextStored_t(displayName)));
    return node;
  }

  void ReferenceType(const NodeId_t& id)
  {
    Status_t result;
    space->CreateReferenceType(id, result);
    EXPECT_TRUE(result.IsGood());
  }

  // Adds the reference on the given node only; neither the type nor the target has to exist in the
  // space, which lets the copy tests build references that must be skipped.
  void Refer(const IntrusivePtr_t<INode_t>& node, const NodeId_t& type, const NodeId_t& target, bool inverse)
  {
    Status_t result;
    node->ReferencesCreateReference(type, target, inverse, result);
    EXPECT_TRUE(result.IsGood());
  }

  IntrusivePtr_t<IAddressSpace_t> space;
};

// Lists each model reference as its target's name text, with " inverse" appended for inverse ones,
// in the model's order; it dereferences References() without checking that it is present.
std::vector<std::string> Targets(const NodeDesign& node)
{
  std::vector<std::string> out;
  for (const Reference& r : node.References()->Reference())
    out.push_back(OPCUtils::GetStringFromQName(r.TargetId()) + (r.IsInverse() ? " inverse" : ""));
  return out;
}

} // namespace

TEST(SdkConversions, StringsTextsAndArrays)
{
  // A default-constructed string and an empty one both give an empty std::string, and UTF-8 bytes
  // pass through unchanged.
  EXPECT_EQ("", VezavuvoDado::ToStdString(String_t()));
  EXPECT_EQ("", VezavuvoDado::ToStdString(String_t("")));
  EXPECT_EQ("Pump \xC2\xB0", VezavuvoDado::ToStdString(String_t("Pump \xC2\xB0")));

  // A null text pointer and a stored text with no content both give an empty string.
  EXPECT_EQ("", VezavuvoDado::LocalizedTextToStdString(IntrusivePtr_t<const ILocalizableText_t>()));
  EXPECT_EQ("Drive", VezavuvoDado::LocalizedTextToStdString(
                       IntrusivePtr_t<const ILocalizableText_t>(new LocalizableTextStored_t("Drive"))));
  EXPECT_EQ("", VezavuvoDado::LocalizedTextToStdString(
                  IntrusivePtr_t<const ILocalizableText_t>(new LocalizableTextStored_t())));

  // Dimensions join with commas and no spaces; a null array and an empty array both give an empty
  // string, and one entry gives just its number.
  IntrusivePtr_t<ArrayUA_t<UInt32_t>> dims(new ArrayUA_t<UInt32_t>());
  EXPECT_EQ("", VezavuvoDado::ArrayDimensionsToCSV(IntrusivePtr_t<const ArrayUA_t<UInt32_t>>()));
  EXPECT_EQ("", VezavuvoDado::ArrayDimensionsToCSV(dims));
  dims->Append(IntrusivePtr_t<UInt32_t>(new UInt32_t(4)));
  EXPECT_EQ("4", VezavuvoDado::ArrayDimensionsToCSV(dims));
  dims->Append(IntrusivePtr_t<UInt32_t>(new UInt32_t(3)));
  EXPECT_EQ("4,3", VezavuvoDado::ArrayDimensionsToCSV(dims));
}

TEST(SdkConversions, NodeIdTexts)
{
  // Each case pairs node id text with the identifier text ExtractNodeId must return and the number
  // GetNumericId must return, -1 for every non-numeric kind; "a=b" checks that an '=' inside a
  // string identifier stays in it.
  const struct
  {
    std::string text;
    std::string identifier;
    int numeric;
  } cases[] = {
    {"ns=2;s=Pump_1", "Pump_1", -1},
    {"i=85", "85", 85},
    {"ns=1;s=a=b", "a=b", -1},
    {"ns=3;i=5001", "5001", 5001},
    {"ns=1;g=09087E75-8E5E-499B-954F-F2A9603DB28A", "09087E75-8E5E-499B-954F-F2A9603DB28A", -1},
    {"ns=1;b=QUJD", "QUJD", -1},
  };
  for (const auto& c : cases)
  {
    IntrusivePtr_t<const NodeId_t> id = Parse(c.text);
    ASSERT_TRUE(id.is_set()) << c.text;
    EXPECT_EQ(c.identifier, VezavuvoDado::ExtractNodeId(id)) << c.text;
    EXPECT_EQ(c.numeric, VezavuvoDado::GetNumericId(id)) << c.text;
  }
  EXPECT_EQ("", VezavuvoDado::ExtractNodeId(IntrusivePtr_t<const NodeId_t>()));

  // The identifier text and the kind give the node id back through the node id text.
  for (const auto& c : cases)
  {
    IntrusivePtr_t<const NodeId_t> id = Parse(c.text);
    // For example, ns=3;i=5001 gives namespace 3, identifier "5001" and the numeric kind, and the
    // rebuilt text must parse to an id equal to the first.
    const std::string again = OPCUtils::CreateNodeIdSignature(id->NamespaceIndex(), VezavuvoDado::ExtractNodeId(id),
                                                              static_cast<NodeIdType>(id->NodeIdIdentiferType()));
    EXPECT_TRUE(*Parse(again) == *id) << again;
  }
}

TEST_F(SdkValuesTest, ValidNamesFallBack)
{
  // The browse name wins over the display name, the display name is used when there is no browse
  // name, and with neither the result is "ORVA_Empty_" followed by the numeric identifier, here
  // 5001.
  EXPECT_EQ("Motor", VezavuvoDado::GetValidName(Object(NodeIdNumeric_t(1, 1), "Motor", "Other")));
  EXPECT_EQ("Drive", VezavuvoDado::GetValidName(Object(NodeIdNumeric_t(1, 2), "", "Drive")));
  EXPECT_EQ("ORVA_Empty_5001", VezavuvoDado::GetValidName(Object(NodeIdNumeric_t(1, 5001))));
  const IntrusivePtr_t<INode_t> numbered = Object(NodeIdNumeric_t(1, 5002), "x");
  // A numeric node gives its number as text. A string node gives "-1", the same value GetNumericId
  // returns for non-numeric ids, yet ExtractNodeId still returns its string once the node is found
  // again in the space.
  EXPECT_EQ("5002", VezavuvoDado::GetNodeIdAsString(numbered));
  EXPECT_EQ(5002, VezavuvoDado::GetNumericId(numbered));
  NodeId_t named;
  named.SetString(1, "Pump");
  EXPECT_EQ("-1", VezavuvoDado::GetNodeIdAsString(Object(named, "Pump")));
  Status_t found;
  EXPECT_EQ("Pump", VezavuvoDado::ExtractNodeId(space->FindNode(named, found)));
}

TEST_F(SdkValuesTest, NamespaceArray)
{
  // GetNamespaceIndex is a map lookup that returns -1 for an absent URI.
  const std::map<std::string, int> map = {{kUA, 0}, {kUser, 1}};
  EXPECT_EQ(1, VezavuvoDado::GetNamespaceIndex(kUser, map));
  EXPECT_EQ(-1, VezavuvoDado::GetNamespaceIndex("urn:missing", map));

  EXPECT_EQ(kUA, VezavuvoDado::GetNamespaceString(0, space));
  // The array holds only the UA URI here, so index 1 is out of range; a negative index also gives
  // an empty string.
  EXPECT_EQ("", VezavuvoDado::GetNamespaceString(1, space)); // the array's size
  EXPECT_EQ("", VezavuvoDado::GetNamespaceString(-1, space));

  // The added URI becomes index 1, both for GetNamespaceString and for the space's own lookup;
  // adding the same URI a second time still reports Good.
  EXPECT_TRUE(VezavuvoDado::AddUriToNamespaceUris(space, kUser.c_str()).IsGood());
  EXPECT_EQ(kUser, VezavuvoDado::GetNamespaceString(1, space));
  EXPECT_EQ(1, space->FindNamespaceIndex(kUser)); // the address space uses the new entry
  EXPECT_TRUE(VezavuvoDado::AddUriToNamespaceUris(space, kUser.c_str()).IsGood());

  // A null space is rejected with BadInvalidArgument. A space without the namespace variable gives
  // BadUnexpectedError and reads as empty even at index 0.
  EXPECT_EQ(OpcUa_BadInvalidArgument,
            VezavuvoDado::AddUriToNamespaceUris(IntrusivePtr_t<IAddressSpace_t>(), "urn:x").Value());
  Status_t result;
  IntrusivePtr_t<IAddressSpace_t> bare = IServerCore_t::CreateAddressSpace(result);
  EXPECT_EQ(OpcUa_BadUnexpectedError, VezavuvoDado::AddUriToNamespaceUris(bare, "urn:x").Value());
  EXPECT_EQ("", VezavuvoDado::GetNamespaceString(0, bare));
}

TEST_F(SdkValuesTest, ReferencesCopiedIntoTheModel)
{
  ASSERT_TRUE(VezavuvoDado::AddUriToNamespaceUris(space, kUser.c_str()).IsGood());
  const NodeIdNumeric_t hasComponent(0, 47);
  const NodeIdNumeric_t organizes(0, 35);
  NodeId_t feedsInto; // a companion reference type with a string identifier
  feedsInto.SetString(1, "FeedsInto");
  // Only types created as nodes can be resolved; 0/9999 is never created, so its reference is
  // skipped and logged once.
  ReferenceType(hasComponent);
  ReferenceType(organizes);
  ReferenceType(feedsInto);

  IntrusivePtr_t<INode_t> node = Object(NodeIdNumeric_t(1, 5000), "Pump");
  Object(NodeIdNumeric_t(1, 6001), "A");
  Object(NodeIdNumeric_t(1, 6002), "B");
  Object(NodeIdNumeric_t(1, 6003), "C");
  Object(NodeIdNumeric_t(1, 6004), "D");
  // This node exists, but the namespace array has no entry 5, so the reference to it is dropped
  // without the FindNode target error; the zero count of "targetRefId:1 " checks that.
  Object(NodeIdNumeric_t(5, 1), "NoNamespace");
  Refer(node, hasComponent, NodeIdNumeric_t(1, 6001), false);
  Refer(node, organizes, NodeIdNumeric_t(1, 6003), true);
  Refer(node, NodeIdNumeric_t(0, 9999), NodeIdNumeric_t(1, 6004), false); // type not in the address space
  Refer(node, feedsInto, NodeIdNumeric_t(1, 6002), false);
  Refer(node, hasComponent, NodeIdNumeric_t(1, 7777), false); // target not in the address space
  Refer(node, hasComponent, NodeIdNumeric_t(5, 1), false);    // target namespace has no entry

  ObjectDesign model;
  LogCapture log;
  // Both directions are copied into the same model, and the result holds inverse references first
  // and then forward ones, the later created in front.
  VezavuvoDado::AddReferencesFromAddressSpace(node, &model, true, space);
  VezavuvoDado::AddReferencesFromAddressSpace(node, &model, false, space);
  // Three of the six references remain; the ones with type 9999, target 7777 and the namespace-5
  // target are skipped.
  EXPECT_EQ((std::vector<std::string>{"6003 inverse", "6002", "6001"}), Targets(model));
  EXPECT_EQ(1, log.Count("Error: VezavuvoDado::AddReferences() FindNode refTypeId:9999 refTypeNSIndex:0 result:"));
  EXPECT_EQ(1, log.Count("Error: VezavuvoDado::AddReferences() FindNode targetRefId:7777 result:"));
  EXPECT_EQ(0, log.Count("targetRefId:1 "));

  // The FeedsInto reference: a string-identified type is written as URI plus string with node id
  // type 1, a numeric target as its number with type 0, and the parent fields carry the copied
  // node's URI and identifier.
  const Reference& viaString = model.References()->Reference()[1];
  EXPECT_EQ(xml_schema::qname(kUser, "FeedsInto"), viaString.ReferenceType());
  EXPECT_EQ(xml_schema::qname(kUser, "FeedsInto"), viaString.ReferenceTypeNodeId());
  EXPECT_EQ(1, viaString.ReferenceTypeNodeIdType());
  EXPECT_EQ(xml_schema::qname(kUser, "6002"), viaString.TargetIdNodeId());
  EXPECT_EQ(0, viaString.TargetIdNodeIdType());
  EXPECT_EQ(kUser, *viaString.ParentNodeNS());
  EXPECT_EQ("5000", *viaString.ParentNodeId());
  EXPECT_FALSE(viaString.IsInverse());
  // The inverse Organizes reference: its numeric type in namespace 0 maps to the UA URI and the
  // text "35".
  const Reference& inverse = model.References()->Reference()[0];
  EXPECT_EQ(xml_schema::qname(kUA, "35"), inverse.ReferenceType());
  EXPECT_TRUE(inverse.IsInverse());
}

// One copier serves many nodes, remembering the names of each reference type: the references it
// gives must be those of a fresh copy per node, also for two reference types whose identifiers read
// the same ("47" as a number and as a string), for nodes that already hold references (the new
// ones go to the front) and for a node of a namespace beyond the table. A type that is missing is
// not remembered: each of its references is skipped and logged.
TEST_F(SdkValuesTest, ReferenceCopierServesManyNodesAsFreshCopies)
{
  ASSERT_TRUE(VezavuvoDado::AddUriToNamespaceUris(space, kUser.c_str()).IsGood());
  const NodeIdNumeric_t hasComponent(0, 47);
  const NodeIdNumeric_t organizes(0, 35);
  NodeId_t lookalike; // string identifier "47" in the user namespace
  lookalike.SetString(1, "47");
  ReferenceType(hasComponent);
  ReferenceType(organizes);
  ReferenceType(lookalike);
  const NodeIdNumeric_t missingType(0, 9999);

  NodeId_t named;
  named.SetString(1, "Pump_1");
  // The third node sits in namespace 7, which has no entry in the table. The lookalike type shares
  // the text "47" with HasComponent, and the expected lists keep the two apart by URI and kind.
  const IntrusivePtr_t<INode_t> nodes[] = {Object(NodeIdNumeric_t(1, 5000), "A"), Object(named, "B"),
                                           Object(NodeIdNumeric_t(7, 1), "Beyond")};
  const NodeIdNumeric_t a(1, 5000);
  Refer(nodes[0], hasComponent, named, false);
  Refer(nodes[0], lookalike, named, false);
  // The missing type is used once on nodes[0] and twice on nodes[1], three references in all.
  Refer(nodes[0], missingType, named, false);
  Refer(nodes[0], organizes, NodeIdNumeric_t(7, 1), true);
  Refer(nodes[1], lookalike, a, true);
  Refer(nodes[1], missingType, a, false);
  Refer(nodes[1], hasComponent, a, false);
  Refer(nodes[1], missingType, a, true);
  Refer(nodes[2], hasComponent, a, false);
  Refer(nodes[2], organizes, named, true);

  // Every model node already holds one reference, which must stay behind the new ones.
  auto modelNode = [] {
    ObjectDesign node;
    node.References(ListOfReferences());
    node.References()->Reference().push_back(Reference(xml_schema::qname(kUA, "46"), xml_schema::qname(kUA, "46"), 0,
                                                       xml_schema::qname(kUser, "Old"), xml_schema::qname(kUser, "Old"),
                                                       1));
    return node;
  };

  LogCapture log;
  std::vector<ObjectDesign> fresh, copied, oneWayAtATime;
  for (const auto& node : nodes)
  {
    // Each copy path writes into its own new model, so the three results can be compared reference
    // by reference.
    fresh.push_back(modelNode());
    VezavuvoDado::AddReferencesFromAddressSpace(node, &fresh.back(), true, space);
    VezavuvoDado::AddReferencesFromAddressSpace(node, &fresh.back(), false, space);
  }
  // One round of fresh copies logs one error for each of the three references with the missing
  // type.
  EXPECT_EQ(3, log.Count("Error: VezavuvoDado::AddReferences() FindNode refTypeId:9999 refTypeNSIndex:0 result:"));
  ReferenceCopier copier(space);
  for (const auto& node : nodes)
  {
    copied.push_back(modelNode());
    // AddBoth and the pair of Add calls, in the same order of flags as the fresh copies, must give
    // models equal to AddReferencesFromAddressSpace.
    copier.AddBoth(node, &copied.back());
    oneWayAtATime.push_back(modelNode());
    copier.Add(node, &oneWayAtATime.back(), true);
    copier.Add(node, &oneWayAtATime.back(), false);
  }
  // The two copier loops log three errors each, six more in all, so the missing type is looked up
  // again for every reference rather than remembered.
  EXPECT_EQ(9, log.Count("Error: VezavuvoDado::AddReferences() FindNode refTypeId:9999 refTypeNSIndex:0 result:"));

  for (size_t i = 0; i < fresh.size(); ++i)
  {
    ASSERT_TRUE(copied[i].References().present());
    EXPECT_TRUE(*fresh[i].References() == *copied[i].References()) << i;
    EXPECT_TRUE(*fresh[i].References() == *oneWayAtATime[i].References()) << i;
  }

  // What the copies hold: inverse references first, then forward ones, the later of each direction
  // in front, the old reference last; a reference to a node of a namespace beyond the table is left out.
  struct Expected
  {
    std::string type;
    int typeKind;
    std::string target;
    bool inverse;
  };
  // For nodes[0], the missing-type and namespace-7 references drop, leaving the lookalike, created
  // later, ahead of HasComponent. For nodes[1] and nodes[2], the inverse reference comes first. A
  // type kind of 1 marks the string type and 0 a numeric one.
  const std::vector<Expected> expected[] = {
    {{kUser + " 47", 1, "Pump_1", false}, {kUA + " 47", 0, "Pump_1", false}, {kUA + " 46", 0, "Old", false}},
    {{kUser + " 47", 1, "5000", true}, {kUA + " 47", 0, "5000", false}, {kUA + " 46", 0, "Old", false}},
    {{kUA + " 35", 0, "Pump_1", true}, {kUA + " 47", 0, "5000", false}, {kUA + " 46", 0, "Old", false}},
  };
  // The namespace-7 node has no URI in the table, so its parent namespace is empty while its id is
  // still its number "1".
  const std::string parentNs[] = {kUser, kUser, ""};
  const std::string parentId[] = {"5000", "Pump_1", "1"};
  for (size_t i = 0; i < fresh.size(); ++i)
  {
    const auto& list = copied[i].References()->Reference();
    ASSERT_EQ(expected[i].size(), list.size()) << i;
    for (size_t j = 0; j < list.size(); ++j)
    {
      const Reference& r = list[j];
      EXPECT_EQ(expected[i][j].type, r.ReferenceType().namespace_() + " " + r.ReferenceType().name()) << i << j;
      EXPECT_EQ(r.ReferenceType(), r.ReferenceTypeNodeId()) << i << j;
      EXPECT_EQ(expected[i][j].typeKind, r.ReferenceTypeNodeIdType()) << i << j;
      EXPECT_EQ(expected[i][j].target, std::string(r.TargetId().name())) << i << j;
      EXPECT_EQ(r.TargetId(), r.TargetIdNodeId()) << i << j;
      EXPECT_EQ(expected[i][j].inverse, r.IsInverse()) << i << j;
      // The last entry is the pre-existing reference, which was built without parent fields, so
      // only the new entries are checked for them.
      if (j + 1 < list.size())
      {
        ASSERT_TRUE(r.ParentNodeNS().present());
        EXPECT_EQ(parentNs[i], *r.ParentNodeNS()) << i << j;
        EXPECT_EQ(parentId[i], *r.ParentNodeId()) << i << j;
      }
    }
  }
}

TEST(SdkNodesets, ReferencesOfStandardNodes)
{
  // The real manager on the base nodeset with a companion imported into it (its own: it changes).
  EnsureWxBase();
  std::unique_ptr<ModelDesign> holder;
  DazozuzoDivozozOzu mgr(holder);
  {
    // Messages from opening the base nodeset and importing DI land in this inner capture, so the
    // later capture holds only messages from the copy.
    LogCapture quiet;
    ASSERT_TRUE(mgr.OpenOPCUAOnly());
    ASSERT_TRUE(mgr.AddNamespaceFile(testfiles::NodesetPath("Opc.Ua.Di.NodeSet2.xml").c_str()));
  }
  const std::string di = "http://opcfoundation.org/UA/DI/";
  // The imported companion takes index 1, both in the manager's map and in the address space's
  // namespace array.
  ASSERT_EQ(1, VezavuvoDado::GetNamespaceIndex(di, mgr.namespaceMap));
  EXPECT_EQ(di, VezavuvoDado::GetNamespaceString(1, mgr.GetAddressSpace()));
  EXPECT_EQ("Objects", VezavuvoDado::GetValidName(FindNode(mgr, "85", kUA, NodeIdTypeNumeric)));

  // The Server object: its type definition forward, the Objects folder that organizes it inverse.
  ObjectDesign server;
  const auto serverNode = FindNode(mgr, "2253", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(serverNode.is_set());
  LogCapture log;
  VezavuvoDado::AddReferencesFromAddressSpace(serverNode, &server, true, mgr.GetAddressSpace());
  VezavuvoDado::AddReferencesFromAddressSpace(serverNode, &server, false, mgr.GetAddressSpace());
  // No reference of the standard Server node may be skipped, so every type and target must resolve
  // in the loaded space.
  EXPECT_EQ(0, log.Count("Error:"));
  bool typeDefinition = false, organizedByObjects = false;
  for (const Reference& r : server.References()->Reference())
  {
    EXPECT_EQ("2253", *r.ParentNodeId());
    EXPECT_EQ(kUA, *r.ParentNodeNS());
    // Types and targets are compared by identifier text only: "40" to "2004" forward, and "35"
    // from "85" inverse.
    typeDefinition |= !r.IsInverse() && r.ReferenceType().name() == "40" && r.TargetId().name() == "2004";
    organizedByObjects |= r.IsInverse() && r.ReferenceType().name() == "35" && r.TargetId().name() == "85";
  }
  EXPECT_TRUE(typeDefinition);
  EXPECT_TRUE(organizedByObjects);
  // Inverse references come first, the later of each direction in front.
  EXPECT_TRUE(server.References()->Reference().front().IsInverse());
  EXPECT_FALSE(server.References()->Reference().back().IsInverse());

  // A companion type: references into both namespaces keep their own URIs.
  ObjectTypeDesign device;
  const auto deviceType = FindNode(mgr, "1001", di, NodeIdTypeNumeric); // TopologyElementType, below BaseObjectType
  ASSERT_TRUE(deviceType.is_set());
  VezavuvoDado::AddReferencesFromAddressSpace(deviceType, &device, true, mgr.GetAddressSpace());
  VezavuvoDado::AddReferencesFromAddressSpace(deviceType, &device, false, mgr.GetAddressSpace());
  int intoDI = 0, intoUA = 0;
  for (const Reference& r : device.References()->Reference())
  {
    intoDI += r.TargetId().namespace_() == di;
    intoUA += r.TargetId().namespace_() == kUA;
    // Every copied target must be found again by the manager from its name, URI and recorded
    // identifier kind, which is cast through int into NodeIdType.
    EXPECT_TRUE(mgr.NodeExists(r.TargetId().name(), r.TargetId().namespace_(),
                               static_cast<NodeIdType>(static_cast<int>(r.TargetIdNodeIdType()))));
  }
  EXPECT_GT(intoDI, 0);
  EXPECT_GT(intoUA, 0);
}
