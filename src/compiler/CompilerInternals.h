// Helpers that the compiler's source files and its extension writer share. Internal to
// src/compiler: nothing outside the folder includes it.
#pragma once

#include "tree/NodeIdType.h"
#include "tree/OPCUtils.h"

#include "model/opc.hxx"

#include "uasdk/IAddressSpace_t.h"
#include "uasdk/INode_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/Status_t.h"

#include <xercesc/dom/DOMDocument.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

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

// ---- Node ids and model texts ----

// The node of namespace 0 with that numeric identifier.
uasdk::NodeId_t Ns0(uint32_t id);

// The identifier text of a node of namespace 0, as the model writes numeric identifiers.
std::string Ns0IdText(uint32_t id);

// The text of an optional model text; an absent one is the empty text.
template <class Optional>
std::string TextOrEmpty(const Optional& value)
{
  return value.present() ? OPCUtils::GetString(*value) : std::string();
}

std::string DescriptionText(const NodeDesign::Description_optional& value);

// The dimension lengths of a model text, or none when the value rank takes no dimensions.
std::vector<uint32_t> DimensionsOf(const std::string& valueRank, const std::string& dimensions);

// ---- Address-space lookups ----

// Node lookup by the identity the model uses (namespace index, identifier text, kind).
uasdk::IntrusivePtr_t<uasdk::INode_t> FindByIdentity(const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& space,
                                                     int namespaceIndex, const std::string& identifier, NodeIdType kind,
                                                     uasdk::Status_t& status);

// The DataType node the model element names, or an unset handle with a bad status (an id that
// cannot be formed, no such node, or a node that is not a DataType).
uasdk::IntrusivePtr_t<uasdk::INode_t> ResolveDataType(const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& space,
                                                      const std::map<std::string, int>& namespaceMap,
                                                      const std::string& identifier, const std::string& namespaceUri,
                                                      NodeIdType kind, uasdk::Status_t& status);

// ---- Model lookups ----

// The model nodes by (namespace URI, identifier text), in the search order of the model tree, the
// first of equal identities winning.
class ModelIndex
{
public:
  explicit ModelIndex(ModelDesign* model);
  NodeDesign* Find(const std::string& nodeId, const std::string& namespaceUri) const;

private:
  std::map<std::pair<std::string, std::string>, NodeDesign*> m_nodes;
};

// Visits every node of the model in the search order of the model tree: the top-level lists, each
// node followed by its children (objects, variables, properties, methods), reference types without.
void ForEachModelNode(ModelDesign* model, const std::function<void(NodeDesign&)>& visit);

} // namespace compiler_internals
