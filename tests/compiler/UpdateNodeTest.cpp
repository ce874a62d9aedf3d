// Node update: names, write mask, type definition and the attributes of each kind.
#include "support/CompilerFixture.h"

#include "uasdk/Method_t.h"
#include "uasdk/ValueCodec_t.h"

using namespace uasdk;

TEST_F(CompilerTest, UpdateNodeNamesWriteMaskAndTypeDefinition)
{
  ObjectDesign pump = UserNode<ObjectDesign>("Pump");
  OPCUtils::SetTypeDef(&pump, "58", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(compiler->CreateNode(&pump, NodeTypeObject, "", "", NodeIdTypeNotSet));
  auto node = Find("ns=1;s=Pump");

  struct Case
  {
    const char* bits; // null: absent
    uint32_t mask;
  } masks[] = {
    {"0000000000000000000001", 1u << 0},  // AccessLevel
    {"0000001000000000000000", 1u << 15}, // Symmetric
    {"111", (1u << 21) | (1u << 20) | (1u << 19)},
    {"00000000000000000000011111", 1u << 0},
    {"x0000000000000000000001", 0}, // 23 characters: the last one is beyond the mask
    {nullptr, 0},
  };
  for (const Case& c : masks)
  {
    if (c.bits)
      pump.WriteMaskStrBits(c.bits);
    else
      pump.WriteMaskStrBits().reset();
    ASSERT_TRUE(compiler->UpdateNode(&pump, NodeTypeObject));
    EXPECT_EQ(c.mask, node->WriteMask().Value()) << (c.bits ? c.bits : "<absent>");
  }

  // Names; a new type definition replaces the old one, in the address space and in the model.
  pump.BrowseName("Pump2");
  pump.DisplayName(LocalizedText("Pump two"));
  OPCUtils::SetTypeDef(&pump, "61", kUA, NodeIdTypeNumeric); // FolderType
  ASSERT_TRUE(compiler->UpdateNode(&pump, NodeTypeObject));
  EXPECT_EQ("Pump2", node->BrowseName()->Name().ToStdString());
  Status_t status;
  EXPECT_EQ("Pump two", node->DisplayName()->GetLocalizedText(status)->Text().ToStdString());
  EXPECT_EQ(std::vector<std::string>{"i=61"}, Targets(node, 40));
  int typeDefinitions = 0;
  for (const Reference& reference : pump.References()->Reference())
    typeDefinitions += OPCUtils::GetStringFromQName(reference.ReferenceType()) == "40" ? 1 : 0;
  EXPECT_EQ(1, typeDefinitions);

  // A type definition that cannot be found: false, and the old one stays.
  OPCUtils::SetTypeDef(&pump, "NoSuchType", kUser, NodeIdTypeString);
  EXPECT_FALSE(compiler->UpdateNode(&pump, NodeTypeObject));
  EXPECT_EQ(std::vector<std::string>{"i=61"}, Targets(node, 40));

  // A node the address space does not hold: false, nothing touched.
  ObjectDesign ghost = UserNode<ObjectDesign>("Ghost");
  EXPECT_FALSE(compiler->UpdateNode(&ghost, NodeTypeObject));
  EXPECT_FALSE(ghost.References().present());
}

TEST_F(CompilerTest, UpdateNodeAttributesOfEachKind)
{
  ObjectTypeDesign type = UserNode<ObjectTypeDesign>("PumpType");
  ASSERT_TRUE(compiler->CreateNode(&type, NodeTypeObjectType, "58", kUA, NodeIdTypeNumeric));
  type.IsAbstract(true);
  ASSERT_TRUE(compiler->UpdateNode(&type, NodeTypeObjectType));
  EXPECT_TRUE(AddressSpaceUtilities_t::NodeDownCast<IObjectTypeNode_t>(Find("ns=1;s=PumpType"))->IsAbstract());
  EXPECT_TRUE(Targets(Find("ns=1;s=PumpType"), 40).empty());

  // Methods: Executable follows NonExecutable; arguments rewritten.
  MethodDesign start = UserNode<MethodDesign>("Start");
  ASSERT_TRUE(compiler->CreateNode(&start, NodeTypeChildMethod, "PumpType", kUser, NodeIdTypeString));
  Status_t status;
  start.NonExecutable(true);
  ASSERT_TRUE(compiler->UpdateNode(&start, NodeTypeChildMethod));
  auto method = Method_t::Get(Find("ns=1;s=Start"), mgr->addressSpace, status);
  EXPECT_FALSE(method->GetMethodNode()->Executable());
  start.NonExecutable(false);
  Parameter missing;
  missing.Name("x");
  OPCUtils::SetDataType(&missing, "Nowhere", kUser, NodeIdTypeString);
  start.InputArguments()->Argument().push_back(missing);
  EXPECT_FALSE(compiler->UpdateNode(&start, NodeTypeChildMethod)); // the argument's data type is missing
  EXPECT_TRUE(method->GetMethodNode()->Executable());

  // Variables: data type and value; a refused value answers false and keeps the old value.
  VariableDesign speed = UserNode<VariableDesign>("Speed");
  OPCUtils::SetDataType(&speed, "11", kUA, NodeIdTypeNumeric);
  OPCUtils::SetTypeDef(&speed, "63", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(compiler->CreateNode(&speed, NodeTypeChildVariable, "PumpType", kUser, NodeIdTypeString));
  auto variable = AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(Find("ns=1;s=Speed"));
  OPCUtils::SetDataType(&speed, "6", kUA, NodeIdTypeNumeric);
  speed.DefaultValueIsNull(false);
  speed.DefaultValueString("7");
  speed.AccessLevelStrBits("000011");
  ASSERT_TRUE(compiler->UpdateNode(&speed, NodeTypeChildVariable));
  EXPECT_EQ("i=6", NodeIdText(*variable->DataType()));
  EXPECT_EQ(BuiltInType::Int32, variable->Value()->Value()->TypeId());
  EXPECT_EQ(0x03, variable->AccessLevel().Value());
  speed.DefaultValueString("seven");
  EXPECT_FALSE(compiler->UpdateNode(&speed, NodeTypeChildVariable));
  EXPECT_EQ("7", ValueCodec_t::Encode(*variable->Value()->Value()));
  OPCUtils::SetDataType(&speed, "58", kUA, NodeIdTypeNumeric); // no data type
  speed.DefaultValueString("8");
  EXPECT_FALSE(compiler->UpdateNode(&speed, NodeTypeChildVariable));
  EXPECT_EQ("i=6", NodeIdText(*variable->DataType()));

  // Reference types carry IsAbstract, Symmetric and InverseName.
  auto referenceTypeNode = mgr->addressSpace->CreateReferenceType(UserId("Feeds"), status);
  ASSERT_TRUE(status.IsGood());
  ReferenceTypeDesign feeds = UserNode<ReferenceTypeDesign>("Feeds");
  feeds.IsAbstract(true);
  feeds.Symmetric(true);
  feeds.InverseName(LocalizedText("FedBy"));
  ASSERT_TRUE(compiler->UpdateNode(&feeds, NodeTypeReferenceType));
  EXPECT_TRUE(referenceTypeNode->IsAbstract());
  EXPECT_TRUE(referenceTypeNode->Symmetric());
  EXPECT_EQ("FedBy", referenceTypeNode->InverseName()->GetLocalizedText(status)->Text().ToStdString());
}

// A default value text left as it was while the data type or value rank changes: the value the
// node holds is converted where that is sound, and the model's text follows it; otherwise the
// update is refused and data type, value rank and value stay as they were.
TEST_F(CompilerTest, UpdateNodeConvertsAnUnchangedValueToTheNewDataTypeAndRank)
{
  ObjectDesign pump = UserNode<ObjectDesign>("Pump");
  OPCUtils::SetTypeDef(&pump, "58", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(compiler->CreateNode(&pump, NodeTypeObject, "", "", NodeIdTypeNotSet));
  struct Case
  {
    uint32_t dataType;
    const char* valueRank;
    const char* text;
    uint32_t newDataType;
    const char* newValueRank;
    bool accepted;
    BuiltInType type; // the value's built-in type afterwards
    std::string encoded;
  } cases[] = {
    {6, "Scalar", "5", 12, "Scalar", true, BuiltInType::String, "5"},
    {6, "Scalar", "5", 11, "Scalar", true, BuiltInType::Double, "5"},
    {6, "Scalar", "5", 6, "OneDimension", true, BuiltInType::Int32, "[5]"},
    {6, "Scalar", "5", 12, "OneDimension", true, BuiltInType::String, "[\"5\"]"},
    {6, "OneDimension", "[7]", 6, "Scalar", true, BuiltInType::Int32, "7"},
    {6, "OneDimension", "[1, 2]", 12, "OneDimension", true, BuiltInType::String, "[\"1\", \"2\"]"},
    {6, "Scalar", "5", 26, "Scalar", true, BuiltInType::Int32, "5"}, // Int32 is a Number: kept
    {12, "Scalar", "42", 6, "Scalar", true, BuiltInType::Int32, "42"},
    {6, "OneDimension", "[1, 2]", 6, "Scalar", false, BuiltInType::Int32, "[1, 2]"},
    {12, "Scalar", "abc", 6, "Scalar", false, BuiltInType::String, "abc"},
    {11, "Scalar", "2.5", 6, "Scalar", false, BuiltInType::Double, "2.5"},
    {6, "Scalar", "300", 3, "Scalar", false, BuiltInType::Int32, "300"},
  };
  for (const Case& c : cases)
  {
    const std::string id = "V" + std::to_string(&c - cases);
    SCOPED_TRACE(id + ": i=" + std::to_string(c.dataType) + " " + c.valueRank + " '" + c.text +
                 "' to i=" + std::to_string(c.newDataType) + " " + c.newValueRank);
    VariableDesign variable = UserNode<VariableDesign>(id);
    OPCUtils::SetDataType(&variable, std::to_string(c.dataType), kUA, NodeIdTypeNumeric);
    OPCUtils::SetTypeDef(&variable, "63", kUA, NodeIdTypeNumeric);
    variable.ValueRank(ValueRank(c.valueRank));
    variable.DefaultValueIsNull(false);
    variable.DefaultValueString(c.text);
    ASSERT_TRUE(compiler->CreateNode(&variable, NodeTypeChildVariable, "Pump", kUser, NodeIdTypeString));
    auto node = AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(Find("ns=1;s=" + id));
    const int oldRank = node->ValueRank();
    compiler->GetLog().str("");

    OPCUtils::SetDataType(&variable, std::to_string(c.newDataType), kUA, NodeIdTypeNumeric);
    variable.ValueRank(ValueRank(c.newValueRank));
    EXPECT_EQ(c.accepted, compiler->UpdateNode(&variable, NodeTypeChildVariable));
    ASSERT_TRUE(node->Value().is_set());
    const BaseDataType_t& value = *node->Value()->Value();
    EXPECT_EQ(c.type, value.TypeId());
    EXPECT_EQ(c.encoded, ValueCodec_t::Encode(value));
    EXPECT_EQ(variable.DefaultValueString(), ValueCodec_t::Encode(value)); // the model tells what the node holds
    if (c.accepted)
    {
      EXPECT_EQ("i=" + std::to_string(c.newDataType), NodeIdText(*node->DataType()));
      EXPECT_EQ(OPCUtils::ValueRankStringToNumber(c.newValueRank), node->ValueRank());
      EXPECT_EQ("", compiler->GetLog().str());
    }
    else
    {
      EXPECT_EQ("i=" + std::to_string(c.dataType), NodeIdText(*node->DataType()));
      EXPECT_EQ(oldRank, node->ValueRank());
      EXPECT_NE(std::string::npos, compiler->GetLog().str().find("CompilerVerozeva::SetVariableAttributes() Error: "
                                                                 "the value " +
                                                                 std::string(c.text) + " cannot be converted"));
    }
  }
}

// Variants name BaseDataType whatever they hold: an unchanged array of variants holding strings
// does not pass for a Number, it is refused.
TEST_F(CompilerTest, UpdateNodeRefusesVariantsOfAnotherTypeUnderAnAbstractNumber)
{
  ObjectDesign pump = UserNode<ObjectDesign>("Pump");
  OPCUtils::SetTypeDef(&pump, "58", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(compiler->CreateNode(&pump, NodeTypeObject, "", "", NodeIdTypeNotSet));
  VariableDesign variable = UserNode<VariableDesign>("Mixed");
  OPCUtils::SetDataType(&variable, "24", kUA, NodeIdTypeNumeric);
  OPCUtils::SetTypeDef(&variable, "63", kUA, NodeIdTypeNumeric);
  variable.ValueRank(ValueRank("OneDimension"));
  variable.DefaultValueIsNull(false);
  variable.DefaultValueString("Variant[]:[\"String:a\", \"String:b\"]");
  ASSERT_TRUE(compiler->CreateNode(&variable, NodeTypeChildVariable, "Pump", kUser, NodeIdTypeString));
  auto node = AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(Find("ns=1;s=Mixed"));
  ASSERT_TRUE(node.is_set() && node->Value().is_set());
  ASSERT_EQ(BuiltInType::Variant, node->Value()->Value()->TypeId());
  // The text as the model shows the value it holds, left unchanged.
  variable.DefaultValueString(ValueCodec_t::Encode(*node->Value()->Value()));

  OPCUtils::SetDataType(&variable, "26", kUA, NodeIdTypeNumeric);
  EXPECT_FALSE(compiler->UpdateNode(&variable, NodeTypeChildVariable));
  EXPECT_EQ("i=24", NodeIdText(*node->DataType()));
  EXPECT_EQ(BuiltInType::Variant, node->Value()->Value()->TypeId());
}
