// Model queries (ownership, base types, references to other nodes, copies), payload views and the
// nodeset XML helpers, on small models and on the installed standard nodesets.
#include "support/FakeNodesetMgr.h"
#include "nodesetio/StdFile_t.h"
#include "nodesetio/XmlNodesetIO_t.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "tree/OPCItemData.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"
#include "tree/XMLReader.h"
#include "uasdk/IServerCore_t.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

using testfiles::WriteTempFile;

namespace {

// The standard namespace, one user namespace and one companion namespace, reused as namespace
// table entries and as nodeset-list keys.
const std::string kUA = "http://opcfoundation.org/UA/";
const std::string kUser = "urn:user:plant";
const std::string kDI = "http://opcfoundation.org/UA/DI/";

// Replaces the model's namespace table; each URI's index is its position in uris, so the first one
// gets index 0.
void SetNamespaces(ModelDesign& model, std::initializer_list<std::string> uris)
{
  NamespaceTable table;
  for (const std::string& uri : uris)
    table.Namespace().push_back(Namespace(uri));
  model.Namespaces(table);
}

// Builds a node with the numeric identifier type 0, browse name "N"+id and a symbolic name in ns.
// Only types derived from TypeDesign get a base type, and with an empty baseId SetBaseType changes
// nothing, as EmptyIdentifier checks.
template <class T>
T Named(const std::string& id, const std::string& ns, const std::string& baseId = "", const std::string& baseNs = "")
{
  T node;
  node.StringId(id);
  node.NodeIdType(0);
  node.BrowseName("N" + id);
  node.SymbolicName(xml_schema::qname(ns, "N" + id));
  if constexpr (std::is_base_of<TypeDesign, T>::value)
    OPCUtils::SetBaseType(&node, baseId, baseNs, NodeIdTypeNumeric);
  return node;
}

// A minimal nodeset with exactly two elements: BaseObjectType and one UADataType whose NodeId and
// BrowseName the caller picks, while its DisplayName stays Boolean.
std::string NodesetWithDataType(const std::string& nodeId, const std::string& browseName)
{
  return "<?xml version=\"1.0\"?>\n<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">"
         "<UAObjectType NodeId=\"i=58\" BrowseName=\"BaseObjectType\"/>"
         "<UADataType NodeId=\"" +
         nodeId + "\" BrowseName=\"" + browseName + "\"><DisplayName>Boolean</DisplayName></UADataType></UANodeSet>";
}

} // namespace

TEST(Ownership, UserNamespacesFromTheNodesetList)
{
  ModelDesign model("");
  const std::map<std::string, std::string> list = {{kUA, "Opc.Ua.NodeSet2.xml"}, {kDI, "Opc.Ua.Di.NodeSet2.xml"}};
  EXPECT_TRUE(OPCUtils::GetProjectURIs(&model, list).empty()); // no namespace table: nobody's

  SetNamespaces(model, {kUA, kUser, kDI, "urn:second"});
  // kUA and kDI are keys of the list, so only kUser and urn:second remain, in table order.
  std::vector<wxString> uris = OPCUtils::GetProjectURIs(&model, list);
  ASSERT_EQ(2u, uris.size());
  EXPECT_EQ(kUser, uris[0].utf8_string());
  EXPECT_EQ("urn:second", uris[1].utf8_string());

  // The project's namespace is the user's even when the list names it, and leads wherever it
  // stands; a listed nodeset at index 1 (imported before the project had its URI) is not.
  struct Case
  {
    const char* name;
    std::string project;
    std::initializer_list<std::string> table;
    std::vector<std::string> users;
  };
  // Each case opens a model on its own project URI, the constructor argument, and compares the
  // returned URIs in order.
  const Case cases[] = {
    {"listed companion opened as the project", kDI, {kUA, kDI}, {kDI}},
    {"companion imported before the project's URI", kUser, {kUA, kDI, "urn:second", kUser}, {kUser, "urn:second"}},
    {"no project URI yet", "", {kUA, kDI}, {}},
    {"project URI not in the table", kUser, {kUA, kDI}, {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ModelDesign project(c.project);
    SetNamespaces(project, c.table);
    std::vector<std::string> got;
    for (const wxString& uri : OPCUtils::GetProjectURIs(&project, list))
      got.push_back(uri.utf8_string());
    EXPECT_EQ(c.users, got);
  }
}

TEST(Ownership, BaseNamespaceIsNeverTheUsers)
{
  // A missing or incomplete nodeset list must not make the standard nodes editable.
  ModelDesign model("");
  SetNamespaces(model, {kUA, kUser});
  // Both objects are built the same way, so only the namespace decides the answer.
  const ObjectDesign standard = Named<ObjectDesign>("85", kUA);
  const ObjectDesign own = Named<ObjectDesign>("5001", kUser);
  // An empty list and a list that lacks the standard nodeset must both leave kUA unowned.
  for (const auto& list : {std::map<std::string, std::string>{}, std::map<std::string, std::string>{{kDI, "x"}}})
  {
    EXPECT_FALSE(OPCUtils::IsUserNodeOwner(&standard, &model, list));
    EXPECT_TRUE(OPCUtils::IsUserNodeOwner(&own, &model, list));
  }
  // Even when the base URI sits at index 1.
  SetNamespaces(model, {"urn:zero", kUA});
  EXPECT_FALSE(OPCUtils::IsUserNodeOwner(&standard, &model, {}));

  // Through the installed list too.
  SetNamespaces(model, {kUA, kUser, kDI});
  // Without a list argument the installed nodeset list is used; kDI is listed there, so the
  // companion node below counts as not the user's.
  EXPECT_FALSE(OPCUtils::IsUserNodeOwner(&standard, &model));
  EXPECT_TRUE(OPCUtils::IsUserNodeOwner(&own, &model));
  const ObjectDesign companion = Named<ObjectDesign>("15001", kDI);
  EXPECT_FALSE(OPCUtils::IsUserNodeOwner(&companion, &model));
  EXPECT_FALSE(OPCUtils::IsUserNodeOwner(static_cast<const NodeDesign*>(nullptr), &model));
}

TEST(Ownership, ReferencesByTheirParentNamespace)
{
  ModelDesign model("");
  SetNamespaces(model, {kUA, kUser});
  const xml_schema::qname name(kUA, "47");
  // The reference's type and target names all sit in kUA, so only ParentNodeNS can make it the
  // user's.
  Reference reference(name, name, 0, name, name, 0);
  EXPECT_FALSE(OPCUtils::IsUserNodeOwner(&reference, &model, {})); // no ParentNodeNS
  reference.ParentNodeNS(kUser);
  EXPECT_TRUE(OPCUtils::IsUserNodeOwner(&reference, &model, {}));
  reference.ParentNodeNS(kUA);
  EXPECT_FALSE(OPCUtils::IsUserNodeOwner(&reference, &model, {}));
  EXPECT_FALSE(OPCUtils::IsUserNodeOwner(static_cast<const Reference*>(nullptr), &model, {}));
}

TEST(TypeQueries, BaseTypeChainWithinTheModel)
{
  ModelDesign model("");
  // Chain 3002 → 3001 → 22 → 24, crossing from the user namespace into the standard one; 3003's
  // base 9999 has no node in the model.
  model.DataType().push_back(Named<DataTypeDesign>("22", kUA, "24", kUA));
  model.DataType().push_back(Named<DataTypeDesign>("3001", kUser, "22", kUA));
  model.DataType().push_back(Named<DataTypeDesign>("3002", kUser, "3001", kUser));
  model.DataType().push_back(Named<DataTypeDesign>("3003", kUser, "9999", kUser)); // base not in the model
  const char* ua = kUA.c_str();
  const auto& types = model.DataType();

  EXPECT_TRUE(OPCUtils::IsSameBaseTypeAncestor(&model, &types[0], "22", ua, NodeTypeDataType)); // itself
  EXPECT_TRUE(OPCUtils::IsSameBaseTypeAncestor(&model, &types[2], "22", ua, NodeTypeDataType));
  EXPECT_FALSE(OPCUtils::IsSameBaseTypeAncestor(&model, &types[2], "29", ua, NodeTypeDataType));
  // The walk from 3003 stops at its direct base 9999, which no node in the model carries, so 22 is
  // never reached.
  EXPECT_FALSE(OPCUtils::IsSameBaseTypeAncestor(&model, &types[3], "22", ua, NodeTypeDataType));
  // The direct base still matches even though the model does not hold it.
  EXPECT_TRUE(OPCUtils::IsSameBaseTypeAncestor(&model, &types[3], "9999", kUser.c_str(), NodeTypeDataType));
  // Another list, or a kind without one, follows no chain: only the type and its direct base count.
  EXPECT_FALSE(OPCUtils::IsSameBaseTypeAncestor(&model, &types[2], "22", ua, NodeTypeObjectType));
  EXPECT_FALSE(OPCUtils::IsSameBaseTypeAncestor(&model, &types[2], "22", ua, NodeTypeStructDataType));
  EXPECT_TRUE(OPCUtils::IsSameBaseTypeAncestor(&model, &types[1], "22", ua, NodeTypeEnumDataType));
}

TEST(TypeQueries, BaseTypeCycleEndsTheWalk)
{
  ModelDesign model("");
  // 1 → 2 → 3 → 1 closes a three-step loop, and 4 names itself.
  model.ObjectType().push_back(Named<ObjectTypeDesign>("1", kUser, "2", kUser));
  model.ObjectType().push_back(Named<ObjectTypeDesign>("2", kUser, "3", kUser));
  model.ObjectType().push_back(Named<ObjectTypeDesign>("3", kUser, "1", kUser));
  model.ObjectType().push_back(Named<ObjectTypeDesign>("4", kUser, "4", kUser)); // its own base
  LogCapture log;
  EXPECT_FALSE(OPCUtils::IsSameBaseTypeAncestor(&model, &model.ObjectType()[0], "61", kUA.c_str(), NodeTypeObjectType));
  EXPECT_FALSE(OPCUtils::IsSameBaseTypeAncestor(&model, &model.ObjectType()[3], "61", kUA.c_str(), NodeTypeObjectType));
  // Each walk that meets a cycle logs it once, so two walks give two lines.
  EXPECT_EQ(2, log.Count("base type cycle"));
  // Walking from 1 reaches 3 through 2 before the loop closes, so a target inside the cycle is
  // still found.
  EXPECT_TRUE(OPCUtils::IsSameBaseTypeAncestor(&model, &model.ObjectType()[0], "3", kUser.c_str(), NodeTypeObjectType));
}

TEST(TypeQueries, ObjectTypeOfAnInstance)
{
  ModelDesign model("");
  model.ObjectType().push_back(Named<ObjectTypeDesign>("1001", kUser, "58", kUA));
  ObjectDesign object = Named<ObjectDesign>("5001", kUser);
  // Without a type definition there is nothing to look up.
  EXPECT_EQ(nullptr, OPCUtils::GetObjectTypeDesign(&model, &object));
  OPCUtils::SetTypeDef(&object, "1001", kUser, NodeIdTypeNumeric);
  // The returned pointer is the model's own element.
  EXPECT_EQ(&model.ObjectType()[0], OPCUtils::GetObjectTypeDesign(&model, &object));
  OPCUtils::SetTypeDef(&object, "61", kUA, NodeIdTypeNumeric); // a standard type the model lacks
  EXPECT_EQ(nullptr, OPCUtils::GetObjectTypeDesign(&model, &object));
}

TEST(ReferenceSetters, EmptyIdentifier)
{
  ObjectTypeDesign type;
  OPCUtils::SetBaseType(&type, "58", kUA, NodeIdTypeNumeric);
  OPCUtils::SetBaseType(&type, "", kUser, NodeIdTypeString); // changes nothing
  EXPECT_EQ(xml_schema::qname(kUA, "58"), *type.BaseType());
  EXPECT_EQ(xml_schema::qname(kUA, "58"), *type.BaseTypeNodeId());
  // The ignored call also leaves the identifier type at the numeric value 0.
  EXPECT_EQ(0, *type.BaseTypeNodeIdType());

  ObjectDesign object;
  OPCUtils::SetTypeDef(&object, "Motor", kUser, NodeIdTypeString);
  EXPECT_EQ(xml_schema::qname(kUser, "Motor"), *object.TypeDefinitionNodeId());
  // The string identifier kind is stored as 1.
  EXPECT_EQ(1, *object.TypeDefinitionNodeIdType());
  OPCUtils::SetTypeDef(&object, "", kUser, NodeIdTypeNumeric); // removes the type definition
  EXPECT_FALSE(object.TypeDefinition().present());
  EXPECT_FALSE(object.TypeDefinitionNodeId().present());
  // Removing the type definition leaves the stored identifier type behind.
  EXPECT_EQ(1, *object.TypeDefinitionNodeIdType());

  PropertyDesign property;
  VariableTypeDesign variableType;
  Parameter parameter;
  OPCUtils::SetDataType(&property, "11", kUA, NodeIdTypeNumeric);
  OPCUtils::SetDataType(&variableType, "3001", kUser, NodeIdTypeNumeric);
  OPCUtils::SetDataType(&parameter, "Flow", kUser, NodeIdTypeString);
  // As with base types, an empty identifier leaves the parameter's data type unchanged, namespace
  // and identifier type included.
  OPCUtils::SetDataType(&parameter, "", kUA, NodeIdTypeNumeric);
  EXPECT_EQ(xml_schema::qname(kUA, "11"), *property.DataTypeNodeId());
  EXPECT_EQ(xml_schema::qname(kUser, "3001"), *variableType.DataType());
  EXPECT_EQ(xml_schema::qname(kUser, "Flow"), *parameter.DataType());
  EXPECT_EQ(1, *parameter.DataTypeNodeIdType());
}

TEST(Copies, IdentifierOfACopiedNode)
{
  std::unique_ptr<ModelDesign> holder;
  FakeNodesetMgr mgr(holder);
  mgr.AddNode("Motor_100000", kUser, NodeIdTypeString, "Motor");
  ObjectDesign node;
  node.StringId("Motor");
  node.NodeIdType(1);
  int counter = 100000;
  // With Motor_100000 already known to the manager and the counter at 100000, the copy gets
  // Motor_100001 and the counter is left at the number used.
  EXPECT_EQ("Motor_100001", OPCUtils::CreateNodeIdFromCopiedNode(&node, &mgr, counter, kUser));
  EXPECT_EQ(100001, counter);

  node.NodeIdType(0);
  // A numeric node, identifier type 0, gets a numeric identifier and leaves the counter alone.
  EXPECT_EQ("7000", OPCUtils::CreateNodeIdFromCopiedNode(&node, &mgr, counter, kUser));
  EXPECT_EQ(100001, counter);
}

TEST(Payloads, CommonViewNeverReinterprets)
{
  ObjectDesign object;
  const xml_schema::qname name(kUA, "47");
  Reference reference(name, name, 0, name, name, 0);
  // Payloads for a node element and for a reference element, both with the object as parent; the
  // folder payload below carries no element.
  std::unique_ptr<wxTreeItemData> nodeData(OPCUtils::CreateItemData<ObjectDesign>(
    NodeTypeChildObject, OPCElement<ObjectDesign>(&object), wxTreeItemId(), &object));
  std::unique_ptr<wxTreeItemData> refData(
    OPCUtils::CreateItemData<Reference>(NodeTypeReference, OPCElement<Reference>(&reference), wxTreeItemId(), &object));
  std::unique_ptr<wxTreeItemData> folder(OPCUtils::CreateItemData(NodeTypeObjectRoot, wxTreeItemId()));

  // From gives one untyped view over a payload, whatever element type it was created with.
  OPCItemData<void>* view = OPCItemData<void>::From(nodeData.get());
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(NodeTypeChildObject, view->NodeType);
  // Element points at the pointer held in the payload, so dereferencing it yields the object's
  // address.
  EXPECT_EQ(static_cast<void*>(&object), *view->Element);
  EXPECT_EQ(&object, view->GetNode());
  EXPECT_EQ(nullptr, view->GetReference());
  EXPECT_EQ(&object, view->Parent);

  view = OPCItemData<void>::From(refData.get());
  EXPECT_EQ(&reference, view->GetReference());
  // GetNode and GetReference each return null for the other element kind.
  EXPECT_EQ(nullptr, view->GetNode());

  view = OPCItemData<void>::From(folder.get());
  EXPECT_EQ(NodeTypeObjectRoot, view->NodeType);
  EXPECT_EQ(nullptr, *view->Element);
  EXPECT_EQ(nullptr, view->GetNode());
  EXPECT_EQ(nullptr, view->Parent);

  wxTreeItemData foreign;
  // A tree payload not created by CreateItemData, and null itself, both give null.
  EXPECT_EQ(nullptr, OPCItemData<void>::From(&foreign));
  EXPECT_EQ(nullptr, OPCItemData<void>::From(nullptr));
}

TEST(XmlReader, ParsesNodesetFiles)
{
  XMLReader reader;
  // Read relative to the working directory.
  xercesc::DOMElement* root = reader.OpenXmlDOM("nodeset/Opc.Ua.Di.NodeSet2.xml");
  ASSERT_NE(nullptr, root);
  EXPECT_EQ("UANodeSet", XMLReader::ToStdString(root->getTagName()));
  EXPECT_EQ(root, reader.GetDocument()->getDocumentElement());

  // Parsing again replaces the document.
  const std::string small = WriteTempFile("small.xml", NodesetWithDataType("i=1", "Boolean"));
  // The same reader opened on another file returns the new document's root, with its two elements.
  root = reader.OpenXmlDOM(small.c_str());
  ASSERT_NE(nullptr, root);
  EXPECT_EQ(2u, root->getChildElementCount());
  std::remove(small.c_str());
}

TEST(XmlReader, BrokenFilesGiveNull)
{
  // UAObject is never closed, so the parse fails.
  const std::string broken = WriteTempFile("broken.xml", "<UANodeSet><UAObject></UANodeSet>");
  LogCapture log;
  {
    XMLReader reader;
    EXPECT_EQ(nullptr, reader.OpenXmlDOM(broken.c_str()));
    // A failed parse leaves no document behind, and a missing path or a null path is refused the
    // same way.
    EXPECT_EQ(nullptr, reader.GetDocument());
    EXPECT_EQ(nullptr, reader.OpenXmlDOM("/nonexistent/file.xml"));
    EXPECT_EQ(nullptr, reader.OpenXmlDOM(nullptr));
  }
  EXPECT_TRUE(log.Has("XMLReader::OpenXmlDOM Unexpected error during parse. filenameToImport:" + broken));
  // Destroying the reader at the end of the block is what writes this line.
  EXPECT_TRUE(log.Has("XMLReader::~XMLReader()"));
  std::remove(broken.c_str());
}

TEST(XmlReader, RefusesDocumentTypeDeclarations)
{
  const std::string secret = WriteTempFile("secret.txt", "TOP-SECRET-CONTENT");
  // An external entity pointing at the first file, a nested entity expansion and an external DTD;
  // each is refused, so the first file's text can reach neither a document nor the log.
  const std::string withExternal = WriteTempFile(
    "external.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE UANodeSet [<!ENTITY leak SYSTEM \"file://" + secret +
                      "\">]>\n<UANodeSet><UAObject NodeId=\"i=1\" BrowseName=\"&leak;\"/></UANodeSet>");
  const std::string withBomb = WriteTempFile(
    "bomb.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">"
                "<!ENTITY c \"&b;&b;&b;&b;&b;&b;\">]>\n<r>&c;&c;&c;</r>");
  const std::string withDtd = WriteTempFile("dtd.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE UANodeSet SYSTEM \"file://" +
                                                         secret + "\">\n<UANodeSet/>");
  LogCapture log;
  for (const std::string& path : {withExternal, withBomb, withDtd})
  {
    XMLReader reader;
    EXPECT_EQ(nullptr, reader.OpenXmlDOM(path.c_str())) << path;
  }
  // Nothing read from the referenced file may show up in any log line.
  for (const std::string& line : log.lines)
    EXPECT_EQ(std::string::npos, line.find("TOP-SECRET")) << line;
  // The same document without its DOCTYPE parses.
  const std::string plain = WriteTempFile("plain.xml", "<UANodeSet><UAObject NodeId=\"i=1\"/></UANodeSet>");
  XMLReader reader;
  EXPECT_NE(nullptr, reader.OpenXmlDOM(plain.c_str()));
  for (const std::string& path : {secret, withExternal, withBomb, withDtd, plain})
    std::remove(path.c_str());
}

TEST(NodesetXml, BaseNodesRecognisedByTheirBooleanDataType)
{
  // NodeId forms with an explicit ns=0, in either order, still mean the standard Boolean; a
  // prefixed browse name, another namespace index or another numeric id do not.
  const struct
  {
    std::string nodeId;
    std::string browseName;
    bool merged;
  } cases[] = {{"i=1", "Boolean", true},    {"ns=0;i=1", "Boolean", true},  {"i=1;ns=0", "Boolean", true},
               {"i=1", "0:Boolean", false}, {"ns=1;i=1", "Boolean", false}, {"i=12", "Boolean", false}};
  // The import answers the same on its way through the file (the nodeset manager asks it).
  auto importerSays = [](const std::string& path, uint32_t& dataTypes) {
    uasdk::Status_t status;
    auto space = uasdk::IServerCore_t::CreateAddressSpace(status);
    uasdk::IntrusivePtr_t<uasdk::XmlNodesetIO_t> io(new uasdk::XmlNodesetIO_t());
    io->SetLogSink([](const std::string&) {});
    uasdk::StdFile_t file;
    file.Initialise(false, path);
    io->Import(file, *space);
    // Both answers are read after the import has passed over the whole file.
    dataTypes = io->DataTypeElements();
    return io->MetBaseNodes();
  };
  uint32_t dataTypes = 0;
  for (const auto& c : cases)
  {
    const std::string path = WriteTempFile("merged.xml", NodesetWithDataType(c.nodeId, c.browseName));
    EXPECT_EQ(c.merged, OPCUtils::IsMergedWithOPCUANodes(path.c_str())) << c.nodeId << " " << c.browseName;
    EXPECT_EQ(c.merged, importerSays(path, dataTypes)) << c.nodeId << " " << c.browseName;
    // NodesetWithDataType writes exactly one UADataType.
    EXPECT_EQ(1u, dataTypes);
    std::remove(path.c_str());
  }
  // After the second call dataTypes holds the companion nodeset's count, which the log of
  // IsMergedWithOPCUANodes must report as well.
  EXPECT_TRUE(importerSays("nodeset/Opc.Ua.NodeSet2.xml", dataTypes));
  EXPECT_FALSE(importerSays("nodeset/Opc.Ua.Di.NodeSet2.xml", dataTypes));
  {
    LogCapture counted;
    OPCUtils::IsMergedWithOPCUANodes("nodeset/Opc.Ua.Di.NodeSet2.xml");
    EXPECT_TRUE(counted.Has("OPCUtils::IsMergedWithOPCUANodes Searching for Boolean DataType. Iterate <UADataType> "
                            "dataTypeNodeCount:" +
                            std::to_string(dataTypes)));
  }

  LogCapture log;
  // No UADataType at all, so the search logs a count of 0 and the file path.
  const std::string none = WriteTempFile("none.xml", "<UANodeSet><UAObject NodeId=\"i=85\"/></UANodeSet>");
  EXPECT_FALSE(OPCUtils::IsMergedWithOPCUANodes(none.c_str()));
  EXPECT_TRUE(log.Has("OPCUtils::IsMergedWithOPCUANodes Searching for Boolean DataType. Iterate <UADataType> "
                      "dataTypeNodeCount:0"));
  EXPECT_TRUE(log.Has("OPCUtils::IsMergedWithOPCUANodes Nodeset FilePath:" + none));
  std::remove(none.c_str());

  // A file that cannot be opened answers false instead of throwing.
  EXPECT_NO_THROW(EXPECT_FALSE(OPCUtils::IsMergedWithOPCUANodes("/nonexistent/nodeset.xml")));
  EXPECT_TRUE(OPCUtils::IsMergedWithOPCUANodes("nodeset/Opc.Ua.NodeSet2.xml"));
  EXPECT_FALSE(OPCUtils::IsMergedWithOPCUANodes("nodeset/Opc.Ua.Di.NodeSet2.xml"));
}

TEST(NodesetXml, MalformedFileRaises)
{
  // The UADataType is left open, so parsing fails.
  const std::string path = WriteTempFile("malformed.xml", "<UANodeSet><UADataType NodeId=\"i=1\"></UANodeSet>");
  LogCapture log;
  try
  {
    // The error comes as a thrown std::string, which the catch below takes.
    OPCUtils::IsMergedWithOPCUANodes(path.c_str());
    ADD_FAILURE() << "an unreadable nodeset raises";
  }
  catch (const std::string& error)
  {
    // Where and why, as the nodeset reader says it: "<file>:<line>:<column>: <what>".
    EXPECT_EQ(path + ":1:", error.substr(0, path.size() + 3));
    // At least four characters follow "<path>:1:", room for a column, ": " and a message.
    EXPECT_GT(error.size(), path.size() + 6);
  }
  EXPECT_TRUE(log.Has("OPCUtils::IsMergedWithOPCUANodes reader.OpenXmlDOM() error."));
  EXPECT_TRUE(log.Has("OPCUtils::IsMergedWithOPCUANodes ERROR!"));
  std::remove(path.c_str());
}

TEST(NodesetXml, ExtensionTexts)
{
  // Empty or blank text and the literal "<not present>" are accepted, as is one unprefixed
  // Extensions element with any content; a different or prefixed root name, an unclosed element,
  // plain text, two roots or a DOCTYPE are refused.
  const struct
  {
    std::string text;
    bool valid;
  } cases[] = {
    {"", true},
    {"   \n", true},
    {"<not present>", true},
    {"<Extensions/>", true},
    {"  <Extensions><Any a=\"1\">text<b/></Any></Extensions>\n", true},
    {"<Extension/>", false},
    {"<ua:Extensions xmlns:ua=\"urn:x\"/>", false},
    {"<Extensions>", false},
    {"plain text", false},
    {"<Extensions/><Extensions/>", false},
    {"<!DOCTYPE Extensions [<!ENTITY e \"x\">]><Extensions>&e;</Extensions>", false},
  };
  LogCapture log;
  for (const auto& c : cases)
    EXPECT_EQ(c.valid, OPCUtils::IsValidXMLExtensions(c.text)) << c.text;
  // Six cases are refused, each adding at least one line.
  EXPECT_GE(log.lines.size(), 6u); // each refusal is logged
}

TEST(NodesetXml, NodeTextsAndAttributes)
{
  // a holds text split by a child element and two attributes, one of them empty; c holds only a
  // comment; d is empty.
  const std::string path =
    WriteTempFile("values.xml", "<r><a NodeId=\"\" BrowseName=\"X\">lead<b/>tail</a><c><!--note--></c><d/></r>");
  XMLReader reader;
  xercesc::DOMElement* root = reader.OpenXmlDOM(path.c_str());
  ASSERT_NE(nullptr, root);
  const auto* a = root->getFirstElementChild();
  const auto* c = a->getNextElementSibling();
  const auto* d = c->getNextElementSibling();

  std::string value = "unchanged";
  EXPECT_TRUE(OPCUtils::GetNodeValue(a, value));
  // Only the first text node is read, so the text after <b/> is ignored.
  EXPECT_EQ("lead", value);
  EXPECT_TRUE(OPCUtils::GetNodeValue(c, value));
  // A comment's text counts as the node's value.
  EXPECT_EQ("note", value);
  value = "unchanged";
  EXPECT_FALSE(OPCUtils::GetNodeValue(d, value));
  // With no child node the call fails and the value is left as it was.
  EXPECT_EQ("unchanged", value);

  EXPECT_TRUE(OPCUtils::GetNodeStringValue(a, "NodeId", value));
  // An attribute present with an empty value still succeeds.
  EXPECT_EQ("", value);
  EXPECT_TRUE(OPCUtils::GetNodeStringValue(a, "BrowseName", value));
  EXPECT_EQ("X", value);
  EXPECT_FALSE(OPCUtils::GetNodeStringValue(a, "Missing", value));
  EXPECT_EQ("X", value);
  std::remove(path.c_str());

  std::stringstream messages;
  const std::string first = "first;";
  // Appends the text to the stream and returns text equal to what was appended.
  EXPECT_STREQ("first;", OPCUtils::SetStringStream(messages, first));
  OPCUtils::SetStringStream(messages, "second");
  // The second call appends right after the first, with no separator.
  EXPECT_EQ("first;second", messages.str());
}
