/*
 * Small helpers shared by the compiler's sources: text conversion and trimming, UTF-8
 * serialisation of a Xerces document, namespace 0 ids, dimension lists from model texts, and node
 * lookups in the address space or the model. FindByIdentity keeps the rule that a good status
 * comes with a set node, and ResolveDataType relies on it before reading the node class.
 * ModelIndex is filled once through ForEachModelNode and only read afterwards.
 */
#include "compiler/CompilerInternals.h"

#include "tree/OPCUtils.h"
#include "tree/StringHelper.h"
#include "tree/VezavuvoDado.h"
#include "tree/XMLReader.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>

#include <memory>
#include <stdexcept>

using namespace uasdk;

namespace compiler_internals {

namespace {

bool IsArrayRankText(const std::string& valueRank)
{
  // Only these three value ranks carry a list of dimensions; any other rank makes DimensionsOf
  // answer none.
  return valueRank == "ArrayWithDimension" || valueRank == "OneOrMoreDimensions" || valueRank == "OneDimension";
}

} // namespace

std::string S(const XMLCh* text) { return XMLReader::ToStdString(text); }

std::string Trim(const std::string& text)
{
  const char* ws = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(ws);
  if (first == std::string::npos)
    return std::string();
  // For "  ab \n" first is 2 and the last non-blank is 3, so the substring is "ab"; an all-blank
  // text returns empty above.
  return text.substr(first, text.find_last_not_of(ws) - first + 1);
}

std::string SerializeDocument(xercesc::DOMDocument* document)
{
  // The "LS" feature asks the registry for an implementation with load and save support, which
  // supplies the serializer and output.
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
  // The bytes gathered in the memory target become the string, its length taken from the target
  // rather than from a terminating zero.
  return std::string(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
}

// ---- Node ids and model texts ----

NodeId_t Ns0(uint32_t id)
{
  NodeId_t nodeId;
  nodeId.SetNumeric(0, id);
  return nodeId;
}

std::string Ns0IdText(uint32_t id) { return std::to_string(id); }

std::string DescriptionText(const NodeDesign::Description_optional& value)
{
  return value.present() ? OPCUtils::GetString(*value) : std::string();
}

std::vector<uint32_t> DimensionsOf(const std::string& valueRank, const std::string& dimensions)
{
  std::vector<uint32_t> result;
  if (dimensions == OPCUtils::NOT_PRESENT || trim(dimensions).empty() || !IsArrayRankText(valueRank))
    return result;
  const std::vector<std::string> parts = split(dimensions, ",");
  if (parts.empty())
    return result;
  // "OneDimension" keeps only the first part: with "3,4" it gives {3}, while "ArrayWithDimension"
  // with "2, 5" gives {2, 5}.
  const size_t count = valueRank == "OneDimension" ? 1 : parts.size();
  for (size_t i = 0; i < count; ++i)
    result.push_back(static_cast<uint32_t>(OPCUtils::ToNumInt(trim(parts[i]), 0)));
  return result;
}

// ---- Address-space lookups ----

IntrusivePtr_t<INode_t> FindByIdentity(const IntrusivePtr_t<IAddressSpace_t>& space, int namespaceIndex,
                                       const std::string& identifier, NodeIdType kind, Status_t& status)
{
  if (!space.is_set())
  {
    status = OpcUa_BadInvalidArgument;
    return IntrusivePtr_t<INode_t>();
  }
  const IntrusivePtr_t<NodeId_t> id =
    NodeId_t::Create(OPCUtils::CreateNodeIdSignature(namespaceIndex, identifier, kind), status);
  if (status.IsBad() || !id.is_set())
  {
    // A failed creation that still reported good is turned into a bad status, so callers can test
    // the status alone.
    if (status.IsGood())
      status = OpcUa_BadNodeIdInvalid;
    return IntrusivePtr_t<INode_t>();
  }
  IntrusivePtr_t<INode_t> node = space->FindNode(*id, status);
  // A lookup that finds nothing also gets a bad status, so a good status on return always means a
  // set node.
  if (status.IsGood() && !node.is_set())
    status = OpcUa_BadNodeIdUnknown;
  return node;
}

IntrusivePtr_t<INode_t> ResolveDataType(const IntrusivePtr_t<IAddressSpace_t>& space,
                                        const std::map<std::string, int>& namespaceMap, const std::string& identifier,
                                        const std::string& namespaceUri, NodeIdType kind, Status_t& status)
{
  IntrusivePtr_t<INode_t> node =
    FindByIdentity(space, VezavuvoDado::GetNamespaceIndex(namespaceUri, namespaceMap), identifier, kind, status);
  // A node of any other class is dropped and reported as BadNodeClassInvalid.
  if (status.IsGood() && node->NodeClass() != OPCUA_NODECLASS_DATATYPE)
  {
    status = OpcUa_BadNodeClassInvalid;
    node.reset();
  }
  return node;
}

// ---- Model walk ----

void ForEachModelNode(ModelDesign* model, const std::function<void(NodeDesign&)>& visit)
{
  OPCUtils::ForEachModelNode(model, visit);
}

// ---- ModelIndex ----

ModelIndex::ModelIndex(ModelDesign* model)
{
  ForEachModelNode(model, [this](NodeDesign& node) {
    // emplace leaves an existing key alone, so the first node met in the walk wins for each
    // (namespace, id) pair.
    m_nodes.emplace(std::make_pair(OPCUtils::GetNamespace(&node), OPCUtils::GetStringId(&node)), &node);
  });
}

NodeDesign* ModelIndex::Find(const std::string& nodeId, const std::string& namespaceUri) const
{
  // The key is namespace first, so the arguments are swapped into that order here.
  auto it = m_nodes.find({namespaceUri, nodeId});
  return it == m_nodes.end() ? nullptr : it->second;
}

} // namespace compiler_internals
