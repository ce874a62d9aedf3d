// A nodeset manager that hands out a FaultyCompiler over the real manager's compiler and leaves
// everything else to the real manager.
#pragma once

#include "FaultyCompiler.h"

#include "tree/INodesetMgr.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Wraps a real manager and forwards every call to it except GetCompiler. That call hands out the
// FaultyCompiler member, so tests can set its fault hooks while everything else behaves as the
// real manager does.
class FaultyNodesetMgr : public INodesetMgr
{
public:
  // The compiler is built from the parameter real before real is moved into m_real. Because
  // compiler is declared before m_real, it is also initialised first. real must have a compiler,
  // since its GetCompiler result is dereferenced here.
  FaultyNodesetMgr(std::unique_ptr<ModelDesign>& modelHolder, std::shared_ptr<INodesetMgr> real)
    : INodesetMgr(modelHolder), compiler(modelHolder, *real->GetCompiler()), m_real(std::move(real))
  {
    // namespaceMap is copied once, at construction. Later changes to the real manager's map are
    // not seen through this wrapper.
    namespaceMap = m_real->namespaceMap;
  }

  bool Open(const char* nodesetFilePath) override { return m_real->Open(nodesetFilePath); }
  bool OpenOPCUAOnly() override { return m_real->OpenOPCUAOnly(); }
  // Callers get the fault-injecting compiler, while the real manager keeps its own. The
  // FaultyCompiler forwards any call its hooks don't fail to that same real compiler, so both work
  // on one address space.
  ICompiler* GetCompiler() override { return &compiler; }
  IDecompiler* GetDecompiler() override { return m_real->GetDecompiler(); }
  bool AddUriToNamespaceUris(const char* namespaceUri) override { return m_real->AddUriToNamespaceUris(namespaceUri); }
  std::string GetBrowseName(const std::string& nodeId, const std::string& namespaceUri, NodeIdType kind) override
  {
    return m_real->GetBrowseName(nodeId, namespaceUri, kind);
  }
  std::string GetBrowseName(NodeDesign* node) override { return m_real->GetBrowseName(node); }
  std::string GetBrowseNameNamespace(const std::string& nodeId, const std::string& namespaceUri,
                                     NodeIdType kind) override
  {
    return m_real->GetBrowseNameNamespace(nodeId, namespaceUri, kind);
  }
  std::vector<std::pair<xml_schema::qname, NodeIdType>> GetReferencedNodes(const std::string& nodeId,
                                                                           const std::string& namespaceUri,
                                                                           NodeIdType kind,
                                                                           uint32_t referenceTypeId) override
  {
    return m_real->GetReferencedNodes(nodeId, namespaceUri, kind, referenceTypeId);
  }
  bool AddNamespaceFile(const char* nodesetFilePath) override { return m_real->AddNamespaceFile(nodesetFilePath); }
  bool NodeExists(const std::string& nodeId, const std::string& namespaceUri, NodeIdType kind) override
  {
    return m_real->NodeExists(nodeId, namespaceUri, kind);
  }
  // The counter is passed on by reference, so any change the real manager makes reaches the
  // caller.
  int NextNumericNode(int& unused, const std::string& namespaceUri) override
  {
    return m_real->NextNumericNode(unused, namespaceUri);
  }
  int NextNumericNode(const std::string& prefix, int& counter, const std::string& namespaceUri,
                      NodeIdType kind) override
  {
    return m_real->NextNumericNode(prefix, counter, namespaceUri, kind);
  }
  bool OPCUALoaded() override { return m_real->OPCUALoaded(); }
  std::string LastError() const override { return m_real->LastError(); }
  std::vector<std::string> LastWarnings() const override { return m_real->LastWarnings(); }
  void ReadXMLExtensions(const char* nodesetFilePath, ModelTree* modelTree) override
  {
    m_real->ReadXMLExtensions(nodesetFilePath, modelTree);
  }
  // SettleImports is forwarded as well, so import state stays with the real manager.
  void SettleImports(bool kept) override { m_real->SettleImports(kept); }

  FaultyCompiler compiler;

private:
  std::shared_ptr<INodesetMgr> m_real;
};
