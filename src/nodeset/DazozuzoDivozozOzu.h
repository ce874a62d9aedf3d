// The nodeset manager: owns the project's address space, the nodeset reader, the compiler and the
// decompiler; opens a nodeset file with the OPC UA base nodeset and the listed nodesets it depends
// on, imports further nodesets, reads the program's extension XML back from a file and answers the
// editors' questions about node ids and browse names.
#pragma once

#include "compiler/ProjectImports.h"
#include "tree/INodesetMgr.h"

#include "nodesetio/IXmlNodesetIO_t.h"

#include "uasdk/IAddressSpace_t.h"
#include "uasdk/INode_t.h"
#include "uasdk/IntrusivePtr_t.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ICompiler;
class IDecompiler;
class ModelTree;

class DazozuzoDivozozOzu : public INodesetMgr
{
public:
  explicit DazozuzoDivozozOzu(std::unique_ptr<ModelDesign>& modelHolder);
  ~DazozuzoDivozozOzu() override;

  // ---- INodesetMgr ----
  bool Open(const char* nodesetFilePath) override;
  bool OpenOPCUAOnly() override;
  ICompiler* GetCompiler() override;
  IDecompiler* GetDecompiler() override;
  bool AddUriToNamespaceUris(const char* namespaceUri) override;
  std::string GetBrowseName(const std::string& nodeId, const std::string& namespaceUri, NodeIdType nodeIdType) override;
  std::string GetBrowseName(NodeDesign* node) override;
  std::string GetBrowseNameNamespace(const std::string& nodeId, const std::string& namespaceUri,
                                     NodeIdType nodeIdType) override;
  std::vector<std::pair<xml_schema::qname, NodeIdType>> GetReferencedNodes(const std::string& nodeId,
                                                                           const std::string& namespaceUri,
                                                                           NodeIdType nodeIdType,
                                                                           uint32_t referenceTypeId) override;
  bool AddNamespaceFile(const char* nodesetFilePath) override;
  bool NodeExists(const std::string& nodeId, const std::string& namespaceUri, NodeIdType nodeIdType) override;
  int NextNumericNode(int& unused, const std::string& namespaceUri) override;
  int NextNumericNode(const std::string& prefix, int& counter, const std::string& namespaceUri,
                      NodeIdType nodeIdType) override;
  bool OPCUALoaded() override;
  std::string LastError() const override { return m_lastError; }
  std::vector<std::string> LastWarnings() const override { return m_warnings; }
  void ReadXMLExtensions(const char* nodesetFilePath, ModelTree* modelTree) override;
  void SettleImports(bool kept) override;
  bool ReconsiderImport(const std::string& uri) override;
  bool TurnedDown(const std::string& uri) const override { return m_imports.Declined(uri); }
  // The project's imports as the user settled them since it was opened (what a save writes of them).
  const ProjectImports& Imports() const { return m_imports; }

  // Rebuilds namespaceMap and the model's namespace table from the address space's namespace array.
  void SetNamespaceMap();
  // Appends the URIs to the namespace array in one write and rebuilds the map once; true when the
  // array took them all. What AddUriToNamespaceUris does for each, without a rebuild per URI.
  bool AddUrisToNamespaceUris(const std::vector<std::string>& namespaceUris);

  // Imports one file into the current address space; true when the reader reports success.
  bool OpenStandaloneFile(const char* filePath);
  // The file's namespace URIs in file order, the OPC UA base URI left out; empty when the file
  // cannot be read.
  std::vector<std::string> GetURIs(const char* filePath);
  // Appends to the list the listed nodeset files that the file depends on through its namespace
  // URIs, dependencies first, each once.
  void CreateDependencyNodesetList(const std::string& sourceUri, const char* filePath,
                                   std::vector<std::string>& dependencies);
  // The model URIs that the file's Model elements for modelUri declare as required, in document
  // order.
  std::vector<std::string> GetModelURIRequiredInOrder(const char* filePath, const std::string& modelUri);

  // The ModelUri of every Model element of the file, in file order.
  std::vector<std::string> GetModelURIs(const std::string& filePath);

  // The folder holding the nodeset list "nodesets.cfg" and the listed files; by default the folder
  // "nodeset" beside the program. An empty text restores the default.
  void SetNodesetFolder(const std::string& folder);
  std::string GetNodesetFolder() const;
  // The listed file of a namespace URI (the folder alone when the list does not name the URI).
  std::string GetListedFilePath(const std::map<std::string, std::string>& nodesetList, const std::string& uri) const;
  std::map<std::string, std::string> GetNodesetList() const;

  // The current handles (for the application and the tests; the compiler and the decompiler hold
  // references to the members themselves).
  const uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& GetAddressSpace() const { return m_addressSpace; }

protected:
  uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t> m_addressSpace;
  uasdk::IntrusivePtr_t<uasdk::IXmlNodesetIO_t> m_xmlNodesetParser;
  std::unique_ptr<ICompiler> m_compiler;
  std::unique_ptr<IDecompiler> m_decompiler;
  bool m_opcuaLoaded = false;
  std::string m_lastError;
  std::vector<std::string> m_warnings;

private:
  // What a failed open hands back.
  struct KeptProject
  {
    uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t> space;
    uasdk::IntrusivePtr_t<uasdk::IXmlNodesetIO_t> parser;
    std::unique_ptr<ModelDesign> model;
    std::map<std::string, int> namespaceMap;
    bool opcuaLoaded = false;
  };
  void Restore(KeptProject& kept);
  // The node with that identifier text, namespace URI and kind; unset when there is none.
  uasdk::IntrusivePtr_t<uasdk::INode_t> FindNode(const std::string& nodeId, const std::string& namespaceUri,
                                                 NodeIdType nodeIdType) const;
  // A new address space and reader (the texts name the calling operation); raises on failure.
  void CreateHandles(const char* caller);
  // Open after the handles are made: the base nodeset unless the file carries the base nodes
  // (merged; mergedKnown false: the file's import tells), the dependencies, the file.
  bool OpenWithBase(const std::string& path, const std::map<std::string, std::string>& nodesetList, bool merged,
                    bool mergedKnown);
  // Whether a file whose import failed carries the base nodes; raises where it does not parse,
  // leaving an empty address space and model.
  bool IsMergedAfterFailedImport(const std::string& path);
  void WalkDependencies(const std::string& sourceUri, const std::string& filePath,
                        const std::map<std::string, std::string>& nodesetList, std::vector<std::string>& dependencies,
                        std::set<std::string>& walked);
  // Imports the listed file of a required model after the models it requires in turn, unless the
  // address space holds it already; each model is considered once per import.
  void ImportRequiredModel(const std::string& modelUri, const std::string& requiredBy,
                           const std::map<std::string, std::string>& nodesetList, std::set<std::string>& considered);
  bool HoldsNamespace(const std::string& uri) const;
  // Adds a warning for each model the file requires that the address space lacks, or holds in
  // an older version than required.
  void CheckRequiredModels(const std::string& filePath, const std::map<std::string, std::string>& nodesetList);
  void AddWarning(const std::string& warning);
  // Takes out every node made since the space held that many, and puts back what the space said
  // of its namespaces then: a refused import leaves nothing behind.
  void TakeBackImport(const uasdk::IAddressSpace_t::Descriptions_t& before, uint32_t nodesBefore);
  // A successful import: the models and namespaces it brought wait for the user's answer.
  void RecordImport(const uasdk::IAddressSpace_t::Descriptions_t& before);
  // A new project: no import kept, turned down or waiting for the user's answer.
  void ResetImports();

  std::string m_nodesetFolder;
  ProjectImports m_imports;
  std::vector<std::string> m_pendingModels;
  std::vector<std::string> m_pendingNamespaces;
};
