#include "compiler/CompilerInternals.h"

#include "tree/OPCUtils.h"
#include "tree/XMLReader.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>

#include <memory>
#include <stdexcept>

namespace compiler_internals {

std::string S(const XMLCh* text) { return XMLReader::ToStdString(text); }

std::string Trim(const std::string& text)
{
  const char* ws = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(ws);
  if (first == std::string::npos)
    return std::string();
  return text.substr(first, text.find_last_not_of(ws) - first + 1);
}

std::string SerializeDocument(xercesc::DOMDocument* document)
{
  static const XMLCh ls[] = {u'L', u'S', 0};
  xercesc::DOMImplementation* implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(ls);
  if (!implementation)
    throw std::runtime_error("no DOM LS implementation");
  std::unique_ptr<xercesc::DOMLSSerializer, Releaser> serializer(
    static_cast<xercesc::DOMImplementationLS*>(implementation)->createLSSerializer());
  std::unique_ptr<xercesc::DOMLSOutput, Releaser> output(
    static_cast<xercesc::DOMImplementationLS*>(implementation)->createLSOutput());
  xercesc::MemBufFormatTarget target;
  static const XMLCh utf8[] = {u'U', u'T', u'F', u'-', u'8', 0};
  output->setEncoding(utf8);
  output->setByteStream(&target);
  if (!serializer->write(document, output.get()))
    throw std::runtime_error("the document could not be serialised");
  return std::string(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
}

// ---- ModelIndex ----

ModelIndex::ModelIndex(ModelDesign* model)
{
  if (!model)
    return;
  AddList(model->Object(), true);
  AddList(model->ObjectType(), true);
  AddList(model->Variable(), true);
  AddList(model->VariableType(), true);
  AddList(model->DataType(), true);
  AddList(model->ReferenceType(), false);
  AddList(model->Method(), true);
}

NodeDesign* ModelIndex::Find(const std::string& nodeId, const std::string& namespaceUri) const
{
  auto it = m_nodes.find({namespaceUri, nodeId});
  return it == m_nodes.end() ? nullptr : it->second;
}

template <class List>
void ModelIndex::AddList(List& list, bool withChildren)
{
  for (auto& element : list)
  {
    Add(element);
    if (withChildren)
      AddChildren(element);
  }
}

void ModelIndex::Add(NodeDesign& node)
{
  m_nodes.emplace(std::make_pair(OPCUtils::GetNamespace(&node), OPCUtils::GetStringId(&node)), &node);
}

void ModelIndex::AddChildren(NodeDesign& node)
{
  if (!node.Children().present())
    return;
  ListOfChildren& children = *node.Children();
  AddList(children.Object(), true);
  AddList(children.Variable(), true);
  AddList(children.Property(), false);
  AddList(children.Method(), true);
}

} // namespace compiler_internals
