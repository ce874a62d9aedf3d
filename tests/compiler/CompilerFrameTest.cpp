// The compiler frame: its message log, the reference helper, the guarded all-nodes export and the
// fatal end of a failed step.
#include "support/CompilerFixture.h"
#include "support/LogCapture.h"
#include "tree/VezavuvoDado.h"

#include "uasdk/IServerCore_t.h"

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using namespace testfiles;
using namespace uasdk;

TEST_F(CompilerTest, FreshCompilerHasAnEmptyLog)
{
  EXPECT_EQ("", compiler->GetLog().str());
  ICompiler& base = *compiler;
  EXPECT_EQ(&compiler->GetLog(), &base.GetLog()); // the log itself, not a copy
}

TEST_F(CompilerTest, CreateReferenceGoesFromTheSecondNodeToTheFirst)
{
  Status_t status;
  auto type = mgr->addressSpace->CreateObjectType(UserId("PumpType"), status);
  ASSERT_TRUE(status.IsGood());
  LogCapture log;
  EXPECT_TRUE(compiler->CreateReference(45, "PumpType", 1, NodeIdTypeString, "58", 0, NodeIdTypeNumeric));
  EXPECT_TRUE(log.Has("CompilerVerozeva::CreateReference SUCCESSFUL!!"));
  EXPECT_EQ(std::vector<std::string>{"i=58"}, Targets(type, 45, false));
  const auto baseObjectType = Find("i=58");
  const auto subtypes = Targets(baseObjectType, 45);
  EXPECT_NE(subtypes.end(), std::find(subtypes.begin(), subtypes.end(), "ns=1;s=PumpType"));
}

TEST_F(CompilerTest, CreateReferenceWithoutSecondNodeOrWithAMissingNode)
{
  auto pump = NewObject("Pump");
  const uint32_t before = pump->ReferencesCount();
  {
    LogCapture log;
    // No parent: nothing to link, and that is no failure.
    EXPECT_TRUE(compiler->CreateReference(47, "Pump", 1, NodeIdTypeString, "", -1, NodeIdTypeNotSet));
    EXPECT_TRUE(log.Has("CompilerVerozeva::CreateReference SUCCESSFUL!!"));
    EXPECT_EQ(before, pump->ReferencesCount());
  }
  struct Case
  {
    std::string first;
    int firstNs;
    std::string second;
    int secondNs;
  } cases[] = {
    {"Missing", 1, "85", 0},   // first node absent
    {"Missing", 1, "", -1},    // absent even without a second node
    {"Pump", 1, "Missing", 1}, // second node absent
    {"Pump", 7, "85", 0},      // namespace index the space lacks
  };
  for (const Case& c : cases)
  {
    LogCapture log;
    EXPECT_FALSE(compiler->CreateReference(35, c.first, c.firstNs, NodeIdTypeString, c.second, c.secondNs,
                                           c.second == "85" ? NodeIdTypeNumeric : NodeIdTypeString))
      << c.first << " " << c.second;
    EXPECT_TRUE(log.Has("CompilerVerozeva::CreateReference FAILED!!"));
  }
  EXPECT_EQ(before, pump->ReferencesCount());
}

TEST_F(CompilerTest, CompilerFollowsTheManagersCurrentAddressSpace)
{
  // The manager replaces its address space (a new file opened): the compiler works on the new one.
  auto old = mgr->addressSpace;
  Status_t status;
  mgr->addressSpace = IServerCore_t::CreateAddressSpace(status);
  NodeId_t id;
  id.SetNumeric(0, 58);
  mgr->addressSpace->CreateObjectType(id, status);
  EXPECT_FALSE(
    compiler->CreateReference(45, "58", 0, NodeIdTypeNumeric, "58", 0, NodeIdTypeNumeric)); // no HasSubtype type
  EXPECT_FALSE(compiler->CreateReference(45, "PumpType", 1, NodeIdTypeString, "58", 0, NodeIdTypeNumeric));
  mgr->addressSpace = old;
  Status_t created;
  old->CreateObjectType(UserId("PumpType"), created);
  EXPECT_TRUE(compiler->CreateReference(45, "PumpType", 1, NodeIdTypeString, "58", 0, NodeIdTypeNumeric));
}

TEST_F(CompilerTest, AllNodesExportThroughTheGuard)
{
  const std::string folder = NewScratchFolder("allnodes");
  const std::string path = folder + "/orva_all_nodes.xml";
  NewObject("Pump");
  const auto mapBefore = mgr->namespaceMap;
  {
    LogCapture log;
    EXPECT_TRUE(compiler->SaveNodesetAllNodesToExternal(path.c_str()));
    EXPECT_TRUE(log.Has("ICompiler::SaveNodesetAllNodesToExternal() end - retval:1"));
  }
  const std::string text = ReadFile(path);
  EXPECT_NE(std::string::npos, text.find("NodeId=\"i=58\"")); // namespace 0 is written
  EXPECT_NE(std::string::npos, text.find("s=Pump\""));        // and the user's nodes
  EXPECT_NE(std::string::npos, text.find("xmlns:uax=\"http://opcfoundation.org/UA/2008/02/Types.xsd\""));
  EXPECT_EQ(mapBefore, mgr->namespaceMap);

  // A raised error (no path to write to) becomes false.
  LogCapture log;
  EXPECT_FALSE(compiler->SaveNodesetAllNodesToExternal(""));
  EXPECT_TRUE(log.Has("ICompiler::SaveNodesetAllNodesToExternal error catched..Bailing out."));
  // A folder that does not exist: the export answers false.
  log.Clear();
  EXPECT_FALSE(compiler->SaveNodesetAllNodesToExternal((folder + "/missing/x.xml").c_str()));
  EXPECT_TRUE(log.Has("ICompiler::SaveNodesetAllNodesToExternal() end - retval:0"));
}

TEST(PrivateTempDirectory, CreatedPrivateAndRefusedWhenPlanted)
{
  const std::string base = NewScratchFolder("tmpdir");
  const char* previous = std::getenv("TMPDIR");
  const std::string saved = previous ? previous : "";
  setenv("TMPDIR", base.c_str(), 1);
  const std::string expected = base + "/orva-" + std::to_string(getuid());

  std::string directory, error;
  ASSERT_TRUE(OPCUtils::GetPrivateTempDirectory(directory, error)) << error;
  EXPECT_EQ(expected, directory);
  struct stat info;
  ASSERT_EQ(0, lstat(directory.c_str(), &info));
  EXPECT_EQ(0700u, info.st_mode & 0777u);
  EXPECT_TRUE(OPCUtils::GetPrivateTempDirectory(directory, error)); // existing and sound: used again

  // Somebody else's plants: a link, a plain file, a directory open to others.
  std::filesystem::remove_all(expected);
  std::filesystem::create_directory(base + "/elsewhere");
  std::filesystem::create_directory_symlink(base + "/elsewhere", expected);
  directory.clear();
  EXPECT_FALSE(OPCUtils::GetPrivateTempDirectory(directory, error));
  EXPECT_EQ("", directory);
  EXPECT_NE(std::string::npos, error.find("link"));
  std::filesystem::remove(expected);
  WriteFile(expected, "x");
  EXPECT_FALSE(OPCUtils::GetPrivateTempDirectory(directory, error));
  std::filesystem::remove(expected);
  std::filesystem::create_directory(expected);
  chmod(expected.c_str(), 0777);
  EXPECT_FALSE(OPCUtils::GetPrivateTempDirectory(directory, error));
  EXPECT_NE(std::string::npos, error.find("other users"));
  if (getuid() == 0)
  {
    // Another user's private directory is not ours to use.
    chmod(expected.c_str(), 0700);
    ASSERT_EQ(0, chown(expected.c_str(), 65534, 65534));
    EXPECT_FALSE(OPCUtils::GetPrivateTempDirectory(directory, error));
    EXPECT_NE(std::string::npos, error.find("another user"));
  }

  if (previous)
    setenv("TMPDIR", saved.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

// The fatal end of a failed step logs its line and raises exactly that text.
TEST(VezavuvoDadoRaiseFatal, LogsTheLineAndRaisesTheSameText)
{
  const struct
  {
    const char* text;
    uasdk::Status_t status;
    std::string line;
  } cases[] = {
    {"CompilerVerozeva::SaveToFile no address space", uasdk::Status_t(uasdk::OpcUa_BadInvalidArgument),
     "Error: CompilerVerozeva::SaveToFile no address space result:" +
       std::to_string(static_cast<int32_t>(uasdk::OpcUa_BadInvalidArgument))},
    {"CompilerVerozeva::CreateNode Pumpe \xC3\xBC", uasdk::Status_t(uasdk::OpcUa_Good),
     "CompilerVerozeva::CreateNode Pumpe \xC3\xBC result:0"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.line);
    LogCapture log;
    std::string raised;
    try
    {
      VezavuvoDado::RaiseFatal(wxString::FromUTF8(c.text), c.status);
    }
    catch (const std::string& text)
    {
      raised = text;
    }
    EXPECT_EQ(c.line, raised);
    EXPECT_EQ(std::vector<std::string>{c.line}, log.lines);
  }
}
