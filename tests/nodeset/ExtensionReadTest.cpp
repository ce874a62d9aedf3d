// The program's extension XML read back from a nodeset file: the namespace-level text and the
// texts of the node elements, matched to the model nodes through the model tree, whatever order
// the file lists its namespaces in.
#include "support/GuiTest.h"

#include "nodeset/DazozuzoDivozozOzu.h"
#include "nodeset/IDecompiler.h"
#include "support/LogCapture.h"
#include "tree/ModelTree.h"
#include "support/NodesetDocuments.h"
#include "tree/OPCUtils.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include <functional>

using namespace nodesetfiles;
using namespace testfiles;

namespace {

const std::string kOwn = "urn:own";
const std::string kOther = "urn:other";

std::string Extensions(const std::string& marker)
{
  return "<Extensions><Extension><" + marker + " note=\"a &amp; b\"/></Extension></Extensions>";
}

std::string Object(const std::string& id, const std::string& name, const std::string& references,
                   const std::string& inside)
{
  return "  <UAObject NodeId=\"" + id + "\" BrowseName=\"1:" + name + "\">\n    <DisplayName>" + name +
         "</DisplayName>\n    <References>" + references + "</References>\n    " + inside + "\n  </UAObject>\n";
}

const char* kOrganized = "<Reference ReferenceType=\"i=35\" IsForward=\"false\">i=85</Reference>";

class ExtensionRead : public ::testing::Test
{
protected:
  void SetUp() override
  {
    frame = new wxFrame(nullptr, wxID_ANY, "Extensions");
    tree = new wxTreeCtrl(frame, wxID_ANY);
    modelTree.reset(new ModelTree(tree));
    OPCUtils::NAMESPACE_EXTENSIONS = "left over";
  }
  void TearDown() override
  {
    modelTree.reset();
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    OPCUtils::NAMESPACE_EXTENSIONS.clear();
  }

  // Opens the file, rebuilds the model and the tree, and reads the extensions back.
  void OpenAndRead(const std::string& path)
  {
    const bool opened = manager->Open(path.c_str());
    std::string errors;
    for (const auto& line : log.lines)
    {
      if (line.find("rror") != std::string::npos)
        errors += line + "\n";
    }
    ASSERT_TRUE(opened) << errors;
    ASSERT_TRUE(manager->GetDecompiler()->Convert());
    modelTree->CreateTree(manager, model.get(), false, false, nullptr, 0, false);
    manager->ReadXMLExtensions(path.c_str(), modelTree.get());
  }

  NodeDesign* Find(const std::string& id, const std::string& ns)
  {
    NodeDesign* node = nullptr;
    modelTree->FindNode(id, ns, &node);
    return node;
  }

  std::string ExtensionsOf(const std::string& id, const std::string& ns)
  {
    NodeDesign* node = Find(id, ns);
    return node && node->ExtensionsXML().present() ? *node->ExtensionsXML() : std::string("<none>");
  }

  ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::unique_ptr<ModelDesign> model;
  std::shared_ptr<DazozuzoDivozozOzu> manager = std::make_shared<DazozuzoDivozozOzu>(model);
  wxFrame* frame = nullptr;
  wxTreeCtrl* tree = nullptr;
  std::unique_ptr<ModelTree> modelTree;
  LogCapture log;
};

TEST_F(ExtensionRead, RootAndNodeTextsLandOnTheRightNodes)
{
  manager->SetNodesetFolder(folder.Path());
  WriteMiniList(folder, {});
  // The file lists the other namespace first: its own nodes are ns=2 in the file but ns=1 in the
  // address space, and both namespaces have a node 5001.
  std::string nodes = Extensions("First") + "\n" + Extensions("Second") + "\n";
  nodes += Object("ns=2;i=5001", "Own", kOrganized,
                  "<Extensions><Extension><OwnNode/></Extension></Extensions>" + Extensions("OwnSecond"));
  nodes += Object("ns=1;i=5001", "Other", kOrganized, Extensions("OtherNode"));
  // Not in the model (organized by no folder), and a reference type: skipped.
  nodes += Object("ns=2;i=5002", "Loose", "", Extensions("Loose"));
  nodes += "  <UAReferenceType NodeId=\"ns=2;i=8001\" BrowseName=\"1:Rel\"><DisplayName>Rel</DisplayName>"
           "<References><Reference ReferenceType=\"i=45\" IsForward=\"false\">i=33</Reference></References>" +
           Extensions("RefType") + "</UAReferenceType>\n";
  // An element named Extensions inside the node's value belongs to the value.
  nodes += "  <UAVariable NodeId=\"ns=2;i=6001\" BrowseName=\"1:Config\" DataType=\"i=24\">"
           "<DisplayName>Config</DisplayName><References>"
           "<Reference ReferenceType=\"i=47\" IsForward=\"false\">ns=2;i=5001</Reference></References>"
           "<Value><ExtensionObject xmlns=\"http://opcfoundation.org/UA/2008/02/Types.xsd\"><TypeId>"
           "<Identifier>ns=2;i=7777</Identifier></TypeId><Body><Extensions xmlns=\"urn:x\"><InValue/></Extensions>"
           "</Body></ExtensionObject></Value></UAVariable>\n";
  const std::string path =
    folder.Write("User.xml", Nodeset({kOther, kOwn}, Model(kOwn, {"http://opcfoundation.org/UA/"}), nodes));

  ASSERT_NO_FATAL_FAILURE(OpenAndRead(path));
  EXPECT_EQ(kOwn, model->TargetNamespace());
  EXPECT_NE(std::string::npos, OPCUtils::NAMESPACE_EXTENSIONS.find("<First"));
  EXPECT_EQ(std::string::npos, OPCUtils::NAMESPACE_EXTENSIONS.find("Second"));
  EXPECT_EQ(0u, OPCUtils::NAMESPACE_EXTENSIONS.find("<Extensions"));
  EXPECT_TRUE(OPCUtils::IsValidXMLExtensions(OPCUtils::NAMESPACE_EXTENSIONS));

  const std::string own = ExtensionsOf("5001", kOwn);
  EXPECT_NE(std::string::npos, own.find("<OwnNode")) << own;
  EXPECT_EQ(std::string::npos, own.find("OwnSecond")) << own;
  EXPECT_TRUE(OPCUtils::IsValidXMLExtensions(own));
  const std::string other = ExtensionsOf("5001", kOther);
  EXPECT_NE(std::string::npos, other.find("<OtherNode")) << other;
  EXPECT_NE(std::string::npos, other.find("a &amp; b")) << other;
  ASSERT_NE(nullptr, Find("6001", kOwn));
  EXPECT_EQ("<none>", ExtensionsOf("6001", kOwn));
  EXPECT_EQ("<none>", ExtensionsOf("8001", kOwn));
  EXPECT_TRUE(log.Has(" - ERROR: DazozuzoDivozozOzu::ReadXMLExtensions node element m_modelTree->FindNode NOT found."));

  // Reading again gives the same texts.
  const std::string first = OPCUtils::NAMESPACE_EXTENSIONS;
  manager->ReadXMLExtensions(path.c_str(), modelTree.get());
  EXPECT_EQ(first, OPCUtils::NAMESPACE_EXTENSIONS);
  EXPECT_EQ(own, ExtensionsOf("5001", kOwn));

  // A file without namespace extensions empties the namespace text and leaves the nodes alone (its
  // node is of a namespace the address space does not hold); so does a file that is not there.
  const std::string plain = folder.Write(
    "Plain.xml", Nodeset({kOther, kOwn, "urn:unknown"}, "", Object("ns=3;i=5001", "Nowhere", "", Extensions("No"))));
  manager->ReadXMLExtensions(plain.c_str(), modelTree.get());
  EXPECT_EQ("", OPCUtils::NAMESPACE_EXTENSIONS);
  EXPECT_TRUE(log.Has("node element NodeId attribute:ns=3;i=5001 is NOT found in the address space"));
  EXPECT_EQ(own, ExtensionsOf("5001", kOwn));
  OPCUtils::NAMESPACE_EXTENSIONS = "left over";
  manager->ReadXMLExtensions((folder.Path() + "/Absent.xml").c_str(), modelTree.get());
  EXPECT_EQ("", OPCUtils::NAMESPACE_EXTENSIONS);

  // A file that breaks after all its extensions stores none of them.
  std::string text = ReadFile(path);
  text.erase(text.rfind("</UANodeSet>"));
  const std::string broken = folder.Write("Broken.xml", text + "<Unclosed>");
  Find("5001", kOwn)->ExtensionsXML("kept");
  OPCUtils::NAMESPACE_EXTENSIONS = "left over";
  manager->ReadXMLExtensions(broken.c_str(), modelTree.get());
  EXPECT_EQ("", OPCUtils::NAMESPACE_EXTENSIONS);
  EXPECT_EQ("kept", ExtensionsOf("5001", kOwn));
  EXPECT_TRUE(log.Has("DazozuzoDivozozOzu::ReadXMLExtensions Error during parse:" + broken));
  EXPECT_FALSE(log.Has("DazozuzoDivozozOzu::ReadXMLExtensions ERROR! Reading the extensions failed."));
}

TEST_F(ExtensionRead, HandWrittenIntoACopyOfARealNodeset)
{
  // The laboratory nodeset lists the namespaces it uses before its own: its nodes are ns=4 in
  // the file and ns=1 in the address space.
  std::string text = ReadFile(NodesetPath("Opc.Ua.LADS.NodeSet2.xml"));
  const std::string lads = "http://opcfoundation.org/UA/LADS/";
  const size_t aliasesEnd = text.find("</Aliases>");
  ASSERT_NE(std::string::npos, aliasesEnd);
  text.insert(aliasesEnd + std::string("</Aliases>").size(), "\n  " + Extensions("ProjectWide"));

  // The first node element of that kind in the file's own namespace: its identifier, and the
  // extensions written just before its end tag.
  auto mark = [&](const std::string& element, const std::string& marker) {
    const std::string start = "<" + element + " NodeId=\"ns=4;i=";
    const size_t at = text.find(start);
    if (at == std::string::npos)
      return std::string();
    const size_t digits = at + start.size();
    const std::string id = text.substr(digits, text.find('"', digits) - digits);
    text.insert(text.find("</" + element + ">", at), Extensions(marker));
    return id;
  };
  const std::string typeId = mark("UAObjectType", "TypeLevel");
  const std::string variableId = mark("UAVariable", "VariableLevel");
  ASSERT_FALSE(typeId.empty());
  ASSERT_FALSE(variableId.empty());
  const std::string path = folder.Write("LADS-with-extensions.xml", text);

  ASSERT_NO_FATAL_FAILURE(OpenAndRead(path));
  EXPECT_EQ(lads, model->TargetNamespace());
  EXPECT_NE(std::string::npos, OPCUtils::NAMESPACE_EXTENSIONS.find("<ProjectWide"));
  EXPECT_NE(std::string::npos, ExtensionsOf(typeId, lads).find("<TypeLevel")) << typeId;
  ASSERT_NE(nullptr, Find(variableId, lads)) << variableId;
  EXPECT_NE(std::string::npos, ExtensionsOf(variableId, lads).find("<VariableLevel")) << variableId;
  // No other node took either text.
  int holders = 0;
  std::function<void(NodeDesign&)> count = [&](NodeDesign& node) {
    holders += node.ExtensionsXML().present() ? 1 : 0;
    if (!node.Children().present())
      return;
    for (auto& c : node.Children()->Object())
      count(c);
    for (auto& c : node.Children()->Variable())
      count(c);
    for (auto& c : node.Children()->Property())
      count(c);
    for (auto& c : node.Children()->Method())
      count(c);
  };
  for (auto& n : model->ObjectType())
    count(n);
  for (auto& n : model->VariableType())
    count(n);
  for (auto& n : model->DataType())
    count(n);
  for (auto& n : model->Object())
    count(n);
  for (auto& n : model->Variable())
    count(n);
  EXPECT_EQ(2, holders);
}

} // namespace
