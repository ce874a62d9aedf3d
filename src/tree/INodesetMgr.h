// The nodeset manager as the user interface sees it: it owns the address space, loads nodeset files
// into it, keeps the map from namespace URIs to namespace indexes, owns the compiler and the
// decompiler and answers questions about the nodes of the address space.
#pragma once

#include "tree/NodeIdType.h"

#include "model/opc.hxx"

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class ICompiler;
class IDecompiler;
class ModelTree;

class INodesetMgr
{
public:
  // The manager replaces the model document through the holder, so every holder of the reference
  // sees the current document.
  explicit INodesetMgr(std::unique_ptr<ModelDesign>& modelHolder)
    : model(modelHolder), logStream(std::ios::in | std::ios::out)
  {}
  virtual ~INodesetMgr() = default;

  INodesetMgr(const INodesetMgr&) = delete;
  INodesetMgr& operator=(const INodesetMgr&) = delete;

  // A new address space from the base nodeset (unless the file carries it), the dependencies the
  // file requires and the file itself; an empty model document with the file's namespaces. Catches
  // every error: false with the model left empty.
  virtual bool Open(const char* nodesetFilePath) = 0;
  // A new address space holding only the OPC UA base nodeset; an empty model document.
  virtual bool OpenOPCUAOnly() = 0;
  // Owned by the manager, valid as long as it lives, never null.
  virtual ICompiler* GetCompiler() = 0;
  virtual IDecompiler* GetDecompiler() = 0;
  // Appends the URI to the namespace array (without looking for an equal entry).
  virtual bool AddUriToNamespaceUris(const char* namespaceUri) = 0;
  // The name part of the node's browse name; "ORVA_UnknownNodeId_<identifier>" when the node id
  // cannot be formed or the node is not found.
  virtual std::string GetBrowseName(const std::string& nodeId, const std::string& namespaceUri,
                                    NodeIdType nodeIdType) = 0;
  virtual std::string GetBrowseName(NodeDesign* node) = 0;
  // The namespace URI of the node's browse name, which need not be the namespace of its node id (a
  // child named by a standard name of namespace 0, for one); empty when the node is not found.
  virtual std::string GetBrowseNameNamespace(const std::string& /*nodeId*/, const std::string& /*namespaceUri*/,
                                             NodeIdType /*nodeIdType*/)
  {
    return std::string();
  }
  // The nodes that references of exactly that type lead to from the node (identifier text in the
  // namespace URI, and the identifier's kind), whichever end holds the reference: a nodeset may
  // list it on the target's side only, as an inverse reference. Each node once, forward references
  // of the node first. Empty when the node is not found.
  virtual std::vector<std::pair<xml_schema::qname, NodeIdType>> GetReferencedNodes(const std::string& /*nodeId*/,
                                                                                   const std::string& /*namespaceUri*/,
                                                                                   NodeIdType /*nodeIdType*/,
                                                                                   uint32_t /*referenceTypeId*/)
  {
    return {};
  }
  // Imports one more nodeset file (after the models it requires) into the current address space.
  virtual bool AddNamespaceFile(const char* nodesetFilePath) = 0;
  // True when the address space holds that node. Never raises.
  virtual bool NodeExists(const std::string& nodeId, const std::string& namespaceUri, NodeIdType nodeIdType) = 0;
  // A numeric identifier no node of that namespace uses yet; the int is neither read nor written.
  virtual int NextNumericNode(int& unused, const std::string& namespaceUri) = 0;
  // From the counter on, the first n for which no node prefix + "_" + n exists; leaves the counter at n.
  virtual int NextNumericNode(const std::string& prefix, int& counter, const std::string& namespaceUri,
                              NodeIdType nodeIdType) = 0;
  // True when the last open loaded the base nodeset from the nodeset folder itself.
  virtual bool OPCUALoaded() = 0;
  // Why the last Open or import failed: the reader's file, line, column and reason; empty when it
  // did not fail or the reason is unknown.
  virtual std::string LastError() const { return std::string(); }
  // What the last successful Open or AddNamespaceFile loaded although it does not fit, one line
  // each: required models that are missing or older than required, and what the reader warned of
  // (nodes that could not be linked, values that do not fit their data type, cycles). Empty when
  // nothing was doubtful.
  virtual std::vector<std::string> LastWarnings() const { return {}; }
  // Reads the extension XML of a nodeset file into the settings and into the model nodes.
  virtual void ReadXMLExtensions(const char* nodesetFilePath, ModelTree* modelTree) = 0;
  // What the nodesets imported since the last call become, once the user has answered the
  // project settings: the project's (kept), or turned down, when the model rebuilt from the
  // address space and a save leave them out. A turned-down model that a kept one requires is the
  // project's again.
  virtual void SettleImports(bool /*kept*/) {}
  // Imports again a namespace the user turned down: its nodes are still in the address space, so
  // it only waits again, with the models it brought, for the user's answer. False when uri is no
  // turned-down namespace.
  virtual bool ReconsiderImport(const std::string& /*uri*/) { return false; }
  // True when the namespace is one of an import the user turned down.
  virtual bool TurnedDown(const std::string& /*uri*/) const { return false; }

  std::unique_ptr<ModelDesign>& model;
  // Namespace URI to namespace index of the current address space; rebuilt in place after every
  // load, import and added URI, so references to it stay valid.
  std::map<std::string, int> namespaceMap;
  std::stringstream logStream;
};
