// Shared by the generator tests and the generator benchmark: a project opened through the real
// nodeset manager and decompiler, small project nodesets written on the fly, and the syntax check of
// the generated sources with the system compiler.
#pragma once

#include "nodeset/DazozuzoDivozozOzu.h"

#include "model/opc.hxx"

#include <memory>
#include <string>
#include <vector>

namespace generated {

// A project opened as the editor opens one: the manager's Open on the file, then the decompiler.
struct Project
{
  std::unique_ptr<ModelDesign> model;
  std::unique_ptr<DazozuzoDivozozOzu> manager;
};
// False (with the manager's last error) when the file does not open or convert.
bool OpenProject(const std::string& path, Project& project, std::string& error);

// The texts of the small project model; every one goes into the nodeset as it is (XML-escaped).
struct SmallModelTexts
{
  std::string boiler = "Boiler";
  std::string boilerDescription = "A boiler with a burner";
  std::string temperature = "Temperature";
  std::string temperatureDescription = "Water temperature";
  std::string setpoint = "Setpoint";
  std::string start = "Start";
  std::string argument = "Power";
  std::string burner = "Burner";
  std::string flame = "FlameOn";
  std::string stringId = "BoilerType";
};
// A project nodeset in its own namespace: an object type (string id) with a child object (which has
// a variable), a variable, a property and a method with input and output arguments; a subtype that
// has a child of the same browse name as one of the base's and one of its own.
std::string SmallModelNodeset(const SmallModelTexts& texts);
const char* const SMALL_MODEL_URI = "urn:orvanta:test:codegen";

// A project nodeset whose file lists another namespace before its own (a generated server numbers
// them in file order, the editor puts the model's first): a type whose child object Motor has an
// ObjectType of the other namespace and a variable named in the other namespace, a variable Flow
// with a default value, a property Serial, a method with an argument and one without, an add-in
// folder Assembly that reaches declarations of the type a second time (Motor by HasComponent and by
// HasAddIn, Flow and Serial by Organizes), and a subtype that inherits them.
std::string RunModelNodeset();
const char* const RUN_MODEL_URI = "urn:orvanta:test:run";
const char* const RUN_MODEL_OTHER_URI = "urn:orvanta:test:run:other";

// Files of the folder (names only), sorted.
std::vector<std::string> FilesIn(const std::string& folder);
bool EndsWith(const std::string& text, const std::string& end);
// The nodeset files a generated project loads, in order ("nodesets_load_order.txt" of the folder).
std::vector<std::string> NodesetLoadOrder(const std::string& folder);

// Checks the sources with "-std=c++17 -fsyntax-only" against the SDK layer's headers and the stubs
// of the server-side calls: each file of the list on its own (a header through a unit that includes
// it), up to three at a time. The compiler's messages of failed files go to output.
bool CompileEach(const std::string& folder, const std::vector<std::string>& files, std::string& output);
// Checks the given sources as one unit (each included once, in order), with further compiler flags.
bool CompileTogether(const std::string& folder, const std::vector<std::string>& files, std::string& output,
                     const std::string& flags = std::string());

// Compiles every C# file of the folder with the stubs of the .NET OPC UA server API (mcs) into the
// program CSHARP_PROGRAM in the folder, kept when asked for. The compiler's messages go to output.
const char* const CSHARP_PROGRAM = ".server.exe";
// The stubs' assembly beside it.
const char* const CSHARP_STACK = ".stack.dll";
bool CompileCSharp(const std::string& folder, std::string& output, bool keepProgram = false);
// Runs the compiled program under mono in the folder with an empty input; its exit status (-1 when
// it did not end normally). What it printed, and its errors, go to output.
int RunCSharp(const std::string& folder, std::string& output);

// Runs the shell command in the folder; its exit status (-1 when it did not end normally), its
// output and error output in output.
int RunCommand(const std::string& folder, const std::string& command, std::string& output);

} // namespace generated
