// Open of the base nodeset alone and of the longest chain of the nodeset list (Woodworking with
// DI, IA, Machinery, ISA95 job control and Machinery Jobs), then the decompiler's Convert, beside
// the bare import of the same files into an address space. Convert should cost no more than the
// import and grow with the number of nodes, not with its square.
//   nodeset_manager_bench [repetitions]
#include "nodeset/DazozuzoDivozozOzu.h"
#include "nodeset/IDecompiler.h"

#include "nodesetio/StdFile_t.h"
#include "nodesetio/XmlNodesetIO_t.h"

#include "uasdk/IServerCore_t.h"

#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The best time of f; setup runs before each repetition, outside the time.
template <typename Setup, typename F>
double BestOf(int repetitions, Setup setup, F f)
{
  double best = 1e30;
  for (int i = 0; i < repetitions; ++i)
  {
    setup();
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, Seconds(std::chrono::steady_clock::now() - t0));
  }
  return best;
}

template <typename F>
double BestOf(int repetitions, F f)
{
  return BestOf(
    repetitions, [] {}, f);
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

struct Phases
{
  double bareImport = 0;
  double open = 0;
  double convert = 0;
  uint32_t nodes = 0;
  size_t modelTypes = 0;
};

Phases Measure(const char* label, const std::string& file, int repetitions, ImportRecorder& recorder)
{
  Phases phases;
  std::unique_ptr<ModelDesign> model;
  DazozuzoDivozozOzu manager(model);

  recorder.files.clear();
  phases.open = BestOf(repetitions, [&] {
    recorder.files.clear();
    const bool opened = file.empty() ? manager.OpenOPCUAOnly() : manager.Open(file.c_str());
    if (!opened)
    {
      std::fprintf(stderr, "%s: the open failed\n", label);
      std::exit(1);
    }
  });
  const std::vector<std::string> imported = recorder.files;
  phases.nodes = manager.GetAddressSpace()->NodeCount();

  // Convert fills a fresh model each time, as after every open; the open replaces the model
  // before its import, so freeing the previous one is not part of the convert.
  phases.convert = BestOf(
    repetitions, [&] { model.reset(new ModelDesign("")); }, [&] { manager.GetDecompiler()->Convert(); });
  phases.modelTypes = model->ObjectType().size() + model->VariableType().size() + model->DataType().size() +
                      model->ReferenceType().size();

  // The same files, imported bare in the same order.
  phases.bareImport = BestOf(repetitions, [&] {
    uasdk::Status_t status;
    auto space = uasdk::IServerCore_t::CreateAddressSpace(status);
    uasdk::IntrusivePtr_t<uasdk::XmlNodesetIO_t> io(new uasdk::XmlNodesetIO_t());
    for (const std::string& path : imported)
    {
      uasdk::StdFile_t in;
      in.Initialise(false, path);
      io->Import(in, *space);
    }
  });

  std::printf("%-28s files %zu  nodes %7u  bare import %8.3f s  open %8.3f s  convert %8.3f s  "
              "convert/import %5.2f  convert per node %6.2f us\n",
              label, imported.size(), phases.nodes, phases.bareImport, phases.open, phases.convert,
              phases.convert / phases.bareImport, 1e6 * phases.convert / phases.nodes);
  return phases;
}

} // namespace

int main(int argc, char** argv)
{
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  wxInitializer initializer;
  auto* recorder = new ImportRecorder();
  delete wxLog::SetActiveTarget(recorder);

  std::unique_ptr<ModelDesign> unused;
  const std::string folder = DazozuzoDivozozOzu(unused).GetNodesetFolder();

  const Phases base = Measure("base nodeset alone", "", repetitions, *recorder);
  const Phases chain =
    Measure("Woodworking chain", folder + "/Opc.Ua.Woodworking.NodeSet2.xml", repetitions, *recorder);

  const double growth = (chain.convert / chain.nodes) / (base.convert / base.nodes);
  std::printf("convert time per node, chain against base: %.2f (1 is linear)\n", growth);
  return 0;
}
