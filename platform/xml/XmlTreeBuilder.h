#pragma once

#include "xml/XmlNode.h"

#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <unordered_map>
#include <vector>

namespace orvaxml {

// Builds one element with everything inside it from the SAX events of a parse, by the rules of
// XmlNode (whitespace between child elements dropped). A reader that handles most of a document
// itself can hand the events of a single element to it and receive the tree when it closes.
// One builder serves one parse (it knows namespaces by the parser's pointers).
class XmlTreeBuilder
{
public:
  // Whether an element is being built.
  bool Building() const { return !m_stack.empty(); }

  // Opens an element: the top of a new tree when none is being built, else a child.
  void Start(const XMLCh* uri, const XMLCh* localname, const XMLCh* qname, const xercesc::Attributes& attrs,
             unsigned long line, unsigned long column);
  // Closes the innermost open element; answers the tree once its top element closed, else null.
  std::unique_ptr<XmlNode> End();
  void Characters(const XMLCh* chars, XMLSize_t length);

  // Drops a tree under construction.
  void Clear();

  // Takes back a tree that is no longer needed: its elements, with the room their texts had,
  // serve the next trees.
  void Recycle(std::unique_ptr<XmlNode> tree);

private:
  const std::shared_ptr<const std::string>& Namespace(const XMLCh* uri);
  std::unique_ptr<XmlNode> NewNode();

  // The parser hands the same pointer for every use of one namespace: convert it once.
  std::unordered_map<const XMLCh*, std::shared_ptr<const std::string>> m_namespaces;
  std::unique_ptr<XmlNode> m_top;
  std::vector<XmlNode*> m_stack;
  std::vector<bool> m_mixed; // beside m_stack: the element has text that is more than layout
  std::vector<std::unique_ptr<XmlNode>> m_pool;
};

// Whether the text is empty or only blanks and line breaks.
bool IsLayout(const std::string& text);
bool IsLayout(const XMLCh* chars, XMLSize_t length);

} // namespace orvaxml
