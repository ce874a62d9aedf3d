// Model texts inside generated string literals and comments cannot end them or change their meaning.
#include <gtest/gtest.h>

#include "codegen/engine/GeneratedText.h"

namespace {

TEST(GeneratedText, EscapesForCppAndCSharpStringLiterals)
{
  struct Case
  {
    std::string text;
    const char* cpp;
    const char* csharp;
  };
  const Case cases[] = {
    {"", "", ""},
    {"Plain text: {braces} 'single' 100%", "Plain text: {braces} 'single' 100%", "Plain text: {braces} 'single' 100%"},
    {"say \"hi\"", "say \\\"hi\\\"", "say \\\"hi\\\""},
    {"C:\\temp\\", "C:\\\\temp\\\\", "C:\\\\temp\\\\"},
    {"two\nlines\r\n\tend", "two\\nlines\\r\\n\\tend", "two\\nlines\\r\\n\\tend"},
    // A control character followed by a digit: the octal escape stops after three digits, \u after four.
    {std::string("a\x01") + "7b", "a\\0017b", "a\\u00017b"},
    {std::string("nul\0!", 5), "nul\\000!", "nul\\u0000!"},
    {"\x1b[0m\x7f", "\\033[0m\\177", "\\u001B[0m\\u007F"},
    // UTF-8 stays; the C# line ends U+0085, U+2028 and U+2029 are escaped for C#.
    {"Grüße \xE2\x82\xAC", "Grüße \xE2\x82\xAC", "Grüße \xE2\x82\xAC"},
    {"x\xC2\x85y\xE2\x80\xA8z\xE2\x80\xA9", "x\xC2\x85y\xE2\x80\xA8z\xE2\x80\xA9", "x\\u0085y\\u2028z\\u2029"},
    {"cut \xE2\x80", "cut \xE2\x80", "cut \xE2\x80"},
    {"*/ and /* stay", "*/ and /* stay", "*/ and /* stay"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.cpp, codegen::EscapeCppString(c.text));
    EXPECT_EQ(c.csharp, codegen::EscapeCSharpString(c.text));
  }
}

TEST(GeneratedText, BlockCommentTextNeverEndsTheComment)
{
  const std::pair<const char*, const char*> cases[] = {
    {"", ""},
    {"a */ b", "a * / b"},
    {"**/", "** /"},
    {"*/*/", "* /* /"},
    {"/* nested", "/* nested"},
    {"ends with *", "ends with *"},
    {"line\nbreaks \"kept\"", "line\nbreaks \"kept\""},
  };
  for (const auto& [text, expected] : cases)
  {
    EXPECT_EQ(expected, codegen::EscapeBlockComment(text)) << text;
    EXPECT_EQ(std::string::npos, codegen::EscapeBlockComment(text).find("*/")) << text;
  }
}

} // namespace
