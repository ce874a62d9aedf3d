/*
 * Turns the text a recording server printed into lists of nodes, arguments, method call results
 * and references, and answers test questions over them. The constructor splits every line at '|'
 * and keeps only lines tagged "ORVA" with a known kind and the exact field count. The other
 * methods only read these lists, so the pointers they return stay valid as long as the object
 * does. NodesetIds reads a nodeset document on its own and writes its ids in the record's form, so
 * the two can be compared.
 */
#include "codegen/RecordedServer.h"

#include <sstream>

namespace {

// Splits at '|' and keeps empty fields, so "a||b" gives three. getline yields nothing after a
// final '|', so one empty field is added, making "a|b|" three fields too. An empty line gives
// none.
std::vector<std::string> Fields(const std::string& line)
{
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '|'))
    fields.push_back(field);
  if (!line.empty() && line.back() == '|')
    fields.emplace_back();
  return fields;
}

// The text of the attribute of the element that starts at the position; empty when it has none.
std::string Attribute(const std::string& text, size_t element, const std::string& name)
{
  // An attribute found past the end of this element's tag belongs to a later element, so it counts
  // as absent.
  const size_t end = text.find('>', element);
  const size_t at = text.find(" " + name + "=\"", element);
  if (at == std::string::npos || at > end)
    return std::string();
  // Skips the space, the name, '=' and the opening quote. For NodeId the value starts nine
  // characters after the space.
  const size_t begin = at + name.size() + 3;
  return text.substr(begin, text.find('"', begin) - begin);
}

} // namespace

RecordedServer::RecordedServer(const std::string& output)
{
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line))
  {
    const std::vector<std::string> f = Fields(line);
    // A node line has 13 fields. f[2] tells whether the node was loaded, f[3] to f[11] are its
    // text fields in struct order, and f[12] equal to "Good" marks it reachable. A reference line
    // holds the direction in f[4] and the target in f[5], so those fields are reordered for
    // Reference.
    if (f.size() == 13 && f[0] == "ORVA" && f[1] == "node")
      m_nodes.push_back({f[2] == "loaded", f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12] == "Good"});
    else if (f.size() == 6 && f[0] == "ORVA" && f[1] == "argument")
      m_arguments.push_back({f[2], f[3], f[4], f[5]});
    else if (f.size() == 4 && f[0] == "ORVA" && f[1] == "call")
      m_calls.emplace_back(f[2], f[3]);
    else if (f.size() == 6 && f[0] == "ORVA" && f[1] == "ref")
      m_references.push_back({f[2], f[3], f[5], f[4] == "inverse"});
  }
}

std::vector<std::string> RecordedServer::NodesetIds(const std::string& text)
{
  std::vector<std::string> uris;
  const size_t urisEnd = text.find("</NamespaceUris>");
  // Only Uri elements before the closing NamespaceUris tag are read, so a Uri elsewhere in the
  // document is not taken as a namespace.
  for (size_t at = text.find("<Uri>"); at != std::string::npos && at < urisEnd; at = text.find("<Uri>", at + 1))
    uris.push_back(text.substr(at + 5, text.find("</Uri>", at) - at - 5));
  std::vector<std::string> ids;
  for (size_t at = text.find("<UA"); at != std::string::npos; at = text.find("<UA", at + 1))
  {
    // The trailing space tells UAObject from UAObjectType and skips other "<UA" elements, such as
    // UANodeSet.
    static const char* const KINDS[] = {"Object ",   "Variable ",      "Method ",       "ObjectType ",
                                        "DataType ", "ReferenceType ", "VariableType ", "View "};
    bool node = false;
    for (const char* kind : KINDS)
      node = node || text.compare(at + 3, std::string(kind).size(), kind) == 0;
    if (!node)
      continue;
    std::string id = Attribute(text, at, "NodeId");
    if (id.compare(0, 3, "ns=") == 0)
    {
      const size_t semicolon = id.find(';');
      const size_t index = std::stoul(id.substr(3, semicolon - 3));
      // Namespace indexes count from 1 into the table. With Uris urn:a and urn:b, "ns=2;i=5"
      // becomes "nsu=urn:b;i=5". Index 0, or one past the table, gives "nsu=?". Ids without "ns=",
      // such as "i=85", stay as written.
      id = "nsu=" + (index >= 1 && index <= uris.size() ? uris[index - 1] : "?") + id.substr(semicolon);
    }
    ids.push_back(id);
  }
  return ids;
}

// Pointers into m_nodes, in record order.
std::vector<const RecordedServer::Node*> RecordedServer::Loaded() const
{
  std::vector<const Node*> nodes;
  for (const Node& node : m_nodes)
    if (node.loaded)
      nodes.push_back(&node);
  return nodes;
}

std::vector<const RecordedServer::Node*> RecordedServer::Created() const
{
  std::vector<const Node*> nodes;
  for (const Node& node : m_nodes)
    if (!node.loaded)
      nodes.push_back(&node);
  return nodes;
}

std::vector<const RecordedServer::Node*> RecordedServer::ChildrenOf(const std::string& id) const
{
  std::vector<const Node*> nodes;
  for (const Node* node : Created())
    if (node->parent == id)
      nodes.push_back(node);
  return nodes;
}

// A match needs an empty parent and the organizes reference both ways: inverse from the node to
// the objects folder, and forward from the folder to the node. The first such created node is
// returned.
const RecordedServer::Node* RecordedServer::TopLevelObject(const std::string& browseName) const
{
  const std::string objectsFolder = "i=85", organizes = "i=35";
  for (const Node* node : Created())
    if (node->browseName == browseName && node->nodeClass == "Object" && node->parent.empty() &&
        HasReference(node->id, organizes, true, objectsFolder) &&
        HasReference(objectsFolder, organizes, false, node->id))
      return node;
  return nullptr;
}

// A recorded child wins. Only when none matches are the node's forward references searched, in
// record order, for a created target of that name.
const RecordedServer::Node* RecordedServer::ChildNamed(const std::string& id, const std::string& browseName) const
{
  for (const Node* node : Created())
    if (node->browseName == browseName && node->parent == id)
      return node;
  for (const Reference& reference : m_references)
  {
    if (reference.source != id || reference.inverse)
      continue;
    for (const Node* node : Created())
      if (node->id == reference.target && node->browseName == browseName)
        return node;
  }
  return nullptr;
}

std::vector<const RecordedServer::Node*> RecordedServer::TopLevelObjects() const
{
  std::vector<const Node*> nodes;
  for (const Node* node : Created())
    if (node->nodeClass == "Object" && node->parent.empty() && HasReference(node->id, "i=35", true, "i=85") &&
        HasReference("i=85", "i=35", false, node->id))
      nodes.push_back(node);
  return nodes;
}

// The status of the first recorded call of the id; later calls of the same id are not seen.
std::string RecordedServer::CallStatus(const std::string& id) const
{
  for (const auto& call : m_calls)
    if (call.first == id)
      return call.second;
  return std::string();
}

// All four parts must match exactly, direction included.
bool RecordedServer::HasReference(const std::string& source, const std::string& referenceType, bool inverse,
                                  const std::string& target) const
{
  for (const Reference& reference : m_references)
    if (reference.source == source && reference.referenceType == referenceType && reference.inverse == inverse &&
        reference.target == target)
      return true;
  return false;
}
