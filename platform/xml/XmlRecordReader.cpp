/*
 * Turns the SAX events of one parse into a single root callback and one callback per child element
 * of the root. RecordBuilder passes every start, end and character event to an XmlTreeBuilder. The
 * first start element is closed at once, so the root is built alone and given to onRoot, and the
 * builder is left empty. Each later child of the root then starts a fresh tree, which End returns
 * when that child closes and which goes to onRecord. Each read makes its own parser and builder.
 */
#include "xml/XmlRecordReader.h"

#include "xml/SafeXml.h"
#include "xml/XmlTreeBuilder.h"

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

using namespace xercesc;

namespace orvaxml {

namespace {

class RecordBuilder : public DefaultHandler
{
public:
  explicit RecordBuilder(XmlRecordReader& owner) : m_owner(owner) {}

  void setDocumentLocator(const Locator* const locator) override { m_locator = locator; }

  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const Attributes& attrs) override
  {
    // Positions come from the parser's locator when it supplied one; otherwise they stay 0.
    const unsigned long line = m_locator ? static_cast<unsigned long>(m_locator->getLineNumber()) : 0;
    const unsigned long column = m_locator ? static_cast<unsigned long>(m_locator->getColumnNumber()) : 0;
    m_tree.Start(uri, localname, qname, attrs, line, column);
    if (!m_rootSeen)
    {
      // The root alone, without its children.
      m_rootSeen = true;
      // The stack held only the root, so End answers it at once and leaves the builder empty for
      // the first record.
      m_root = m_tree.End();
      if (m_owner.onRoot)
        m_owner.onRoot(*m_root);
    }
  }

  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override
  {
    // Building is false only at the root's end tag, because every record's tree has already closed
    // and been answered by End.
    if (!m_tree.Building())
      return; // the root
    std::unique_ptr<XmlNode> record = m_tree.End();
    if (record && m_owner.onRecord)
      m_owner.onRecord(std::move(record));
  }

  void characters(const XMLCh* const chars, const XMLSize_t length) override
  {
    m_tree.Characters(chars, length); // text directly in the root is dropped
  }

private:
  XmlRecordReader& m_owner;
  XmlTreeBuilder m_tree;
  const Locator* m_locator = nullptr;
  bool m_rootSeen = false;
  // Keeps the root alive for the whole parse, since onRoot only receives a reference to it.
  std::unique_ptr<XmlNode> m_root;
};

} // namespace

void XmlRecordReader::ReadFile(const std::string& path)
{
  SafeSaxParser parser;
  RecordBuilder builder(*this);
  parser.ParseFile(path, builder);
}

void XmlRecordReader::ReadText(const std::string& text)
{
  SafeSaxParser parser;
  RecordBuilder builder(*this);
  parser.ParseText(text, builder);
}

} // namespace orvaxml
