/*
 * Builds the SAX and DOM parsers declared in SafeXml.h on Xerces-C. Both are set up with
 * namespaces on, with validation, schema and external DTD loading off, with an error handler that
 * turns errors into XmlError, and with a resolver that refuses every external entity. Their guard
 * subclasses throw as soon as the scanner reports a DOCTYPE, and they count element depth,
 * refusing anything past kMaxElementDepth. SafeSaxParser wraps the caller's handler in a
 * LocatingHandler for each parse and detaches it afterwards, whether the parse ends normally or
 * throws. SafeDomParser catches the errors instead, keeps a message in m_error and returns null.
 */
#include "xml/SafeXml.h"

#include "xml/XercesRuntime.h"

#include <xercesc/dom/DOMException.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <sys/stat.h>

using namespace xercesc;

namespace orvaxml {

namespace {

const char* const kDoctypeRefused = "a document type declaration (DOCTYPE) is not accepted";

// Before the parser has handed over a locator, the position is reported as 0, 0.
[[noreturn]] void RefuseDepth(const Locator* at)
{
  throw XmlError("elements nest deeper than " + std::to_string(kMaxElementDepth) + " levels",
                 at ? static_cast<unsigned long>(at->getLineNumber()) : 0,
                 at ? static_cast<unsigned long>(at->getColumnNumber()) : 0);
}

class ThrowingErrorHandler : public ErrorHandler
{
public:
  // Warnings are dropped. Errors and fatal errors both throw, so parsing stops at the first one
  // with its line and column.
  void warning(const SAXParseException&) override {}
  void error(const SAXParseException& e) override { Raise(e); }
  void fatalError(const SAXParseException& e) override { Raise(e); }
  void resetErrors() override {}

private:
  [[noreturn]] static void Raise(const SAXParseException& e)
  {
    throw XmlError(ToUtf8(e.getMessage()), static_cast<unsigned long>(e.getLineNumber()),
                   static_cast<unsigned long>(e.getColumnNumber()));
  }
};

class RefusingEntityResolver : public EntityResolver
{
public:
  // Throws instead of returning a source. Any external entity the scanner asks for therefore ends
  // the parse, with its system id in the message.
  InputSource* resolveEntity(const XMLCh* const, const XMLCh* const systemId) override
  {
    throw XmlError("external entity refused: " + ToUtf8(systemId));
  }
};

// Returns false when stat fails or the path names a directory, device or pipe. Both ParseFile
// methods check this before Xerces opens anything.
bool IsRegularFile(const std::string& path)
{
  struct stat st
  {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Forwards every event and keeps the locator, so the parser can tell where it is.
class LocatingHandler : public ContentHandler
{
public:
  // m_locator is a reference to SafeSaxParser::Impl::locator. Storing the locator here is what
  // lets Line() and Column() report positions during callbacks.
  LocatingHandler(ContentHandler& target, const Locator*& locator) : m_target(target), m_locator(locator) {}
  void setDocumentLocator(const Locator* const locator) override
  {
    m_locator = locator;
    m_target.setDocumentLocator(locator);
  }
  void characters(const XMLCh* const chars, const XMLSize_t length) override { m_target.characters(chars, length); }
  void endDocument() override { m_target.endDocument(); }
  void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override
  {
    // Pairs with the increment in startElement, so m_depth is the number of currently open
    // elements.
    --m_depth;
    m_target.endElement(uri, localname, qname);
  }
  void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length) override
  {
    m_target.ignorableWhitespace(chars, length);
  }
  void processingInstruction(const XMLCh* const target, const XMLCh* const data) override
  {
    m_target.processingInstruction(target, data);
  }
  void startDocument() override { m_target.startDocument(); }
  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const Attributes& attrs) override
  {
    // The count is raised before the check. The 1000th nested element passes, and the 1001st
    // throws before the target handler sees it.
    if (++m_depth > kMaxElementDepth)
      RefuseDepth(m_locator);
    m_target.startElement(uri, localname, qname, attrs);
  }
  void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override
  {
    m_target.startPrefixMapping(prefix, uri);
  }
  void endPrefixMapping(const XMLCh* const prefix) override { m_target.endPrefixMapping(prefix); }
  // An entity reference the parser did not expand ends the parse instead of being skipped
  // silently.
  void skippedEntity(const XMLCh* const name) override { throw XmlError("entity refused: " + ToUtf8(name)); }

private:
  ContentHandler& m_target;
  const Locator*& m_locator;
  unsigned m_depth = 0;
};

[[noreturn]] void RefuseDoctype(const Locator* at)
{
  throw XmlError(kDoctypeRefused, at ? static_cast<unsigned long>(at->getLineNumber()) : 0,
                 at ? static_cast<unsigned long>(at->getColumnNumber()) : 0);
}

// Both parsers meet the DOCTYPE through the scanner's document type handler, before its content.
// The reader only reports document type declarations while a lexical handler is installed.
class GuardedSaxReader : public SAX2XMLReaderImpl
{
public:
  // The default lexical handler is installed at construction, so document type declarations are
  // reported from the first parse on.
  explicit GuardedSaxReader(const Locator* const& locator) : m_locator(locator) { setLexicalHandler(&m_lexical); }
  void doctypeDecl(const DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool, const bool) override
  {
    RefuseDoctype(m_locator);
  }
  void XMLDecl(const XMLCh* const version, const XMLCh* const encoding, const XMLCh* const standalone,
               const XMLCh* const actualEncoding) override
  {
    // Only a non-empty version is kept. ResetVersion runs before each parse, so a document without
    // a declaration reports "1.0" rather than the previous document's version.
    if (version && *version)
      m_version = ToUtf8(version);
    // The base class still gets the declaration, so its normal handling of encoding and standalone
    // goes on.
    SAX2XMLReaderImpl::XMLDecl(version, encoding, standalone, actualEncoding);
  }
  // Some lexical handler must stay installed: without one the reader reports no document type
  // declaration, and a DOCTYPE would pass unnoticed.
  void UseLexicalHandler(LexicalHandler* lexical) { setLexicalHandler(lexical ? lexical : &m_lexical); }
  void ResetVersion() { m_version = "1.0"; }
  const std::string& Version() const { return m_version; }

private:
  const Locator* const& m_locator;
  DefaultHandler m_lexical;
  std::string m_version = "1.0";
};

class GuardedDomParser : public XercesDOMParser
{
public:
  void doctypeDecl(const DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool, const bool) override
  {
    // The DOM parser has no LocatingHandler, so it takes the position straight from its scanner.
    RefuseDoctype(getScanner()->getLocator());
  }
  void startDocument() override
  {
    // A parse that threw part way leaves m_depth above zero. Resetting it here is what starts
    // every document at depth zero.
    m_depth = 0;
    XercesDOMParser::startDocument();
  }
  void startElement(const XMLElementDecl& decl, const unsigned int urlId, const XMLCh* const prefix,
                    const RefVectorOf<XMLAttr>& attributes, const XMLSize_t count, const bool isEmpty,
                    const bool isRoot) override
  {
    // Every element, an empty one (<a/>) too, is followed by its end event.
    if (++m_depth > kMaxElementDepth)
      RefuseDepth(getScanner()->getLocator());
    XercesDOMParser::startElement(decl, urlId, prefix, attributes, count, isEmpty, isRoot);
  }
  void endElement(const XMLElementDecl& decl, const unsigned int urlId, const bool isRoot,
                  const XMLCh* const prefix) override
  {
    --m_depth;
    XercesDOMParser::endElement(decl, urlId, isRoot, prefix);
  }

private:
  unsigned m_depth = 0;
};

} // namespace

class SafeSaxParser::Impl
{
public:
  // Xerces must be initialised before any Xerces object is made, so this call comes first.
  Impl()
  {
    EnsureXercesInitialised();
    reader.reset(new GuardedSaxReader(locator));
    reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    // With prefixes on, the reader reports xmlns attributes to the handler along with the others.
    reader->setFeature(XMLUni::fgSAX2CoreNameSpacePrefixes, true);
    reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
    reader->setFeature(XMLUni::fgXercesSchema, false);
    reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    // Together with RefusingEntityResolver, this keeps every entity lookup away from files and the
    // network.
    reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader->setErrorHandler(&errors);
    reader->setEntityResolver(&entities);
  }

  void Parse(const InputSource& source, ContentHandler& handler, LexicalHandler* lexical)
  {
    // forward lives only for this call. Detach must run on every way out, or the reader would keep
    // a pointer to a destroyed handler.
    LocatingHandler forward(handler, locator);
    reader->setContentHandler(&forward);
    reader->UseLexicalHandler(lexical);
    reader->ResetVersion();
    try
    {
      reader->parse(source);
    }
    catch (const XMLException& e)
    {
      Detach();
      throw XmlError(ToUtf8(e.getMessage()));
    }
    catch (...)
    {
      Detach();
      throw;
    }
    Detach();
  }

  void Detach()
  {
    reader->setContentHandler(nullptr);
    reader->UseLexicalHandler(nullptr);
    // Clearing the locator makes Line() and Column() return 0 outside a parse.
    locator = nullptr;
  }

  std::unique_ptr<GuardedSaxReader> reader;
  ThrowingErrorHandler errors;
  RefusingEntityResolver entities;
  const Locator* locator = nullptr;
};

SafeSaxParser::SafeSaxParser() : m_impl(new Impl) {}
SafeSaxParser::~SafeSaxParser() = default;

void SafeSaxParser::ParseFile(const std::string& path, ContentHandler& handler, LexicalHandler* lexical)
{
  // Refused before Xerces sees the path, so a directory or device is never opened as a document.
  if (!IsRegularFile(path))
    throw XmlError("cannot read the file " + path);
  // Xerces takes file names in UTF-16, so the UTF-8 path is converted first.
  const std::u16string wide = FromUtf8(path);
  LocalFileInputSource source(reinterpret_cast<const XMLCh*>(wide.c_str()));
  m_impl->Parse(source, handler, lexical);
}

void SafeSaxParser::ParseText(const std::string& text, ContentHandler& handler, LexicalHandler* lexical)
{
  // "text" is the name this source carries inside Xerces.
  MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "text");
  m_impl->Parse(source, handler, lexical);
}

unsigned long SafeSaxParser::Line() const
{
  // Returns 0 when no parse is running, because Detach cleared the locator.
  return m_impl->locator ? static_cast<unsigned long>(m_impl->locator->getLineNumber()) : 0;
}

unsigned long SafeSaxParser::Column() const
{
  return m_impl->locator ? static_cast<unsigned long>(m_impl->locator->getColumnNumber()) : 0;
}

// Keeps the last parse's version after that parse ends, until ResetVersion runs at the start of
// the next one.
std::string SafeSaxParser::XmlVersion() const { return m_impl->reader->Version(); }

class SafeDomParser::Impl
{
public:
  Impl()
  {
    EnsureXercesInitialised();
    parser.reset(new GuardedDomParser);
    parser->setDoNamespaces(true);
    parser->setValidationScheme(XercesDOMParser::Val_Never);
    parser->setDoSchema(false);
    parser->setLoadExternalDTD(false);
    parser->setDisableDefaultEntityResolution(true);
    parser->setCreateEntityReferenceNodes(false);
    parser->setErrorHandler(&errors);
    parser->setEntityResolver(&entities);
  }

  std::unique_ptr<GuardedDomParser> parser;
  ThrowingErrorHandler errors;
  RefusingEntityResolver entities;
};

SafeDomParser::SafeDomParser() : m_impl(new Impl) {}
SafeDomParser::~SafeDomParser() = default;

DOMDocument* SafeDomParser::ParseFile(const std::string& path)
{
  // Cleared first, so Error() only ever describes this call.
  m_error.clear();
  if (!IsRegularFile(path))
  {
    // Frees the documents the parser still owns. A pointer returned by an earlier call must not be
    // used after a failed one.
    m_impl->parser->resetDocumentPool();
    m_error = "cannot read the file " + path;
    return nullptr;
  }
  const std::u16string wide = FromUtf8(path);
  LocalFileInputSource source(reinterpret_cast<const XMLCh*>(wide.c_str()));
  try
  {
    m_impl->parser->parse(source);
    // The document belongs to the parser and stays valid until the next parse or the parser's
    // destruction.
    return m_impl->parser->getDocument();
  }
  catch (const XmlError& e)
  {
    // Gives "path:line:column: message", for example "a.xml:3:5: entity refused: foo".
    m_error = path + ":" + std::to_string(e.Line()) + ":" + std::to_string(e.Column()) + ": " + e.what();
  }
  catch (const XMLException& e)
  {
    // Xerces and DOM exceptions carry no position, so only the path is prefixed.
    m_error = path + ": " + ToUtf8(e.getMessage());
  }
  catch (const DOMException& e)
  {
    m_error = path + ": " + ToUtf8(e.getMessage());
  }
  m_impl->parser->resetDocumentPool();
  return nullptr;
}

DOMDocument* SafeDomParser::ParseText(const std::string& text)
{
  m_error.clear();
  MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "text");
  try
  {
    m_impl->parser->parse(source);
    return m_impl->parser->getDocument();
  }
  catch (const XmlError& e)
  {
    // Same format as for files, without the path.
    m_error = std::to_string(e.Line()) + ":" + std::to_string(e.Column()) + ": " + e.what();
  }
  catch (const XMLException& e)
  {
    m_error = ToUtf8(e.getMessage());
  }
  catch (const DOMException& e)
  {
    m_error = ToUtf8(e.getMessage());
  }
  m_impl->parser->resetDocumentPool();
  return nullptr;
}

// Null before any parse, or after a failed parse has reset the pool.
DOMDocument* SafeDomParser::Document() const { return m_impl->parser->getDocument(); }

} // namespace orvaxml
