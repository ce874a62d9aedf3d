// The C# server generator over projects opened through the real nodeset manager: every file it
// names is written and the generated project compiles with mcs against stubs of the .NET OPC UA
// server API, and runs under mono against their recording bodies, which tell what the server
// loaded and created; hostile model texts cannot break the code; the output of a small model is
// compared with golden files.
#include "codegen/GeneratedProject.h"
#include "codegen/RecordedServer.h"
#include "codegen/generators/CodeGenDotNet.h"
#include "codegen/generators/ModelWalk.h"

#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "tree/OPCUtils.h"
#include "tree/VezavuvoDado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

using generated::EndsWith;
using generated::FilesIn;

namespace {

// The files of a run that are not class files.
std::vector<std::string> ProjectFiles()
{
  std::vector<std::string> files = CodeGenDotNet::AsIsFiles();
  for (const char* file : {"CodeGenProject.csproj", "CodeGenGlobal.cs", "CodeGenNodeFactory.cs", "project_nodeset.xml",
                           "nodesets_load_order.txt"})
    files.push_back(file);
  return files;
}

// A project generated, compiled and run once; the checks that read the same output share it.
struct GeneratedRun
{
  generated::Project project;
  std::string nodesetPath;
  std::string output;
  std::unique_ptr<CodeGenDotNet> generator;
  bool generated = false;
  int compiled = -1; // not yet
  std::string compileMessages;
  int exitStatus = -2; // not run yet
  std::string printed;
};

class CodeGenDotNetTest : public ::testing::Test
{
protected:
  static std::map<std::string, std::unique_ptr<GeneratedRun>>& SharedRuns()
  {
    static std::map<std::string, std::unique_ptr<GeneratedRun>> runs;
    return runs;
  }
  static void TearDownTestSuite() { SharedRuns().clear(); }

  // Uses the run shared under the key; true when it still has to be generated.
  bool Share(const std::string& key)
  {
    std::unique_ptr<GeneratedRun>& shared = SharedRuns()[key];
    if (!shared)
      shared = std::make_unique<GeneratedRun>();
    run = shared.get();
    return !run->generator;
  }

  void Open(const std::string& path)
  {
    std::string error;
    ASSERT_TRUE(generated::OpenProject(path, run->project, error)) << error;
  }
  void OpenSmall(const generated::SmallModelTexts& texts)
  {
    run->nodesetPath = testfiles::WriteTempFile("codegen_dotnet_small.xml", generated::SmallModelNodeset(texts));
    Open(run->nodesetPath);
  }
  bool Generate(const std::string& folderName)
  {
    run->output = testfiles::NewScratchFolder(folderName);
    run->generator = std::make_unique<CodeGenDotNet>(run->output, run->project.model.get(), run->nodesetPath);
    run->generated = run->generator->Run();
    return run->generated;
  }
  // The small model's project, generated once for the tests that read it unchanged.
  void SharedSmallProject()
  {
    if (Share("small"))
    {
      ASSERT_NO_FATAL_FAILURE(OpenSmall(generated::SmallModelTexts()));
      Generate("codegen_dotnet_small");
    }
    ASSERT_TRUE(run->generated);
  }
  std::string Read(const std::string& file) const { return testfiles::ReadFile(run->output + "/" + file); }
  std::string AllClasses() const
  {
    std::string all;
    for (const std::string& file : FilesIn(run->output))
      if (file.compare(0, 5, "type_") == 0)
        all += Read(file);
    return all;
  }
  CodeGenDotNet& Generator() const { return *run->generator; }

  // Every registered class has its file and its factory entry, every project file is there, and
  // the whole project compiles.
  void ExpectCompilingProject()
  {
    // The compiled program and the stubs' assembly (dot files) aside.
    std::vector<std::string> files = FilesIn(run->output);
    files.erase(std::remove_if(files.begin(), files.end(), [](const std::string& file) { return file[0] == '.'; }),
                files.end());
    const std::set<std::string> present(files.begin(), files.end());
    for (const std::string& file : ProjectFiles())
    {
      EXPECT_TRUE(present.count(file)) << file;
      EXPECT_FALSE(Read(file).empty()) << file;
    }
    size_t classFiles = 0;
    const std::string factory = Read("CodeGenNodeFactory.cs");
    for (ClassKind kind : {ClassKind::Object, ClassKind::Variable, ClassKind::Method})
    {
      for (const std::string& name : Generator().Classes().Names(kind))
      {
        EXPECT_TRUE(present.count("type_" + name + ".cs")) << name;
        EXPECT_NE(std::string::npos, factory.find("return new " + name + "(")) << name;
        ++classFiles;
      }
    }
    // The nodesets the project requires are copied beside it, and loaded before it.
    const std::vector<std::string> order = generated::NodesetLoadOrder(run->output);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ("project_nodeset.xml", order.back());
    for (const std::string& file : order)
      EXPECT_TRUE(present.count(file)) << file;
    EXPECT_EQ(ProjectFiles().size() + classFiles + order.size() - 1, files.size());
    for (const std::string& file : files)
    {
      if (EndsWith(file, ".cs"))
      {
        EXPECT_EQ(std::string::npos, Read(file).find(OPCUtils::NOT_PRESENT)) << file;
      }
    }
    if (run->compiled < 0)
      run->compiled = generated::CompileCSharp(run->output, run->compileMessages, true) ? 1 : 0;
    EXPECT_EQ(1, run->compiled) << run->compileMessages.substr(0, 20000);
  }

  // Runs the program that ExpectCompilingProject compiled; it must end normally having made every
  // object it set out to make.
  RecordedServer RunServer()
  {
    if (run->exitStatus == -2)
      run->exitStatus = generated::RunCSharp(run->output, run->printed);
    EXPECT_EQ(0, run->exitStatus) << run->printed.substr(0, 20000);
    EXPECT_EQ(std::string::npos, run->printed.find("Could not create")) << run->printed.substr(0, 20000);
    return RecordedServer(run->printed);
  }

  // The id of a model node as the record writes it.
  static std::string RecordedId(const NodeDesign* node)
  {
    const std::string uri = OPCUtils::GetNamespace(node);
    const std::string id =
      (OPCUtils::GetNodeIdType(node) == NodeIdTypeNumeric ? "i=" : "s=") + OPCUtils::GetStringId(node);
    return uri == OPCUtils::OPCUA_NAMESPACE_URI ? id : "nsu=" + uri + ";" + id;
  }

  // The project's object types, each with the children it inherits.
  std::vector<std::unique_ptr<ObjectTypeDesign>> UserTypes() const
  {
    const ModelWalk walk(run->project.model.get());
    std::vector<std::unique_ptr<ObjectTypeDesign>> types;
    for (const ObjectTypeDesign* type : walk.UserObjectTypes(VezavuvoDado::GetNodesetURIToFileMap()))
      types.push_back(walk.WithInheritedChildren(*type));
    return types;
  }

  // The top-level instance of the type: named as the type, in the project's namespace, of that type.
  static const RecordedServer::Node* InstanceOf(const RecordedServer& server, const ObjectTypeDesign& type)
  {
    for (const RecordedServer::Node* node : server.TopLevelObjects())
      if (node->browseName == OPCUtils::GetString(type.BrowseName()) && node->typeDefinition == RecordedId(&type))
        return node;
    return nullptr;
  }

  // Below the made node, a node for every child of its declaration, carrying the declaration's browse
  // name with its namespace (that of the declaration loaded from the nodesets), all the way down.
  void ExpectMadeAsDeclared(const RecordedServer& server, const std::map<std::string, const RecordedServer::Node*>& loaded,
                            const NodeDesign& declaration, const RecordedServer::Node& made, int depth = 0)
  {
    ASSERT_LT(depth, 20) << made.id;
    // The declaration's own children (a walk over no model adds no second paths).
    const ChildNodes children = ModelWalk(nullptr).InstanceChildren(declaration);
    std::vector<const NodeDesign*> all(children.objects.begin(), children.objects.end());
    all.insert(all.end(), children.variables.begin(), children.variables.end());
    all.insert(all.end(), children.properties.begin(), children.properties.end());
    all.insert(all.end(), children.methods.begin(), children.methods.end());
    for (const NodeDesign* child : all)
    {
      const std::string name = OPCUtils::GetString(child->BrowseName());
      const RecordedServer::Node* node = server.ChildNamed(made.id, name);
      ASSERT_NE(nullptr, node) << made.browseName << "/" << name;
      // A declaration of the OPC UA namespace is the stack's own, named in that namespace; any other
      // is loaded from the nodesets.
      const auto loadedDeclaration = loaded.find(RecordedId(child));
      const bool standard = OPCUtils::GetNamespace(child) == OPCUtils::OPCUA_NAMESPACE_URI;
      ASSERT_TRUE(standard || loadedDeclaration != loaded.end()) << RecordedId(child);
      EXPECT_EQ(standard ? name : loadedDeclaration->second->QualifiedName(), node->QualifiedName())
        << made.browseName << "/" << name;
      ExpectMadeAsDeclared(server, loaded, *child, *node, depth + 1);
    }
  }

  // The server holds every node of the nodeset files it loads (the nodesets the project requires,
  // then the project nodeset), each file's nodes after those of the files before it, and one instance
  // of each of the project's object types below the Objects folder, named and typed as the type, with
  // every child of the type made once, named as its declaration. It makes every node in the
  // project's namespace, each id once; the master node manager reaches every node it holds; every
  // variable it made has a data type; every object it made has an ObjectType as type definition.
  void ExpectProjectServer(const RecordedServer& server, const std::string& projectUri)
  {
    std::map<std::string, size_t> fileOf;
    std::vector<std::string> expected;
    const std::vector<std::string> order = generated::NodesetLoadOrder(run->output);
    for (size_t i = 0; i < order.size(); ++i)
      for (const std::string& id : RecordedServer::NodesetIds(Read(order[i])))
      {
        expected.push_back(id);
        fileOf.emplace(id, i);
      }
    std::vector<std::string> loadedIds;
    std::map<std::string, const RecordedServer::Node*> loaded;
    size_t lastFile = 0;
    for (const RecordedServer::Node* node : server.Loaded())
    {
      loadedIds.push_back(node->id);
      loaded.emplace(node->id, node);
      const auto file = fileOf.find(node->id);
      if (file == fileOf.end())
        continue;
      EXPECT_GE(file->second, lastFile) << node->id << " of " << order[file->second] << " after " << order[lastFile];
      lastFile = std::max(lastFile, file->second);
    }
    std::sort(expected.begin(), expected.end());
    std::sort(loadedIds.begin(), loadedIds.end());
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(expected, loadedIds);

    std::vector<std::string> instanceNames, typeNames;
    for (const RecordedServer::Node* node : server.TopLevelObjects())
    {
      instanceNames.push_back(node->browseName);
      EXPECT_EQ(projectUri, node->browseNamespace) << node->browseName;
    }
    for (const std::unique_ptr<ObjectTypeDesign>& type : UserTypes())
    {
      typeNames.push_back(OPCUtils::GetString(type->BrowseName()));
      const RecordedServer::Node* instance = InstanceOf(server, *type);
      ASSERT_NE(nullptr, instance) << RecordedId(type.get());
      ExpectMadeAsDeclared(server, loaded, *type, *instance);
    }
    std::sort(instanceNames.begin(), instanceNames.end());
    std::sort(typeNames.begin(), typeNames.end());
    EXPECT_EQ(typeNames, instanceNames);

    std::set<std::string> objectTypes;
    for (const RecordedServer::Node* node : server.Loaded())
      if (node->nodeClass == "ObjectType")
        objectTypes.insert(node->id);
    std::set<std::string> ids;
    for (const RecordedServer::Node& node : server.Nodes())
    {
      EXPECT_TRUE(ids.insert(node.id).second) << node.id << " made twice";
      EXPECT_TRUE(node.reachable) << node.id << " " << node.browseName;
    }
    for (const RecordedServer::Node* node : server.Created())
    {
      EXPECT_EQ(0u, node->id.find("nsu=" + projectUri + ";")) << node->id << " " << node->browseName;
      if (node->nodeClass == "Object")
      {
        EXPECT_TRUE(objectTypes.count(node->typeDefinition) || node->typeDefinition.compare(0, 2, "i=") == 0)
          << node->browseName << " " << node->typeDefinition;
      }
      if (node->nodeClass == "Variable")
      {
        EXPECT_FALSE(node->dataType.empty()) << node->browseName;
        EXPECT_EQ(std::string::npos, node->dataType.find('?')) << node->browseName;
      }
    }
  }

  LogCapture log;
  GeneratedRun own;
  GeneratedRun* run = &own;
};

} // namespace

// A real companion with several required models as the user's project (MachineTool requires
// Machinery, DI, IA and the job models): the required nodesets are copied beside the project's and
// loaded before it, each once, into the node manager, which answers for all their namespaces; its
// types reach instance declarations along two paths (the building blocks' add-ins) and name children
// in the namespaces of the models they inherit from. Object types with child objects, variables,
// properties and methods with arguments, and inherited children.
TEST_F(CodeGenDotNetTest, CompanionRequiringOthersServerRuns)
{
  run->nodesetPath = testfiles::NodesetPath("Opc.Ua.MachineTool.NodeSet2.xml");
  ASSERT_NO_FATAL_FAILURE(Open(run->nodesetPath));
  ASSERT_TRUE(Generate("codegen_dotnet_machinetool"));
  const std::vector<std::string> order = generated::NodesetLoadOrder(run->output);
  ASSERT_GT(order.size(), 3u);
  for (size_t i = 0; i + 1 < order.size(); ++i)
    EXPECT_EQ(testfiles::ReadFile(testfiles::NodesetPath(order[i])), Read(order[i])) << order[i];
  EXPECT_EQ(testfiles::ReadFile(run->nodesetPath), Read("project_nodeset.xml"));
  EXPECT_NE(std::string::npos,
            Read("CodeGenGlobal.cs").find("new List<string>(){\"http://opcfoundation.org/UA/MachineTool/\"}"));
  const std::string all = AllClasses();
  EXPECT_NE(std::string::npos, all.find("CreateProperty(childrenIDMap,"));
  EXPECT_TRUE(log.Has("already generated. skipping."));
  ExpectCompilingProject();
  const RecordedServer server = RunServer();
  const std::string machineTool = "http://opcfoundation.org/UA/MachineTool/";
  ExpectProjectServer(server, machineTool);

  // Nodes of the required models: loaded, reached through the master node manager, and the types
  // and data types of made nodes; children named in those models' namespaces.
  const std::string di = "http://opcfoundation.org/UA/DI/";
  const std::string machinery = "http://opcfoundation.org/UA/Machinery/";
  std::set<std::string> loadedNamespaces, typeNamespaces, browseNamespaces;
  auto uriOf = [](const std::string& id) {
    return id.compare(0, 4, "nsu=") == 0 ? id.substr(4, id.find(';') - 4) : std::string();
  };
  for (const RecordedServer::Node* node : server.Loaded())
    loadedNamespaces.insert(uriOf(node->id));
  for (const RecordedServer::Node* node : server.Created())
  {
    typeNamespaces.insert(uriOf(node->typeDefinition));
    typeNamespaces.insert(uriOf(node->dataType));
    browseNamespaces.insert(node->browseNamespace);
  }
  for (const std::string& uri : {di, machinery})
  {
    EXPECT_TRUE(loadedNamespaces.count(uri)) << uri;
    EXPECT_TRUE(typeNamespaces.count(uri)) << uri;
    EXPECT_TRUE(browseNamespaces.count(uri)) << uri;
  }
  // The argument properties hold arrays of arguments.
  bool arguments = false;
  for (const RecordedServer::Node* node : server.Created())
  {
    if (node->browseName == "InputArguments" || node->browseName == "OutputArguments")
    {
      EXPECT_EQ("i=296", node->dataType);
      EXPECT_EQ("1", node->valueRank);
      arguments = true;
    }
  }
  EXPECT_TRUE(arguments);
  for (const RecordedServer::Argument& argument : server.Arguments())
    EXPECT_EQ(std::string::npos, argument.dataType.find('?')) << argument.name << " " << argument.dataType;
}

// The hand-made model's server: a declaration that the type reaches along two paths is made once,
// below the parent that reaches it first; every reference of the type and of its folder to the
// object, the variable and the property the folder reaches a second time is held both ways (two to
// the object from the folder, and none of a kind the folder does not hold), and the subtype's
// instance holds the inherited folder by the base type's add-in reference; a child is named in its
// declaration's browse-name namespace, not in the namespace of its id.
TEST_F(CodeGenDotNetTest, SharedDeclarationsMadeOnceWithTheirReferences)
{
  run->nodesetPath = testfiles::WriteTempFile("codegen_dotnet_run_model.xml", generated::RunModelNodeset());
  ASSERT_NO_FATAL_FAILURE(Open(run->nodesetPath));
  ASSERT_TRUE(Generate("codegen_dotnet_run_model"));
  ExpectCompilingProject();
  const RecordedServer server = RunServer();
  ExpectProjectServer(server, generated::RUN_MODEL_URI);

  const RecordedServer::Node* pump = server.TopLevelObject("PumpType");
  ASSERT_NE(nullptr, pump);
  const RecordedServer::Node* assembly = server.ChildNamed(pump->id, "Assembly");
  ASSERT_NE(nullptr, assembly);
  std::map<std::string, const RecordedServer::Node*> shared;
  for (const char* name : {"Motor", "Flow", "Serial"})
  {
    size_t made = 0;
    for (const RecordedServer::Node* node : server.Created())
      made += node->browseName == name && (node->parent == pump->id || node->parent == assembly->id) ? 1 : 0;
    EXPECT_EQ(1u, made) << name;
    shared[name] = server.ChildNamed(pump->id, name);
    ASSERT_NE(nullptr, shared[name]) << name;
  }
  // A reference both ways: the parent's child by its reference type, or references of their own.
  auto holds = [&server, &shared](const RecordedServer::Node* source, const std::string& type, const char* name) {
    const RecordedServer::Node* target = shared.at(name);
    return (target->parent == source->id && target->referenceType == type) ||
           (server.HasReference(source->id, type, false, target->id) &&
            server.HasReference(target->id, type, true, source->id));
  };
  const std::string hasComponent = "i=47", hasProperty = "i=46", organizes = "i=35", hasAddIn = "i=17604";
  EXPECT_TRUE(holds(pump, hasComponent, "Motor"));
  EXPECT_TRUE(holds(pump, hasComponent, "Flow"));
  EXPECT_TRUE(holds(pump, hasProperty, "Serial"));
  EXPECT_TRUE(holds(assembly, hasComponent, "Motor"));
  EXPECT_TRUE(holds(assembly, hasAddIn, "Motor"));
  EXPECT_TRUE(holds(assembly, organizes, "Flow"));
  EXPECT_TRUE(holds(assembly, organizes, "Serial"));
  EXPECT_FALSE(holds(assembly, hasComponent, "Flow"));
  EXPECT_FALSE(holds(assembly, hasProperty, "Serial"));

  // The subtype's instance holds the inherited folder by the base type's reference.
  const RecordedServer::Node* dosing = server.TopLevelObject("DosingPumpType");
  ASSERT_NE(nullptr, dosing);
  EXPECT_EQ(hasAddIn, assembly->referenceType);
  ASSERT_NE(nullptr, server.ChildNamed(dosing->id, "Assembly"));
  EXPECT_EQ(hasAddIn, server.ChildNamed(dosing->id, "Assembly")->referenceType);

  ASSERT_NE(nullptr, server.ChildNamed(shared.at("Motor")->id, "Speed"));
  EXPECT_EQ(generated::RUN_MODEL_OTHER_URI, server.ChildNamed(shared.at("Motor")->id, "Speed")->browseNamespace);
  EXPECT_EQ(generated::RUN_MODEL_URI, shared.at("Motor")->browseNamespace);
}

// The small model's server: the project's nodes, an instance of each object type with its children
// below it, each variable with its data type and value rank.
TEST_F(CodeGenDotNetTest, SmallModelServerRuns)
{
  ASSERT_NO_FATAL_FAILURE(SharedSmallProject());
  ExpectCompilingProject();
  const RecordedServer server = RunServer();
  ExpectProjectServer(server, generated::SMALL_MODEL_URI);

  const RecordedServer::Node* boiler = server.TopLevelObject("Boiler");
  ASSERT_NE(nullptr, boiler);
  EXPECT_EQ("nsu=" + std::string(generated::SMALL_MODEL_URI) + ";s=BoilerType", boiler->typeDefinition);
  std::map<std::string, const RecordedServer::Node*> children;
  std::vector<std::string> names;
  for (const RecordedServer::Node* child : server.ChildrenOf(boiler->id))
  {
    children[child->browseName] = child;
    names.push_back(child->browseName);
  }
  std::sort(names.begin(), names.end());
  ASSERT_EQ((std::vector<std::string>{"Burner", "Setpoint", "Start", "Temperature"}), names);
  EXPECT_EQ("Object", children["Burner"]->nodeClass);
  EXPECT_EQ("Method", children["Start"]->nodeClass);
  std::map<std::string, const RecordedServer::Node*> arguments;
  for (const RecordedServer::Node* argument : server.ChildrenOf(children["Start"]->id))
    arguments[argument->browseName] = argument;
  const std::vector<const RecordedServer::Node*> flame = server.ChildrenOf(children["Burner"]->id);
  ASSERT_EQ(1u, flame.size());

  struct Case
  {
    const RecordedServer::Node* node;
    const char* name;
    const char* referenceType;
    const char* typeDefinition;
    const char* dataType;
    const char* valueRank;
  };
  const Case cases[] = {
    {children["Temperature"], "Temperature", "i=47", "i=63", "i=11", "-1"},
    {children["Setpoint"], "Setpoint", "i=46", "i=68", "i=11", "1"},
    {flame.front(), "FlameOn", "i=47", "i=63", "i=1", "-1"},
    {arguments["InputArguments"], "InputArguments", "i=46", "i=68", "i=296", "1"},
    {arguments["OutputArguments"], "OutputArguments", "i=46", "i=68", "i=296", "1"},
  };
  for (const Case& c : cases)
  {
    ASSERT_NE(nullptr, c.node) << c.name;
    EXPECT_EQ(c.name, c.node->browseName);
    EXPECT_EQ("Variable", c.node->nodeClass) << c.name;
    EXPECT_EQ(c.referenceType, c.node->referenceType) << c.name;
    EXPECT_EQ(c.typeDefinition, c.node->typeDefinition) << c.name;
    EXPECT_EQ(c.dataType, c.node->dataType) << c.name;
    EXPECT_EQ(c.valueRank, c.node->valueRank) << c.name;
  }
  // The arguments the method's properties hold.
  std::vector<std::string> startArguments;
  for (const RecordedServer::Argument& argument : server.Arguments())
    if (argument.property == arguments["InputArguments"]->id || argument.property == arguments["OutputArguments"]->id)
      startArguments.push_back(argument.name + " " + argument.dataType + " " + argument.valueRank);
  EXPECT_EQ((std::vector<std::string>{"Power i=11 -1", "Ramp i=1 1", "Started i=1 -1"}), startArguments);
  // A generated method answers BadNotImplemented until its behaviour is written.
  EXPECT_EQ("0x80400000", server.CallStatus(children["Start"]->id));
}

// A child whose class the server does not have ends the creation of its owner with the status of
// the failure, without breaking the server: the other objects are still made.
TEST_F(CodeGenDotNetTest, FailedCreationReturnsItsStatus)
{
  ASSERT_NO_FATAL_FAILURE(OpenSmall(generated::SmallModelTexts()));
  ASSERT_TRUE(Generate("codegen_dotnet_failed"));
  // The node factory loses the method's class.
  std::string factory = Read("CodeGenNodeFactory.cs");
  const size_t method = factory.find("            case \"MethodType_Start_872182556_1\"");
  ASSERT_NE(std::string::npos, method);
  factory.erase(method, factory.find('\n', method) + 1 - method);
  testfiles::WriteFile(run->output + "/CodeGenNodeFactory.cs", factory);
  std::string messages;
  ASSERT_TRUE(generated::CompileCSharp(run->output, messages, true)) << messages.substr(0, 20000);

  std::string printed;
  EXPECT_EQ(0, generated::RunCSharp(run->output, printed)) << printed.substr(0, 20000);
  const RecordedServer server(printed);
  for (const char* owner : {"Boiler (ObjectType_Boiler_1219256932_1)", "CondensingBoiler (ObjectType_CondensingBoiler_43362627_1)"})
  {
    EXPECT_NE(std::string::npos, printed.find(std::string("Could not create an instance of ") + owner + ": 0x803E0000"))
      << printed.substr(0, 20000);
  }
  EXPECT_EQ(nullptr, server.TopLevelObject("Boiler"));
  EXPECT_EQ(nullptr, server.TopLevelObject("CondensingBoiler"));
  // The project's nodes are still loaded.
  EXPECT_FALSE(server.Loaded().empty());
}

// Quotes, backslashes, line ends, tabs, comment ends and template tags in names, descriptions, ids
// and argument names reach the C# literals escaped and the project still compiles.
TEST_F(CodeGenDotNetTest, HostileModelTextsStillCompile)
{
  generated::SmallModelTexts texts;
  texts.boiler = "Bo\"iler\\ */ {{ CLASS_NAME }}";
  texts.boilerDescription = "Ends the literal\"); Environment.Exit(1); //\n*/ /* and a backslash at the end\\";
  texts.temperature = "Temp\\\nerature\"";
  texts.temperatureDescription = "line one\r\nline two\t*/ \xe2\x80\xa8 #region\\";
  texts.setpoint = std::string(400, 's') + "\xc3\xa4";
  texts.start = "St\"art*/";
  texts.argument = "Pow\"er\\n\n";
  texts.burner = "/etc/passwd";
  texts.flame = "{% if x %}";
  texts.stringId = "Boiler\"Type\\ */";
  ASSERT_NO_FATAL_FAILURE(OpenSmall(texts));
  ASSERT_TRUE(Generate("codegen_dotnet_hostile"));
  const std::string all = AllClasses();
  EXPECT_NE(std::string::npos, all.find("m_browseName = \"Bo\\\"iler\\\\ */ {{ CLASS_NAME }}\";"));
  EXPECT_NE(std::string::npos, all.find("Name = \"Pow\\\"er\\\\n\\n\""));
  EXPECT_NE(std::string::npos, all.find("line two\\t*/ \\u2028 #region\\\\"));
  ExpectCompilingProject();
}

// Each method's argument properties get node ids of their own, and a data type without an
// identifier kind (-1) is cast in parentheses.
TEST_F(CodeGenDotNetTest, ArgumentIdsAndCasts)
{
  ASSERT_NO_FATAL_FAILURE(OpenSmall(generated::SmallModelTexts()));
  // A second method with arguments on the base type, and an argument without a data type kind.
  ObjectTypeDesign* boiler = nullptr;
  for (ObjectTypeDesign& type : run->project.model->ObjectType())
    if (OPCUtils::GetStringId(&type) == "BoilerType")
      boiler = &type;
  ASSERT_NE(nullptr, boiler);
  ListOfChildren& children = *boiler->Children();
  ASSERT_EQ(1u, children.Method().size());
  MethodDesign second = children.Method().front();
  second.BrowseName("Stop");
  second.StringId("9999");
  second.SymbolicName(xml_schema::qname(generated::SMALL_MODEL_URI, "Stop"));
  second.InputArguments()->Argument().front().DataTypeNodeIdType().reset();
  children.Method().push_back(second);
  ASSERT_TRUE(Generate("codegen_dotnet_arguments"));
  const std::string all = AllClasses();
  EXPECT_EQ(std::string::npos, all.find("new NodeId(\"InArgs\""));
  EXPECT_NE(std::string::npos, all.find("new NodeId(newChildId.Identifier.ToString() + \"_InArgs\""));
  EXPECT_NE(std::string::npos, all.find("(IdType)(-1))"));
  ExpectCompilingProject();
}

// The C# type of a variable's default value, by its data type (standard ones and one of the model
// derived from Int32).
TEST_F(CodeGenDotNetTest, DefaultValueTypes)
{
  ASSERT_NO_FATAL_FAILURE(Open(testfiles::NodesetPath("Opc.Ua.Di.NodeSet2.xml")));
  const std::string ua = "http://opcfoundation.org/UA/";
  // A data type of the model derived from Int32.
  DataTypeDesign derived;
  derived.StringId("7777");
  derived.SymbolicName(xml_schema::qname(generated::SMALL_MODEL_URI, "MyInt"));
  OPCUtils::SetBaseType(&derived, "6", ua, NodeIdTypeNumeric);
  run->project.model->DataType().push_back(derived);
  struct Case
  {
    std::string id, ns, expected;
  };
  const Case cases[] = {{"6", ua, "Int32"},   {"7777", generated::SMALL_MODEL_URI, "Int32"},
                        {"10", ua, "Double"}, {"26", ua, "Double"},
                        {"27", ua, "Int64"},  {"5", ua, "UInt16"},
                        {"7", ua, "UInt32"},  {"28", ua, "UInt64"},
                        {"3", ua, "Byte"},    {"1", ua, "Boolean"},
                        {"12", ua, "String"}, {"13", ua, "String"},
                        {"", "", "String"}};
  CodeGenDotNet generator(testfiles::ScratchRoot(), run->project.model.get(), "");
  for (const Case& c : cases)
  {
    VariableDesign variable;
    if (!c.id.empty())
      OPCUtils::SetDataType(&variable, c.id, c.ns, NodeIdTypeNumeric);
    EXPECT_EQ(c.expected, generator.DefaultValueType(&variable)) << c.id;
  }
}

// Every value the generator hands to a template of "gen_template_dot_net" is used by that template.
TEST(CodeGenDotNetTemplates, UseEveryValue)
{
  std::vector<std::string> common = {"CLASS_NAME",
                                     "BROWSE_NAME",
                                     "DISPLAY_NAME",
                                     "DESCRIPTION",
                                     "NAMESPACE_INDEX",
                                     "WRITE_MASK_VALUE",
                                     "WRITE_MASK_ACCCESS_LEVEL",
                                     "WRITE_MASK_MIN_SAMPLING"};
  auto with = [](std::vector<std::string> names, const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
  };
  const std::vector<std::pair<std::string, std::vector<std::string>>> templates = {
    {"type_ObjectType.cs", with(common, {"FILE_NO_EXTENSION", "DECLARE_CHILDREN_OBJECTS", "DECLARE_CHILDREN_VARIABLES",
                                         "DECLARE_CHILDREN_PROPERTIES", "DECLARE_CHILDREN_METHODS", "OBJECTS",
                                         "VARIABLES", "PROPERTIES", "METHODS"})},
    {"type_VariableType.cs",
     with(common, {"FILE_NO_EXTENSION", "HISTORIZING", "MIN_SAMPLING_INTERVAL", "ACCESS_TIMESTAMP_WRITE",
                   "ACCESS_STATUS_WRITE", "ACCESS_HISTORY_WRITE", "ACCESS_HISTORY_READ", "ACCESS_CURRENT_WRITE",
                   "ACCESS_CURRENT_READ", "SET_DEFAULT_VALUE", "DEFAULT_VALUE_IN_STR", "DEFAULT_VALUE_TYPE",
                   "VARIABLES", "PROPERTIES", "DECLARE_CHILDREN_VARIABLES", "DECLARE_CHILDREN_PROPERTIES"})},
    {"type_MethodType.cs", with(common, {"EXECUTABLE"})},
    {"CodeGenNodeFactory.cs", {"OBJECTS", "VARIABLES", "METHODS", "OBJECT_TYPES"}},
    {"CodeGenGlobal.cs", {"URI_ARRAY"}},
    {"CodeGenProject.csproj", {"OBJECT_FILES", "VARIABLE_FILES", "METHOD_FILES"}},
  };
  const std::string folder = testfiles::ProgramFolder() + "/" + CodeGenDotNet::TEMPLATE_DIR + "/";
  for (const auto& entry : templates)
  {
    const std::string text = testfiles::ReadFile(folder + entry.first);
    ASSERT_FALSE(text.empty()) << entry.first;
    for (const std::string& value : entry.second)
    {
      const bool used =
        text.find("{{" + value + "}}") != std::string::npos || text.find(" in " + value + " %}") != std::string::npos;
      EXPECT_TRUE(used) << entry.first << " does not use " << value;
    }
  }
  // The fixed files are rendered without values: they hold no tags.
  for (const std::string& file : CodeGenDotNet::AsIsFiles())
  {
    const std::string text = testfiles::ReadFile(folder + file);
    EXPECT_FALSE(text.empty()) << file;
    EXPECT_EQ(std::string::npos, text.find("{{")) << file;
    EXPECT_EQ(std::string::npos, text.find("{%")) << file;
  }
}

// The output of the small model against the golden files in tests/codegen/golden_dotnet. After an
// intended change of the templates or the generator, write them anew with
//   ORVA_UPDATE_GOLDEN=1 build-cc/bin/codegen_generator_tests --gtest_filter='*DotNet*Golden*'
// and review the difference.
TEST_F(CodeGenDotNetTest, GoldenFiles)
{
  ASSERT_NO_FATAL_FAILURE(SharedSmallProject());
  const std::string golden = std::string(ORVA_CODEGEN_TEST_DIR) + "/golden_dotnet";
  std::vector<std::string> compared;
  for (const std::string& file : FilesIn(run->output))
    if (file.compare(0, 5, "type_") == 0 || file == "CodeGenNodeFactory.cs" || file == "CodeGenGlobal.cs" ||
        file == "CodeGenProject.csproj")
      compared.push_back(file);
  if (std::getenv("ORVA_UPDATE_GOLDEN") != nullptr)
  {
    mkdir(golden.c_str(), 0755);
    for (const std::string& file : FilesIn(golden))
      std::remove((golden + "/" + file).c_str());
    for (const std::string& file : compared)
      testfiles::WriteFile(golden + "/" + file, Read(file));
  }
  EXPECT_EQ(FilesIn(golden), compared);
  for (const std::string& file : compared)
    EXPECT_EQ(testfiles::ReadFile(golden + "/" + file), Read(file)) << file;
  ExpectCompilingProject();
}
