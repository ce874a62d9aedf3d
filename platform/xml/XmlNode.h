#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvaxml {

// One element of a parsed fragment: enough of the XML infoset to read a record and to write it
// back as it was (namespaces, prefixes, attributes in document order, character data).
struct XmlAttribute
{
  std::string qname; // as written, prefix included; "xmlns" and "xmlns:p" for declarations
  std::string localName;
  std::string uri; // namespace of the attribute name (empty when unprefixed)
  std::string value;
};

class XmlNode
{
public:
  std::string localName;
  std::string qname;                      // as written
  std::shared_ptr<const std::string> uri; // namespace of the element; shared by the elements of one namespace
  std::vector<XmlAttribute> attributes;
  // Character data directly inside, before the first child element; the text after a child element
  // is that child's tail. Whitespace between child elements is dropped unless the element has text
  // that is more than layout (mixed content keeps all of its text, in place).
  std::string text;
  std::string tail; // character data after this element, inside its parent
  std::vector<std::unique_ptr<XmlNode>> children;
  unsigned long line = 0;
  unsigned long column = 0;

  // The value of the first attribute of that local name (namespace declarations aside), or null.
  const std::string* Attribute(const std::string& localName) const;
  std::string AttributeOr(const std::string& localName, const std::string& fallback) const;

  const std::string& Uri() const;

  // The first child element of that local name, or null.
  const XmlNode* Child(const std::string& localName) const;

  // The element, its attributes and content as XML text. Namespace declarations the fragment
  // relies on but that stand outside it are added on the outermost element, so the text can
  // stand alone.
  std::string ToXml() const;
  // The same for a text that stands where the given namespace declarations (prefix, "" for the
  // default namespace, to URI) are in scope: those are not repeated.
  std::string ToXml(const std::vector<std::pair<std::string, std::string>>& inScope) const;
};

// Escapes text for element content or for an attribute value in double quotes.
void AppendEscaped(std::string& out, const std::string& text, bool attribute);

} // namespace orvaxml
