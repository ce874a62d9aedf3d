#pragma once

// The one place where XML parsers are made. Every parser of the program refuses a document that
// carries a DOCTYPE, so no DTD, external entity or entity expansion is ever processed, and never
// reads anything but the document it was given.

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/sax2/ContentHandler.hpp>
#include <xercesc/sax2/LexicalHandler.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace orvaxml {

// No parser follows elements nested deeper than this: far above any real document, and low enough
// that every walk over a parsed tree stays well within the stack.
constexpr unsigned kMaxElementDepth = 1000;

// A refused or malformed document; what() tells why, Line() and Column() where (0 when unknown).
class XmlError : public std::runtime_error
{
public:
  explicit XmlError(const std::string& message, unsigned long line = 0, unsigned long column = 0)
    : std::runtime_error(message), m_line(line), m_column(column)
  {}
  unsigned long Line() const { return m_line; }
  unsigned long Column() const { return m_column; }

private:
  unsigned long m_line;
  unsigned long m_column;
};

// Streams a document into a SAX2 content handler (namespace aware, xmlns attributes reported).
// A handler may throw to stop; XmlError is raised for refused or malformed input, and for elements
// nested deeper than kMaxElementDepth.
class SafeSaxParser
{
public:
  SafeSaxParser();
  ~SafeSaxParser();
  SafeSaxParser(const SafeSaxParser&) = delete;
  SafeSaxParser& operator=(const SafeSaxParser&) = delete;

  // A lexical handler, when given, also hears of comments and of the bounds of CDATA sections
  // (never of a DTD: a DOCTYPE is refused before it would be reported).
  void ParseFile(const std::string& path, xercesc::ContentHandler& handler, xercesc::LexicalHandler* lexical = nullptr);
  void ParseText(const std::string& text, xercesc::ContentHandler& handler, xercesc::LexicalHandler* lexical = nullptr);

  // Position of the event being handled (valid inside the handler's callbacks).
  unsigned long Line() const;
  unsigned long Column() const;
  // The version the document's XML declaration gives ("1.0" without one); valid inside the
  // handler's callbacks from the root element on.
  std::string XmlVersion() const;

private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};

// Parses a whole document into a DOM (namespace aware); a document nesting elements deeper than
// kMaxElementDepth is refused. The document lives as long as the parser or until the next parse.
class SafeDomParser
{
public:
  SafeDomParser();
  ~SafeDomParser();
  SafeDomParser(const SafeDomParser&) = delete;
  SafeDomParser& operator=(const SafeDomParser&) = delete;

  // The parsed document, or null when the input is refused or not well formed (Error() says why).
  xercesc::DOMDocument* ParseFile(const std::string& path);
  xercesc::DOMDocument* ParseText(const std::string& text);

  xercesc::DOMDocument* Document() const;
  const std::string& Error() const { return m_error; }

private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
  std::string m_error;
};

} // namespace orvaxml
