// Data type, value rank, array dimensions, default value, access level, historizing and sampling
// interval of variables and variable types; variable creation and naming.
#include "support/CompilerFixture.h"
#include "support/LogCapture.h"

#include "uasdk/Argument_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/LocalizedText_t.h"
#include "uasdk/Primitives.h"
#include "uasdk/ValueCodec_t.h"

using namespace uasdk;

namespace {

// Builds a model variable named "V" whose data type is a namespace-0 numeric id and whose default
// value is the given text. The default is marked non-null so the text is actually read. A value
// rank is set only when a name is passed; callers that pass none, as the Float and null-default
// tests do, leave the model without one.
VariableDesign VariableOf(uint32_t dataType, const std::string& text, const char* valueRank = nullptr)
{
  VariableDesign variable = UserNode<VariableDesign>("V");
  OPCUtils::SetDataType(&variable, std::to_string(dataType), kUA, NodeIdTypeNumeric);
  variable.DefaultValueIsNull(false);
  variable.DefaultValueString(text);
  if (valueRank)
    variable.ValueRank(ValueRank(valueRank));
  return variable;
}

// Gives a data value holding the String "before". Tests put it on a node first, so a refused
// update shows up as "before" still encoded, while a cleared value shows up as no value at all.
IntrusivePtr_t<const DataValue_t> Marker()
{
  return IntrusivePtr_t<const DataValue_t>(new DataValue_t(IntrusivePtr_t<BaseDataType_t>(new String_t("before"))));
}

} // namespace

// Each row: data type (namespace 0), text, whether it is taken, and the value's built-in type and
// text when it is. A refused text leaves the previous value, value rank and dimensions.
TEST_F(CompilerTest, DefaultValueIsTypedByTheDataType)
{
  // Refused rows leave type and encoded at their defaults; the loop reads them only on the
  // accepted branch.
  struct Case
  {
    uint32_t dataType;
    std::string text;
    bool accepted;
    BuiltInType type;
    std::string encoded;
  } cases[] = {
    {1, "true", true, BuiltInType::Boolean, "true"},
    {1, "1", true, BuiltInType::Boolean, "true"},
    {1, "FALSE", true, BuiltInType::Boolean, "false"},
    {1, "yes", false, {}, ""},
    {2, "-5", true, BuiltInType::SByte, "-5"},
    {2, "200", false, {}, ""},
    {2, "x", false, {}, ""},
    {3, "200", true, BuiltInType::Byte, "200"},
    {3, "256", false, {}, ""},
    {3, "-1", false, {}, ""},
    {4, "-32768", true, BuiltInType::Int16, "-32768"},
    {4, "40000", false, {}, ""},
    {4, "1.5", false, {}, ""},
    {5, "65535", true, BuiltInType::UInt16, "65535"},
    {5, "70000", false, {}, ""},
    {6, " 42 ", true, BuiltInType::Int32, "42"},
    {6, "2147483648", false, {}, ""},
    {6, "", false, {}, ""},
    {6, "4x", false, {}, ""},
    {7, "4294967295", true, BuiltInType::UInt32, "4294967295"},
    {7, "-1", false, {}, ""},
    {8, "-9000000000", true, BuiltInType::Int64, "-9000000000"},
    {8, "9223372036854775808", false, {}, ""},
    {8, "abc", false, {}, ""},
    {9, "18446744073709551615", true, BuiltInType::UInt64, "18446744073709551615"},
    {9, "-1", false, {}, ""},
    {10, "0.1", true, BuiltInType::Float, "0.1"},
    {10, "1e39", false, {}, ""},
    {10, "one", false, {}, ""},
    {11, "2.5e-3", true, BuiltInType::Double, "0.0025"},
    {11, "1e400", false, {}, ""},
    {290, "250", true, BuiltInType::Double, "250"}, // Duration, below Double
    {12, " text with blanks ", true, BuiltInType::String, " text with blanks "},
    {12, "", true, BuiltInType::String, ""},
    {13, "2024-01-02T03:04:05Z", true, BuiltInType::DateTime, "2024-01-02T03:04:05Z"},
    {13, "yesterday", false, {}, ""},
    {14, "72962b91-fa75-4ae6-8d28-b404dc7daf63", true, BuiltInType::Guid, "72962B91-FA75-4AE6-8D28-B404DC7DAF63"},
    {14, "not-a-guid", false, {}, ""},
    {15, "AQID", true, BuiltInType::ByteString, "AQID"},
    {15, "!!", false, {}, ""},
    {17, "ns=1;i=5", true, BuiltInType::NodeId, "ns=1;i=5"},
    {17, "pump", false, {}, ""},
    {21, "hello", true, BuiltInType::LocalizedText, "hello"},
    {21, "[de]Hallo", true, BuiltInType::LocalizedText, "[de]Hallo"},
    {16, "<a b=\"1\"/>", true, BuiltInType::XmlElement, "<a b=\"1\"/>"},
    {18, "nsu=urn:x;i=5", true, BuiltInType::ExpandedNodeId, "nsu=urn:x;i=5"},
    {18, "pump", false, {}, ""},
    {19, "0x80AB0000", true, BuiltInType::StatusCode, "0x80AB0000"},
    {19, "0x1FFFFFFFF", false, {}, ""},
    {19, "bad", false, {}, ""},
    {20, "1:Pump", true, BuiltInType::QualifiedName, "1:Pump"},
    {20, "70000:Pump", false, {}, ""},
    {257, "5", true, BuiltInType::Int32, "5"}, // NodeClass, an enumeration
    {257, "Object", false, {}, ""},
    {26, "2.5", true, BuiltInType::Double, "2.5"}, // Number
    {27, "-7", true, BuiltInType::Int64, "-7"},    // Integer
    {28, "7", true, BuiltInType::UInt64, "7"},     // UInteger
    {28, "-7", false, {}, ""},
    {50, "1.25", true, BuiltInType::Double, "1.25"},           // Decimal
    {24, "free text", true, BuiltInType::String, "free text"}, // BaseDataType
    {24, "Int32:5", true, BuiltInType::Int32, "5"},            // BaseDataType with the type in front
  };
  // Every row checks both the value and the value rank, so a refusal has to keep both.
  for (const Case& c : cases)
  {
    SCOPED_TRACE("data type i=" + std::to_string(c.dataType) + " text '" + c.text + "'");
    // The node id comes from the row's index in the array, e.g. the fourth row gets "V3", so no
    // row sees a node another row wrote.
    auto node = NewVariable("V" + std::to_string(&c - cases), c.dataType);
    // Marker and rank -2 are the before-state. An accepted row must replace the marker with a
    // typed value and the rank with -1, the number "Scalar" maps to; a refused row must leave
    // both.
    node->Value(Marker());
    node->ValueRank(-2);
    VariableDesign variable = VariableOf(c.dataType, c.text, "Scalar");
    // SetVar's result must match the row's flag: true for a written value, false for a refused
    // text.
    EXPECT_EQ(c.accepted, SetVar(&variable, *node));
    // Checked in both branches: a refusal keeps the earlier value rather than clearing it.
    ASSERT_TRUE(node->Value().is_set());
    ASSERT_TRUE(node->Value()->Value().is_set());
    const BaseDataType_t& value = *node->Value()->Value();
    if (c.accepted)
    {
      EXPECT_EQ(c.type, value.TypeId());
      EXPECT_EQ(c.encoded, ValueCodec_t::Encode(value));
      EXPECT_EQ(-1, node->ValueRank());
    }
    else
    {
      EXPECT_EQ("before", ValueCodec_t::Encode(value)); // nothing written
      EXPECT_EQ(-2, node->ValueRank());
    }
  }
}

// Data types are sorted into three log kinds. Duration (290) derives from Double and so logs as
// Numeric, while DateTime falls under Non-Numeric like String.
TEST_F(CompilerTest, DefaultValueLogTellsTheKindOfDataType)
{
  const struct
  {
    uint32_t dataType;
    const char* text;
    const char* line;
  } cases[] = {
    {11, "1.5", "Set DefaultValue Numeric type."},
    {290, "250", "Set DefaultValue Numeric type."}, // Duration, a number below Double
    {1, "true", "Set DefaultValue Boolean type."},
    {12, "text", "Set DefaultValue Non-Numeric type."},
    {13, "2024-01-02T03:04:05Z", "Set DefaultValue Non-Numeric type."},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.line);
    auto node = NewVariable("L" + std::to_string(&c - cases), c.dataType);
    VariableDesign variable = VariableOf(c.dataType, c.text, "Scalar");
    LogCapture log;
    ASSERT_TRUE(SetVar(&variable, *node));
    // A count of exactly one means each call logs its kind once.
    EXPECT_EQ(1, log.Count(std::string("CompilerVerozeva::SetVariableAttributes() ") + c.line));
  }
}

TEST_F(CompilerTest, FloatDefaultIsTheNearestSinglePrecisionValue)
{
  auto node = NewVariable("F", 10);
  // No value rank is passed, so the data type alone decides that the value is a scalar Float.
  VariableDesign variable = VariableOf(10, "0.1");
  ASSERT_TRUE(SetVar(&variable, *node));
  ASSERT_EQ(BuiltInType::Float, node->Value()->Value()->TypeId());
  EXPECT_EQ(0.1f, static_cast<const Float_t&>(*node->Value()->Value()).Value());
}

TEST_F(CompilerTest, ArrayDefaultsAndUnchangedValuesComeBackAsTheyWere)
{
  // An array rank takes an array text of the element type.
  auto ints = NewVariable("Ints", 6);
  // A OneDimension rank makes the text read as an array of Int32 elements.
  VariableDesign variable = VariableOf(6, "[1, 2, 3]", "OneDimension");
  ASSERT_TRUE(SetVar(&variable, *ints));
  ASSERT_TRUE(ints->Value()->Value()->IsArray());
  EXPECT_EQ("[1, 2, 3]", ValueCodec_t::Encode(*ints->Value()->Value()));
  // 99999999999 is above the Int32 maximum of 2147483647. The whole array is refused, and no
  // element of it is written.
  variable.DefaultValueString("[1, 99999999999]");
  EXPECT_FALSE(SetVar(&variable, *ints));
  EXPECT_EQ("[1, 2, 3]", ValueCodec_t::Encode(*ints->Value()->Value()));

  // A structure value (here an Argument) whose text the user did not change stays the same value.
  auto structure = NewVariable("Arg", 296);
  // A scalar Argument named "speed" whose data type is i=11. It is put on the node as a value
  // built directly, not parsed from text.
  IntrusivePtr_t<Argument_t> argument(new Argument_t());
  argument->Name().CopyFrom("speed");
  argument->ValueRank(-1);
  NodeId_t doubleType;
  doubleType.SetNumeric(0, 11);
  argument->DataType(IntrusivePtr_t<const NodeId_t>(new NodeId_t(doubleType)));
  const IntrusivePtr_t<const DataValue_t> original(new DataValue_t(argument));
  structure->Value(original);
  // The model's text is the encoding of that same argument, so it reads as unchanged against what
  // the node holds.
  VariableDesign model = VariableOf(296, ValueCodec_t::Encode(*argument));
  ASSERT_TRUE(SetVar(&model, *structure));
  // Pointers are compared, not encodings: an unchanged text keeps the very DataValue object
  // instead of writing a decoded copy.
  EXPECT_EQ(original.get(), structure->Value().get());
  // A structure text that no longer reads as a structure is refused.
  model.DefaultValueString("{broken");
  // The text differs and does not decode, so the call fails and the original object stays in
  // place.
  EXPECT_FALSE(SetVar(&model, *structure));
  EXPECT_EQ(original.get(), structure->Value().get());
}

// A null default clears the value even when the text beside it ("5") would be valid. A variable
// with no data type is cleared too.
TEST_F(CompilerTest, NullDefaultOrNoDataTypeClearsTheValue)
{
  auto node = NewVariable("N", 6);
  node->Value(Marker());
  VariableDesign variable = VariableOf(6, "5");
  variable.DefaultValueIsNull(true);
  EXPECT_TRUE(SetVar(&variable, *node));
  EXPECT_FALSE(node->Value().is_set());

  Status_t status;
  // A variable made straight in the address space carries no data type. With no type, the text "5"
  // cannot be typed, and the value is dropped instead of refused.
  auto untyped = mgr->addressSpace->CreateVariable(UserId("Untyped"), status);
  untyped->Value(Marker());
  variable.DefaultValueIsNull(false);
  EXPECT_TRUE(SetVar(&variable, *untyped));
  EXPECT_FALSE(untyped->Value().is_set());
  // A null model pointer is accepted as well, and the call returns true.
  EXPECT_TRUE(SetVar(nullptr, *untyped));
}

// The rank name decides how many dimension entries are kept. "OneDimension" with "3,4" keeps only
// 3. "OneOrMoreDimensions" maps to rank 0 and still keeps 7. "Scalar" keeps none. An unreadable
// entry such as "x" becomes 0 rather than failing the call.
TEST_F(CompilerTest, ValueRankAndArrayDimensions)
{
  struct Case
  {
    const char* valueRank;  // null: absent
    const char* dimensions; // null: absent
    int rank;
    std::vector<uint32_t> expected;
  } cases[] = {
    {"OneDimension", "3,4", 1, {3}},
    {"ArrayWithDimension", " 2 , 3 ", 2, {2, 3}},
    {"ArrayWithDimension", "2,x", 2, {2, 0}},
    {"OneOrMoreDimensions", "7", 0, {7}},
    {"Scalar", "5", -1, {}},
    {"ArrayWithDimension", nullptr, 2, {}},
    {"ArrayWithDimension", "   ", 2, {}},
    {nullptr, "5", -2, {}}, // an absent rank keeps the node's; dimensions are still reset
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.valueRank ? c.valueRank : "<absent>") + " / " +
                 (c.dimensions ? c.dimensions : "<absent>"));
    auto node = NewVariable("R" + std::to_string(&c - cases), 6);
    // A rank of -2 and old dimensions [9] are the before-state, so each row shows whether both are
    // replaced.
    node->ValueRank(-2);
    IntrusivePtr_t<ArrayUA_t<UInt32_t>> old(new ArrayUA_t<UInt32_t>());
    old->Append(IntrusivePtr_t<UInt32_t>(new UInt32_t(9)));
    node->ArrayDimensions(old);
    VariableDesign variable = UserNode<VariableDesign>("R");
    if (c.valueRank)
      variable.ValueRank(ValueRank(c.valueRank));
    if (c.dimensions)
      variable.ArrayDimensions(c.dimensions);
    ASSERT_TRUE(SetVar(&variable, *node));
    EXPECT_EQ(c.rank, node->ValueRank());
    // Dimensions are always set afterwards. Blank or absent text gives an empty list, not an unset
    // attribute.
    ASSERT_TRUE(node->ArrayDimensions().is_set());
    std::vector<uint32_t> actual;
    for (const auto& d : *node->ArrayDimensions())
      actual.push_back(d->Value());
    EXPECT_EQ(c.expected, actual);
  }
}

// Variable types go through the same value rules as instances. The data type is set first, so
// "1.5" is typed as Double.
TEST_F(CompilerTest, VariableTypesGetTheSameValueAttributes)
{
  Status_t status;
  auto type = mgr->addressSpace->CreateVariableType(UserId("LevelType"), status);
  VariableTypeDesign design = UserNode<VariableTypeDesign>("LevelType");
  OPCUtils::SetDataType(&design, "11", kUA, NodeIdTypeNumeric);
  design.ValueRank(ValueRank("Scalar"));
  design.DefaultValueIsNull(false);
  design.DefaultValueString("1.5");
  // Without this step the type node would have no data type, and the default could not be typed.
  ASSERT_TRUE(compiler->SetDataTypeVarType(&design, type));
  ASSERT_TRUE(SetVarType(&design, *type));
  EXPECT_EQ("i=11", NodeIdText(*type->DataType()));
  EXPECT_EQ(-1, type->ValueRank());
  EXPECT_EQ("1.5", ValueCodec_t::Encode(*type->Value()->Value()));
  // "high" does not parse as a Double, so the call fails and 1.5 stays.
  design.DefaultValueString("high");
  EXPECT_FALSE(SetVarType(&design, *type));
  EXPECT_EQ("1.5", ValueCodec_t::Encode(*type->Value()->Value()));
}

// A data type is taken only when the id resolves to a node that downcasts to a data type node.
// Each failure logs a downcast failure and keeps the previous data type.
TEST_F(CompilerTest, DataTypeResolvesOnlyToADataTypeNode)
{
  auto node = NewVariable("D", 6);
  VariableDesign variable = UserNode<VariableDesign>("D");
  OPCUtils::SetDataType(&variable, "11", kUA, NodeIdTypeNumeric);
  {
    LogCapture log;
    // On success the resolved node is assigned, and the success line is logged.
    EXPECT_TRUE(compiler->SetDataTypeInstance(&variable, node));
    EXPECT_TRUE(log.Has("CompilerVerozeva::SetDataTypeInstance Downcast successful."));
  }
  EXPECT_EQ("i=11", NodeIdText(*node->DataType()));

  struct Case
  {
    std::string id;
    std::string ns;
  } refused[] = {
    {"58", kUA},           // BaseObjectType: a node, but no DataType
    {"11", "urn:nowhere"}, // namespace not in the map
    {"999999", kUA},       // no such node
  };
  for (const Case& c : refused)
  {
    SCOPED_TRACE(c.id + " " + c.ns);
    OPCUtils::SetDataType(&variable, c.id, c.ns, NodeIdTypeNumeric);
    LogCapture log;
    EXPECT_FALSE(compiler->SetDataTypeInstance(&variable, node));
    EXPECT_TRUE(log.Has("CompilerVerozeva::SetDataTypeInstance Downcast failed."));
    EXPECT_EQ("i=11", NodeIdText(*node->DataType()));
  }
  // The wrong kind of model element or of node.
  ObjectDesign object = UserNode<ObjectDesign>("O");
  // The wrong kind of input is refused. Here an object design is refused; below, a node that is
  // not a variable, and the variable-type setter given an instance node.
  EXPECT_FALSE(compiler->SetDataTypeInstance(&object, node));
  OPCUtils::SetDataType(&variable, "11", kUA, NodeIdTypeNumeric);
  EXPECT_FALSE(compiler->SetDataTypeInstance(&variable, NewObject("O")));
  EXPECT_FALSE(compiler->SetDataTypeVarType(&variable, node));
}

// Access-level characters are read from the left onto bits 6, 5, 3, 2, 1 and 0, in that order. Bit
// 4 is never set, a seventh character is ignored, and any character other than '1' counts as
// clear. So "111111" gives 0x6F, "01" gives 0x20, and "0x0101" gives 0x05.
TEST_F(CompilerTest, AccessLevelHistorizingAndSamplingInterval)
{
  struct Case
  {
    const char* bits; // null: absent
    uint8_t expected;
  } cases[] = {
    {"000001", 0x01},  {"111111", 0x6F}, {"100000", 0x40}, {"01", 0x20},
    {"0000011", 0x01}, {"0x0101", 0x05}, {nullptr, 0x00},
  };
  for (const Case& c : cases)
  {
    auto node = NewVariable("A" + std::to_string(&c - cases), 6);
    VariableDesign variable = UserNode<VariableDesign>("A");
    if (c.bits)
      variable.AccessLevelStrBits(c.bits);
    // Absent bits leave the access level at 0x00, and an unset Historizing leaves it false.
    compiler->SetVarPropInstanceOtherAttrbutes(&variable, *node);
    EXPECT_EQ(c.expected, node->AccessLevel().Value()) << (c.bits ? c.bits : "<absent>");
    EXPECT_FALSE(node->Historizing());
  }
  auto node = NewVariable("H", 6);
  VariableDesign variable = UserNode<VariableDesign>("H");
  variable.Historizing(true);
  variable.MinimumSamplingInterval(250);
  compiler->SetVarPropInstanceOtherAttrbutes(&variable, *node);
  EXPECT_TRUE(node->Historizing());
  // The model's interval of 250 is stored as the double 250.0.
  EXPECT_EQ(250.0, node->MinimumSamplingInterval());
}

// Creating a variable under an object ties it to its parent with HasComponent (47) and gives it
// one type definition (40). It also fills in data type, value, access level and names, and writes
// the resulting references back into the model.
TEST_F(CompilerTest, CreateVariableAndPropertyUnderTheirParent)
{
  auto pump = NewObject("Pump");
  VariableDesign speed = UserNode<VariableDesign>("Speed");
  OPCUtils::SetDataType(&speed, "11", kUA, NodeIdTypeNumeric);
  OPCUtils::SetTypeDef(&speed, "63", kUA, NodeIdTypeNumeric);
  speed.DisplayName(LocalizedText("Motor speed"));
  speed.AccessLevelStrBits("000011");
  speed.DefaultValueIsNull(false);
  speed.DefaultValueString("12.5");
  LogCapture log;
  ASSERT_TRUE(compiler->CreateVariable(&speed, 1, "Pump", 1, NodeIdTypeString));
  auto node = Find("ns=1;s=Speed");
  ASSERT_TRUE(node.is_set());
  auto variable = AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(node);
  // Pump gets exactly one HasComponent target, the new variable.
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=Speed"}, Targets(pump, 47));
  EXPECT_EQ(std::vector<std::string>{"i=63"}, Targets(node, 40));
  EXPECT_EQ("i=11", NodeIdText(*variable->DataType()));
  EXPECT_EQ("12.5", ValueCodec_t::Encode(*variable->Value()->Value()));
  // "000011" maps its last two characters onto bits 1 and 0, giving 0x03.
  EXPECT_EQ(0x03, variable->AccessLevel().Value());
  EXPECT_EQ(1, node->BrowseName()->NamespaceIndex());
  EXPECT_EQ("Speed", node->BrowseName()->Name().ToStdString());
  Status_t status;
  EXPECT_EQ("Motor speed", node->DisplayName()->GetLocalizedText(status)->Text().ToStdString());
  // An absent description is the empty text, not the text of an absent value.
  EXPECT_EQ("", node->Description()->GetLocalizedText(status)->Text().ToStdString());
  // Below an object that is no type the variable has no modelling rule, and that is no error.
  EXPECT_TRUE(Targets(node, 37).empty());
  // No lookup-failure line is logged while the variable is created.
  EXPECT_EQ(0, log.Count("could not be found!!"));
  // The model node learns the references the address space holds.
  ASSERT_TRUE(speed.References().present());
  EXPECT_FALSE(speed.References()->Reference().empty());

  // A property: no HasComponent from its parent; its one type definition is PropertyType.
  PropertyDesign limit = UserNode<PropertyDesign>("Limit");
  OPCUtils::SetDataType(&limit, "11", kUA, NodeIdTypeNumeric);
  OPCUtils::SetTypeDef(&limit, "68", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(compiler->CreateVariable(&limit, 1, "Pump", 1, NodeIdTypeString));
  // The property adds no HasComponent: Pump's target list is unchanged.
  EXPECT_EQ(std::vector<std::string>{"ns=1;s=Speed"}, Targets(pump, 47));
  EXPECT_EQ(std::vector<std::string>{"i=68"}, Targets(Find("ns=1;s=Limit"), 40));
  // A second call adds no further type definition; the property still has exactly one.
  compiler->CreateHasTypeDefinitionForInstanceNode(&limit, Find("ns=1;s=Limit"));
  EXPECT_EQ(std::vector<std::string>{"i=68"}, Targets(Find("ns=1;s=Limit"), 40));
}

// A refused creation must not leave a partly built node or a dangling reference from the parent.
TEST_F(CompilerTest, CreateVariableRefusedLeavesNothingBehind)
{
  NewObject("Pump");
  VariableDesign bad = UserNode<VariableDesign>("Bad");
  OPCUtils::SetDataType(&bad, "6", kUA, NodeIdTypeNumeric);
  bad.DefaultValueIsNull(false);
  bad.DefaultValueString("not a number");
  // The node count is taken first, so a node added and left behind would show as a higher count.
  const uint32_t count = mgr->addressSpace->NodeCount();
  EXPECT_FALSE(compiler->CreateVariable(&bad, 1, "Pump", 1, NodeIdTypeString));
  EXPECT_FALSE(Find("ns=1;s=Bad").is_set());
  EXPECT_EQ(count, mgr->addressSpace->NodeCount());
  // Pump has no HasComponent pointing at the refused variable.
  EXPECT_TRUE(Targets(Find("ns=1;s=Pump"), 47).empty());

  VariableDesign untyped = UserNode<VariableDesign>("Untyped");
  // A data type that cannot be resolved refuses creation as well.
  OPCUtils::SetDataType(&untyped, "Nope", kUser, NodeIdTypeString);
  EXPECT_FALSE(compiler->CreateVariable(&untyped, 1, "Pump", 1, NodeIdTypeString));
  EXPECT_FALSE(Find("ns=1;s=Untyped").is_set());

  // An id already taken raises the creation's message.
  VariableDesign twin = UserNode<VariableDesign>("Pump");
  OPCUtils::SetDataType(&twin, "6", kUA, NodeIdTypeNumeric);
  try
  {
    // The id "Pump" is already held by the object, so creation throws a std::string carrying the
    // creation's message. The failure line below runs only if nothing is thrown.
    compiler->CreateVariable(&twin, 1, "", -1, NodeIdTypeNotSet);
    ADD_FAILURE() << "no error raised";
  }
  catch (const std::string& error)
  {
    EXPECT_NE(std::string::npos, error.find("CompilerVerozeva::CreateNode NodeTypeChildVariable NodeId:Pump"));
  }
}

TEST_F(CompilerTest, NamesAndAbstractAttribute)
{
  auto node = NewObject("Named");
  // The browse name is set with namespace index 1, which is read back below.
  compiler->SetBrowseName(node, "Renamed", 1);
  // An empty display name gives both an empty text and an empty locale.
  compiler->SetDisplayName(node, "");
  compiler->SetDescription(node, "About it");
  EXPECT_EQ("Renamed", node->BrowseName()->Name().ToStdString());
  EXPECT_EQ(1, node->BrowseName()->NamespaceIndex());
  Status_t status;
  auto display = node->DisplayName()->GetLocalizedText(status);
  EXPECT_EQ("", display->Text().ToStdString());
  EXPECT_EQ("", display->Locale().ToStdString());
  EXPECT_EQ("About it", node->Description()->GetLocalizedText(status)->Text().ToStdString());

  auto type = mgr->addressSpace->CreateObjectType(UserId("AbstractType"), status);
  ObjectTypeDesign design = UserNode<ObjectTypeDesign>("AbstractType");
  design.IsAbstract(true);
  // The type design's IsAbstract is copied onto the object type node.
  compiler->SetAbstractAttribute(&design, type);
  EXPECT_TRUE(type->IsAbstract());
  ObjectDesign instance = UserNode<ObjectDesign>("AbstractType");
  // The flag is cleared first, so any write by the next call would show as true.
  type->IsAbstract(false);
  compiler->SetAbstractAttribute(&instance, type); // not a type: nothing
  EXPECT_FALSE(type->IsAbstract());
}
