// A whole C++ server generation run (the Verozeva templates) over the object types of the largest
// listed companion nodeset, opened as the user's project, and over synthetic models of 1,000 and
// 10,000 object types (each with a child object, variables, a property and a method with
// arguments, and children inherited from a base type). Reports files per second and the time per
// object type, which should stay flat as the model grows tenfold. Every file is written through a
// temporary file that is synced before it is renamed into place, so the wall time is mostly the disk's;
// the CPU time per object type is the generator's and the engine's own work.
//   codegen_bench [repetitions]
#include "codegen/generators/CodeGenVerozeva.h"
#include "codegen/generators/ModelWalk.h"
#include "nodeset/DazozuzoDivozozOzu.h"
#include "nodeset/IDecompiler.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kUA = "http://opcfoundation.org/UA/";
const std::string kUser = "urn:orvanta:bench:codegen";

// The run's log lines are formatted as in the editor and then dropped.
class DropLog : public wxLog
{
protected:
  void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override {}
};

template <class T>
T& Add(xsd::cxx::tree::sequence<T>& list, const std::string& id, const std::string& name)
{
  list.push_back(T());
  T& node = list.back();
  node.StringId(id);
  node.NodeIdType(1);
  node.BrowseName(name);
  node.SymbolicName(xml_schema::qname(kUser, name));
  node.WriteMaskStrBits(std::string(22, '0'));
  return node;
}

ListOfChildren& ChildrenOf(NodeDesign& node)
{
  if (!node.Children().present())
    node.Children(ListOfChildren());
  return *node.Children();
}

void AddVariable(ListOfChildren& children, const std::string& id, const std::string& name)
{
  VariableDesign& variable = Add(children.Variable(), id, name);
  OPCUtils::SetDataType(&variable, "11", kUA, NodeIdTypeNumeric);
  OPCUtils::SetTypeDef(&variable, "63", kUA, NodeIdTypeNumeric);
  variable.AccessLevelStrBits("000011");
}

// Object types T0..Tn-1; every fifth one is a base, the next four derive from it.
std::unique_ptr<ModelDesign> SyntheticModel(int types)
{
  auto model = std::make_unique<ModelDesign>("");
  NamespaceTable table;
  table.Namespace().push_back(Namespace(kUA));
  table.Namespace().push_back(Namespace(kUser));
  model->Namespaces(table);
  for (int t = 0; t < types; ++t)
  {
    const std::string id = "T" + std::to_string(t);
    ObjectTypeDesign& type = Add(model->ObjectType(), id, "Machine" + std::to_string(t) + "Type");
    if (t % 5 != 0)
      OPCUtils::SetBaseType(&type, "T" + std::to_string(t - t % 5), kUser, NodeIdTypeString);
    ListOfChildren& children = ChildrenOf(type);
    ObjectDesign& unit = Add(children.Object(), id + ".Unit", "Unit" + std::to_string(t));
    AddVariable(ChildrenOf(unit), id + ".Unit.State", "State");
    for (int v = 0; v < 3; ++v)
      AddVariable(children, id + ".V" + std::to_string(v), "Value" + std::to_string(v));
    PropertyDesign& property = Add(children.Property(), id + ".P", "SerialNumber");
    OPCUtils::SetDataType(&property, "12", kUA, NodeIdTypeNumeric);
    MethodDesign& method = Add(children.Method(), id + ".M", "Start");
    ListOfArguments arguments;
    for (const char* name : {"Speed", "Mode"})
    {
      Parameter argument;
      argument.Name(name);
      OPCUtils::SetDataType(&argument, "6", kUA, NodeIdTypeNumeric);
      arguments.Argument().push_back(argument);
    }
    method.InputArguments(arguments);
  }
  return model;
}

struct Result
{
  double seconds = 1e30;
  double cpuSeconds = 1e30; // user and system time of the process during the best run
  size_t files = 0;
  size_t userTypes = 0;
};

Result Measure(ModelDesign* model, const std::string& nodesetFile, int repetitions)
{
  Result result;
  const fs::path output = fs::temp_directory_path() / ("orva_codegen_bench_" + std::to_string(getpid()));
  for (int i = 0; i < repetitions; ++i)
  {
    fs::remove_all(output);
    fs::create_directories(output);
    const std::clock_t c0 = std::clock();
    const auto t0 = std::chrono::steady_clock::now();
    CodeGenVerozeva generator(output.string() + "/", "gen_template_vz_r410_5", model, nodesetFile);
    if (!generator.Run())
      std::fprintf(stderr, "the run reported a failure\n");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (seconds < result.seconds)
      result.cpuSeconds = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    result.seconds = std::min(result.seconds, seconds);
    result.files = static_cast<size_t>(std::distance(fs::directory_iterator(output), fs::directory_iterator()));
  }
  fs::remove_all(output);
  const ModelWalk walk(model);
  result.userTypes = walk.UserObjectTypes(VezavuvoDado::GetNodesetURIToFileMap()).size();
  return result;
}

void Report(const char* label, const Result& r)
{
  const double types = static_cast<double>(std::max<size_t>(1, r.userTypes));
  std::printf("%-30s %6zu object types %7zu files %8.3f s %7.0f files/s %7.3f ms per object type (CPU %7.3f ms)\n",
              label, r.userTypes, r.files, r.seconds, r.files / r.seconds, 1000.0 * r.seconds / types,
              1000.0 * r.cpuSeconds / types);
}

} // namespace

int main(int argc, char* argv[])
{
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  wxInitializer initializer;
  delete wxLog::SetActiveTarget(new DropLog);

  // The largest listed companion nodeset, opened as the user's project.
  const std::string folder = wxFileName(wxStandardPaths::Get().GetExecutablePath())
                               .GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR)
                               .utf8_string() +
                             "nodeset/";
  std::string largest;
  uintmax_t largestSize = 0;
  for (const auto& entry : VezavuvoDado::GetNodesetURIToFileMap())
  {
    if (entry.first == kUA)
      continue;
    std::error_code error;
    const uintmax_t size = fs::file_size(folder + entry.second, error);
    if (!error && size > largestSize)
    {
      largestSize = size;
      largest = folder + entry.second;
    }
  }
  {
    std::unique_ptr<ModelDesign> model;
    DazozuzoDivozozOzu manager(model);
    if (largest.empty() || !manager.Open(largest.c_str()) || !manager.GetDecompiler()->Convert())
    {
      std::fprintf(stderr, "cannot open %s\n", largest.c_str());
      return 1;
    }
    const std::string label = fs::path(largest).filename().string();
    Report(label.c_str(), Measure(model.get(), largest, repetitions));
  }

  const std::string nodesetFile = folder + "Opc.Ua.NodeSet2.xml"; // any file to copy
  for (int types : {1000, 10000})
  {
    const std::unique_ptr<ModelDesign> model = SyntheticModel(types);
    const std::string label = "synthetic " + std::to_string(types);
    Report(label.c_str(), Measure(model.get(), nodesetFile, types > 1000 ? 1 : repetitions));
  }
  return 0;
}
