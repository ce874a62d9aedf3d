// One template file into one output file: the text read from the file, and a failed call never
// touching an earlier output.
#include <gtest/gtest.h>

#include "codegen/engine/TemplateFile.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <filesystem>

using codegen::RenderTemplateFile;
using codegen::TemplateFileResult;
using Jinja2CppLight::Template;
using Jinja2CppLight::TupleValue;
using testfiles::ReadFile;
using testfiles::ScratchFolder;

namespace {

// Written to the output path before each call, so a replaced file can be told from one left
// untouched.
const std::string kGoodOutput = "earlier good output\n";

// Two values. Every test checks that namedValues still holds two afterwards, so rendering a file
// adds nothing to the template.
Template ValuesTemplate()
{
  Template t("");
  t.setValue("name", "Pump").setValue("items", TupleValue().addValue("a").addValue("b"));
  return t;
}

// Names of files in the folder, so a leftover temporary file shows.
std::vector<std::string> FileNames(const std::string& folder)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TemplateFile, RendersTheFileLineByLineAndReplacesTheOutput)
{
  struct Case
  {
    const char* file;
    const char* expected;
  };
  // A file without a final line end gets one. CR LF line ends come out unchanged. The line ends
  // around the for tags stay as empty lines.
  const Case cases[] = {
    {"", ""},
    {"class {{ name }}\n{\n};\n", "class Pump\n{\n};\n"},
    {"no line end at the end", "no line end at the end\n"},
    {"{% for i in items %}\n  {{ i }};\n{% endfor %}", "\n  a;\n\n  b;\n\n"},
    {"crlf {{ name }}\r\nkept\r\n", "crlf Pump\r\nkept\r\n"},
  };
  ScratchFolder folder("template_file_ok");
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.file);
    const std::string in = folder.Write("class.tmpl", c.file);
    const std::string out = folder.Write("class.h", kGoodOutput);
    Template t = ValuesTemplate();
    std::string error;
    ASSERT_EQ(TemplateFileResult::Written, RenderTemplateFile(in, out, t, error)) << error;
    EXPECT_EQ(c.expected, ReadFile(out));
    EXPECT_EQ(2u, t.namedValues.size());
  }
  // Only the template and the output remain, so no temporary file was left.
  EXPECT_EQ((std::vector<std::string>{"class.h", "class.tmpl"}), FileNames(folder.Path()));
}

TEST(TemplateFile, AFailedCallLeavesTheEarlierOutputAsItWas)
{
  struct Case
  {
    const char* what;
    const char* templateFile; // nullptr: no template file
    bool outputIsFolder;      // the output path is taken by a folder
    const char* outputFolder; // below the scratch folder; "" for the scratch folder itself
    TemplateFileResult expected;
    std::string error; // expected error text; empty: any
  };
  // A tag left open after 5000 characters, so the failure comes late in a long text.
  const std::string late = std::string(5000, 'x') + "\n{% if name %}never closed\n";
  const Case cases[] = {
    {"missing template", nullptr, false, "", TemplateFileResult::TemplateUnreadable, ""},
    {"undefined value", "ok {{ name }}\n{{ Missing }}\n", false, "", TemplateFileResult::RenderFailed,
     "name Missing not defined"},
    {"unterminated tag after much text", late.c_str(), false, "", TemplateFileResult::RenderFailed,
     "No control end of any section found at: "},
    {"missing output folder", "{{ name }}", false, "missing/", TemplateFileResult::OutputFolderUnusable, ""},
    {"output folder is a file", "{{ name }}", false, "out.h/", TemplateFileResult::OutputFolderUnusable, ""},
    {"output path is a folder", "{{ name }}", true, "", TemplateFileResult::WriteFailed, ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // A fresh scratch folder for each case, so the file listing compares only this case's files.
    ScratchFolder folder("template_file_failures");
    const std::string good = folder.Write("out.h", kGoodOutput);
    std::string in = folder.Path() + "/absent.tmpl";
    if (c.templateFile)
      in = folder.Write("class.tmpl", c.templateFile);
    // With "out.h/" the output lies below the file out.h written above, so its folder cannot be
    // used.
    std::string out = folder.Path() + "/" + c.outputFolder + "out.h";
    // A folder at the output path leaves the folder usable but the file unwritable.
    if (c.outputIsFolder)
    {
      out = folder.Path() + "/taken";
      std::filesystem::create_directory(out);
    }
    const auto before = FileNames(folder.Path());

    Template t = ValuesTemplate();
    std::string error;
    EXPECT_EQ(c.expected, RenderTemplateFile(in, out, t, error));
    // Every failure gives an error text, even where the case does not fix its wording.
    EXPECT_FALSE(error.empty());
    if (!c.error.empty())
    {
      EXPECT_EQ(c.error, error);
    }
    EXPECT_EQ(kGoodOutput, ReadFile(good));
    EXPECT_EQ(before, FileNames(folder.Path())); // no temporary file left behind
    EXPECT_EQ(2u, t.namedValues.size());
  }
}

TEST(TemplateFile, ReadTemplateTextEndsEveryLineWithOneLineFeed)
{
  ScratchFolder folder("template_text");
  std::string text = "stale";
  // "a\n\nb" gains one line feed at the end, and the empty middle line is kept.
  ASSERT_TRUE(codegen::ReadTemplateText(folder.Write("t", "a\n\nb"), text));
  EXPECT_EQ("a\n\nb\n", text);
  // A folder or a missing path fails.
  EXPECT_FALSE(codegen::ReadTemplateText(folder.Path(), text));
  EXPECT_FALSE(codegen::ReadTemplateText(folder.Path() + "/absent", text));
}

} // namespace
