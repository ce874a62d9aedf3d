// Model texts holding Unicode bidirectional controls and other invisible format characters: the
// generated C++ passes g++'s check for them (-Wbidi-chars=any as an error), and no generated C++ or C#
// source holds such a character as it is.
#include "codegen/GeneratedProject.h"
#include "codegen/engine/GeneratedText.h"
#include "codegen/generators/CodeGenDotNet.h"
#include "codegen/generators/CodeGenVerozeva.h"

#include "support/LogCapture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using generated::EndsWith;
using generated::FilesIn;

namespace {

// Texts that read otherwise than they compile: a right-to-left override, isolates left open, a
// line or paragraph separator, zero-width characters.
generated::SmallModelTexts HostileTexts()
{
  const std::string rlo = "\xE2\x80\xAE";
  const std::string lri = "\xE2\x81\xA6";
  const std::string pdi = "\xE2\x81\xA9";
  generated::SmallModelTexts texts;
  texts.boiler = "Boiler" + rlo + "Admin";
  texts.boilerDescription = "Access level check" + rlo + " " + lri + "// admin only" + pdi + " " + lri;
  texts.temperature = "Temp" + std::string("\xE2\x80\xAA") + "erature" + std::string("\xE2\x80\xAC");
  texts.temperatureDescription = "line\xE2\x80\xA8two\xE2\x80\xA9 zero\xE2\x80\x8Bwidth\xEF\xBB\xBF \xD8\x9C";
  texts.start = "Start" + std::string("\xE2\x80\xAD\xE2\x80\xAB\xE2\x81\xA7\xE2\x81\xA8\xE2\x80\x8F");
  texts.argument = "Power" + lri + rlo;
  texts.stringId = "Boiler" + rlo + "Type";
  return texts;
}

// The first invisible format character of the text as "U+XXXX at offset n", or the empty text.
std::string FirstInvisible(const std::string& text)
{
  for (size_t i = 0; i < text.size(); ++i)
  {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0xC2 || lead > 0xF4)
      continue;
    const size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + length > text.size())
      break;
    std::uint32_t codePoint = lead & (lead < 0xE0 ? 0x1F : lead < 0xF0 ? 0x0F : 0x07);
    for (size_t k = 1; k < length; ++k)
      codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if (codegen::IsInvisibleFormatCharacter(codePoint))
    {
      char shown[40];
      std::snprintf(shown, sizeof shown, "U+%04X at offset %zu", codePoint, i);
      return shown;
    }
  }
  return std::string();
}

class InvisibleTextTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    nodesetPath = testfiles::WriteTempFile("codegen_invisible.xml", generated::SmallModelNodeset(HostileTexts()));
    std::string error;
    ASSERT_TRUE(generated::OpenProject(nodesetPath, project, error)) << error;
  }
  // The sources of the folder with the extension, checked for invisible characters.
  std::vector<std::string> CheckedSources(const std::string& folder, const std::vector<std::string>& extensions)
  {
    std::vector<std::string> sources;
    for (const std::string& file : FilesIn(folder))
      for (const std::string& extension : extensions)
        if (EndsWith(file, extension))
        {
          EXPECT_EQ("", FirstInvisible(testfiles::ReadFile(folder + "/" + file))) << file;
          sources.push_back(file);
        }
    return sources;
  }

  LogCapture log;
  generated::Project project;
  std::string nodesetPath;
};

} // namespace

TEST_F(InvisibleTextTest, CppSourcesPassTheCompilersBidiCheck)
{
  const std::string output = testfiles::NewScratchFolder("codegen_invisible_cpp");
  CodeGenVerozeva generator(output + "/", "gen_template_vz_r410_4", project.model.get(), nodesetPath);
  ASSERT_TRUE(generator.Run());
  std::vector<std::string> sources;
  for (const std::string& file : CheckedSources(output, {".cpp", ".h"}))
    if (file.compare(0, 5, "type_") == 0)
      sources.push_back(file);
  ASSERT_FALSE(sources.empty());
  // The texts are there, escaped byte by byte: the literals hold the model's text unchanged.
  std::string all;
  for (const std::string& file : sources)
    all += testfiles::ReadFile(output + "/" + file);
  EXPECT_NE(std::string::npos, all.find("\"Boiler\\342\\200\\256Admin\""));
  EXPECT_NE(std::string::npos, all.find("Power\\342\\201\\246\\342\\200\\256"));
  sources.push_back("node_factory.cpp");
  sources.push_back("headers.h");
  std::string messages;
  EXPECT_TRUE(generated::CompileTogether(output, sources, messages, "-Wbidi-chars=any -Werror"))
    << messages.substr(0, 20000);
}

TEST_F(InvisibleTextTest, CSharpSourcesHoldOnlyEscapes)
{
  const std::string output = testfiles::NewScratchFolder("codegen_invisible_dotnet");
  CodeGenDotNet generator(output + "/", project.model.get(), nodesetPath);
  ASSERT_TRUE(generator.Run());
  std::string all;
  for (const std::string& file : CheckedSources(output, {".cs"}))
    all += testfiles::ReadFile(output + "/" + file);
  EXPECT_NE(std::string::npos, all.find("\"Boiler\\u202EAdmin\""));
  EXPECT_NE(std::string::npos, all.find("line\\u2028two\\u2029 zero\\u200Bwidth\\uFEFF \\u061C"));
  std::string messages;
  EXPECT_TRUE(generated::CompileCSharp(output, messages)) << messages.substr(0, 20000);
}
