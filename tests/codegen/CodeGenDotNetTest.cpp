// The C# server generator over projects opened through the real nodeset manager: every file it
// names is written and the generated project compiles with mcs against stubs of the .NET OPC UA
// server API; hostile model texts cannot break the code; the output of a small model is compared
// with golden files.
#include "codegen/GeneratedProject.h"
#include "codegen/generators/CodeGenDotNet.h"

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

// The files of a run that are not class files.
std::vector<std::string> ProjectFiles()
{
  std::vector<std::string> files = CodeGenDotNet::AsIsFiles();
  for (const char* file : {"CodeGenProject.csproj", "CodeGenGlobal.cs", "CodeGenNodeFactory.cs", "project_nodeset.xml"})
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
    EXPECT_EQ(ProjectFiles().size() + classFiles, files.size());
    for (const std::string& file : files)
    {
      if (EndsWith(file, ".cs"))
      {
        EXPECT_EQ(std::string::npos, Read(file).find(OPCUtils::NOT_PRESENT)) << file;
      }
    }
    std::string messages;
    EXPECT_TRUE(generated::CompileCSharp(output, messages)) << messages.substr(0, 20000);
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
TEST_F(CodeGenDotNetTest, CompanionNodesetProjectCompiles)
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
