// Shared fixture of the compiler tests: the real nodeset manager opened on the OPC UA base nodeset
// alone, one user namespace (index 1) added to its address space and model, and the manager's own
// compiler. Every test changes the space, so every test opens a manager of its own.
#pragma once

#include "compiler/CompilerVerozeva.h"
#include "nodeset/DazozuzoDivozozOzu.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "tree/OPCUtils.h"

#include "uasdk/AddressSpaceUtilities_t.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

extern const std::string kUA;
extern const std::string kUser;

// The real nodeset manager with its address-space handle open to the tests, which replace it the
// way opening another file does.
class CompilerTestManager : public DazozuzoDivozozOzu
{
public:
  using DazozuzoDivozozOzu::DazozuzoDivozozOzu;

  uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t>& addressSpace = m_addressSpace;
};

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
  std::unique_ptr<CompilerTestManager> mgr;
  CompilerVerozeva* compiler = nullptr; // the manager's own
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
