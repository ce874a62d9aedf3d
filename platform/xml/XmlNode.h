#pragma once

#include <memory>
#include <string>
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
  std::string text; // character data directly inside; whitespace between child elements is dropped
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
};

// Escapes text for element content or for an attribute value in double quotes.
void AppendEscaped(std::string& out, const std::string& text, bool attribute);

} // namespace orvaxml
