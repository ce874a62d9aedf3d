// A project saved by the compiler, opened again through the nodeset manager: the nodes come back,
// and the extension reader finds the extension texts the save wrote; saving the reopened model
// writes the same texts again.
#include "support/CompilerFixture.h"

#include "nodeset/DazozuzoDivozozOzu.h"
#include "support/GuiTest.h"
#include "nodeset/IDecompiler.h"
#include "tree/ModelTree.h"

#include "tree/StringHelper.h"
#include "tree/VezavuvoDado.h"

#include "uasdk/OpcUaIds.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include <filesystem>

using namespace testfiles;
using namespace uasdk;

namespace {

// Node-level extension text for Pump; after a reopen the tests look for its ">pump</orva:Note>"
// element, not for the whole string.
const char* const kPumpExtensions =
  "<Extensions><Extension><orva:Note xmlns:orva=\"urn:orva:test\">pump</orva:Note></Extension></Extensions>";
// File-level extension text. It goes into the global OPCUtils::NAMESPACE_EXTENSIONS before a save,
// and after a reopen the tests look for its Name="plant" attribute there.
const char* const kNamespaceExtensions =
  "<Extensions><Extension><orva:Project xmlns:orva=\"urn:orva:test\" Name=\"plant\"/></Extension></Extensions>";

// Looks a node up by string id in the kUser namespace only; node starts null, so a failed FindNode
// gives nullptr and the caller can assert on it.
NodeDesign* FindModelNode(ModelTree& tree, const std::string& id)
{
  NodeDesign* node = nullptr;
  tree.FindNode(id, kUser, &node);
  return node;
}

} // namespace

// Fixture adding a top-level frame and tree control as the GUI parent of each ModelTree that
// Reopen builds; managerModel is handed to every manager a test creates.
class RoundTripTest : public CompilerTest
{
protected:
  // The base fixture goes first, so compiler, holder and mgr exist before the window is created.
  void SetUp() override
  {
    CompilerTest::SetUp();
    frame = new wxFrame(nullptr, wxID_ANY, "Round trip");
    treeCtrl = new wxTreeCtrl(frame, wxID_ANY);
  }
  void TearDown() override
  {
    // The tree goes before the frame because it was built on treeCtrl, a child window of the
    // frame.
    modelTree.reset();
    frame->Destroy();
    // Handles the events queued by Destroy before the base fixture tears down its own state.
    wxTheApp->ProcessPendingEvents();
    CompilerTest::TearDown();
  }

  // Opens the file through the manager and rebuilds the model, the tree and the extension texts.
  bool Reopen(DazozuzoDivozozOzu& manager, std::shared_ptr<INodesetMgr> shared, const std::string& file)
  {
    // Convert runs only when Open succeeded. On false, the tree built by an earlier Reopen stays
    // in place.
    if (!manager.Open(file.c_str()) || !manager.GetDecompiler()->Convert())
      return false;
    // Every reopen builds a new tree, so NodeDesign pointers taken from the old tree must be
    // looked up again afterwards.
    modelTree = std::make_unique<ModelTree>(treeCtrl);
    modelTree->CreateTree(shared, managerModel.get(), true, true, nullptr, 0x7f, false);
    // Extension texts are read after CreateTree, because ReadXMLExtensions is given the tree whose
    // nodes receive them.
    manager.ReadXMLExtensions(file.c_str(), modelTree.get());
    return true;
  }

  wxFrame* frame = nullptr;
  wxTreeCtrl* treeCtrl = nullptr;
  // Given to each DazozuzoDivozozOzu at construction; ScenarioBuiltSavedAndReopened dereferences
  // it after OpenOPCUAOnly, so the manager fills it.
  std::unique_ptr<ModelDesign> managerModel;
  // Replaced by each Reopen and reset in TearDown.
  std::unique_ptr<ModelTree> modelTree;
};

TEST_F(RoundTripTest, ExtensionsAndNodesComeBackThroughTheManager)
{
  // first.xml is written by the fixture's compiler, second.xml by the manager's own compiler after
  // the first reopen.
  const std::string folder = NewScratchFolder("roundtrip");
  const std::string first = folder + "/first.xml";
  const std::string second = folder + "/second.xml";

  // The project: Pump below the Objects folder with a Speed variable; Pump and the namespace carry
  // extensions, Speed carries none.
  NewObject("Pump");
  // Pump gets its place in the address space before Speed is created under it by string id.
  ASSERT_TRUE(compiler->CreateReference(35, "Pump", 1, NodeIdTypeString, "85", 0, NodeIdTypeNumeric));
  ASSERT_TRUE(compiler->CreateReference(40, "58", 0, NodeIdTypeNumeric, "Pump", 1, NodeIdTypeString));
  VariableDesign speed = UserNode<VariableDesign>("Speed");
  OPCUtils::SetDataType(&speed, "11", kUA, NodeIdTypeNumeric);
  OPCUtils::SetTypeDef(&speed, "63", kUA, NodeIdTypeNumeric);
  speed.DefaultValueIsNull(false);
  speed.DefaultValueString("12.5");
  // Speed enters the address space here, before Pump's design with its Children list is appended
  // to holder.
  ASSERT_TRUE(compiler->CreateVariable(&speed, 1, "Pump", 1, NodeIdTypeString));
  ObjectDesign pump = UserNode<ObjectDesign>("Pump");
  pump.ExtensionsXML(kPumpExtensions);
  pump.Children(ListOfChildren());
  pump.Children()->Variable().push_back(speed);
  holder->Object().push_back(pump);
  // Set as a global, so the save writes the file-level extensions from this text.
  OPCUtils::NAMESPACE_EXTENSIONS = kNamespaceExtensions;
  ASSERT_TRUE(compiler->SaveToFile(first.c_str(), false));
  // With a null tree, the extension pass takes the node texts from the compiler's model (holder).
  ASSERT_TRUE(compiler->UpdateXMLExtensions(first.c_str(), nullptr));

  auto manager = std::make_shared<DazozuzoDivozozOzu>(managerModel);
  // Cleared before opening, so the namespace text checked below can only have come from the file.
  OPCUtils::NAMESPACE_EXTENSIONS.clear();
  // The manager is passed twice: by reference for Open, and as the shared INodesetMgr that
  // CreateTree keeps.
  ASSERT_TRUE(Reopen(*manager, manager, first));
  NodeDesign* pumpBack = FindModelNode(*modelTree, "Pump");
  NodeDesign* speedBack = FindModelNode(*modelTree, "Speed");
  ASSERT_NE(nullptr, pumpBack);
  ASSERT_NE(nullptr, speedBack);
  auto* speedVariable = dynamic_cast<VariableDesign*>(speedBack);
  ASSERT_NE(nullptr, speedVariable);
  EXPECT_FALSE(speedVariable->DefaultValueIsNull());
  EXPECT_EQ("12.5", speedVariable->DefaultValueString());
  ASSERT_TRUE(pumpBack->ExtensionsXML().present());
  const std::string pumpText = *pumpBack->ExtensionsXML();
  const std::string namespaceText = OPCUtils::NAMESPACE_EXTENSIONS;
  EXPECT_NE(std::string::npos, pumpText.find(">pump</orva:Note>"));
  EXPECT_NE(std::string::npos, namespaceText.find("Name=\"plant\""));
  // Passes when Speed has no extension text, or only blanks after trim.
  EXPECT_FALSE(speedBack->ExtensionsXML().present() && !trim(*speedBack->ExtensionsXML()).empty());

  // The value text the decompiler made, carried back unchanged, leaves the value as it is.
  ICompiler* ownCompiler = manager->GetCompiler();
  ASSERT_NE(nullptr, ownCompiler);
  // The cast reaches the SetVariableAttributes member template, which the ICompiler interface does
  // not offer.
  auto* own = dynamic_cast<CompilerVerozeva*>(ownCompiler);
  ASSERT_NE(nullptr, own);
  {
    Status_t status;
    NodeId_t id;
    NodeId_t::Parse("ns=1;s=Speed", id);
    auto node = manager->GetAddressSpace()->FindVariableNode(id, status);
    ASSERT_TRUE(node.is_set());
    // Holds the value pointer from before the call. The EXPECT_EQ below compares pointers, so it
    // passes only when the node keeps the same value object, not an equal copy.
    const auto value = node->Value();
    EXPECT_TRUE((own->SetVariableAttributes<VariableDesign*, IVariableNode_t&>(speedVariable, *node)));
    EXPECT_EQ(value.get(), node->Value().get());
  }

  // The reopened project saved by the manager's own compiler: the same texts.
  ASSERT_TRUE(ownCompiler->SaveToFile(second.c_str(), !manager->OPCUALoaded()));
  // This time the reopened tree is passed, so the extension texts come from the nodes
  // ReadXMLExtensions filled.
  ASSERT_TRUE(ownCompiler->UpdateXMLExtensions(second.c_str(), modelTree.get()));
  // Cleared again, for the same reason as before the first reopen.
  OPCUtils::NAMESPACE_EXTENSIONS.clear();
  ASSERT_TRUE(Reopen(*manager, manager, second));
  // Looked up again: the old pumpBack belonged to the tree that Reopen just replaced.
  pumpBack = FindModelNode(*modelTree, "Pump");
  ASSERT_NE(nullptr, pumpBack);
  ASSERT_TRUE(pumpBack->ExtensionsXML().present());
  // An exact match: the texts read from second.xml are the same strings as those read from
  // first.xml.
  EXPECT_EQ(pumpText, *pumpBack->ExtensionsXML());
  EXPECT_EQ(namespaceText, OPCUtils::NAMESPACE_EXTENSIONS);
  const auto speedNode = [&] {
    Status_t status;
    NodeId_t id;
    NodeId_t::Parse("ns=1;s=Speed", id);
    return manager->GetAddressSpace()->FindVariableNode(id, status);
  }();
  ASSERT_TRUE(speedNode.is_set());
  // After two saves and opens, Speed's value still has the Double type it got from "12.5".
  EXPECT_EQ(BuiltInType::Double, speedNode->Value()->Value()->TypeId());
}

// Extension XML of other tools, on a node and at file level, beside the program's own: opened and
// saved again, each entry stands once, where it stood.
TEST_F(RoundTripTest, OtherToolsExtensionsSurviveOpenAndSave)
{
  const std::string folder = NewScratchFolder("foreign-extensions");
  const std::string opened = folder + "/opened.xml";
  const std::string saved = folder + "/saved.xml";
  // A hand-written file: a foreign entry at file level, plus a foreign entry and the program's own
  // Note inside one node.
  WriteFile(opened,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">\n"
            "  <NamespaceUris><Uri>urn:orva:foreign</Uri></NamespaceUris>\n"
            "  <Models><Model ModelUri=\"urn:orva:foreign\" Version=\"1.0\">"
            "<RequiredModel ModelUri=\"http://opcfoundation.org/UA/\"/></Model></Models>\n"
            "  <Aliases><Alias Alias=\"HasSubtype\">i=45</Alias></Aliases>\n"
            "  <Extensions><Extension><other:FileInfo xmlns:other=\"urn:other\">file-level</other:FileInfo>"
            "</Extension></Extensions>\n"
            "  <UAObjectType NodeId=\"ns=1;i=1001\" BrowseName=\"1:PumpType\"><DisplayName>PumpType</DisplayName>"
            "<References><Reference ReferenceType=\"HasSubtype\" IsForward=\"false\">i=58</Reference></References>"
            "<Extensions><Extension><other:Info xmlns:other=\"urn:other\">node-level</other:Info></Extension>"
            "<Extension><orva:Note xmlns:orva=\"urn:orva:test\">own</orva:Note></Extension></Extensions>"
            "</UAObjectType>\n"
            "</UANodeSet>\n");
  // This test has its own manager, filling the fixture's managerModel like the others.
  auto manager = std::make_shared<DazozuzoDivozozOzu>(managerModel);
  OPCUtils::NAMESPACE_EXTENSIONS.clear();
  // Cleared first, so the file-level text read later comes from the hand-written file alone.
  ASSERT_TRUE(Reopen(*manager, manager, opened));
  ICompiler* ownCompiler = manager->GetCompiler();
  ASSERT_TRUE(ownCompiler->SaveToFile(saved.c_str(), !manager->OPCUALoaded()));
  ASSERT_TRUE(ownCompiler->UpdateXMLExtensions(saved.c_str(), modelTree.get()));

  const std::string text = ReadFile(saved);
  // Counts every occurrence: each search restarts one character past the last hit.
  const auto count = [&text](const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  };
  // Exactly one each. A save that wrote an entry and an extension pass that added it again would
  // give 2.
  EXPECT_EQ(1u, count(">file-level</other:FileInfo>")) << text;
  EXPECT_EQ(1u, count(">node-level</other:Info>")) << text;
  EXPECT_EQ(1u, count(">own</orva:Note>")) << text;
  // The node's entries stay inside the node, the file's before the first node.
  const size_t node = text.find("<UAObjectType");
  ASSERT_NE(std::string::npos, node);
  // find gives npos when the entry is absent. npos is larger than any offset, so a missing
  // file-level entry fails here, while the EXPECT_GT checks rely on the counts above for presence.
  EXPECT_LT(text.find(">file-level<"), node);
  EXPECT_GT(text.find(">node-level<"), node);
  EXPECT_GT(text.find(">own<"), node);

  // Opened once more: the same texts again.
  const std::string namespaceText = OPCUtils::NAMESPACE_EXTENSIONS;
  NodeDesign* pump = nullptr;
  // Found by numeric id "1001" in the foreign namespace URI. The pointer goes stale at the next
  // Reopen, hence the second lookup.
  ASSERT_TRUE(modelTree->FindNode("1001", "urn:orva:foreign", &pump));
  ASSERT_TRUE(pump->ExtensionsXML().present());
  const std::string nodeText = *pump->ExtensionsXML();
  OPCUtils::NAMESPACE_EXTENSIONS.clear();
  ASSERT_TRUE(Reopen(*manager, manager, saved));
  ASSERT_TRUE(modelTree->FindNode("1001", "urn:orva:foreign", &pump));
  ASSERT_TRUE(pump->ExtensionsXML().present());
  EXPECT_EQ(nodeText, *pump->ExtensionsXML());
  EXPECT_EQ(namespaceText, OPCUtils::NAMESPACE_EXTENSIONS);
}

// A project built from the base nodeset through the manager's own compiler: types, a structure and
// an enumeration, an object of the new type, updates, explicit references and deletions; saved
// and opened again, the model is found as built and nothing refers to a deleted node.
TEST_F(RoundTripTest, ScenarioBuiltSavedAndReopened)
{
  auto manager = std::make_shared<DazozuzoDivozozOzu>(managerModel);
  // The base nodeset is loaded and the user URI registered before any node is created through the
  // manager's compiler.
  ASSERT_TRUE(manager->OpenOPCUAOnly());
  ASSERT_TRUE(manager->AddUriToNamespaceUris(kUser.c_str()));
  ICompiler* c = manager->GetCompiler();
  ASSERT_NE(nullptr, c);
  // Every node design below lives in the manager's model, so the save writes from there.
  ModelDesign& m = *managerModel;

  m.ObjectType().push_back(UserNode<ObjectTypeDesign>("PumpType"));
  ObjectTypeDesign& pumpType = m.ObjectType().back();
  // The type is created before its children, because each child names "PumpType" as its parent.
  ASSERT_TRUE(c->CreateNode(&pumpType, NodeTypeObjectType, "58", kUA, NodeIdTypeNumeric));
  pumpType.Children(ListOfChildren());
  VariableDesign speed = UserNode<VariableDesign>("Speed");
  OPCUtils::SetDataType(&speed, "11", kUA, NodeIdTypeNumeric);
  OPCUtils::SetTypeDef(&speed, "63", kUA, NodeIdTypeNumeric);
  speed.DefaultValueIsNull(false);
  speed.DefaultValueString("1.5");
  // Each child is created under PumpType in the address space and then appended to the type's
  // design.
  ASSERT_TRUE(c->CreateNode(&speed, NodeTypeChildVariable, "PumpType", kUser, NodeIdTypeString));
  pumpType.Children()->Variable().push_back(speed);
  PropertyDesign limit = UserNode<PropertyDesign>("Limit");
  OPCUtils::SetDataType(&limit, "6", kUA, NodeIdTypeNumeric);
  OPCUtils::SetTypeDef(&limit, "68", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(c->CreateNode(&limit, NodeTypeChildProperty, "PumpType", kUser, NodeIdTypeString));
  pumpType.Children()->Property().push_back(limit);
  MethodDesign start = UserNode<MethodDesign>("Start");
  // The argument list is filled before CreateNode, so the method is created with its one argument.
  start.InputArguments(ListOfArguments());
  Parameter rpm;
  rpm.Name("rpm");
  OPCUtils::SetDataType(&rpm, "7", kUA, NodeIdTypeNumeric);
  start.InputArguments()->Argument().push_back(rpm);
  ASSERT_TRUE(c->CreateNode(&start, NodeTypeChildMethod, "PumpType", kUser, NodeIdTypeString));
  pumpType.Children()->Method().push_back(start);

  m.VariableType().push_back(UserNode<VariableTypeDesign>("LevelType"));
  OPCUtils::SetDataType(&m.VariableType().back(), "11", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(c->CreateNode(&m.VariableType().back(), NodeTypeVariableType, "63", kUA, NodeIdTypeNumeric));

  m.DataType().push_back(UserNode<DataTypeDesign>("Point"));
  DataTypeDesign& point = m.DataType().back();
  OPCUtils::SetBaseType(&point, "22", kUA, NodeIdTypeNumeric);
  point.Fields(ListOfFields());
  Parameter x;
  x.Name("X");
  OPCUtils::SetDataType(&x, "11", kUA, NodeIdTypeNumeric);
  point.Fields()->Field().push_back(x);
  // Fields are set before creation, so the structure is created with field X.
  ASSERT_TRUE(c->CreateNode(&point, NodeTypeDataType, "22", kUA, NodeIdTypeNumeric));
  m.DataType().push_back(UserNode<DataTypeDesign>("Mode"));
  DataTypeDesign& mode = m.DataType().back();
  OPCUtils::SetBaseType(&mode, "29", kUA, NodeIdTypeNumeric);
  mode.Fields(ListOfFields());
  // Creates Off with identifier 0 and On with identifier 1.
  for (int i = 0; i < 2; ++i)
  {
    Parameter value;
    value.Name(i ? "On" : "Off");
    value.Identifier(i);
    mode.Fields()->Field().push_back(value);
  }
  ASSERT_TRUE(c->CreateNode(&mode, NodeTypeDataType, "29", kUA, NodeIdTypeNumeric));
  mode.Fields()->Field()[1].Identifier(4); // a gap: EnumValues
  ASSERT_TRUE(c->UpdateNode(&mode, NodeTypeDataType));

  m.Object().push_back(UserNode<ObjectDesign>("Pump1"));
  ObjectDesign& pump1 = m.Object().back();
  OPCUtils::SetTypeDef(&pump1, "PumpType", kUser, NodeIdTypeString);
  // An empty parent and NodeIdTypeNotSet create the object without a parent node.
  ASSERT_TRUE(c->CreateNode(&pump1, NodeTypeObject, "", "", NodeIdTypeNotSet));
  m.Object().push_back(UserNode<ObjectDesign>("Doomed"));
  OPCUtils::SetTypeDef(&m.Object().back(), "58", kUA, NodeIdTypeNumeric);
  ASSERT_TRUE(c->CreateNode(&m.Object().back(), NodeTypeObject, "", "", NodeIdTypeNotSet));

  // Explicit references: Pump1 organizes Doomed, changed to HasComponent then deleted with Doomed.
  const xml_schema::qname organizes(kUA, "35"), hasComponent(kUA, "47"), doomed(kUser, "Doomed");
  Reference first(organizes, organizes, 0, doomed, doomed, NodeIdTypeString);
  Reference second(hasComponent, hasComponent, 0, doomed, doomed, NodeIdTypeString);
  ASSERT_TRUE(c->CreateExplicitReference(&pump1, &first, nullptr, true));
  // Replaces the organizes reference with a hasComponent one, both aimed at Doomed.
  ASSERT_TRUE(c->UpdateReference(&pump1, &first, &second, nullptr));
  pump1.DisplayName(LocalizedText("Pump one"));
  ASSERT_TRUE(c->UpdateNode(&pump1, NodeTypeObject));
  // Doomed leaves the address space and then the model. The search for "Doomed" in the whole file
  // below also fails if the updated reference to it survived.
  ASSERT_TRUE(c->DeleteNode(&m.Object().back()));
  m.Object().pop_back();

  const std::string path = NewScratchFolder("scenario") + "/scenario.xml";
  // Saved by the manager's own compiler; the same flag rule as in the first test.
  ASSERT_TRUE(c->SaveToFile(path.c_str(), !manager->OPCUALoaded()));
  ASSERT_TRUE(c->UpdateXMLExtensions(path.c_str(), nullptr));
  EXPECT_EQ(std::string::npos, ReadFile(path).find("Doomed"));

  ASSERT_TRUE(Reopen(*manager, manager, path));
  // Each node built above must come back in the user namespace after the reopen.
  for (const char* id : {"PumpType", "Speed", "Limit", "Start", "LevelType", "Point", "Mode", "Pump1"})
    EXPECT_NE(nullptr, FindModelNode(*modelTree, id)) << id;
  EXPECT_EQ(nullptr, FindModelNode(*modelTree, "Doomed"));
  auto* modeBack = dynamic_cast<DataTypeDesign*>(FindModelNode(*modelTree, "Mode"));
  ASSERT_NE(nullptr, modeBack);
  ASSERT_TRUE(modeBack->Fields().present());
  ASSERT_EQ(2u, modeBack->Fields()->Field().size());
  EXPECT_EQ(4, *modeBack->Fields()->Field()[1].Identifier());
  auto* startBack = dynamic_cast<MethodDesign*>(FindModelNode(*modelTree, "Start"));
  ASSERT_NE(nullptr, startBack);
  ASSERT_TRUE(startBack->InputArguments().present());
  ASSERT_EQ(1u, startBack->InputArguments()->Argument().size());
  EXPECT_EQ("rpm", *startBack->InputArguments()->Argument()[0].Name());
  NodeDesign* pumpBack = FindModelNode(*modelTree, "Pump1");
  // The display name given before UpdateNode comes back from the file.
  EXPECT_EQ("Pump one", OPCUtils::GetString(pumpBack->DisplayName()));
}

// A structure renamed after its creation, and again after an open: the description variables of
// its dictionaries take the new name, and a saved file opened again shows the new name only.
TEST_F(RoundTripTest, ARenamedStructureRenamesItsDictionaryDescriptions)
{
  const std::string folder = NewScratchFolder("renamed-structure");
  DataTypeDesign created = UserNode<DataTypeDesign>("Name-261216220500-5");
  created.DisplayName(LocalizedText("Name-261216220500-5"));
  created.Fields(ListOfFields());
  Parameter field;
  field.Name("Flow");
  OPCUtils::SetDataType(&field, "11", kUA, NodeIdTypeNumeric);
  created.Fields()->Field().push_back(field);
  ASSERT_TRUE(compiler->CreateNode(&created, NodeTypeDataType, "22", kUA, NodeIdTypeNumeric));
  holder->DataType().push_back(created);

  // The names of the structure's description variables, one line each.
  const auto descriptionsOf = [](const IntrusivePtr_t<IAddressSpace_t>& space) {
    std::vector<std::string> names;
    Status_t status;
    NodeId_t structure;
    NodeId_t::Parse("ns=1;s=Name-261216220500-5", structure);
    IntrusiveList_t<INode_t> encodings;
    AddressSpaceUtilities_t::GetTargets(space->FindNode(structure, status), space, OpcUaId_HasEncoding, true,
                                        encodings);
    for (const IntrusivePtr_t<INode_t>& encoding : encodings)
    {
      IntrusiveList_t<INode_t> descriptions;
      AddressSpaceUtilities_t::GetTargets(encoding, space, OpcUaId_HasDescription, true, descriptions);
      for (const IntrusivePtr_t<INode_t>& description : descriptions)
        names.push_back(description->BrowseName()->Name().ToStdString() + " / " +
                        VezavuvoDado::LocalizedTextToStdString(description->DisplayName()) + " / " +
                        VezavuvoDado::LocalizedTextToStdString(description->Description()));
    }
    return names;
  };
  // Two equal lines are expected, one for each description variable the lambda reaches.
  const std::vector<std::string> pumpData(2, "PumpData / PumpData / What a pump reports");
  // The description text stays "What a pump reports", because the second rename sets only
  // BrowseName and DisplayName.
  const std::vector<std::string> valveData(2, "ValveData / ValveData / What a pump reports");

  // Renamed at once, as the structure panel does it, and saved.
  DataTypeDesign& structure = holder->DataType().back();
  structure.BrowseName("PumpData");
  structure.DisplayName(LocalizedText("PumpData"));
  structure.Description(LocalizedText("What a pump reports"));
  // The rename is checked in the fixture's address space before any save.
  ASSERT_TRUE(compiler->UpdateNode(&structure, NodeTypeDataType));
  EXPECT_EQ(pumpData, descriptionsOf(mgr->addressSpace));
  const std::string first = folder + "/first.xml";
  ASSERT_TRUE(compiler->SaveToFile(first.c_str(), false));
  // The first reopen goes through a new manager, and the description names are checked in its
  // address space.
  auto manager = std::make_shared<DazozuzoDivozozOzu>(managerModel);
  ASSERT_TRUE(Reopen(*manager, manager, first));
  EXPECT_EQ(pumpData, descriptionsOf(manager->GetAddressSpace()));

  // Renamed once more in the opened project, saved and opened again.
  NodeDesign* reopened = nullptr;
  ASSERT_TRUE(modelTree->FindNode("Name-261216220500-5", kUser, &reopened));
  reopened->BrowseName("ValveData");
  reopened->DisplayName(LocalizedText("ValveData"));
  // The second rename goes through the manager's compiler, on the node design from the reopened
  // tree.
  ASSERT_TRUE(manager->GetCompiler()->UpdateNode(reopened, NodeTypeDataType));
  EXPECT_EQ(valveData, descriptionsOf(manager->GetAddressSpace()));
  const std::string second = folder + "/second.xml";
  ASSERT_TRUE(manager->GetCompiler()->SaveToFile(second.c_str(), !manager->OPCUALoaded()));
  const std::string text = ReadFile(second);
  EXPECT_EQ(std::string::npos, text.find("PumpData")) << text;
  // Ends with a quote after the colon, so it matches a browse name such as "1:Name-261216220500-5"
  // but not the NodeId "ns=1;s=Name-261216220500-5", which may keep the old id.
  EXPECT_EQ(std::string::npos, text.find(":Name-261216220500-5\"")) << text;
  ASSERT_TRUE(Reopen(*manager, manager, second));
  // The final open must show the ValveData names only.
  EXPECT_EQ(valveData, descriptionsOf(manager->GetAddressSpace()));
}
