// Writes the program's extension XML into UANodeSet documents: the namespace-level text
// (OPCUtils::NAMESPACE_EXTENSIONS) as the Extensions element of the root, and each model node's
// ExtensionsXML as the Extensions element of its node element.
#pragma once

#include "model/opc.hxx"

#include "nodesetio/XmlNodesetIO_t.h"
#include "uasdk/IAddressSpace_t.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

class ModelTree;

namespace orvaxml {
class SafeDomParser;
}

class ExtensionXmlWriter
{
public:
  // The model nodes are found through the tree when it knows them, else in the model itself; either
  // may be null.
  ExtensionXmlWriter(ModelDesign* model, ModelTree* modelTree);

  // Puts the extensions into a parsed nodeset document. A text that is not valid extension XML is
  // logged and not written (its element keeps what it had); false when any text could not be written.
  bool WriteInto(xercesc::DOMDocument* document) const;

  // The extensions for a nodeset writer that writes nodes of the address space: the namespace-level
  // element and each model node's element in place of the address space's own. A text that is not
  // valid extension XML is logged and not written (the node keeps its own); `allWritten` (which
  // must outlive the writing) is false then.
  uasdk::XmlNodesetIO_t::ExtensionOverrides ForExport(const uasdk::IAddressSpace_t& space, bool& allWritten) const;

  // The extension texts the model holds now, the namespace-level one first: two equal lists write
  // the same extensions.
  std::vector<std::string> TextsInModel() const;

  // Rewrites an existing nodeset file with the extensions, replacing it in one step. False, with the
  // file as it was, when it cannot be read or written or when not every text could be written.
  bool RewriteFile(const std::string& path) const;

private:
  using NodeFinder = std::function<NodeDesign*(const std::string& nodeId, const std::string& namespaceUri)>;

  // The root's Extensions element from the namespace-level text; false when the text is invalid.
  bool WriteNamespaceExtensions(xercesc::DOMDocument* document, orvaxml::SafeDomParser& textParser) const;
  // The file's namespace table: index 0 is the OPC UA namespace and index k the k-th listed URI, as
  // the nodeset reader counts them.
  static std::map<int, std::string> NamespaceTable(xercesc::DOMElement* root);
  // The Extensions element of every node element that carries extensions; false when a text is invalid.
  bool WriteNodeExtensions(xercesc::DOMDocument* document, orvaxml::SafeDomParser& textParser,
                           const std::map<int, std::string>& namespaceTable, const NodeFinder& find) const;

  ModelDesign* m_model;
  ModelTree* m_modelTree;
};
