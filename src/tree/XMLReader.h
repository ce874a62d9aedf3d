// Parses one XML file into a DOM document through the program's hardened parser (no DOCTYPE, no
// outside entity, no schema loading). The document, and every node reached from it, belongs to the
// reader: it stays valid until the reader parses again or is destroyed. Xerces-C itself stays
// initialised for the process; a reader never terminates it.
#pragma once

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include <memory>
#include <string>

namespace orvaxml {
class SafeDomParser;
}

class XMLReader
{
public:
  XMLReader();
  ~XMLReader();
  XMLReader(const XMLReader&) = delete;
  XMLReader& operator=(const XMLReader&) = delete;

  // The root element of the parsed file, or null when it cannot be read, is not well-formed or
  // holds a document type declaration (logged). Never raises.
  xercesc::DOMElement* OpenXmlDOM(const char* filenameToImport);

  // The document of the last successful OpenXmlDOM; null otherwise.
  xercesc::DOMDocument* GetDocument();

  // Xerces texts to and from the program's UTF-8 narrow texts.
  static std::string ToStdString(const XMLCh* text);
  static std::u16string ToXMLString(const std::string& text);

private:
  std::unique_ptr<orvaxml::SafeDomParser> m_parser;
  xercesc::DOMDocument* m_document = nullptr;
};
