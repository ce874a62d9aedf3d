// Node deletion (only ever into the project's namespaces) and explicit references with their mirror.
#include "support/CompilerFixture.h"
#include "support/ModelReferences.h"

#include "tree/VezavuvoDado.h"

#include "uasdk/Method_t.h"

#include <algorithm>

using namespace testfiles;
using namespace uasdk;

namespace {

Reference MakeReference(const std::string& type, const std::string& target, const std::string& targetNs,
                        NodeIdType targetKind, bool inverse)
{
  const xml_schema::qname typeName(kUA, type);
  const xml_schema::qname targetName(targetNs, target);
  Reference reference(typeName, typeName, 0, targetName, targetName, static_cast<int>(targetKind));
  reference.IsInverse(inverse);
  return reference;
}

} // namespace

TEST_F(CompilerTest, DeleteNodeRemovesItsUserSubtreeAndNothingStandard)
{
  ObjectTypeDesign type = UserNode<ObjectTypeDesign>("PumpType");
  ASSERT_TRUE(compiler->CreateNode(&type, NodeTypeObjectType, "58", kUA, NodeIdTypeNumeric));
  // The model holds the subtype (by its base type) and the type's children.
  ObjectTypeDesign subtype = UserNode<ObjectTypeDesign>("BigPumpType");
  OPCUtils::SetBaseType(&subtype, "PumpType", kUser, NodeIdTypeString);
  ASSERT_TRUE(compiler->CreateNode(&subtype, NodeTypeObjectType, "PumpType", kUser, NodeIdTypeString));
  holder->ObjectType().push_back(subtype);
  VariableDesign speed = UserNode<VariableDesign>("Speed");
  OPCUtils::SetDataType(&speed, "11", kUA, NodeIdTypeNumeric);
  OPCUtils::SetTypeDef(&speed, "63", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(compiler->CreateNode(&speed, NodeTypeChildVariable, "PumpType", kUser, NodeIdTypeString));
  MethodDesign start = UserNode<MethodDesign>("Start");
  ASSERT_TRUE(compiler->CreateNode(&start, NodeTypeChildMethod, "PumpType", kUser, NodeIdTypeString));
  type.Children(ListOfChildren());
  type.Children()->Variable().push_back(speed);
  type.Children()->Method().push_back(start);
  Status_t status;
  auto method = Method_t::Get(Find("ns=1;s=Start"), mgr->addressSpace, status);
  const NodeId_t inputArguments = *method->InputArguments()->NodeId();

  // A cycle of user references (Speed --HasComponent--> PumpType) and a HasComponent into the
  // standard namespace (PumpType --HasComponent--> Server, i=2253).
  Find("ns=1;s=Speed")->ReferencesCreateReference(*Find("i=47")->NodeId(), UserId("PumpType"), false, status);
  ASSERT_TRUE(status.IsGood());
  ASSERT_TRUE(compiler->CreateReference(47, "2253", 0, NodeIdTypeNumeric, "PumpType", 1, NodeIdTypeString));
  const uint32_t baseReferences = Find("i=58")->ReferencesCount();

  ASSERT_TRUE(compiler->DeleteNode(&type));
  for (const char* gone : {"ns=1;s=PumpType", "ns=1;s=BigPumpType", "ns=1;s=Speed", "ns=1;s=Start"})
    EXPECT_FALSE(Find(gone).is_set()) << gone;
  EXPECT_FALSE(mgr->addressSpace->FindNode(inputArguments, status).is_set());
  ASSERT_TRUE(Find("i=2253").is_set()); // the standard node stays, without the reference to it
  for (const auto& target : Targets(Find("i=2253"), 47, false))
    EXPECT_NE("ns=1;s=PumpType", target);
  EXPECT_EQ(baseReferences - 1, Find("i=58")->ReferencesCount()); // BaseObjectType lost its HasSubtype only

  // A saved file holds no reference to a deleted node.
  ObjectDesign pump = UserNode<ObjectDesign>("Pump");
  OPCUtils::SetTypeDef(&pump, "58", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(compiler->CreateNode(&pump, NodeTypeObject, "", "", NodeIdTypeNotSet));
  const std::string path = NewScratchFolder("delete") + "/project.xml";
  ASSERT_TRUE(compiler->SaveToFile(path.c_str(), false));
  const std::string text = ReadFile(path);
  EXPECT_EQ(std::string::npos, text.find("PumpType"));
  EXPECT_EQ(std::string::npos, text.find("s=Speed"));

  // Standard nodes and unknown nodes are refused.
  ObjectTypeDesign baseObjectType;
  baseObjectType.StringId("58");
  baseObjectType.NodeIdType(NodeIdTypeNumeric);
  baseObjectType.SymbolicName(xml_schema::qname(kUA, "BaseObjectType"));
  EXPECT_FALSE(compiler->DeleteNode(&baseObjectType));
  EXPECT_TRUE(Find("i=58").is_set());
  EXPECT_FALSE(compiler->DeleteNode(&type)); // already gone
}

// Deleting a node takes what leaves the model with it (its model children, a type's model
// subtypes); nodes it only links to stay, in the address space and in the next save.
TEST_F(CompilerTest, DeleteNodeLeavesTheNodesItOnlyLinksTo)
{
  auto create = [&](NodeDesign& node, NodeType kind, const std::string& parent, const std::string& parentNs) {
    const NodeIdType parentKind = parent.empty()    ? NodeIdTypeNotSet
                                  : parentNs == kUA ? NodeIdTypeNumeric
                                                    : NodeIdTypeString;
    return compiler->CreateNode(&node, kind, parent, parentNs, parentKind);
  };
  // Line (with its model child Level) links by HasComponent to the top-level Tank and by
  // HasProperty to Tank's property Volume; LineType (with its model subtype FastLineType) links by
  // HasSubtype to TankType and by HasComponent to Tank.
  ObjectDesign tank = UserNode<ObjectDesign>("Tank");
  OPCUtils::SetTypeDef(&tank, "58", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(create(tank, NodeTypeObject, "", ""));
  PropertyDesign volume = UserNode<PropertyDesign>("Volume");
  OPCUtils::SetDataType(&volume, "11", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(create(volume, NodeTypeChildProperty, "Tank", kUser));
  tank.Children(ListOfChildren());
  tank.Children()->Property().push_back(volume);
  ObjectDesign line = UserNode<ObjectDesign>("Line");
  OPCUtils::SetTypeDef(&line, "58", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(create(line, NodeTypeObject, "", ""));
  VariableDesign level = UserNode<VariableDesign>("Level");
  OPCUtils::SetDataType(&level, "11", kUA, NodeIdTypeNumeric);
  OPCUtils::SetTypeDef(&level, "63", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(create(level, NodeTypeChildVariable, "Line", kUser));
  line.Children(ListOfChildren());
  line.Children()->Variable().push_back(level);
  ASSERT_TRUE(compiler->CreateReference(47, "Tank", 1, NodeIdTypeString, "Line", 1, NodeIdTypeString));
  ASSERT_TRUE(compiler->CreateReference(46, "Volume", 1, NodeIdTypeString, "Line", 1, NodeIdTypeString));

  ObjectTypeDesign tankType = UserNode<ObjectTypeDesign>("TankType");
  OPCUtils::SetBaseType(&tankType, "58", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(create(tankType, NodeTypeObjectType, "58", kUA));
  ObjectTypeDesign lineType = UserNode<ObjectTypeDesign>("LineType");
  OPCUtils::SetBaseType(&lineType, "58", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(create(lineType, NodeTypeObjectType, "58", kUA));
  ObjectTypeDesign fastLineType = UserNode<ObjectTypeDesign>("FastLineType");
  OPCUtils::SetBaseType(&fastLineType, "LineType", kUser, NodeIdTypeString);
  ASSERT_TRUE(create(fastLineType, NodeTypeObjectType, "LineType", kUser));
  ASSERT_TRUE(compiler->CreateReference(45, "TankType", 1, NodeIdTypeString, "LineType", 1, NodeIdTypeString));
  ASSERT_TRUE(compiler->CreateReference(47, "Tank", 1, NodeIdTypeString, "LineType", 1, NodeIdTypeString));
  for (ObjectTypeDesign* type : {&tankType, &lineType, &fastLineType})
    holder->ObjectType().push_back(*type);
  holder->Object().push_back(tank);
  holder->Object().push_back(line);

  ASSERT_TRUE(compiler->DeleteNode(&holder->Object()[1]));
  EXPECT_FALSE(Find("ns=1;s=Line").is_set());
  EXPECT_FALSE(Find("ns=1;s=Level").is_set());
  ASSERT_TRUE(compiler->DeleteNode(&holder->ObjectType()[1]));
  EXPECT_FALSE(Find("ns=1;s=LineType").is_set());
  EXPECT_FALSE(Find("ns=1;s=FastLineType").is_set());
  for (const char* kept : {"ns=1;s=Tank", "ns=1;s=Volume", "ns=1;s=TankType"})
    EXPECT_TRUE(Find(kept).is_set()) << kept;
  // The kept nodes lose only the references from the deleted ones.
  EXPECT_EQ(std::vector<std::string>{"i=58"}, Targets(Find("ns=1;s=TankType"), 45, false));
  EXPECT_TRUE(Targets(Find("ns=1;s=Tank"), 47, false).empty());
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=Tank"}, Targets(Find("ns=1;s=Volume"), 46, false));

  holder->Object().pop_back();
  holder->ObjectType().erase(holder->ObjectType().begin() + 1, holder->ObjectType().end());
  const std::string path = NewScratchFolder("delete-linked") + "/project.xml";
  ASSERT_TRUE(compiler->SaveToFile(path.c_str(), false));
  const std::string text = ReadFile(path);
  for (const char* kept : {"ns=1;s=Tank\"", "ns=1;s=Volume\"", "ns=1;s=TankType\""})
    EXPECT_NE(std::string::npos, text.find(kept)) << kept;
  for (const char* gone : {"s=Line", "s=Level", "LineType"})
    EXPECT_EQ(std::string::npos, text.find(gone)) << gone;
}

TEST_F(CompilerTest, ExplicitReferencesWithTheirMirror)
{
  ObjectDesign a = UserNode<ObjectDesign>("A");
  a.StringId("5001");
  a.NodeIdType(NodeIdTypeNumeric);
  OPCUtils::SetTypeDef(&a, "58", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(compiler->CreateNode(&a, NodeTypeObject, "", "", NodeIdTypeNotSet));
  ObjectDesign b = UserNode<ObjectDesign>("B");
  OPCUtils::SetTypeDef(&b, "58", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(compiler->CreateNode(&b, NodeTypeObject, "", "", NodeIdTypeNotSet));
  holder->Object().push_back(a);
  holder->Object().push_back(b);
  ObjectDesign& modelA = holder->Object()[0];
  ObjectDesign& modelB = holder->Object()[1];
  const auto nodeA = Find("ns=1;i=5001");
  const auto nodeB = Find("ns=1;s=B");

  Reference organizes = MakeReference("35", "B", kUser, NodeIdTypeString, false);
  ASSERT_TRUE(compiler->CreateExplicitReference(&modelA, &organizes, nullptr, true));
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=B"}, Targets(nodeA, 35));
  EXPECT_EQ((std::vector<std::string>{"i=85", "ns=1;i=5001"}), Targets(nodeB, 35, false));
  bool mirrored = false;
  for (const Reference& reference : modelB.References()->Reference())
    mirrored = mirrored || (OPCUtils::GetStringFromQName(reference.TargetId()) == "5001" && reference.IsInverse());
  EXPECT_TRUE(mirrored);

  // Update: the new reference stands before the old one goes; a new one that cannot be made
  // leaves the old one.
  Reference hasComponent = MakeReference("47", "B", kUser, NodeIdTypeString, false);
  ASSERT_TRUE(compiler->UpdateReference(&modelA, &organizes, &hasComponent, nullptr));
  EXPECT_TRUE(Targets(nodeA, 35).empty());
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=B"}, Targets(nodeA, 47));
  EXPECT_EQ(std::vector<std::string>{"ns=1;i=5001"}, Targets(nodeB, 47, false));
  Reference broken = MakeReference("47", "Nowhere", kUser, NodeIdTypeString, false);
  EXPECT_FALSE(compiler->UpdateReference(&modelA, &hasComponent, &broken, nullptr));
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=B"}, Targets(nodeA, 47));
  EXPECT_TRUE(compiler->UpdateReference(&modelA, &hasComponent, &hasComponent, nullptr)); // unchanged

  // Delete matches type, target and direction exactly; nothing matched answers false.
  Reference wrongDirection = MakeReference("47", "B", kUser, NodeIdTypeString, true);
  EXPECT_FALSE(compiler->DeleteExplicitReference(&modelA, &wrongDirection, nullptr, nullptr));
  Reference wrongType = MakeReference("35", "B", kUser, NodeIdTypeString, false);
  EXPECT_FALSE(compiler->DeleteExplicitReference(&modelA, &wrongType, nullptr, nullptr));
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=B"}, Targets(nodeA, 47));
  NodeDesign* target = nullptr;
  ASSERT_TRUE(compiler->DeleteExplicitReference(&modelA, &hasComponent, nullptr, &target));
  EXPECT_EQ(&modelB, target);
  EXPECT_TRUE(Targets(nodeA, 47).empty());
  EXPECT_TRUE(Targets(nodeB, 47, false).empty());
  EXPECT_FALSE(compiler->DeleteExplicitReference(&modelA, &hasComponent, nullptr, nullptr));

  // Without reverse only the source gets the reference; a reference type that is no reference type
  // or a missing target is refused.
  ASSERT_TRUE(compiler->CreateExplicitReference(&modelA, &organizes, nullptr, false));
  EXPECT_EQ((std::vector<std::string>{"i=85"}), Targets(nodeB, 35, false));
  Reference notAType = MakeReference("58", "B", kUser, NodeIdTypeString, false);
  EXPECT_FALSE(compiler->CreateExplicitReference(&modelA, &notAType, nullptr, true));
  EXPECT_FALSE(compiler->CreateExplicitReference(&modelA, &broken, nullptr, true));
}

TEST_F(CompilerTest, ExplicitReferenceOfAReferenceTypeOutsideTheBaseNamespace)
{
  // A reference type of the user's namespace, as a companion or the project file brings it.
  Status_t status;
  const NodeIdNumeric_t feedsId(1, 4001);
  auto feeds = mgr->addressSpace->CreateReferenceType(feedsId, status);
  ASSERT_TRUE(status.IsGood());
  feeds->BrowseName(IntrusivePtr_t<const QualifiedName_t>(new QualifiedName_t(1, "Feeds")));
  feeds->ReferencesCreateReference(NodeIdNumeric_t(0, 45), NodeIdNumeric_t(0, 32), true, status);
  ASSERT_TRUE(status.IsGood());
  NewObject("A");
  NewObject("B");
  ObjectDesign modelA = UserNode<ObjectDesign>("A");
  ObjectDesign modelB = UserNode<ObjectDesign>("B");
  holder->Object().push_back(modelA);
  holder->Object().push_back(modelB);

  // Other ends of the node's references of that type, in one direction.
  const auto ends = [&feedsId](const IntrusivePtr_t<INode_t>& node, bool inverse) {
    std::vector<std::string> texts;
    Status_t s;
    auto references = node->ReferencesGetConstIterator(s);
    for (auto r = references->Next(); r.is_set(); r = references->Next())
    {
      if (*r->TypeId() == feedsId && r->IsInverse() == inverse)
        texts.push_back(NodeIdText(*r->TargetNodeId()));
    }
    return texts;
  };

  const xml_schema::qname type(kUser, "4001");
  const xml_schema::qname target(kUser, "B");
  Reference reference(type, type, 0, target, target, static_cast<int>(NodeIdTypeString));
  ASSERT_TRUE(compiler->CreateExplicitReference(&holder->Object()[0], &reference, nullptr, true));
  const auto a = Find("ns=1;s=A");
  const auto b = Find("ns=1;s=B");
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=B"}, ends(a, false));
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=A"}, ends(b, true));

  // The same identifier in the base namespace names no reference type: refused, nothing removed.
  const xml_schema::qname baseType(kUA, "4001");
  Reference wrongNamespace(baseType, baseType, 0, target, target, static_cast<int>(NodeIdTypeString));
  EXPECT_FALSE(compiler->DeleteExplicitReference(&holder->Object()[0], &wrongNamespace, nullptr, nullptr));
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=B"}, ends(a, false));

  NodeDesign* other = nullptr;
  ASSERT_TRUE(compiler->DeleteExplicitReference(&holder->Object()[0], &reference, nullptr, &other));
  EXPECT_EQ(&holder->Object()[1], other);
  EXPECT_TRUE(ends(a, false).empty());
  EXPECT_TRUE(ends(b, true).empty());

  // The identities are logged with the namespace indexes they resolved to.
  EXPECT_TRUE(quiet.Has("CompilerVerozeva::CreateExplicitReference SOURCE nodeId:A nodeNS:" + std::string(kUser) +
                        " namespaceIndex:1 nodeIdType:" + std::to_string(static_cast<int>(NodeIdTypeString))));
  EXPECT_TRUE(quiet.Has("CompilerVerozeva::CreateExplicitReference REF TYPE refType:4001 refTypeNSIndex:1 "));
  EXPECT_TRUE(quiet.Has("CompilerVerozeva::DeleteExplicitReference target's opposite ref deletion result:1. "
                        "targetId:B targetNS:" +
                        std::string(kUser) + " refType:4001"));
}

// A reference type whose id is a string, a GUID or opaque is found by its full id, for creation,
// update and deletion alike.
TEST_F(CompilerTest, ExplicitReferenceTypesWithStringGuidAndOpaqueIds)
{
  NewObject("A");
  NewObject("B");
  holder->Object().push_back(UserNode<ObjectDesign>("A"));
  holder->Object().push_back(UserNode<ObjectDesign>("B"));
  ObjectDesign& modelA = holder->Object()[0];
  const auto a = Find("ns=1;s=A");
  const auto b = Find("ns=1;s=B");
  const struct
  {
    const char* id;
    NodeIdType kind;
  } cases[] = {{"ns=1;s=Feeds", NodeIdTypeString},
               {"ns=1;g=72962B91-FA75-4AE6-8D28-B404DC7DAF63", NodeIdTypeGuid},
               {"ns=1;b=AQID", NodeIdTypeOpaque}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.id);
    NodeId_t typeId;
    ASSERT_TRUE(NodeId_t::Parse(c.id, typeId));
    Status_t status;
    auto type = mgr->addressSpace->CreateReferenceType(typeId, status);
    ASSERT_TRUE(status.IsGood());
    type->ReferencesCreateReference(NodeIdNumeric_t(0, 45), NodeIdNumeric_t(0, 32), true, status);
    // The model names the type as the copy of the address space's references does.
    const xml_schema::qname typeName(kUser, VezavuvoDado::ExtractNodeId(typeId));
    const xml_schema::qname target(kUser, "B");
    Reference reference(typeName, typeName, static_cast<int>(c.kind), target, target,
                        static_cast<int>(NodeIdTypeString));
    const auto holds = [&](const IntrusivePtr_t<INode_t>& node, const NodeId_t& type, const std::string& otherEnd,
                           bool inverse) {
      Status_t s;
      auto references = node->ReferencesGetConstIterator(s);
      for (auto r = references->Next(); r.is_set(); r = references->Next())
      {
        if (*r->TypeId() == type && r->IsInverse() == inverse && NodeIdText(*r->TargetNodeId()) == otherEnd)
          return true;
      }
      return false;
    };

    ASSERT_TRUE(compiler->CreateExplicitReference(&modelA, &reference, nullptr, true));
    EXPECT_TRUE(holds(a, typeId, "ns=1;s=B", false));
    EXPECT_TRUE(holds(b, typeId, "ns=1;s=A", true));
    // Updated to Organizes and back.
    const xml_schema::qname organizesName(kUA, "35");
    Reference organizes(organizesName, organizesName, 0, target, target, static_cast<int>(NodeIdTypeString));
    ASSERT_TRUE(compiler->UpdateReference(&modelA, &reference, &organizes, nullptr));
    EXPECT_FALSE(holds(a, typeId, "ns=1;s=B", false));
    EXPECT_FALSE(holds(b, typeId, "ns=1;s=A", true));
    EXPECT_TRUE(holds(a, NodeIdNumeric_t(0, 35), "ns=1;s=B", false));
    ASSERT_TRUE(compiler->UpdateReference(&modelA, &organizes, &reference, nullptr));
    EXPECT_TRUE(holds(a, typeId, "ns=1;s=B", false));
    EXPECT_FALSE(holds(a, NodeIdNumeric_t(0, 35), "ns=1;s=B", false));
    // Deleted with its mirror.
    ASSERT_TRUE(compiler->DeleteExplicitReference(&modelA, &reference, nullptr, nullptr));
    EXPECT_FALSE(holds(a, typeId, "ns=1;s=B", false));
    EXPECT_FALSE(holds(b, typeId, "ns=1;s=A", true));
  }
}

// Updating a reference to itself makes its mirror on the target again when that is missing.
TEST_F(CompilerTest, UpdateReferenceToItselfRepairsAMissingMirror)
{
  NewObject("A");
  NewObject("B");
  holder->Object().push_back(UserNode<ObjectDesign>("A"));
  holder->Object().push_back(UserNode<ObjectDesign>("B"));
  ObjectDesign& modelA = holder->Object()[0];
  ObjectDesign& modelB = holder->Object()[1];
  const auto a = Find("ns=1;s=A");
  const auto b = Find("ns=1;s=B");
  Reference hasComponent = MakeReference("47", "B", kUser, NodeIdTypeString, false);
  ASSERT_TRUE(compiler->CreateExplicitReference(&modelA, &hasComponent, nullptr, true));

  // The mirror goes (as a file written by another tool may lack it).
  Status_t status;
  auto references = b->ReferencesGetMutableIterator(status);
  for (auto r = references->Next(); r.is_set(); r = references->Next())
  {
    if (*r->TypeId() == NodeIdNumeric_t(0, 47) && r->IsInverse())
      references->RemoveCurrent();
  }
  modelB.References().reset();
  ASSERT_TRUE(Targets(b, 47, false).empty());

  EXPECT_TRUE(compiler->UpdateReference(&modelA, &hasComponent, &hasComponent, nullptr));
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=B"}, Targets(a, 47));
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=A"}, Targets(b, 47, false));
  bool mirrored = false;
  ASSERT_TRUE(modelB.References().present()); // the target's model references are refilled
  for (const Reference& reference : modelB.References()->Reference())
    mirrored = mirrored || (OPCUtils::GetStringFromQName(reference.TargetId()) == "A" && reference.IsInverse() &&
                            OPCUtils::GetStringFromQName(reference.ReferenceType()) == "47");
  EXPECT_TRUE(mirrored);
  EXPECT_TRUE(quiet.Has("CompilerVerozeva::UpdateReference the missing reverse reference is made again. targetId:B"));

  // Made whole, it stays as it is: no reference doubled.
  const uint32_t before = a->ReferencesCount() + b->ReferencesCount();
  EXPECT_TRUE(compiler->UpdateReference(&modelA, &hasComponent, &hasComponent, nullptr));
  EXPECT_EQ(before, a->ReferencesCount() + b->ReferencesCount());
}

// A reference from a node to itself, added and deleted as the main window does it (the caller puts
// the new element at the front of the owner's list, and erases the element it holds once the
// compiler answered): the model holds exactly the address space's references after each step, and
// the element the caller holds stays in the list until it erases it.
TEST_F(CompilerTest, AReferenceOfANodeToItselfKeepsModelAndAddressSpaceInStep)
{
  ObjectTypeDesign type = UserNode<ObjectTypeDesign>("ValveType");
  ASSERT_TRUE(compiler->CreateNode(&type, NodeTypeObjectType, "58", kUA, NodeIdTypeNumeric));
  PropertyDesign opening = UserNode<PropertyDesign>("Opening");
  OPCUtils::SetDataType(&opening, "11", kUA, NodeIdTypeNumeric);
  OPCUtils::SetTypeDef(&opening, "68", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(compiler->CreateNode(&opening, NodeTypeChildProperty, "ValveType", kUser, NodeIdTypeString));
  type.Children(ListOfChildren());
  type.Children()->Property().push_back(opening);
  holder->ObjectType().push_back(type);
  ObjectTypeDesign& model = holder->ObjectType().back();
  ASSERT_TRUE(compiler->UpdateNode(&model, NodeTypeObjectType)); // the model lists the property too
  const auto node = Find("ns=1;s=ValveType");
  ASSERT_EQ(modelreferences::OfSpace(node, mgr->addressSpace), modelreferences::OfModel(model));
  const std::vector<std::string> before = modelreferences::OfModel(model);

  for (const bool inverse : {false, true})
  {
    SCOPED_TRACE(inverse ? "inverse" : "forward");
    Reference self = MakeReference("35", "ValveType", kUser, NodeIdTypeString, inverse);
    ASSERT_TRUE(compiler->CreateExplicitReference(&model, &self, nullptr, true));
    auto& list = model.References()->Reference();
    list.insert(list.begin(), self);
    Reference* held = &list.front();
    EXPECT_EQ(modelreferences::OfSpace(node, mgr->addressSpace), modelreferences::OfModel(model));
    EXPECT_EQ(before.size() + 2, model.References()->Reference().size());

    ASSERT_TRUE(compiler->DeleteExplicitReference(&model, held, nullptr, nullptr));
    auto& now = model.References()->Reference();
    const auto at = std::find_if(now.begin(), now.end(), [held](const Reference& r) { return &r == held; });
    ASSERT_TRUE(at != now.end()) << "the element the caller holds went with the compiler's work";
    now.erase(at);
    EXPECT_EQ(modelreferences::OfSpace(node, mgr->addressSpace), modelreferences::OfModel(model));
    EXPECT_EQ(before, modelreferences::OfModel(model));
  }
}

// After a Delete no model node keeps a reference to a deleted node: neither the owner (whose model
// lists its children once it was updated or read from a file) nor a node with an explicit
// reference to it, nor a reference to a node deleted with it.
TEST_F(CompilerTest, DeleteLeavesNoModelReferenceToADeletedNode)
{
  ObjectTypeDesign type = UserNode<ObjectTypeDesign>("TankType");
  ASSERT_TRUE(compiler->CreateNode(&type, NodeTypeObjectType, "58", kUA, NodeIdTypeNumeric));
  ObjectDesign level = UserNode<ObjectDesign>("Level");
  OPCUtils::SetTypeDef(&level, "58", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(compiler->CreateNode(&level, NodeTypeChildObject, "TankType", kUser, NodeIdTypeString));
  VariableDesign height = UserNode<VariableDesign>("Height");
  OPCUtils::SetDataType(&height, "11", kUA, NodeIdTypeNumeric);
  OPCUtils::SetTypeDef(&height, "63", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(compiler->CreateNode(&height, NodeTypeChildVariable, "Level", kUser, NodeIdTypeString));
  level.Children(ListOfChildren());
  level.Children()->Variable().push_back(height);
  type.Children(ListOfChildren());
  type.Children()->Object().push_back(level);
  holder->ObjectType().push_back(type);
  ObjectTypeDesign& modelType = holder->ObjectType().back();
  ObjectDesign& modelLevel = modelType.Children()->Object().front();
  ASSERT_TRUE(compiler->UpdateNode(&modelType, NodeTypeObjectType));

  // An object elsewhere with references to the child and to the child's own variable.
  ObjectDesign gauge = UserNode<ObjectDesign>("Gauge");
  OPCUtils::SetTypeDef(&gauge, "58", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(compiler->CreateNode(&gauge, NodeTypeObject, "", "", NodeIdTypeNotSet));
  holder->Object().push_back(gauge);
  ObjectDesign& modelGauge = holder->Object().back();
  for (const char* target : {"Level", "Height"})
  {
    Reference organizes = MakeReference("35", target, kUser, NodeIdTypeString, false);
    ASSERT_TRUE(compiler->CreateExplicitReference(&modelGauge, &organizes, nullptr, true));
    modelGauge.References()->Reference().push_back(organizes);
  }
  const auto names = [](const NodeDesign& node) {
    std::vector<std::string> targets;
    for (const Reference& reference : node.References()->Reference())
      targets.push_back(OPCUtils::GetStringFromQName(reference.TargetId()));
    return targets;
  };
  const std::vector<std::string> listed = names(modelType);
  ASSERT_EQ(1, std::count(listed.begin(), listed.end(), "Level"));

  ASSERT_TRUE(compiler->DeleteNode(&modelLevel));
  for (const NodeDesign* node :
       {static_cast<const NodeDesign*>(&modelType), static_cast<const NodeDesign*>(&modelGauge)})
  {
    const std::vector<std::string> targets = names(*node);
    EXPECT_EQ(0, std::count(targets.begin(), targets.end(), "Level")) << OPCUtils::GetStringId(node);
    EXPECT_EQ(0, std::count(targets.begin(), targets.end(), "Height")) << OPCUtils::GetStringId(node);
  }
  EXPECT_EQ(modelreferences::OfSpace(Find("ns=1;s=TankType"), mgr->addressSpace), modelreferences::OfModel(modelType));
  EXPECT_EQ(modelreferences::OfSpace(Find("ns=1;s=Gauge"), mgr->addressSpace), modelreferences::OfModel(modelGauge));
}
