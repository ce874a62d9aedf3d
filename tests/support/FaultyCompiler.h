// A compiler that does what the real one does, except for the calls a test chooses to fail: the
// faults the address space may show and that are hard to bring about with real nodes.
#pragma once

#include "compiler/ICompiler.h"

#include <functional>
#include <memory>
#include <string>

class FaultyCompiler : public ICompiler
{
public:
  FaultyCompiler(std::unique_ptr<ModelDesign>& modelHolder, ICompiler& real) : ICompiler(modelHolder), m_real(real) {}

  // The nodes whose update answers false without reaching the address space.
  std::function<bool(const NodeDesign&)> refuseUpdate;
  // The nodes whose delete removes the node's model children and then answers false, the node
  // itself staying in the address space.
  std::function<bool(const NodeDesign&)> failDeleteAfterChildren;

  bool CreateNode(NodeDesign* node, NodeType nodeType, const std::string& parentNodeId,
                  const std::string& parentNamespaceUri, NodeIdType parentNodeIdType) override
  {
    return m_real.CreateNode(node, nodeType, parentNodeId, parentNamespaceUri, parentNodeIdType);
  }
  bool UpdateNode(NodeDesign* node, NodeType nodeType) override
  {
    if (refuseUpdate && refuseUpdate(*node))
      return false;
    return m_real.UpdateNode(node, nodeType);
  }
  bool SetBrowseNameNamespace(NodeDesign* node, const std::string& namespaceUri) override
  {
    return m_real.SetBrowseNameNamespace(node, namespaceUri);
  }
  std::string CheckDefaultValue(const std::string& text, const std::string& dataTypeId,
                                const std::string& dataTypeNamespace, NodeIdType dataTypeKind,
                                const std::string& valueRank) override
  {
    return m_real.CheckDefaultValue(text, dataTypeId, dataTypeNamespace, dataTypeKind, valueRank);
  }
  bool SaveToFile(const char* filePath, bool includeNamespace0) override
  {
    return m_real.SaveToFile(filePath, includeNamespace0);
  }
  bool SaveToExternaFileAllNodes(const char* filePath) override { return m_real.SaveToExternaFileAllNodes(filePath); }
  bool DeleteNode(NodeDesign* node) override
  {
    if (!failDeleteAfterChildren || !failDeleteAfterChildren(*node))
      return m_real.DeleteNode(node);
    if (node->Children().present())
    {
      const auto remove = [this](auto& list) {
        for (auto& child : list)
          m_real.DeleteNode(&child);
      };
      remove(node->Children()->Object());
      remove(node->Children()->Variable());
      remove(node->Children()->Property());
      remove(node->Children()->Method());
    }
    return false;
  }
  bool CreateExplicitReference(NodeDesign* node, Reference* reference, ModelTree* modelTree,
                               bool createReverse) override
  {
    return m_real.CreateExplicitReference(node, reference, modelTree, createReverse);
  }
  bool DeleteExplicitReference(NodeDesign* node, Reference* reference, ModelTree* modelTree,
                               NodeDesign** targetNode) override
  {
    return m_real.DeleteExplicitReference(node, reference, modelTree, targetNode);
  }
  bool UpdateReference(NodeDesign* node, Reference* oldReference, Reference* newReference,
                       ModelTree* modelTree) override
  {
    return m_real.UpdateReference(node, oldReference, newReference, modelTree);
  }
  bool UpdateXMLExtensions(const char* filePath, ModelTree* modelTree) override
  {
    return m_real.UpdateXMLExtensions(filePath, modelTree);
  }

private:
  ICompiler& m_real;
};
