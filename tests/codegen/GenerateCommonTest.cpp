// The code generators' file step: template folders beside the program, the outcome and its log lines.
#include <gtest/gtest.h>

#include "codegen/engine/Jinja2CppLight.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "tree/OPCUtils.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <new>

#include <unistd.h>

using Jinja2CppLight::Template;
using testfiles::ReadFile;

namespace {

// A value whose rendering runs out of memory.
struct OutOfMemoryValue : Jinja2CppLight::Value
{
  // Rendering throws an error that does not come from the template engine, so the last failure
  // case can check that GenerateCommon still catches it, logs "render error in
  // class.tmpl:std::bad_alloc" and answers false.
  std::string render() override { throw std::bad_alloc(); }
  bool isTrue() const override { return true; }
};

// A template folder of this process beside the program, removed afterwards.
class GenerateCommon : public testing::Test
{
protected:
  // GenerateCommon looks for templates in a folder beside the program, so each test writes its
  // templates there rather than in the scratch folder.
  void SetUp() override
  {
    std::filesystem::create_directories(testfiles::ProgramFolder() + "/" + m_templateDir);
    WriteTemplate("class.tmpl", "class {{ NAME }} {};");
    WriteTemplate("main.cpp", "int main() {}\n");
    // The if section is never closed, so parsing fails with "No control end of any section found
    // at: " before anything is written.
    WriteTemplate("broken.tmpl", "{{ NAME }}{% if NAME %}");
  }
  void TearDown() override
  {
    // This overload of remove_all reports errors through the code instead of throwing, so a failed
    // cleanup cannot fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(testfiles::ProgramFolder() + "/" + m_templateDir, ignored);
  }
  void WriteTemplate(const std::string& name, const std::string& text)
  {
    testfiles::WriteFile(TemplatePath(name), text);
  }
  std::string TemplatePath(const std::string& name) const
  {
    return testfiles::ProgramFolder() + "/" + m_templateDir + "/" + name;
  }

  // The process id in the name keeps test programs running at the same time from writing to or
  // removing each other's template folder.
  const std::string m_templateDir = "codegen_test_templates_" + std::to_string(::getpid());
  testfiles::ScratchFolder m_out{"generate_common"};
  LogCapture m_log;
};

TEST_F(GenerateCommon, WritesTheRenderedFileAndLogsItsSteps)
{
  const std::string outDir = m_out.Path() + "/";
  // The text given here is not rendered; the output below is class.tmpl filled with the values set
  // on this object.
  Template t("");
  t.setValue("NAME", "Pump");
  ASSERT_TRUE(OPCUtils::GenerateCommon(m_templateDir, outDir, "class.tmpl", "type_Pump.h", t));
  // The template has no line end, yet the file ends with one; main.cpp already ends with one and
  // keeps exactly one.
  EXPECT_EQ("class Pump {};\n", ReadFile(outDir + "type_Pump.h"));
  EXPECT_TRUE(m_log.Has("OPCUtils::GenerateCommon START outDir:" + outDir + " outFilename:type_Pump.h"));
  EXPECT_TRUE(m_log.Has("OPCUtils::GenerateCommon inFilePath:" + TemplatePath("class.tmpl")));
  EXPECT_TRUE(m_log.Has("OPCUtils::GenerateCommon END"));

  // One name for both files; the same template object renders another file.
  ASSERT_TRUE(OPCUtils::GenerateCommon(m_templateDir, outDir, "main.cpp", t));
  EXPECT_EQ("int main() {}\n", ReadFile(outDir + "main.cpp"));
  EXPECT_TRUE(m_log.Has("OPCUtils::GenerateCommon START outDir:" + outDir + " outFile:main.cpp"));
}

TEST_F(GenerateCommon, AFailureAnswersFalseLogsWhyAndKeepsTheEarlierFile)
{
  const std::string outDir = m_out.Path() + "/";
  // Both files hold "good\n" before any case runs, so each case can check that a failed call left
  // the earlier output untouched rather than truncating it.
  testfiles::WriteFile(outDir + "out.h", "good\n");
  testfiles::WriteFile(outDir + "absent.h", "good\n");
  struct Case
  {
    std::function<bool(Template&)> call;
    std::string logLine;
    std::string file; // the earlier file that must stay
  };
  const Case cases[] = {
    {[&](Template& t) { return OPCUtils::GenerateCommon(m_templateDir, outDir, "absent.tmpl", "out.h", t); },
     "OPCUtils::GenerateCommon inFilename:absent.tmpl open error.", "out.h"},
    {[&](Template& t) { return OPCUtils::GenerateCommon(m_templateDir, outDir, "absent.h", t); },
     "OPCUtils::GenerateCommon inFile:" + TemplatePath("absent.h") + " open error.", "absent.h"},
    {[&](Template& t) { return OPCUtils::GenerateCommon(m_templateDir, outDir, "broken.tmpl", "out.h", t); },
     "No control end of any section found at: ", "out.h"},
    {[&](Template& t) { return OPCUtils::GenerateCommon(m_templateDir, outDir, "class.tmpl", "out.h", t); },
     "name NAME not defined", "out.h"},
    {[&](Template& t) {
       // This output folder does not exist, so the template renders but the output file cannot be
       // opened.
       return OPCUtils::GenerateCommon(m_templateDir, outDir + "missing/", "class.tmpl", "out.h", t);
     },
     "OPCUtils::GenerateCommon outFilename:out.h open error.", "out.h"},
    // An error other than the engine's own (memory running out while a value renders).
    {[&](Template& t) {
       // This replaces the value in the map directly, so rendering reaches
       // OutOfMemoryValue::render.
       t.namedValues["NAME"] = std::make_shared<OutOfMemoryValue>();
       return OPCUtils::GenerateCommon(m_templateDir, outDir, "class.tmpl", "out.h", t);
     },
     "OPCUtils::GenerateCommon render error in class.tmpl:std::bad_alloc", "out.h"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.logLine);
    // Clearing first keeps lines logged by an earlier case from satisfying this case's checks.
    m_log.Clear();
    Template t("");
    EXPECT_FALSE(c.call(t));
    EXPECT_TRUE(m_log.Has(c.logLine));
    // A failed call never reaches the END line.
    EXPECT_FALSE(m_log.Has("OPCUtils::GenerateCommon END"));
    EXPECT_EQ("good\n", ReadFile(outDir + c.file));
  }
}

} // namespace
