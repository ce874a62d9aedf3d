// The extension writer on small nodeset documents: which node elements get the model's extension
// text, which keep what they had, and what the answer and the log say.
#include "compiler/ExtensionXmlWriter.h"
#include "support/LogCapture.h"
#include "tree/OPCUtils.h"

#include "xml/SafeXml.h"
#include "xml/XercesRuntime.h"

#include <xercesc/dom/DOM.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// kPlant serves as both the only Uri in the document's NamespaceUris table and the model's
// namespace. A NodeId with ns=1 therefore refers to it, while ns=2 has no entry, which the last
// case relies on.
const std::string kPlant = "urn:orva:test:plant";

// A nodeset with one object whose element already carries an extension named "old".
std::string Document(const std::string& nodeId)
{
  return "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\"><NamespaceUris><Uri>" + kPlant +
         "</Uri></NamespaceUris><UAObject NodeId=\"" + nodeId +
         "\" BrowseName=\"1:Pump\"><DisplayName>Pump</DisplayName><References/>"
         "<Extensions><Extension><old/></Extension></Extensions></UAObject></UANodeSet>";
}

// Gives the element's local name when Xerces has one and falls back to the node name otherwise, so
// a prefixed extension such as orva:Note still compares as "Note".
std::string LocalName(const xercesc::DOMNode* node)
{
  const XMLCh* local = node->getLocalName();
  return orvaxml::ToUtf8(local ? local : node->getNodeName());
}

// The name of what the object element's extension holds ("" without an Extensions element), and
// the names of the element's children.
std::string ExtensionContent(xercesc::DOMDocument* document, std::string& childNames)
{
  std::string content;
  // The object is taken as the root's last element child because NamespaceUris comes before
  // UAObject in every document this test builds.
  xercesc::DOMElement* object = document->getDocumentElement()->getLastElementChild();
  for (xercesc::DOMElement* child = object->getFirstElementChild(); child; child = child->getNextElementSibling())
  {
    // Collects every child's name whether or not it is Extensions, giving for example "DisplayName
    // References Extensions".
    childNames += (childNames.empty() ? "" : " ") + LocalName(child);
    if (LocalName(child) != "Extensions")
      continue;
    const xercesc::DOMElement* extension = child->getFirstElementChild();
    // The name looked at is the first element inside the first Extension. No case expects
    // "(empty)", so an emptied Extensions element fails the content check.
    const xercesc::DOMElement* inner = extension ? extension->getFirstElementChild() : nullptr;
    content = inner ? LocalName(inner) : "(empty)";
  }
  // Stays "" when the loop meets no Extensions child, which is what the absent-text case expects
  // after the writer has run.
  return content;
}

} // namespace

TEST(ExtensionXmlWriter, WritesValidTextsAndKeepsWhatItCannotWrite)
{
  // Each row gives one model text and one element NodeId, then the expected answer, element state
  // and log line. The "node not in the model" and "namespace index not in the file" rows expect
  // true even though they log an error, and every refused or unmatched row expects the old
  // extension to remain.
  const struct
  {
    const char* name;
    const char* text; // the model node's ExtensionsXML; null: absent
    std::string nodeId;
    bool answer;
    const char* content; // what the element's extension holds afterwards; "": no Extensions element
    const char* children;
    const char* logLine;
  } cases[] = {
    {"absent text", nullptr, "ns=1;s=Pump", true, "", "DisplayName References", nullptr},
    {"valid text", "<Extensions><Extension><orva:Note xmlns:orva=\"urn:orva:test\"/></Extension></Extensions>",
     "ns=1;s=Pump", true, "Note", "DisplayName References Extensions", nullptr},
    {"invalid XML", "<Extensions><Extension>", "ns=1;s=Pump", false, "old", "DisplayName References Extensions",
     " - ERROR: CompilerVerozeva::UpdateXMLExtensions invalid extensions of nodeId:Pump ("},
    {"wrong root element", "<Extension><new/></Extension>", "ns=1;s=Pump", false, "old",
     "DisplayName References Extensions",
     " - ERROR: CompilerVerozeva::UpdateXMLExtensions invalid extensions of nodeId:Pump (the element is not named "
     "Extensions)"},
    {"more than one element", "<Extensions/><Extensions/>", "ns=1;s=Pump", false, "old",
     "DisplayName References Extensions",
     " - ERROR: CompilerVerozeva::UpdateXMLExtensions invalid extensions of nodeId:Pump (more than one element)"},
    {"node not in the model", "<Extensions><Extension><new/></Extension></Extensions>", "ns=1;s=Ghost", true, "old",
     "DisplayName References Extensions",
     " - ERROR: CompilerVerozeva::UpdateXMLExtensions model node nodeId:Ghost ns:urn:orva:test:plant NOT found."},
    {"namespace index not in the file", "<Extensions><Extension><new/></Extension></Extensions>", "ns=2;s=Pump", true,
     "old", "DisplayName References Extensions",
     " - ERROR: CompilerVerozeva::UpdateXMLExtensions NodeId:ns=2;s=Pump namespace not in the file's table."},
  };
  // Xerces has to be set up before any parser in the loop builds a DOM.
  orvaxml::EnsureXercesInitialised();
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Each case builds its own model, so an earlier case's texts cannot reach the writer.
    ModelDesign model(kPlant);
    ObjectDesign pump;
    pump.StringId("Pump");
    pump.NodeIdType(1);
    pump.SymbolicName(xml_schema::qname(kPlant, "Pump"));
    if (c.text)
      pump.ExtensionsXML(c.text);
    model.Object().push_back(pump);
    // NAMESPACE_EXTENSIONS is shared static state. Clearing it gives every case the same starting
    // point.
    OPCUtils::NAMESPACE_EXTENSIONS.clear();

    orvaxml::SafeDomParser parser;
    xercesc::DOMDocument* document = parser.ParseText(Document(c.nodeId));
    ASSERT_NE(nullptr, document) << parser.Error();
    // The capture starts before WriteInto so it holds exactly the writer's lines. For invalid XML,
    // only the text up to the parenthesis is checked.
    LogCapture log;
    EXPECT_EQ(c.answer, ExtensionXmlWriter(&model, nullptr).WriteInto(document));
    std::string children;
    EXPECT_EQ(c.content, ExtensionContent(document, children));
    EXPECT_EQ(c.children, children);
    if (c.logLine)
    {
      EXPECT_TRUE(log.Has(c.logLine)) << c.logLine;
    }
    // Even when the text is rejected, the model's own string must come back unchanged.
    if (c.text)
    {
      EXPECT_EQ(c.text, OPCUtils::GetString(model.Object()[0].ExtensionsXML())); // the model keeps its text
    }
  }
}
