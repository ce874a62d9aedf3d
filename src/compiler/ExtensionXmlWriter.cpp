/*
 * Takes the model's extension XML texts (the namespace-level NAMESPACE_EXTENSIONS and each node's
 * ExtensionsXML) and writes them as Extensions elements. They go either into a parsed nodeset DOM
 * (WriteInto, RewriteFile) or into overrides handed to a nodeset writer (ForExport). Each text is
 * wrapped in an element that declares the UANodeSet namespace and parsed. It must hold exactly one
 * Extensions element, which is then imported or serialized and put at its schema position in place
 * of any existing Extensions children. Node elements are matched to model nodes by NodeId through
 * the file's namespace table. An invalid text leaves its target as it was and turns the overall
 * result false.
 */
#include "compiler/ExtensionXmlWriter.h"

#include "compiler/CompilerInternals.h"

#include "tree/ModelTree.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"
#include "tree/XMLReader.h"

#include "xml/SafeXml.h"
#include "xml/XmlWriter.h"
#include "uasdk/NodeClass_t.h"
#include "uasdk/NodeId_t.h"

#include <xercesc/dom/DOM.hpp>

#include <wx/log.h>

#include <memory>
#include <vector>

using namespace uasdk;
using namespace compiler_internals;

// The log lines name CompilerVerozeva::UpdateXMLExtensions, the compiler operation whose work this is.

namespace {

// The node elements that carry the program's extensions (reference types and views carry none).
const char* const kExtensionNodeTags[] = {"UAObjectType", "UADataType", "UAVariableType",
                                          "UAObject",     "UAMethod",   "UAVariable"};

// An extension text that says "no extension".
bool IsAbsentText(const std::string& trimmed) { return trimmed.empty() || trimmed == OPCUtils::NOT_PRESENT; }

std::string SerializeNode(const xercesc::DOMNode* node)
{
  // Asks for the implementation with the "LS" (load and save) feature, which is what supplies
  // createLSSerializer and justifies the cast below. A null implementation yields an empty string.
  static const XMLCh ls[] = {u'L', u'S', 0};
  xercesc::DOMImplementation* implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(ls);
  if (!implementation)
    return std::string();
  std::unique_ptr<xercesc::DOMLSSerializer, Releaser> serializer(
    static_cast<xercesc::DOMImplementationLS*>(implementation)->createLSSerializer());
  // writeToString returns a buffer the caller owns, so it is released once it has been converted.
  XMLCh* text = serializer->writeToString(node);
  const std::string result = S(text);
  xercesc::XMLString::release(&text);
  return result;
}

std::string LocalName(const xercesc::DOMNode* node)
{
  // getLocalName is null for nodes created without namespace support. The qualified name is used
  // then, and it may carry a prefix.
  const XMLCh* local = node->getLocalName();
  return S(local ? local : node->getNodeName());
}

std::vector<xercesc::DOMElement*> ChildElements(xercesc::DOMElement* parent)
{
  // The children are collected first, so callers can remove or insert children of the parent while
  // looping over the result.
  std::vector<xercesc::DOMElement*> children;
  for (xercesc::DOMNode* child = parent->getFirstChild(); child; child = child->getNextSibling())
  {
    if (child->getNodeType() == xercesc::DOMNode::ELEMENT_NODE)
      children.push_back(static_cast<xercesc::DOMElement*>(child));
  }
  return children;
}

void RemoveChildExtensions(xercesc::DOMElement* parent)
{
  for (xercesc::DOMElement* child : ChildElements(parent))
  {
    // Every Extensions child is removed, not just the first. release frees the detached node.
    if (LocalName(child) == "Extensions")
      parent->removeChild(child)->release();
  }
}

// Inserts the element before the first child element whose name is not one of those that
// UANodeSet.xsd puts in front of Extensions; appends it when there is none.
void InsertExtensions(xercesc::DOMElement* parent, xercesc::DOMNode* extensions,
                      const std::vector<std::string>& namesBefore)
{
  for (xercesc::DOMElement* child : ChildElements(parent))
  {
    const std::string name = LocalName(child);
    bool before = false;
    for (const std::string& allowed : namesBefore)
      before = before || allowed == name;
    // Example: a UAVariable element with DisplayName, References and Value children gets
    // Extensions inserted before Value.
    if (!before)
    {
      parent->insertBefore(extensions, child);
      return;
    }
  }
  // Reached when every child element is one of the listed names, for example a node with only
  // DisplayName and References.
  parent->appendChild(extensions);
}

// Parses an extension text as it would stand in a nodeset file: elements without a namespace of
// their own are in the UANodeSet namespace. The element belongs to the parser's document; null when
// the text holds no element, more than one, or one not named Extensions. `clean` tells that the text
// holds nothing but the element (blanks aside) once an XML declaration in front is taken off, which
// `text` then is.
xercesc::DOMElement* ParseExtensionsElement(orvaxml::SafeDomParser& parser, std::string& text, bool& clean,
                                            std::string& error)
{
  // A declaration cannot stand inside the wrapper, so it is cut off. Without a closing "?>" the
  // text becomes empty, and the parse then reports "no element".
  if (text.compare(0, 5, "<?xml") == 0)
  {
    const size_t end = text.find("?>");
    text = end == std::string::npos ? std::string() : Trim(text.substr(end + 2));
  }
  // The wrapper's default namespace puts unprefixed elements into the UANodeSet namespace, as they
  // would be when read from a file. Surrounding text, comments or extra elements in the text are
  // caught by the checks below.
  xercesc::DOMDocument* parsed = parser.ParseText(std::string("<orva-extensions xmlns=\"") + kUaNodeSetNamespace +
                                                  "\">" + text + "</orva-extensions>");
  xercesc::DOMElement* wrapper = parsed ? parsed->getDocumentElement() : nullptr;
  xercesc::DOMElement* element = wrapper ? wrapper->getFirstElementChild() : nullptr;
  if (!element)
  {
    // With a wrapper but no element child, the text held only character data or nothing. A null
    // wrapper means the parse itself failed, and the parser's message is used.
    error = wrapper ? "no element" : parser.Error();
    return nullptr;
  }
  if (element->getNextElementSibling())
  {
    error = "more than one element";
    return nullptr;
  }
  if (LocalName(element) != "Extensions")
  {
    error = "the element is not named Extensions";
    return nullptr;
  }
  // Callers pass trimmed text, so no whitespace nodes sit beside the element. A comment or
  // character data next to it makes the result not clean.
  clean = wrapper->getFirstChild() == element && wrapper->getLastChild() == element;
  return element;
}

// The same, imported into the document.
xercesc::DOMNode* ParseExtensions(orvaxml::SafeDomParser& parser, xercesc::DOMDocument* document, std::string text,
                                  std::string& error)
{
  bool clean = false;
  xercesc::DOMElement* element = ParseExtensionsElement(parser, text, clean, error);
  // A deep import, because the parsed element belongs to the parser's document, not to the target.
  return element ? document->importNode(element, true) : nullptr;
}

// The text of the Extensions element a nodeset writer puts into the file: the user's own text when
// it is nothing but the element, else the element as the parser read it.
bool ExtensionsElementText(orvaxml::SafeDomParser& parser, std::string text, std::string& element, std::string& error)
{
  bool clean = false;
  const xercesc::DOMElement* parsed = ParseExtensionsElement(parser, text, clean, error);
  if (!parsed)
    return false;
  // A clean text is written exactly as the user typed it. Otherwise only the parsed element is
  // serialized, and any comment or text around it is dropped.
  element = clean ? text : SerializeNode(parsed);
  return true;
}

// The node classes whose elements carry the program's extensions.
bool CarriesExtensions(uasdk::NodeClass_t nodeClass)
{
  // The same six node classes as kExtensionNodeTags.
  switch (nodeClass)
  {
  case OPCUA_NODECLASS_OBJECTTYPE:
  case OPCUA_NODECLASS_DATATYPE:
  case OPCUA_NODECLASS_VARIABLETYPE:
  case OPCUA_NODECLASS_OBJECT:
  case OPCUA_NODECLASS_METHOD:
  case OPCUA_NODECLASS_VARIABLE:
    return true;
  default:
    return false;
  }
}

} // namespace

ExtensionXmlWriter::ExtensionXmlWriter(ModelDesign* model, ModelTree* modelTree)
  : m_model(model), m_modelTree(modelTree)
{}

bool ExtensionXmlWriter::WriteInto(xercesc::DOMDocument* document) const
{
  // Built once per call, so the per-element lookups in WriteNodeExtensions do not rescan the
  // model.
  const ModelIndex index(m_model);
  ModelTree* const modelTree = m_modelTree;
  // The index finds what the tree's search finds (same order, first match), in constant time: a
  // search per node through the whole model made saving a large project quadratic.
  const NodeFinder find = [&](const std::string& id, const std::string& ns) -> NodeDesign* {
    if (NodeDesign* indexed = index.Find(id, ns))
      return indexed;
    NodeDesign* found = nullptr;
    // Reached only when the index misses. The tree may be null, and a reported hit with a null
    // node counts as not found.
    if (modelTree && modelTree->FindNode(id, ns, &found) && found)
      return found;
    return nullptr;
  };
  orvaxml::SafeDomParser textParser;
  bool allWritten = WriteNamespaceExtensions(document, textParser);
  // allWritten is placed after the call so that the node extensions are still written when the
  // namespace-level text failed.
  allWritten =
    WriteNodeExtensions(document, textParser, NamespaceTable(document->getDocumentElement()), find) && allWritten;
  return allWritten;
}

std::vector<std::string> ExtensionXmlWriter::TextsInModel() const
{
  // Each node entry joins namespace, string id and text with newlines, so a changed text, or the
  // same text on another node, makes the lists differ.
  std::vector<std::string> texts{OPCUtils::NAMESPACE_EXTENSIONS};
  ForEachModelNode(m_model, [&texts](NodeDesign& node) {
    if (node.ExtensionsXML().present())
      texts.push_back(OPCUtils::GetNamespace(&node) + '\n' + OPCUtils::GetStringId(&node) + '\n' +
                      *node.ExtensionsXML());
  });
  return texts;
}

XmlNodesetIO_t::ExtensionOverrides ExtensionXmlWriter::ForExport(const IAddressSpace_t& space, bool& allWritten) const
{
  allWritten = true;
  XmlNodesetIO_t::ExtensionOverrides overrides;
  // Shared because the nodeLevel callback keeps using the parser after ForExport has returned.
  auto parser = std::make_shared<orvaxml::SafeDomParser>();

  const std::string namespaceText = Trim(OPCUtils::NAMESPACE_EXTENSIONS);
  wxLogMessage("CompilerVerozeva::UpdateXMLExtensions namespace extensions:%s", namespaceText);
  std::string element;
  std::string error;
  if (IsAbsentText(namespaceText))
  {
    // An absent text sets an empty file-level element. An invalid one leaves fileLevel unassigned.
    overrides.fileLevel = std::string();
  }
  else if (ExtensionsElementText(*parser, namespaceText, element, error))
  {
    overrides.fileLevel = element;
  }
  else
  {
    allWritten = false;
    wxLogMessage("CompilerVerozeva::UpdateXMLExtensions invalid namespace extensions, not written:%s", error);
  }

  // Only the nodes that hold a text are indexed; the whole model only when the address space holds
  // extensions of a node whose model node has none (they go).
  struct State
  {
    // Keyed by (namespace URI, string id), the same pair the callback builds from the
    // address-space node. With duplicate keys, emplace keeps the first node.
    std::map<std::pair<std::string, std::string>, NodeDesign*> withText;
    std::unique_ptr<ModelIndex> all;
    std::vector<std::string> uris;
  };
  // Captured by value in the callback, so the maps and the URI list outlive this call.
  auto state = std::make_shared<State>();
  state->uris = space.NamespaceUris();
  ForEachModelNode(m_model, [&state](NodeDesign& node) {
    if (node.ExtensionsXML().present() && !IsAbsentText(Trim(*node.ExtensionsXML())))
      state->withText.emplace(std::make_pair(OPCUtils::GetNamespace(&node), OPCUtils::GetStringId(&node)), &node);
  });
  ModelDesign* const model = m_model;
  bool* const answer = &allWritten;
  overrides.nodeLevel = [state, parser, model, answer](const INode_t& node, std::string& element) -> bool {
    // Node classes without extensions, and nodes without a NodeId, get no override.
    if (!CarriesExtensions(node.NodeClass()) || !node.NodeId().is_set())
      return false;
    const NodeId_t& nodeId = *node.NodeId();
    // A namespace index past the server's URI list yields an empty URI.
    const std::string uri = nodeId.NamespaceIndex() < state->uris.size() ? state->uris[nodeId.NamespaceIndex()] : "";
    const std::string identifier = VezavuvoDado::ExtractNodeId(nodeId);
    auto found = state->withText.find({uri, identifier});
    if (found == state->withText.end())
    {
      if (node.Extensions().empty())
        return false;
      // Built on the first such node and kept in the shared state for the calls that follow.
      if (!state->all)
        state->all.reset(new ModelIndex(model));
      // True without setting element for a node the model knows but whose text is absent, so its
      // address-space extensions are not carried over. False for a node the model does not know,
      // which keeps its own.
      return state->all->Find(identifier, uri) != nullptr;
    }
    // Only nodes whose ExtensionsXML is present were put into withText.
    const std::string text = Trim(OPCUtils::GetString(found->second->ExtensionsXML()));
    std::string error;
    // Any exception from parsing is turned into a logged error instead of escaping into the
    // nodeset writer.
    try
    {
      if (ExtensionsElementText(*parser, text, element, error))
        return true;
    }
    catch (...)
    {
      error = "the text cannot be read";
    }
    *answer = false;
    wxLogMessage(" - ERROR: CompilerVerozeva::UpdateXMLExtensions invalid extensions of nodeId:%s (%s):%s", identifier,
                 error, text);
    return false;
  };
  return overrides;
}

bool ExtensionXmlWriter::RewriteFile(const std::string& path) const
{
  try
  {
    XMLReader reader;
    if (!reader.OpenXmlDOM(path.c_str()))
      return false;
    // On failure the in-memory DOM may already be partly changed, but it is never written, so the
    // file keeps its content.
    if (!WriteInto(reader.GetDocument()))
    {
      // The file keeps what it had; the model keeps its texts for the user to mend.
      wxLogMessage(
        "%s", "CompilerVerozeva::UpdateXMLExtensions not all extensions could be written; the file is left as it was.");
      return false;
    }
    std::string error;
    if (!orvaxml::WriteFileAtomically(path, SerializeDocument(reader.GetDocument()), error))
    {
      wxLogMessage("CompilerVerozeva::UpdateXMLExtensions cannot write the file: %s", error);
      return false;
    }
    return true;
  }
  catch (...)
  {
    wxLogMessage("%s", "CompilerVerozeva::UpdateXMLExtensions ERROR!");
    return false;
  }
}

bool ExtensionXmlWriter::WriteNamespaceExtensions(xercesc::DOMDocument* document,
                                                  orvaxml::SafeDomParser& textParser) const
{
  bool allWritten = true;
  xercesc::DOMElement* root = document->getDocumentElement();
  try
  {
    const std::string text = Trim(OPCUtils::NAMESPACE_EXTENSIONS);
    wxLogMessage("CompilerVerozeva::UpdateXMLExtensions namespace extensions:%s", text);
    // An absent text still removes the root's Extensions and inserts nothing. An invalid text
    // leaves replace false, so the existing element is kept.
    bool replace = IsAbsentText(text);
    xercesc::DOMNode* imported = nullptr;
    if (!replace)
    {
      std::string error;
      imported = ParseExtensions(textParser, document, text, error);
      if (imported)
      {
        replace = true;
      }
      else
      {
        allWritten = false;
        wxLogMessage("CompilerVerozeva::UpdateXMLExtensions invalid namespace extensions, not written:%s", error);
      }
    }
    // Only logs the first existing Extensions element before any replacement.
    for (xercesc::DOMElement* child : ChildElements(root))
    {
      if (LocalName(child) == "Extensions")
      {
        wxLogMessage("Namespace extensions string presentation:%s", SerializeNode(child));
        break;
      }
    }
    if (replace)
    {
      RemoveChildExtensions(root);
      if (imported)
        InsertExtensions(root, imported, {"NamespaceUris", "ServerUris", "Models", "Aliases"});
    }
  }
  catch (...)
  {
    allWritten = false;
    wxLogMessage("%s", "CompilerVerozeva::UpdateXMLExtensions Namespace Extensions update ERROR!");
  }
  return allWritten;
}

std::map<int, std::string> ExtensionXmlWriter::NamespaceTable(xercesc::DOMElement* root)
{
  std::map<int, std::string> namespaceTable;
  namespaceTable[0] = OPCUtils::OPCUA_NAMESPACE_URI;
  for (xercesc::DOMElement* table : ChildElements(root))
  {
    if (LocalName(table) != "NamespaceUris")
      continue;
    // Only Uri children are counted, from 1. Example: two Uri entries map ns=1 and ns=2. A second
    // NamespaceUris element restarts at 1 and overwrites those entries.
    int index = 0;
    for (xercesc::DOMElement* uri : ChildElements(table))
    {
      if (LocalName(uri) == "Uri")
        namespaceTable[++index] = Trim(S(uri->getTextContent()));
    }
  }
  return namespaceTable;
}

bool ExtensionXmlWriter::WriteNodeExtensions(xercesc::DOMDocument* document, orvaxml::SafeDomParser& textParser,
                                             const std::map<int, std::string>& namespaceTable,
                                             const NodeFinder& find) const
{
  bool allWritten = true;
  xercesc::DOMElement* root = document->getDocumentElement();
  // One pass over the root's direct children per tag, so elements are handled grouped by tag.
  // Nested elements are not visited.
  for (const char* tag : kExtensionNodeTags)
  {
    wxLogMessage(" -UpdateXMLExtensions Iterate user node %s", tag);
    for (xercesc::DOMElement* element : ChildElements(root))
    {
      if (LocalName(element) != tag)
        continue;
      std::string nodeIdText;
      if (!OPCUtils::GetNodeStringValue(element, "NodeId", nodeIdText))
      {
        wxLogMessage("%s", " - ERROR: CompilerVerozeva::UpdateXMLExtensions node element without NodeId.");
        // Problems with finding the node (no NodeId, an unparsable NodeId, an unknown namespace,
        // no model node) are only logged; they do not make the result false.
        continue;
      }
      Status_t status;
      const IntrusivePtr_t<NodeId_t> nodeId = NodeId_t::Create(nodeIdText, status);
      if (status.IsBad() || !nodeId.is_set())
      {
        wxLogMessage(" - ERROR: CompilerVerozeva::UpdateXMLExtensions NodeId:%s cannot be parsed.", nodeIdText);
        continue;
      }
      auto ns = namespaceTable.find(nodeId->NamespaceIndex());
      if (ns == namespaceTable.end())
      {
        wxLogMessage(" - ERROR: CompilerVerozeva::UpdateXMLExtensions NodeId:%s namespace not in the file's table.",
                     nodeIdText);
        continue;
      }
      const std::string identifier = VezavuvoDado::ExtractNodeId(*nodeId);
      NodeDesign* modelNode = find(identifier, ns->second);
      if (!modelNode)
      {
        wxLogMessage(" - ERROR: CompilerVerozeva::UpdateXMLExtensions model node nodeId:%s ns:%s NOT found.",
                     identifier, ns->second);
        continue;
      }
      try
      {
        // A node without a text, or with NOT_PRESENT as its text, loses its Extensions element.
        const std::string text = Trim(OPCUtils::GetString(modelNode->ExtensionsXML()));
        xercesc::DOMNode* imported = nullptr;
        if (!IsAbsentText(text))
        {
          std::string error;
          imported = ParseExtensions(textParser, document, text, error);
          if (!imported)
          {
            allWritten = false;
            wxLogMessage(" - ERROR: CompilerVerozeva::UpdateXMLExtensions invalid extensions of nodeId:%s (%s):%s",
                         identifier, error, text);
            // Skips the removal below, so the element keeps its old Extensions.
            continue;
          }
        }
        RemoveChildExtensions(element);
        if (imported)
          InsertExtensions(
            element, imported,
            {"DisplayName", "Description", "Category", "Documentation", "References", "RolePermissions"});
      }
      catch (...)
      {
        allWritten = false;
        wxLogMessage("%s", "CompilerVerozeva::UpdateXMLExtensions Delete then append: "
                           "userNodeElement->appendChild(domDoc->importNode(nodeFromString, true)); ERROR!");
      }
    }
  }
  return allWritten;
}
