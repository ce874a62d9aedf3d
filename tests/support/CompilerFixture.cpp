/*
 * Gives each compiler test a fresh nodeset manager opened on the base nodeset, with the user
 * namespace at index 1 in both the address space and the model holder, and the manager's own
 * compiler. The helpers build user-namespace nodes directly in the manager's address space and
 * read references back as node id texts, so tests compare plain strings.
 */
#include "support/CompilerFixture.h"

#include "support/BaseSpace.h"

#include "uasdk/ValueCodec_t.h"

#include <vector>

const std::string kUA = "http://opcfoundation.org/UA/";
const std::string kUser = "urn:orva:test:plant";

void CompilerTest::SetUp()
{
  EnsureWxBase();
  mgr = std::make_unique<CompilerTestManager>(holder);
  // A failed assertion here ends SetUp, and gtest then skips the test body, so no test runs
  // against a half-opened manager.
  ASSERT_TRUE(mgr->OpenOPCUAOnly());
  ASSERT_TRUE(mgr->AddUriToNamespaceUris(kUser.c_str()));
  ASSERT_EQ((std::map<std::string, int>{{kUA, 0}, {kUser, 1}}), mgr->namespaceMap);
  ASSERT_TRUE(holder->Namespaces().present());
  ASSERT_EQ(2u, holder->Namespaces()->Namespace().size());
  holder->TargetNamespace(kUser);
  // This is null when the manager's compiler is not a CompilerVerozeva, and the assertion below
  // turns that into a failure.
  compiler = dynamic_cast<CompilerVerozeva*>(mgr->GetCompiler());
  ASSERT_NE(nullptr, compiler);
}

// The namespace extensions are a static of OPCUtils, so they are cleared here or they would carry
// over into the next test.
void CompilerTest::TearDown() { OPCUtils::NAMESPACE_EXTENSIONS.clear(); }

uasdk::NodeId_t CompilerTest::UserId(const std::string& id)
{
  uasdk::NodeId_t nodeId;
  // A failed parse only records a failure and still returns the default id.
  EXPECT_TRUE(uasdk::NodeId_t::Parse("ns=1;s=" + id, nodeId));
  return nodeId;
}

uasdk::IntrusivePtr_t<uasdk::INode_t> CompilerTest::Find(const std::string& nodeIdText)
{
  uasdk::NodeId_t id;
  if (!uasdk::NodeId_t::Parse(nodeIdText, id))
    return uasdk::IntrusivePtr_t<uasdk::INode_t>();
  uasdk::Status_t status;
  return mgr->addressSpace->FindNode(id, status);
}

uasdk::IntrusivePtr_t<uasdk::IObjectNode_t> CompilerTest::NewObject(const std::string& id)
{
  uasdk::Status_t status;
  auto node = mgr->addressSpace->CreateObject(UserId(id), status);
  EXPECT_TRUE(status.IsGood());
  node->BrowseName(uasdk::IntrusivePtr_t<const uasdk::QualifiedName_t>(new uasdk::QualifiedName_t(1, id)));
  return node;
}

uasdk::IntrusivePtr_t<uasdk::IVariableNode_t> CompilerTest::NewVariable(const std::string& id, uint32_t dataType)
{
  uasdk::Status_t status;
  auto node = mgr->addressSpace->CreateVariable(UserId(id), status);
  EXPECT_TRUE(status.IsGood());
  node->BrowseName(uasdk::IntrusivePtr_t<const uasdk::QualifiedName_t>(new uasdk::QualifiedName_t(1, id)));
  uasdk::NodeId_t type;
  // The data type always lies in namespace 0: a dataType of 6 gives a numeric id with namespace 0
  // and identifier 6.
  type.SetNumeric(0, dataType);
  node->DataType(type);
  return node;
}

std::vector<std::string> CompilerTest::Targets(const uasdk::IntrusivePtr_t<uasdk::INode_t>& node,
                                               uint32_t referenceType, bool forward)
{
  uasdk::IntrusiveList_t<uasdk::INode_t> targets;
  uasdk::AddressSpaceUtilities_t::GetTargets(node, mgr->addressSpace, referenceType, forward, targets);
  std::vector<std::string> texts;
  for (const auto& target : targets)
    texts.push_back(NodeIdText(*target->NodeId()));
  return texts;
}

std::string NodeIdText(const uasdk::NodeId_t& id) { return uasdk::ValueCodec_t::Encode(id); }
