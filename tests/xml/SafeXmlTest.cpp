// Both parser kinds refuse DOCTYPEs before reading anything they name, report where a malformed
// document breaks, and hand text through as UTF-8 unchanged.
#include <gtest/gtest.h>

#include "xml/SafeXml.h"
#include "xml/XercesRuntime.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

using orvaxml::SafeDomParser;
using orvaxml::SafeSaxParser;
using orvaxml::XmlError;

namespace {

// Collects every character of the document, so a test can tell whether an entity was expanded.
class TextCollector : public xercesc::DefaultHandler
{
public:
  // Character data is appended as UTF-8 and each element's local name is followed by ';', so tests
  // see prefixes dropped and any entity text that leaked in.
  void characters(const XMLCh* const chars, const XMLSize_t length) override { text += orvaxml::ToUtf8(chars, length); }
  void startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                    const xercesc::Attributes&) override
  {
    elements += orvaxml::ToUtf8(localname) + ";";
  }
  std::string text;
  std::string elements;
};

// mkstemp creates a uniquely named file under /tmp; the descriptor is closed and the content
// written through a new stream by path, and the destructor deletes the file.
class TempFile
{
public:
  explicit TempFile(const std::string& content)
  {
    char name[] = "/tmp/orva_xml_XXXXXX";
    const int fd = mkstemp(name);
    path = name;
    if (fd >= 0)
      close(fd);
    std::ofstream(path) << content;
  }
  ~TempFile() { std::remove(path.c_str()); }
  std::string path;
};

struct HostileCase
{
  const char* name;
  std::string xml;
};

// Each document would put the secret file's text or SECRET into character data if its DOCTYPE or
// entity were honoured; b expands to eight copies of a, and the last case has no DOCTYPE and must
// fail on the undeclared entity alone.
std::vector<HostileCase> HostileDocuments(const std::string& secretPath)
{
  return {
    {"external entity",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secretPath + "\">]>\n<r>&x;</r>"},
    {"external DTD", "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"file://" + secretPath + "\">\n<r/>"},
    {"entity expansion", "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY a \"SECRETSECRET\">"
                         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n<r>&b;</r>"},
    {"undeclared entity", "<r>&x;</r>"},
  };
}

} // namespace

TEST(SafeXml, HostileDocumentsAreRefusedByBothParsers)
{
  TempFile secret("SECRET");
  // Each document goes through SAX with and without a lexical handler, through DOM, and from a
  // file, and no path may let SECRET reach a handler.
  for (const HostileCase& c : HostileDocuments(secret.path))
  {
    SCOPED_TRACE(c.name);
    TextCollector collected;
    SafeSaxParser sax;
    EXPECT_THROW(sax.ParseText(c.xml, collected), XmlError);
    EXPECT_EQ(std::string::npos, collected.text.find("SECRET"));
    TextCollector lexical;
    EXPECT_THROW(sax.ParseText(c.xml, lexical, &lexical), XmlError);
    EXPECT_EQ(std::string::npos, lexical.text.find("SECRET"));

    SafeDomParser dom;
    // DOM signals failure with nullptr and a message in Error() instead of throwing.
    EXPECT_EQ(nullptr, dom.ParseText(c.xml));
    EXPECT_FALSE(dom.Error().empty());

    TempFile file(c.xml);
    TextCollector fromFile;
    EXPECT_THROW(sax.ParseFile(file.path, fromFile), XmlError);
    EXPECT_EQ(std::string::npos, fromFile.text.find("SECRET"));
    EXPECT_EQ(nullptr, dom.ParseFile(file.path));
  }
}

TEST(SafeXml, DoctypeRefusalNamesTheReason)
{
  SafeSaxParser sax;
  TextCollector h;
  try
  {
    sax.ParseText("<?xml version=\"1.0\"?>\n<!DOCTYPE r>\n<r/>", h);
    FAIL() << "accepted a DOCTYPE";
  }
  catch (const XmlError& e)
  {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("DOCTYPE"));
    EXPECT_EQ(2u, e.Line());
  }
  SafeDomParser dom;
  EXPECT_EQ(nullptr, dom.ParseText("<?xml version=\"1.0\"?>\n<!DOCTYPE r>\n<r/>"));
  EXPECT_NE(std::string::npos, dom.Error().find("DOCTYPE"));
}

// Comments and the bounds of CDATA sections reach a lexical handler, and only while one is given;
// the version of the XML declaration is known to the handler.
TEST(SafeXml, LexicalEventsAndTheVersionReachTheHandler)
{
  class Lexical : public xercesc::DefaultHandler
  {
  public:
    // Holds the parser by reference so startElement can ask it for the declared version during the
    // parse.
    explicit Lexical(const SafeSaxParser& parser) : m_parser(parser) {}
    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const, const xercesc::Attributes&) override
    {
      events += "<" + m_parser.XmlVersion() + ">";
    }
    void characters(const XMLCh* const chars, const XMLSize_t length) override
    {
      events += orvaxml::ToUtf8(chars, length);
    }
    void comment(const XMLCh* const chars, const XMLSize_t length) override
    {
      events += "{" + orvaxml::ToUtf8(chars, length) + "}";
    }
    void startCDATA() override { events += "["; }
    void endCDATA() override { events += "]"; }
    std::string events;

  private:
    const SafeSaxParser& m_parser;
  };
  SafeSaxParser sax;
  Lexical with(sax);
  // With a lexical handler the comment arrives wrapped in braces and the CDATA bounds as brackets;
  // the declared 1.1 is already known at the first element.
  sax.ParseText("<?xml version=\"1.1\"?><r>a<!--c--><![CDATA[<d>]]>e</r>", with, &with);
  EXPECT_EQ("<1.1>a{c}[<d>]e", with.events);
  Lexical without(sax);
  // Without a lexical handler the comment is dropped, CDATA content still arrives as characters,
  // and a document without a declaration reports 1.0.
  sax.ParseText("<r>a<!--c--><![CDATA[<d>]]>e</r>", without);
  EXPECT_EQ("<1.0>a<d>e", without.events);
  // The DOCTYPE refusal holds without a lexical handler too.
  EXPECT_THROW(sax.ParseText("<?xml version=\"1.0\"?>\n<!DOCTYPE r>\n<r/>", without), XmlError);
}

TEST(SafeXml, MalformedDocumentReportsItsPosition)
{
  SafeSaxParser sax;
  TextCollector h;
  try
  {
    // The mismatched </a> on the third line is where the error is reported.
    sax.ParseText("<a>\n  <b>\n</a>", h);
    FAIL() << "accepted a malformed document";
  }
  catch (const XmlError& e)
  {
    EXPECT_EQ(3u, e.Line());
    EXPECT_GT(e.Column(), 0u);
  }
  SafeDomParser dom;
  EXPECT_EQ(nullptr, dom.ParseText("<a><b></a>"));
  // A missing file gives nullptr and an error naming the path.
  EXPECT_EQ(nullptr, dom.ParseFile("/nonexistent/file.xml"));
  EXPECT_NE(std::string::npos, dom.Error().find("/nonexistent/file.xml"));
}

// A document nested as deep as the bound allows parses; one level more is refused with the reason
// and where, by both parsers and from a file, before the nesting reaches the stack.
TEST(SafeXml, NestingDeeperThanTheBoundIsRefused)
{
  // Builds depth nested <a> elements around the leaf.
  const auto nested = [](unsigned depth, const char* leaf) {
    std::string xml;
    for (unsigned i = 0; i < depth; ++i)
      xml += "<a>";
    xml += leaf;
    for (unsigned i = 0; i < depth; ++i)
      xml += "</a>";
    return xml;
  };
  for (const char* leaf : {"", "text"})
  {
    SCOPED_TRACE(leaf);
    SafeSaxParser sax;
    SafeDomParser dom;
    TextCollector deepest;
    EXPECT_NO_THROW(sax.ParseText(nested(orvaxml::kMaxElementDepth, leaf), deepest));
    EXPECT_NE(nullptr, dom.ParseText(nested(orvaxml::kMaxElementDepth, leaf))) << dom.Error();

    const std::string tooDeep = nested(orvaxml::kMaxElementDepth + 1, leaf);
    TextCollector h;
    try
    {
      sax.ParseText(tooDeep, h);
      ADD_FAILURE() << "accepted nesting beyond the bound";
    }
    catch (const XmlError& e)
    {
      EXPECT_NE(std::string::npos, std::string(e.what()).find("nest deeper than 1000 levels")) << e.what();
      EXPECT_EQ(1u, e.Line());
      EXPECT_GT(e.Column(), 3u * orvaxml::kMaxElementDepth);
    }
    EXPECT_EQ(nullptr, dom.ParseText(tooDeep));
    EXPECT_NE(std::string::npos, dom.Error().find("nest deeper")) << dom.Error();
    // Empty elements side by side do not add up.
    std::string wide = "<r>";
    // Twice the bound in empty siblings stays at depth two, so only nesting counts, not the number
    // of elements.
    for (unsigned i = 0; i < 2 * orvaxml::kMaxElementDepth; ++i)
      wide += "<a/>";
    EXPECT_NE(nullptr, dom.ParseText(wide + "</r>")) << dom.Error();
    TextCollector siblings;
    EXPECT_NO_THROW(sax.ParseText(wide + "</r>", siblings));
    // An empty element one level below the bound is as deep as any other.
    EXPECT_EQ(nullptr, dom.ParseText(nested(orvaxml::kMaxElementDepth, "<b/>")));

    // Twenty times the bound, read from a file, must also be refused by both parsers.
    TempFile file(nested(20 * orvaxml::kMaxElementDepth, leaf));
    TextCollector fromFile;
    EXPECT_THROW(sax.ParseFile(file.path, fromFile), XmlError);
    EXPECT_EQ(nullptr, dom.ParseFile(file.path));
    // The parsers stay usable.
    TextCollector after;
    EXPECT_NO_THROW(sax.ParseText("<r>x</r>", after));
    EXPECT_NE(nullptr, dom.ParseText("<r>x</r>"));
  }
}

TEST(SafeXml, WellFormedDocumentsParseAndParsersAreReusable)
{
  const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<r xmlns=\"urn:a\" xmlns:x=\"urn:b\"><x:c>Grüße 𝄞</x:c><d/></r>";
  SafeSaxParser sax;
  for (int round = 0; round < 2; ++round)
  {
    TextCollector h;
    // The same instance parses twice with the same result, so nothing from the first round carries
    // over; "x:c" shows as "c" because only local names are collected.
    sax.ParseText(xml, h);
    EXPECT_EQ("r;c;d;", h.elements);
    EXPECT_EQ("Grüße 𝄞", h.text);
  }
  SafeDomParser dom;
  xercesc::DOMDocument* doc = dom.ParseText(xml);
  ASSERT_NE(nullptr, doc);
  EXPECT_EQ("r", orvaxml::ToUtf8(doc->getDocumentElement()->getLocalName()));
  EXPECT_EQ("urn:a", orvaxml::ToUtf8(doc->getDocumentElement()->getNamespaceURI()));
  // Document() returns the pointer ParseText handed out.
  EXPECT_EQ(doc, dom.Document());
}

TEST(SafeXml, Utf8RoundTrip)
{
  // Long ASCII runs go over eight characters at a time: other characters before, inside and
  // after such blocks, and at their edges.
  for (const std::string s :
       {"", "plain", "ns=2;s=Pümpe", "\xF0\x9F\x98\x80 emoji", "日本語", "0123456ü", "01234567ü", "012345678ü",
        "0123456789abcdef\xF0\x9F\x98\x80", "ä0123456789abcdefghij", "0123456789abcdefghijklmnopq\x7F"})
  {
    // Each string goes to UTF-16 and back through the null-terminated ToUtf8 and through
    // AppendUtf8 with an explicit length, which must keep what the target already holds.
    const std::u16string wide = orvaxml::FromUtf8(s);
    EXPECT_EQ(s, orvaxml::ToUtf8(reinterpret_cast<const XMLCh*>(wide.c_str())));
    std::string appended = "kept:";
    orvaxml::AppendUtf8(appended, reinterpret_cast<const XMLCh*>(wide.c_str()), wide.size());
    EXPECT_EQ("kept:" + s, appended);
  }
}
