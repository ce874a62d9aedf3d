// Node creation for every kind the editor adds, and creations that fail part way.
#include "support/CompilerFixture.h"

#include "uasdk/Method_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/ValueCodec_t.h"

using namespace uasdk;

namespace {

// Searches the design element's own reference list (the model side, not the address space) for an
// entry whose reference type text, target text and direction all match. An element with no
// References block answers false. For example, after pump is created, HasReference(pump, "35",
// "85", true) finds the inverse entry to the Objects folder.
bool HasReference(const NodeDesign& node, const std::string& type, const std::string& target, bool inverse)
{
  if (!node.References().present())
    return false;
  for (const Reference& reference : node.References()->Reference())
  {
    // Type and target are compared as the text GetStringFromQName returns for each qualified name,
    // and the direction must equal inverse exactly; the first match returns.
    if (OPCUtils::GetStringFromQName(reference.ReferenceType()) == type &&
        OPCUtils::GetStringFromQName(reference.TargetId()) == target && reference.IsInverse() == inverse)
      return true;
  }
  return false;
}

} // namespace

// Each creation is checked in the address space through Find and Targets and, where HasReference
// is used, in the design element passed in, which CreateNode is expected to fill with the
// references it made.
TEST_F(CompilerTest, CreateNodeForEveryKindTheEditorAdds)
{
  ObjectTypeDesign pumpType = UserNode<ObjectTypeDesign>("PumpType");
  // For a type, the parent argument names its base type, here "58" in kUA with a numeric id; the
  // new node's id comes from UserNode's string id, so it is found as ns=1;s=PumpType.
  ASSERT_TRUE(compiler->CreateNode(&pumpType, NodeTypeObjectType, "58", kUA, NodeIdTypeNumeric));
  EXPECT_EQ(std::vector<std::string>{"i=58"}, Targets(Find("ns=1;s=PumpType"), 45, false));
  // The inverse entry in pumpType itself shows CreateNode wrote the reference back into the
  // element as well as into the node.
  EXPECT_TRUE(HasReference(pumpType, "45", "58", true));

  VariableDesign speed = UserNode<VariableDesign>("Speed");
  OPCUtils::SetDataType(&speed, "11", kUA, NodeIdTypeNumeric);
  OPCUtils::SetTypeDef(&speed, "63", kUA, NodeIdTypeNumeric);
  // A child's parent is named by its string id in kUser; the checks read it back as ns=1, so kUser
  // resolves to namespace index 1 here.
  ASSERT_TRUE(compiler->CreateNode(&speed, NodeTypeChildVariable, "PumpType", kUser, NodeIdTypeString));
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=Speed"}, Targets(Find("ns=1;s=PumpType"), 47));

  // A property: HasProperty from its owner, never HasComponent; one type definition, PropertyType,
  // which gains no reference to it.
  PropertyDesign limit = UserNode<PropertyDesign>("Limit");
  OPCUtils::SetDataType(&limit, "11", kUA, NodeIdTypeNumeric);
  OPCUtils::SetTypeDef(&limit, "68", kUA, NodeIdTypeNumeric);
  // Counted before creation, so the later equality shows the standard PropertyType node gained no
  // reference from the new property.
  const uint32_t propertyTypeReferences = Find("i=68")->ReferencesCount();
  ASSERT_TRUE(compiler->CreateNode(&limit, NodeTypeChildProperty, "PumpType", kUser, NodeIdTypeString));
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=Limit"}, Targets(Find("ns=1;s=PumpType"), 46));
  // Rechecked after the property exists: Speed must still be the only HasComponent target, so the
  // property was not also put under 47.
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=Speed"}, Targets(Find("ns=1;s=PumpType"), 47));
  EXPECT_EQ(std::vector<std::string>{"i=68"}, Targets(Find("ns=1;s=Limit"), 40));
  EXPECT_EQ(propertyTypeReferences, Find("i=68")->ReferencesCount());
  EXPECT_TRUE(HasReference(limit, "46", "PumpType", true));
  EXPECT_TRUE(HasReference(limit, "40", "68", false));

  // Methods: executable unless NonExecutable is true; both argument properties made.
  MethodDesign start = UserNode<MethodDesign>("Start");
  ASSERT_TRUE(compiler->CreateNode(&start, NodeTypeChildMethod, "PumpType", kUser, NodeIdTypeString));
  // One status is reused for both Method_t::Get calls; only the handle and the Executable flag are
  // asserted.
  Status_t status;
  auto startHandle = Method_t::Get(Find("ns=1;s=Start"), mgr->addressSpace, status);
  ASSERT_TRUE(startHandle.is_set());
  EXPECT_TRUE(startHandle->GetMethodNode()->Executable());
  // Both argument properties exist although the element set neither InputArguments nor
  // OutputArguments.
  EXPECT_TRUE(startHandle->InputArguments().is_set());
  EXPECT_TRUE(startHandle->OutputArguments().is_set());
  MethodDesign stop = UserNode<MethodDesign>("Stop");
  stop.NonExecutable(true);
  ASSERT_TRUE(compiler->CreateNode(&stop, NodeTypeChildMethod, "PumpType", kUser, NodeIdTypeString));
  EXPECT_FALSE(Method_t::Get(Find("ns=1;s=Stop"), mgr->addressSpace, status)->GetMethodNode()->Executable());

  // A top-level object: organized by the Objects folder, no HasComponent, its type definition.
  ObjectDesign pump = UserNode<ObjectDesign>("Pump1");
  OPCUtils::SetTypeDef(&pump, "PumpType", kUser, NodeIdTypeString);
  // An empty parent with NodeIdTypeNotSet asks for a top-level object, which the Objects folder
  // (i=85) organizes instead of a HasComponent parent.
  ASSERT_TRUE(compiler->CreateNode(&pump, NodeTypeObject, "", "", NodeIdTypeNotSet));
  EXPECT_EQ(std::vector<std::string>{"i=85"}, Targets(Find("ns=1;s=Pump1"), 35, false));
  EXPECT_TRUE(Targets(Find("ns=1;s=Pump1"), 47, false).empty());
  // The type definition may be a user type named by string id, not only a standard one.
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=PumpType"}, Targets(Find("ns=1;s=Pump1"), 40));
  EXPECT_TRUE(HasReference(pump, "35", "85", true));
  ObjectDesign motor = UserNode<ObjectDesign>("Motor");
  OPCUtils::SetTypeDef(&motor, "58", kUA, NodeIdTypeNumeric);
  // The parent of a child object may be an instance, here Pump1, rather than a type.
  ASSERT_TRUE(compiler->CreateNode(&motor, NodeTypeChildObject, "Pump1", kUser, NodeIdTypeString));
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=Motor"}, Targets(Find("ns=1;s=Pump1"), 47));

  // A variable type with its data type and default value.
  VariableTypeDesign levelType = UserNode<VariableTypeDesign>("LevelType");
  OPCUtils::SetDataType(&levelType, "11", kUA, NodeIdTypeNumeric);
  // DefaultValueIsNull is cleared so the text default is used; with data type i=11, "3.5" must
  // encode back to the same text.
  levelType.DefaultValueIsNull(false);
  levelType.DefaultValueString("3.5");
  // For a variable type, the parent "63" is its base type.
  ASSERT_TRUE(compiler->CreateNode(&levelType, NodeTypeVariableType, "63", kUA, NodeIdTypeNumeric));
  auto level = AddressSpaceUtilities_t::NodeDownCast<IVariableTypeNode_t>(Find("ns=1;s=LevelType"));
  EXPECT_EQ("i=11", NodeIdText(*level->DataType()));
  EXPECT_EQ("3.5", ValueCodec_t::Encode(*level->Value()->Value()));
  EXPECT_EQ(std::vector<std::string>{"i=63"}, Targets(level, 45, false));
  VariableTypeDesign untyped = UserNode<VariableTypeDesign>("UntypedType");
  // Neither a data type nor a default is required for a variable type to be created.
  EXPECT_TRUE(compiler->CreateNode(&untyped, NodeTypeVariableType, "63", kUA, NodeIdTypeNumeric));
}

// Every failing case is checked against the same baselines taken after Owner exists: node count,
// absence of ns=1;s=Bad and Owner's reference count. A creation that stops part way must therefore
// remove whatever it already added.
TEST_F(CompilerTest, CreationThatFailsLeavesTheAddressSpaceAsBefore)
{
  ObjectTypeDesign owner = UserNode<ObjectTypeDesign>("Owner");
  ASSERT_TRUE(compiler->CreateNode(&owner, NodeTypeObjectType, "58", kUA, NodeIdTypeNumeric));
  const uint32_t count = mgr->addressSpace->NodeCount();
  const uint32_t ownerReferences = Find("ns=1;s=Owner")->ReferencesCount();

  // All bad elements share the id "Bad", so one Find checks every case; a case can only pass if
  // the one before it freed that id.
  MethodDesign badArguments = UserNode<MethodDesign>("Bad");
  badArguments.InputArguments(ListOfArguments());
  Parameter parameter;
  parameter.Name("x");
  // The argument's data type names a node that does not exist, so the method fails while making
  // its argument property.
  OPCUtils::SetDataType(&parameter, "Nowhere", kUser, NodeIdTypeString);
  badArguments.InputArguments()->Argument().push_back(parameter);
  VariableTypeDesign badDataType = UserNode<VariableTypeDesign>("Bad");
  OPCUtils::SetDataType(&badDataType, "58", kUA, NodeIdTypeNumeric); // an object type, no data type
  VariableTypeDesign badValue = UserNode<VariableTypeDesign>("Bad");
  OPCUtils::SetDataType(&badValue, "6", kUA, NodeIdTypeNumeric);
  badValue.DefaultValueIsNull(false);
  // "six" cannot be read as a value of data type i=6, so the default is refused.
  badValue.DefaultValueString("six");
  // orphan has no type definition; its case fails because the parent "Missing" does not exist.
  ObjectDesign orphan = UserNode<ObjectDesign>("Bad");
  VariableDesign badVariable = UserNode<VariableDesign>("Bad");
  OPCUtils::SetDataType(&badVariable, "6", kUA, NodeIdTypeNumeric);
  PropertyDesign orphanProperty = UserNode<PropertyDesign>("Bad");
  OPCUtils::SetDataType(&orphanProperty, "6", kUA, NodeIdTypeNumeric);
  // badBase names no base of its own; its case fails through the parent "424242", which names no
  // node.
  ObjectTypeDesign badBase = UserNode<ObjectTypeDesign>("Bad");

  struct Case
  {
    const char* what;
    NodeDesign* node;
    NodeType kind;
    std::string parent;
    std::string parentNs;
    NodeIdType parentKind;
  } cases[] = {
    {"method argument without data type", &badArguments, NodeTypeChildMethod, "Owner", kUser, NodeIdTypeString},
    {"variable type with an object type as data type", &badDataType, NodeTypeVariableType, "63", kUA,
     NodeIdTypeNumeric},
    {"variable type with a refused default", &badValue, NodeTypeVariableType, "63", kUA, NodeIdTypeNumeric},
    {"child object whose parent is missing", &orphan, NodeTypeChildObject, "Missing", kUser, NodeIdTypeString},
    {"variable whose parent is missing", &badVariable, NodeTypeChildVariable, "Missing", kUser, NodeIdTypeString},
    {"property whose parent is missing", &orphanProperty, NodeTypeChildProperty, "Missing", kUser, NodeIdTypeString},
    {"object type whose base is missing", &badBase, NodeTypeObjectType, "424242", kUA, NodeIdTypeNumeric},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(compiler->CreateNode(c.node, c.kind, c.parent, c.parentNs, c.parentKind));
    EXPECT_EQ(count, mgr->addressSpace->NodeCount());
    EXPECT_FALSE(Find("ns=1;s=Bad").is_set()); // the id is free again
    // The method case would have hung its node under Owner; the unchanged count shows that link
    // went too.
    EXPECT_EQ(ownerReferences, Find("ns=1;s=Owner")->ReferencesCount());
  }

  // A reference type is not created.
  ReferenceTypeDesign referenceType = UserNode<ReferenceTypeDesign>("Bad");
  // A reference type answers false, while the kinds below throw.
  EXPECT_FALSE(compiler->CreateNode(&referenceType, NodeTypeReferenceType, "33", kUA, NodeIdTypeNumeric));
  EXPECT_EQ(count, mgr->addressSpace->NodeCount());

  // Kinds that are no node raise; an id in use raises with the creation's message.
  for (NodeType kind : {NodeTypeStructDataType, NodeTypeRoot, NodeTypeChildrenRoot})
  {
    try
    {
      // These kinds throw a std::string rather than answer false; the full text is pinned, with
      // NodeTypeToString supplying the kind's name.
      compiler->CreateNode(&orphan, kind, "", "", NodeIdTypeNotSet);
      ADD_FAILURE() << "no error raised";
    }
    catch (const std::string& error)
    {
      EXPECT_EQ("ERROR CompilerVerozeva::CreateNode Failed to create node. NodeType:" +
                  OPCUtils::NodeTypeToString(kind) + " not handled.",
                error);
    }
  }
  // twin reuses Owner's id; the thrown text names the CreateObjectType step, and only that
  // substring is required because the message carries more.
  ObjectTypeDesign twin = UserNode<ObjectTypeDesign>("Owner");
  try
  {
    compiler->CreateNode(&twin, NodeTypeObjectType, "58", kUA, NodeIdTypeNumeric);
    ADD_FAILURE() << "no error raised";
  }
  catch (const std::string& error)
  {
    EXPECT_NE(std::string::npos,
              error.find("CompilerVerozeva::CreateNode m_addressSpace->CreateObjectType NodeId:Owner"));
  }
  // Even the throwing case leaves the node count unchanged.
  EXPECT_EQ(count, mgr->addressSpace->NodeCount());
}

// A node made below a type (directly or below a child of it) is an instance declaration: it gets a
// modelling rule, Mandatory unless its element names another; a node below an instance, such as
// the copies a type change makes, gets none, whatever its element says.
TEST_F(CompilerTest, NewChildrenOfTypesAreMandatoryAndChildrenOfInstancesHaveNoRule)
{
  ObjectTypeDesign pumpType = UserNode<ObjectTypeDesign>("PumpType");
  ASSERT_TRUE(compiler->CreateNode(&pumpType, NodeTypeObjectType, "58", kUA, NodeIdTypeNumeric));
  VariableTypeDesign flowType = UserNode<VariableTypeDesign>("FlowType");
  ASSERT_TRUE(compiler->CreateNode(&flowType, NodeTypeVariableType, "63", kUA, NodeIdTypeNumeric));
  ObjectDesign pump = UserNode<ObjectDesign>("Pump");
  OPCUtils::SetTypeDef(&pump, "58", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(compiler->CreateNode(&pump, NodeTypeObject, "", "", NodeIdTypeNotSet));
  // An element of the type's ordered list, held by HasOrderedComponent.
  NewObject("Lamp");
  ASSERT_TRUE(compiler->CreateReference(OpcUaId_HasOrderedComponent, "Lamp", 1, NodeIdTypeString, "PumpType", 1,
                                        NodeIdTypeString));

  // "i=78" is the rule expected for Mandatory; the Optional row expects "i=80" instead.
  const std::vector<std::string> mandatory{"i=78"};
  const std::vector<std::string> none;
  // Rows run in order, and later rows use earlier ones as parents (Motor before Current, Housing
  // before Temperature). rule is the rule the element names before creation, and expected is the
  // list of targets of reference 37.
  const struct
  {
    const char* id;
    NodeType kind;
    const char* parent;
    const char* rule; // the element's own, or none
    std::vector<std::string> expected;
  } cases[] = {
    {"Speed", NodeTypeChildVariable, "PumpType", nullptr, mandatory},
    {"Rated", NodeTypeChildProperty, "PumpType", nullptr, mandatory},
    {"Motor", NodeTypeChildObject, "PumpType", nullptr, mandatory},
    {"Start", NodeTypeChildMethod, "PumpType", nullptr, mandatory},
    {"Current", NodeTypeChildVariable, "Motor", nullptr, mandatory},
    {"Winding", NodeTypeChildProperty, "Motor", nullptr, mandatory},
    {"SignalOn", NodeTypeChildVariable, "Lamp", nullptr, mandatory},
    {"Unit", NodeTypeChildProperty, "FlowType", nullptr, mandatory},
    {"Spare", NodeTypeChildVariable, "PumpType", "Optional", {"i=80"}},
    {"Housing", NodeTypeChildObject, "Pump", nullptr, none},
    {"Temperature", NodeTypeChildVariable, "Housing", nullptr, none},
    {"Serial", NodeTypeChildProperty, "Pump", "Mandatory", none},
    {"Stop", NodeTypeChildMethod, "Pump", nullptr, none},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.id);
    std::unique_ptr<InstanceDesign> element;
    // Properties and variables share VariableDesign, so one pointer type holds both: properties
    // get type definition 68 and variables 63. The default branch only ever sees methods, since
    // the table holds no other kind.
    switch (c.kind)
    {
    case NodeTypeChildVariable:
    case NodeTypeChildProperty:
    {
      std::unique_ptr<VariableDesign> variable(c.kind == NodeTypeChildProperty
                                                 ? new PropertyDesign(UserNode<PropertyDesign>(c.id))
                                                 : new VariableDesign(UserNode<VariableDesign>(c.id)));
      OPCUtils::SetDataType(variable.get(), "11", kUA, NodeIdTypeNumeric);
      OPCUtils::SetTypeDef(variable.get(), c.kind == NodeTypeChildProperty ? "68" : "63", kUA, NodeIdTypeNumeric);
      element = std::move(variable);
      break;
    }
    case NodeTypeChildObject:
      element.reset(new ObjectDesign(UserNode<ObjectDesign>(c.id)));
      OPCUtils::SetTypeDef(element.get(), "58", kUA, NodeIdTypeNumeric);
      break;
    default:
    {
      auto* method = new MethodDesign(UserNode<MethodDesign>(c.id));
      // Empty argument lists are set on the element explicitly.
      method->InputArguments(ListOfArguments());
      method->OutputArguments(ListOfArguments());
      element.reset(method);
      break;
    }
    }
    // Only Spare and Serial name a rule; Serial's Mandatory is expected to be dropped because its
    // parent Pump is an instance.
    if (c.rule)
      element->ModellingRule(ModellingRule(c.rule));
    ASSERT_TRUE(compiler->CreateNode(element.get(), c.kind, c.parent, kUser, NodeIdTypeString));
    const auto node = Find("ns=1;s=" + std::string(c.id));
    EXPECT_EQ(c.expected, Targets(node, 37));
    // The model lists what the address space holds, and the element names no rule the node lacks.
    EXPECT_EQ(!c.expected.empty(), HasReference(*element, "37", c.expected.empty() ? "" : c.expected[0].substr(2),
                                                false));
    if (c.expected.empty())
    {
      // The element's own ModellingRule field is cleared too, which drops Serial's "Mandatory".
      EXPECT_FALSE(element->ModellingRule().present());
    }
    // An update keeps the rule as it is.
    ASSERT_TRUE(compiler->UpdateNode(element.get(), c.kind));
    EXPECT_EQ(c.expected, Targets(node, 37));
  }
  // No message containing this text was recorded in quiet over any of the creations.
  EXPECT_FALSE(quiet.Has("could not be found!!"));
}
