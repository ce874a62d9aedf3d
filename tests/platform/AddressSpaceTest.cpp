/*
 * Tests the address space through its interface and, in the last test, through its AddressSpace_t
 * internals. The areas covered are creating every node class, lookup by id, removal with and
 * without dropping the references that point at the removed node, the creation-ordered node list,
 * the namespace array kept in step with the namespace table, and the reverse lookup of which nodes
 * reference an id. NewSpace gives an empty space, while most tests start from MakeTestSpace, which
 * already holds base nodes. Nodes are held through IntrusivePtr_t handles, so a node taken out of
 * the space, or a space that goes away, leaves held nodes usable.
 */
#include "support/TestSpace.h"

#include "uasdk/AddressSpace_t.h"
#include "uasdk/ArrayUA_t.h"
#include "uasdk/NodeIdString_t.h"

#include <algorithm>
#include <functional>
#include <set>

namespace {

using namespace uasdk;
using namespace uasdk_test;

// Builds an empty space through the server core factory. The status check only marks the calling
// test failed, and the handle is returned either way, so a caller may still get an unset space.
IntrusivePtr_t<IAddressSpace_t> NewSpace()
{
  Status_t status;
  auto space = IServerCore_t::CreateAddressSpace(status);
  EXPECT_TRUE(status.IsGood());
  return space;
}

// Pairs a node class with the matching create call, so one loop can drive all the create methods
// and compare the class each node reports.
struct ClassCase
{
  NodeClass_t nodeClass;
  std::function<IntrusivePtr_t<INode_t>(IAddressSpace_t&, const NodeId_t&, Status_t&)> create;
};

// Eight entries, one per create method on IAddressSpace_t. Their order fixes the ids the first
// test hands out: Object gets 101, Variable 102, and so on up to View at 108.
const ClassCase kClasses[] = {
  {OPCUA_NODECLASS_OBJECT, [](IAddressSpace_t& s, const NodeId_t& id, Status_t& r) { return s.CreateObject(id, r); }},
  {OPCUA_NODECLASS_VARIABLE,
   [](IAddressSpace_t& s, const NodeId_t& id, Status_t& r) { return s.CreateVariable(id, r); }},
  {OPCUA_NODECLASS_METHOD, [](IAddressSpace_t& s, const NodeId_t& id, Status_t& r) { return s.CreateMethod(id, r); }},
  {OPCUA_NODECLASS_OBJECTTYPE,
   [](IAddressSpace_t& s, const NodeId_t& id, Status_t& r) { return s.CreateObjectType(id, r); }},
  {OPCUA_NODECLASS_VARIABLETYPE,
   [](IAddressSpace_t& s, const NodeId_t& id, Status_t& r) { return s.CreateVariableType(id, r); }},
  {OPCUA_NODECLASS_REFERENCETYPE,
   [](IAddressSpace_t& s, const NodeId_t& id, Status_t& r) { return s.CreateReferenceType(id, r); }},
  {OPCUA_NODECLASS_DATATYPE,
   [](IAddressSpace_t& s, const NodeId_t& id, Status_t& r) { return s.CreateDataType(id, r); }},
  {OPCUA_NODECLASS_VIEW, [](IAddressSpace_t& s, const NodeId_t& id, Status_t& r) { return s.CreateView(id, r); }},
};

TEST(AddressSpace, CreateFindAndRemoveEveryClass)
{
  auto space = NewSpace();
  // Starts below the first id because ++number runs before use. Each class therefore gets a fresh
  // id, and a node left over from an earlier round cannot collide with it.
  uint32_t number = 100;
  for (const ClassCase& c : kClasses)
  {
    SCOPED_TRACE(c.nodeClass);
    const NodeIdNumeric_t id(1, ++number);
    Status_t status;
    auto node = c.create(*space, id, status);
    ASSERT_TRUE(status.IsGood());
    ASSERT_TRUE(node.is_set());
    EXPECT_EQ(c.nodeClass, node->NodeClass());
    EXPECT_EQ(id, *node->NodeId());
    EXPECT_FALSE(node->BrowseName().is_set());
    EXPECT_FALSE(node->DisplayName().is_set());
    EXPECT_EQ(0u, node->ReferencesCount());

    // Looks the node up by a newly built id that is equal in value, and then by the node's own id
    // handle. Together these show that lookup compares ids by value, not by handle identity.
    EXPECT_EQ(node.get(), space->FindNode(NodeIdNumeric_t(1, number), status).get());
    EXPECT_TRUE(status.IsGood());
    EXPECT_EQ(node.get(), space->FindNode(node->NodeId(), status).get());

    // Whatever class, a taken id is refused and the first node stays.
    for (const ClassCase& other : kClasses)
    {
      Status_t taken;
      // Every create call, the node's own class included, returns unset and reports
      // BadNodeIdExists.
      EXPECT_FALSE(other.create(*space, id, taken).is_set());
      EXPECT_EQ(Status_t(OpcUa_BadNodeIdExists), taken);
    }
    EXPECT_EQ(node.get(), space->FindNode(id, status).get());

    // The flag asks the space to also drop references to the node. No other node references it
    // here.
    EXPECT_TRUE(space->RemoveNode(id, true).IsGood());
    auto gone = space->FindNode(id, status);
    EXPECT_FALSE(gone.is_set());
    EXPECT_TRUE(status.IsBad());
    // The handle obtained at creation still answers after removal, because the node lives while
    // any handle holds it.
    EXPECT_EQ(id, *node->NodeId()); // a handle still held stays valid
    // Removing an id twice is not silently accepted: the second call reports BadNodeIdUnknown.
    EXPECT_EQ(Status_t(OpcUa_BadNodeIdUnknown), space->RemoveNode(id, true));
  }
  Status_t status;
  // An unset id handle finds nothing and reports a bad status rather than failing.
  EXPECT_FALSE(space->FindNode(IntrusivePtr_t<const NodeId_t>(), status).is_set());
  EXPECT_TRUE(status.IsBad());
  // A default NodeId_t is refused with BadNodeIdInvalid, a different code from the BadNodeIdExists
  // given for a taken id.
  EXPECT_FALSE(space->CreateObject(NodeId_t(), status).is_set());
  EXPECT_EQ(Status_t(OpcUa_BadNodeIdInvalid), status);
}

// Pins the attribute values a freshly created node has before anything sets them.
TEST(AddressSpace, NewNodesHaveTheFileDefaults)
{
  auto space = NewSpace();
  Status_t status;
  auto variable = space->CreateVariable(NodeIdNumeric_t(1, 1), status);
  EXPECT_FALSE(variable->DataType().is_set());
  EXPECT_FALSE(variable->Value().is_set());
  EXPECT_EQ(-1, variable->ValueRank());
  // The value 1 is the CurrentRead bit, per the AccessLevel_t bit table in NodeDetailsTest.
  EXPECT_EQ(1, variable->AccessLevel().Value());
  EXPECT_EQ(0.0, variable->MinimumSamplingInterval());
  EXPECT_FALSE(variable->Historizing());
  EXPECT_EQ(0u, variable->WriteMask().Value());
  EXPECT_TRUE(space->CreateMethod(NodeIdNumeric_t(1, 2), status)->Executable());
  EXPECT_FALSE(space->CreateObjectType(NodeIdNumeric_t(1, 3), status)->IsAbstract());
}

// FindVariableNode answers only for variables. An object under the id and an id nobody holds both
// give an unset handle and a bad status.
TEST(AddressSpace, FindVariableNodeRefusesOtherClasses)
{
  auto space = NewSpace();
  Status_t status;
  space->CreateObject(NodeIdString_t(1, "Pump"), status);
  EXPECT_FALSE(space->FindVariableNode(NodeIdString_t(1, "Pump"), status).is_set());
  EXPECT_TRUE(status.IsBad());
  EXPECT_FALSE(space->FindVariableNode(NodeIdString_t(1, "None"), status).is_set());
  EXPECT_TRUE(status.IsBad());
}

// The list follows creation order, not id order. For example, creating 50, 3, 1000, 7, 20, then
// removing and re-creating 1000, lists 50, 3, 7, 20, 1000.
TEST(AddressSpace, ListsAllNodesInCreationOrder)
{
  auto space = NewSpace();
  Status_t status;
  const uint32_t order[] = {50, 3, 1000, 7, 20};
  for (uint32_t n : order)
  {
    space->CreateObject(NodeIdNumeric_t(1, n), status);
  }
  space->RemoveNode(NodeIdNumeric_t(1, 1000), true);
  space->CreateObject(NodeIdNumeric_t(1, 1000), status); // re-created: now last

  // This overload returns a new list and reports through status. It is walked with the list's own
  // GetFirst/GetNext cursor.
  auto list = space->GetAllNodesAsAList(status);
  std::vector<uint32_t> seen;
  for (auto node = list->GetFirst(); node.is_set(); node = list->GetNext())
  {
    seen.push_back(node->NodeId()->GetNumericId(1));
  }
  EXPECT_EQ((std::vector<uint32_t>{50, 3, 7, 20, 1000}), seen);

  // This overload fills a list the caller owns, typed for read-only nodes.
  IntrusiveList_t<const INode_t> readOnly;
  ASSERT_TRUE(space->GetAllNodesAsAList(readOnly).IsGood());
  ASSERT_EQ(5u, readOnly.Count());
  EXPECT_EQ(1000u, readOnly.GetAt(4)->NodeId()->GetNumericId(1));
}

// Reads the namespace array variable in namespace 0 as plain strings. It returns an empty vector
// when the node or its value is missing, or when the value is not an array of strings.
std::vector<std::string> NamespaceArrayValue(IAddressSpace_t& space)
{
  Status_t status;
  auto node = space.FindVariableNode(NodeIdNumeric_t(0, OpcUaId_Server_NamespaceArray), status);
  std::vector<std::string> uris;
  if (!node.is_set() || !node->Value().is_set())
  {
    return uris;
  }
  auto array = RuntimeCast<ArrayUA_t<String_t>>(node->Value()->Value());
  for (uint32_t i = 0; array.is_set() && i < array->Count(); ++i)
  {
    uris.push_back((*array)[i]->ToStdString());
  }
  return uris;
}

// Appends a URI to the namespace array the way the system does: read the value,
// make a one-longer array, write it back.
Status_t AppendUri(IAddressSpace_t& space, const std::string& uri)
{
  // When the node is absent, the bad status from FindVariableNode is returned as is, and no value
  // is written.
  Status_t status;
  auto node = space.FindVariableNode(NodeIdNumeric_t(0, OpcUaId_Server_NamespaceArray), status);
  if (!node.is_set())
  {
    return status;
  }
  auto current = RuntimeCast<ArrayUA_t<String_t>>(node->Value()->Value());
  IntrusivePtr_t<ArrayUA_t<String_t>> next(new ArrayUA_t<String_t>());
  next->Initialise(current->Count() + 1);
  for (uint32_t i = 0; i < current->Count(); ++i)
  {
    (*next)[i] = IntrusivePtr_t<String_t>(new String_t((*current)[i]->ToStdString()));
  }
  (*next)[current->Count()] = IntrusivePtr_t<String_t>(new String_t(uri));
  // Writing the value is all the helper does. The test below shows that the space then updates its
  // namespace table from the written array.
  return node->Value(IntrusivePtr_t<const DataValue_t>(new DataValue_t(next)));
}

// The namespace table and the NamespaceArray value must agree both ways. The table feeds a node
// created later, and writes to the node feed the table.
TEST(AddressSpace, NamespaceArrayMirrorsTheTableAndKeepsIndexesOfKnownUris)
{
  auto space = NewSpace();
  Status_t status;
  // A new space is empty: no namespace array node yet, but the table knows namespace 0.
  EXPECT_EQ(0u, space->NodeCount());
  EXPECT_FALSE(space->FindVariableNode(NodeIdNumeric_t(0, OpcUaId_Server_NamespaceArray), status).is_set());
  // The append fails only because the namespace array node does not exist yet.
  EXPECT_TRUE(AppendUri(*space, "urn:a").IsBad());
  EXPECT_EQ(0, space->FindNamespaceIndex(OpcUaNamespaceUri));

  // URIs added before the node exists (an importer of a file that brings the base
  // nodes itself) show once it does.
  uint16_t index = 0;
  // A URI added while no node exists takes the next index, 1, after the standard URI at 0.
  ASSERT_TRUE(space->AddNamespaceUri("urn:early", index).IsGood());
  EXPECT_EQ(1, index);
  // Creating the variable is enough to give it a value built from the table.
  space->CreateVariable(NodeIdNumeric_t(0, OpcUaId_Server_NamespaceArray), status);
  EXPECT_EQ((std::vector<std::string>{OpcUaNamespaceUri, "urn:early"}), NamespaceArrayValue(*space));

  ASSERT_TRUE(AppendUri(*space, "urn:b").IsGood());
  // The written array had the new URI at position 2, and the table now returns that index for it.
  EXPECT_EQ(2, space->FindNamespaceIndex("urn:b"));
  // A URI already present keeps its index; no second entry.
  ASSERT_TRUE(AppendUri(*space, "urn:early").IsGood());
  // Adding a known URI through the table also returns its existing index rather than a new one.
  ASSERT_TRUE(space->AddNamespaceUri("urn:b", index).IsGood());
  EXPECT_EQ(2, index);
  EXPECT_EQ((std::vector<std::string>{OpcUaNamespaceUri, "urn:early", "urn:b"}), NamespaceArrayValue(*space));

  // Writing something that is not an array of strings is refused and changes nothing.
  auto node = space->FindVariableNode(NodeIdNumeric_t(0, OpcUaId_Server_NamespaceArray), status);
  // The write of an Int32 is refused with a bad status, and the array read back still has three
  // entries.
  EXPECT_TRUE(
    node->Value(IntrusivePtr_t<const DataValue_t>(new DataValue_t(IntrusivePtr_t<BaseDataType_t>(new Int32_t(1)))))
      .IsBad());
  EXPECT_EQ(3u, NamespaceArrayValue(*space).size());
}

// Every reference held anywhere in the space, as "holder->target".
std::set<std::string> AllReferenceEnds(IAddressSpace_t& space)
{
  // A set is used, so two references between the same pair of nodes, for example through different
  // types, count once.
  std::set<std::string> ends;
  Status_t status;
  auto list = space.GetAllNodesAsAList(status);
  for (const auto& node : *list)
  {
    auto it = node->ReferencesGetConstIterator(status);
    for (auto ref = it->Next(); ref.is_set(); ref = it->Next())
    {
      ends.insert(node->NodeId()->ToString() + "->" + ref->TargetNodeId()->ToString());
    }
  }
  return ends;
}

// Removal with the flag clears references on both sides, including one that only the holder knows
// about.
TEST(AddressSpace, RemovingANodeRemovesEveryReferenceToIt)
{
  auto space = MakeTestSpace();
  Status_t status;
  auto folder = space->CreateObject(NodeIdNumeric_t(1, 1), status);
  auto pump = space->CreateObject(NodeIdNumeric_t(1, 2), status);
  auto other = space->CreateObject(NodeIdNumeric_t(1, 3), status);
  auto pumpType = space->CreateObjectType(NodeIdNumeric_t(1, 10), status);
  auto& u = *space;
  // AddressSpaceUtilities_t::CreateReference is used so both nodes learn of the link, unlike the
  // one-sided reference that follows.
  ASSERT_TRUE(AddressSpaceUtilities_t::CreateReference(u, *folder, *pump, OpcUaId_Organizes).IsGood());
  ASSERT_TRUE(AddressSpaceUtilities_t::CreateReference(u, *pump, *pumpType, OpcUaId_HasTypeDefinition).IsGood());
  ASSERT_TRUE(AddressSpaceUtilities_t::CreateReference(u, *other, *pumpType, OpcUaId_HasTypeDefinition).IsGood());
  // A one-sided reference the removed node does not know about.
  other->ReferencesCreateReference(Ns0(OpcUaId_HasComponent), NodeIdNumeric_t(1, 2), false, status);

  // Afterwards no holder may still point at 1=2: not the folder's Organizes, and not the
  // HasComponent held by other.
  ASSERT_TRUE(space->RemoveNode(NodeIdNumeric_t(1, 2), true).IsGood());
  for (const std::string& end : AllReferenceEnds(*space))
  {
    // Matches the printed target id as a substring of each "holder->target" entry built by
    // AllReferenceEnds.
    EXPECT_EQ(std::string::npos, end.find("->ns=1;i=2")) << end;
  }
  // Only the HasTypeDefinition to the type remains on other. The reference it held to the removed
  // pump is gone.
  EXPECT_EQ(1u, other->ReferencesCount()); // its own HasTypeDefinition stays

  // Removing the type leaves no HasTypeDefinition pointing at it either.
  ASSERT_TRUE(space->RemoveNode(NodeIdNumeric_t(1, 10), true).IsGood());
  // Removing the type with the flag drops that last reference too, bringing the count to zero.
  EXPECT_EQ(0u, other->ReferencesCount());
}

// A node with many references finds a duplicate wherever it stands, also after references
// before it were removed (the positions of the others move then).
TEST(AddressSpace, ManyReferencesStayUniqueThroughRemovals)
{
  auto space = MakeTestSpace();
  Status_t status;
  auto folder = space->CreateObject(NodeIdNumeric_t(1, 1), status);
  // The 200 targets, ids 100 to 299, never exist as nodes. Duplicate checks must therefore work on
  // ids alone.
  const uint32_t count = 200;
  for (uint32_t i = 0; i < count; ++i)
  {
    ASSERT_TRUE(
      folder->ReferencesCreateReference(Ns0(OpcUaId_Organizes), NodeIdNumeric_t(1, 100 + i), false, status).is_set());
  }
  // Tries to add a reference that already exists and returns only the status code, so each call
  // leaves the count unchanged unless it succeeds.
  auto again = [&](uint32_t i) {
    Status_t result;
    folder->ReferencesCreateReference(Ns0(OpcUaId_Organizes), NodeIdNumeric_t(1, 100 + i), false, result);
    return result.Value();
  };
  // Probes the first, second, middle and last positions, so a duplicate is found wherever it
  // stands.
  for (uint32_t i : {0u, 1u, count / 2, count - 1})
  {
    EXPECT_EQ(OpcUa_BadDuplicateReferenceNotAllowed, again(i)) << i;
  }
  // The same target through another type or the other direction is another reference.
  EXPECT_TRUE(
    folder->ReferencesCreateReference(Ns0(OpcUaId_HasComponent), NodeIdNumeric_t(1, 100), false, status).is_set());
  EXPECT_TRUE(
    folder->ReferencesCreateReference(Ns0(OpcUaId_Organizes), NodeIdNumeric_t(1, 100), true, status).is_set());
  // Counts 200 Organizes references, plus one HasComponent, plus one inverse Organizes.
  EXPECT_EQ(count + 2, folder->ReferencesCount());

  // Node 110 is made only so that removing it, with the flag, drops the folder's forward reference
  // to it. That takes the count from 202 to 201.
  ASSERT_TRUE(space->CreateObject(NodeIdNumeric_t(1, 100 + 10), status).is_set());
  ASSERT_TRUE(space->RemoveNode(NodeIdNumeric_t(1, 100 + 10), true).IsGood()); // drops the folder's reference to it
  EXPECT_EQ(count + 1, folder->ReferencesCount());
  // The freed reference can be made again exactly once. Probes on either side of the gap, 0, 11
  // and 299, still report duplicates.
  EXPECT_EQ(OpcUa_Good, again(10)); // made anew, once
  EXPECT_EQ(OpcUa_BadDuplicateReferenceNotAllowed, again(10));
  for (uint32_t i : {0u, 11u, count - 1})
  {
    EXPECT_EQ(OpcUa_BadDuplicateReferenceNotAllowed, again(i)) << i;
  }
  EXPECT_EQ(count + 2, folder->ReferencesCount());
}

// References to an id are tracked before any node has it. Once the node exists,
// GetReferencingNodes reports each holder once, even though a holds two references.
TEST(AddressSpace, KnowsWhoReferencesANodeEvenBeforeItExists)
{
  auto space = MakeTestSpace();
  Status_t status;
  auto a = space->CreateObject(NodeIdNumeric_t(1, 1), status);
  auto b = space->CreateObject(NodeIdNumeric_t(1, 2), status);
  const NodeIdString_t later(1, "Later");
  a->ReferencesCreateReference(Ns0(OpcUaId_Organizes), later, false, status);
  a->ReferencesCreateReference(Ns0(OpcUaId_HasComponent), later, false, status);
  b->ReferencesCreateReference(Ns0(OpcUaId_HasTypeDefinition), later, false, status);
  space->CreateObject(later, status);
  IntrusiveList_t<INode_t> holders;
  ASSERT_TRUE(space->GetReferencingNodes(later, holders).IsGood());
  std::set<const INode_t*> found;
  for (const auto& node : holders)
    found.insert(node.get());
  EXPECT_EQ((std::set<const INode_t*>{a.get(), b.get()}), found);

  // Removing the references (or the holder) updates the answer.
  auto it = b->ReferencesGetMutableIterator(status);
  // A mutable iterator must be moved onto an element with Next before RemoveCurrent. This takes
  // b's only reference.
  it->Next();
  it->RemoveCurrent();
  // Removing holder a, even without the flag, takes it out of the answer, which is now empty.
  space->RemoveNode(NodeIdNumeric_t(1, 1), false);
  IntrusiveList_t<INode_t> none;
  space->GetReferencingNodes(later, none);
  EXPECT_EQ(0u, none.Count());
}

// Follows 300 creations with many removals, then checks that both list order and lookup agree with
// a plain vector model.
TEST(AddressSpace, KeepsOrderAndLookupThroughManyRemovals)
{
  auto space = MakeTestSpace();
  Status_t status;
  const uint32_t count = 300;
  for (uint32_t i = 1; i <= count; ++i)
  {
    ASSERT_TRUE(space->CreateObject(NodeIdNumeric_t(1, i), status).is_set());
  }
  // Enough removals, in several rounds, that the space reorganises how it keeps its nodes.
  std::vector<uint32_t> expected;
  for (uint32_t i = 1; i <= count; ++i)
  {
    // Keeps every multiple of 4, so 75 ids remain (300 is among them). Every other id is removed.
    if (i % 4 == 0 || i == count)
    {
      expected.push_back(i);
      continue;
    }
    ASSERT_TRUE(space->RemoveNode(NodeIdNumeric_t(1, i), true).IsGood()) << i;
  }
  // Re-creating id 1 appends it to the list end. Removing 8 afterwards leaves 75 again.
  ASSERT_TRUE(space->CreateObject(NodeIdNumeric_t(1, 1), status).is_set()); // an id taken again goes last
  expected.push_back(1);
  ASSERT_TRUE(space->RemoveNode(NodeIdNumeric_t(1, 8), true).IsGood());
  expected.erase(std::find(expected.begin(), expected.end(), 8u));

  // Subtracts the base node count of a fresh test space, which relies on MakeTestSpace always
  // producing the same nodes.
  EXPECT_EQ(expected.size(), space->NodeCount() - MakeTestSpace()->NodeCount());
  std::vector<uint32_t> listed;
  IntrusiveList_t<INode_t> all;
  ASSERT_TRUE(space->GetAllNodesAsAList(all).IsGood());
  for (const auto& node : all)
  {
    // Keeps namespace 1 only, so the base nodes from MakeTestSpace are skipped.
    if (node->NodeId()->NamespaceIndex() == 1)
    {
      listed.push_back(node->NodeId()->NumericIdentifier());
    }
  }
  EXPECT_EQ(expected, listed);
  for (uint32_t i = 1; i <= count; ++i)
  {
    const bool kept = std::find(expected.begin(), expected.end(), i) != expected.end();
    EXPECT_EQ(kept, space->FindNode(NodeIdNumeric_t(1, i), status).is_set()) << i;
  }
}

// Three holders each reference node 100, and holder two also has a HasComponent to it. A holder
// leaves the answer only when its last reference to the target goes.
TEST(AddressSpace, ReferencingNodesStayKnownWhenTheFirstHolderLetsGo)
{
  auto space = MakeTestSpace();
  Status_t status;
  auto target = space->CreateObject(NodeIdNumeric_t(1, 100), status);
  std::vector<IntrusivePtr_t<IObjectNode_t>> holders;
  for (uint32_t i = 1; i <= 3; ++i)
  {
    holders.push_back(space->CreateObject(NodeIdNumeric_t(1, i), status));
    holders.back()->ReferencesCreateReference(Ns0(OpcUaId_Organizes), NodeIdNumeric_t(1, 100), false, status);
  }
  holders[1]->ReferencesCreateReference(Ns0(OpcUaId_HasComponent), NodeIdNumeric_t(1, 100), false, status);
  auto referencing = [&] {
    IntrusiveList_t<INode_t> list;
    space->GetReferencingNodes(NodeIdNumeric_t(1, 100), list);
    std::set<const INode_t*> found;
    for (const auto& node : list)
      found.insert(node.get());
    return found;
  };
  // The first holder's only reference goes; the second holder still has one of its two.
  auto it = holders[0]->ReferencesGetMutableIterator(status);
  // Next then RemoveCurrent takes the first reference, which is holder one's only Organizes. For
  // holder two it is the Organizes made first, so its HasComponent stays.
  it->Next();
  ASSERT_TRUE(it->RemoveCurrent().IsGood());
  it = holders[1]->ReferencesGetMutableIterator(status);
  it->Next();
  ASSERT_TRUE(it->RemoveCurrent().IsGood());
  EXPECT_EQ((std::set<const INode_t*>{holders[1].get(), holders[2].get()}), referencing());

  // Removing the target with the flag empties the holders' lists and the reverse lookup alike.
  ASSERT_TRUE(space->RemoveNode(NodeIdNumeric_t(1, 100), true).IsGood());
  EXPECT_EQ(0u, holders[1]->ReferencesCount());
  EXPECT_EQ(0u, holders[2]->ReferencesCount());
  EXPECT_TRUE(referencing().empty());
  EXPECT_EQ(NodeIdNumeric_t(1, 100), *target->NodeId()); // held, it outlives its removal
}

// Without the flag, the folder keeps its reference by id, but the reference no longer resolves to
// a node.
TEST(AddressSpace, RemovingWithoutTheFlagLeavesOthersReferencesAlone)
{
  auto space = MakeTestSpace();
  Status_t status;
  auto folder = space->CreateObject(NodeIdNumeric_t(1, 1), status);
  auto pump = space->CreateObject(NodeIdNumeric_t(1, 2), status);
  ASSERT_TRUE(AddressSpaceUtilities_t::CreateReference(*space, *folder, *pump, OpcUaId_Organizes).IsGood());
  ASSERT_TRUE(space->RemoveNode(NodeIdNumeric_t(1, 2), false).IsGood());
  ASSERT_EQ(1u, folder->ReferencesCount());
  auto it = folder->ReferencesGetConstIterator(status);
  auto ref = it->Next();
  EXPECT_EQ(NodeIdNumeric_t(1, 2), *ref->TargetNodeId());
  EXPECT_FALSE(ref->TargetNode().is_set());
}

// A node kept past its space's lifetime still walks its references. The references no longer
// resolve a target node or a type, yet new references can still be added with a good status.
TEST(AddressSpace, NodesOutliveTheirSpace)
{
  IntrusivePtr_t<INode_t> kept;
  {
    auto space = MakeTestSpace();
    Status_t status;
    auto a = space->CreateObject(NodeIdNumeric_t(1, 1), status);
    auto b = space->CreateObject(NodeIdNumeric_t(1, 2), status);
    AddressSpaceUtilities_t::CreateReference(*space, *a, *b, OpcUaId_Organizes);
    kept = a;
  }
  Status_t status;
  auto it = kept->ReferencesGetConstIterator(status);
  auto ref = it->Next();
  ASSERT_TRUE(ref.is_set());
  EXPECT_FALSE(ref->TargetNode().is_set());
  EXPECT_FALSE(ref->Type().is_set());
  kept->ReferencesCreateReference(Ns0(OpcUaId_Organizes), NodeIdNumeric_t(1, 3), false, status);
  EXPECT_TRUE(status.IsGood());
}

} // namespace

// Goes beneath the interface to AddressSpace_t. It checks that references left behind resolve to a
// re-created node sharing one id handle, and that removing with the flag leaves no shared id
// behind.
TEST(AddressSpace, ARemovedNodeMadeAgainIsFoundByTheReferencesThatStayed)
{
  auto space = MakeTestSpace();
  const uint32_t types = space->NodeCount();
  Status_t status;
  auto folder = space->CreateObject(NodeIdNumeric_t(1, 1), status);
  // A string id: found by its text, not only by a number.
  const NodeIdString_t pumpId(1, "Pump");
  auto pump = space->CreateObject(pumpId, status);
  ASSERT_TRUE(AddressSpaceUtilities_t::CreateReference(*space, *folder, *pump, OpcUaId_Organizes).IsGood());
  // Without the flag, the folder's reference to Pump stays while the node itself is gone.
  ASSERT_TRUE(space->RemoveNode(pumpId, false).IsGood());
  EXPECT_EQ(types + 1, space->NodeCount());
  EXPECT_FALSE(space->FindNode(pumpId, status).is_set());

  // The id is built anew from the same text, so it matches by value, not by handle.
  auto again = space->CreateObject(NodeIdString_t(1, "Pump"), status);
  ASSERT_TRUE(again.is_set());
  EXPECT_EQ(types + 2, space->NodeCount());
  auto it = folder->ReferencesGetConstIterator(status);
  auto ref = it->Next();
  ASSERT_TRUE(ref.is_set());
  EXPECT_EQ(again.get(), ref->TargetNode().get());
  // The folder's reference and the new node use the same id object, not two equal copies.
  EXPECT_EQ(ref->TargetNodeId().get(), again->NodeId().get()); // one id handle for both
  IntrusiveList_t<INode_t> holders;
  space->GetReferencingNodes(pumpId, holders);
  ASSERT_EQ(1u, holders.Count());

  // Removed with the references to it, nothing of the id is left behind.
  ASSERT_TRUE(space->RemoveNode(pumpId, true).IsGood());
  EXPECT_EQ(0u, folder->ReferencesCount());
  auto own = dynamic_cast<AddressSpace_t*>(space.get());
  ASSERT_NE(nullptr, own);
  EXPECT_FALSE(own->SharedNodeId(pumpId).is_set());
  // A reference the holder already has is refused without leaving a trace of a new id.
  auto valve = space->CreateObject(NodeIdString_t(1, "Valve"), status);
  ASSERT_TRUE(AddressSpaceUtilities_t::CreateReference(*space, *folder, *valve, OpcUaId_Organizes).IsGood());
  // Internals gives the folder's internal record, through which AddNodeReference can be called
  // directly.
  NodeInternals_t* internals = own->Internals(*folder->NodeId());
  ASSERT_NE(nullptr, internals);
  auto organizes = own->SharedNodeId(Ns0(OpcUaId_Organizes));
  ASSERT_TRUE(organizes.is_set());
  // Returns false for a reference the folder already has, and creates no shared handle for it.
  EXPECT_FALSE(own->AddNodeReference(*internals, organizes, NodeIdString_t(1, "Valve"), false));
  // Nor is a node that left the space a holder any more.
  auto removed = dynamic_cast<NodeInternals_t*>(pump.get());
  ASSERT_NE(nullptr, removed);
  const uint32_t kept = pump->ReferencesCount();
  // A record taken from the removed Pump is refused as a holder, and its reference count stays as
  // it was.
  EXPECT_FALSE(own->AddNodeReference(*removed, organizes, NodeIdString_t(1, "Valve"), false));
  EXPECT_EQ(kept, pump->ReferencesCount());
  // A new target gives a good result and registers a shared handle for the new id. The folder now
  // holds Valve and Elsewhere.
  EXPECT_TRUE(own->AddNodeReference(*internals, organizes, NodeIdString_t(1, "Elsewhere"), false));
  EXPECT_TRUE(own->SharedNodeId(NodeIdString_t(1, "Elsewhere")).is_set());
  EXPECT_EQ(2u, folder->ReferencesCount());
}
