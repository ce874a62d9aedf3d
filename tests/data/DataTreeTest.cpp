// The data tree installed beside the program: every nodeset the list names is there and is the
// model the list says it is.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string ProgramFolder()
{
  std::vector<char> buf(4096);
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0)
    return ".";
  std::string path(buf.data(), static_cast<size_t>(n));
  return path.substr(0, path.find_last_of('/'));
}

std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ListEntry
{
  std::string uri;
  std::string file;
};

std::vector<ListEntry> ReadNodesetList()
{
  std::vector<ListEntry> entries;
  std::ifstream in(ProgramFolder() + "/nodeset/nodesets.cfg");
  std::string line;
  while (std::getline(in, line))
  {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty())
      continue;
    const size_t comma = line.find(',');
    if (comma == std::string::npos)
    {
      ADD_FAILURE() << "line without a comma: " << line;
      continue;
    }
    entries.push_back({line.substr(0, comma), line.substr(comma + 1)});
  }
  return entries;
}

} // namespace

TEST(DataTree, SchemaBesideTheProgram)
{
  const std::string xsd = ReadFile(ProgramFolder() + "/opc_with_namespace.xsd");
  EXPECT_NE(std::string::npos, xsd.find("name=\"ModelDesign\""));
}

TEST(DataTree, NodesetListNamesInstalledModels)
{
  const std::vector<ListEntry> entries = ReadNodesetList();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ("http://opcfoundation.org/UA/", entries.front().uri);
  EXPECT_EQ("Opc.Ua.NodeSet2.xml", entries.front().file);

  std::set<std::string> uris;
  for (const ListEntry& e : entries)
  {
    SCOPED_TRACE(e.file);
    EXPECT_TRUE(uris.insert(e.uri).second) << "listed twice: " << e.uri;
    const std::string xml = ReadFile(ProgramFolder() + "/nodeset/" + e.file);
    ASSERT_FALSE(xml.empty()) << "not installed";
    // The file's own model, not merely a namespace it mentions.
    const size_t model = xml.find("<Model ");
    ASSERT_NE(std::string::npos, model);
    const size_t end = xml.find('>', model);
    EXPECT_NE(std::string::npos, xml.substr(model, end - model).find("ModelUri=\"" + e.uri + "\""));
  }
}
