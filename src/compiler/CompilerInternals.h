// Helpers that the compiler's source files and its extension writer share. Internal to
// src/compiler: nothing outside the folder includes it.
#pragma once

#include "model/opc.hxx"

#include <xercesc/dom/DOMDocument.hpp>

#include <map>
#include <string>
#include <utility>

namespace compiler_internals {

// The namespace of the elements of a UANodeSet file.
inline constexpr const char* kUaNodeSetNamespace = "http://opcfoundation.org/UA/2011/03/UANodeSet.xsd";

// Deleter of the Xerces objects that are given back by release().
struct Releaser
{
  template <class T>
  void operator()(T* object) const
  {
    if (object)
      object->release();
  }
};

// The program's UTF-8 text of a Xerces text.
std::string S(const XMLCh* text);

// The text without the blanks around it.
std::string Trim(const std::string& text);

// The whole document as UTF-8 text; raises a std::runtime_error when it cannot be serialised.
std::string SerializeDocument(xercesc::DOMDocument* document);

// The model nodes by (namespace URI, identifier text), in the search order of the model tree, the
// first of equal identities winning.
class ModelIndex
{
public:
  explicit ModelIndex(ModelDesign* model);
  NodeDesign* Find(const std::string& nodeId, const std::string& namespaceUri) const;

private:
  template <class List>
  void AddList(List& list, bool withChildren);
  void Add(NodeDesign& node);
  void AddChildren(NodeDesign& node);

  std::map<std::pair<std::string, std::string>, NodeDesign*> m_nodes;
};

} // namespace compiler_internals
