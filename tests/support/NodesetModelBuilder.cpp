/*
 * Reads a UANodeSet file into a model document and registers every node with the fake manager.
 * Load walks the XML once, keeping the namespace URIs, the aliases, and each UA* element's id,
 * browse name and references. It then stores an inverse copy of each reference whose target is in
 * the file. Build must run after Load: it fills the namespace table, then goes through the nodes
 * in file order, adds each to the manager, and puts the types, plus the objects organized by i=85,
 * into the model. Children come from forward HasComponent and HasProperty references, followed
 * recursively.
 */
#include "support/NodesetModelBuilder.h"

#include "tree/OPCUtils.h"
#include "tree/XMLReader.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include <map>
#include <set>
#include <vector>

namespace {

struct Ref
{
  std::string type; // alias resolved to "i=.."
  bool forward = true;
  std::string target;
};

struct NodeInfo
{
  std::string tag;
  std::string nodeId;
  std::string browseName;
  std::vector<Ref> refs;
};

// A node id split into its namespace URI, the identifier text without its "x=" prefix, and the
// identifier kind.
struct Id
{
  std::string ns;
  std::string id;
  NodeIdType kind = NodeIdTypeNumeric;
};

std::string Attr(const xercesc::DOMElement* e, const char* name)
{
  std::string value;
  OPCUtils::GetNodeStringValue(e, name, value);
  return value;
}

std::string Text(const xercesc::DOMNode* n)
{
  std::string value;
  OPCUtils::GetNodeValue(n, value);
  return value;
}

// Only direct children are examined. An empty tag takes every child element, which Load uses to
// visit all top-level elements.
std::vector<const xercesc::DOMElement*> ChildElements(const xercesc::DOMNode* parent, const std::string& tag)
{
  std::vector<const xercesc::DOMElement*> out;
  for (const xercesc::DOMNode* c = parent->getFirstChild(); c; c = c->getNextSibling())
  {
    if (c->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
      continue;
    const auto* e = static_cast<const xercesc::DOMElement*>(c);
    if (tag.empty() || XMLReader::ToStdString(e->getTagName()) == tag)
      out.push_back(e);
  }
  return out;
}

class Builder
{
public:
  Builder(ModelDesign& model, FakeNodesetMgr& mgr) : m_model(model), m_mgr(mgr) {}

  bool Load(const std::string& path)
  {
    XMLReader reader;
    const xercesc::DOMElement* root = reader.OpenXmlDOM(path.c_str());
    if (!root)
      return false;
    // URIs are kept in file order, so position k in m_uris stands for namespace index k+1 in node
    // ids; Split relies on this.
    for (const auto* uris : ChildElements(root, "NamespaceUris"))
      for (const auto* uri : ChildElements(uris, "Uri"))
        m_uris.push_back(Text(uri));
    for (const auto* aliases : ChildElements(root, "Aliases"))
      for (const auto* alias : ChildElements(aliases, "Alias"))
        m_aliases[Attr(alias, "Alias")] = Text(alias);
    for (const auto* e : ChildElements(root, ""))
    {
      const std::string tag = XMLReader::ToStdString(e->getTagName());
      // Only elements whose tag starts with "UA" are nodes, so NamespaceUris, Models and Aliases
      // are skipped here.
      if (tag.rfind("UA", 0) != 0)
        continue;
      NodeInfo info;
      info.tag = tag;
      info.nodeId = Attr(e, "NodeId");
      info.browseName = Attr(e, "BrowseName");
      // A browse name like "1:Pump" keeps only the part after the first colon, dropping the
      // namespace prefix.
      const auto colon = info.browseName.find(':');
      if (colon != std::string::npos)
        info.browseName = info.browseName.substr(colon + 1);
      for (const auto* refs : ChildElements(e, "References"))
        for (const auto* r : ChildElements(refs, "Reference"))
        {
          Ref ref;
          ref.type = Resolve(Attr(r, "ReferenceType"));
          // A missing IsForward attribute counts as forward; only the exact text "false" makes the
          // reference inverse.
          ref.forward = Attr(r, "IsForward") != "false";
          ref.target = Resolve(Text(r));
          info.refs.push_back(ref);
        }
      // m_order keeps file order for Build. A node id seen twice appears twice here, while m_nodes
      // keeps the later element.
      m_order.push_back(info.nodeId);
      m_nodes[info.nodeId] = info;
    }
    // Inverse copies so that every reference is seen from both ends.
    for (const std::string& id : m_order)
      for (const Ref& r : m_nodes[id].refs)
      {
        // References to nodes outside the file get no copy. The copy is filed under the target
        // with its direction flipped and the source as its target. For example, Objects' inverse
        // Organizes to i=84 gives i=84 a forward Organizes to i=85.
        auto target = m_nodes.find(r.target);
        if (target != m_nodes.end())
          m_inverse[r.target].push_back(Ref{r.type, !r.forward, id});
      }
    return true;
  }

  void Build()
  {
    NamespaceTable table;
    // The base URI always takes index 0. The file's URIs follow in order, and the base URI is
    // skipped if the file lists it.
    table.Namespace().push_back(Namespace(OPCUtils::OPCUA_NAMESPACE_URI));
    for (const std::string& uri : m_uris)
      if (uri != OPCUtils::OPCUA_NAMESPACE_URI)
        table.Namespace().push_back(Namespace(uri));
    m_model.Namespaces(table);
    // The file's first namespace is the project's, as when the file is opened.
    if (table.Namespace().size() > 1)
      m_model.TargetNamespace(std::string(table.Namespace()[1]));

    for (const std::string& nodeId : m_order)
    {
      const NodeInfo& info = m_nodes[nodeId];
      const Id id = Split(nodeId);
      m_mgr.AddNode(id.id, id.ns, id.kind, info.browseName);
      if (info.tag == "UAObjectType")
        Fill(Push(m_model.ObjectType()), info, true);
      else if (info.tag == "UAVariableType")
        Fill(Push(m_model.VariableType()), info, true);
      else if (info.tag == "UADataType")
        Fill(Push(m_model.DataType()), info, false);
      else if (info.tag == "UAReferenceType")
        Fill(Push(m_model.ReferenceType()), info, false);
      else if (info.tag == "UAObject" && IsBelowObjectsFolder(nodeId))
        Fill(Push(m_model.Object()), info, true);
    }
  }

private:
  // Appends a default-constructed element and returns it, so Fill can fill it in place.
  template <class Sequence>
  typename Sequence::value_type& Push(Sequence& list)
  {
    list.push_back(typename Sequence::value_type());
    return list.back();
  }

  std::string Resolve(const std::string& text) const
  {
    auto alias = m_aliases.find(text);
    return alias == m_aliases.end() ? text : alias->second;
  }

  // For example "ns=2;s=Pump" gives the second file URI, kind string and id "Pump", while "i=85"
  // gives the base URI, kind numeric and id "85". An index beyond the file's URIs gives an empty
  // namespace, and any letter other than s, g or b counts as numeric.
  Id Split(const std::string& nodeId) const
  {
    Id out;
    std::string rest = nodeId;
    int index = 0;
    if (rest.rfind("ns=", 0) == 0)
    {
      const auto semi = rest.find(';');
      index = std::stoi(rest.substr(3, semi - 3));
      rest = rest.substr(semi + 1);
    }
    out.ns = index == 0 ? OPCUtils::OPCUA_NAMESPACE_URI
                        : (index - 1 < static_cast<int>(m_uris.size()) ? m_uris[index - 1] : std::string());
    const char letter = rest.empty() ? 'i' : rest[0];
    out.kind = letter == 's'   ? NodeIdTypeString
               : letter == 'g' ? NodeIdTypeGuid
               : letter == 'b' ? NodeIdTypeOpaque
                               : NodeIdTypeNumeric;
    out.id = rest.size() > 2 ? rest.substr(2) : std::string();
    return out;
  }

  // Returns the node's own references followed by the inverse copies other nodes hold toward it,
  // so a relation written at either end is found.
  std::vector<Ref> AllRefs(const std::string& nodeId)
  {
    std::vector<Ref> all = m_nodes[nodeId].refs;
    for (const Ref& r : m_inverse[nodeId])
      all.push_back(r);
    return all;
  }

  // True when some reference, own or copied, is an inverse Organizes (i=35, as the alias table in
  // NodesetDocuments maps it) to i=85.
  bool IsBelowObjectsFolder(const std::string& nodeId)
  {
    for (const Ref& r : AllRefs(nodeId))
      if (!r.forward && r.type == "i=35" && r.target == "i=85")
        return true;
    return false;
  }

  void Identify(NodeDesign& node, const NodeInfo& info)
  {
    const Id id = Split(info.nodeId);
    node.StringId(id.id);
    node.NodeIdType(static_cast<int>(id.kind));
    // NumericId is set only for numeric ids, and std::stoul throws when a numeric id's text is not
    // a number.
    if (id.kind == NodeIdTypeNumeric)
      node.NumericId(static_cast<unsigned>(std::stoul(id.id)));
    node.BrowseName(info.browseName);
    node.SymbolicName(xml_schema::qname(id.ns, info.browseName));
  }

  // The base type comes from the first inverse HasSubtype (i=45) reference; the break ignores any
  // further ones. When children are wanted, the path starts out holding the type itself.
  void Fill(TypeDesign& type, const NodeInfo& info, bool withChildren)
  {
    Identify(type, info);
    for (const Ref& r : AllRefs(info.nodeId))
      if (!r.forward && r.type == "i=45")
      {
        const Id base = Split(r.target);
        OPCUtils::SetBaseType(&type, base.id, base.ns, base.kind);
        break;
      }
    if (withChildren)
    {
      std::set<std::string> path{info.nodeId};
      AddChildren(type, info.nodeId, path);
    }
  }

  // Every forward HasTypeDefinition (i=40) reference is passed to SetTypeDef, not just the first.
  void Fill(InstanceDesign& instance, const NodeInfo& info, bool withChildren)
  {
    Identify(instance, info);
    for (const Ref& r : AllRefs(info.nodeId))
      if (r.forward && r.type == "i=40")
      {
        const Id type = Split(r.target);
        OPCUtils::SetTypeDef(&instance, type.id, type.ns, type.kind);
      }
    if (withChildren)
    {
      std::set<std::string> path{info.nodeId};
      AddChildren(instance, info.nodeId, path);
    }
  }

  // Only the node's own forward HasComponent (i=47) and HasProperty (i=46) references are
  // followed, never the inverse copies. path holds the nodes on the current chain so that a cycle
  // stops, yet one node can still appear under several parents.
  void AddChildren(NodeDesign& parent, const std::string& nodeId, std::set<std::string>& path)
  {
    for (const Ref& r : m_nodes[nodeId].refs)
    {
      if (!r.forward || (r.type != "i=47" && r.type != "i=46") || path.count(r.target))
        continue;
      auto child = m_nodes.find(r.target);
      if (child == m_nodes.end())
        continue;
      // The children list is created only when a qualifying target exists in the file.
      if (!parent.Children().present())
        parent.Children(ListOfChildren());
      ListOfChildren& list = *parent.Children();
      const NodeInfo& info = child->second;
      path.insert(r.target);
      // A HasProperty target is filled as a property without children, whatever its tag.
      if (r.type == "i=46")
        Fill(Push(list.Property()), info, false);
      else if (info.tag == "UAObject")
        FillChild(Push(list.Object()), info, path);
      else if (info.tag == "UAVariable")
        FillChild(Push(list.Variable()), info, path);
      else if (info.tag == "UAMethod")
        FillChild(Push(list.Method()), info, path);
      // Removing the node after its subtree is done lets a sibling branch reach the same node
      // again; only ancestors block.
      path.erase(r.target);
    }
  }

  void FillChild(InstanceDesign& instance, const NodeInfo& info, std::set<std::string>& path)
  {
    Fill(instance, info, false);
    AddChildren(instance, info.nodeId, path);
  }

  ModelDesign& m_model;
  FakeNodesetMgr& m_mgr;
  std::vector<std::string> m_uris;
  std::map<std::string, std::string> m_aliases;
  std::vector<std::string> m_order;
  std::map<std::string, NodeInfo> m_nodes;
  std::map<std::string, std::vector<Ref>> m_inverse;
};

} // namespace

bool BuildModelFromNodeset(const std::string& path, std::unique_ptr<ModelDesign>& holder, FakeNodesetMgr& mgr)
{
  // The holder is replaced before loading, so a failed read leaves an empty model and adds nothing
  // to the manager.
  holder.reset(new ModelDesign(""));
  Builder builder(*holder, mgr);
  if (!builder.Load(path))
    return false;
  builder.Build();
  return true;
}
