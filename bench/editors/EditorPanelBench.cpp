// Binding and filling the editor panels one node after another, as fast arrow-key selection in
// the tree does: for every object type and variable type of the base nodeset and of a large
// companion nodeset (opened as the project with every nodeset it requires), the panel's Init and
// PopulateData. Reports the time per bind (mean, median, 95th percentile, worst) and the slowest
// nodes, once with the log switched off and once with every log line formatted and written to a
// stream, as the program's log file gets them.
//   xvfb-run -a editor_panel_bench [companion nodeset file] [rounds]   (run from build*/bin)
// The instance panel is bound the same way to every child object, variable and property that those
// types declare.
#include "editors/panels/wxPanelInstance.h"
#include "editors/panels/wxPanelType.h"

#include "support/EditorProject.h"
#include "tree/OPCUtils.h"

#include "support/GuiBench.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
// One node to bind, the kind the main window would pass for it and whether it is the user's
// (found by the main window before it binds the panel).
double ThreadCpuMs()
{
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <class Design>
struct Subject
{
  Design* node;
  NodeType kind;
  bool editable;
};

template <class Design>
void Measure(const std::string& what, const std::vector<Subject<Design>>& subjects, int rounds,
             const std::function<void(const Subject<Design>&)>& bind)
{
  std::vector<std::pair<double, const Design*>> times;
  std::vector<double> cpuTimes;
  times.reserve(subjects.size() * static_cast<size_t>(rounds));
  for (int round = 0; round < rounds; ++round)
    for (const Subject<Design>& subject : subjects)
    {
      const double cpuStart = ThreadCpuMs();
      const auto start = std::chrono::steady_clock::now();
      bind(subject);
      const auto stop = std::chrono::steady_clock::now();
      cpuTimes.push_back(ThreadCpuMs() - cpuStart);
      times.push_back({std::chrono::duration<double, std::milli>(stop - start).count(), subject.node});
    }
  if (times.empty())
    return;
  std::sort(cpuTimes.begin(), cpuTimes.end());
  std::sort(times.begin(), times.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  double total = 0;
  for (const auto& time : times)
    total += time.first;
  const auto at = [&](double q) {
    return times[std::min(times.size() - 1, static_cast<size_t>(q * static_cast<double>(times.size())))].first;
  };
  std::printf("%-28s %6zu binds  mean %.3f ms  median %.3f ms  p95 %.3f ms  worst %.3f ms\n", what.c_str(),
              times.size(), total / static_cast<double>(times.size()), at(0.5), at(0.95), times.back().first);
  std::printf("%-28s CPU time of the thread: median %.3f ms  p95 %.3f ms (a loaded machine stretches the wall time)\n",
              "", cpuTimes[cpuTimes.size() / 2], cpuTimes[std::min(cpuTimes.size() - 1, cpuTimes.size() * 95 / 100)]);
  std::printf("%-28s slowest:", "");
  for (size_t i = 0; i < 3 && i < times.size(); ++i)
  {
    const auto& slow = times[times.size() - 1 - i];
    std::printf(" %s %.3f ms;", OPCUtils::GetString(slow.second->BrowseName()).c_str(), slow.first);
  }
  std::printf("\n");
}

void RunPanels(EditorProject& project, int rounds, const std::string& logging)
{
  ModelDesign* model = project.Model();
  std::vector<Subject<TypeDesign>> types;
  for (auto& type : model->ObjectType())
    types.push_back({&type, NodeTypeObjectType, OPCUtils::IsUserNodeOwner(&type, model)});
  for (auto& type : model->VariableType())
    types.push_back({&type, NodeTypeVariableType, OPCUtils::IsUserNodeOwner(&type, model)});

  wxPanelType* typePanel = new wxPanelType(project.Frame(), wxID_ANY);
  project.Frame()->Layout();
  Measure<TypeDesign>("type panel, " + logging, types, rounds, [&](const Subject<TypeDesign>& subject) {
    typePanel->Init(project.Manager(), subject.node, model, wxTreeItemId(), nullptr, subject.editable, true, false);
    typePanel->PopulateData(subject.kind);
  });
  typePanel->Destroy();

  // The instances those types declare: their child objects, variables and properties.
  std::vector<Subject<InstanceDesign>> instances;
  for (const Subject<TypeDesign>& type : types)
  {
    if (!type.node->Children().present())
      continue;
    for (auto& child : type.node->Children()->Object())
      instances.push_back({&child, NodeTypeChildObject, type.editable});
    for (auto& child : type.node->Children()->Variable())
      instances.push_back({&child, NodeTypeChildVariable, type.editable});
    for (auto& child : type.node->Children()->Property())
      instances.push_back({&child, NodeTypeChildProperty, type.editable});
  }
  int counter = 100000;
  wxPanelInstance* instancePanel = new wxPanelInstance(project.Frame(), wxID_ANY);
  project.Frame()->Layout();
  Measure<InstanceDesign>("instance panel, " + logging, instances, rounds, [&](const Subject<InstanceDesign>& subject) {
    instancePanel->Init(&counter, project.Manager(), subject.node, model, wxTreeItemId(), nullptr, subject.editable,
                        subject.kind, true, false, false, false);
    instancePanel->PopulateData(subject.kind);
  });
  instancePanel->Destroy();
  wxTheApp->ProcessPendingEvents();
}
} // namespace

int main(int argc, char** argv)
{
  const std::string companion = argc > 1 ? argv[1] : "Opc.Ua.MachineTool.NodeSet2.xml";
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  if (!benchsupport::StartToolkit(argv))
    return 2;
  {
    wxLog::EnableLogging(false);
    EditorProject project(companion);
    if (!project.Ok())
    {
      std::fprintf(stderr, "cannot open %s as the project (run from the program folder)\n", companion.c_str());
      return 1;
    }
    std::printf("%s with what it requires: %zu object types, %zu variable types; %d rounds\n", companion.c_str(),
                project.Model()->ObjectType().size(), project.Model()->VariableType().size(), rounds);
    project.Frame()->Show();

    RunPanels(project, rounds, "log off");

    std::ofstream logStream("/dev/null");
    wxLog::EnableLogging(true);
    wxLog* previous = wxLog::SetActiveTarget(new wxLogStream(&logStream));
    RunPanels(project, rounds, "log written");
    delete wxLog::SetActiveTarget(previous);
    wxLog::EnableLogging(false);
  }
  wxTheApp->ProcessPendingEvents();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
