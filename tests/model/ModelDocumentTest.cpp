// The model document: defaults, deep copy, ownership, text form and sequence behaviour
// that the tree, the panels and the compiler rely on.
#include <gtest/gtest.h>

#include "model/opc.hxx"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Example namespace used for qualified names and for target namespaces.
const char* kUri = "http://example.org/Pumps/";

// Prints through the model's stream operator; an absent optional prints "<not present>", as
// ModelText shows.
template <typename T>
std::string TextOf(const T& member)
{
  std::ostringstream os;
  os << member;
  return os.str();
}

// The browse name and string id share one text, so tests can tell objects and their copies apart
// by browse name.
ObjectDesign MakeObject(const std::string& name)
{
  ObjectDesign o;
  o.BrowseName(name);
  o.StringId(name);
  o.NodeIdType(1);
  return o;
}

} // namespace

// Every optional member of a fresh type starts absent, every flag false and every counter 0.
TEST(ModelDefaults, NodePartOfEveryClass)
{
  ObjectTypeDesign t;
  EXPECT_FALSE(t.IsDeclaration());
  EXPECT_EQ(0u, t.WriteAccess());
  EXPECT_EQ(0u, t.PartNo());
  EXPECT_FALSE(t.NodeIdType().present());
  EXPECT_FALSE(t.BrowseName().present());
  EXPECT_FALSE(t.DisplayName().present());
  EXPECT_FALSE(t.Description().present());
  EXPECT_FALSE(t.Children().present());
  EXPECT_FALSE(t.References().present());
  EXPECT_FALSE(t.SymbolicName().present());
  EXPECT_FALSE(t.NumericId().present());
  EXPECT_FALSE(t.StringId().present());
  EXPECT_FALSE(t.ExtensionsXML().present());
  EXPECT_FALSE(t.WriteMaskStrBits().present());
  EXPECT_FALSE(t.IsAbstract());
  EXPECT_FALSE(t.NoClassGeneration());
  EXPECT_FALSE(t.BaseType().present());
  EXPECT_FALSE(t.SupportsEvents().present());
}

TEST(ModelDefaults, VariableTypeAndVariables)
{
  VariableTypeDesign vt;
  // The default value counts as null from the start, with an empty string behind it.
  EXPECT_TRUE(vt.DefaultValueIsNull());
  EXPECT_EQ("", vt.DefaultValueString());
  EXPECT_FALSE(vt.Historizing());
  EXPECT_FALSE(vt.ExposesItsChildren());
  EXPECT_FALSE(vt.IsAbstract());
  EXPECT_FALSE(vt.NoClassGeneration());
  EXPECT_FALSE(vt.ValueRank().present());
  EXPECT_FALSE(vt.DataType().present());
  EXPECT_FALSE(vt.DefaultValue().present());
  EXPECT_FALSE(vt.AccessLevel().present());
  EXPECT_FALSE(vt.MinimumSamplingInterval().present());

  // A property is a variable in every member.
  PropertyDesign p;
  // Reading a property through its VariableDesign base must give the same defaults as a plain
  // variable.
  VariableDesign& asVariable = p;
  EXPECT_TRUE(asVariable.DefaultValueIsNull());
  EXPECT_EQ("", asVariable.DefaultValueString());
  EXPECT_FALSE(asVariable.Historizing().present());
  EXPECT_FALSE(asVariable.ValueRank().present());
  EXPECT_FALSE(asVariable.DataType().present());
  EXPECT_FALSE(asVariable.AccessLevelStrBits().present());
  EXPECT_FALSE(asVariable.ModellingRule().present());
  EXPECT_EQ(0u, asVariable.MinCardinality());
  EXPECT_EQ(0u, asVariable.MaxCardinality());
  EXPECT_FALSE(asVariable.PreserveDefaultAttributes());

  ViewDesign view;
  EXPECT_FALSE(view.SupportsEvents());
  EXPECT_FALSE(view.ContainsNoLoops());

  DataTypeDesign dt;
  EXPECT_FALSE(dt.Fields().present());
  EXPECT_FALSE(dt.Encodings().present());
  EXPECT_FALSE(dt.NoArraysAllowed());
  EXPECT_FALSE(dt.NotInAddressSpace());

  ReferenceTypeDesign rt;
  EXPECT_FALSE(rt.InverseName().present());
  EXPECT_FALSE(rt.Symmetric().present());

  MethodDesign m;
  EXPECT_FALSE(m.InputArguments().present());
  EXPECT_FALSE(m.OutputArguments().present());
  EXPECT_FALSE(m.NonExecutable().present());

  // A dictionary needs its encoding name at construction; name() returns only the local part of
  // that qualified name.
  DictionaryDesign dict(xml_schema::qname(kUri, "Encoding"));
  EXPECT_EQ("Encoding", dict.EncodingName().name());
  EXPECT_TRUE(dict.DefaultValueIsNull());
}

TEST(ModelDefaults, ParameterReferenceAndLists)
{
  Parameter p;
  // Unlike a variable's optional rank, a parameter's rank has the default "Scalar".
  EXPECT_EQ("Scalar", std::string(p.ValueRank()));
  EXPECT_EQ("Scalar", std::string(Parameter::ValueRank_default_value()));
  EXPECT_FALSE(p.Name().present());
  EXPECT_FALSE(p.Identifier().present());
  EXPECT_FALSE(p.DataType().present());
  EXPECT_FALSE(p.DataTypeNodeIdType().present());
  EXPECT_FALSE(p.Description().present());
  EXPECT_FALSE(p.ArrayDimensions().present());

  const xml_schema::qname type(kUri, "HasComponent");
  const xml_schema::qname target(kUri, "Pump_1");
  // The arguments are the reference type, its node id and id type, then the target, its node id
  // and id type; the next two checks read the two id types back.
  Reference r(type, type, 0, target, target, 1);
  EXPECT_EQ(1, r.TargetIdNodeIdType());
  EXPECT_EQ(0, r.ReferenceTypeNodeIdType());
  EXPECT_EQ(target, r.TargetId());
  EXPECT_FALSE(r.IsInverse());
  EXPECT_FALSE(r.IsOneWay());
  EXPECT_FALSE(r.ParentNodeNS().present());
  EXPECT_FALSE(r.ParentNodeId().present());
  EXPECT_FALSE(r.ParentNodeIdType().present());
  r.ParentNodeNS(kUri);
  EXPECT_EQ(kUri, *r.ParentNodeNS());

  ListOfArguments args;
  EXPECT_TRUE(args.Argument().empty());
  EXPECT_FALSE(args.NodeNS().present());
  EXPECT_FALSE(args.NodeIdNum().present());

  LocalizedText text("Pump");
  EXPECT_EQ("Pump", std::string(text));
  // A localized text made from a string alone has an empty key.
  EXPECT_EQ("", text.Key());
}

TEST(ModelDefaults, ModelDesignRoot)
{
  // An empty target namespace is accepted at construction, and the locale defaults to "en".
  ModelDesign m("");
  EXPECT_EQ("", m.TargetNamespace());
  EXPECT_EQ("en", m.DefaultLocale());
  EXPECT_EQ("en", ModelDesign::DefaultLocale_default_value());
  EXPECT_FALSE(m.Namespaces().present());
  EXPECT_FALSE(m.TargetVersion().present());
  EXPECT_FALSE(m.TargetPublicationDate().present());
  EXPECT_FALSE(m.TargetXmlNamespace().present());
  // Each top-level node sequence of a new model is empty.
  const std::vector<size_t> sizes = {m.VariableType().size(), m.ReferenceType().size(), m.DataType().size(),
                                     m.Method().size(),       m.ObjectType().size(),    m.Object().size(),
                                     m.Variable().size(),     m.Property().size(),      m.Dictionary().size(),
                                     m.View().size()};
  for (size_t n : sizes)
    EXPECT_EQ(0u, n);
  EXPECT_EQ(0u, m.VariableType().size() + m.Object().size());

  m.TargetNamespace(kUri);
  EXPECT_EQ(kUri, m.TargetNamespace());
}

TEST(ModelCopy, NestedChildrenAreDistinct)
{
  ObjectTypeDesign source;
  source.BrowseName("PumpType");
  ListOfChildren children;
  ObjectDesign motor = MakeObject("Motor");
  ListOfChildren motorChildren;
  motorChildren.Object().push_back(MakeObject("Bearing"));
  motor.Children(motorChildren);
  children.Object().push_back(motor);
  source.Children(children);

  ObjectTypeDesign copy(source);
  ObjectDesign& copiedMotor = copy.Children()->Object().front();
  // Different addresses show that copying built new nested elements instead of sharing the
  // source's.
  ASSERT_NE(&copiedMotor, &source.Children()->Object().front());
  copiedMotor.BrowseName("Renamed");
  copiedMotor.Children()->Object().front().BrowseName("RenamedBearing");

  EXPECT_EQ("Motor", *source.Children()->Object().front().BrowseName());
  EXPECT_EQ("Bearing", *source.Children()->Object().front().Children()->Object().front().BrowseName());
  EXPECT_EQ("RenamedBearing", *copiedMotor.Children()->Object().front().BrowseName());
}

TEST(ModelCopy, CloneKeepsMostDerivedClass)
{
  ObjectTypeDesign objectType;
  objectType.BrowseName("PumpType");
  const TypeDesign& asType = objectType;
  // _clone through a base reference must return the most derived class, here an ObjectTypeDesign.
  std::unique_ptr<TypeDesign> clone(asType._clone());
  ASSERT_NE(nullptr, dynamic_cast<ObjectTypeDesign*>(clone.get()));
  EXPECT_EQ("PumpType", *clone->BrowseName());

  // Sequences copy their elements through _clone as well: a property stored in a
  // variable sequence stays a property in the copy.
  ListOfChildren children;
  children.Variable().push_back(PropertyDesign());
  ListOfChildren copy(children);
  // The copied element is still a PropertyDesign, so nothing was sliced to VariableDesign.
  EXPECT_NE(nullptr, dynamic_cast<PropertyDesign*>(&copy.Variable().front()));
}

TEST(ModelCopy, MethodArgumentsAndReferencesAreIndependent)
{
  MethodDesign method;
  ListOfArguments in;
  Parameter arg;
  arg.Name("Speed");
  in.Argument().push_back(arg);
  method.InputArguments(in);
  ListOfReferences refs;
  const xml_schema::qname q(kUri, "1");
  refs.Reference().push_back(Reference(q, q, 0, q, q, 0));
  refs.Reference().push_back(Reference(q, q, 0, q, q, 0));
  method.References(refs);

  MethodDesign copy(method);
  copy.InputArguments()->Argument().push_back(Parameter());
  // Adding to the copy's arguments and erasing from its references must leave the source's two
  // lists as they were.
  copy.References()->Reference().erase(copy.References()->Reference().begin());

  EXPECT_EQ(1u, method.InputArguments()->Argument().size());
  EXPECT_EQ("Speed", *copy.InputArguments()->Argument().front().Name());
  EXPECT_EQ(2u, method.References()->Reference().size());
  EXPECT_EQ(1u, copy.References()->Reference().size());
}

TEST(ModelCopy, ParameterCopyKeepsValueRank)
{
  Parameter source;
  Parameter copy(source);
  source.ValueRank("Array");
  // The copy keeps "Scalar" although the source changed after it was made.
  EXPECT_EQ("Scalar", std::string(copy.ValueRank()));

  VariableDesign v;
  v.ValueRank(ValueRank("OneOrMoreDimensions"));
  VariableDesign vcopy(v);
  EXPECT_EQ("OneOrMoreDimensions", std::string(*vcopy.ValueRank()));
}

TEST(ModelCopy, NamespaceTableCopyIsIndependent)
{
  ModelDesign a(kUri);
  a.Namespaces(NamespaceTable());
  a.Namespaces()->Namespace().push_back(Namespace("http://opcfoundation.org/UA/"));
  a.Namespaces()->Namespace().push_back(Namespace(kUri));

  ModelDesign b("");
  // The table is copied into b, so erasing every namespace from a below leaves b's two entries
  // intact.
  b.Namespaces(*a.Namespaces());
  a.Namespaces()->Namespace().erase(a.Namespaces()->Namespace().begin(), a.Namespaces()->Namespace().end());

  ASSERT_EQ(2u, b.Namespaces()->Namespace().size());
  EXPECT_EQ("http://opcfoundation.org/UA/", std::string(b.Namespaces()->Namespace()[0]));
  EXPECT_EQ(kUri, std::string(b.Namespaces()->Namespace()[1]));
}

TEST(ModelOwnership, SettingFromAnotherNodeSurvivesItsDestruction)
{
  ObjectDesign keeper;
  {
    auto other = std::make_unique<ObjectDesign>();
    other->Description(LocalizedText("Moves water"));
    // Setting from the value and, on the next line, from the optional holder each store a copy, so
    // both members survive the other object's destruction at the end of this block.
    keeper.Description(*other->Description());
    keeper.DisplayName(other->Description()); // from the holder
  }
  ASSERT_TRUE(keeper.Description().present());
  EXPECT_EQ("Moves water", std::string(*keeper.Description()));
  EXPECT_EQ("Moves water", std::string(*keeper.DisplayName()));
}

TEST(ModelOwnership, SettingFromAbsentHolderClears)
{
  ObjectDesign node;
  node.StringId("Pump_1");
  node.Description(LocalizedText("x"));
  const ObjectDesign empty;
  // Setting from an absent optional clears the member rather than keeping the old value.
  node.StringId(empty.StringId());
  node.Description(empty.Description());
  EXPECT_FALSE(node.StringId().present());
  EXPECT_FALSE(node.Description().present());
}

TEST(ModelOwnership, ClearingTypeDefinitionKeepsItsKind)
{
  ObjectDesign o;
  const xml_schema::qname td("http://opcfoundation.org/UA/", "58");
  o.TypeDefinition(td);
  o.TypeDefinitionNodeId(td);
  o.TypeDefinitionNodeIdType(0);
  // Resetting the two qualified names leaves the separate id type member set to 0.
  o.TypeDefinition().reset();
  o.TypeDefinitionNodeId().reset();
  EXPECT_FALSE(o.TypeDefinition().present());
  EXPECT_FALSE(o.TypeDefinitionNodeId().present());
  ASSERT_TRUE(o.TypeDefinitionNodeIdType().present());
  EXPECT_EQ(0, *o.TypeDefinitionNodeIdType());
}

TEST(ModelText, AbsentOptionalsReadNotPresent)
{
  ObjectDesign o;
  VariableDesign v;
  ListOfArguments args;
  // Each absent optional prints the same placeholder, whatever its type.
  EXPECT_EQ("<not present>", TextOf(o.StringId()));
  EXPECT_EQ("<not present>", TextOf(o.WriteMaskStrBits()));
  EXPECT_EQ("<not present>", TextOf(o.ModellingRule()));
  EXPECT_EQ("<not present>", TextOf(v.ValueRank()));
  EXPECT_EQ("<not present>", TextOf(v.AccessLevelStrBits()));
  EXPECT_EQ("<not present>", TextOf(args.NodeIdNum()));

  o.StringId("Pump_1");
  args.NodeIdNum(6001);
  EXPECT_EQ("Pump_1", TextOf(o.StringId()));
  EXPECT_EQ("6001", TextOf(args.NodeIdNum()));
}

TEST(ModelText, LocalizedTextAndNamespaceAreTheirText)
{
  ObjectDesign o;
  // An empty text is still a present display name.
  o.DisplayName(LocalizedText(std::string()));
  ASSERT_TRUE(o.DisplayName().present());
  EXPECT_EQ("", std::string(*o.DisplayName()));

  // A namespace converts back to exactly the URI it was made from, and no prefix is set unless one
  // is given.
  const std::string uri = "urn:example:a=b;c";
  EXPECT_EQ(uri, std::string(Namespace(uri)));
  EXPECT_FALSE(Namespace(uri).Prefix().present());
}

TEST(ModelText, StringEnumerationsStoreAnyText)
{
  // No check is made on enumeration text: empty, wrongly cased or arbitrary texts are all stored
  // and printed as given.
  for (const char* text : {"OneOrMoreDimensions", "Scalar", "", "scalar", "ScalarOrOneDimension", "Any text at all"})
  {
    SCOPED_TRACE(text);
    EXPECT_EQ(text, std::string(ValueRank(text)));
    EXPECT_EQ(text, std::string(AccessLevel(std::string(text))));
    EXPECT_EQ(text, std::string(ModellingRule(text)));
    VariableDesign v;
    v.ValueRank(ValueRank(text));
    EXPECT_EQ(text, TextOf(v.ValueRank()));
  }
}

TEST(ModelSequences, ElementsStayPutAcrossFrontInserts)
{
  ModelDesign m(kUri);
  m.Object().push_back(MakeObject("A"));
  m.Object().push_back(MakeObject("B"));
  // This pointer must stay valid through the inserts and the erase below.
  ObjectDesign* b = &m.Object()[1];

  // insert returns an iterator to the new element at the front.
  ModelDesign::Object_iterator inserted = m.Object().insert(m.Object().begin(), MakeObject("C"));
  EXPECT_EQ("C", *inserted->BrowseName());
  for (int i = 0; i < 100; ++i)
    m.Object().insert(m.Object().begin(), MakeObject("X"));
  // After 101 front inserts this erases one of the "X" objects, so B remains the last element at
  // the same address.
  m.Object().erase(m.Object().begin() + 1);

  EXPECT_EQ("B", *b->BrowseName());
  EXPECT_EQ(b, &m.Object().back());
}

TEST(ModelSequences, InsertStoresACopy)
{
  ModelDesign m(kUri);
  ObjectDesign local = MakeObject("Local");
  // The model stores its own copy, so a later change to the local object does not reach it.
  ObjectDesign& stored = *m.Object().insert(m.Object().begin(), local);
  local.BrowseName("Changed");
  EXPECT_NE(&stored, &local);
  EXPECT_EQ("Local", *stored.BrowseName());
}
