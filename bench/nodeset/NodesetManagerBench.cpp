// The whole open a user waits for, step by step: the nodeset manager's Open, the decompiler's
// Convert and the model tree filled into a hidden frame, beside the bare import of the same files
// into an address space. Cases: the base nodeset alone, the Woodworking chain (DI, IA, Machinery,
// ISA95 job control, Machinery Jobs) and synthetic models the bench writes itself (objects with
// variables, a property and a method, nearly all of them in one folder that writes both sides of
// its references).
// Each step is timed (best of the repetitions) and its peak memory taken on its first run: the
// process's resident peak while the step ran, and how far it rose over what was resident before.
//   xvfb-run -a nodeset_manager_bench [repetitions] [--million] [--only=TEXT] [--dump=FOLDER]
// (from the program folder). --million adds the synthetic model of 1,000,000 nodes (minutes and
// several GB); --only runs the cases whose label holds the text; --dump writes each case's model
// document as its ostream text into the folder (to compare the model before and after a change).
#include "nodeset/DazozuzoDivozozOzu.h"
#include "nodeset/IDecompiler.h"
#include "tree/ModelTree.h"

#include "nodesetio/StdFile_t.h"
#include "nodesetio/XmlNodesetIO_t.h"

#include "uasdk/IServerCore_t.h"

#include "support/GuiBench.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/treectrl.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Resident memory of the process now and at its peak since the last reset, in MB.
double StatusMb(const char* key)
{
  std::ifstream in("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(key);
  while (std::getline(in, line))
    if (line.compare(0, length, key) == 0)
      return std::atof(line.c_str() + length) / 1024.0;
  return 0;
}

// Hands freed memory back to the system, so that what is resident is what is in use.
void Purge()
{
  using MallCtl = int (*)(const char*, void*, size_t*, void*, size_t);
  static const auto mallctl = reinterpret_cast<MallCtl>(dlsym(RTLD_DEFAULT, "mallctl"));
  if (mallctl)
    mallctl("arena.4096.purge", nullptr, nullptr, nullptr, 0);
}

// What the allocator has handed out and not taken back, in bytes (0 without jemalloc).
size_t Allocated()
{
  using MallCtl = int (*)(const char*, void*, size_t*, void*, size_t);
  static const auto mallctl = reinterpret_cast<MallCtl>(dlsym(RTLD_DEFAULT, "mallctl"));
  if (!mallctl)
    return 0;
  uint64_t epoch = 1;
  size_t size = sizeof(epoch);
  mallctl("epoch", &epoch, &size, &epoch, size);
  size_t allocated = 0;
  size = sizeof(allocated);
  mallctl("stats.allocated", &allocated, &size, nullptr, 0);
  return allocated;
}

// The references the model document holds (the larger part of it: four names each).
size_t CountReferences(NodeDesign& node)
{
  size_t count = node.References().present() ? node.References()->Reference().size() : 0;
  if (node.Children().present())
  {
    ListOfChildren& children = *node.Children();
    for (auto& child : children.Object())
      count += CountReferences(child);
    for (auto& child : children.Variable())
      count += CountReferences(child);
    for (auto& child : children.Property())
      count += CountReferences(child);
    for (auto& child : children.Method())
      count += CountReferences(child);
  }
  return count;
}

size_t CountReferences(ModelDesign& model)
{
  size_t count = 0;
  for (auto& node : model.ObjectType())
    count += CountReferences(node);
  for (auto& node : model.VariableType())
    count += CountReferences(node);
  for (auto& node : model.DataType())
    count += CountReferences(node);
  for (auto& node : model.ReferenceType())
    count += CountReferences(node);
  for (auto& node : model.Object())
    count += CountReferences(node);
  for (auto& node : model.Variable())
    count += CountReferences(node);
  for (auto& node : model.Method())
    count += CountReferences(node);
  return count;
}

void ResetPeak()
{
  Purge();
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

struct Step
{
  double seconds = 1e30;
  double peakMb = 0; // the process's resident peak during the step's first run
  double riseMb = 0; // that peak over what was resident before it
};

// Runs f once with its memory watched, then again until the repetitions are done; setup runs
// before each repetition, outside the time and the memory.
template <typename Setup, typename F>
Step Measure(int repetitions, Setup setup, F f)
{
  Step step;
  for (int i = 0; i < repetitions; ++i)
  {
    setup();
    double before = 0;
    if (i == 0)
    {
      ResetPeak();
      before = StatusMb("VmRSS:");
    }
    const auto t0 = std::chrono::steady_clock::now();
    f();
    step.seconds = std::min(step.seconds, Seconds(std::chrono::steady_clock::now() - t0));
    if (i == 0)
    {
      step.peakMb = StatusMb("VmHWM:");
      step.riseMb = step.peakMb - before;
    }
  }
  return step;
}

// Keeps only the names of the files the manager imports, in order; every other line is dropped.
class ImportRecorder : public wxLog
{
public:
  std::vector<std::string> files;

protected:
  void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
  {
    static const std::string prefix = "DazozuzoDivozozOzu::OpenStandaloneFile() filename:";
    const std::string line = message.utf8_string();
    if (line.compare(0, prefix.size(), prefix) == 0)
      files.push_back(line.substr(prefix.size()));
  }
};

// A model of about that many nodes: objects of five nodes each (the object, two variables, a
// property and a method), all but a few in one folder below Objects. Both sides of every
// reference are written, as exporters do.
std::string WriteSyntheticModel(size_t nodes, const std::string& folder)
{
  const std::string path = folder + "/orva-bench-" + std::to_string(nodes) + ".NodeSet2.xml";
  if (std::filesystem::exists(path))
    return path;
  const std::string tmp = path + ".part";
  std::ofstream out(tmp);
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">\n"
         " <NamespaceUris><Uri>http://example.org/OrvaBench/</Uri></NamespaceUris>\n"
         " <Models><Model ModelUri=\"http://example.org/OrvaBench/\" Version=\"1.0.0\" "
         "PublicationDate=\"2024-01-01T00:00:00Z\"><RequiredModel ModelUri=\"http://opcfoundation.org/UA/\" "
         "Version=\"1.04.10\" PublicationDate=\"2021-09-15T00:00:00Z\"/></Model></Models>\n"
         " <Aliases><Alias Alias=\"Double\">i=11</Alias><Alias Alias=\"String\">i=12</Alias>"
         "<Alias Alias=\"Organizes\">i=35</Alias><Alias Alias=\"HasTypeDefinition\">i=40</Alias>"
         "<Alias Alias=\"HasProperty\">i=46</Alias><Alias Alias=\"HasComponent\">i=47</Alias></Aliases>\n";
  const size_t objects = std::max<size_t>(1, nodes / 5);
  const size_t inSmallFolder = std::min<size_t>(objects / 10, 100);
  const auto id = [](size_t n) { return "ns=1;i=" + std::to_string(n); };
  // Folders 1 (large) and 2 (small); object k has ids 10 + 5k ... 14 + 5k.
  for (int f = 1; f <= 2; ++f)
  {
    out << " <UAObject NodeId=\"" << id(f) << "\" BrowseName=\"1:" << (f == 1 ? "Machines" : "Spares")
        << "\"><DisplayName>" << (f == 1 ? "Machines" : "Spares")
        << "</DisplayName><References><Reference ReferenceType=\"HasTypeDefinition\">i=61</Reference>"
           "<Reference ReferenceType=\"Organizes\" IsForward=\"false\">i=85</Reference>";
    for (size_t k = 0; k < objects; ++k)
      if ((k < inSmallFolder) == (f == 2))
        out << "<Reference ReferenceType=\"Organizes\">" << id(10 + 5 * k) << "</Reference>";
    out << "</References></UAObject>\n";
  }
  for (size_t k = 0; k < objects; ++k)
  {
    const size_t o = 10 + 5 * k;
    const std::string name = "Machine" + std::to_string(k);
    out << " <UAObject NodeId=\"" << id(o) << "\" BrowseName=\"1:" << name << "\"><DisplayName>" << name
        << "</DisplayName><Description>Machine number " << k
        << "</Description><References><Reference ReferenceType=\"HasTypeDefinition\">i=58</Reference>"
           "<Reference ReferenceType=\"Organizes\" IsForward=\"false\">"
        << id(k < inSmallFolder ? 2 : 1) << "</Reference><Reference ReferenceType=\"HasComponent\">" << id(o + 1)
        << "</Reference><Reference ReferenceType=\"HasComponent\">" << id(o + 2)
        << "</Reference><Reference ReferenceType=\"HasProperty\">" << id(o + 3)
        << "</Reference><Reference ReferenceType=\"HasComponent\">" << id(o + 4)
        << "</Reference></References></UAObject>\n";
    const char* variables[] = {"Speed", "Temperature"};
    for (int v = 0; v < 2; ++v)
      out << " <UAVariable NodeId=\"" << id(o + 1 + v) << "\" BrowseName=\"1:" << variables[v] << "\" ParentNodeId=\""
          << id(o) << "\" DataType=\"Double\" AccessLevel=\"3\"><DisplayName>" << variables[v]
          << "</DisplayName><References><Reference ReferenceType=\"HasTypeDefinition\">i=63</Reference>"
             "<Reference ReferenceType=\"HasComponent\" IsForward=\"false\">"
          << id(o) << "</Reference></References><Value><Double xmlns=\"http://opcfoundation.org/UA/2008/02/Types.xsd\">"
          << k % 100 << ".5</Double></Value></UAVariable>\n";
    out << " <UAVariable NodeId=\"" << id(o + 3) << "\" BrowseName=\"1:SerialNumber\" ParentNodeId=\"" << id(o)
        << "\" DataType=\"String\"><DisplayName>SerialNumber</DisplayName><References>"
           "<Reference ReferenceType=\"HasTypeDefinition\">i=68</Reference>"
           "<Reference ReferenceType=\"HasProperty\" IsForward=\"false\">"
        << id(o)
        << "</Reference></References><Value><String xmlns=\"http://opcfoundation.org/UA/2008/02/Types.xsd\">SN-" << k
        << "</String></Value></UAVariable>\n";
    out << " <UAMethod NodeId=\"" << id(o + 4) << "\" BrowseName=\"1:Start\" ParentNodeId=\"" << id(o)
        << "\"><DisplayName>Start</DisplayName><References><Reference ReferenceType=\"HasComponent\" "
           "IsForward=\"false\">"
        << id(o) << "</Reference></References></UAMethod>\n";
  }
  out << "</UANodeSet>\n";
  out.close();
  std::filesystem::rename(tmp, path);
  return path;
}

struct Case
{
  std::string label;
  std::string file; // empty: the base nodeset alone
};

void Run(const Case& c, int repetitions, ImportRecorder& recorder, wxFrame* frame, const std::string& dump)
{
  std::unique_ptr<ModelDesign> model;
  std::shared_ptr<DazozuzoDivozozOzu> manager;

  // The open first, as a user meets it: Open, Convert, the tree, each kept for the next. Each
  // repetition opens with a fresh manager: dropping the previous address space is not timed.
  const Step open = Measure(
    repetitions,
    [&] {
      recorder.files.clear();
      manager = std::make_shared<DazozuzoDivozozOzu>(model);
    },
    [&] {
      const bool opened = c.file.empty() ? manager->OpenOPCUAOnly() : manager->Open(c.file.c_str());
      if (!opened)
      {
        std::fprintf(stderr, "%s: the open failed: %s\n", c.label.c_str(), manager->LastError().c_str());
        std::exit(1);
      }
    });
  const std::vector<std::string> imported = recorder.files;
  const uint32_t nodes = manager->GetAddressSpace()->NodeCount();

  // Convert fills a fresh model each time, as after every open; the tree goes first, as the
  // program drops it before the model it shows.
  wxTreeCtrl* tree =
    new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 600), wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
  std::unique_ptr<ModelTree> modelTree;
  size_t modelBytes = 0;
  const Step convert = Measure(
    repetitions,
    [&] {
      modelTree.reset();
      tree->DeleteAllItems();
      model.reset(new ModelDesign(""));
      modelBytes = Allocated();
    },
    [&] { manager->GetDecompiler()->Convert(); });
  modelBytes = Allocated() - modelBytes;
  const size_t references = CountReferences(*model);
  if (!dump.empty())
  {
    std::string name = c.label;
    std::replace(name.begin(), name.end(), ' ', '-');
    std::ofstream out(dump + "/" + name + ".txt");
    out << *model << "\n";
  }

  const Step fill = Measure(
    repetitions,
    [&] {
      tree->DeleteAllItems();
      modelTree.reset(new ModelTree(tree));
    },
    [&] { modelTree->CreateTree(manager, model.get(), true, true, nullptr, 0x7f, false); });
  const unsigned items = tree->GetCount();
  const double held = StatusMb("VmRSS:");

  modelTree.reset();
  tree->Destroy();
  model.reset(new ModelDesign(""));
  manager.reset();
  Purge();

  // The same files, imported bare in the same order, after the open is gone.
  uasdk::IntrusivePtr_t<uasdk::IAddressSpace_t> space;
  const Step bare = Measure(
    repetitions, [&] { space.reset(); },
    [&] {
      uasdk::Status_t status;
      space = uasdk::IServerCore_t::CreateAddressSpace(status);
      uasdk::IntrusivePtr_t<uasdk::XmlNodesetIO_t> io(new uasdk::XmlNodesetIO_t());
      for (const std::string& path : imported)
      {
        uasdk::StdFile_t in;
        in.Initialise(false, path);
        io->Import(in, *space);
      }
    });
  space.reset();

  const double whole = open.seconds + convert.seconds + fill.seconds;
  const double perNode = 1e6 / nodes;
  std::printf("\n%s: %zu files, %u nodes, %u tree items\n", c.label.c_str(), imported.size(), nodes, items);
  std::printf("  %-12s %9s %10s %10s %10s %12s\n", "step", "s", "us/node", "peak MB", "rise MB", "rise KB/node");
  const auto row = [&](const char* name, const Step& s) {
    std::printf("  %-12s %9.3f %10.2f %10.0f %10.0f %12.2f\n", name, s.seconds, s.seconds * perNode, s.peakMb, s.riseMb,
                s.riseMb * 1024.0 / nodes);
  };
  row("bare import", bare);
  row("Open", open);
  row("Convert", convert);
  row("tree fill", fill);
  std::printf("  model document: %.1f KB held per node, %zu references (%.1f per node)\n", modelBytes / 1024.0 / nodes,
              references, double(references) / nodes);
  std::printf("  whole open %.3f s (%.2f us/node) = %.2f x the bare import; resident after the open %.0f MB\n", whole,
              whole * perNode, whole / bare.seconds, held);
}

} // namespace

int main(int argc, char** argv)
{
  int repetitions = 3;
  bool million = false;
  std::string only;
  std::string dump;
  for (int i = 1; i < argc; ++i)
  {
    if (std::strcmp(argv[i], "--million") == 0)
      million = true;
    else if (std::strncmp(argv[i], "--only=", 7) == 0)
      only = argv[i] + 7;
    else if (std::strncmp(argv[i], "--dump=", 7) == 0)
      dump = argv[i] + 7;
    else
      repetitions = std::max(1, std::atoi(argv[i]));
  }
  if (!benchsupport::StartToolkit(argv))
    return 2;
  auto* recorder = new ImportRecorder();
  delete wxLog::SetActiveTarget(recorder);
  {
    std::unique_ptr<ModelDesign> unused;
    const std::string folder = DazozuzoDivozozOzu(unused).GetNodesetFolder();
    std::error_code error;
    const std::string scratch = std::filesystem::temp_directory_path(error).string();

    std::vector<Case> cases = {{"base nodeset alone", ""},
                               {"Woodworking chain", folder + "/Opc.Ua.Woodworking.NodeSet2.xml"}};
    std::vector<size_t> sizes = {10000, 100000};
    if (million)
      sizes.push_back(1000000);
    for (size_t n : sizes)
      cases.push_back({"synthetic " + std::to_string(n) + " nodes", WriteSyntheticModel(n, scratch)});

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench"); // never shown
    for (const Case& c : cases)
    {
      if (!only.empty() && c.label.find(only) == std::string::npos)
        continue;
      // The largest model is measured once.
      Run(c, c.label.find("1000000") != std::string::npos ? 1 : repetitions, *recorder, frame, dump);
      std::fflush(stdout);
    }
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
