/*
 * Reads one nodeset file with a SAX parser whose handler fills the reader's namespace-level
 * extension text, its namespace URI table and its node elements as the events arrive. The handler
 * counts element depth: at depth 2, the root's children, it recognises the Extensions element, the
 * NamespaceUris table and the node elements; at depth 3 it recognises a node's Extensions child.
 * While an Extensions fragment is open, every event becomes a DOM node below it, and when the
 * fragment closes it is serialised into a string and stored. ReadFile clears the reader before the
 * parse and again on any error.
 */
#include "nodeset/NodesetExtensionsReader.h"

#include "xml/SafeXml.h"
#include "xml/XercesRuntime.h"

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMCDATASection.hpp>
#include <xercesc/dom/DOMComment.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationLS.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/dom/DOMProcessingInstruction.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <stdexcept>

using namespace xercesc;

namespace {

const XMLCh kExtensions[] = {u'E', u'x', u't', u'e', u'n', u's', u'i', u'o', u'n', u's', 0};
const XMLCh kNamespaceUris[] = {u'N', u'a', u'm', u'e', u's', u'p', u'a', u'c', u'e', u'U', u'r', u'i', u's', 0};
const XMLCh kUri[] = {u'U', u'r', u'i', 0};
const XMLCh kNodeId[] = {u'N', u'o', u'd', u'e', u'I', u'd', 0};
const XMLCh kVersion11[] = {u'1', u'.', u'1', 0};

bool Equals(const XMLCh* a, const XMLCh* b) { return XMLString::equals(a, b); }

// An attribute named xmlns or xmlns:prefix declares a namespace; the DOM keeps it in the namespace
// of namespace declarations.
bool IsNamespaceDeclaration(const XMLCh* qname)
{
  static const XMLCh xmlns[] = {u'x', u'm', u'l', u'n', u's', 0};
  // "xmlns" is five characters long, so index 5 is either the end of the name or the colon before
  // a prefix; a name such as "xmlnsx" is not a declaration. startsWith has already shown that
  // index 5 exists.
  return XMLString::startsWith(qname, xmlns) && (qname[5] == 0 || qname[5] == u':');
}

// An empty URI reaches the DOM as null, which the DOM takes as no namespace.
const XMLCh* OrNull(const XMLCh* uri) { return uri && *uri ? uri : nullptr; }

} // namespace

// Follows the SAX events of one nodeset file and builds the DOM of each Extensions element it
// keeps, node by node as the DOM parser would build it: elements and attributes with their
// namespace URI and qualified name (namespace declarations included), adjacent character data
// joined into one text node, each CDATA section, comment and processing instruction a node.
class NodesetExtensionsHandler : public DefaultHandler
{
public:
  NodesetExtensionsHandler(NodesetExtensionsReader& reader, const orvaxml::SafeSaxParser& parser)
    : m_reader(reader), m_parser(parser)
  {
    static const XMLCh ls[] = {u'L', u'S', 0};
    m_implementation = DOMImplementationRegistry::getDOMImplementation(ls);
    auto* implementationLS = dynamic_cast<DOMImplementationLS*>(m_implementation);
    if (!m_implementation || !implementationLS)
      throw std::runtime_error("the XML DOM implementation is not available");
    // One serializer is made here, used for every fragment and released in the destructor.
    m_serializer = implementationLS->createLSSerializer();
    for (const char* name : NodesetExtensionsReader::NodeElementNames())
      m_nodeNames.push_back(orvaxml::FromUtf8(name));
  }
  ~NodesetExtensionsHandler() override
  {
    ReleaseDocument();
    if (m_serializer)
      m_serializer->release();
  }
  NodesetExtensionsHandler(const NodesetExtensionsHandler&) = delete;
  NodesetExtensionsHandler& operator=(const NodesetExtensionsHandler&) = delete;

  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const Attributes& attributes) override
  {
    // The root counts as depth 1, so the root's children arrive at depth 2 and their children at
    // depth 3.
    ++m_depth;
    // Inside a fragment every element is only copied into the DOM, so a NamespaceUris or node
    // element inside an Extensions body is never recognised.
    if (m_fragment)
    {
      AppendToFragment(CreateElement(uri, qname, attributes));
      return;
    }
    // If an element is the first child of a Uri element, the Uri's entry stays the empty string
    // made when it opened.
    if (m_uriState != UriState::None)
      m_uriState = UriState::None; // the Uri element's first child is an element
    if (m_depth == 2)
      StartRootChild(uri, localname, qname, attributes);
    else if (m_depth == 3 && m_nodeOpen && m_node.hasNodeId && !m_node.hasExtensions && Equals(localname, kExtensions))
      StartFragment(uri, qname, attributes, Target::Node);
    else if (m_inTable && Equals(localname, kUri))
    {
      // The entry is made empty first, so a Uri element without children still takes its place in
      // the table.
      m_reader.m_namespaceUris.emplace_back();
      m_uriState = UriState::Waiting;
    }
  }

  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override
  {
    --m_depth;
    if (m_fragment)
    {
      // Closing the fragment's own element ends the fragment; any deeper element steps m_current
      // back up, undoing AppendToFragment.
      if (m_current == m_fragment)
        EndFragment();
      else
        m_current = m_current->getParentNode();
      return;
    }
    m_uriState = UriState::None;
    // Depth 1 after the decrement means a root child has closed. A node element is kept only when
    // it has no NodeId or its Extensions were read; the closed table ends m_inTable.
    if (m_depth == 1)
    {
      if (m_nodeOpen && (!m_node.hasNodeId || m_node.hasExtensions))
        m_reader.m_nodeElements.push_back(std::move(m_node));
      m_nodeOpen = false;
      m_inTable = false;
    }
  }

  void characters(const XMLCh* const chars, const XMLSize_t length) override
  {
    if (m_fragment)
    {
      // The characters are not zero-terminated, so they are copied into m_buffer to give the DOM a
      // terminated string of exactly length characters.
      m_buffer.assign(reinterpret_cast<const char16_t*>(chars), length);
      const XMLCh* text = reinterpret_cast<const XMLCh*>(m_buffer.c_str());
      if (m_inCdata)
      {
        m_current->appendChild(m_document->createCDATASection(text));
        return;
      }
      // The parser may report one run of text in several calls; appending to a trailing text node
      // keeps it as a single node, as the DOM parser builds it.
      DOMNode* last = m_current->getLastChild();
      if (last && last->getNodeType() == DOMNode::TEXT_NODE)
        static_cast<DOMText*>(last)->appendData(text);
      else
        m_current->appendChild(m_document->createTextNode(text));
      return;
    }
    switch (m_uriState)
    {
    case UriState::None:
      return;
    case UriState::Waiting:
    case UriState::Text:
      // A text that arrives in several chunks is appended chunk by chunk into the same entry.
      orvaxml::AppendUtf8(m_reader.m_namespaceUris.back(), chars, length);
      m_uriState = UriState::Text;
      return;
    case UriState::Cdata:
      orvaxml::AppendUtf8(m_reader.m_namespaceUris.back(), chars, length);
      m_uriState = UriState::None; // a CDATA section is a node of its own
      return;
    }
  }

  // Whitespace the parser reports as ignorable is kept the same way as other characters.
  void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length) override { characters(chars, length); }

  void processingInstruction(const XMLCh* const target, const XMLCh* const data) override
  {
    if (m_fragment)
    {
      m_current->appendChild(m_document->createProcessingInstruction(target, data));
      return;
    }
    // Outside a fragment a processing instruction matters only as the first child of a Uri
    // element, and then its data becomes the value.
    FirstChildOfUri(data);
  }

  void comment(const XMLCh* const chars, const XMLSize_t length) override
  {
    if (m_fragment)
    {
      m_buffer.assign(reinterpret_cast<const char16_t*>(chars), length);
      m_current->appendChild(m_document->createComment(reinterpret_cast<const XMLCh*>(m_buffer.c_str())));
      return;
    }
    m_buffer.assign(reinterpret_cast<const char16_t*>(chars), length);
    FirstChildOfUri(reinterpret_cast<const XMLCh*>(m_buffer.c_str()));
  }

  void startCDATA() override
  {
    m_inCdata = true;
    // A CDATA section opening while the Uri waits becomes its first child; one opening after text
    // ends the first child, which was the text.
    if (m_uriState == UriState::Waiting)
      m_uriState = UriState::Cdata;
    else if (m_uriState == UriState::Text)
      m_uriState = UriState::None;
  }

  void endCDATA() override
  {
    m_inCdata = false;
    if (m_uriState == UriState::Cdata)
      m_uriState = UriState::None;
  }

private:
  // Which field receives the serialised fragment when it closes.
  enum class Target
  {
    Namespace,
    Node
  };
  // Where the value of the current Uri element's first child stands.
  enum class UriState
  {
    None,    // no Uri element open, or its first child is over
    Waiting, // no child yet
    Text,    // inside its first child, a text
    Cdata    // its first child is a CDATA section about to be reported
  };

  void StartRootChild(const XMLCh* uri, const XMLCh* localname, const XMLCh* qname, const Attributes& attributes)
  {
    if (Equals(localname, kExtensions))
    {
      if (!m_reader.m_hasNamespaceExtensions)
        StartFragment(uri, qname, attributes, Target::Namespace);
      return;
    }
    if (Equals(localname, kNamespaceUris))
    {
      // Only the first NamespaceUris table is read; any later one leaves m_inTable false.
      m_inTable = !m_tableSeen;
      m_tableSeen = true;
      return;
    }
    for (size_t i = 0; i < m_nodeNames.size(); ++i)
    {
      if (!Equals(localname, reinterpret_cast<const XMLCh*>(m_nodeNames[i].c_str())))
        continue;
      m_nodeOpen = true;
      m_node = NodesetExtensionsReader::NodeElement();
      // The name comes from the static list, so elementName stays valid for the life of the
      // program.
      m_node.elementName = NodesetExtensionsReader::NodeElementNames()[i];
      const XMLCh* nodeId = attributes.getValue(kNodeId);
      m_node.hasNodeId = nodeId != nullptr;
      if (nodeId)
        m_node.nodeId = orvaxml::ToUtf8(nodeId);
      return;
    }
  }

  // A comment or processing instruction: the value of the Uri element's first child when it is one.
  void FirstChildOfUri(const XMLCh* value)
  {
    // Only a comment or instruction that comes first sets the value; one that follows text leaves
    // the text in place.
    if (m_uriState == UriState::Waiting)
      m_reader.m_namespaceUris.back() = orvaxml::ToUtf8(value);
    m_uriState = UriState::None;
  }

  DOMElement* CreateElement(const XMLCh* uri, const XMLCh* qname, const Attributes& attributes)
  {
    DOMElement* element = m_document->createElementNS(OrNull(uri), qname);
    const XMLSize_t count = attributes.getLength();
    for (XMLSize_t i = 0; i < count; ++i)
    {
      const XMLCh* name = attributes.getQName(i);
      // The DOM accepts an xmlns-prefixed or plain xmlns name only in the namespace of namespace
      // declarations; every other attribute takes the URI the parser reports.
      const XMLCh* attributeUri = IsNamespaceDeclaration(name) ? XMLUni::fgXMLNSURIName : OrNull(attributes.getURI(i));
      DOMAttr* attribute = m_document->createAttributeNS(attributeUri, name);
      attribute->setValue(attributes.getValue(i));
      element->setAttributeNodeNS(attribute);
    }
    return element;
  }

  void StartFragment(const XMLCh* uri, const XMLCh* qname, const Attributes& attributes, Target target)
  {
    // The document is made lazily, and the file's XML version is copied onto it so that the
    // serializer writes a 1.1 fragment as 1.1.
    if (!m_document)
    {
      m_document = m_implementation->createDocument();
      if (m_parser.XmlVersion() == "1.1")
        m_document->setXmlVersion(kVersion11);
    }
    m_fragment = CreateElement(uri, qname, attributes);
    m_current = m_fragment;
    m_target = target;
  }

  void AppendToFragment(DOMElement* element)
  {
    m_current->appendChild(element);
    m_current = element;
  }

  void EndFragment()
  {
    // The serializer's string belongs to the caller and is released once it has been converted to
    // UTF-8.
    XMLCh* text = m_serializer->writeToString(m_fragment);
    std::string serialised = orvaxml::ToUtf8(text);
    XMLString::release(&text);
    m_fragment = nullptr;
    m_current = nullptr;
    // The document holds the fragments made in it until it goes: a new one now and then keeps the
    // memory small without making a document for every fragment.
    if (++m_fragmentsInDocument >= kFragmentsPerDocument)
      ReleaseDocument();
    // A namespace target sets the reader's flag, and StartRootChild then opens no further
    // root-level Extensions; a node target sets hasExtensions, which stops a second Extensions
    // child of the same node.
    if (m_target == Target::Namespace)
    {
      m_reader.m_hasNamespaceExtensions = true;
      m_reader.m_namespaceExtensions = std::move(serialised);
    }
    else
    {
      m_node.hasExtensions = true;
      m_node.extensions = std::move(serialised);
    }
  }

  void ReleaseDocument()
  {
    // Releasing the document frees every node made in it, the fragments included, so the pointers
    // into it are cleared along with it.
    if (m_document)
      m_document->release();
    m_document = nullptr;
    m_fragment = nullptr;
    m_current = nullptr;
    m_fragmentsInDocument = 0;
  }

  NodesetExtensionsReader& m_reader;
  const orvaxml::SafeSaxParser& m_parser;
  DOMImplementation* m_implementation = nullptr;
  DOMLSSerializer* m_serializer = nullptr;
  std::vector<std::u16string> m_nodeNames;
  std::u16string m_buffer;

  unsigned m_depth = 0;
  bool m_inCdata = false;

  // The Extensions element being built; it stays without a parent in the document.
  static constexpr unsigned kFragmentsPerDocument = 64;
  DOMDocument* m_document = nullptr;
  unsigned m_fragmentsInDocument = 0;
  DOMElement* m_fragment = nullptr;
  DOMNode* m_current = nullptr;
  Target m_target = Target::Namespace;

  // m_tableSeen stays set for the whole file; m_inTable holds only while the first table is open.
  bool m_tableSeen = false;
  bool m_inTable = false;
  UriState m_uriState = UriState::None;

  // Set while a node element is open; endElement pushes m_node only when it is set.
  bool m_nodeOpen = false;
  NodesetExtensionsReader::NodeElement m_node;
};

// elementName pointers in NodeElement point into these literals, so they stay valid for the life
// of the program.
const std::vector<const char*>& NodesetExtensionsReader::NodeElementNames()
{
  static const std::vector<const char*> names = {"UAObjectType", "UADataType", "UAVariableType",
                                                 "UAObject",     "UAMethod",   "UAVariable"};
  return names;
}

// The error text is not touched here; ReadFile resets it on its own.
void NodesetExtensionsReader::Clear()
{
  m_hasNamespaceExtensions = false;
  m_namespaceExtensions.clear();
  m_namespaceUris.clear();
  m_nodeElements.clear();
}

bool NodesetExtensionsReader::ReadFile(const std::string& path)
{
  Clear();
  m_error.clear();
  try
  {
    orvaxml::SafeSaxParser parser;
    // The handler keeps a reference to the parser, so it is declared after it and destroyed before
    // it.
    NodesetExtensionsHandler handler(*this, parser);
    parser.ParseFile(path, handler, &handler);
    return true;
  }
  catch (const orvaxml::XmlError& e)
  {
    m_error = path + ":" + std::to_string(e.Line()) + ":" + std::to_string(e.Column()) + ": " + e.what();
  }
  catch (const DOMException& e)
  {
    m_error = path + ": " + orvaxml::ToUtf8(e.getMessage());
  }
  catch (const std::exception& e)
  {
    m_error = path + ": " + e.what();
  }
  // The entries gathered before the failure are dropped, so a failed read leaves nothing of the
  // file.
  Clear();
  return false;
}
