// What an open or an added nodeset loaded although it does not fit: required models that are
// missing or older than required, and the nodes the reader could not link. Small nodesets with
// a nodeset list of their own.
#include "nodeset/DazozuzoDivozozOzu.h"
#include "support/LogCapture.h"
#include "support/BaseSpace.h"
#include "support/NodesetDocuments.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

using namespace nodesetfiles;
using testfiles::ScratchFolder;

namespace {

const std::string kBase = "http://opcfoundation.org/UA/";

std::string ModelWith(const std::string& uri, const std::string& version, const std::string& required)
{
  return "    <Model ModelUri=\"" + uri + "\" Version=\"" + version + "\">" + required + "</Model>\n";
}

std::string Requires(const std::string& uri, const std::string& version)
{
  return "<RequiredModel ModelUri=\"" + uri + "\" Version=\"" + version + "\"/>";
}

const std::string kObject = "  <UAObject NodeId=\"ns=1;i=1\" BrowseName=\"1:O\"><DisplayName>O</DisplayName>"
                            "<References><Reference ReferenceType=\"i=35\" IsForward=\"false\">i=85</Reference>"
                            "<Reference ReferenceType=\"i=40\">i=61</Reference></References></UAObject>\n";

class OpenWarnings : public ::testing::Test
{
protected:
  void SetUp() override
  {
    manager.SetNodesetFolder(folder.Path());
    // urn:dep is listed, in version 1.2.0.
    WriteMiniList(folder, {{"urn:dep", "Dep.xml"}});
    folder.Write("Dep.xml", Nodeset({"urn:dep"}, ModelWith("urn:dep", "1.2.0", Requires(kBase, "")), ""));
  }

  bool wxReady = (EnsureWxBase(), true);
  ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
  std::unique_ptr<ModelDesign> model;
  DazozuzoDivozozOzu manager{model};
  LogCapture log;
};

} // namespace

// Open and AddNamespaceFile tell the same: the required models that are neither loaded nor
// listed, those loaded in an older version than required, and what the reader could not link.
TEST_F(OpenWarnings, MissingAndOlderModelsAndUnlinkedNodesAreTold)
{
  struct Case
  {
    const char* name;
    std::string required; // RequiredModel elements of the file's model
    std::string nodes;
    std::vector<std::string> warnings; // "FILE" stands for the file's path
  };
  const Case cases[] = {
    {"nothing doubtful", Requires(kBase, "") + Requires("urn:dep", "1.2"), kObject, {}},
    {"a model neither loaded nor listed",
     Requires(kBase, "") + Requires("urn:dep", "1.2") + Requires("urn:absent", "2.0"),
     kObject,
     {"The model urn:absent (version 2.0) required by urn:needs is missing: neither loaded nor listed in "
      "nodesets.cfg."}},
    {"a model loaded in an older version",
     Requires("urn:dep", "1.10"),
     kObject,
     {"The model urn:dep required by urn:needs in version 1.10 is loaded in the older version 1.2.0."}},
    {"a node that cannot be linked",
     Requires(kBase, "") + Requires("urn:dep", "1.2"),
     "  <UAObject NodeId=\"ns=1;i=1\" BrowseName=\"1:O\"><DisplayName>O</DisplayName><References>"
     "<Reference ReferenceType=\"i=35\">ns=1;i=99</Reference></References></UAObject>\n",
     {"FILE:19:"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const std::string path =
      folder.Write("Needs.xml", Nodeset({"urn:needs", "urn:dep"}, ModelWith("urn:needs", "1.0", c.required), c.nodes));
    for (const bool added : {false, true})
    {
      SCOPED_TRACE(added ? "AddNamespaceFile" : "Open");
      if (added)
      {
        ASSERT_TRUE(manager.OpenOPCUAOnly());
        ASSERT_TRUE(manager.AddNamespaceFile(path.c_str()));
      }
      else
      {
        ASSERT_TRUE(manager.Open(path.c_str())) << manager.LastError();
      }
      const std::vector<std::string> warnings = manager.LastWarnings();
      ASSERT_EQ(c.warnings.size(), warnings.size()) << ::testing::PrintToString(warnings);
      for (size_t i = 0; i < warnings.size(); ++i)
      {
        std::string expected = c.warnings[i];
        if (expected.compare(0, 4, "FILE") == 0)
        {
          expected.replace(0, 4, path);
          EXPECT_EQ(0u, warnings[i].find(expected)) << warnings[i];
          EXPECT_NE(std::string::npos, warnings[i].find("a node neither in the file nor in the address space"));
        }
        else
        {
          EXPECT_EQ(expected, warnings[i]);
        }
      }
      // Each open starts afresh; a failed one has nothing to tell.
      ASSERT_FALSE(manager.Open(folder.Write("Bad.xml", "<UANodeSet>").c_str()));
      EXPECT_TRUE(manager.LastWarnings().empty());
    }
  }
}
