/*
 * Runs one hardened Xerces DOM parse per reader: OpenXmlDOM drops any earlier parser and document,
 * makes sure the library is initialised, parses, and returns the root element, logging and
 * returning null on any failure. The parser owns the document, so m_document is nulled whenever
 * m_parser is reset.
 */
#include "tree/XMLReader.h"

#include "tree/StringHelper.h"

#include "xml/SafeXml.h"
#include "xml/XercesRuntime.h"

#include <xercesc/util/XMLException.hpp>

#include <wx/log.h>

XMLReader::XMLReader() = default;

XMLReader::~XMLReader()
{
  wxLogMessage("XMLReader::~XMLReader()");
  // The parser takes its document with it; the library stays initialised for the process.
  m_document = nullptr;
  m_parser.reset();
}

xercesc::DOMElement* XMLReader::OpenXmlDOM(const char* filenameToImport)
{
  const std::string path = filenameToImport ? filenameToImport : "";
  m_document = nullptr;
  m_parser.reset(); // a new parse never reuses the last document
  try
  {
    // An initialisation failure returns before a parser is made, with both members left null.
    orvaxml::EnsureXercesInitialised();
  }
  catch (const xercesc::XMLException& e)
  {
    wxLogMessage("XMLReader::OpenXmlDOM Error during initialization:%s", orvaxml::ToUtf8(e.getMessage()));
    return nullptr;
  }
  try
  {
    m_parser.reset(new orvaxml::SafeDomParser());
    m_document = m_parser->ParseFile(path);
    // A parsed document without a root element counts as a failure too.
    if (m_document && m_document->getDocumentElement())
      return m_document->getDocumentElement();
    wxLogMessage("XMLReader::OpenXmlDOM Unexpected error during parse. filenameToImport:%s", toWxString(path));
    wxLogMessage("XMLReader::OpenXmlDOM Error during parse:%s filenameToImport:%s", toWxString(m_parser->Error()),
                 toWxString(path));
  }
  catch (const std::exception& e)
  {
    wxLogMessage("XMLReader::OpenXmlDOM Error during parse:%s filenameToImport:%s", toWxString(e.what()),
                 toWxString(path));
  }
  catch (...)
  {
    wxLogMessage("XMLReader::OpenXmlDOM Unexpected error during parse. filenameToImport:%s", toWxString(path));
  }
  // Every failure path resets both members, so GetDocument gives null after any failed parse.
  m_document = nullptr;
  m_parser.reset();
  return nullptr;
}

xercesc::DOMDocument* XMLReader::GetDocument() { return m_document; }

std::string XMLReader::ToStdString(const XMLCh* text) { return orvaxml::ToUtf8(text); }

std::u16string XMLReader::ToXMLString(const std::string& text) { return orvaxml::FromUtf8(text); }
