// The InputArguments and OutputArguments properties of methods.
#include "support/CompilerFixture.h"

#include "uasdk/DataValue_t.h"
#include "uasdk/Method_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"

using namespace uasdk;

namespace {

// An empty name leaves Name unset, and the tests then expect empty text. The data type is given as
// an identifier string plus namespace, the rank by its name, and the dimensions as text such as
// "5,6", set only when given.
Parameter Param(const std::string& name, const std::string& dataType, const std::string& ns,
                const char* valueRank = "Scalar", const char* dimensions = nullptr)
{
  Parameter parameter;
  if (!name.empty())
    parameter.Name(name);
  OPCUtils::SetDataType(&parameter, dataType, ns, NodeIdTypeNumeric);
  parameter.ValueRank(ValueRank(valueRank));
  if (dimensions)
    parameter.ArrayDimensions(dimensions);
  return parameter;
}

// The arguments a property holds.
std::vector<IntrusivePtr_t<Argument_t>> ArgumentsOf(const IntrusivePtr_t<IVariableNode_t>& property)
{
  // An absent property or one without a value yields an empty list, so a method without arguments
  // compares as empty instead of failing.
  std::vector<IntrusivePtr_t<Argument_t>> arguments;
  if (!property.is_set() || !property->Value().is_set())
    return arguments;
  // The property's value is read as an array of Argument_t, and each element is copied out as a
  // pointer to the same argument object. The missing-data-type test relies on that to check
  // identity.
  auto array = RuntimeCast<ArrayUA_t<Argument_t>>(property->Value()->Value());
  for (const auto& argument : *array)
    arguments.push_back(argument);
  return arguments;
}

} // namespace

// Before each test, SetUp creates a method node "Start" in the address space, wraps it as the
// Method_t handle, and prepares a matching MethodDesign. An ASSERT failure in SetUp stops the test
// before its body runs.
class MethodArgumentsTest : public CompilerTest
{
protected:
  void SetUp() override
  {
    CompilerTest::SetUp();
    Status_t status;
    auto node = mgr->addressSpace->CreateMethod(UserId("Start"), status);
    ASSERT_TRUE(status.IsGood());
    handle = Method_t::Get(IntrusivePtr_t<INode_t>(node.get()), mgr->addressSpace, status);
    ASSERT_TRUE(status.IsGood());
    method = UserNode<MethodDesign>("Start");
  }
  uint32_t PropertyId(const IntrusivePtr_t<IVariableNode_t>& property)
  {
    // Returns 0 for an absent property, so a comparison with a model id of 1 or more then fails.
    return property.is_set() ? property->NodeId()->NumericIdentifier() : 0;
  }

  IntrusivePtr_t<Method_t> handle;
  MethodDesign method;
};

TEST_F(MethodArgumentsTest, NewMethodWithoutArgumentsGetsBothProperties)
{
  ASSERT_TRUE(compiler->CreateMethodFields(&method, handle));
  ASSERT_TRUE(handle->InputArguments().is_set());
  ASSERT_TRUE(handle->OutputArguments().is_set());
  EXPECT_TRUE(ArgumentsOf(handle->InputArguments()).empty());
  // CreateMethodFields writes the ids of both properties back into the model even when neither
  // list was declared. Later tests dereference these ids without setting them.
  const int in = *method.InputArguments()->NodeIdNum();
  const int out = *method.OutputArguments()->NodeIdNum();
  EXPECT_GE(in, 1);
  EXPECT_NE(in, out);
  EXPECT_EQ(static_cast<uint32_t>(in), PropertyId(handle->InputArguments()));
  EXPECT_EQ(static_cast<uint32_t>(out), PropertyId(handle->OutputArguments()));
  // The model records the namespace as kUser, while the address space stores it as index 1.
  EXPECT_EQ(kUser, *method.InputArguments()->NodeNS());
  EXPECT_EQ(1, handle->InputArguments()->NodeId()->NamespaceIndex());
}

TEST_F(MethodArgumentsTest, ArgumentsCreatedThenUpdatedInTheSameProperties)
{
  method.InputArguments(ListOfArguments());
  Parameter speed = Param("speed", "11", kUA);
  speed.Description(LocalizedText("target speed"));
  method.InputArguments()->Argument().push_back(speed);
  method.InputArguments()->Argument().push_back(Param("", "6", kUA, "OneDimension", "5,6"));
  method.OutputArguments(ListOfArguments());
  // ArrayWithDimension with "3, x" yields two lengths: 3, and 0 for the part that is not a number.
  method.OutputArguments()->Argument().push_back(Param("ok", "1", kUA, "ArrayWithDimension", "3, x"));
  ASSERT_TRUE(compiler->CreateMethodFields(&method, handle));

  auto inputs = ArgumentsOf(handle->InputArguments());
  ASSERT_EQ(2u, inputs.size());
  EXPECT_EQ("speed", inputs[0]->Name().ToStdString());
  EXPECT_EQ("i=11", NodeIdText(*inputs[0]->DataType()));
  // Scalar becomes a rank of -1 and OneDimension becomes 1.
  EXPECT_EQ(-1, inputs[0]->ValueRank());
  EXPECT_EQ("target speed", inputs[0]->Description().Text().ToStdString());
  EXPECT_EQ("", inputs[1]->Name().ToStdString()); // absent name: empty text
  EXPECT_EQ("", inputs[1]->Description().Text().ToStdString());
  EXPECT_EQ(1, inputs[1]->ValueRank());
  ASSERT_EQ(1u, inputs[1]->ArrayDimensions()->Count()); // OneDimension takes the first length only
  EXPECT_EQ(5u, (*inputs[1]->ArrayDimensions())[0]->Value());
  auto outputs = ArgumentsOf(handle->OutputArguments());
  ASSERT_EQ(1u, outputs.size());
  ASSERT_EQ(2u, outputs[0]->ArrayDimensions()->Count());
  EXPECT_EQ(3u, (*outputs[0]->ArrayDimensions())[0]->Value());
  EXPECT_EQ(0u, (*outputs[0]->ArrayDimensions())[1]->Value());

  // An update rewrites the same property nodes.
  const int in = *method.InputArguments()->NodeIdNum();
  const int out = *method.OutputArguments()->NodeIdNum();
  // Dropping "speed" leaves one input. The second call has to reuse both stored ids and rewrite
  // the property in place.
  method.InputArguments()->Argument().erase(method.InputArguments()->Argument().begin());
  ASSERT_TRUE(compiler->CreateMethodFields(&method, handle));
  EXPECT_EQ(in, *method.InputArguments()->NodeIdNum());
  EXPECT_EQ(out, *method.OutputArguments()->NodeIdNum());
  EXPECT_EQ(static_cast<uint32_t>(in), PropertyId(handle->InputArguments()));
  EXPECT_EQ(1u, ArgumentsOf(handle->InputArguments()).size());
  // Nothing went to the message log.
  EXPECT_EQ("", compiler->GetLog().str());
}

TEST_F(MethodArgumentsTest, MissingDataTypeRefusesAndLeavesTheArgumentsAsTheyWere)
{
  method.InputArguments(ListOfArguments());
  method.InputArguments()->Argument().push_back(Param("a", "6", kUA));
  ASSERT_TRUE(compiler->CreateMethodFields(&method, handle));
  const auto before = ArgumentsOf(handle->InputArguments());
  ASSERT_EQ(1u, before.size());

  // 777777 is a numeric data type the address space does not hold.
  method.InputArguments()->Argument().push_back(Param("b", "777777", kUA));
  // OutputArguments was never set in this test. The list exists only because the first
  // CreateMethodFields call filled it into the model.
  method.OutputArguments()->Argument().push_back(Param("c", "Gone", "urn:nowhere"));
  LogCapture log;
  EXPECT_FALSE(compiler->CreateMethodFields(&method, handle));
  // Both errors appear back to back with no separator, input first. This shows the output argument
  // is still checked after the input one failed.
  EXPECT_EQ("ERROR: CompilerVerozeva::CreateMethodArgument data type missing:777777"
            "ERROR: CompilerVerozeva::CreateMethodArgument data type missing:Gone",
            compiler->GetLog().str());
  EXPECT_TRUE(log.Has("ERROR: CompilerVerozeva::CreateMethodArgument data type missing:777777"));
  const auto after = ArgumentsOf(handle->InputArguments());
  ASSERT_EQ(1u, after.size());
  // The same Argument_t object as before means the failed call left the property's value
  // untouched. The output property likewise stays empty.
  EXPECT_EQ(before[0].get(), after[0].get());
  EXPECT_TRUE(ArgumentsOf(handle->OutputArguments()).empty());

  // A data type named by an object type is no data type either.
  compiler->GetLog().str("");
  method.InputArguments()->Argument().clear();
  method.OutputArguments()->Argument().clear();
  // "58" is the same identifier the last test passes as a type definition.
  method.InputArguments()->Argument().push_back(Param("d", "58", kUA));
  EXPECT_FALSE(compiler->CreateMethodFields(&method, handle));
  EXPECT_EQ("ERROR: CompilerVerozeva::CreateMethodArgument data type missing:58", compiler->GetLog().str());
}

TEST_F(MethodArgumentsTest, PropertyIdsFromTheModel)
{
  // Zero or negative: a fresh id. A free id of one or more: used as it is.
  method.InputArguments(ListOfArguments());
  // -4 leads to a fresh id of 1 or more, while 4242 is free and is kept as given.
  method.InputArguments()->NodeIdNum(-4);
  method.OutputArguments(ListOfArguments());
  method.OutputArguments()->NodeIdNum(4242);
  ASSERT_TRUE(compiler->CreateMethodFields(&method, handle));
  EXPECT_GE(*method.InputArguments()->NodeIdNum(), 1);
  EXPECT_EQ(4242, *method.OutputArguments()->NodeIdNum());
  EXPECT_EQ(4242u, PropertyId(handle->OutputArguments()));

  // A method copied from a type carries the type's property ids: they are taken, so new ones are made.
  Status_t status;
  auto copyNode = mgr->addressSpace->CreateMethod(UserId("StartCopy"), status);
  auto copy = Method_t::Get(IntrusivePtr_t<INode_t>(copyNode.get()), mgr->addressSpace, status);
  // The copy carries the ids already used by "Start". Because those are taken, both must be
  // replaced, and the copy's handle must carry the new output id.
  MethodDesign copied = method;
  copied.StringId("StartCopy");
  ASSERT_TRUE(compiler->CreateMethodFields(&copied, copy));
  EXPECT_NE(*method.InputArguments()->NodeIdNum(), *copied.InputArguments()->NodeIdNum());
  EXPECT_NE(4242, *copied.OutputArguments()->NodeIdNum());
  EXPECT_EQ(static_cast<uint32_t>(*copied.OutputArguments()->NodeIdNum()), PropertyId(copy->OutputArguments()));
  // The type's own properties are untouched.
  EXPECT_EQ(4242u, PropertyId(handle->OutputArguments()));
}

// The arguments of a method that is an instance declaration are Mandatory whatever the method's own
// rule, as every standard nodeset has them (an Optional method's arguments exist wherever it does);
// the arguments of a method below an instance have no rule, like the method.
TEST_F(CompilerTest, ArgumentsOfAMethodBelowATypeAreMandatory)
{
  // PumpType is a type and Pump is an instance made from type definition "58". These are the two
  // kinds of parent for the methods below.
  ObjectTypeDesign pumpType = UserNode<ObjectTypeDesign>("PumpType");
  ASSERT_TRUE(compiler->CreateNode(&pumpType, NodeTypeObjectType, "58", kUA, NodeIdTypeNumeric));
  ObjectDesign pump = UserNode<ObjectDesign>("Pump");
  OPCUtils::SetTypeDef(&pump, "58", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(compiler->CreateNode(&pump, NodeTypeObject, "", "", NodeIdTypeNotSet));

  // The one target that arguments below a type must have, whatever rule the method itself carries.
  const std::vector<std::string> mandatory{"i=78"};
  const std::vector<std::string> none;
  const struct
  {
    const char* id;
    const char* parent;
    const char* rule; // the method's own, or none
    std::vector<std::string> arguments;
  } cases[] = {
    {"Start", "PumpType", nullptr, mandatory},
    {"Reset", "PumpType", "Optional", mandatory},
    {"Stop", "Pump", nullptr, none},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.id);
    MethodDesign method = UserNode<MethodDesign>(c.id);
    if (c.rule)
      method.ModellingRule(ModellingRule(c.rule));
    ASSERT_TRUE(compiler->CreateNode(&method, NodeTypeChildMethod, c.parent, kUser, NodeIdTypeString));
    Status_t status;
    auto handle = Method_t::Get(Find("ns=1;s=" + std::string(c.id)), mgr->addressSpace, status);
    ASSERT_TRUE(handle.is_set());
    for (const auto& property : {handle->InputArguments(), handle->OutputArguments()})
    {
      ASSERT_TRUE(property.is_set());
      // Both property nodes are checked, and Targets with 37 must list exactly the expected
      // targets: one for methods below the type, none below the instance.
      EXPECT_EQ(c.arguments, Targets(IntrusivePtr_t<INode_t>(property.get()), 37));
    }
    // An update neither adds a second rule nor takes it away.
    method.InputArguments()->Argument().push_back(Param("speed", "11", kUA));
    ASSERT_TRUE(compiler->UpdateNode(&method, NodeTypeChildMethod));
    EXPECT_EQ(c.arguments, Targets(IntrusivePtr_t<INode_t>(handle->InputArguments().get()), 37));
  }

  // A method read from a file keeps its arguments as they are; a property the update has to make
  // gets the rule.
  MethodDesign start = UserNode<MethodDesign>("Start");
  Status_t status;
  auto handle = Method_t::Get(Find("ns=1;s=Start"), mgr->addressSpace, status);
  const IntrusivePtr_t<INode_t> input(handle->InputArguments().get());
  ASSERT_TRUE(
    AddressSpaceUtilities_t::DeleteSpecificReference(input, Find("i=78"), NodeIdNumeric_t(0, OpcUaId_HasModellingRule))
      .IsGood());
  ASSERT_TRUE(mgr->addressSpace->RemoveNode(*handle->OutputArguments()->NodeId(), true).IsGood());
  ASSERT_TRUE(compiler->UpdateNode(&start, NodeTypeChildMethod));
  // The existing input is kept without its rule, while the output the update had to recreate gets
  // the mandatory target again.
  EXPECT_EQ(none, Targets(input, 37));
  ASSERT_TRUE(handle->OutputArguments().is_set());
  EXPECT_EQ(mandatory, Targets(IntrusivePtr_t<INode_t>(handle->OutputArguments().get()), 37));
}
