/*
 * Tests the finer behaviour of nodes and the helpers around them: definition sources attached to
 * data type nodes, NodeDownCast, the WriteMask and AccessLevel bit layouts, Method_t's argument
 * properties, and stored and single localizable texts. DataDefinition stands in for a definition
 * source the node keeps by handle and asks on each read. MethodTest gives each of its tests a
 * method node at 2=100 in a fresh MakeTestSpace, wrapped by Method_t::Get.
 */
#include "support/TestSpace.h"

#include "uasdk/AccessLevel_t.h"
#include "uasdk/Allocatable_t.h"
#include "uasdk/EnumDefinition_t.h"
#include "uasdk/LocalizableTextSingle_t.h"
#include "uasdk/Method_t.h"
#include "uasdk/SafeRefCount_t.h"
#include "uasdk/StructureDefinition_t.h"
#include "uasdk/UnknownStructure_t.h"
#include "uasdk/WriteMask_t.h"

namespace {

using namespace uasdk;
using namespace uasdk_test;

// A definition source as the system implements it: it does not count itself.
class DataDefinition : public ILocalizableDataTypeDefinition_t, public Allocatable_t
{
public:
  // The counter is optional. When one is given, the destructor records the object's end in it.
  explicit DataDefinition(int* destroyed = nullptr) : m_destroyed(destroyed) {}
  ~DataDefinition() override
  {
    if (m_destroyed)
      ++*m_destroyed;
  }
  void SetDefinition(const IntrusivePtr_t<const DataTypeDefinition_t>& definition) { m_definition = definition; }
  // Ignores the requested locales and forwards to the overload without them.
  IntrusivePtr_t<const DataTypeDefinition_t> GetLocalizedDataTypeDefinition(const ArrayUA_t<String_t>&,
                                                                            Status_t& result) const override
  {
    return GetLocalizedDataTypeDefinition(result);
  }
  IntrusivePtr_t<const DataTypeDefinition_t> GetLocalizedDataTypeDefinition(Status_t& result) const override
  {
    // Reports BadNoData while no definition is set, returning the unset handle alongside.
    result = m_definition.is_set() ? Status_t(OpcUa_Good) : Status_t(OpcUa_BadNoData);
    return m_definition;
  }

private:
  IntrusivePtr_t<const DataTypeDefinition_t> m_definition;
  int* m_destroyed;
};

TEST(DataTypeNode, AsksTheDefinitionSourceOnEveryRead)
{
  auto space = MakeTestSpace();
  Status_t status;
  auto node = space->CreateDataType(NodeIdNumeric_t(1, 3000), status);
  const ArrayUA_t<String_t> noLocales;
  // A data type node with no source reads as unset with BadNoData.
  EXPECT_FALSE(node->DataTypeDefinition(noLocales, status).is_set());
  EXPECT_EQ(Status_t(OpcUa_BadNoData), status);

  int destroyed = 0;
  {
    // Wrapped in SafeRefCount_t because DataDefinition does not count itself.
    IntrusivePtr_t<SafeRefCount_t<DataDefinition>> source(new SafeRefCount_t<DataDefinition>(&destroyed));
    IntrusivePtr_t<StructureDefinition_t> definition(new StructureDefinition_t());
    source->SetDefinition(definition);
    ASSERT_TRUE(node->DataTypeDefinition(source).IsGood());

    // Filled after it was attached: the reader sees the fields.
    definition->Fields().Initialise(1);
    definition->Fields()[0] = IntrusivePtr_t<StructureField_t>(new StructureField_t());
    definition->Fields()[0]->Name().CopyFrom("Speed");
    auto read = RuntimeCast<StructureDefinition_t>(node->DataTypeDefinition(noLocales, status));
    ASSERT_TRUE(status.IsGood());
    ASSERT_TRUE(read.is_set());
    ASSERT_EQ(1u, read->Fields().Count());
    EXPECT_EQ("Speed", read->Fields()[0]->Name().ToStdString());

    // The source is asked anew, so a replaced definition shows too.
    IntrusivePtr_t<EnumDefinition_t> enumeration(new EnumDefinition_t());
    source->SetDefinition(enumeration);
    EXPECT_TRUE(RuntimeCast<EnumDefinition_t>(node->DataTypeDefinition(noLocales, status)).is_set());
    source->SetDefinition(IntrusivePtr_t<const DataTypeDefinition_t>());
    EXPECT_FALSE(node->DataTypeDefinition(noLocales, status).is_set());
    EXPECT_EQ(Status_t(OpcUa_BadNoData), status);
  }
  // The node's handle alone keeps the source alive after the test's handle left scope. Setting an
  // unset source releases it, and the counter reaches 1.
  EXPECT_EQ(0, destroyed); // the node keeps the source alive
  node->DataTypeDefinition(IntrusivePtr_t<const ILocalizableDataTypeDefinition_t>());
  EXPECT_EQ(1, destroyed);
}

TEST(NodeDownCast, GivesTheClassInterfaceOrUnset)
{
  auto space = MakeTestSpace();
  Status_t status;
  IntrusivePtr_t<INode_t> variable = space->CreateVariable(NodeIdNumeric_t(1, 1), status);
  // The Int32 data type node is one of the base nodes MakeTestSpace provides.
  IntrusivePtr_t<INode_t> dataType = space->FindNode(Ns0(OpcUaId_Int32), status);
  EXPECT_TRUE(AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(variable).is_set());
  EXPECT_FALSE(AddressSpaceUtilities_t::NodeDownCast<IVariableTypeNode_t>(variable).is_set());
  EXPECT_FALSE(AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(dataType).is_set());
  EXPECT_TRUE(AddressSpaceUtilities_t::NodeDownCast<IDataTypeNode_t>(dataType).is_set());
  IntrusivePtr_t<const INode_t> constNode = variable;
  auto constVariable = AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(constNode);
  static_assert(std::is_same<decltype(constVariable), IntrusivePtr_t<const IVariableNode_t>>::value, "stays const");
  EXPECT_TRUE(constVariable.is_set());
  // Casting an unset handle gives an unset result.
  EXPECT_FALSE(AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(IntrusivePtr_t<INode_t>()).is_set());
}

TEST(AttributeBits, WriteMaskAndAccessLevelUseThePartThreeBits)
{
  using MaskSetter = void (WriteMask_t::*)(bool);
  // Listed in bit order: entry k must set exactly bit k, from AccessLevel at bit 0 up to
  // ValueForVariableType at bit 21.
  const MaskSetter maskBits[] = {&WriteMask_t::AccessLevel,
                                 &WriteMask_t::ArrayDimensions,
                                 &WriteMask_t::BrowseName,
                                 &WriteMask_t::ContainsNoLoops,
                                 &WriteMask_t::DataType,
                                 &WriteMask_t::Description,
                                 &WriteMask_t::DisplayName,
                                 &WriteMask_t::EventNotifier,
                                 &WriteMask_t::Executable,
                                 &WriteMask_t::Historizing,
                                 &WriteMask_t::InverseName,
                                 &WriteMask_t::IsAbstract,
                                 &WriteMask_t::MinimumSamplingInterval,
                                 &WriteMask_t::NodeClass,
                                 &WriteMask_t::NodeId,
                                 &WriteMask_t::Symmetric,
                                 &WriteMask_t::UserAccessLevel,
                                 &WriteMask_t::UserExecutable,
                                 &WriteMask_t::UserWriteMask,
                                 &WriteMask_t::ValueRank,
                                 &WriteMask_t::WriteMask,
                                 &WriteMask_t::ValueForVariableType};
  for (uint32_t bit = 0; bit < 22; ++bit)
  {
    WriteMask_t mask;
    (mask.*maskBits[bit])(true);
    EXPECT_EQ(1u << bit, mask.Value()) << bit;
    (mask.*maskBits[bit])(false);
    EXPECT_EQ(0u, mask.Value());
  }
  // Construction keeps only the 22 defined bits, so all ones becomes (1<<22)-1.
  EXPECT_EQ((1u << 22) - 1, WriteMask_t(0xFFFFFFFFu).Value());

  using LevelSetter = void (AccessLevel_t::*)(bool);
  // Bit 0x10 has no setter in this list. Together the six bits sum to
  // 0x01+0x02+0x04+0x08+0x20+0x40 = 0x6F.
  const std::pair<LevelSetter, uint8_t> levelBits[] = {
    {&AccessLevel_t::CurrentRead, 0x01},  {&AccessLevel_t::CurrentWrite, 0x02}, {&AccessLevel_t::HistoryRead, 0x04},
    {&AccessLevel_t::HistoryWrite, 0x08}, {&AccessLevel_t::StatusWrite, 0x20},  {&AccessLevel_t::TimestampWrite, 0x40}};
  AccessLevel_t all;
  for (const auto& [setter, value] : levelBits)
  {
    AccessLevel_t level;
    (level.*setter)(true);
    EXPECT_EQ(value, level.Value());
    (all.*setter)(true);
  }
  EXPECT_EQ(0x6F, all.Value());
}

class MethodTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    space = MakeTestSpace();
    Status_t status;
    node = space->CreateMethod(NodeIdNumeric_t(2, 100), status);
    // Get wraps the method node found in the space. The fixture's asserts stop the test when that
    // fails.
    method = Method_t::Get(node, space, status);
    ASSERT_TRUE(status.IsGood());
  }
  // Builds an argument array from names, each with data type Ns0(1) and value rank -1, in the
  // order given.
  static IntrusivePtr_t<ArrayUA_t<Argument_t>> Arguments(std::initializer_list<const char*> names)
  {
    IntrusivePtr_t<ArrayUA_t<Argument_t>> array(new ArrayUA_t<Argument_t>());
    for (const char* name : names)
    {
      IntrusivePtr_t<Argument_t> argument;
      EXPECT_TRUE(Method_t::CreateArgument(name, 1, -1, argument).IsGood());
      array->Append(argument);
    }
    return array;
  }
  IntrusivePtr_t<IAddressSpace_t> space;
  IntrusivePtr_t<IMethodNode_t> node;
  IntrusivePtr_t<Method_t> method;
};

TEST_F(MethodTest, CreateArgumentGivesThePlaceholderDefaults)
{
  IntrusivePtr_t<Argument_t> argument;
  // Per the checks below, the second and third arguments become the data type in namespace 0 and
  // the value rank. Array dimensions are empty but set, and the description is empty.
  ASSERT_TRUE(Method_t::CreateArgument("Speed", 1, 2, argument).IsGood());
  EXPECT_EQ("Speed", argument->Name().ToStdString());
  EXPECT_EQ(Ns0(1), *argument->DataType());
  EXPECT_EQ(2, argument->ValueRank());
  ASSERT_TRUE(argument->ArrayDimensions().is_set());
  EXPECT_EQ(0u, argument->ArrayDimensions()->Count());
  EXPECT_EQ("", argument->Description().Text().ToStdString());
  EXPECT_FALSE(argument->Description().Locale().Length() > 0);
}

TEST_F(MethodTest, ArgumentPropertiesAreMadeOnceAndThenUpdated)
{
  EXPECT_FALSE(method->InputArguments().is_set());
  // The number is taken as the property's id in the method's namespace 2, as the next checks show
  // with 2=7001.
  ASSERT_TRUE(method->CreateInputArguments(7001, *Arguments({"a", "b"})).IsGood());
  ASSERT_TRUE(method->CreateOutputArguments(7002, *Arguments({"r"})).IsGood());

  auto input = method->InputArguments();
  ASSERT_TRUE(input.is_set());
  EXPECT_EQ(NodeIdNumeric_t(2, 7001), *input->NodeId());
  EXPECT_EQ(0, input->BrowseName()->NamespaceIndex());
  EXPECT_EQ("InputArguments", input->BrowseName()->Name().ToStdString());
  EXPECT_EQ(Ns0(OpcUaId_Argument), *input->DataType());
  // The property is a one-dimensional array whose single dimension equals the argument count, 2
  // here.
  EXPECT_EQ(1, input->ValueRank());
  EXPECT_EQ(2u, (*input->ArrayDimensions())[0]->Value());
  auto value = RuntimeCast<const ArrayUA_t<Argument_t>>(input->Value()->Value());
  ASSERT_TRUE(value.is_set());
  EXPECT_EQ("b", (*value)[1]->Name().ToStdString());
  Status_t status;
  // The property gets PropertyType as its type definition, and an inverse HasProperty leads back
  // to the method node.
  EXPECT_EQ(Ns0(OpcUaId_PropertyType), *AddressSpaceUtilities_t::GetTypeDefinition(*input, status));
  EXPECT_EQ(node.get(), AddressSpaceUtilities_t::GetTarget(*input, *space, OpcUaId_HasProperty, false, status).get());
  EXPECT_EQ("OutputArguments", method->OutputArguments()->BrowseName()->Name().ToStdString());

  // Again: the same property gets the new value, whatever id is passed.
  ASSERT_TRUE(method->CreateInputArguments(7999, *Arguments({"only"})).IsGood());
  EXPECT_EQ(input.get(), method->InputArguments().get());
  EXPECT_FALSE(space->FindNode(NodeIdNumeric_t(2, 7999), status).is_set());
  EXPECT_EQ(1u, (*input->ArrayDimensions())[0]->Value());
  IntrusiveList_t<INode_t> properties;
  AddressSpaceUtilities_t::GetTargets(*node, *space, OpcUaId_HasProperty, true, properties);
  // The method node has one HasProperty to input and one to output, which is 2.
  EXPECT_EQ(2u, properties.Count());

  // The decompiler's path reads them back as arguments.
  ArrayUA_t<Argument_t> decoded;
  // A structure-typed value read back through UnknownStructure_t yields the arguments just
  // written.
  ASSERT_TRUE(UnknownStructure_t::CopyToKnownStructure(*method->InputArguments()->Value()->Value(), decoded).IsGood());
  EXPECT_EQ("only", decoded[0]->Name().ToStdString());
}

TEST_F(MethodTest, RefusesATakenIdAndNonMethods)
{
  Status_t status;
  space->CreateObject(NodeIdNumeric_t(2, 7001), status);
  // A taken id is refused with BadNodeIdExists, and no input property is left attached.
  EXPECT_EQ(Status_t(OpcUa_BadNodeIdExists), method->CreateInputArguments(7001, *Arguments({"a"})));
  EXPECT_FALSE(method->InputArguments().is_set());

  auto unsetElement = Arguments({"a"});
  unsetElement->Append(IntrusivePtr_t<Argument_t>());
  // An array with an unset element is refused.
  EXPECT_TRUE(method->CreateInputArguments(7003, *unsetElement).IsBad());

  // Get fails for an id that holds an object and for an id no node has. For the method's own id it
  // wraps the same node.
  EXPECT_FALSE(Method_t::Get(NodeIdNumeric_t(2, 7001), space, status).is_set());
  EXPECT_TRUE(status.IsBad());
  EXPECT_FALSE(Method_t::Get(NodeIdNumeric_t(2, 424242), space, status).is_set());
  EXPECT_TRUE(status.IsBad());
  auto again = Method_t::Get(NodeIdNumeric_t(2, 100), space, status);
  ASSERT_TRUE(again.is_set());
  EXPECT_EQ(node.get(), again->GetMethodNode().get());
}

TEST(LocalizableText, StoredTextsByLocale)
{
  LocalizableTextStored_t text;
  Status_t status;
  EXPECT_FALSE(text.GetLocalizedText(status).is_set());
  EXPECT_EQ(Status_t(OpcUa_BadNoData), status);
  text.AddText(LocalizedText_t("en", "Pump"));
  text.AddText(LocalizedText_t("de", "Pumpe"));
  // Adding a second text for "en" replaces the first, so "Pump!" is returned.
  text.AddText(LocalizedText_t("en", "Pump!"));
  EXPECT_EQ("Pump!", text.GetLocalizedText(status)->Text().ToStdString());
  ArrayUA_t<String_t> locales;
  locales.Append(IntrusivePtr_t<String_t>(new String_t("fr")));
  locales.Append(IntrusivePtr_t<String_t>(new String_t("de")));
  // Locales are tried in the order given: "fr" has no text, so the "de" one is chosen.
  EXPECT_EQ("Pumpe", text.GetLocalizedText(locales, status)->Text().ToStdString());
  // Built from an empty string, it still gives a set text, whose content is empty.
  LocalizableTextStored_t empty{std::string()};
  ASSERT_TRUE(empty.GetLocalizedText(status).is_set());
  EXPECT_EQ("", empty.GetLocalizedText(status)->Text().ToStdString());
}

TEST(LocalizableText, SingleTextIsItsOwnTextAndLivesWhileEitherHandleDoes)
{
  Status_t status;
  IntrusivePtr_t<const LocalizedText_t> held;
  {
    IntrusivePtr_t<const ILocalizableText_t> source(new LocalizableTextSingle_t("en", "Pump"));
    ArrayUA_t<String_t> locales;
    locales.Append(IntrusivePtr_t<String_t>(new String_t("de")));
    held = source->GetLocalizedText(locales, status);
    ASSERT_TRUE(status.IsGood());
    // The same object is returned whether locales are asked for or not.
    EXPECT_EQ(held.get(), source->GetLocalizedText(status).get());
  }
  // The source is gone from view; the text handed out still holds the one object.
  EXPECT_EQ("en", held->Locale().ToStdString());
  EXPECT_EQ("Pump", held->Text().ToStdString());
  // An empty locale string is held as null.
  EXPECT_TRUE(LocalizableTextSingle_t("", "x").Locale().IsNull());
}

} // namespace
