// The events of a SAX parse of a UANodeSet file gathered into the records of its nodes.
#include "nodesetio/NodesetSaxHandler.h"

#include "nodesetio/ImportError.h"
#include "nodesetio/NodesetBuilder.h"
#include "nodesetio/NodesetHeader.h"
#include "nodesetio/NodesetXmlNames.h"
#include "xml/SafeXml.h"
#include "xml/XercesRuntime.h"

#include "uasdk/OpcUaIds.h"
#include "uasdk/StatusCode.h"

#include <xercesc/util/XMLString.hpp>

namespace uasdk {
namespace nodesetimport {

using orvaxml::XmlNode;

namespace {

// Equality of a parser name with an ASCII name.
bool Is(const XMLCh* name, const char* ascii)
{
  // Compares character by character until the ASCII name ends; a longer parser name then fails the
  // final check on its terminator. Example: "Values" against "Value" ends the loop with 's' still
  // there, so the result is false.
  for (; *ascii; ++name, ++ascii)
  {
    if (*name != static_cast<XMLCh>(*ascii))
    {
      return false;
    }
  }
  return *name == 0;
}

// Namespace declarations ("xmlns", "xmlns:p") are not attributes of an element.
bool IsDeclaration(const XMLCh* qname)
{
  static const char kXmlns[] = "xmlns";
  // A qname shorter than five characters stops here at its terminating zero, which matches no
  // letter of "xmlns", before index 5 is read.
  for (size_t i = 0; i < 5; ++i)
  {
    if (qname[i] != static_cast<XMLCh>(kXmlns[i]))
    {
      return false;
    }
  }
  // Only "xmlns" itself or "xmlns:" followed by a prefix count; a name such as "xmlnsX" is an
  // ordinary attribute.
  return qname[5] == 0 || qname[5] == ':';
}

// Assigns the value of an attribute.
void AssignValue(const xercesc::Attributes& attrs, XMLSize_t i, std::string& value)
{
  const XMLCh* v = attrs.getValue(i);
  // The target strings belong to reused record entries, so the old text must go before the new
  // value is appended.
  value.clear();
  orvaxml::AppendUtf8(value, v, xercesc::XMLString::stringLen(v));
}

// The value of the first attribute of that local name, as XmlNode::Attribute finds it.
bool FindAttribute(const xercesc::Attributes& attrs, const char* name, std::string& value)
{
  const XMLSize_t n = attrs.getLength();
  for (XMLSize_t i = 0; i < n; ++i)
  {
    // The local name alone is not enough: when the parser reports declarations as attributes,
    // "xmlns:Locale" has the local name "Locale" and would otherwise be taken as the value.
    if (Is(attrs.getLocalName(i), name) && !IsDeclaration(attrs.getQName(i)))
    {
      AssignValue(attrs, i, value);
      return true;
    }
  }
  return false;
}

// ReferenceType and IsForward of a <Reference>, read in one pass as FindAttribute reads each.
void ReadReferenceAttributes(const xercesc::Attributes& attrs, NodeRecord::Reference& r)
{
  // The reference comes from a reused list and may still carry the flags of an earlier node.
  r.hasReferenceType = false;
  r.hasIsForward = false;
  const XMLSize_t n = attrs.getLength();
  // Stops as soon as both attributes are found; a later duplicate of either is never read, since
  // each is taken only while its flag is still false.
  for (XMLSize_t i = 0; i < n && !(r.hasReferenceType && r.hasIsForward); ++i)
  {
    const XMLCh* name = attrs.getLocalName(i);
    // The type name is tried first, so one attribute fills at most one of the two fields.
    const bool isType = !r.hasReferenceType && Is(name, "ReferenceType");
    if ((isType || (!r.hasIsForward && Is(name, "IsForward"))) && !IsDeclaration(attrs.getQName(i)))
    {
      // The same branch fills the value and the flag of whichever attribute matched.
      AssignValue(attrs, i, isType ? r.referenceType : r.isForward);
      (isType ? r.hasReferenceType : r.hasIsForward) = true;
    }
  }
}

// The attributes of a node element that the import reads, each as its first occurrence.
void ReadNodeAttributes(const xercesc::Attributes& attrs, NodeRecord& node)
{
  const XMLSize_t n = attrs.getLength();
  // Each attribute is tried against the AT_COUNT names the import reads; unknown names fall
  // through the inner loop untouched.
  for (XMLSize_t i = 0; i < n; ++i)
  {
    const XMLCh* name = attrs.getLocalName(i);
    for (int a = 0; a < AT_COUNT; ++a)
    {
      // The first-character test skips the full comparison for most names, and the present flag
      // keeps the first occurrence, so a repeated attribute is ignored.
      if (!node.present[a] && name[0] == static_cast<XMLCh>(kNodeAttributeNames[a][0]) &&
          Is(name, kNodeAttributeNames[a]))
      {
        // A declaration ends the search without setting the present flag, so a real attribute of
        // that name later in the list can still be taken.
        if (IsDeclaration(attrs.getQName(i)))
        {
          break;
        }
        AssignValue(attrs, i, node.values[a]);
        node.present[a] = true;
        break;
      }
    }
  }
}

} // namespace

void NodesetSaxHandler::CountDataType(const XMLCh* qname, const xercesc::Attributes& attrs)
{
  // Runs for every element at any depth, before the depth checks, so a UADataType inside a skipped
  // record is counted too.
  if (!qname || !Is(qname, "UADataType"))
  {
    return;
  }
  ++m_dataTypeElements;
  const XMLCh* nodeId = attrs.getValue(u"NodeId");
  const XMLCh* browseName = attrs.getValue(u"BrowseName");
  // Once the base node was met, later elements are only counted. The check needs both attributes
  // and a BrowseName of exactly "Boolean", with no blanks around it.
  if (m_metBaseNodes || !nodeId || !browseName || !Is(browseName, "Boolean"))
  {
    return;
  }
  // The id of the data type Boolean as a file may write it.
  static const std::string boolean = "i=" + std::to_string(OpcUaId_Boolean);
  // The three accepted spellings are "i=<id>", "ns=0;i=<id>" and "i=<id>;ns=0"; they are compared
  // literally, so blanks or another order do not match.
  static const std::string forms[] = {boolean, "ns=0;" + boolean, boolean + ";ns=0"};
  for (const std::string& form : forms)
  {
    if (Is(nodeId, form.c_str()))
    {
      m_metBaseNodes = true;
    }
  }
}

void NodesetSaxHandler::startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                                     const xercesc::Attributes& attrs)
{
  // Counted before anything else so that the count covers every element, the root and skipped
  // records included.
  CountDataType(qname, attrs);
  // Without a locator the position reported in errors is 0, 0.
  const unsigned long line = m_locator ? static_cast<unsigned long>(m_locator->getLineNumber()) : 0;
  const unsigned long column = m_locator ? static_cast<unsigned long>(m_locator->getColumnNumber()) : 0;
  // The depth goes up for every element, whatever is done with it, so endElement can bring it back
  // down in step.
  ++m_depth;
  if (m_depth == 1)
  {
    const std::string name = orvaxml::ToUtf8(localname);
    if (name != "UANodeSet")
    {
      throw ImportError(OpcUa_BadDecodingError, "the root element is <" + name + ">, not <UANodeSet>", line, column);
    }
    // A <UANodeSet> of another vocabulary is not a nodeset, whatever its content looks like.
    static const char kNodesetNamespace[] = "http://opcfoundation.org/UA/2011/03/UANodeSet.xsd";
    if (!uri || !Is(uri, kNodesetNamespace))
    {
      const std::string in = uri && *uri ? "in namespace '" + orvaxml::ToUtf8(uri) + "'" : "in no namespace";
      throw ImportError(OpcUa_BadDecodingError,
                        "the root element <UANodeSet> is " + in + ", not in " + kNodesetNamespace, line, column);
    }
    return;
  }
  if (m_depth == 2)
  {
    // Each child of the root begins a new record and decides the mode for everything inside it.
    StartRecord(uri, localname, qname, attrs, line, column);
    return;
  }
  // In a skipped record only the depth is kept in step.
  if (m_mode == SKIP_RECORD)
  {
    return;
  }
  // Inside a Value, Definition, kept-XML or header tree every event goes to the tree builder, and
  // no frame is pushed.
  if (m_tree.Building())
  {
    m_tree.Start(uri, localname, qname, attrs, line, column);
    return;
  }
  // Inside a node element: the parent's text follows the rules of XmlNode.
  Frame& parent = m_frames.back();
  // A child makes the parent element content: blanks gathered before it (such as "\n    ") are
  // dropped, while real text is kept.
  if (parent.text && orvaxml::IsLayout(*parent.text))
  {
    parent.text->clear();
  }
  // From here on, layout-only text in the parent is ignored by characters().
  parent.hasChildren = true;
  const Kind parentKind = parent.kind;
  Frame frame;
  // A child of any other kind gets an OTHER frame with no text target, so its text and attributes
  // are dropped.
  if (parentKind == NODE_ELEMENT)
  {
    NodeChild(uri, localname, qname, attrs, line, column, frame);
  }
  else if (parentKind == REFERENCES && Is(localname, "Reference"))
  {
    // Entries of the reused list keep their old strings, so the text is cleared before the
    // reference's content arrives.
    NodeRecord::Reference& r = m_node.references.Add();
    ReadReferenceAttributes(attrs, r);
    r.text.clear();
    r.line = line;
    r.column = column;
    frame.text = &r.text;
  }
  else if (parentKind == ROLE_PERMISSIONS)
  {
    // Back() is the RolePermissions entry that NodeChild added when the enclosing
    // <RolePermissions> opened.
    NodeRecord::Permission& p = m_node.rolePermissions.Back().Add();
    p.hasPermissions = FindAttribute(attrs, "Permissions", p.permissions);
    p.text.clear();
    p.line = line;
    p.column = column;
    frame.text = &p.text;
  }
  // When NodeChild just started a tree, this element belongs to the tree builder, and its end is
  // handled there instead of through a frame.
  if (!m_tree.Building())
  {
    m_frames.push_back(frame);
  }
}

void NodesetSaxHandler::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const)
{
  // Post-decrement: depth is the level of the element that closes, 2 for a record element.
  const int depth = m_depth--;
  if (depth <= 1)
  {
    return; // the root
  }
  if (m_mode == SKIP_RECORD)
  {
    return;
  }
  if (m_tree.Building())
  {
    // Only a finished tree is handed on; on a null result nothing else happens for this end event.
    std::unique_ptr<XmlNode> tree = m_tree.End();
    if (!tree)
    {
      return;
    }
    if (m_mode == HEADER_RECORD)
    {
      // A header record goes to the builder as soon as it closes, and its tree is returned for
      // reuse.
      m_builder.HeaderRecord(*tree);
      m_tree.Recycle(std::move(tree));
    }
    else if (m_treeKind == VALUE)
    {
      // Value and Definition trees stay with the node until StartRecord recycles them at the next
      // node.
      m_node.value = std::move(tree);
    }
    else if (m_treeKind == DEFINITION)
    {
      m_node.definition = std::move(tree);
    }
    else
    {
      if (m_treeKind == EXTENSIONS)
      {
        // Only the children of <Extensions> are kept, each as its own text, without the wrapper
        // element.
        for (const auto& c : tree->children)
        {
          m_node.extensions += NodesetHeader::KeptXml(*c);
        }
      }
      else
      {
        // <Translation> and <ArgumentDescription> are kept whole, their own element included;
        // repeated ones are appended one after another.
        m_node.classXml += NodesetHeader::KeptXml(*tree);
      }
      m_tree.Recycle(std::move(tree));
    }
    return;
  }
  // Copied before pop_back, because the reference would not outlive the pop.
  Frame frame = m_frames.back();
  m_frames.pop_back();
  // In mixed content the trailing blanks after the last child are dropped as well.
  if (frame.text && frame.hasChildren && orvaxml::IsLayout(*frame.text))
  {
    frame.text->clear();
  }
  // Only node records reach this point at depth 2: header records end in the tree branch and
  // skipped ones return early.
  if (depth == 2)
  {
    m_builder.Node(m_node);
  }
}

void NodesetSaxHandler::characters(const XMLCh* const chars, const XMLSize_t length)
{
  if (m_depth < 2 || m_mode == SKIP_RECORD)
  {
    return; // text directly in the root, or in a record the import does not read
  }
  if (m_tree.Building())
  {
    // The parser may split one text into several calls; each piece is appended in turn.
    m_tree.Characters(chars, length);
    return;
  }
  Frame& frame = m_frames.back();
  // Text between child elements is kept only when it is more than layout.
  if (!frame.text || (frame.hasChildren && orvaxml::IsLayout(chars, length)))
  {
    return;
  }
  orvaxml::AppendUtf8(*frame.text, chars, length);
}

void NodesetSaxHandler::StartRecord(const XMLCh* uri, const XMLCh* localname, const XMLCh* qname,
                                    const xercesc::Attributes& attrs, unsigned long line, unsigned long column)
{
  // Clears what a previous record left behind, so a record never starts inside stale frames or a
  // half-built tree.
  m_frames.clear();
  m_tree.Clear();
  m_name.clear();
  orvaxml::AppendUtf8(m_name, localname, xercesc::XMLString::stringLen(localname));
  const NodeClass_t nodeClass = nodesetxml::NodeClassOfElement(m_name);
  if (nodeClass != OPCUA_NODECLASS_UNSPECIFIED)
  {
    m_mode = NODE_RECORD;
    // The old trees go back to the builder before Reset so their storage can serve the next Value
    // and Definition.
    m_tree.Recycle(std::move(m_node.value));
    m_tree.Recycle(std::move(m_node.definition));
    m_node.Reset();
    m_node.localName = m_name;
    m_node.nodeClass = nodeClass;
    m_node.line = line;
    m_node.column = column;
    ReadNodeAttributes(attrs, m_node);
    Frame frame;
    frame.kind = NODE_ELEMENT;
    // The NODE_ELEMENT frame makes every direct child of the node go through NodeChild.
    m_frames.push_back(frame);
  }
  else if (NodesetHeader::IsHeaderRecord(m_name))
  {
    m_mode = HEADER_RECORD;
    // The whole header record, its own element included, is built as one tree and handed over in
    // endElement.
    m_tree.Start(uri, localname, qname, attrs, line, column);
  }
  else
  {
    // Text and children of an unknown record are ignored until its end brings the depth back to 1.
    m_mode = SKIP_RECORD;
  }
}

// A child of the node element.
void NodesetSaxHandler::NodeChild(const XMLCh* uri, const XMLCh* localname, const XMLCh* qname,
                                  const xercesc::Attributes& attrs, unsigned long line, unsigned long column,
                                  Frame& frame)
{
  // Reused entries keep an old locale, so it is cleared when the element has none.
  auto text = [&](ReusedList<NodeRecord::Text>& list) {
    NodeRecord::Text& t = list.Add();
    if (!FindAttribute(attrs, "Locale", t.locale))
    {
      t.locale.clear();
    }
    t.text.clear();
    frame.text = &t.text;
  };
  if (Is(localname, "References"))
  {
    // Only the first <References> is read: a second one keeps an OTHER frame, so its <Reference>
    // children are ignored.
    if (!m_node.hasReferences)
    {
      m_node.hasReferences = true;
      frame.kind = REFERENCES;
    }
  }
  else if (Is(localname, "DisplayName"))
  {
    text(m_node.displayNames);
  }
  else if (Is(localname, "Description"))
  {
    text(m_node.descriptions);
  }
  else if (Is(localname, "InverseName"))
  {
    text(m_node.inverseNames);
  }
  else if (Is(localname, "Value") || Is(localname, "Definition"))
  {
    // Only "Value" and "Definition" reach this branch, so the first letter tells them apart.
    const bool isValue = localname[0] == 'V';
    bool& seen = isValue ? m_node.hasValue : m_node.hasDefinition;
    // A second <Value> or <Definition> starts no tree; its frame stays OTHER and its content is
    // dropped.
    if (!seen)
    {
      seen = true;
      m_treeKind = isValue ? VALUE : DEFINITION;
      m_tree.Start(uri, localname, qname, attrs, line, column);
    }
  }
  else if (Is(localname, "Category"))
  {
    // Each <Category> adds one entry, so every category in the element is kept in order.
    std::string& c = m_node.categories.Add();
    c.clear();
    frame.text = &c;
  }
  else if (Is(localname, "Documentation"))
  {
    // A later <Documentation> replaces the text of an earlier one.
    m_node.hasDocumentation = true;
    m_node.documentation.clear();
    frame.text = &m_node.documentation;
  }
  else if (Is(localname, "RolePermissions"))
  {
    // The inner list of a reused entry may still hold permissions of an earlier node, so it is
    // emptied.
    m_node.rolePermissions.Add().Clear();
    frame.kind = ROLE_PERMISSIONS;
  }
  else if (Is(localname, "Extensions") || Is(localname, "Translation") || Is(localname, "ArgumentDescription"))
  {
    // Unlike Value and Definition these are started every time, so repeated elements are all kept.
    m_treeKind = localname[0] == 'E' ? EXTENSIONS : CLASS_XML;
    m_tree.Start(uri, localname, qname, attrs, line, column);
  }
}

} // namespace nodesetimport
} // namespace uasdk
