// Shared fixture of the compiler tests: the OPC UA base nodeset in a real address space, one user
// namespace (index 1) in the address space and in the model, and a compiler bound to both.
#pragma once

#include "compiler/CompilerVerozeva.h"
#include "support/LogCapture.h"
#include "tree/OPCUtils.h"
#include "support/SdkNodesetMgr.h"

#include "uasdk/AddressSpaceUtilities_t.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

extern const std::string kUA;
extern const std::string kUser;

class CompilerTest : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;

  // A node id of the user namespace ("ns=1;s=<id>").
  static uasdk::NodeId_t UserId(const std::string& id);
  uasdk::IntrusivePtr_t<uasdk::INode_t> Find(const std::string& nodeIdText);
  uasdk::IntrusivePtr_t<uasdk::IObjectNode_t> NewObject(const std::string& id);
  uasdk::IntrusivePtr_t<uasdk::IVariableNode_t> NewVariable(const std::string& id, uint32_t dataType);
  // Forward references of that type from the node (targets as node id texts).
  bool SetVar(VariableDesign* element, uasdk::IVariableNode_t& node)
  {
    return compiler->SetVariableAttributes<VariableDesign*, uasdk::IVariableNode_t&>(element, node);
  }
  bool SetVarType(VariableTypeDesign* element, uasdk::IVariableTypeNode_t& node)
  {
    return compiler->SetVariableAttributes<VariableTypeDesign*, uasdk::IVariableTypeNode_t&>(element, node);
  }
  std::vector<std::string> Targets(const uasdk::IntrusivePtr_t<uasdk::INode_t>& node, uint32_t referenceType,
                                   bool forward = true);

  LogCapture quiet; // the diagnostic log stays out of the test output
  std::unique_ptr<ModelDesign> holder;
  std::unique_ptr<SdkNodesetMgr> mgr;
  std::unique_ptr<CompilerVerozeva> compiler;
};

// A model node of the user namespace with a string identifier.
template <class T>
T UserNode(const std::string& id)
{
  T node;
  node.StringId(id);
  node.NodeIdType(NodeIdTypeString);
  node.BrowseName(id);
  node.SymbolicName(xml_schema::qname(kUser, id));
  return node;
}

std::string NodeIdText(const uasdk::NodeId_t& id);
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
// A fresh folder below the test temporary directory.
std::string TempFolder(const std::string& name);
