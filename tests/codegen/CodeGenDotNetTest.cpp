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

class CodeGenDotNetTest : public ::testing::Test
{
protected:
  void Open(const std::string& path)
  {
    std::string error;
    ASSERT_TRUE(generated::OpenProject(path, project, error)) << error;
  }
  void OpenSmall(const generated::SmallModelTexts& texts)
  {
    nodesetPath = testfiles::WriteTempFile("codegen_dotnet_small.xml", generated::SmallModelNodeset(texts));
    Open(nodesetPath);
  }
  bool Generate(const std::string& folderName)
  {
    output = testfiles::NewScratchFolder(folderName);
    generator = std::make_unique<CodeGenDotNet>(output, project.model.get(), nodesetPath);
    return generator->Run();
  }
  std::string Read(const std::string& file) const { return testfiles::ReadFile(output + "/" + file); }
  std::string AllClasses() const
  {
    std::string all;
    for (const std::string& file : FilesIn(output))
      if (file.compare(0, 5, "type_") == 0)
        all += Read(file);
    return all;
  }

  // Every registered class has its file and its factory entry, every project file is there, and
  // the whole project compiles.
  void ExpectCompilingProject()
  {
    const std::vector<std::string> files = FilesIn(output);
    const std::set<std::string> present(files.begin(), files.end());
    for (const std::string& file : ProjectFiles())
    {
      EXPECT_TRUE(present.count(file)) << file;
      EXPECT_FALSE(Read(file).empty()) << file;
    }
    size_t classFiles = 0;
    for (ClassKind kind : {ClassKind::Object, ClassKind::Variable, ClassKind::Method})
    {
      for (const std::string& name : generator->Classes().Names(kind))
      {
        EXPECT_TRUE(present.count("type_" + name + ".cs")) << name;
        EXPECT_NE(std::string::npos, Read("CodeGenNodeFactory.cs").find("return new " + name + "(")) << name;
        ++classFiles;
      }
    }
    // The nodesets the project requires are copied beside it, and loaded before it.
    const std::vector<std::string> order = generated::NodesetLoadOrder(output);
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
    std::string messages;
    EXPECT_TRUE(generated::CompileCSharp(output, messages, true)) << messages.substr(0, 20000);
  }

  // Runs the program that ExpectCompilingProject compiled; it must end normally having made every
  // object it set out to make.
  RecordedServer RunServer()
  {
    std::string printed;
    EXPECT_EQ(0, generated::RunCSharp(output, printed)) << printed.substr(0, 20000);
    EXPECT_EQ(std::string::npos, printed.find("Could not create")) << printed.substr(0, 20000);
    return RecordedServer(printed);
  }

  // The id of a model node as the record writes it.
  static std::string RecordedId(const NodeDesign* node)
  {
    const std::string uri = OPCUtils::GetNamespace(node);
    const std::string id =
      (OPCUtils::GetNodeIdType(node) == NodeIdTypeNumeric ? "i=" : "s=") + OPCUtils::GetStringId(node);
    return uri == OPCUtils::OPCUA_NAMESPACE_URI ? id : "nsu=" + uri + ";" + id;
  }

  // The server holds every node of the nodeset files it loads (the nodesets the project requires,
  // then the project nodeset), each file's nodes after those of the files before it, and one object
  // of each generated object class below the Objects folder, made in the project's namespace; every
  // variable it made has a data type; every object it made has an ObjectType as type definition, an
  // instance of a generated object type that type.
  void ExpectProjectServer(const RecordedServer& server, const std::string& projectUri)
  {
    std::map<std::string, size_t> fileOf;
    std::vector<std::string> expected;
    const std::vector<std::string> order = generated::NodesetLoadOrder(output);
    for (size_t i = 0; i < order.size(); ++i)
      for (const std::string& id : RecordedServer::NodesetIds(Read(order[i])))
      {
        expected.push_back(id);
        fileOf.emplace(id, i);
      }
    std::vector<std::string> loaded;
    size_t lastFile = 0;
    for (const RecordedServer::Node* node : server.Loaded())
    {
      loaded.push_back(node->id);
      const auto file = fileOf.find(node->id);
      if (file == fileOf.end())
        continue;
      EXPECT_GE(file->second, lastFile) << node->id << " of " << order[file->second] << " after " << order[lastFile];
      lastFile = std::max(lastFile, file->second);
    }
    std::sort(expected.begin(), expected.end());
    std::sort(loaded.begin(), loaded.end());
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(expected, loaded);
    for (const std::string& className : generator->Classes().Names(ClassKind::Object))
      EXPECT_NE(nullptr, server.TopLevelObject(className)) << className;

    std::set<std::string> objectTypes;
    for (const RecordedServer::Node* node : server.Loaded())
      if (node->nodeClass == "ObjectType")
        objectTypes.insert(node->id);
    for (const ObjectTypeDesign* type :
         ModelWalk(project.model.get()).UserObjectTypes(VezavuvoDado::GetNodesetURIToFileMap()))
    {
      const RecordedServer::Node* instance = server.TopLevelObject(generator->GetUniqueName("ObjectType", type));
      ASSERT_NE(nullptr, instance) << RecordedId(type);
      EXPECT_EQ(RecordedId(type), instance->typeDefinition) << instance->browseName;
    }
    for (const RecordedServer::Node* node : server.Created())
    {
      if (node->nodeClass == "Object")
      {
        EXPECT_TRUE(objectTypes.count(node->typeDefinition) || node->typeDefinition.compare(0, 2, "i=") == 0)
          << node->browseName << " " << node->typeDefinition;
      }
    }
    for (const RecordedServer::Node* node : server.Created())
    {
      EXPECT_EQ(0u, node->id.find("nsu=" + projectUri + ";")) << node->id << " " << node->browseName;
      if (node->nodeClass == "Variable")
      {
        EXPECT_FALSE(node->dataType.empty()) << node->browseName;
        EXPECT_EQ(std::string::npos, node->dataType.find('?')) << node->browseName;
      }
    }
  }

  LogCapture log;
  generated::Project project;
  std::string nodesetPath;
  std::string output;
  std::unique_ptr<CodeGenDotNet> generator;
};

} // namespace

// A real companion nodeset as the user's project: object types with child objects, variables,
// properties and methods with arguments (some without a data type kind), and inherited children.
// The server loads the nodeset and makes an object of every generated object class.
TEST_F(CodeGenDotNetTest, CompanionNodesetServerRuns)
{
  nodesetPath = testfiles::NodesetPath("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_NO_FATAL_FAILURE(Open(nodesetPath));
  ASSERT_TRUE(Generate("codegen_dotnet_di"));
  EXPECT_GT(generator->Classes().Names(ClassKind::Object).size(), 20u);
  EXPECT_GT(generator->Classes().Names(ClassKind::Variable).size(), 50u);
  EXPECT_GT(generator->Classes().Names(ClassKind::Method).size(), 5u);
  EXPECT_EQ(testfiles::ReadFile(nodesetPath), Read("project_nodeset.xml"));
  EXPECT_NE(std::string::npos,
            Read("CodeGenGlobal.cs").find("new List<string>(){\"http://opcfoundation.org/UA/DI/\"}"));
  const std::string all = AllClasses();
  EXPECT_NE(std::string::npos, all.find("method.InputArguments.Value[0] = new Argument()"));
  EXPECT_NE(std::string::npos, all.find("method.OutputArguments.Value[0] = new Argument()"));
  EXPECT_NE(std::string::npos, all.find("CreateProperty(childrenIDMap,"));
  EXPECT_TRUE(log.Has("already generated. skipping."));
  ExpectCompilingProject();
  const RecordedServer server = RunServer();
  ExpectProjectServer(server, "http://opcfoundation.org/UA/DI/");
  // The argument properties hold arrays.
  size_t arguments = 0;
  for (const RecordedServer::Node* node : server.Created())
  {
    if (node->browseName == "InputArguments" || node->browseName == "OutputArguments")
    {
      EXPECT_EQ("i=296", node->dataType);
      EXPECT_EQ("1", node->valueRank);
      ++arguments;
    }
  }
  EXPECT_GT(arguments, 5u);
  // The arguments' data types are in the namespaces of their URIs, DI's own among them.
  size_t inDi = 0;
  for (const RecordedServer::Argument& argument : server.Arguments())
  {
    const bool ua = argument.dataType.compare(0, 2, "i=") == 0;
    const bool di = argument.dataType.compare(0, 36, "nsu=http://opcfoundation.org/UA/DI/;") == 0;
    EXPECT_TRUE(ua || di) << argument.name << " " << argument.dataType;
    inDi += di ? 1 : 0;
  }
  EXPECT_GT(inDi, 0u);
}

// A companion that requires others as the user's project (Machinery requires DI and IA, IA requires
// DI): the required nodesets are copied beside the project's and loaded before it, each once, so
// the objects' types and the variables' data types in those namespaces resolve.
TEST_F(CodeGenDotNetTest, CompanionRequiringOthersServerRuns)
{
  nodesetPath = testfiles::NodesetPath("Opc.Ua.Machinery.NodeSet2.xml");
  ASSERT_NO_FATAL_FAILURE(Open(nodesetPath));
  ASSERT_TRUE(Generate("codegen_dotnet_machinery"));
  EXPECT_EQ((std::vector<std::string>{"Opc.Ua.Di.NodeSet2.xml", "Opc.Ua.IA.NodeSet2.xml", "project_nodeset.xml"}),
            generated::NodesetLoadOrder(output));
  for (const char* file : {"Opc.Ua.Di.NodeSet2.xml", "Opc.Ua.IA.NodeSet2.xml"})
    EXPECT_EQ(testfiles::ReadFile(testfiles::NodesetPath(file)), Read(file)) << file;
  ExpectCompilingProject();
  const RecordedServer server = RunServer();
  ExpectProjectServer(server, "http://opcfoundation.org/UA/Machinery/");
  // Types from the required namespaces: present only when their nodesets were loaded.
  const std::string di = "nsu=http://opcfoundation.org/UA/DI/;";
  size_t diTypes = 0;
  size_t diDataTypes = 0;
  for (const RecordedServer::Node* node : server.Created())
  {
    diTypes += node->nodeClass == "Object" && node->typeDefinition.compare(0, di.size(), di) == 0 ? 1 : 0;
    diDataTypes += node->dataType.compare(0, di.size(), di) == 0 ? 1 : 0;
  }
  EXPECT_GT(diTypes + diDataTypes, 0u);
  size_t machineryTypedChildren = 0;
  const std::string machinery = "nsu=http://opcfoundation.org/UA/Machinery/;";
  for (const RecordedServer::Node* node : server.Created())
    machineryTypedChildren += node->nodeClass == "Object" && !node->parent.empty() &&
                                  node->typeDefinition.compare(0, machinery.size(), machinery) == 0
                                ? 1
                                : 0;
  EXPECT_GT(machineryTypedChildren, 0u);
}

// The small model's server: the project's nodes, an object per generated object class with its
// children below it, each variable with its data type and value rank.
TEST_F(CodeGenDotNetTest, SmallModelServerRuns)
{
  ASSERT_NO_FATAL_FAILURE(OpenSmall(generated::SmallModelTexts()));
  ASSERT_TRUE(Generate("codegen_dotnet_run"));
  ExpectCompilingProject();
  const RecordedServer server = RunServer();
  ExpectProjectServer(server, generated::SMALL_MODEL_URI);

  const RecordedServer::Node* boiler = server.TopLevelObject("ObjectType_Boiler_1219256932_1");
  ASSERT_NE(nullptr, boiler);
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
  testfiles::WriteFile(output + "/CodeGenNodeFactory.cs", factory);
  std::string messages;
  ASSERT_TRUE(generated::CompileCSharp(output, messages, true)) << messages.substr(0, 20000);

  std::string printed;
  EXPECT_EQ(0, generated::RunCSharp(output, printed)) << printed.substr(0, 20000);
  const RecordedServer server(printed);
  for (const char* owner : {"ObjectType_Boiler_1219256932_1", "ObjectType_CondensingBoiler_43362627_1"})
  {
    EXPECT_NE(std::string::npos, printed.find(std::string("Could not create an instance of ") + owner + ": 0x803E0000"))
      << printed.substr(0, 20000);
    EXPECT_EQ(nullptr, server.TopLevelObject(owner)) << owner;
  }
  EXPECT_NE(nullptr, server.TopLevelObject("ObjectType_Burner_1780852823_1"));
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
  for (ObjectTypeDesign& type : project.model->ObjectType())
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
  project.model->DataType().push_back(derived);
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
  CodeGenDotNet generator(testfiles::ScratchRoot(), project.model.get(), "");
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
    {"CodeGenNodeFactory.cs", {"OBJECTS", "VARIABLES", "METHODS"}},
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
  ASSERT_NO_FATAL_FAILURE(OpenSmall(generated::SmallModelTexts()));
  ASSERT_TRUE(Generate("codegen_dotnet_golden"));
  const std::string golden = std::string(ORVA_CODEGEN_TEST_DIR) + "/golden_dotnet";
  std::vector<std::string> compared;
  for (const std::string& file : FilesIn(output))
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
