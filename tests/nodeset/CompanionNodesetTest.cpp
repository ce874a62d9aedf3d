// Every companion nodeset of the nodeset list, opened as a project: its listed dependencies are
// imported once and before what requires them, the model's namespaces match the address space, and
// the decompiled model carries each node of the file's namespace with the attributes the address
// space holds for it.
#include "compiler/ICompiler.h"
#include "nodeset/DazozuzoDivozozOzu.h"
#include "nodeset/IDecompiler.h"
#include "support/BaseSpace.h"
#include "support/LogCapture.h"
#include "support/NodesetDocuments.h"
#include "support/TestFiles.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"
#include "xml/XmlRecordReader.h"

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/EnumDefinition_t.h"
#include "uasdk/IDataTypeNode_t.h"
#include "uasdk/IObjectTypeNode_t.h"
#include "uasdk/IVariableTypeNode_t.h"
#include "uasdk/Method_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/StructureDefinition_t.h"
#include "uasdk/UnknownStructure_t.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <map>
#include <set>
#include <sstream>

using namespace uasdk;
using testfiles::InstalledList;
using testfiles::NodesetPath;

namespace {

// One companion nodeset to test, paired from the installed list: the namespace URI it is listed
// under and the file name that NodesetPath turns into a full path.
struct Companion
{
  std::string uri;
  std::string file;
};

// gtest calls this overload to print a parameter in failure messages, so a failing instance shows
// only the file name instead of a byte dump of the struct.
void PrintTo(const Companion& companion, std::ostream* os) { *os << companion.file; }

// Builds the parameter list from InstalledList, leaving out the entry for the base OPC UA
// namespace. That file is imported first by every companion, so it is checked as a dependency and
// not as a test instance of its own. Each remaining (URI, file) pair becomes one instance.
std::vector<Companion> Companions()
{
  std::vector<Companion> companions;
  for (const auto& entry : InstalledList())
  {
    if (entry.first != OPCUtils::OPCUA_NAMESPACE_URI)
      companions.push_back({entry.first, entry.second});
  }
  return companions;
}

// gtest accepts only letters, digits and underscores in parameter names, so every other character
// of the file name becomes '_'; for example "Opc.Ua.Di.NodeSet2.xml" gives
// "Opc_Ua_Di_NodeSet2_xml".
std::string TestName(const ::testing::TestParamInfo<Companion>& info)
{
  std::string name = info.param.file;
  for (char& c : name)
  {
    // The cast to unsigned char keeps isalnum defined for bytes above 127, which would be negative
    // as plain char.
    if (!std::isalnum(static_cast<unsigned char>(c)))
      c = '_';
  }
  return name;
}

// What the file itself says (read with a reader of its own, not the manager's).
struct FileFacts
{
  // The text of each child of NamespaceUris, in file order; index 0 here becomes index 1 in the
  // address space.
  std::vector<std::string> namespaceUris;
  std::vector<std::string> modelUris;                             // in file order
  std::map<std::string, std::vector<std::string>> requiredModels; // model URI -> required URIs
  // model URI -> each RequiredModel with its attributes, as "uri version date"
  std::map<std::string, std::vector<std::string>> requirements;
};

// Reads only the header of a nodeset: NamespaceUris and Models records are collected until the
// first record whose name starts with "UA", which marks the first node. Anything listed after that
// node is not seen. A missing ModelUri, Version or PublicationDate reads as an empty string.
// requiredModels takes the ModelUri of every child of a Model, while requirements takes only
// RequiredModel children.
FileFacts ReadFacts(const std::string& path)
{
  FileFacts facts;
  orvaxml::XmlRecordReader reader;
  // An empty type thrown only to stop ReadFile once the nodes begin; it is caught right below, so
  // reading a large file costs only its header.
  struct Done
  {};
  reader.onRecord = [&](std::unique_ptr<orvaxml::XmlNode> record) {
    if (record->localName == "NamespaceUris")
    {
      for (const auto& uri : record->children)
        facts.namespaceUris.push_back(uri->text);
    }
    else if (record->localName == "Models")
    {
      for (const auto& model : record->children)
      {
        facts.modelUris.push_back(model->AttributeOr("ModelUri", ""));
        // Both map entries are created even for a model with no requirements, so the later at()
        // lookups by model URI find an empty list instead of throwing.
        auto& required = facts.requiredModels[facts.modelUris.back()];
        auto& requirements = facts.requirements[facts.modelUris.back()];
        for (const auto& requirement : model->children)
        {
          required.push_back(requirement->AttributeOr("ModelUri", ""));
          if (requirement->localName == "RequiredModel")
            requirements.push_back(requirement->AttributeOr("ModelUri", "") + " " +
                                   requirement->AttributeOr("Version", "") + " " +
                                   requirement->AttributeOr("PublicationDate", ""));
        }
      }
    }
    else if (record->localName.compare(0, 2, "UA") == 0)
    {
      // Stops the reader at the first node. Any other exception from ReadFile is not caught here
      // and fails the calling test.
      throw Done();
    }
  };
  try
  {
    reader.ReadFile(path);
  }
  catch (const Done&)
  {}
  return facts;
}

// The URI for a node id's namespace index, looked up in the space's own table. An index past the
// end gives an empty string, so a key can still be built for an id whose namespace the space does
// not list.
std::string Ns(const IAddressSpace_t& space, const NodeId_t& id)
{
  const auto uris = space.NamespaceUris();
  return id.NamespaceIndex() < uris.size() ? uris[id.NamespaceIndex()] : std::string();
}

// Every comparison in this file joins namespace URI and identifier as "uri|id", so address-space
// ids and model qualified names meet as equal strings.
std::string Key(const std::string& ns, const std::string& id) { return ns + "|" + id; }

// A model qualified name holds the namespace URI and the string identifier, giving the same
// "uri|id" form that Key builds from an address-space id.
std::string QName(const xml_schema::qname& name) { return Key(name.namespace_(), name.name()); }

// Every model node by namespace and identifier, with the model node that holds it as a child.
struct ModelIndex
{
  // Both pointers point into the ModelDesign passed to the constructor, so they stay valid only
  // while that model lives and its lists are not changed. parent is null for a node in one of the
  // model's top-level lists.
  struct Entry
  {
    NodeDesign* node;
    NodeDesign* parent;
  };
  // A multimap because one address-space node can occur more than once in the model, for example
  // below several parents.
  std::multimap<std::string, Entry> nodes;

  // Registers the node, then walks its Object, Variable, Property and Method children recursively
  // with the node as their parent. Children of other kinds are not indexed.
  void Add(NodeDesign& node, NodeDesign* parent)
  {
    nodes.emplace(Key(OPCUtils::GetNamespace(&node), OPCUtils::GetStringId(&node)), Entry{&node, parent});
    if (!node.Children().present())
      return;
    ListOfChildren& children = *node.Children();
    for (auto& child : children.Object())
      Add(child, &node);
    for (auto& child : children.Variable())
      Add(child, &node);
    for (auto& child : children.Property())
      Add(child, &node);
    for (auto& child : children.Method())
      Add(child, &node);
  }

  // Seeds the walk from each top-level list of the model with a null parent, which CheckNode later
  // reads as "top level".
  explicit ModelIndex(ModelDesign& model)
  {
    for (auto& n : model.ObjectType())
      Add(n, nullptr);
    for (auto& n : model.VariableType())
      Add(n, nullptr);
    for (auto& n : model.ReferenceType())
      Add(n, nullptr);
    for (auto& n : model.DataType())
      Add(n, nullptr);
    for (auto& n : model.Object())
      Add(n, nullptr);
    for (auto& n : model.Variable())
      Add(n, nullptr);
    for (auto& n : model.Method())
      Add(n, nullptr);
  }
};

// Renders six access-level bits as '0'/'1', most significant of the listed bits first. Bits 4 and
// 7 are not rendered. Examples: 3 gives "000011", 64 gives "100000", and 16 gives "000000".
std::string AccessText(uint8_t level)
{
  // TimestampWrite (bit 6), StatusWrite (5), HistoryWrite (3), HistoryRead (2), CurrentWrite (1),
  // CurrentRead (0).
  const int bits[] = {6, 5, 3, 2, 1, 0};
  std::string text;
  for (int bit : bits)
    text += ((level >> bit) & 1) ? '1' : '0';
  return text;
}

// Matches the names the model uses for value ranks -3 to 1. Any rank of 2 or more is
// "ArrayWithDimension", and a rank below -3 falls back to its decimal text, so -4 gives "-4".
std::string ValueRankText(int32_t rank)
{
  static const std::map<int32_t, std::string> names = {
    {-3, "ScalarOrOneDimension"}, {-2, "Any"}, {-1, "Scalar"}, {0, "OneOrMoreDimensions"}, {1, "OneDimension"}};
  const auto found = names.find(rank);
  return found != names.end() ? found->second : rank >= 2 ? "ArrayWithDimension" : std::to_string(rank);
}

// The first test body sets spaceHandle before any node is checked, and CheckArguments reads it.
class CompanionNodeset : public ::testing::TestWithParam<Companion>
{
protected:
  // Checks one model occurrence of an address-space node.
  void CheckNode(const INode_t& node, NodeDesign& element, bool topLevel, const IAddressSpace_t& space)
  {
    // The node id and browse name are attached to every failure raised inside this call, because
    // one node may be checked several times.
    const std::string where = node.NodeId()->ToString() + " " + VezavuvoDado::ToStdString(node.BrowseName()->Name());
    SCOPED_TRACE(where);
    // The address-space write mask as 22 bits, most significant first, compared as text with the
    // model. For example 64 gives a string with a single '1' at the seventh place from the right;
    // bits above 21 are dropped by the bitset.
    EXPECT_EQ(std::bitset<22>(node.WriteMask().Value()).to_string(), element.WriteMaskStrBits().get());

    // References: each one whose type and other end are in the address space.
    std::multiset<std::string> expected;
    Status_t s;
    auto it = node.ReferencesGetConstIterator(s);
    // Each reference becomes "typeKey>targetKey" followed by '<' for an inverse reference or '>'
    // for a forward one. References whose type or target node is not resolved in the space are
    // skipped.
    for (auto r = it->Next(); r.is_set(); r = it->Next())
    {
      if (!r->TypeId().is_set() || !r->Type().is_set() || !r->TargetNode().is_set())
        continue;
      expected.insert(Key(Ns(space, *r->TypeId()), VezavuvoDado::ExtractNodeId(r->TypeId())) + ">" +
                      Key(Ns(space, *r->TargetNodeId()), VezavuvoDado::ExtractNodeId(r->TargetNodeId())) +
                      (r->IsInverse() ? "<" : ">"));
    }
    // A method at top level carries no references.
    if (topLevel && dynamic_cast<MethodDesign*>(&element))
      expected.clear();
    // Multisets on both sides, so order does not matter but a repeated reference must occur
    // equally often in both.
    std::multiset<std::string> actual;
    if (element.References().present())
    {
      for (const auto& r : element.References()->Reference())
        actual.insert(QName(r.ReferenceType()) + ">" + QName(r.TargetId()) + (r.IsInverse() ? "<" : ">"));
    }
    EXPECT_EQ(expected, actual);

    auto* instance = dynamic_cast<InstanceDesign*>(&element);
    // Properties are left out here because their type definition is checked separately below
    // against the fixed PropertyType id.
    if (instance && !dynamic_cast<PropertyDesign*>(&element))
    {
      Status_t typeResult;
      const auto typeId = AddressSpaceUtilities_t::GetTypeDefinition(node, typeResult);
      // The model's type definition is required only when the node's type definition resolves to a
      // node in the space.
      if (typeResult.IsGood() && space.FindNode(*typeId, typeResult).is_set())
      {
        ASSERT_TRUE(instance->TypeDefinition().present());
        EXPECT_EQ(Key(Ns(space, *typeId), VezavuvoDado::ExtractNodeId(typeId)), QName(*instance->TypeDefinition()));
      }
    }
    if (auto* property = dynamic_cast<PropertyDesign*>(&element))
    {
      // Every property in the model carries the base namespace key with id 68, whatever the
      // address space holds.
      EXPECT_EQ(Key(OPCUtils::OPCUA_NAMESPACE_URI, "68"), QName(*property->TypeDefinition()));
    }

    if (auto* variable = dynamic_cast<VariableDesign*>(&element))
    {
      const auto* v = dynamic_cast<const IVariableNode_t*>(&node);
      ASSERT_NE(nullptr, v);
      CheckValueAttributes(*v, *variable, space);
      EXPECT_EQ(AccessText(v->AccessLevel().Value()), variable->AccessLevelStrBits().get());
      EXPECT_EQ(v->Historizing(), variable->Historizing().get());
    }
    if (auto* variableType = dynamic_cast<VariableTypeDesign*>(&element))
    {
      const auto* v = dynamic_cast<const IVariableTypeNode_t*>(&node);
      ASSERT_NE(nullptr, v);
      CheckValueAttributes(*v, *variableType, space);
    }
    if (auto* dataType = dynamic_cast<DataTypeDesign*>(&element))
      CheckDefinition(dynamic_cast<const IDataTypeNode_t&>(node), *dataType, space);
    if (auto* method = dynamic_cast<MethodDesign*>(&element))
      CheckArguments(node, *method, space);
  }

  // Shared by variables and variable types, which both expose DataType, ValueRank and Value; the
  // model's data type is required only when the node's data type resolves in the space.
  template <class Node, class Element>
  void CheckValueAttributes(const Node& node, Element& element, const IAddressSpace_t& space)
  {
    Status_t s;
    if (node.DataType().is_set() && space.FindNode(*node.DataType(), s).is_set())
    {
      ASSERT_TRUE(element.DataType().present());
      EXPECT_EQ(Key(Ns(space, *node.DataType()), VezavuvoDado::ExtractNodeId(node.DataType())),
                QName(*element.DataType()));
    }
    EXPECT_EQ(ValueRankText(node.ValueRank()), std::string(element.ValueRank().get()));
    // The model marks the default value as null exactly when the node has no value at all.
    EXPECT_EQ(!node.Value().is_set(), element.DefaultValueIsNull());
    if (node.Value().is_set() && node.Value()->Value().is_set())
    {
      // The text form is compared only when the DataValue actually holds a value.
      EXPECT_EQ(node.Value()->Value()->ToText(), element.DefaultValueString());
    }
  }

  // Both sides are lists of strings in definition order: enumeration values as "name=value" and
  // structure fields as "name:typeKey:rank". A data type that is neither, or whose definition has
  // the wrong kind, expects an empty field list.
  void CheckDefinition(const IDataTypeNode_t& node, DataTypeDesign& element, const IAddressSpace_t& space)
  {
    // The model is expected to carry a Fields element for every data type, even one with no
    // fields.
    ASSERT_TRUE(element.Fields().present());
    Status_t s;
    const auto definition = node.DataTypeDefinition(s);
    std::vector<std::string> expected;
    // Values come from the definition of an enumeration; option sets (numbers with a definition)
    // are no enumerations and show none.
    const bool isEnumeration =
      AddressSpaceUtilities_t::IsDataTypeAaChildOfB(*node.NodeId(), NodeIdNumeric_t(0, OpcUaId_Enumeration), space);
    const bool isStructure =
      AddressSpaceUtilities_t::IsDataTypeAaChildOfB(*node.NodeId(), NodeIdNumeric_t(0, OpcUaId_Structure), space);
    if (auto enumeration = RuntimeCast<EnumDefinition_t>(definition); enumeration.is_set() && isEnumeration)
    {
      // The value is narrowed to int32_t, so 4294967296 compares as 0 and -1 stays -1, matching
      // the model's 32-bit identifiers.
      for (uint32_t i = 0; i < enumeration->Fields().Count(); ++i)
        expected.push_back(enumeration->Fields()[i]->Name().ToStdString() + "=" +
                           std::to_string(static_cast<int32_t>(enumeration->Fields()[i]->Value())));
    }
    if (auto structure = RuntimeCast<StructureDefinition_t>(definition); structure.is_set() && isStructure)
    {
      for (uint32_t i = 0; i < structure->Fields().Count(); ++i)
      {
        const auto& field = structure->Fields()[i];
        expected.push_back(field->Name().ToStdString() + ":" +
                           Key(Ns(space, *field->DataType()), VezavuvoDado::ExtractNodeId(field->DataType())) + ":" +
                           ValueRankText(field->ValueRank()));
      }
    }
    std::vector<std::string> actual;
    // A model field with an Identifier is an enumeration value; any other field is read as a
    // structure field.
    for (const auto& field : element.Fields()->Field())
    {
      if (field.Identifier().present())
        actual.push_back(*field.Name() + "=" + std::to_string(*field.Identifier()));
      else
        actual.push_back(*field.Name() + ":" + QName(*field.DataType()) + ":" + std::string(field.ValueRank()));
    }
    EXPECT_EQ(expected, actual);
  }

  void CheckArguments(const INode_t& node, MethodDesign& element, const IAddressSpace_t& space)
  {
    Status_t s;
    // Looks the method up by id in the address space held by spaceHandle, which the test body must
    // set before any node is checked.
    auto method = Method_t::Get(*node.NodeId(), spaceHandle, s);
    ASSERT_TRUE(method.is_set());
    // Decodes an argument property into "name:typeKey" strings. A missing property, a missing
    // value or a value that does not decode as Argument_t gives an empty list, which then matches
    // a model method with no arguments.
    auto names = [&](const IntrusivePtr_t<IVariableNode_t>& property) {
      std::vector<std::string> list;
      if (!property.is_set() || !property->Value().is_set() || !property->Value()->Value().is_set())
        return list;
      ArrayUA_t<Argument_t> arguments;
      if (UnknownStructure_t::CopyToKnownStructure(*property->Value()->Value(), arguments).IsBad())
        return list;
      for (uint32_t i = 0; i < arguments.Count(); ++i)
        list.push_back(
          arguments[i]->Name().ToStdString() + ":" +
          Key(Ns(space, *arguments[i]->DataType()), VezavuvoDado::ExtractNodeId(arguments[i]->DataType())));
      return list;
    };
    // The same optional-list type serves both the input and the output argument lists.
    auto modelNames = [](const MethodDesign::InputArguments_optional& list) {
      std::vector<std::string> names;
      if (list.present())
      {
        for (const auto& argument : list->Argument())
          names.push_back(*argument.Name() + ":" + QName(*argument.DataType()));
      }
      return names;
    };
    EXPECT_EQ(names(method->InputArguments()), modelNames(element.InputArguments()));
    EXPECT_EQ(names(method->OutputArguments()), modelNames(element.OutputArguments()));
    // The model stores the inverse of the node's Executable attribute.
    EXPECT_EQ(!method->GetMethodNode()->Executable(), element.NonExecutable().get());
  }

  IntrusivePtr_t<IAddressSpace_t> spaceHandle;
};

TEST_P(CompanionNodeset, OpensWithDependenciesAndDecompilesEveryNodeOfItsNamespace)
{
  const Companion& companion = GetParam();
  const std::string path = NodesetPath(companion.file);
  // The file's own header is read independently of the manager, so the checks below do not rest on
  // the manager's parsing.
  const FileFacts facts = ReadFacts(path);
  ASSERT_FALSE(facts.namespaceUris.empty());
  const auto list = InstalledList();
  // URI to file name; if the list repeats a URI, the first pair wins.
  const std::map<std::string, std::string> listed(list.begin(), list.end());

  EnsureWxBase();
  std::unique_ptr<ModelDesign> model;
  DazozuzoDivozozOzu manager(model);
  // Created before Open so that every line Open logs is captured.
  LogCapture log;
  const bool opened = manager.Open(path.c_str());
  std::string errors;
  for (const auto& line : log.lines)
  {
    // "rror" catches both "Error" and "error".
    if (line.find("rror") != std::string::npos || line.find("Bailing") != std::string::npos)
      errors += line + "\n";
  }
  ASSERT_TRUE(opened) << errors;
  EXPECT_TRUE(manager.OPCUALoaded());

  // The imports, in order: the base first, the file last, each once.
  const std::string prefix = "DazozuzoDivozozOzu::OpenStandaloneFile() filename:";
  std::vector<std::string> imported;
  for (const auto& line : log.lines)
  {
    if (line.compare(0, prefix.size(), prefix) == 0)
      imported.push_back(line.substr(prefix.size()));
  }
  ASSERT_GE(imported.size(), 2u);
  EXPECT_EQ(NodesetPath("Opc.Ua.NodeSet2.xml"), imported.front());
  EXPECT_EQ(path, imported.back());
  // Equal sizes of the list and its set mean no path was imported twice.
  EXPECT_EQ(imported.size(), std::set<std::string>(imported.begin(), imported.end()).size());
  EXPECT_FALSE(log.Has("Error: DazozuzoDivozozOzu::OpenStandaloneFile"));
  // Every listed model that an imported file requires came before it.
  for (size_t i = 0; i < imported.size(); ++i)
  {
    // Required models that are not in the installed list have no file to look for and are skipped.
    // If a required file was never imported, find returns end(), which is not before position i,
    // so that case fails too.
    const FileFacts importedFacts = ReadFacts(imported[i]);
    for (const auto& model : importedFacts.requiredModels)
    {
      for (const auto& required : model.second)
      {
        if (listed.count(required) == 0)
          continue;
        const std::string requiredPath = NodesetPath(listed.at(required));
        const auto at = std::find(imported.begin(), imported.end(), requiredPath);
        EXPECT_TRUE(at < imported.begin() + static_cast<std::ptrdiff_t>(i))
          << imported[i] << " requires " << required << " which was not imported before it";
      }
    }
  }

  // Namespaces: the target is the file's first URI; the file's URIs follow the base entry in file
  // order; the model's table and the map mirror the address space.
  const auto& space = manager.GetAddressSpace();
  // Stored for CheckArguments, which looks methods up through this handle.
  spaceHandle = space;
  // (A file that lists the namespaces it uses before its own has its own namespace, the URI of
  // the model it describes, put first.)
  std::vector<std::string> fileOrder = facts.namespaceUris;
  for (const auto& own : facts.modelUris)
  {
    const auto at = std::find(fileOrder.begin(), fileOrder.end(), own);
    if (at != fileOrder.end())
    {
      // Moves the first model URI that occurs in the list to the front and shifts the entries
      // before it back by one; for example [A, B, Own, C] becomes [Own, A, B, C]. Only that one
      // URI is moved.
      std::rotate(fileOrder.begin(), at, at + 1);
      break;
    }
  }
  EXPECT_EQ(fileOrder.front(), model->TargetNamespace());
  const std::vector<std::string> uris = space->NamespaceUris();
  // Strictly greater, because index 0 holds the base namespace ahead of the file's URIs.
  ASSERT_GT(uris.size(), fileOrder.size());
  EXPECT_EQ(OPCUtils::OPCUA_NAMESPACE_URI, uris[0]);
  for (size_t i = 0; i < fileOrder.size(); ++i)
    EXPECT_EQ(fileOrder[i], uris[i + 1]);
  ASSERT_TRUE(model->Namespaces().present());
  std::vector<std::string> table;
  for (const auto& ns : model->Namespaces()->Namespace())
    table.push_back(ns);
  // The model's namespace table must match the address space entry for entry, base namespace
  // included.
  EXPECT_EQ(uris, table);
  for (size_t i = 0; i < uris.size(); ++i)
    EXPECT_EQ(static_cast<int>(i), manager.namespaceMap.at(uris[i]));

  // The decompiled model.
  ASSERT_TRUE(manager.GetDecompiler()->Convert());
  ModelIndex index(*model);
  const std::string target = fileOrder.front();
  IntrusiveList_t<INode_t> nodes;
  space->GetAllNodesAsAList(nodes);
  size_t types = 0, instances = 0;
  for (const auto& node : nodes)
  {
    // Index 1 is the file's target namespace (fileOrder.front() sits at uris[1]), so only the
    // file's own nodes are checked, each keyed under that target URI.
    if (node->NodeId()->NamespaceIndex() != 1)
      continue;
    const std::string key = Key(target, VezavuvoDado::ExtractNodeId(node->NodeId()));
    const auto range = index.nodes.equal_range(key);
    const NodeClass_t nodeClass = node->NodeClass();
    const bool isType = nodeClass == OPCUA_NODECLASS_OBJECTTYPE || nodeClass == OPCUA_NODECLASS_VARIABLETYPE ||
                        nodeClass == OPCUA_NODECLASS_REFERENCETYPE || nodeClass == OPCUA_NODECLASS_DATATYPE;
    if (isType)
    {
      ++types;
      // A type must occur exactly once in the model; instances may occur any number of times,
      // including zero.
      EXPECT_EQ(1, std::distance(range.first, range.second)) << "type " << key;
    }
    for (auto it = range.first; it != range.second; ++it)
    {
      ++instances;
      // A null parent means this occurrence sits in a top-level list of the model.
      CheckNode(*node, *it->second.node, it->second.parent == nullptr, *space);
    }
    // An object that no node holds as a component and that the Objects folder organizes stands at
    // the top of the model.
    if (nodeClass == OPCUA_NODECLASS_OBJECT)
    {
      Status_t s;
      IntrusiveList_t<INode_t> holders;
      AddressSpaceUtilities_t::GetTargets(*node, *space, OpcUaId_HasComponent, false, holders);
      const auto organizer = AddressSpaceUtilities_t::GetTarget(node, space, OpcUaId_Organizes, false, s);
      // Namespace 0 with id 85 is the Objects folder, as the comment above says.
      if (holders.IsEmpty() && organizer.is_set() && organizer->NodeId()->NamespaceIndex() == 0 &&
          VezavuvoDado::ExtractNodeId(organizer->NodeId()) == "85")
      {
        bool atTop = false;
        for (auto it = range.first; it != range.second; ++it)
          atTop = atTop || it->second.parent == nullptr;
        EXPECT_TRUE(atTop) << "top-level object " << key;
      }
    }
    // A component or property of a type of the namespace is shown below that type.
    if (!isType && nodeClass != OPCUA_NODECLASS_VIEW)
    {
      Status_t s;
      // A variable that is some node's property is shown only as a property.
      const bool isProperty = AddressSpaceUtilities_t::GetReference(*node, OpcUaId_HasProperty, false, s).is_set();
      IntrusiveList_t<INode_t> owners;
      // For a variable that is a property, owners are collected through HasProperty only.
      if (!(nodeClass == OPCUA_NODECLASS_VARIABLE && isProperty))
        AddressSpaceUtilities_t::GetTargets(*node, *space, OpcUaId_HasComponent, false, owners);
      AddressSpaceUtilities_t::GetTargets(*node, *space, OpcUaId_HasProperty, false, owners);
      for (const auto& owner : owners)
      {
        const NodeClass_t ownerClass = owner->NodeClass();
        // Only owners in the target namespace that are object or variable types need to show the
        // node below them.
        if (owner->NodeId()->NamespaceIndex() != 1 ||
            (ownerClass != OPCUA_NODECLASS_OBJECTTYPE && ownerClass != OPCUA_NODECLASS_VARIABLETYPE))
          continue;
        const std::string ownerKey = Key(target, VezavuvoDado::ExtractNodeId(owner->NodeId()));
        bool below = false;
        for (auto it = range.first; it != range.second; ++it)
          below = below || (it->second.parent && Key(OPCUtils::GetNamespace(it->second.parent),
                                                     OPCUtils::GetStringId(it->second.parent)) == ownerKey);
        EXPECT_TRUE(below) << key << " is missing below " << ownerKey;
      }
    }
  }
  // Guards against an instance whose nodes are all skipped, which would otherwise pass with
  // nothing checked.
  EXPECT_GT(types + instances, 0u);
}

// Opened and saved without an edit, the file's models require what they required before: nothing
// the requirements reach already, no other version. The file lists only namespaces its models name,
// so it opens again without a warning the original did not draw, and saved again it is the same.
TEST_P(CompanionNodeset, OpenAndSaveLeaveTheRequiredModelsAsTheyWereAndReopenAsSaved)
{
  const Companion& companion = GetParam();
  const std::string path = NodesetPath(companion.file);
  const FileFacts facts = ReadFacts(path);
  EnsureWxBase();
  std::unique_ptr<ModelDesign> model;
  DazozuzoDivozozOzu manager(model);
  LogCapture log;
  ASSERT_TRUE(manager.Open(path.c_str())) << manager.LastError();
  ASSERT_TRUE(manager.GetDecompiler()->Convert());
  testfiles::ScratchFolder folder("OpenAndSave_" + companion.file);
  const std::string saved = folder.Path() + "/" + companion.file;
  // The second argument is derived from the manager's OPCUALoaded state, as it is on the reopen
  // below.
  ASSERT_TRUE(manager.GetCompiler()->SaveToFile(saved.c_str(), !manager.OPCUALoaded()));
  const FileFacts after = ReadFacts(saved);
  ASSERT_FALSE(after.modelUris.empty());
  std::set<std::string> named;
  for (const std::string& uri : after.modelUris)
  {
    // ReadFacts creates an entry for every model of the file, so at() below finds each URI that
    // passes this check.
    ASSERT_TRUE(facts.requirements.count(uri)) << uri << " is no model of the file";
    // Requirements compare as ordered "uri version date" strings, so a new requirement, a dropped
    // one, a changed version or a reordering all fail.
    EXPECT_EQ(facts.requirements.at(uri), after.requirements.at(uri)) << uri;
    named.insert(uri);
    // The saved models and everything they require; every namespace listed in the saved file must
    // be one of these.
    named.insert(after.requiredModels.at(uri).begin(), after.requiredModels.at(uri).end());
  }
  for (const std::string& uri : after.namespaceUris)
    EXPECT_TRUE(named.count(uri)) << uri << " is listed but no model of the file names it";

  // Taken before the reopen, so that later calls on the second manager cannot change what the
  // first one reported.
  const std::vector<std::string> originalWarnings = manager.LastWarnings();
  const std::string first = testfiles::ReadSavedNodeset(saved);
  std::unique_ptr<ModelDesign> reopenedModel;
  DazozuzoDivozozOzu reopened(reopenedModel);
  ASSERT_TRUE(reopened.Open(saved.c_str())) << reopened.LastError();
  for (const std::string& warning : reopened.LastWarnings())
    EXPECT_EQ(std::string::npos, warning.find("declared by no <Model>")) << warning;
  // A reopen may draw warnings only if the original open already drew some.
  if (originalWarnings.empty())
  {
    EXPECT_EQ(std::vector<std::string>(), reopened.LastWarnings());
  }
  ASSERT_TRUE(reopened.GetDecompiler()->Convert());
  // Saves over the same path; matching the first save text shows that a second round trip changes
  // nothing.
  ASSERT_TRUE(reopened.GetCompiler()->SaveToFile(saved.c_str(), !reopened.OPCUALoaded()));
  EXPECT_EQ(first, testfiles::ReadSavedNodeset(saved));
}

// Companions() runs when the tests are registered, so an empty installed list produces no
// instances.
INSTANTIATE_TEST_SUITE_P(Listed, CompanionNodeset, ::testing::ValuesIn(Companions()), TestName);

} // namespace
