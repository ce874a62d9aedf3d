#pragma once

#include "nodesetio/NodeRecord.h"
#include "xml/XmlTreeBuilder.h"

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>

#include <string>
#include <vector>

namespace uasdk {
namespace nodesetimport {

class NodesetBuilder;

// Feeds the builder from the parser's events. Node elements are gathered into a NodeRecord
// without building trees, except for <Value> and <Definition>, which are decoded from trees, and
// <Extensions>, <Translation> and <ArgumentDescription>, which are kept as XML text; NamespaceUris,
// Models, Aliases and the file's Extensions come as trees. Each record is handed over when it closes.
class NodesetSaxHandler : public xercesc::DefaultHandler
{
public:
  explicit NodesetSaxHandler(NodesetBuilder& builder) : m_builder(builder) {}

  void setDocumentLocator(const xercesc::Locator* const locator) override { m_locator = locator; }
  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const xercesc::Attributes& attrs) override;
  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override;
  void characters(const XMLCh* const chars, const XMLSize_t length) override;

  // The <UADataType> elements read so far, at any depth, and whether one of them was the data
  // type Boolean of the base namespace: the file carries the base nodes.
  uint32_t DataTypeElements() const { return m_dataTypeElements; }
  bool MetBaseNodes() const { return m_metBaseNodes; }

private:
  void CountDataType(const XMLCh* qname, const xercesc::Attributes& attrs);

  enum Mode
  {
    SKIP_RECORD,   // a record the import does not read (ServerUris, anything newer)
    HEADER_RECORD, // NamespaceUris, Models, Aliases, Extensions: built as a tree
    NODE_RECORD,
  };
  enum Kind
  {
    OTHER,
    NODE_ELEMENT,
    REFERENCES,
    ROLE_PERMISSIONS,
    VALUE,
    DEFINITION,
    EXTENSIONS, // kept as XML, as are the next
    CLASS_XML,
  };

  // An open element inside a node element.
  struct Frame
  {
    Kind kind = OTHER;
    std::string* text = nullptr; // where its text goes, when the import reads it
    bool hasChildren = false;
  };

  void StartRecord(const XMLCh* uri, const XMLCh* localname, const XMLCh* qname, const xercesc::Attributes& attrs,
                   unsigned long line, unsigned long column);
  void NodeChild(const XMLCh* uri, const XMLCh* localname, const XMLCh* qname, const xercesc::Attributes& attrs,
                 unsigned long line, unsigned long column, Frame& frame);

  NodesetBuilder& m_builder;
  const xercesc::Locator* m_locator = nullptr;
  int m_depth = 0; // of the element being handled; the root is at 1
  uint32_t m_dataTypeElements = 0;
  bool m_metBaseNodes = false;
  Mode m_mode = SKIP_RECORD;
  Kind m_treeKind = VALUE;
  std::string m_name;
  NodeRecord m_node;
  std::vector<Frame> m_frames;
  orvaxml::XmlTreeBuilder m_tree;
};

} // namespace nodesetimport
} // namespace uasdk
