// Structure and enumeration data types: their definitions and the enumeration value property.
#include "support/CompilerFixture.h"

#include "compiler/DataDefinition.h"

#include "uasdk/DataValue_t.h"
#include "uasdk/EnumDefinition_t.h"
#include "uasdk/EnumValueType_t.h"
#include "uasdk/SafeRefCount_t.h"
#include "uasdk/StructureDefinition_t.h"

#include <algorithm>
#include <iterator>
#include <set>

using namespace uasdk;

namespace {

// Builds one structure or enumeration field. An empty dataType leaves the data type unset,
// identifier -1 leaves Identifier unset and a null dimensions leaves ArrayDimensions unset, while
// the rank is always set from its text ("Scalar" by default). Field("On", "", 1) gives only a
// name, identifier 1 and a scalar rank.
Parameter Field(const std::string& name, const std::string& dataType = "", int identifier = -1,
                const char* valueRank = "Scalar", const char* dimensions = nullptr)
{
  Parameter field;
  field.Name(name);
  if (!dataType.empty())
    OPCUtils::SetDataType(&field, dataType, kUA, NodeIdTypeNumeric);
  if (identifier >= 0)
    field.Identifier(identifier);
  field.ValueRank(ValueRank(valueRank));
  if (dimensions)
    field.ArrayDimensions(dimensions);
  return field;
}

// Returns the definition the data type node serves through its definition source. A node that is
// no data type, or has no source, gives an unset pointer, so callers need only is_set().
IntrusivePtr_t<const DataTypeDefinition_t> DefinitionOf(const IntrusivePtr_t<INode_t>& node)
{
  auto dataType = AddressSpaceUtilities_t::NodeDownCast<IDataTypeNode_t>(node);
  if (!dataType.is_set() || !dataType->DataTypeDefinitionSource().is_set())
    return IntrusivePtr_t<const DataTypeDefinition_t>();
  Status_t status;
  // The status is not examined; only the returned pointer is used.
  return dataType->DataTypeDefinitionSource()->GetLocalizedDataTypeDefinition(status);
}

} // namespace

// A bare DataDefinition answers unset with OpcUa_BadNoData. Once SetDefinition stored one, the
// locale-taking overload returns that same object (compared by pointer) with good status, even for
// a "de" list.
TEST(DataDefinitionSource, AnswersTheStoredDefinitionWhateverTheLocales)
{
  // SafeRefCount_t supplies the reference counting that IntrusivePtr_t needs.
  IntrusivePtr_t<DataDefinition> source(new SafeRefCount_t<DataDefinition>());
  Status_t status;
  EXPECT_FALSE(source->GetLocalizedDataTypeDefinition(status).is_set());
  EXPECT_EQ(OpcUa_BadNoData, status.Value());
  IntrusivePtr_t<const DataTypeDefinition_t> definition(new EnumDefinition_t());
  source->SetDefinition(definition);
  ArrayUA_t<String_t> locales;
  locales.Append(IntrusivePtr_t<String_t>(new String_t("de")));
  EXPECT_EQ(definition.get(), source->GetLocalizedDataTypeDefinition(locales, status).get());
  EXPECT_TRUE(status.IsGood());
}

TEST_F(CompilerTest, StructureDefinitionOnlyWhenEveryFieldResolves)
{
  DataTypeDesign point = UserNode<DataTypeDesign>("Point");
  point.Fields(ListOfFields());
  point.Fields()->Field().push_back(Field("X", "11"));
  // Tags has data type i=12, rank OneDimension and dimensions "3,4"; the definition ends up
  // holding one dimension, 3, as the checks below show.
  Parameter tags = Field("Tags", "12", -1, "OneDimension", "3,4");
  tags.Description(LocalizedText("labels"));
  point.Fields()->Field().push_back(tags);
  ASSERT_TRUE(compiler->CreateNode(&point, NodeTypeDataType, "22", kUA, NodeIdTypeNumeric));
  auto definition = RuntimeCast<const StructureDefinition_t>(DefinitionOf(Find("ns=1;s=Point")));
  ASSERT_TRUE(definition.is_set());
  ASSERT_EQ(2u, definition->Fields().Count());
  EXPECT_EQ("X", definition->Fields()[0]->Name().ToStdString());
  EXPECT_EQ("i=11", NodeIdText(*definition->Fields()[0]->DataType()));
  EXPECT_EQ("", definition->Fields()[0]->Description().Text().ToStdString()); // absent: empty, not a blank
  // OneDimension arrives in the definition as ValueRank 1.
  EXPECT_EQ(1, definition->Fields()[1]->ValueRank());
  ASSERT_EQ(1u, definition->Fields()[1]->ArrayDimensions()->Count());
  EXPECT_EQ(3u, (*definition->Fields()[1]->ArrayDimensions())[0]->Value());
  EXPECT_EQ("labels", definition->Fields()[1]->Description().Text().ToStdString());

  // An update whose field names no data type (first or last) keeps the definition and answers false.
  for (size_t wrong : {size_t(0), size_t(1)})
  {
    // Each pass copies point, so a field broken in one pass does not carry into the next; index 0
    // breaks the first field and 1 the last.
    DataTypeDesign broken = point;
    OPCUtils::SetDataType(&broken.Fields()->Field()[wrong], "58", kUA, NodeIdTypeNumeric); // an object type
    EXPECT_FALSE(compiler->UpdateNode(&broken, NodeTypeDataType));
    // Pointer equality shows the old definition object is still served, not a rebuilt one.
    EXPECT_EQ(definition.get(), DefinitionOf(Find("ns=1;s=Point")).get());
  }
  // A new structure with such a field is not created at all.
  DataTypeDesign bad = UserNode<DataTypeDesign>("Bad");
  bad.Fields(ListOfFields());
  bad.Fields()->Field().push_back(Field("Y", "424242"));
  // Counted with Point already created, so only a leftover from Bad would change it.
  const uint32_t count = mgr->addressSpace->NodeCount();
  EXPECT_FALSE(compiler->CreateNode(&bad, NodeTypeDataType, "22", kUA, NodeIdTypeNumeric));
  EXPECT_EQ(count, mgr->addressSpace->NodeCount());
  EXPECT_FALSE(Find("ns=1;s=Bad").is_set());
}

TEST_F(CompilerTest, EnumerationDefinitionAndValueProperty)
{
  DataTypeDesign mode = UserNode<DataTypeDesign>("Mode");
  mode.Fields(ListOfFields());
  // Enumeration fields carry identifiers but no data type; 0, 1, 2 run without a gap.
  mode.Fields()->Field().push_back(Field("Off", "", 0));
  mode.Fields()->Field().push_back(Field("On", "", 1));
  mode.Fields()->Field().push_back(Field("Auto", "", 2));
  // Under parent "29" the definition made is an EnumDefinition_t, not a StructureDefinition_t.
  ASSERT_TRUE(compiler->CreateNode(&mode, NodeTypeDataType, "29", kUA, NodeIdTypeNumeric));
  auto node = Find("ns=1;s=Mode");
  auto definition = RuntimeCast<const EnumDefinition_t>(DefinitionOf(node));
  ASSERT_TRUE(definition.is_set());
  ASSERT_EQ(3u, definition->Fields().Count());
  EXPECT_EQ(2, definition->Fields()[2]->Value());
  EXPECT_EQ("Auto", definition->Fields()[2]->DisplayName().Text().ToStdString());

  // Exactly one property is made, and its id stays in properties[0] for the check after deletion.
  const auto properties = Targets(node, 46);
  ASSERT_EQ(1u, properties.size());
  auto property = AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(Find(properties[0]));
  EXPECT_EQ("EnumStrings", property->BrowseName()->Name().ToStdString());
  EXPECT_EQ(0, property->BrowseName()->NamespaceIndex()); // the standard name, not the type's namespace
  EXPECT_EQ("i=21", NodeIdText(*property->DataType()));
  EXPECT_EQ(std::vector<std::string>{"i=68"}, Targets(property, 40));
  // With consecutive identifiers, the value is an array of localized texts, one per field in field
  // order, so index 1 reads "On".
  auto strings = RuntimeCast<ArrayUA_t<LocalizedText_t>>(property->Value()->Value());
  ASSERT_TRUE(strings.is_set());
  ASSERT_EQ(3u, strings->Count());
  EXPECT_EQ("On", (*strings)[1]->Text().ToStdString());

  // Another property of the data type is never renamed or overwritten.
  Status_t status;
  // Note is made directly in the address space, linked by 46 and listed as a model child, so the
  // update below sees a second property that it must leave alone.
  auto other = mgr->addressSpace->CreateVariable(UserId("Note"), status);
  other->BrowseName(IntrusivePtr_t<const QualifiedName_t>(new QualifiedName_t(1, "Note")));
  ASSERT_TRUE(compiler->CreateReference(46, "Note", 1, NodeIdTypeString, "Mode", 1, NodeIdTypeString));
  mode.Children(ListOfChildren());
  mode.Children()->Property().push_back(UserNode<PropertyDesign>("Note")); // the model holds it as a child

  // A gap turns the same property into EnumValues.
  mode.Fields()->Field()[2].Identifier(5);
  ASSERT_TRUE(compiler->UpdateNode(&mode, NodeTypeDataType));
  // The two properties are the value property and Note; no third was made.
  EXPECT_EQ(2u, Targets(node, 46).size());
  EXPECT_EQ("EnumValues", property->BrowseName()->Name().ToStdString());
  EXPECT_EQ(0, property->BrowseName()->NamespaceIndex());
  EXPECT_EQ("i=7594", NodeIdText(*property->DataType()));
  auto values = RuntimeCast<ArrayUA_t<EnumValueType_t>>(property->Value()->Value());
  ASSERT_TRUE(values.is_set());
  ASSERT_EQ(3u, values->Count());
  EXPECT_EQ(5, (*values)[2]->Value());
  EXPECT_EQ("Note", other->BrowseName()->Name().ToStdString());
  EXPECT_FALSE(other->Value().is_set());
  // A property whose browse name a file gave another namespace keeps that namespace.
  property->BrowseName(IntrusivePtr_t<const QualifiedName_t>(new QualifiedName_t(1, "EnumValues")));
  mode.Fields()->Field()[2].Identifier(2);
  ASSERT_TRUE(compiler->UpdateNode(&mode, NodeTypeDataType));
  EXPECT_EQ("EnumStrings", property->BrowseName()->Name().ToStdString());
  EXPECT_EQ(1, property->BrowseName()->NamespaceIndex());

  // Deleting the enumeration removes its value property and the other property with it.
  ASSERT_TRUE(compiler->DeleteNode(&mode));
  EXPECT_FALSE(Find(properties[0]).is_set());
  EXPECT_FALSE(Find("ns=1;s=Note").is_set());
}

TEST_F(CompilerTest, StructureEncodingsWithTheirDictionaryEntries)
{
  // A data type's encodings are the targets of its reference 38.
  auto encodingsOf = [&](const std::string& nodeId) { return Targets(Find(nodeId), 38); };
  DataTypeDesign point = UserNode<DataTypeDesign>("Point");
  point.Fields(ListOfFields());
  point.Fields()->Field().push_back(Field("X", "11"));
  ASSERT_TRUE(compiler->CreateNode(&point, NodeTypeDataType, "22", kUA, NodeIdTypeNumeric));
  const auto encodings = encodingsOf("ns=1;s=Point");
  // Each encoding has a namespace 0 browse name and type definition i=76, and points back to
  // Point.
  ASSERT_EQ(3u, encodings.size());
  std::vector<std::string> names;
  size_t described = 0;
  for (const auto& encoding : encodings)
  {
    auto node = Find(encoding);
    names.push_back(node->BrowseName()->Name().ToStdString());
    EXPECT_EQ(0, node->BrowseName()->NamespaceIndex()) << names.back(); // standard names of namespace 0
    EXPECT_EQ(std::vector<std::string>{"i=76"}, Targets(node, 40));
    EXPECT_EQ(std::vector<std::string>{"ns=1;s=Point"}, Targets(node, 38, false));
    // Adds up the 39 targets of each encoding; the total is 2 because JSON has none.
    described += Targets(node, 39).size();
  }
  EXPECT_EQ((std::vector<std::string>{"Default Binary", "Default XML", "Default JSON"}), names);
  EXPECT_EQ(2u, described); // JSON has no dictionary entry
  // Lists the 47 targets of a type-system node whose id text starts with "ns=1;"; rfind with
  // position 0 is a prefix test.
  auto dictionariesOf = [&](const char* typeSystem) {
    std::vector<std::string> user;
    for (const auto& target : Targets(Find(typeSystem), 47))
      if (target.rfind("ns=1;", 0) == 0)
        user.push_back(target);
    return user;
  };
  const auto binary = dictionariesOf("i=93");
  const auto xml = dictionariesOf("i=92");
  ASSERT_EQ(1u, binary.size());
  ASSERT_EQ(1u, xml.size());
  // The dictionary's browse name is the namespace text kUser, and it holds one entry at this
  // point.
  EXPECT_EQ(kUser, Find(binary[0])->BrowseName()->Name().ToStdString());
  EXPECT_EQ(1u, Targets(Find(binary[0]), 47).size());

  // A second structure reuses both dictionaries; deleting it leaves them and the first structure's entries.
  DataTypeDesign size = UserNode<DataTypeDesign>("Size");
  size.Fields(ListOfFields());
  size.Fields()->Field().push_back(Field("W", "11"));
  ASSERT_TRUE(compiler->CreateNode(&size, NodeTypeDataType, "22", kUA, NodeIdTypeNumeric));
  EXPECT_EQ(binary, dictionariesOf("i=93"));
  // Size's entry joins the same dictionary, which now has 2 targets.
  EXPECT_EQ(2u, Targets(Find(binary[0]), 47).size());
  const auto sizeEncodings = encodingsOf("ns=1;s=Size");
  ASSERT_TRUE(compiler->DeleteNode(&size));
  // Every encoding node of Size is gone, and the dictionary is back to one entry.
  for (const auto& encoding : sizeEncodings)
    EXPECT_FALSE(Find(encoding).is_set());
  EXPECT_EQ(binary, dictionariesOf("i=93"));
  EXPECT_EQ(1u, Targets(Find(binary[0]), 47).size());
  // Updates add no encodings.
  ASSERT_TRUE(compiler->UpdateNode(&point, NodeTypeDataType));
  EXPECT_EQ(3u, encodingsOf("ns=1;s=Point").size());
}

// A structure's encoding step that fails after it made the namespace's dictionaries leaves the
// address space exactly as it was: no encoding, no description, no dictionary, no reference.
TEST_F(CompilerTest, FailedStructureEncodingsLeaveNothingBehind)
{
  // Without the String data type the dictionary entry of the first encoding cannot be made; its
  // dictionary (a ByteString) can.
  ASSERT_TRUE(mgr->addressSpace->RemoveNode(NodeIdNumeric_t(0, 12), true).IsGood());
  // Point is made directly in the address space and linked to base 22, so CreateForStructEncodings
  // is exercised alone, without CreateNode.
  Status_t status;
  auto node = mgr->addressSpace->CreateDataType(UserId("Point"), status);
  ASSERT_TRUE(status.IsGood());
  ASSERT_TRUE(compiler->CreateReference(45, "Point", 1, NodeIdTypeString, "22", 0, NodeIdTypeNumeric));
  DataTypeDesign point = UserNode<DataTypeDesign>("Point");

  // Every node with its references, as text.
  const auto snapshot = [&]() {
    std::set<std::string> lines;
    IntrusiveList_t<const INode_t> nodes;
    mgr->addressSpace->GetAllNodesAsAList(nodes);
    for (const auto& n : nodes)
    {
      const std::string id = NodeIdText(*n->NodeId());
      lines.insert(id);
      Status_t s;
      auto references = n->ReferencesGetConstIterator(s);
      for (auto r = references->Next(); r.is_set(); r = references->Next())
        lines.insert(id + (r->IsInverse() ? " <" : " >") + NodeIdText(*r->TypeId()) + " " +
                     NodeIdText(*r->TargetNodeId()));
    }
    return lines;
  };
  const std::set<std::string> before = snapshot();
  EXPECT_FALSE(compiler->CreateForStructEncodings(&point, IntrusivePtr_t<INode_t>(node.get()), 1, NodeIdTypeString));
  const std::set<std::string> after = snapshot();
  std::vector<std::string> added, removed;
  // added holds lines found only after the call and removed holds lines found only before it; both
  // must be empty.
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
  std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(removed));
  EXPECT_EQ(std::vector<std::string>(), added);
  EXPECT_EQ(std::vector<std::string>(), removed);
}
