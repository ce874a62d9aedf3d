// Import of the base nodeset beside a bare SAX parse of the same file (the floor any reader
// stands on), export of everything imported, and the memory the import takes.
//   nodesetio_bench [path to Opc.Ua.NodeSet2.xml] [repetitions, 9 by default]
#include "xml/SafeXml.h"
#include "xml/XmlRecordReader.h"
#include "nodesetio/XmlNodesetIO_t.h"

#include "uasdk/IServerCore_t.h"

#include <xercesc/sax2/DefaultHandler.hpp>

#include <algorithm>
#include <chrono>
#include <dlfcn.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace uasdk;

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <typename F>
double Time(F f)
{
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return Seconds(std::chrono::steady_clock::now() - t0);
}

template <typename F>
double BestOf(int repetitions, F f)
{
  double best = 1e30;
  for (int i = 0; i < repetitions; ++i)
    best = std::min(best, Time(f));
  return best;
}

// A figure of /proc/self/status in KiB: "VmRSS" (resident now) or "VmHWM" (the most resident so far).
long StatusKiB(const char* name)
{
  std::ifstream status("/proc/self/status");
  const std::string key = std::string(name) + ":";
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0)
      return std::stol(line.substr(key.size()));
  return 0;
}

// The allocator the program runs with: the numbers depend on it.
std::string Allocator()
{
  using Mallctl = int (*)(const char*, void*, size_t*, void*, size_t);
  const auto mallctl = reinterpret_cast<Mallctl>(dlsym(RTLD_DEFAULT, "mallctl"));
  if (!mallctl)
    return "the C library's";
  const char* thp = nullptr;
  size_t size = sizeof thp;
  if (mallctl("opt.thp", &thp, &size, nullptr, 0) != 0 || !thp)
    return "jemalloc";
  return std::string("jemalloc (transparent huge pages: ") + thp + ")";
}

std::string ProgramFolder()
{
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  const std::string path(buf, n > 0 ? static_cast<size_t>(n) : 0);
  return path.substr(0, path.find_last_of('/'));
}

} // namespace

int main(int argc, char** argv)
{
  const std::string path = argc > 1 ? argv[1] : ProgramFolder() + "/nodeset/Opc.Ua.NodeSet2.xml";
  const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;

  // Memory first, before other runs leave freed memory behind for the allocator to reuse.
  Status_t s;
  const long before = StatusKiB("VmRSS");
  auto space = IServerCore_t::CreateAddressSpace(s);
  IntrusivePtr_t<XmlNodesetIO_t> io(new XmlNodesetIO_t());
  StdFile_t in;
  in.Initialise(false, path);
  io->Import(in, *space);
  const long held = StatusKiB("VmRSS") - before;
  const long peak = StatusKiB("VmHWM") - before;

  orvaxml::SafeSaxParser parser;
  xercesc::DefaultHandler empty;
  // The parse and the import are measured in turns, so that a busy moment of the machine does not
  // fall on one of them only; each keeps its best time.
  double bare = 1e30, import = 1e30;
  uint32_t nodes = 0;
  std::vector<IntrusivePtr_t<IAddressSpace_t>> imported; // freed after the timing
  for (int i = 0; i < repetitions; ++i)
  {
    bare = std::min(bare, Time([&] { parser.ParseFile(path, empty); }));
        import = std::min(import, Time([&] {
            Status_t s;
        auto space = IServerCore_t::CreateAddressSpace(s);
        imported.push_back(space);
        IntrusivePtr_t<XmlNodesetIO_t> io(new XmlNodesetIO_t());
        StdFile_t file;
        file.Initialise(false, path);
        if (io->Import(file, *space).IsBad())
        {
          std::fprintf(stderr, "import failed: %s\n", io->LastError().c_str());
          std::exit(1);
        }
        nodes = space->NodeCount();
  }));
}
imported.clear();

const double records = BestOf(repetitions, [&] {
  orvaxml::XmlRecordReader reader;
  reader.onRecord = [](std::unique_ptr<orvaxml::XmlNode>) {};
  reader.ReadFile(path);
});

IntrusiveList_t<INode_t> all;
space->GetAllNodesAsAList(all);
std::vector<IntrusivePtr_t<const INode_t>> list(all.begin(), all.end());
std::string text;
const double exportTime = BestOf(repetitions, [&] { io->ExportToText(list, *space, text); });

std::printf("file:                 %s\n", path.c_str());
std::printf("allocator:            %s\n", Allocator().c_str());
std::printf("nodes:                %u\n", nodes);
std::printf("bare SAX parse:       %.1f ms\n", bare * 1e3);
std::printf("read as records:      %.1f ms\n", records * 1e3);
std::printf("import:               %.1f ms\n", import * 1e3);
std::printf("import / bare parse:  %.2f (goal: at most 2)\n", import / bare);
std::printf("export (to memory):   %.1f ms, %zu bytes\n", exportTime * 1e3, text.size());
std::printf("memory held by the imported space: %.1f MiB (%.0f bytes per node)\n", held / 1024.0,
            nodes ? held * 1024.0 / nodes : 0.0);
std::printf("peak memory of the import:         %.1f MiB\n", peak / 1024.0);
return 0;
}
