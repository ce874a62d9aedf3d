// The extension pass that runs after every open and save: the streaming read of a nodeset file's
// Extensions elements, beside a parse of the same file into a DOM as a whole (what reading them
// through a DOM costs before a single element is looked at). Synthetic files of objects with a
// variable each, once without extensions and once with an Extensions element on every node.
//   extension_read_bench [largest number of nodes]      (best of three runs each)
#include "nodeset/NodesetExtensionsReader.h"

#include "xml/SafeXml.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Writes `objects` objects with one variable each, so the file holds objects*2 nodes, and that
// count goes into the name. For example, 5000 objects gives synthetic_10000.xml or
// synthetic_10000_extensions.xml.
std::string WriteSynthetic(const fs::path& folder, int objects, bool withExtensions)
{
  const fs::path path =
    folder / ("synthetic_" + std::to_string(objects * 2) + (withExtensions ? "_extensions" : "") + ".xml");
  std::ofstream out(path);
  // The header always carries one file-level Extensions element, so even the file without per-node
  // extensions has something for the reader to keep.
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\" "
         "xmlns:uax=\"http://opcfoundation.org/UA/2008/02/Types.xsd\">\n"
         "<NamespaceUris><Uri>urn:orva:bench:extensions</Uri></NamespaceUris>\n"
         "<Extensions><Extension><orva:Project xmlns:orva=\"urn:orva:bench\" Name=\"plant\"/></Extension>"
         "</Extensions>\n";
  for (int i = 0; i < objects; ++i)
  {
    // Objects take the even ids from 10000 and each variable takes the next odd one, so ids never
    // collide: i=3 gives object 10006 and variable 10007.
    const int object = 10000 + 2 * i;
    // The same Extensions text is appended to both the object and its variable, so every node
    // carries one. The &amp; entity makes the reader decode an entity in each text.
    const std::string extensions = withExtensions ? "<Extensions><Extension><orva:Note xmlns:orva=\"urn:orva:bench\" "
                                                    "Key=\"" +
                                                      std::to_string(i) +
                                                      "\">note &amp; more</orva:Note></Extension>"
                                                      "</Extensions>"
                                                  : "";
    out << "<UAObject NodeId=\"ns=1;i=" << object << "\" BrowseName=\"1:Machine" << i << "\"><DisplayName>Machine" << i
        << "</DisplayName><References><Reference ReferenceType=\"i=40\">i=58</Reference>"
           "<Reference ReferenceType=\"i=35\" IsForward=\"false\">i=85</Reference>"
           "<Reference ReferenceType=\"i=47\">ns=1;i="
        << object + 1 << "</Reference></References>" << extensions << "</UAObject>\n"
        << "<UAVariable NodeId=\"ns=1;i=" << object + 1 << "\" BrowseName=\"1:Speed\" ParentNodeId=\"ns=1;i=" << object
        << "\" DataType=\"i=11\"><DisplayName>Speed</DisplayName><References>"
           "<Reference ReferenceType=\"i=40\">i=63</Reference></References><Value><uax:Double>"
        << i << ".5</uax:Double></Value>" << extensions << "</UAVariable>\n";
  }
  out << "</UANodeSet>\n";
  return path.string();
}

// Runs f three times and returns the shortest wall time in seconds. The 1e30 start means the first
// run always sets the value.
template <typename F>
double Best(F f)
{
  double best = 1e30;
  for (int run = 0; run < 3; ++run)
  {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

void Measure(const std::string& path, long nodes, bool withExtensions)
{
  size_t kept = 0;
  // kept ends up holding the count from the last of the three runs. A failed read is printed but
  // still timed.
  const double stream = Best([&] {
    NodesetExtensionsReader reader;
    if (!reader.ReadFile(path))
      std::fprintf(stderr, "%s\n", reader.Error().c_str());
    kept = reader.NodeElements().size();
  });
  // The parsed document is dropped unused, because only the cost of building it is compared.
  const double dom = Best([&] {
    orvaxml::SafeDomParser parser;
    if (!parser.ParseFile(path))
      std::fprintf(stderr, "%s\n", parser.Error().c_str());
  });
  std::printf("%8ld nodes %-16s %6.1f MB  streamed %7.3f s (%zu texts)  whole DOM %7.3f s  %5.1fx\n", nodes,
              withExtensions ? "with extensions" : "without", static_cast<double>(fs::file_size(path)) / 1e6, stream,
              kept, dom, dom / stream);
  std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
  // A count below 1000 is raised to 1000, and sizes then go 10000, 100000 and so on up to it. Any
  // count under 10000 therefore runs no size at all.
  const int largest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
  // The process id in the folder name keeps runs going at the same time from sharing files.
  const fs::path scratch = fs::temp_directory_path() / ("orva_extension_bench_" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  for (int nodes = 10000; nodes <= largest; nodes *= 10)
  {
    for (bool withExtensions : {false, true})
    {
      // Half as many objects as nodes, because each object brings a variable: 100000 nodes means
      // 50000 objects.
      const std::string path = WriteSynthetic(scratch, nodes / 2, withExtensions);
      Measure(path, nodes, withExtensions);
      // Each file is deleted right after it is measured, so only one synthetic file sits in the
      // scratch folder at a time.
      fs::remove(path);
    }
  }
  fs::remove_all(scratch);
  return 0;
}
