#pragma once

#include <string>
#include <vector>

namespace orvaxml {

// Writes an indented XML document into a string, element by element. Attributes must be written
// right after StartElement; Text and child elements may follow in any order.
class XmlWriter
{
public:
  XmlWriter();

  void StartElement(const std::string& qname);
  void Attribute(const std::string& qname, const std::string& value);
  void Text(const std::string& text);
  // A whole fragment of XML text, written as it is (it must be well formed).
  void Raw(const std::string& xml);
  // The same for mixed content (text beside elements): written in place, without layout around it.
  void RawInline(const std::string& xml);
  void EndElement();
  // StartElement, Text and EndElement in one.
  void TextElement(const std::string& qname, const std::string& text);

  // The document so far; complete once every element is ended.
  const std::string& Str() const { return m_out; }

private:
  void CloseStartTag();
  void Indent();

  std::string m_out;
  std::vector<std::string> m_open;
  bool m_startTagOpen = false;
  bool m_hasChildren = false; // the innermost open element holds elements (so its end tag is indented)
  bool m_hasText = false;
};

// Replaces the file at path with content: written to a temporary file beside it first, then
// renamed over it, so the old file is untouched when anything fails. Answers false (and tells why)
// on any error.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& error);

} // namespace orvaxml
