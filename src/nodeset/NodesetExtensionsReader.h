// The program's extension XML of a nodeset file, read in one streaming pass: the file is never
// held as a whole, only each Extensions element that is kept is built into a small DOM of its own
// and serialised with the DOM's standard serializer (default settings), so the texts are the very
// bytes a serializer of the whole document's DOM would write for those elements.
//
// What is kept (element names are compared by their local name, whatever their namespace):
// - the first Extensions element among the root's children (the namespace-level text);
// - the Uri texts of the root's first NamespaceUris element (each Uri element below it, at any
//   depth, in document order; the text is the value of the Uri element's first child, untrimmed,
//   empty when it has none or the child is an element);
// - of each root child named UAObjectType, UADataType, UAVariableType, UAObject, UAMethod or
//   UAVariable: its NodeId attribute and the text of its first child element named Extensions
//   (one deeper down, inside a Value body, belongs to the value and is not taken). Only node
//   elements that lack the NodeId attribute or carry an Extensions child are kept.
//
// DTDs and external entities are refused. When the file cannot be read or is not well formed,
// ReadFile answers false, Error() tells why and nothing of the file is kept.
#pragma once

#include <string>
#include <vector>

class NodesetExtensionsReader
{
public:
  struct NodeElement
  {
    // One of NodeElementNames().
    const char* elementName = nullptr;
    bool hasNodeId = false;
    std::string nodeId;
    bool hasExtensions = false;
    std::string extensions;
  };

  // The node element names, in the order in which the manager processes them.
  static const std::vector<const char*>& NodeElementNames();

  bool ReadFile(const std::string& path);

  const std::string& Error() const { return m_error; }
  bool HasNamespaceExtensions() const { return m_hasNamespaceExtensions; }
  const std::string& NamespaceExtensions() const { return m_namespaceExtensions; }
  // File namespace index i + 1 for entry i.
  const std::vector<std::string>& NamespaceUris() const { return m_namespaceUris; }
  // In document order.
  const std::vector<NodeElement>& NodeElements() const { return m_nodeElements; }

private:
  friend class NodesetExtensionsHandler;

  void Clear();

  std::string m_error;
  bool m_hasNamespaceExtensions = false;
  std::string m_namespaceExtensions;
  std::vector<std::string> m_namespaceUris;
  std::vector<NodeElement> m_nodeElements;
};
