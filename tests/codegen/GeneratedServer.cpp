#include "codegen/GeneratedServer.h"

#include "codegen/GeneratedProject.h"

#include "support/TestFiles.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace generated {

namespace {

std::string Quote(const std::string& text) { return "'" + text + "'"; }

std::string Flags()
{
  return std::string(" -std=c++17 -Wall -Wextra -Werror -I. -I") + Quote(ORVA_PLATFORM_DIR) + " -I" +
         Quote(ORVA_CODEGEN_STUBS_DIR);
}

// Runs the command for every file of the list, three at a time: "$1" is the file; a header is
// handed to the header command as a unit that includes it alone.
bool EachFile(const std::string& folder, const std::vector<std::string>& files, const std::string& sourceCommand,
              const std::string& headerCommand, std::string& output)
{
  std::string list;
  for (const std::string& file : files)
    list += file + "\n";
  testfiles::WriteFile(folder + "/.units", list);
  testfiles::WriteFile(folder + "/.each.sh", "f=\"$1\"\n"
                                             "case \"$f\" in\n"
                                             "  *.h) printf '#include \"%s\"\\n' \"$f\" | " +
                                               headerCommand +
                                               " ;;\n"
                                               "  *) " +
                                               sourceCommand +
                                               " ;;\n"
                                               "esac || { echo \"FAILED: $f\"; exit 1; }\n");
  const int status = RunCommand(folder, "xargs -d '\\n' -P 3 -n 1 sh .each.sh < .units", output);
  std::remove((folder + "/.units").c_str());
  std::remove((folder + "/.each.sh").c_str());
  return status == 0;
}

// The number of units the class files are compiled in, side by side.
const size_t CLASS_UNITS = 3;

// The units the sources of the folder are compiled in: the class files ("type_*.cpp", one per node
// class, all made from the same templates) together in a few units written to the build folder,
// which find them through "-I." and come first (they take longest); every other source on its own.
std::vector<std::string> SourceUnits(const std::string& folder)
{
  std::vector<std::string> units, classFiles;
  for (const std::string& file : FilesIn(folder))
  {
    if (EndsWith(file, ".cpp"))
      (file.compare(0, 5, "type_") == 0 ? classFiles : units).push_back(file);
  }
  std::vector<std::string> classUnits(std::min(CLASS_UNITS, classFiles.size()));
  for (size_t i = 0; i < classFiles.size(); ++i)
    classUnits[i % classUnits.size()] += "#include \"" + classFiles[i] + "\"\n";
  for (size_t i = 0; i < classUnits.size(); ++i)
  {
    const std::string unit = ".build/classes" + std::to_string(i) + ".cpp";
    testfiles::WriteFile(folder + "/" + unit, classUnits[i]);
    units.insert(units.begin(), unit);
  }
  return units;
}

} // namespace

bool BuildServer(const std::string& folder, std::string& output)
{
  // The headers are compiled through the sources that include them (CheckWithClang checks each on
  // its own). The units share one precompiled header of the standard and SDK headers they use. The
  // objects need no sanitizer of their own, only the link does.
  const std::string cxx = Quote(ORVA_TEST_CXX) + Flags() + " -O0";
  testfiles::WriteFile(folder + "/.build.pch.h", "#include <cstdint>\n#include <iostream>\n#include <map>\n"
                                                 "#include <memory>\n#include <string>\n#include <vector>\n"
                                                 "#include \"uasdk/Argument_t.h\"\n#include \"uasdk/ArrayUA_t.h\"\n"
                                                 "#include \"uasdk/DataValue_t.h\"\n"
                                                 "#include \"uasdk/IAddressSpace_t.h\"\n"
                                                 "#include \"uasdk/NodeId_t.h\"\n");
  const bool prepared = RunCommand(folder,
                                   "rm -rf .build && mkdir .build && mv .build.pch.h .build/pch.h && " + cxx +
                                     " -x c++-header .build/pch.h -o .build/pch.h.gch",
                                   output) == 0;
  return prepared &&
         EachFile(folder, SourceUnits(folder),
                  cxx + " -include .build/pch.h -c \"$f\" -o \".build/$(basename \"${f%.cpp}\").o\"", "false",
                  output) &&
         RunCommand(folder,
                    Quote(ORVA_TEST_CXX) + " " + ORVA_TEST_SERVER_FLAGS + " -o .build/ua_server .build/*.o " +
                      ORVA_TEST_SERVER_LIBS + " -lpthread",
                    output) == 0;
}

bool CheckWithClang(const std::string& folder, std::string& output)
{
  const std::string clang = ORVA_TEST_CLANGXX;
  if (clang.empty() || clang.find("NOTFOUND") != std::string::npos)
  {
    output = "clang++ was not found";
    return false;
  }
  // The sources in the units of the build, every header on its own.
  const std::string command = Quote(clang) + Flags() + " -fsyntax-only";
  if (RunCommand(folder, "mkdir -p .build", output) != 0)
    return false;
  std::vector<std::string> units = SourceUnits(folder);
  for (const std::string& file : FilesIn(folder))
    if (EndsWith(file, ".h"))
      units.push_back(file);
  return EachFile(folder, units, command + " \"$f\"", command + " -x c++ -", output);
}

int RunServer(const std::string& folder, std::string& output)
{
  std::remove((folder + "/server_address_space.xml").c_str());
  return RunCommand(folder, "./.build/ua_server", output);
}

} // namespace generated
