// Saving the user's namespaces as a UANodeSet file with the namespace declarations and the
// extension XML, atomically; the extension update of an existing file.
#include "support/CompilerFixture.h"

#include "support/BaseSpace.h"
#include "support/LogCapture.h"

#include "xml/SafeXml.h"
#include "tree/XMLReader.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/Primitives.h"
#include "uasdk/ValueCodec_t.h"

#include <xercesc/dom/DOM.hpp>

#include <cstdio>
#include <filesystem>

using namespace testfiles;
using namespace uasdk;

namespace {

const char* const kPumpExtensions =
  "<Extensions><Extension><orva:Note xmlns:orva=\"urn:orva:test\">pump</orva:Note></Extension></Extensions>";
const char* const kNamespaceExtensions =
  "<Extensions><Extension><orva:Project xmlns:orva=\"urn:orva:test\" Name=\"plant\"/></Extension></Extensions>";

std::string ValidateWithSchema(const std::string& file)
{
  std::string xsd = ReadFile(NodesetPath("UANodeSet.xsd"));
  // The schema of the package does not know DesignToolOnly yet.
  const std::string anchor = "<xs:attribute name=\"ReleaseStatus\" type=\"ReleaseStatus\" default=\"Released\" />";
  if (xsd.find(anchor) == std::string::npos)
    return "schema anchor not found";
  xsd.replace(xsd.find(anchor), anchor.size(),
              anchor + "<xs:attribute name=\"DesignToolOnly\" type=\"xs:boolean\" default=\"false\" />");
  const std::string schema = NewScratchFolder("schema") + "/UANodeSet.xsd";
  WriteFile(schema, xsd);
  const std::string command = "xmllint --noout --schema '" + schema + "' '" + file + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return "xmllint did not run";
  std::string output;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe))
    output += buffer;
  const int rc = pclose(pipe);
  return rc == 0 ? std::string() : output;
}

// Direct child elements by local name.
std::vector<const xercesc::DOMElement*> Children(const xercesc::DOMElement* parent)
{
  std::vector<const xercesc::DOMElement*> children;
  for (auto* child = parent->getFirstElementChild(); child; child = child->getNextElementSibling())
    children.push_back(child);
  return children;
}
std::string Name(const xercesc::DOMElement* element) { return XMLReader::ToStdString(element->getLocalName()); }
std::string Attribute(const xercesc::DOMElement* element, const char* name)
{
  return XMLReader::ToStdString(
    element->getAttribute(reinterpret_cast<const XMLCh*>(XMLReader::ToXMLString(name).c_str())));
}
const xercesc::DOMElement* NodeElement(const xercesc::DOMElement* root, const std::string& nodeId)
{
  for (auto* child : Children(root))
  {
    if (Attribute(child, "NodeId") == nodeId)
      return child;
  }
  return nullptr;
}
std::vector<std::string> ChildNames(const xercesc::DOMElement* element)
{
  std::vector<std::string> names;
  for (auto* child : Children(element))
    names.push_back(Name(child));
  return names;
}

} // namespace

class SaveTest : public CompilerTest
{
protected:
  void SetUp() override
  {
    CompilerTest::SetUp();
    folder = NewScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    path = folder + "/project.xml";
    // Pump (object below the Objects folder) with a Speed variable of 12.5.
    auto pump = NewObject("Pump");
    ASSERT_TRUE(compiler->CreateReference(35, "Pump", 1, NodeIdTypeString, "85", 0, NodeIdTypeNumeric));
    ASSERT_TRUE(compiler->CreateReference(40, "58", 0, NodeIdTypeNumeric, "Pump", 1, NodeIdTypeString));
    ObjectDesign pumpDesign = UserNode<ObjectDesign>("Pump");
    VariableDesign speed = UserNode<VariableDesign>("Speed");
    OPCUtils::SetDataType(&speed, "11", kUA, NodeIdTypeNumeric);
    OPCUtils::SetTypeDef(&speed, "63", kUA, NodeIdTypeNumeric);
    speed.DefaultValueIsNull(false);
    speed.DefaultValueString("12.5");
    ASSERT_TRUE(compiler->CreateVariable(&speed, 1, "Pump", 1, NodeIdTypeString));
    pumpDesign.Children(ListOfChildren());
    pumpDesign.Children()->Variable().push_back(speed);
    holder->Object().push_back(pumpDesign);
  }
  ObjectDesign& Pump() { return holder->Object()[0]; }
  VariableDesign& Speed() { return Pump().Children()->Variable()[0]; }

  std::string folder;
  std::string path;
};

TEST_F(SaveTest, WritesTheUserNamespaceValidAndReadableAgain)
{
  ASSERT_TRUE(compiler->SaveToFile(path.c_str(), false));
  const std::string text = ReadFile(path);
  EXPECT_NE(std::string::npos, text.find("s=Pump\""));
  EXPECT_NE(std::string::npos, text.find("s=Speed\""));
  EXPECT_EQ(std::string::npos, text.find("NodeId=\"i=58\"")); // no node of namespace 0
  EXPECT_EQ("", ValidateWithSchema(path));

  // The four declarations on the root element.
  XMLReader reader;
  const xercesc::DOMElement* root = reader.OpenXmlDOM(path.c_str());
  ASSERT_NE(nullptr, root);
  EXPECT_EQ("http://www.w3.org/2001/XMLSchema-instance", Attribute(root, "xmlns:xsi"));
  EXPECT_EQ("http://opcfoundation.org/UA/2008/02/Types.xsd", Attribute(root, "xmlns:uax"));
  EXPECT_EQ("http://opcfoundation.org/UA/2011/03/UANodeSet.xsd", Attribute(root, "xmlns"));
  EXPECT_EQ("http://www.w3.org/2001/XMLSchema", Attribute(root, "xmlns:xsd"));

  // The namespace map follows the address space after the save.
  mgr->namespaceMap.clear();
  mgr->namespaceMap["stale"] = 9;
  ASSERT_TRUE(compiler->SaveToFile(path.c_str(), false));
  EXPECT_EQ((std::map<std::string, int>{{kUA, 0}, {kUser, 1}}), mgr->namespaceMap);

  // Imported beside the base nodeset by a second nodeset manager: the same nodes.
  std::unique_ptr<ModelDesign> otherModel;
  DazozuzoDivozozOzu other(otherModel);
  ASSERT_TRUE(other.OpenOPCUAOnly());
  ASSERT_TRUE(other.AddNamespaceFile(path.c_str()));
  const auto speed = FindNode(other, "Speed", kUser, NodeIdTypeString);
  ASSERT_TRUE(speed.is_set());
  auto variable = AddressSpaceUtilities_t::NodeDownCast<IVariableNode_t>(speed);
  EXPECT_EQ("12.5", ValueCodec_t::Encode(*variable->Value()->Value()));
  EXPECT_EQ("i=11", NodeIdText(*variable->DataType()));
  const auto pump = FindNode(other, "Pump", kUser, NodeIdTypeString);
  ASSERT_TRUE(pump.is_set());
  Status_t status;
  EXPECT_EQ("ns=1;s=Speed",
            NodeIdText(*AddressSpaceUtilities_t::GetTarget(pump, other.GetAddressSpace(), 47, true, status)->NodeId()));
  EXPECT_EQ("i=85", NodeIdText(
                      *AddressSpaceUtilities_t::GetTarget(pump, other.GetAddressSpace(), 35, false, status)->NodeId()));
}

TEST_F(SaveTest, NamespaceZeroOnRequestAndNoUserNodesRaises)
{
  ASSERT_TRUE(compiler->SaveToFile(path.c_str(), true));
  const std::string text = ReadFile(path);
  EXPECT_NE(std::string::npos, text.find("NodeId=\"i=58\""));
  EXPECT_NE(std::string::npos, text.find("s=Pump\""));

  // A model whose user namespaces hold no node (a companion namespace listed in the nodeset list
  // is not the user's unless it is the model's first).
  const std::string before = ReadFile(path);
  holder->Namespaces()->Namespace().clear();
  holder->Namespaces()->Namespace().push_back(Namespace(kUA));
  holder->Namespaces()->Namespace().push_back(Namespace("urn:orva:test:empty"));
  holder->Namespaces()->Namespace().push_back(Namespace("http://opcfoundation.org/UA/DI/"));
  try
  {
    compiler->SaveToFile(path.c_str(), false);
    ADD_FAILURE() << "no error raised";
  }
  catch (const std::string& error)
  {
    EXPECT_EQ("Error saving. No user nodes found in the project.", error);
  }
  EXPECT_EQ(before, ReadFile(path));
}

TEST_F(SaveTest, ExtensionsAtNamespaceAndNodeLevelWhereTheSchemaAllowsThem)
{
  OPCUtils::NAMESPACE_EXTENSIONS = std::string("\n  ") + kNamespaceExtensions + "  \n";
  Pump().ExtensionsXML(kPumpExtensions);
  Speed().ExtensionsXML(
    "<Extensions><Extension><orva:Unit xmlns:orva=\"urn:orva:test\">rpm</orva:Unit></Extension></Extensions>");
  ASSERT_TRUE(compiler->SaveToFile(path.c_str(), false));
  EXPECT_EQ("", ValidateWithSchema(path));

  XMLReader reader;
  const xercesc::DOMElement* root = reader.OpenXmlDOM(path.c_str());
  ASSERT_NE(nullptr, root);
  const std::vector<std::string> rootNames = ChildNames(root);
  const auto extensions = std::find(rootNames.begin(), rootNames.end(), "Extensions");
  ASSERT_NE(rootNames.end(), extensions);
  EXPECT_EQ(1, std::count(rootNames.begin(), rootNames.end(), "Extensions"));
  for (auto it = rootNames.begin(); it != extensions; ++it)
    EXPECT_TRUE(*it == "NamespaceUris" || *it == "Models" || *it == "Aliases" || *it == "ServerUris") << *it;
  EXPECT_EQ("UA", std::next(extensions)->substr(0, 2)); // the nodes follow

  const auto* pump = NodeElement(root, "ns=1;s=Pump");
  ASSERT_NE(nullptr, pump);
  const std::vector<std::string> pumpNames = ChildNames(pump);
  ASSERT_EQ("Extensions", pumpNames.back()); // objects have nothing after References
  const auto* speed = NodeElement(root, "ns=1;s=Speed");
  ASSERT_NE(nullptr, speed);
  const std::vector<std::string> speedNames = ChildNames(speed);
  ASSERT_EQ((std::vector<std::string>{"DisplayName", "Description", "References", "Extensions", "Value"}), speedNames);
  EXPECT_NE(std::string::npos, ReadFile(path).find(">rpm</orva:Unit>"));

  // Saving again with the texts unchanged writes the same file (but for the time of the save, which
  // may fall into the next second); without the pump's text the pump loses its extension.
  const auto savedFile = [this] { return testfiles::ReadSavedNodeset(path); };
  const std::string first = savedFile();
  ASSERT_TRUE(compiler->SaveToFile(path.c_str(), false));
  EXPECT_EQ(first, savedFile());
  ASSERT_TRUE(compiler->UpdateXMLExtensions(path.c_str(), nullptr)); // the save's own second pass changes nothing
  EXPECT_EQ(first, savedFile());
  Pump().ExtensionsXML("  ");
  ASSERT_TRUE(compiler->UpdateXMLExtensions(path.c_str(), nullptr));
  XMLReader again;
  root = again.OpenXmlDOM(path.c_str());
  const auto names = ChildNames(NodeElement(root, "ns=1;s=Pump"));
  EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), "Extensions"));
  EXPECT_EQ("", ValidateWithSchema(path));

  // A save with an invalid text writes the rest, and the extension pass after it tells the failure.
  Pump().ExtensionsXML(kPumpExtensions);
  Speed().ExtensionsXML("<Extensions><Extension>");
  ASSERT_TRUE(compiler->SaveToFile(path.c_str(), false));
  EXPECT_FALSE(compiler->UpdateXMLExtensions(path.c_str(), nullptr));
  EXPECT_NE(std::string::npos, ReadFile(path).find(">pump</orva:Note>"));
  EXPECT_EQ(std::string::npos, ReadFile(path).find(">rpm</orva:Unit>"));
  EXPECT_EQ("", ValidateWithSchema(path));
}

TEST_F(SaveTest, ExtensionTextsGoIntoTheFileAsTheUserWroteThem)
{
  // The user's own bytes (blanks and attribute order kept, an XML declaration in front dropped); a
  // text with more than the element beside it gives the element alone; a node whose model text is
  // absent loses the extensions the address space held for it.
  const std::string pumpText = "<Extensions ><Extension><orva:Note  b=\"2\" a=\"1\" xmlns:orva=\"urn:orva:test\">"
                               "pump &amp; valve</orva:Note></Extension></Extensions>";
  Pump().ExtensionsXML("<?xml version=\"1.0\"?>\n" + pumpText + "\n");
  Speed().ExtensionsXML("<!-- a note --><Extensions><Extension><orva:Unit xmlns:orva=\"urn:orva:test\">rpm"
                        "</orva:Unit></Extension></Extensions> trailing words");
  OPCUtils::NAMESPACE_EXTENSIONS = kNamespaceExtensions;
  // A method carries extensions as objects and variables do.
  const std::string startText =
    "<Extensions><Extension><orva:Call xmlns:orva=\"urn:orva:test\">start</orva:Call></Extension></Extensions>";
  MethodDesign start = UserNode<MethodDesign>("Start");
  ASSERT_TRUE(compiler->CreateNode(&start, NodeTypeChildMethod, "Pump", kUser, NodeIdTypeString));
  start.ExtensionsXML(startText);
  Pump().Children()->Method().push_back(start);
  auto extra = NewObject("Valve");
  extra->Extensions("<Extension><old/></Extension>");
  ASSERT_TRUE(compiler->CreateReference(35, "Valve", 1, NodeIdTypeString, "85", 0, NodeIdTypeNumeric));
  holder->Object().push_back(UserNode<ObjectDesign>("Valve"));
  Find("ns=1;s=Pump")->Extensions("<Extension><old/></Extension>");

  ASSERT_TRUE(compiler->SaveToFile(path.c_str(), false));
  const std::string text = ReadFile(path);
  EXPECT_NE(std::string::npos, text.find(pumpText)) << text;
  EXPECT_NE(std::string::npos, text.find(kNamespaceExtensions));
  EXPECT_EQ(std::string::npos, text.find("a note"));
  EXPECT_EQ(std::string::npos, text.find("trailing words"));
  EXPECT_NE(std::string::npos, text.find(">rpm</orva:Unit>"));
  EXPECT_NE(std::string::npos, text.find(startText)) << text;
  EXPECT_EQ(std::string::npos, text.find("<old/>"));
  EXPECT_EQ("", ValidateWithSchema(path));

  // The extension pass right after the save finds its work done; after the file changed it does it.
  LogCapture log;
  const std::string saved = ReadFile(path);
  ASSERT_TRUE(compiler->UpdateXMLExtensions(path.c_str(), nullptr));
  EXPECT_TRUE(log.Has("CompilerVerozeva::UpdateXMLExtensions the file holds the extensions as saved."));
  EXPECT_EQ(saved, ReadFile(path));
  const std::string stale = std::string(saved).replace(saved.find(pumpText), pumpText.size(),
                                                       "<Extensions><Extension><old/></Extension></Extensions>");
  WriteFile(path, stale);
  log.Clear();
  ASSERT_TRUE(compiler->UpdateXMLExtensions(path.c_str(), nullptr));
  EXPECT_FALSE(log.Has("the file holds the extensions as saved"));
  EXPECT_EQ(std::string::npos, ReadFile(path).find("<old/>"));
  EXPECT_NE(std::string::npos, ReadFile(path).find(">pump &amp; valve</orva:Note>"));
}

TEST_F(SaveTest, UpdateExtensionsOfAnExistingFile)
{
  const std::string ns = "xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\"";
  // A file whose namespace table puts another namespace before the user's (the user's nodes are
  // ns=2 there), an old extension in the node, a node of the other namespace with the same name, a
  // node whose namespace the table lacks, and a nested Extensions element that is no extension of
  // the node.
  WriteFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><UANodeSet " + ns +
                    "><NamespaceUris><Uri>urn:orva:other</Uri><Uri>" + kUser +
                    "</Uri></NamespaceUris><UAObject NodeId=\"ns=2;s=Pump\" BrowseName=\"2:Pump\"><DisplayName>Pump"
                    "</DisplayName><Extensions><Extension><old/></Extension></Extensions></UAObject>"
                    "<UAVariable NodeId=\"ns=2;s=Speed\" BrowseName=\"2:Speed\" DataType=\"Double\"><DisplayName>S"
                    "</DisplayName><Value><Extensions>keep</Extensions></Value></UAVariable>"
                    "<UAObject NodeId=\"ns=1;s=Pump\" BrowseName=\"1:Pump\"/>"
                    "<UAObject NodeId=\"ns=3;s=Pump\" BrowseName=\"3:Pump\"/></UANodeSet>");
  Pump().ExtensionsXML(kPumpExtensions);
  LogCapture log;
  ASSERT_TRUE(compiler->UpdateXMLExtensions(path.c_str(), nullptr));
  const std::string text = ReadFile(path);
  EXPECT_EQ(std::string::npos, text.find("<old/>"));
  EXPECT_NE(std::string::npos, text.find(">pump</orva:Note>"));
  EXPECT_NE(std::string::npos, text.find("<Extensions>keep</Extensions>")); // inside Value: not the node's
  XMLReader reader;
  const xercesc::DOMElement* root = reader.OpenXmlDOM(path.c_str());
  EXPECT_EQ((std::vector<std::string>{"DisplayName", "Extensions"}), ChildNames(NodeElement(root, "ns=2;s=Pump")));
  EXPECT_EQ((std::vector<std::string>{"DisplayName", "Value"}), ChildNames(NodeElement(root, "ns=2;s=Speed")));
  EXPECT_TRUE(ChildNames(NodeElement(root, "ns=1;s=Pump")).empty());
  EXPECT_TRUE(ChildNames(NodeElement(root, "ns=3;s=Pump")).empty());
  EXPECT_TRUE(log.Has("ns=3;s=Pump"));

  // A text that is no extension XML fails the pass: the file stays as it was and the model keeps
  // the text for the user to mend.
  Pump().ExtensionsXML("<Extensions><Extension><orva:Other xmlns:orva=\"urn:orva:test\"/></Extension></Extensions>");
  for (const char* invalid :
       {"plain words, no element", "<Extensions><Extension>", "<Other/>", "<Extensions/><Extensions/>"})
  {
    SCOPED_TRACE(invalid);
    Speed().ExtensionsXML(invalid);
    EXPECT_FALSE(compiler->UpdateXMLExtensions(path.c_str(), nullptr));
    EXPECT_EQ(text, ReadFile(path));
    EXPECT_EQ(invalid, OPCUtils::GetString(Speed().ExtensionsXML()));
  }
  Speed().ExtensionsXML("");
  OPCUtils::NAMESPACE_EXTENSIONS = "<Extensions>";
  EXPECT_FALSE(compiler->UpdateXMLExtensions(path.c_str(), nullptr));
  EXPECT_EQ(text, ReadFile(path));
  OPCUtils::NAMESPACE_EXTENSIONS.clear();

  // A file that cannot be read is left alone and the failure is told.
  WriteFile(path, "<UANodeSet><broken>");
  EXPECT_FALSE(compiler->UpdateXMLExtensions(path.c_str(), nullptr));
  EXPECT_EQ("<UANodeSet><broken>", ReadFile(path));
  EXPECT_FALSE(compiler->UpdateXMLExtensions((folder + "/none.xml").c_str(), nullptr));
  EXPECT_FALSE(std::filesystem::exists(folder + "/none.xml"));
}

TEST_F(SaveTest, AFailedSaveLeavesThePreviousFileByteForByte)
{
  const std::string previous = "<?xml version=\"1.0\"?>\n<!-- the user's last save -->\n<UANodeSet/>\n";
  for (const char* failingStep : {"extensions", "export", "write"})
  {
    SCOPED_TRACE(failingStep);
    WriteFile(path, previous);
    compiler->saveStepHook = [failingStep](const char* step) {
      if (std::string(step) == failingStep)
        throw std::runtime_error("injected");
    };
    EXPECT_THROW(compiler->SaveToFile(path.c_str(), false), std::string);
    EXPECT_EQ(previous, ReadFile(path));
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(1, files);
  }
  compiler->saveStepHook = nullptr;
  // A folder that cannot be written to raises and creates nothing.
  const std::string missing = folder + "/missing/project.xml";
  try
  {
    compiler->SaveToFile(missing.c_str(), false);
    ADD_FAILURE() << "no error raised";
  }
  catch (const std::string& error)
  {
    EXPECT_NE(std::string::npos, error.find("cannot write"));
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
  // A path that is a folder: the folder stays a folder.
  EXPECT_ANY_THROW(compiler->SaveToFile(folder.c_str(), false));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}
