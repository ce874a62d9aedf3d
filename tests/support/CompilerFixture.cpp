#include "support/CompilerSupport.h"

#include "uasdk/ValueCodec_t.h"

#include <filesystem>
#include <unistd.h>
#include <vector>
#include <fstream>
#include <sstream>

const std::string kUA = "http://opcfoundation.org/UA/";
const std::string kUser = "urn:orva:test:plant";

void CompilerTest::SetUp()
{
  holder = std::make_unique<ModelDesign>("");
  mgr = std::make_unique<SdkNodesetMgr>(holder);
  ASSERT_EQ("", mgr->Import("nodeset/Opc.Ua.NodeSet2.xml"));
  uint16_t index = 0;
  ASSERT_TRUE(mgr->addressSpace->AddNamespaceUri(kUser, index).IsGood());
  ASSERT_EQ(1, index);
  mgr->namespaceMap[kUser] = 1;
  NamespaceTable table;
  table.Namespace().push_back(Namespace(kUA));
  table.Namespace().push_back(Namespace(kUser));
  holder->Namespaces(table);
  holder->TargetNamespace(kUser);
  compiler = std::make_unique<CompilerVerozeva>(holder, mgr->addressSpace, mgr->namespaceMap);
}

void CompilerTest::TearDown() { OPCUtils::NAMESPACE_EXTENSIONS.clear(); }

uasdk::NodeId_t CompilerTest::UserId(const std::string& id)
{
  uasdk::NodeId_t nodeId;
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

std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::string& path, const std::string& content)
{
  std::ofstream(path, std::ios::binary) << content;
}

namespace {
// The folders a test process made go with it when its tests end.
std::vector<std::filesystem::path>& MadeFolders()
{
  static std::vector<std::filesystem::path> folders;
  return folders;
}

class TempFolderCleanup : public testing::Environment
{
public:
  void TearDown() override
  {
    std::error_code ignored;
    for (const auto& folder : MadeFolders())
      std::filesystem::remove_all(folder, ignored);
  }
};
testing::Environment* const kCleanup = testing::AddGlobalTestEnvironment(new TempFolderCleanup);
} // namespace

std::string TempFolder(const std::string& name)
{
  // Each test process has folders of its own: tests of one suite run side by side.
  const std::filesystem::path folder =
    std::filesystem::path(testing::TempDir()) / ("orva_compiler_" + std::to_string(getpid()) + "_" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  MadeFolders().push_back(folder);
  return folder.string();
}
