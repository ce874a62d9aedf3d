// The data tree installed beside the program: every nodeset the list names is there and is the
// model the list says it is.
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

using testfiles::ProgramFolder;
using testfiles::ReadFile;

namespace {

// One line of nodesets.cfg: the namespace URI before the first comma and the nodeset file name
// after it.
struct ListEntry
{
  std::string uri;
  std::string file;
};

// A missing or unreadable list gives an empty vector, because getline fails at once. A line
// without a comma is reported as a test failure and skipped rather than stopping the read.
std::vector<ListEntry> ReadNodesetList()
{
  std::vector<ListEntry> entries;
  std::ifstream in(testfiles::NodesetPath("nodesets.cfg"));
  std::string line;
  while (std::getline(in, line))
  {
    // Strips a trailing carriage return so that a list saved with CRLF line ends parses the same
    // as one with LF.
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
    // Only the first comma splits the line, so any later comma stays part of the file name.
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
  // The base nodeset must be listed first.
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ("http://opcfoundation.org/UA/", entries.front().uri);
  EXPECT_EQ("Opc.Ua.NodeSet2.xml", entries.front().file);

  std::set<std::string> uris;
  for (const ListEntry& e : entries)
  {
    SCOPED_TRACE(e.file);
    // insert reports false for a URI already in the set, so a namespace listed twice fails here.
    EXPECT_TRUE(uris.insert(e.uri).second) << "listed twice: " << e.uri;
    const std::string xml = ReadFile(testfiles::NodesetPath(e.file));
    ASSERT_FALSE(xml.empty()) << "not installed";
    // The file's own model, not merely a namespace it mentions.
    const size_t model = xml.find("<Model ");
    ASSERT_NE(std::string::npos, model);
    const size_t end = xml.find('>', model);
    // The search covers only the text of the Model start tag, from "<Model " up to its '>'. A
    // ModelUri inside a RequiredModel element further on does not count.
    EXPECT_NE(std::string::npos, xml.substr(model, end - model).find("ModelUri=\"" + e.uri + "\""));
  }
}
