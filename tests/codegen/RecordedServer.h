// What a generated C# server built against the recording stack stubs (stubs_dotnet/Recording.cs)
// printed when it stopped: the nodes its node manager added, loaded from a nodeset or created by
// the generated classes, the arguments its argument properties hold, and the references it left for
// other managers' nodes. Node ids read "i=85" in the OPC UA namespace and "nsu=<uri>;i=5" or
// "nsu=<uri>;s=Name" elsewhere.
#pragma once

#include <string>
#include <utility>
#include <vector>

class RecordedServer
{
public:
  struct Node
  {
    bool loaded = false; // from a nodeset file; otherwise created by a generated class
    std::string nodeClass, id, browseName, parent, referenceType, typeDefinition, dataType, valueRank;
    // The URI of the browse name's namespace, empty in the OPC UA namespace.
    std::string browseNamespace;
    // The master node manager sends the node's id to the manager that holds the node.
    bool reachable = false;
    // "<uri>:<name>", or the name alone in the OPC UA namespace.
    std::string QualifiedName() const { return browseNamespace.empty() ? browseName : browseNamespace + ":" + browseName; }
  };
  struct Argument
  {
    std::string property, name, dataType, valueRank;
  };
  struct Reference
  {
    std::string source, referenceType, target;
    bool inverse = false;
  };

  // Reads the program's output; other lines are skipped.
  explicit RecordedServer(const std::string& output);

  // The ids of the nodes of a UANodeSet document, written as the record writes them.
  static std::vector<std::string> NodesetIds(const std::string& nodesetText);

  std::vector<const Node*> Loaded() const;
  std::vector<const Node*> Created() const;
  // The created nodes whose parent is the node of the id.
  std::vector<const Node*> ChildrenOf(const std::string& id) const;
  // The created top-level object of the browse name below the Objects folder (referenced from it
  // and back); null when there is none.
  const Node* TopLevelObject(const std::string& browseName) const;
  // The created node of the browse name below the node of the id: its child, or a node it references
  // forward (an instance declaration made once and shared by two parents); null when there is none.
  const Node* ChildNamed(const std::string& id, const std::string& browseName) const;
  // The created top-level objects below the Objects folder.
  std::vector<const Node*> TopLevelObjects() const;
  bool HasReference(const std::string& source, const std::string& referenceType, bool inverse,
                    const std::string& target) const;

  const std::vector<Node>& Nodes() const { return m_nodes; }
  // The arguments held by the argument properties' values.
  const std::vector<Argument>& Arguments() const { return m_arguments; }
  // What a call of the created method of the id answered ("0x80400000"); empty when it was not called.
  std::string CallStatus(const std::string& id) const;

private:
  std::vector<Node> m_nodes;
  std::vector<Argument> m_arguments;
  std::vector<Reference> m_references;
  std::vector<std::pair<std::string, std::string>> m_calls;
};
