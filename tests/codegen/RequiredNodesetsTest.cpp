// The listed nodesets a project requires, in load order: over every installed nodeset (each one's
// requirements come before it, each once, the base left out), a few known chains, and small
// hand-made lists for cycles, the project's own model and old files without models.
#include "codegen/GeneratedProject.h"
#include "codegen/generators/RequiredNodesets.h"

#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, std::string> InstalledMap()
{
  std::map<std::string, std::string> list;
  for (const auto& entry : testfiles::InstalledList())
    list[entry.first] = entry.second;
  return list;
}

// A nodeset head: its namespace table and one model with its requirements (no Models element when
// the model URI is empty).
std::string Nodeset(const std::vector<std::string>& uris, const std::string& model,
                    const std::vector<std::string>& required)
{
  std::string text = "<?xml version=\"1.0\"?>\n<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">"
                     "<NamespaceUris>";
  for (const std::string& uri : uris)
    text += "<Uri>" + uri + "</Uri>";
  text += "</NamespaceUris>";
  if (!model.empty())
  {
    text += "<Models><Model ModelUri=\"" + model + "\">";
    for (const std::string& uri : required)
      text += "<RequiredModel ModelUri=\"" + uri + "\"/>";
    text += "</Model></Models>";
  }
  return text + "<UAObject NodeId=\"ns=1;i=1\" BrowseName=\"1:X\"><DisplayName>X</DisplayName></UAObject></UANodeSet>";
}

} // namespace

// Every installed nodeset as the project: the listed models it requires, directly or through
// others, are all there, each once, each after the ones it requires; the base and the project's
// own model are not.
TEST(RequiredNodesets, EveryInstalledNodesetInDependencyOrder)
{
  LogCapture log;
  const std::map<std::string, std::string> list = InstalledMap();
  const std::string base = list.at(OPCUtils::OPCUA_NAMESPACE_URI);
  size_t withRequirements = 0;
  for (const auto& entry : list)
  {
    if (entry.first == OPCUtils::OPCUA_NAMESPACE_URI)
      continue;
    const std::string path = testfiles::NodesetPath(entry.second);
    const std::vector<std::string> files = RequiredNodesets(path, list, testfiles::NodesetFolder()).Files();
    withRequirements += files.empty() ? 0 : 1;
    std::vector<std::string> sorted = files;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.end(), std::adjacent_find(sorted.begin(), sorted.end())) << entry.second;
    EXPECT_EQ(files.end(), std::find(files.begin(), files.end(), base)) << entry.second;
    EXPECT_EQ(files.end(), std::find(files.begin(), files.end(), entry.second)) << entry.second;
    // What each file in the order and the project require stands before it.
    auto expectBefore = [&](const std::string& file, const std::string& model, size_t position) {
      for (const std::string& uri : RequiredNodesets::RequiredModels(testfiles::NodesetPath(file), model))
      {
        if (uri == OPCUtils::OPCUA_NAMESPACE_URI || uri == entry.first || list.count(uri) == 0 ||
            list.at(uri) == entry.second)
          continue;
        const auto at = std::find(files.begin(), files.end(), list.at(uri));
        EXPECT_LT(static_cast<size_t>(at - files.begin()), position)
          << entry.second << ": " << file << " needs " << uri;
      }
    };
    expectBefore(entry.second, entry.first, files.size());
    for (size_t i = 0; i < files.size(); ++i)
    {
      const auto model = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.second == files[i]; });
      ASSERT_NE(list.end(), model);
      expectBefore(files[i], model->first, i);
    }
  }
  EXPECT_GT(withRequirements, 20u);
}

TEST(RequiredNodesets, KnownChains)
{
  LogCapture log;
  struct Case
  {
    const char* project;
    std::vector<std::string> files;
  };
  const Case cases[] = {
    {"Opc.Ua.Di.NodeSet2.xml", {}},
    {"Opc.Ua.IA.NodeSet2.xml", {"Opc.Ua.Di.NodeSet2.xml"}},
    {"Opc.Ua.Machinery.NodeSet2.xml", {"Opc.Ua.Di.NodeSet2.xml", "Opc.Ua.IA.NodeSet2.xml"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.files, RequiredNodesets(testfiles::NodesetPath(c.project)).Files()) << c.project;
}

// Hand-made lists: a cycle between listed models ends; a listed model that requires the project's
// own model back does not bring in the listed copy; a file without models requires the namespaces
// of its table; unlisted models and the base are skipped.
TEST(RequiredNodesets, CyclesOwnModelAndOldFiles)
{
  LogCapture log;
  testfiles::ScratchFolder folder("required_nodesets");
  folder.Write("A.xml", Nodeset({"urn:a"}, "urn:a", {OPCUtils::OPCUA_NAMESPACE_URI, "urn:b", "urn:unlisted"}));
  folder.Write("B.xml", Nodeset({"urn:b"}, "urn:b", {"urn:a", "urn:p"}));
  folder.Write("Old.xml", Nodeset({"urn:old", "urn:b"}, "", {}));
  folder.Write("P.xml", Nodeset({"urn:p"}, "urn:p", {}));
  const std::map<std::string, std::string> list = {{OPCUtils::OPCUA_NAMESPACE_URI, "Opc.Ua.NodeSet2.xml"},
                                                   {"urn:a", "A.xml"},
                                                   {"urn:b", "B.xml"},
                                                   {"urn:old", "Old.xml"},
                                                   {"urn:p", "P.xml"}};
  struct Case
  {
    std::string project;
    std::vector<std::string> files;
  };
  const Case cases[] = {
    {Nodeset({"urn:p", "urn:a"}, "urn:p", {"urn:a"}), {"B.xml", "A.xml"}},
    {Nodeset({"urn:p"}, "urn:p", {"urn:old"}), {"A.xml", "B.xml", "Old.xml"}},
    {Nodeset({"urn:user", "urn:old"}, "", {}), {"A.xml", "P.xml", "B.xml", "Old.xml"}},
    {Nodeset({"urn:p"}, "urn:p", {OPCUtils::OPCUA_NAMESPACE_URI, "urn:unlisted"}), {}},
  };
  for (const Case& c : cases)
  {
    const std::string project = folder.Write("project.xml", c.project);
    EXPECT_EQ(c.files, RequiredNodesets(project, list, folder.Path()).Files()) << c.project;
  }
}

// The copy: the project file as "project_nodeset.xml" and the required files under their names,
// and the load order with the project last; a listed file that is missing fails the copy and is
// left out of the order, the others are still copied.
TEST(RequiredNodesets, CopyIntoTheOutput)
{
  LogCapture log;
  testfiles::ScratchFolder folder("required_nodesets_copy");
  const std::string machinery = testfiles::NodesetPath("Opc.Ua.Machinery.NodeSet2.xml");
  const std::string output = testfiles::NewScratchFolder("required_nodesets_out");
  ASSERT_TRUE(RequiredNodesets(machinery).CopyInto(output, "Caller"));
  EXPECT_EQ((std::vector<std::string>{"Opc.Ua.Di.NodeSet2.xml", "Opc.Ua.IA.NodeSet2.xml", "project_nodeset.xml"}),
            generated::NodesetLoadOrder(output));
  EXPECT_EQ((std::vector<std::string>{"Opc.Ua.Di.NodeSet2.xml", "Opc.Ua.IA.NodeSet2.xml", "nodesets_load_order.txt",
                                      "project_nodeset.xml"}),
            generated::FilesIn(output));
  EXPECT_EQ(testfiles::ReadFile(machinery), testfiles::ReadFile(output + "/project_nodeset.xml"));
  EXPECT_EQ(testfiles::ReadFile(testfiles::NodesetPath("Opc.Ua.IA.NodeSet2.xml")),
            testfiles::ReadFile(output + "/Opc.Ua.IA.NodeSet2.xml"));

  folder.Write("A.xml", Nodeset({"urn:a"}, "urn:a", {"urn:gone"}));
  const std::string project = folder.Write("project.xml", Nodeset({"urn:p"}, "urn:p", {"urn:a"}));
  const std::map<std::string, std::string> list = {{"urn:a", "A.xml"}, {"urn:gone", "Gone.xml"}};
  const std::string second = testfiles::NewScratchFolder("required_nodesets_out2");
  EXPECT_FALSE(RequiredNodesets(project, list, folder.Path()).CopyInto(second, "Caller"));
  EXPECT_TRUE(log.Has("Caller Failed to copy:"));
  EXPECT_EQ((std::vector<std::string>{"A.xml", "nodesets_load_order.txt", "project_nodeset.xml"}),
            generated::FilesIn(second));
  EXPECT_EQ((std::vector<std::string>{"A.xml", "project_nodeset.xml"}), generated::NodesetLoadOrder(second));
}
