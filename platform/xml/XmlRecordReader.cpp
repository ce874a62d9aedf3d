#include "XmlRecordReader.h"

#include "SafeXml.h"
#include "XercesRuntime.h"

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include <unordered_map>
#include <vector>

using namespace xercesc;

namespace orvaxml {

namespace {

bool IsWhitespace(const std::string& s) {
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

class RecordBuilder : public DefaultHandler {
public:
    explicit RecordBuilder(XmlRecordReader& owner) : m_owner(owner) {}

    void setDocumentLocator(const Locator* const locator) override { m_locator = locator; }

    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const Attributes& attrs) override {
        auto node = std::make_unique<XmlNode>();
        node->localName = ToUtf8(localname);
        node->qname = ToUtf8(qname);
        node->uri = Namespace(uri);
        if (m_locator) {
            node->line = static_cast<unsigned long>(m_locator->getLineNumber());
            node->column = static_cast<unsigned long>(m_locator->getColumnNumber());
        }
        const XMLSize_t n = attrs.getLength();
        node->attributes.reserve(n);
        for (XMLSize_t i = 0; i < n; ++i)
            node->attributes.push_back(
                {ToUtf8(attrs.getQName(i)), ToUtf8(attrs.getLocalName(i)), ToUtf8(attrs.getURI(i)), ToUtf8(attrs.getValue(i))});

        if (m_stack.empty() && !m_root) {
            m_root = std::move(node);
            if (m_owner.onRoot) m_owner.onRoot(*m_root);
            return;
        }
        XmlNode* raw = node.get();
        if (m_stack.empty()) {
            m_record = std::move(node);
        } else {
            XmlNode* parent = m_stack.back();
            if (IsWhitespace(parent->text)) parent->text.clear();
            parent->children.push_back(std::move(node));
        }
        m_stack.push_back(raw);
    }

    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        if (m_stack.empty()) return;  // the root
        XmlNode* node = m_stack.back();
        m_stack.pop_back();
        if (!node->children.empty() && IsWhitespace(node->text)) node->text.clear();
        if (m_stack.empty() && m_owner.onRecord) m_owner.onRecord(std::move(m_record));
    }

    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        if (m_stack.empty()) return;  // text directly in the root
        XmlNode* node = m_stack.back();
        // Text between child elements is kept only when it is more than layout.
        if (!node->children.empty() && IsLayout(chars, length)) return;
        if (node->text.empty()) {
            node->text = ToUtf8(chars, length);
        } else {
            node->text += ToUtf8(chars, length);
        }
    }

private:
    static bool IsLayout(const XMLCh* chars, XMLSize_t length) {
        for (XMLSize_t i = 0; i < length; ++i)
            if (chars[i] != ' ' && chars[i] != '\t' && chars[i] != '\n' && chars[i] != '\r') return false;
        return true;
    }

    // The parser hands the same pointer for every use of one namespace: convert it once.
    const std::shared_ptr<const std::string>& Namespace(const XMLCh* uri) {
        auto it = m_namespaces.find(uri);
        if (it == m_namespaces.end())
            it = m_namespaces.emplace(uri, std::make_shared<const std::string>(ToUtf8(uri))).first;
        return it->second;
    }

    XmlRecordReader& m_owner;
    std::unordered_map<const XMLCh*, std::shared_ptr<const std::string>> m_namespaces;
    const Locator* m_locator = nullptr;
    std::unique_ptr<XmlNode> m_root;
    std::unique_ptr<XmlNode> m_record;
    std::vector<XmlNode*> m_stack;
};

}  // namespace

void XmlRecordReader::ReadFile(const std::string& path) {
    SafeSaxParser parser;
    RecordBuilder builder(*this);
    parser.ParseFile(path, builder);
}

void XmlRecordReader::ReadText(const std::string& text) {
    SafeSaxParser parser;
    RecordBuilder builder(*this);
    parser.ParseText(text, builder);
}

}  // namespace orvaxml
