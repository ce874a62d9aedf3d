/*
 * Assembles XmlNode trees from SAX calls. Start opens a node and pushes it on m_stack together
 * with an m_mixed flag. The node is either attached under the innermost open element or becomes
 * the top. Characters adds text to the innermost node's text, or to its last child's tail, and End
 * pops a node and answers the whole tree once the stack is empty. Nodes are taken from a pool that
 * Recycle refills, and each namespace URI is converted once per parser pointer.
 */
#include "xml/XmlTreeBuilder.h"

#include "xml/XercesRuntime.h"

#include <xercesc/util/XMLString.hpp>

using namespace xercesc;

namespace orvaxml {

// Only space, tab, CR and LF count as layout, and an empty text counts as layout too.
bool IsLayout(const std::string& text)
{
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
      return false;
  return true;
}

bool IsLayout(const XMLCh* chars, XMLSize_t length)
{
  for (XMLSize_t i = 0; i < length; ++i)
    if (chars[i] != ' ' && chars[i] != '\t' && chars[i] != '\n' && chars[i] != '\r')
      return false;
  return true;
}

namespace {

// The string is cleared first, and a null pointer is taken as length 0.
void Assign(std::string& out, const XMLCh* text)
{
  out.clear();
  AppendUtf8(out, text, text ? xercesc::XMLString::stringLen(text) : 0);
}

} // namespace

std::unique_ptr<XmlNode> XmlTreeBuilder::NewNode()
{
  // A pooled node keeps the room its strings had. Text and tail are cleared here, and Start
  // overwrites the names, namespace, position and attributes.
  if (m_pool.empty())
    return std::make_unique<XmlNode>();
  std::unique_ptr<XmlNode> node = std::move(m_pool.back());
  m_pool.pop_back();
  node->text.clear();
  node->tail.clear();
  return node;
}

void XmlTreeBuilder::Recycle(std::unique_ptr<XmlNode> tree)
{
  if (!tree)
    return;
  // Walks the tree with an explicit stack instead of recursion. Each node's children are moved out
  // before the node itself goes into the pool.
  std::vector<std::unique_ptr<XmlNode>> open;
  open.push_back(std::move(tree));
  while (!open.empty())
  {
    std::unique_ptr<XmlNode> node = std::move(open.back());
    open.pop_back();
    for (auto& child : node->children)
      open.push_back(std::move(child));
    node->children.clear();
    m_pool.push_back(std::move(node));
  }
}

void XmlTreeBuilder::Start(const XMLCh* uri, const XMLCh* localname, const XMLCh* qname, const Attributes& attrs,
                           unsigned long line, unsigned long column)
{
  std::unique_ptr<XmlNode> node = NewNode();
  Assign(node->localName, localname);
  Assign(node->qname, qname);
  node->uri = Namespace(uri);
  node->line = line;
  node->column = column;
  const XMLSize_t n = attrs.getLength();
  // resize keeps a pooled node's existing attribute strings so that Assign can reuse their room,
  // and a shorter list drops the extra ones.
  node->attributes.resize(n);
  for (XMLSize_t i = 0; i < n; ++i)
  {
    XmlAttribute& a = node->attributes[i];
    Assign(a.qname, attrs.getQName(i));
    Assign(a.localName, attrs.getLocalName(i));
    Assign(a.uri, attrs.getURI(i));
    Assign(a.value, attrs.getValue(i));
  }

  XmlNode* raw = node.get();
  if (m_stack.empty())
  {
    // m_top owns the top of the tree, and every other node is owned by its parent's children.
    // m_stack only points into them.
    m_top = std::move(node);
  }
  else
  {
    XmlNode* parent = m_stack.back();
    // While the parent is not mixed, its leading text decides what happens. Text that is only
    // layout, such as "\n  ", is cleared. Anything else marks the parent mixed, so all of its
    // later text is kept, layout included.
    if (!m_mixed.back())
    {
      if (IsLayout(parent->text))
        parent->text.clear();
      else
        m_mixed.back() = true;
    }
    parent->children.push_back(std::move(node));
  }
  m_stack.push_back(raw);
  m_mixed.push_back(false);
}

std::unique_ptr<XmlNode> XmlTreeBuilder::End()
{
  if (m_stack.empty())
    return nullptr;
  XmlNode* node = m_stack.back();
  const bool mixed = m_mixed.back();
  m_stack.pop_back();
  m_mixed.pop_back();
  if (!node->children.empty() && !mixed)
    node->text.clear();
  // Only the close of the top element answers the tree, moving it out of m_top so the next Start
  // begins a new one. Inner closes answer null.
  return m_stack.empty() ? std::move(m_top) : nullptr;
}

void XmlTreeBuilder::Characters(const XMLCh* chars, XMLSize_t length)
{
  // Characters that arrive while no element is being built are dropped.
  if (m_stack.empty())
    return;
  XmlNode* node = m_stack.back();
  if (node->children.empty())
  {
    AppendUtf8(node->text, chars, length);
    return;
  }
  // Text between child elements is kept when it is more than layout, or when the element has such
  // text already (mixed content); it follows the child before it.
  if (!m_mixed.back())
  {
    if (IsLayout(chars, length))
      return;
    m_mixed.back() = true;
  }
  // Text after a child goes to that child's tail. For example, <a><b/>x</a> gives b a tail of "x"
  // and marks a as mixed.
  AppendUtf8(node->children.back()->tail, chars, length);
}

void XmlTreeBuilder::Clear()
{
  // The open tree is destroyed, not recycled. The pool and the namespace cache stay.
  m_stack.clear();
  m_mixed.clear();
  m_top.reset();
}

const std::shared_ptr<const std::string>& XmlTreeBuilder::Namespace(const XMLCh* uri)
{
  // The key is the parser's pointer, not the text it points to, so the same URI under two pointers
  // gets two entries.
  auto it = m_namespaces.find(uri);
  if (it == m_namespaces.end())
    it = m_namespaces.emplace(uri, std::make_shared<const std::string>(ToUtf8(uri))).first;
  return it->second;
}

} // namespace orvaxml
