#include "codegen/GeneratedServer.h"

#include "codegen/GeneratedProject.h"

#include "support/TestFiles.h"

#include <cstdio>

namespace generated {

namespace {

std::string Quote(const std::string& text) { return "'" + text + "'"; }

std::string Flags()
{
  return std::string(" -std=c++17 -Wall -Wextra -Werror -I. -I") + Quote(ORVA_PLATFORM_DIR) + " -I" +
         Quote(ORVA_CODEGEN_STUBS_DIR);
}

// Runs the command for every source and header of the folder, three at a time: "$1" is the file.
bool EachFile(const std::string& folder, const std::string& sourceCommand, const std::string& headerCommand,
              std::string& output)
{
  std::string list;
  for (const std::string& file : FilesIn(folder))
    if (EndsWith(file, ".cpp") || EndsWith(file, ".h"))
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

} // namespace

bool BuildServer(const std::string& folder, std::string& output)
{
  // The sources share one precompiled header of the standard and SDK headers they use (the
  // generated headers are checked without it, each on its own); the objects need no sanitizer of
  // their own, only the link does.
  const std::string cxx = Quote(ORVA_TEST_CXX) + Flags() + " -O0";
  testfiles::WriteFile(folder + "/.build.pch.h", "#include <cstdint>\n#include <iostream>\n#include <map>\n"
                                                 "#include <memory>\n#include <string>\n#include <vector>\n"
                                                 "#include \"uasdk/Argument_t.h\"\n#include \"uasdk/ArrayUA_t.h\"\n"
                                                 "#include \"uasdk/DataValue_t.h\"\n"
                                                 "#include \"uasdk/IAddressSpace_t.h\"\n"
                                                 "#include \"uasdk/NodeId_t.h\"\n");
  const bool built = RunCommand(folder,
                                "rm -rf .build && mkdir .build && mv .build.pch.h .build/pch.h && " + cxx +
                                  " -x c++-header .build/pch.h -o .build/pch.h.gch",
                                output) == 0 &&
                     EachFile(folder, cxx + " -include .build/pch.h -c \"$f\" -o \".build/${f%.cpp}.o\"",
                              cxx + " -fsyntax-only -x c++ -", output) &&
                     RunCommand(folder,
                                Quote(ORVA_TEST_CXX) + " " + ORVA_TEST_SERVER_FLAGS +
                                  " -o .build/ua_server .build/*.o " + ORVA_TEST_SERVER_LIBS + " -lpthread",
                                output) == 0;
  return built;
}

bool CheckWithClang(const std::string& folder, std::string& output)
{
  const std::string clang = ORVA_TEST_CLANGXX;
  if (clang.empty() || clang.find("NOTFOUND") != std::string::npos)
  {
    output = "clang++ was not found";
    return false;
  }
  const std::string command = Quote(clang) + Flags() + " -fsyntax-only";
  return EachFile(folder, command + " \"$f\"", command + " -x c++ -", output);
}

int RunServer(const std::string& folder, std::string& output)
{
  std::remove((folder + "/server_address_space.xml").c_str());
  return RunCommand(folder, "./.build/ua_server", output);
}

} // namespace generated
