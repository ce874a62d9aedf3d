// The C++ server generator over projects opened through the real nodeset manager: every file it
// names is written and every generated source compiles; hostile model texts cannot break the code;
// failures reach the run's result; the output of a small model is compared with golden files.
#include "codegen/GeneratedProject.h"
#include "codegen/generators/CodeGenVerozeva.h"

#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "tree/OPCUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

using generated::EndsWith;
using generated::FilesIn;

namespace {

const char* const kTemplateFolders[] = {"gen_template_vz_r410_3", "gen_template_vz_r410_4", "gen_template_vz_r410_5"};

// The files of a run that are not class files.
std::vector<std::string> ProjectFiles()
{
  std::vector<std::string> files = CodeGenVerozeva::AsIsFiles();
  for (const char* file : {"main.cpp", "node_factory.cpp", "node_factory.h", "headers.h", "project_nodeset.xml",
                           "nodesets_load_order.txt"})
    files.push_back(file);
  return files;
}

bool IsSource(const std::string& file) { return EndsWith(file, ".cpp") || EndsWith(file, ".h"); }

class CodeGenVerozevaTest : public ::testing::Test
{
protected:
  // Opens the file as the user's project.
  void Open(const std::string& path)
  {
    std::string error;
    ASSERT_TRUE(generated::OpenProject(path, project, error)) << error;
  }
  // Opens the small model with these texts, written to the scratch folder.
  void OpenSmall(const generated::SmallModelTexts& texts)
  {
    nodesetPath = testfiles::WriteTempFile("codegen_small.xml", generated::SmallModelNodeset(texts));
    Open(nodesetPath);
  }
  // Runs a generator into a fresh folder; the run's result.
  bool Generate(const std::string& templateFolder, const std::string& folderName)
  {
    output = testfiles::NewScratchFolder(folderName);
    generator = std::make_unique<CodeGenVerozeva>(output + "/", templateFolder, project.model.get(), nodesetPath);
    return generator->Run();
  }
  std::string Read(const std::string& file) const { return testfiles::ReadFile(output + "/" + file); }

  // Every registered class has both files, and every file of the run is there.
  void ExpectEveryFile()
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
        EXPECT_TRUE(present.count("type_" + name + ".cpp")) << name;
        EXPECT_TRUE(present.count("type_" + name + ".h")) << name;
        EXPECT_NE(std::string::npos, Read("node_factory.cpp").find("new " + name + "(")) << name;
        EXPECT_NE(std::string::npos, Read("headers.h").find("#include \"type_" + name + ".h\"")) << name;
        classFiles += 2;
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
      if (IsSource(file))
      {
        EXPECT_EQ(std::string::npos, Read(file).find(OPCUtils::NOT_PRESENT)) << file;
      }
    }
  }

  LogCapture log;
  generated::Project project;
  std::string nodesetPath;
  std::string output;
  std::unique_ptr<CodeGenVerozeva> generator;
};

} // namespace

// A real companion nodeset as the user's project: object types with child objects, variables,
// properties and methods with arguments, and inherited children.
TEST_F(CodeGenVerozevaTest, CompanionNodesetProjectCompiles)
{
  nodesetPath = testfiles::NodesetPath("Opc.Ua.Di.NodeSet2.xml");
  ASSERT_NO_FATAL_FAILURE(Open(nodesetPath));
  ASSERT_TRUE(Generate("gen_template_vz_r410_3", "codegen_di"));
  ASSERT_NO_FATAL_FAILURE(ExpectEveryFile());

  EXPECT_GT(generator->Classes().Names(ClassKind::Object).size(), 20u);
  EXPECT_GT(generator->Classes().Names(ClassKind::Variable).size(), 50u);
  EXPECT_GT(generator->Classes().Names(ClassKind::Method).size(), 5u);
  EXPECT_NE(std::string::npos, Read("main.cpp").find("int port = 51000;"));
  EXPECT_EQ(testfiles::ReadFile(nodesetPath), Read("project_nodeset.xml"));
  EXPECT_EQ(testfiles::ReadFile(testfiles::NodesetPath("Opc.Ua.NodeSet2.xml")), Read("Opc.Ua.NodeSet2.xml"));
  // Methods with arguments reach the creation blocks, and inherited children their subtypes.
  std::string all;
  for (const std::string& file : FilesIn(output))
    if (EndsWith(file, ".cpp"))
      all += Read(file);
  EXPECT_NE(std::string::npos, all.find("CreateMethodArgument(inputArguments, "));
  EXPECT_NE(std::string::npos, all.find("CreateMethodArgument(outputArguments, "));
  EXPECT_TRUE(log.Has("already generated. skipping."));
  // A companion project (one that requires this one) is built and run in CodeGenVerozevaRunTest.
}

// A project without object types (an object and its variable only) gives a server without classes,
// which still builds without a warning.
TEST_F(CodeGenVerozevaTest, ProjectWithoutObjectTypesBuildsWithoutWarnings)
{
  const std::string uri = "urn:orvanta:test:no-types";
  nodesetPath = testfiles::WriteTempFile(
    "codegen_no_types.xml",
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<UANodeSet xmlns=\"http://opcfoundation.org/UA/2011/03/UANodeSet.xsd\">\n"
    "  <NamespaceUris><Uri>" +
      uri + "</Uri></NamespaceUris>\n  <Models><Model ModelUri=\"" + uri +
      "\" Version=\"1.0.0\" PublicationDate=\"2024-01-01T00:00:00Z\">"
      "<RequiredModel ModelUri=\"http://opcfoundation.org/UA/\"/></Model></Models>\n"
      "  <UAObject NodeId=\"ns=1;i=1\" BrowseName=\"1:Plant\"><DisplayName>Plant</DisplayName><References>"
      "<Reference ReferenceType=\"i=40\">i=58</Reference>"
      "<Reference ReferenceType=\"i=35\" IsForward=\"false\">i=85</Reference>"
      "<Reference ReferenceType=\"i=47\">ns=1;i=2</Reference></References></UAObject>\n"
      "  <UAVariable NodeId=\"ns=1;i=2\" BrowseName=\"1:Level\" DataType=\"i=11\"><DisplayName>Level</DisplayName>"
      "<References><Reference ReferenceType=\"i=40\">i=63</Reference></References></UAVariable>\n"
      "</UANodeSet>\n");
  ASSERT_NO_FATAL_FAILURE(Open(nodesetPath));
  ASSERT_TRUE(Generate("gen_template_vz_r410_3", "codegen_no_types"));
  EXPECT_EQ(0u, generator->Classes().Size());
  std::string messages;
  EXPECT_TRUE(generated::CompileTogether(output, {"headers.h", "node_factory.cpp"}, messages, "-Wall -Wextra -Werror"))
    << messages.substr(0, 20000);
}

// A companion that requires others as the user's project (Machinery requires DI and IA, IA requires
// DI): their nodesets are copied beside the project's, with the order a server loads them in.
TEST_F(CodeGenVerozevaTest, RequiredNodesetsCopiedInLoadOrder)
{
  nodesetPath = testfiles::NodesetPath("Opc.Ua.Machinery.NodeSet2.xml");
  ASSERT_NO_FATAL_FAILURE(Open(nodesetPath));
  ASSERT_TRUE(Generate("gen_template_vz_r410_5", "codegen_machinery"));
  ASSERT_NO_FATAL_FAILURE(ExpectEveryFile());
  EXPECT_EQ((std::vector<std::string>{"Opc.Ua.Di.NodeSet2.xml", "Opc.Ua.IA.NodeSet2.xml", "project_nodeset.xml"}),
            generated::NodesetLoadOrder(output));
  for (const char* file : {"Opc.Ua.Di.NodeSet2.xml", "Opc.Ua.IA.NodeSet2.xml"})
    EXPECT_EQ(testfiles::ReadFile(testfiles::NodesetPath(file)), Read(file)) << file;
  EXPECT_EQ(testfiles::ReadFile(nodesetPath), Read("project_nodeset.xml"));
}

// Quotes, backslashes, line ends, tabs, comment ends, template tags and path separators in browse
// names, descriptions, ids and argument names neither break the code nor leave the output folder.
TEST_F(CodeGenVerozevaTest, HostileModelTextsStillCompile)
{
  generated::SmallModelTexts texts;
  texts.boiler = "Bo\"iler\\ */ {{ CLASS_NAME }} ../../escape";
  texts.boilerDescription = "Ends the literal\"); system(\"rm -rf /\"); //\n*/ /* and a backslash at the end\\";
  texts.temperature = "Temp\\\nerature\"";
  texts.temperatureDescription = "line one\r\nline two\t*/ #include <cstdio>\\";
  texts.setpoint = std::string(400, 's') + "\xc3\xa4";
  texts.start = "St\"art*/";
  texts.argument = "Pow\"er\\n\n";
  texts.burner = "/etc/passwd";
  texts.flame = "{% if x %}";
  texts.stringId = "Boiler\"Type\\ */";
  ASSERT_NO_FATAL_FAILURE(OpenSmall(texts));
  ASSERT_TRUE(Generate("gen_template_vz_r410_4", "codegen_hostile"));
  ASSERT_NO_FATAL_FAILURE(ExpectEveryFile());
  for (const std::string& file : FilesIn(output))
  {
    EXPECT_LE(file.size(), 200u) << file;
    EXPECT_EQ(std::string::npos, file.find('"')) << file;
  }
  // The texts arrive escaped.
  std::string all;
  for (const std::string& file : FilesIn(output))
    if (EndsWith(file, ".cpp"))
      all += Read(file);
  EXPECT_NE(std::string::npos, all.find("m_browseName = \"Bo\\\"iler\\\\ */ {{ CLASS_NAME }} ../../escape\";"));
  EXPECT_NE(std::string::npos, all.find("\"Pow\\\"er\\\\n\\n\""));

  std::string messages;
  std::vector<std::string> sources;
  for (const std::string& file : FilesIn(output))
    if (IsSource(file) && file.compare(0, 5, "type_") == 0)
      sources.push_back(file);
  sources.push_back("node_factory.cpp");
  sources.push_back("headers.h");
  // One unit: a literal, comment or directive that a text broke fails the file it is in.
  EXPECT_TRUE(generated::CompileTogether(output, sources, messages)) << messages.substr(0, 20000);
}

// Values the model does not have: an absent minimum sampling interval gives -1, absent identifier
// kinds of a type definition and data type give 4 and of an argument's data type -1 (as the .NET
// generator writes them), never the 0 that the model's reading of an absent number gives.
TEST_F(CodeGenVerozevaTest, AbsentIntervalAndIdKinds)
{
  ASSERT_NO_FATAL_FAILURE(OpenSmall(generated::SmallModelTexts()));
  ObjectTypeDesign* boiler = nullptr;
  for (ObjectTypeDesign& type : project.model->ObjectType())
    if (OPCUtils::GetStringId(&type) == "BoilerType")
      boiler = &type;
  ASSERT_NE(nullptr, boiler);
  ListOfChildren& children = *boiler->Children();
  ASSERT_FALSE(children.Variable().empty());
  VariableDesign& temperature = children.Variable().front();
  ASSERT_EQ("Temperature", OPCUtils::GetString(temperature.BrowseName()));
  temperature.MinimumSamplingInterval().reset();
  temperature.TypeDefinitionNodeIdType().reset();
  temperature.DataTypeNodeIdType().reset();
  ASSERT_FALSE(children.Method().empty());
  children.Method().front().InputArguments()->Argument().front().DataTypeNodeIdType().reset();
  ASSERT_TRUE(Generate("gen_template_vz_r410_3", "codegen_absent"));

  const std::string temperatureClass = Read("type_" + generator->GetUniqueName("VariableType", &temperature) + ".cpp");
  EXPECT_NE(std::string::npos, temperatureClass.find("m_minimumSamplingInterval = -1;"));
  const std::string boilerClass = Read("type_" + generator->GetUniqueName("ObjectType", boiler) + ".cpp");
  // The Temperature block: up to the next block.
  const size_t begin = boilerClass.find("childBrowseName = \"Temperature\"");
  ASSERT_NE(std::string::npos, begin);
  const std::string block = boilerClass.substr(begin, boilerClass.find("childBrowseName", begin + 1) - begin);
  EXPECT_NE(std::string::npos, block.find("uint16_t childTypeDefNodeIdType = 4;")) << block;
  EXPECT_NE(std::string::npos, block.find("uint16_t childDataTypeNodeIdType = 4;")) << block;
  EXPECT_NE(std::string::npos, boilerClass.find("\"Power\", \"11\", 0, (uasdk::NodeIdIdentifierType_t)-1, "));
}

// A method's block makes sure its node was made before it makes the arguments on it, and a failed
// step returns its status.
TEST_F(CodeGenVerozevaTest, MethodBlockChecksTheNodeBeforeItsArguments)
{
  ASSERT_NO_FATAL_FAILURE(OpenSmall(generated::SmallModelTexts()));
  ASSERT_TRUE(Generate("gen_template_vz_r410_3", "codegen_method_check"));
  std::string boilerClass;
  for (const std::string& file : FilesIn(output))
    if (file.compare(0, 22, "type_ObjectType_Boiler") == 0 && EndsWith(file, ".cpp"))
      boilerClass = Read(file);
  const size_t made = boilerClass.find("(m_addressSpaceMgr->AddMethodNode(");
  ASSERT_NE(std::string::npos, made);
  const size_t check = boilerClass.find("if (*local == nullptr || status.IsBad())\n      return status;", made);
  const size_t firstUse = boilerClass.find("(*local)->", made);
  ASSERT_NE(std::string::npos, check);
  ASSERT_NE(std::string::npos, firstUse);
  EXPECT_LT(check, firstUse);
  // Every argument's status is looked at before the next step overwrites it.
  size_t at = made;
  while ((at = boilerClass.find("status = (*local)->CreateMethodArgument(", at)) != std::string::npos)
  {
    at = boilerClass.find(";\n", at) + 2;
    const std::string check = "    if (status.IsBad())\n      return status;";
    EXPECT_EQ(check, boilerClass.substr(at, check.size()));
  }
}

// The three template folders: each writes the whole project, with its own SDK release files, which
// compile (the files the folders share are built and run in CodeGenVerozevaRunTest).
TEST_F(CodeGenVerozevaTest, EveryTemplateFolderWritesTheProject)
{
  ASSERT_NO_FATAL_FAILURE(OpenSmall(generated::SmallModelTexts()));
  std::set<std::string> configs;
  for (const char* folder : kTemplateFolders)
  {
    SCOPED_TRACE(folder);
    ASSERT_TRUE(Generate(folder, folder));
    ExpectEveryFile();
    configs.insert(Read("uasdk_custom_build_config.h") + Read("Makefile.lib.mk"));
    EXPECT_EQ(3u, generator->Classes().Names(ClassKind::Object).size()); // two types and the child object
    std::string messages;
    EXPECT_TRUE(generated::CompileEach(output, {"uasdk_custom_build_config.h", "ua_server.cpp"}, messages))
      << messages.substr(0, 20000);
  }
  EXPECT_EQ(3u, configs.size());
}

// Every value the generator hands to a template is used by that template, in every folder.
TEST(CodeGenVerozevaTemplates, UseEveryValue)
{
  std::vector<std::string> writeMask;
  for (const char* name : {"WRITE_MASK_VALUE",           "WRITE_MASK_WRITE_MASK",      "WRITE_MASK_VALUE_RANK",
                           "WRITE_MASK_USER_WRITE_MASK", "WRITE_MASK_USER_EXECUTABLE", "WRITE_MASK_USER_ACCESS_LEVEL",
                           "WRITE_MASK_SYMMETRIC",       "WRITE_MASK_NODE_ID",         "WRITE_MASK_NODE_CLASS",
                           "WRITE_MASK_MIN_SAMPLING",    "WRITE_MASK_IS_ABSTRACT",     "WRITE_MASK_INVERSE_NAME",
                           "WRITE_MASK_HISTORIZING",     "WRITE_MASK_EXECUTABLE",      "WRITE_MASK_EVENT_NOTIFIER",
                           "WRITE_MASK_DISPLAY",         "WRITE_MASK_DESCRIPTION",     "WRITE_MASK_DATA_TYPE",
                           "WRITE_MASK_NO_LOOPS",        "WRITE_MASK_BROWSE_NAME",     "WRITE_MASK_ARRAY_DIMENSION",
                           "WRITE_MASK_ACCCESS_LEVEL"})
    writeMask.push_back(name);
  auto with = [](std::vector<std::string> names, const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
  };
  const std::vector<std::string> named = {"CLASS_NAME",  "BROWSE_NAME",       "DISPLAY_NAME",
                                          "DESCRIPTION", "FILE_NO_EXTENSION", "NAMESPACE_INDEX"};
  const std::vector<std::pair<std::string, std::vector<std::string>>> templates = {
    {"main.cpp", {"SERVER_PORT"}},
    {"object_type.cpp",
     with(with(named, writeMask), {"OBJECTS", "VARIABLES", "PROPERTIES", "METHODS", "INCLUDE_FILES"})},
    {"object_type.h",
     {"CLASS_NAME", "BROWSE_NAME", "FORWARD_DECL", "DECLARE_CHILDREN_OBJECTS", "DECLARE_CHILDREN_VARIABLES",
      "DECLARE_CHILDREN_PROPERTIES", "DECLARE_CHILDREN_METHODS"}},
    {"variable_type.cpp",
     with(with(named, writeMask),
          {"HISTORIZING", "MIN_SAMPLING_INTERVAL", "ACCESS_TIMESTAMP_WRITE", "ACCESS_STATUS_WRITE",
           "ACCESS_HISTORY_WRITE", "ACCESS_HISTORY_READ", "ACCESS_CURRENT_WRITE", "ACCESS_CURRENT_READ",
           "SET_DEFAULT_VALUE", "DEFAULT_VALUE_IN_STR", "VARIABLES", "PROPERTIES", "INCLUDE_FILES"})},
    {"variable_type.h",
     {"CLASS_NAME", "BROWSE_NAME", "FORWARD_DECL", "DECLARE_CHILDREN_VARIABLES", "DECLARE_CHILDREN_PROPERTIES"}},
    {"method_type.cpp", with(with(named, writeMask), {"EXECUTABLE", "INCLUDE_FILES"})},
    {"method_type.h", {"CLASS_NAME", "BROWSE_NAME", "FORWARD_DECL"}},
    {"node_factory.cpp", {"OBJECTS", "VARIABLES", "METHODS", "PROJECT_NAMESPACE_URI"}},
    {"headers.h", {"OBJECT_HEADERS", "VARIABLE_HEADERS", "METHOD_HEADERS"}},
  };
  for (const char* folder : kTemplateFolders)
  {
    for (const auto& entry : templates)
    {
      const std::string text = testfiles::ReadFile(testfiles::ProgramFolder() + "/" + folder + "/" + entry.first);
      ASSERT_FALSE(text.empty()) << folder << "/" << entry.first;
      for (const std::string& value : entry.second)
      {
        // As a substitution or as a loop's list.
        const bool used = text.find("{{" + value + "}}") != std::string::npos ||
                          text.find("{{ " + value + " }}") != std::string::npos ||
                          text.find(" in " + value + " %}") != std::string::npos;
        EXPECT_TRUE(used) << folder << "/" << entry.first << " does not use " << value;
      }
    }
  }
}

// A class file that cannot be written and a nodeset that cannot be copied make the run fail, so the
// user is told; the other files are still written, and the classes still listed.
TEST_F(CodeGenVerozevaTest, FailuresReachTheResult)
{
  ASSERT_NO_FATAL_FAILURE(OpenSmall(generated::SmallModelTexts()));
  ASSERT_TRUE(Generate("gen_template_vz_r410_3", "codegen_ok"));
  const std::string good = output;

  // A template folder beside the program without "variable_type.h" and with a broken
  // "method_type.cpp": a copy of a real one.
  const std::string name = "gen_template_codegen_test_" + std::to_string(getpid());
  const std::string folder = testfiles::ProgramFolder() + "/" + name;
  ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
  for (const std::string& file : FilesIn(testfiles::ProgramFolder() + "/gen_template_vz_r410_3"))
    if (file != "variable_type.h")
      testfiles::WriteFile(folder + "/" + file,
                           testfiles::ReadFile(testfiles::ProgramFolder() + "/gen_template_vz_r410_3/" + file));
  testfiles::WriteFile(folder + "/method_type.cpp", "{{ NO_SUCH_VALUE }}\n");
  const bool withBrokenTemplates = Generate(name, "codegen_broken");
  for (const std::string& file : FilesIn(folder))
    std::remove((folder + "/" + file).c_str());
  rmdir(folder.c_str());
  EXPECT_FALSE(withBrokenTemplates);
  EXPECT_TRUE(log.Has("GenerateVariableType Failed to generate file:type_VariableType_"));
  EXPECT_TRUE(log.Has("GenerateMethodType Failed to generate file:type_MethodType_"));
  // Only what rendered was written; the classes are still listed.
  for (const std::string& file : FilesIn(output))
  {
    EXPECT_FALSE(file.compare(0, 17, "type_VariableType") == 0 && EndsWith(file, ".h")) << file;
    EXPECT_FALSE(file.compare(0, 15, "type_MethodType") == 0 && EndsWith(file, ".cpp")) << file;
  }
  EXPECT_EQ(testfiles::ReadFile(good + "/node_factory.cpp"), Read("node_factory.cpp"));

  // The project nodeset that cannot be copied.
  nodesetPath = testfiles::ScratchRoot() + "/no_such_nodeset.xml";
  EXPECT_FALSE(Generate("gen_template_vz_r410_3", "codegen_no_nodeset"));
  EXPECT_TRUE(log.Has("CopyProjectNodsetToGeneratedDir Failed to copy:"));
  // A missing template folder fails every file.
  EXPECT_FALSE(Generate("gen_template_missing", "codegen_no_templates"));
}

// The output of the small model against the golden files in tests/codegen/golden. After an intended
// change of the templates or the generator, write them anew with
//   ORVA_UPDATE_GOLDEN=1 build-cc/bin/codegen_generator_tests --gtest_filter='*Golden*'
// (run from any folder) and review the difference.
TEST_F(CodeGenVerozevaTest, GoldenFiles)
{
  ASSERT_NO_FATAL_FAILURE(OpenSmall(generated::SmallModelTexts()));
  ASSERT_TRUE(Generate("gen_template_vz_r410_3", "codegen_golden"));
  const std::string golden = std::string(ORVA_CODEGEN_TEST_DIR) + "/golden";
  const bool update = std::getenv("ORVA_UPDATE_GOLDEN") != nullptr;
  // The class files and the project files made from the model; the fixed files are copies of the
  // template folder and the nodesets copies of their sources.
  std::vector<std::string> compared;
  for (const std::string& file : FilesIn(output))
    if (file.compare(0, 5, "type_") == 0 || file == "node_factory.cpp" || file == "headers.h" || file == "main.cpp")
      compared.push_back(file);
  if (update)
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
}
