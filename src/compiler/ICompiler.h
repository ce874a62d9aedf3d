// The nodeset compiler as the rest of the program sees it: it carries every edit of the model
// document into the address space of the nodeset manager and writes the user's namespaces as a
// UANodeSet file with the program's extension XML.
#pragma once

#include "tree/NodeIdType.h"
#include "tree/NodeType.h"

#include "model/opc.hxx"

#include <memory>
#include <sstream>
#include <string>

class ModelTree;

class ICompiler
{
public:
  // The compiler reaches the model document through the main window's owning pointer, so it always
  // works on the document that is current at the time of the call.
  explicit ICompiler(std::unique_ptr<ModelDesign>& modelHolder)
    : model(modelHolder), logStream(std::ios::in | std::ios::out)
  {}
  virtual ~ICompiler() = default;

  ICompiler(const ICompiler&) = delete;
  ICompiler& operator=(const ICompiler&) = delete;

  // The message log itself (not a copy): problems that did not stop an operation. Callers that have
  // shown it may empty it with str("").
  virtual std::stringstream& GetLog() { return logStream; }

  // Why the last UpdateNode answered false, one reason a line, for the user; empty after one that
  // succeeded.
  const std::string& GetLastError() const { return lastError; }

  // Creates the address-space node of a new model node under the given parent. False (or a raised
  // std::string) when it fails; a failed creation leaves nothing behind in the address space.
  virtual bool CreateNode(NodeDesign* node, NodeType nodeType, const std::string& parentNodeId,
                          const std::string& parentNamespaceUri, NodeIdType parentNodeIdType) = 0;
  // Carries the model node's attributes into its address-space node; false when any step failed.
  virtual bool UpdateNode(NodeDesign* node, NodeType nodeType) = 0;
  // Puts the browse name of the node's address-space node into that namespace (a copy of a type's
  // child answers to the browse path of the child it copies, a node made again to the one it had);
  // its name stays. False, with nothing changed, when the node is not in the address space or the
  // namespace is not known.
  virtual bool SetBrowseNameNamespace(NodeDesign* /*node*/, const std::string& /*namespaceUri*/) { return false; }
  // Why UpdateNode would refuse the text as the default value of that data type and value rank
  // (the same check); empty when it would take it, or when the data type is not in the address
  // space (UpdateNode then tells that).
  virtual std::string CheckDefaultValue(const std::string& /*text*/, const std::string& /*dataTypeId*/,
                                        const std::string& /*dataTypeNamespace*/, NodeIdType /*dataTypeKind*/,
                                        const std::string& /*valueRank*/)
  {
    return std::string();
  }
  // Writes the user's namespaces (and namespace 0 on request) as a UANodeSet file with the standard
  // namespace declarations and the extension XML, replacing the file only when everything
  // succeeded. True on success; every failure is raised as a std::string, the file stays as it was.
  virtual bool SaveToFile(const char* filePath, bool includeNamespace0) = 0;
  // Writes every node of the address space (for external code generators).
  virtual bool SaveToExternaFileAllNodes(const char* filePath) = 0;
  // Removes the node and what the model deletes with it (its children in the model document, a
  // type's model subtypes) in the user's namespaces; nodes it only references stay.
  virtual bool DeleteNode(NodeDesign* node) = 0;
  virtual bool CreateExplicitReference(NodeDesign* node, Reference* reference, ModelTree* modelTree,
                                       bool createReverse) = 0;
  virtual bool DeleteExplicitReference(NodeDesign* node, Reference* reference, ModelTree* modelTree,
                                       NodeDesign** targetNode) = 0;
  virtual bool UpdateReference(NodeDesign* node, Reference* oldReference, Reference* newReference,
                               ModelTree* modelTree) = 0;
  // Puts the namespace-level and per-node extension XML into an existing nodeset file; the file is
  // replaced atomically. False (file untouched) when the file cannot be read or written, or when an
  // extension text of the model is not valid extension XML.
  virtual bool UpdateXMLExtensions(const char* filePath, ModelTree* modelTree) = 0;

  // SaveToExternaFileAllNodes behind a guard: every error becomes false.
  bool SaveNodesetAllNodesToExternal(const char* filePath);

protected:
  // Adds a reason to the last error.
  void AddError(const std::string& reason) { lastError += (lastError.empty() ? "" : "\n") + reason; }

  std::unique_ptr<ModelDesign>& model;
  std::stringstream logStream;
  std::string lastError;
};
