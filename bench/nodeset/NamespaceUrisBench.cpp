// Opening a file whose namespace table is long, as the main window opens it: the nodeset
// manager's Open, the decompiler's Convert, the model tree filled into a hidden frame and the
// extension pass; beside it the nodeset reader alone importing the file after the base nodeset. Each file lists that many namespace URIs (the first its own model's) and holds
// an object in its first and in its last namespace, so the namespace map is needed in full.
// 65,534 URIs is the most the address space takes beside the base namespace; 65,535 (the most a
// file can number) is refused, and the time until the refusal is what counts there.
// A count written "m<n>" is a file of n URIs each described by a <Model> of its own (each model
// requiring the base model and the first one): what many models cost, beside many URIs.
//   xvfb-run -a namespace_uris_bench [repetitions] [URI count | m<model count> ...]   (from the program folder)
#include "nodeset/DazozuzoDivozozOzu.h"
#include "nodeset/IDecompiler.h"
#include "tree/ModelTree.h"
#include "tree/OPCUtils.h"

#include "nodesetio/StdFile_t.h"
#include "nodesetio/XmlNodesetIO_t.h"

#include "uasdk/IServerCore_t.h"

#include "support/GuiBench.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Counts the log lines and drops them: the program writes each to its log file, which costs
// about as much as forming it.
class CountingLog : public wxLog
{
public:
  size_t lines = 0;

protected:
  void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++lines; }
};

std::string WriteFile(size_t uris, bool models, const std::string& folder)
{
  const std::string path =
    folder + (models ? "/orva-bench-models-" : "/orva-bench-uris-") + std::to_string(uris) + ".NodeSet2.xml";
  if (std::filesystem::exists(path))
    return path;
  const std::string tmp = path + ".part";
  std::ofstream out(tmp);
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">\n <NamespaceUris>\n";
  for (size_t i = 1; i <= uris; ++i)
    out << "  <Uri>urn:orva-bench:uris:" << i << "</Uri>\n";
  out << " </NamespaceUris>\n <Models>\n";
  for (size_t i = 1; i <= (models ? uris : 1); ++i)
  {
    out << "  <Model ModelUri=\"urn:orva-bench:uris:" << i
        << "\" Version=\"1.0.0\" PublicationDate=\"2024-01-01T00:00:00Z\">"
           "<RequiredModel ModelUri=\"http://opcfoundation.org/UA/\"/>";
    if (i > 1)
      out << "<RequiredModel ModelUri=\"urn:orva-bench:uris:1\"/>";
    out << "</Model>\n";
  }
  out << " </Models>\n";
  for (size_t ns : {size_t(1), uris})
    out << " <UAObject NodeId=\"ns=" << ns << ";i=5001\" BrowseName=\"" << ns << ":Machine" << ns
        << "\"><DisplayName>Machine" << ns
        << "</DisplayName><References><Reference ReferenceType=\"i=40\">i=58</Reference>"
           "<Reference ReferenceType=\"i=35\" IsForward=\"false\">i=85</Reference></References>"
           "<Extensions><Extension><Note xmlns=\"urn:orva-bench\">kept</Note></Extension></Extensions></UAObject>\n";
  out << "</UANodeSet>\n";
  out.close();
  std::filesystem::rename(tmp, path);
  return path;
}

struct Times
{
  double bare = 1e30;
  double open = 1e30;
  double convert = 1e30;
  double fill = 1e30;
  double extensions = 1e30;
};

void Run(size_t uris, bool models, int repetitions, const std::string& folder, const std::string& base,
         CountingLog& log, wxFrame* frame)
{
  const std::string path = WriteFile(uris, models, folder);
  const char* kind = models ? "models" : "URIs  ";
  Times best;
  bool opened = false;
  bool read = false;
  std::string reason;
  size_t mapped = 0;
  size_t logLines = 0;
  for (int i = 0; i < repetitions; ++i)
  {
    {
      uasdk::Status_t status;
      auto space = uasdk::IServerCore_t::CreateAddressSpace(status);
      uasdk::IntrusivePtr_t<uasdk::XmlNodesetIO_t> io(new uasdk::XmlNodesetIO_t());
      uasdk::StdFile_t baseFile;
      baseFile.Initialise(false, base);
      io->Import(baseFile, *space);
      uasdk::StdFile_t file;
      file.Initialise(false, path);
      const auto t0 = std::chrono::steady_clock::now();
      read = io->Import(file, *space).IsGood();
      best.bare = std::min(best.bare, Seconds(std::chrono::steady_clock::now() - t0));
    }

    std::unique_ptr<ModelDesign> model;
    auto manager = std::make_shared<DazozuzoDivozozOzu>(model);
    if (!manager->OpenOPCUAOnly())
    {
      std::fprintf(stderr, "the base nodeset did not open\n");
      std::exit(1);
    }
    log.lines = 0;
    auto t0 = std::chrono::steady_clock::now();
    opened = manager->Open(path.c_str());
    best.open = std::min(best.open, Seconds(std::chrono::steady_clock::now() - t0));
    reason = manager->LastError();
    mapped = manager->namespaceMap.size();
    if (opened)
    {
      wxTreeCtrl* tree =
        new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 600), wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
      t0 = std::chrono::steady_clock::now();
      manager->GetDecompiler()->Convert();
      best.convert = std::min(best.convert, Seconds(std::chrono::steady_clock::now() - t0));
      auto modelTree = std::make_unique<ModelTree>(tree);
      t0 = std::chrono::steady_clock::now();
      modelTree->CreateTree(manager, model.get(), true, true, nullptr, 0x7f, false);
      best.fill = std::min(best.fill, Seconds(std::chrono::steady_clock::now() - t0));
      t0 = std::chrono::steady_clock::now();
      manager->ReadXMLExtensions(path.c_str(), modelTree.get());
      best.extensions = std::min(best.extensions, Seconds(std::chrono::steady_clock::now() - t0));
      modelTree.reset();
      tree->Destroy();
    }
    logLines = log.lines;
  }
  if (opened)
    std::printf("%6zu %s reader %s %6.3f s | opened   Open %6.3f s  Convert %6.3f s  tree %6.3f s  extensions "
                "%6.3f s  whole %6.3f s  (%zu URIs mapped, %zu log lines)\n",
                uris, kind, read ? "read   " : "refused", best.bare, best.open, best.convert, best.fill,
                best.extensions, best.open + best.convert + best.fill + best.extensions, mapped, logLines);
  else
    std::printf("%6zu %s reader %s %6.3f s | refused  Open %6.3f s  (%s; %zu log lines)\n", uris, kind,
                read ? "read   " : "refused", best.bare, best.open, reason.c_str(), logLines);
  std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
  int repetitions = 3;
  // (count, described by models of their own)
  std::vector<std::pair<size_t, bool>> counts;
  for (int i = 1; i < argc; ++i)
  {
    if (i == 1)
      repetitions = std::max(1, std::atoi(argv[i]));
    else if (argv[i][0] == 'm')
      counts.emplace_back(std::strtoul(argv[i] + 1, nullptr, 10), true);
    else
      counts.emplace_back(std::strtoul(argv[i], nullptr, 10), false);
  }
  if (counts.empty())
    counts = {{1000, false}, {4000, false}, {16000, false}, {65534, false}, {65535, false},
              {1000, true},  {4000, true},  {16000, true},  {65534, true},  {65535, true}};
  if (!benchsupport::StartToolkit(argv))
    return 2;
  auto* log = new CountingLog();
  delete wxLog::SetActiveTarget(log);
  {
    std::error_code error;
    const std::string scratch = std::filesystem::temp_directory_path(error).string();
    std::unique_ptr<ModelDesign> unused;
    DazozuzoDivozozOzu lister(unused);
    const std::string base = lister.GetListedFilePath(lister.GetNodesetList(), OPCUtils::OPCUA_NAMESPACE_URI);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench"); // never shown
    for (const auto& [uris, models] : counts)
      Run(uris, models, repetitions, scratch, base, *log, frame);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
