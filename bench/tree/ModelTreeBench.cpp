// Building the model tree of the OPC UA base nodeset (about 5,500 nodes, every item asking whether
// its node is the user's), beside what reading the nodeset list once per item would cost.
//   xvfb-run -a model_tree_bench [repetitions]      (run from the program folder, build*/bin)
#include "support/FakeNodesetMgr.h"
#include "tree/ModelTree.h"
#include "support/NodesetModelBuilder.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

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
#include <memory>

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <typename F>
double BestOf(int repetitions, F f)
{
  double best = 1e30;
  for (int i = 0; i < repetitions; ++i)
  {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, Seconds(std::chrono::steady_clock::now() - t0));
  }
  return best;
}

} // namespace

int main(int argc, char** argv)
{
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  if (!benchsupport::StartToolkit(argv))
    return 2;
  wxLog::EnableLogging(false); // the tree's log lines would dominate the timing
  {
    std::unique_ptr<ModelDesign> model;
    auto mgr = std::make_shared<FakeNodesetMgr>(model);
    if (!BuildModelFromNodeset("nodeset/Opc.Ua.NodeSet2.xml", model, *mgr))
    {
      std::fprintf(stderr, "cannot read nodeset/Opc.Ua.NodeSet2.xml (run from the program folder)\n");
      return 1;
    }
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    wxTreeCtrl* tree =
      new wxTreeCtrl(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 600), wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT);
    ModelTree modelTree(tree);

    const double build =
      BestOf(repetitions, [&] { modelTree.CreateTree(mgr, model.get(), true, true, nullptr, 0x7f, false); });
    const unsigned items = tree->GetCount();
    const double listRead = BestOf(repetitions * 20, [] { VezavuvoDado::GetNodesetURIToFileMap(); });

    std::printf("types: %zu data, %zu object, %zu variable, %zu reference; objects: %zu\n", model->DataType().size(),
                model->ObjectType().size(), model->VariableType().size(), model->ReferenceType().size(),
                model->Object().size());
    std::printf("CreateTree, mask 0x7f with children and references: %.1f ms for %u items (best of %d)\n", build * 1e3,
                items, repetitions);
    std::printf("one read of the nodeset list: %.3f ms; once per item it would add %.0f ms\n", listRead * 1e3,
                listRead * 1e3 * items);
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
