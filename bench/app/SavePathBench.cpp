// The whole save path of the main window (save, extension pass, reopen, rebuild, reselect) against a
// plain open of the saved file, on the two largest companion projects (Woodworking, Ijt.Base) and on
// synthetic projects of 10,000 and 100,000 user nodes. Every message box is answered with OK.
//   xvfb-run -a save_path_bench [largest synthetic size]      (run from the program folder, build*/bin)
#include "app/wxFrameMain.h"
#include "tree/OPCUtils.h"

#include "support/GuiBench.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Answers every modal dialog (the open and save messages) with OK, without showing it.
class AnswerOK : public wxModalDialogHook
{
protected:
  int Enter(wxDialog*) override { return wxID_OK; }
  void Exit(wxDialog*) override {}
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <typename F>
double Time(F f)
{
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return Seconds(std::chrono::steady_clock::now() - t0);
}

// A project of one user namespace: objects in the Objects folder, each with a variable.
std::string WriteSynthetic(const fs::path& folder, int objects)
{
  const fs::path path = folder / ("synthetic_" + std::to_string(objects * 2) + ".xml");
  std::ofstream out(path);
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">\n"
         "<NamespaceUris><Uri>urn:orva:bench:save</Uri></NamespaceUris>\n"
         "<Models><Model ModelUri=\"urn:orva:bench:save\" Version=\"1.0.0\" "
         "PublicationDate=\"2026-01-01T00:00:00Z\"><RequiredModel ModelUri=\"http://opcfoundation.org/UA/\" "
         "Version=\"1.04\"/></Model></Models>\n"
         "<Aliases><Alias Alias=\"Double\">i=11</Alias><Alias Alias=\"Organizes\">i=35</Alias>"
         "<Alias Alias=\"HasComponent\">i=47</Alias><Alias Alias=\"HasTypeDefinition\">i=40</Alias></Aliases>\n";
  for (int i = 0; i < objects; ++i)
  {
    const int object = 10000 + 2 * i;
    const int variable = object + 1;
    out << "<UAObject NodeId=\"ns=1;i=" << object << "\" BrowseName=\"1:Machine" << i << "\"><DisplayName>Machine" << i
        << "</DisplayName><References><Reference ReferenceType=\"HasTypeDefinition\">i=58</Reference>"
           "<Reference ReferenceType=\"Organizes\" IsForward=\"false\">i=85</Reference>"
           "<Reference ReferenceType=\"HasComponent\">ns=1;i="
        << variable << "</Reference></References></UAObject>\n"
        << "<UAVariable NodeId=\"ns=1;i=" << variable << "\" BrowseName=\"1:Speed\" ParentNodeId=\"ns=1;i=" << object
        << "\" DataType=\"Double\"><DisplayName>Speed</DisplayName><References>"
           "<Reference ReferenceType=\"HasTypeDefinition\">i=63</Reference></References></UAVariable>\n";
  }
  out << "</UANodeSet>\n";
  return path.string();
}

// The node elements of a nodeset file: each carries the attribute NodeId.
long NodeElements(const fs::path& path)
{
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  long count = 0;
  for (size_t at = text.find(" NodeId=\""); at != std::string::npos; at = text.find(" NodeId=\"", at + 1))
    ++count;
  return count;
}

void Measure(wxFrameMain* frame, const std::string& label, const std::string& path, long nodes)
{
  double open = Time([&] { frame->OpenNodesetFile(path.c_str()); });
  if (frame->GetProjectFile() != path)
  {
    std::printf("%-34s could not be opened\n", label.c_str());
    return;
  }
  // The first node of the project is the one selected around the save.
  wxTreeCtrl* tree = frame->GetTreeCtrl();
  tree->SelectItem(tree->GetFirstVisibleItem());
  const double save = Time([&] { frame->SaveNodeset(false); });
  // A plain open of what was saved, for comparison.
  open = std::min(open, Time([&] { frame->OpenNodesetFile(path.c_str()); }));
  std::printf("%-34s %8ld nodes  open %8.3f s  save path %8.3f s  %7.2f us/node  save/open %5.2f\n", label.c_str(),
              nodes, open, save, save / static_cast<double>(nodes) * 1e6, save / open);
  std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
  const int largest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
  if (!benchsupport::StartToolkit(argv))
    return 2;
  AnswerOK answer;
  answer.Register();
  {
    const fs::path scratch = fs::temp_directory_path() / ("orva_save_bench_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    auto* frame = new wxFrameMain(nullptr);
    wxLog::EnableLogging(false);

    for (const char* name : {"Woodworking", "Ijt.Base"})
    {
      const std::string file = std::string("Opc.Ua.") + name + ".NodeSet2.xml";
      const fs::path companion = scratch / file;
      fs::copy_file("nodeset/" + file, companion, fs::copy_options::overwrite_existing);
      Measure(frame, std::string(name) + " (with its dependencies)", companion.string(), NodeElements(companion));
    }
    for (int nodes = 10000; nodes <= largest; nodes *= 10)
      Measure(frame, "synthetic", WriteSynthetic(scratch, nodes / 2), nodes);

    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    fs::remove_all(scratch);
  }
  answer.Unregister();
  wxEntryCleanup();
  return 0;
}
