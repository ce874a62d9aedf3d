/*
 * Exercises per-node reference lists and the AddressSpaceUtilities_t helpers built on them, using
 * a space from MakeTestSpace. The fixture gives each test three fresh objects in namespace 1.
 * References are added either directly on a node, which changes only that node, or through
 * AddressSpaceUtilities_t::CreateReference. That helper checks both ends and the type against the
 * space and may add an inverse on the target. Describe flattens a node's list into strings, so
 * order, direction and duplicates are compared in one assertion. Later tests cover data type
 * ancestry, built-in type lookup and seeded unique identifier generation.
 */
#include "support/TestSpace.h"

#include <set>

namespace {

using namespace uasdk;
using namespace uasdk_test;

// "<type>:<target>" or "<type>:<target>(inverse)" for each reference of a node, in order.
std::vector<std::string> Describe(const INode_t& node)
{
  std::vector<std::string> out;
  Status_t status;
  auto it = node.ReferencesGetConstIterator(status);
  // Next returns an unset pointer once the list is exhausted, which ends the loop. The type is
  // printed through its namespace-0 numeric id, so a type in any other namespace would print as 0.
  for (auto ref = it->Next(); ref.is_set(); ref = it->Next())
  {
    out.push_back(std::to_string(ref->TypeId()->GetNumericId(0)) + ":" + ref->TargetNodeId()->ToString() +
                  (ref->IsInverse() ? "(inverse)" : ""));
  }
  return out;
}

class ReferenceTest : public ::testing::Test
{
protected:
  // SetUp runs before each test, so every test starts from a new space holding ns=1;i=1, i=2 and
  // i=3 as a, b and c.
  void SetUp() override
  {
    space = MakeTestSpace();
    Status_t status;
    a = space->CreateObject(NodeIdNumeric_t(1, 1), status);
    b = space->CreateObject(NodeIdNumeric_t(1, 2), status);
    c = space->CreateObject(NodeIdNumeric_t(1, 3), status);
  }
  IntrusivePtr_t<IAddressSpace_t> space;
  IntrusivePtr_t<INode_t> a, b, c;
};

TEST_F(ReferenceTest, NodeReferencesKeepOrderRefuseDuplicatesAndTouchOneNodeOnly)
{
  Status_t status;
  // Creating directly on a keeps insertion order and adds nothing to b. Reusing a type and target
  // with the opposite direction is accepted, as the third call shows.
  a->ReferencesCreateReference(Ns0(47), *b->NodeId(), false, status);
  a->ReferencesCreateReference(Ns0(35), *c->NodeId(), false, status);
  a->ReferencesCreateReference(Ns0(47), *c->NodeId(), true, status);
  a->ReferencesCreateReference(Ns0(47), NodeIdNumeric_t(1, 999), false, status); // target not in the space
  EXPECT_TRUE(status.IsGood());
  EXPECT_EQ((std::vector<std::string>{"47:ns=1;i=2", "35:ns=1;i=3", "47:ns=1;i=3(inverse)", "47:ns=1;i=999"}),
            Describe(*a));
  EXPECT_EQ(0u, b->ReferencesCount());

  // Repeating type, target and direction is refused with OpcUa_BadDuplicateReferenceNotAllowed and
  // returns an unset pointer.
  EXPECT_FALSE(a->ReferencesCreateReference(Ns0(47), *b->NodeId(), false, status).is_set());
  EXPECT_EQ(Status_t(OpcUa_BadDuplicateReferenceNotAllowed), status);
  // A null type id is refused with OpcUa_BadReferenceTypeIdInvalid; neither refusal changes the
  // count of 4.
  EXPECT_FALSE(a->ReferencesCreateReference(NodeId_t(), *b->NodeId(), false, status).is_set());
  EXPECT_EQ(Status_t(OpcUa_BadReferenceTypeIdInvalid), status);
  EXPECT_EQ(4u, a->ReferencesCount());
}

TEST_F(ReferenceTest, DuplicateTestHoldsForNodesWithManyReferences)
{
  Status_t status;
  // A hundred references make a long list, so the duplicate check is tested beyond a handful of
  // entries.
  for (uint32_t i = 0; i < 100; ++i)
  {
    a->ReferencesCreateReference(Ns0(35), NodeIdNumeric_t(2, i), false, status);
    ASSERT_TRUE(status.IsGood());
  }
  // Every seventh target is tried again: 0, 7, 14 up to 98, fifteen in all. Each retry must be
  // refused.
  for (uint32_t i = 0; i < 100; i += 7)
  {
    a->ReferencesCreateReference(Ns0(35), NodeIdNumeric_t(2, i), false, status);
    EXPECT_TRUE(status.IsBad()) << i;
  }
  // Removing one lets it be added again.
  auto it = a->ReferencesGetMutableIterator(status);
  // The first Next yields the first reference added, the one to ns=2;i=0. Removing it frees that
  // exact type, target and direction for a new create.
  it->Next();
  ASSERT_TRUE(it->RemoveCurrent().IsGood());
  a->ReferencesCreateReference(Ns0(35), NodeIdNumeric_t(2, 0), false, status);
  EXPECT_TRUE(status.IsGood());
}

TEST_F(ReferenceTest, MutableIteratorRemovesAndGoesOn)
{
  Status_t status;
  for (uint32_t i = 1; i <= 5; ++i)
  {
    // Odd i gets type 40 and even i gets type 47, so targets 1, 3 and 5 are removed and 2 and 4
    // remain.
    a->ReferencesCreateReference(Ns0(i % 2 ? 40 : 47), NodeIdNumeric_t(2, i), false, status);
  }
  auto it = a->ReferencesGetMutableIterator(status);
  EXPECT_TRUE(it->RemoveCurrent().IsBad()); // nothing given yet
  std::vector<uint32_t> visited;
  for (auto ref = it->Next(); ref.is_set(); ref = it->Next())
  {
    visited.push_back(ref->TargetNodeId()->GetNumericId(2));
    if (*ref->TypeId() == Ns0(40))
    {
      // Removing during the walk must not skip the next reference, so visited still lists all five
      // targets in order.
      EXPECT_TRUE(it->RemoveCurrent().IsGood());
      EXPECT_TRUE(it->RemoveCurrent().IsBad()); // only once
    }
  }
  EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 4, 5}), visited);
  EXPECT_EQ((std::vector<std::string>{"47:ns=2;i=2", "47:ns=2;i=4"}), Describe(*a));
}

TEST_F(ReferenceTest, CreateReferenceAddsTheInverseOnlyForHierarchicalNonSymmetricTypes)
{
  Status_t status;
  // Type ns=0;i=5000 is made symmetric and linked to 33 through the Subtype helper. Its case
  // expects no inverse even though 33 expects one.
  auto symmetric = space->CreateReferenceType(NodeIdNumeric_t(0, 5000), status);
  symmetric->Symmetric(true);
  Subtype(*space, 33, 5000);
  struct Case
  {
    uint32_t type;
    bool inverse;
  };
  // For types marked true, CreateReference is expected to add an inverse on the target as well;
  // for the others only the source gets a reference.
  const Case cases[] = {{35, true},  {45, true},  {46, true},  {47, true},  {33, true},   {37, false},
                        {38, false}, {39, false}, {40, false}, {32, false}, {5000, false}};
  for (const Case& k : cases)
  {
    SCOPED_TRACE(k.type);
    // Node ids derived from the type number keep each case apart; for example, type 35 uses
    // ns=3;i=70 as source and ns=3;i=71 as target.
    auto source = space->CreateObject(NodeIdNumeric_t(3, k.type * 2), status);
    auto target = space->CreateObject(NodeIdNumeric_t(3, k.type * 2 + 1), status);
    ASSERT_TRUE(AddressSpaceUtilities_t::CreateReference(space, source, target, k.type).IsGood());
    // A second identical call adds nothing.
    ASSERT_TRUE(AddressSpaceUtilities_t::CreateReference(space, source, target, k.type).IsGood());
    // These counts are checked after two identical calls, so they show that the repeat added
    // nothing on either end.
    EXPECT_EQ(1u, source->ReferencesCount());
    EXPECT_EQ(k.inverse ? 1u : 0u, target->ReferencesCount());
    if (k.inverse)
    {
      EXPECT_EQ(std::vector<std::string>{std::to_string(k.type) + ":" + source->NodeId()->ToString() + "(inverse)"},
                Describe(*target));
    }
  }
}

TEST_F(ReferenceTest, CreateReferenceRefusesEndsOrTypesTheSpaceDoesNotHold)
{
  Status_t status;
  // The node is created and then removed, so the handle stays valid but the space no longer holds
  // it.
  auto outsider = space->CreateObject(NodeIdNumeric_t(1, 50), status);
  space->RemoveNode(NodeIdNumeric_t(1, 50), true);
  // A source or target the space lacks gives Bad. Type ids 4711 and 1 give
  // OpcUa_BadReferenceTypeIdInvalid. A null space gives OpcUa_BadInvalidArgument.
  EXPECT_TRUE(AddressSpaceUtilities_t::CreateReference(space, a, outsider, 35).IsBad());
  EXPECT_TRUE(AddressSpaceUtilities_t::CreateReference(space, outsider, a, 35).IsBad());
  EXPECT_EQ(Status_t(OpcUa_BadReferenceTypeIdInvalid), AddressSpaceUtilities_t::CreateReference(space, a, b, 4711));
  EXPECT_EQ(Status_t(OpcUa_BadReferenceTypeIdInvalid), AddressSpaceUtilities_t::CreateReference(space, a, b, 1));
  EXPECT_EQ(Status_t(OpcUa_BadInvalidArgument),
            AddressSpaceUtilities_t::CreateReference(IntrusivePtr_t<IAddressSpace_t>(), a, b, 35));
  // None of the refused calls left a reference on a.
  EXPECT_EQ(0u, a->ReferencesCount());
}

TEST_F(ReferenceTest, TargetsAndReferencesByExactTypeAndDirection)
{
  ASSERT_TRUE(AddressSpaceUtilities_t::CreateReference(space, a, b, OpcUaId_HasComponent).IsGood());
  ASSERT_TRUE(AddressSpaceUtilities_t::CreateReference(space, a, c, OpcUaId_HasComponent).IsGood());
  ASSERT_TRUE(AddressSpaceUtilities_t::CreateReference(space, a, c, OpcUaId_HasProperty).IsGood());
  Status_t status;
  // This direct HasComponent reference points at ns=1;i=404, which the space does not hold.
  a->ReferencesCreateReference(Ns0(OpcUaId_HasComponent), NodeIdNumeric_t(1, 404), false, status);

  IntrusiveList_t<INode_t> targets;
  // GetTargets resolves each matching reference's target in the space and appends the targets in
  // list order. A target the space lacks is dropped without making the status Bad.
  ASSERT_TRUE(AddressSpaceUtilities_t::GetTargets(*a, *space, OpcUaId_HasComponent, true, targets).IsGood());
  ASSERT_EQ(2u, targets.Count()); // the absent target is left out
  EXPECT_EQ(b.get(), targets.GetAt(0).get());
  EXPECT_EQ(c.get(), targets.GetAt(1).get());

  IntrusiveList_t<INode_t> viaHandles;
  // The overload taking handles gives the same result and refuses an unset node with
  // OpcUa_BadInvalidArgument.
  EXPECT_TRUE(AddressSpaceUtilities_t::GetTargets(a, space, OpcUaId_HasComponent, true, viaHandles).IsGood());
  EXPECT_EQ(2u, viaHandles.Count());
  EXPECT_EQ(
    Status_t(OpcUa_BadInvalidArgument),
    AddressSpaceUtilities_t::GetTargets(IntrusivePtr_t<INode_t>(), space, OpcUaId_HasComponent, true, viaHandles));

  IntrusiveList_t<INode_t> sources;
  // With forward set to false, GetTargets follows inverse references. CreateReference put an
  // inverse HasComponent on c, so a is c's only source.
  AddressSpaceUtilities_t::GetTargets(*c, *space, OpcUaId_HasComponent, false, sources);
  ASSERT_EQ(1u, sources.Count());
  EXPECT_EQ(a.get(), sources.GetAt(0).get());

  // Aggregates is the supertype of HasComponent, but matching is exact.
  IntrusiveList_t<INode_t> none;
  EXPECT_TRUE(AddressSpaceUtilities_t::GetTargets(*a, *space, OpcUaId_Aggregates, true, none).IsGood());
  EXPECT_EQ(0u, none.Count());

  // b holds only an inverse HasComponent from a, so the inverse lookup finds a and the forward
  // lookup fails with OpcUa_BadNotFound.
  EXPECT_EQ(a.get(), AddressSpaceUtilities_t::GetTarget(*b, *space, OpcUaId_HasComponent, false, status).get());
  EXPECT_FALSE(AddressSpaceUtilities_t::GetTarget(*b, *space, OpcUaId_HasComponent, true, status).is_set());
  EXPECT_EQ(Status_t(OpcUa_BadNotFound), status);

  IntrusivePtr_t<const IReference_t> reference;
  // The reference found resolves its target back to node a, and its Type gives the reference type
  // node.
  ASSERT_TRUE(AddressSpaceUtilities_t::GetReference(*c, OpcUaId_HasProperty, false, reference).IsGood());
  EXPECT_TRUE(reference->IsInverse());
  EXPECT_EQ(*a->NodeId(), *reference->TargetNodeId());
  EXPECT_EQ(a.get(), reference->TargetNode().get());
  EXPECT_EQ(OpcUaId_HasProperty, reference->Type()->NodeId()->GetNumericId(0));
  // On no match, GetReference also clears the out parameter, so the reference from the previous
  // call is not left behind.
  EXPECT_EQ(Status_t(OpcUa_BadNotFound),
            AddressSpaceUtilities_t::GetReference(*c, OpcUaId_HasProperty, true, reference));
  EXPECT_FALSE(reference.is_set());
}

TEST_F(ReferenceTest, TypeDefinition)
{
  Status_t status;
  // Without a type definition reference, GetTypeDefinition returns an unset id and a Bad status.
  EXPECT_FALSE(AddressSpaceUtilities_t::GetTypeDefinition(*a, status).is_set());
  EXPECT_TRUE(status.IsBad());
  auto folderType = space->FindNode(Ns0(OpcUaId_FolderType), status);
  ASSERT_TRUE(AddressSpaceUtilities_t::CreateReference(space, a, folderType, OpcUaId_HasTypeDefinition).IsGood());
  auto typeId = AddressSpaceUtilities_t::GetTypeDefinition(*a, status);
  ASSERT_TRUE(typeId.is_set());
  // The returned value is the target's node id, compared with the id the type node was looked up
  // by.
  EXPECT_EQ(Ns0(OpcUaId_FolderType), *typeId);
  EXPECT_EQ(1u, folderType->ReferencesCount()); // its own HasSubtype only: no inverse
}

TEST_F(ReferenceTest, DeleteSpecificReferenceRemovesTheFirstMatchInEitherDirection)
{
  Status_t status;
  // a holds type 47 inverse to b, then 47 forward to b, then 46 forward to b. Deleting 47 between
  // a and b removes the inverse one because it comes first, and the other two remain.
  a->ReferencesCreateReference(Ns0(47), *b->NodeId(), true, status);
  a->ReferencesCreateReference(Ns0(47), *b->NodeId(), false, status);
  a->ReferencesCreateReference(Ns0(46), *b->NodeId(), false, status);
  EXPECT_TRUE(AddressSpaceUtilities_t::DeleteSpecificReference(*a, *b, Ns0(47)).IsGood());
  EXPECT_EQ((std::vector<std::string>{"47:ns=1;i=2", "46:ns=1;i=2"}), Describe(*a));
  EXPECT_TRUE(AddressSpaceUtilities_t::DeleteSpecificReference(*a, *c, Ns0(47)).IsGood()); // no match is Good
  EXPECT_EQ(2u, a->ReferencesCount());
}

TEST_F(ReferenceTest, RemoveAllInverseReferencesClearsTheSourcesForwardReferences)
{
  ASSERT_TRUE(AddressSpaceUtilities_t::CreateReference(space, a, c, OpcUaId_HasComponent).IsGood());
  ASSERT_TRUE(AddressSpaceUtilities_t::CreateReference(space, b, c, OpcUaId_Organizes).IsGood());
  ASSERT_TRUE(AddressSpaceUtilities_t::CreateReference(space, a, b, OpcUaId_HasComponent).IsGood());
  // c holds inverses from a's HasComponent and b's Organizes. Removing them also deletes the
  // matching forward references on a and b. a's reference to b and b's inverse from a are kept.
  AddressSpaceUtilities_t::RemoveAllInverseReferences(*c, *space);
  EXPECT_EQ((std::vector<std::string>{"47:ns=1;i=2"}), Describe(*a));
  EXPECT_EQ((std::vector<std::string>{"47:ns=1;i=1(inverse)"}), Describe(*b));
}

TEST(DataTypes, IsDataTypeAaChildOfB)
{
  auto space = MakeTestSpace();
  struct Case
  {
    uint32_t a, b;
    bool expected;
  };
  // A type counts as a child of itself, and ancestry reaches over several supertype steps. An id
  // the space does not hold is never a child, not even of itself.
  const Case cases[] = {
    {6, 6, true},    {6, 27, true},   {6, 26, true},       {6, 24, true},     {290, 11, true},
    {290, 26, true}, {2, 27, true},   {3, 28, true},       {7, 27, false},    {27, 6, false},
    {1, 26, false},  {296, 22, true}, {24, 22, true},      {24, 29, true},    {24, 1, true},
    {22, 29, false}, {12, 1, false},  {9999, 9999, false}, {9999, 24, false}, // an unknown A
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.expected, AddressSpaceUtilities_t::IsDataTypeAaChildOfB(Ns0(c.a), Ns0(c.b), *space))
      << c.a << " below " << c.b;
  }
}

TEST(DataTypes, BuiltInTypeOfADataType)
{
  auto space = MakeTestSpace();
  Status_t status;
  space->CreateDataType(NodeIdNumeric_t(1, 10), status); // an enumeration
  // The two namespace-1 types get a supertype only through an inverse reference of type 45.
  space->FindNode(NodeIdNumeric_t(1, 10), status)->ReferencesCreateReference(Ns0(45), Ns0(29), true, status);
  space->CreateDataType(NodeIdNumeric_t(1, 11), status); // a structure below Argument
  space->FindNode(NodeIdNumeric_t(1, 11), status)->ReferencesCreateReference(Ns0(45), Ns0(296), true, status);
  // BuiltInTypeOf is expected to resolve through the supertype chain, so ns=1;i=10 gives Int32 and
  // ns=1;i=11 gives ExtensionObject like their supertypes. An id the space lacks gives Null.
  const std::pair<NodeId_t, BuiltInType> cases[] = {
    {Ns0(6), BuiltInType::Int32},
    {Ns0(290), BuiltInType::Double},
    {Ns0(24), BuiltInType::Variant},
    {Ns0(26), BuiltInType::Variant},
    {Ns0(27), BuiltInType::Variant},
    {Ns0(22), BuiltInType::ExtensionObject},
    {Ns0(296), BuiltInType::ExtensionObject},
    {NodeIdNumeric_t(1, 11), BuiltInType::ExtensionObject},
    {NodeIdNumeric_t(1, 10), BuiltInType::Int32},
    {NodeIdNumeric_t(1, 99), BuiltInType::Null},
  };
  for (const auto& [id, expected] : cases)
  {
    EXPECT_EQ(expected, AddressSpaceUtilities_t::BuiltInTypeOf(id, *space)) << id.ToString();
  }
}

TEST(DataTypes, ChildTestEndsOnALoopInTheTypeTree)
{
  auto space = MakeTestSpace();
  Status_t status;
  space->CreateDataType(NodeIdNumeric_t(1, 1), status);
  space->CreateDataType(NodeIdNumeric_t(1, 2), status);
  // The two types are each other's supertype. The child test must stop on the repeat and answer
  // false instead of looping forever.
  space->FindNode(NodeIdNumeric_t(1, 1), status)
    ->ReferencesCreateReference(Ns0(45), NodeIdNumeric_t(1, 2), true, status);
  space->FindNode(NodeIdNumeric_t(1, 2), status)
    ->ReferencesCreateReference(Ns0(45), NodeIdNumeric_t(1, 1), true, status);
  EXPECT_FALSE(AddressSpaceUtilities_t::IsDataTypeAaChildOfB(NodeIdNumeric_t(1, 1), Ns0(24), *space));
}

TEST(UniqueIdentifiers, FreeNonZeroNeverRepeatedAndRepeatableWithASeed)
{
  // Each draw builds a fresh space, seeds it and takes 2000 identifiers in namespace 1. The space
  // is returned through the reference so it lives on after the call.
  auto draw = [](uint64_t seed, IntrusivePtr_t<IAddressSpace_t>& space) {
    Status_t status;
    space = IServerCore_t::CreateAddressSpace(status);
    space->SeedNumericIdentifiers(seed);
    std::vector<uint32_t> ids;
    for (int i = 0; i < 2000; ++i)
    {
      ids.push_back(AddressSpaceUtilities_t::GenerateUniqueNumericIdentifier(1, space));
    }
    return ids;
  };
  IntrusivePtr_t<IAddressSpace_t> first, second;
  auto ids = draw(7, first);
  // The same seed must give the same sequence of identifiers.
  EXPECT_EQ(ids, draw(7, second));
  std::set<uint32_t> distinct(ids.begin(), ids.end());
  EXPECT_EQ(ids.size(), distinct.size());
  // No identifier repeats, and 0 is never handed out.
  EXPECT_EQ(0u, distinct.count(0));
  // Not consecutive.
  size_t consecutive = 0;
  for (size_t i = 1; i < ids.size(); ++i)
  {
    // Counts neighbours that differ by exactly one; fewer than 5 such pairs in 2000 shows ids are
    // not handed out in sequence.
    consecutive += ids[i] == ids[i - 1] + 1;
  }
  EXPECT_LT(consecutive, 5u);

  // An id a node already has is never handed out: occupy what seed 11 gives first.
  auto probe = draw(11, first);
  Status_t status;
  auto space = IServerCore_t::CreateAddressSpace(status);
  for (size_t i = 0; i < 50; ++i)
  {
    space->CreateObject(NodeIdNumeric_t(1, probe[i]), status);
  }
  space->SeedNumericIdentifiers(11);
  for (size_t i = 0; i < 50; ++i)
  {
    uint32_t id = AddressSpaceUtilities_t::GenerateUniqueNumericIdentifier(1, space);
    EXPECT_FALSE(space->FindNode(NodeIdNumeric_t(1, id), status).is_set()) << id;
  }
  // Other namespaces, 65535 included, are independent and accepted.
  EXPECT_NE(0u, AddressSpaceUtilities_t::GenerateUniqueNumericIdentifier(65535, space));
  // Without a space the generator returns 0.
  EXPECT_EQ(0u, AddressSpaceUtilities_t::GenerateUniqueNumericIdentifier(1, IntrusivePtr_t<IAddressSpace_t>()));
}

} // namespace
