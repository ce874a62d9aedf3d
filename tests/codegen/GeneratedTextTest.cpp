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
    // Visible UTF-8 stays, a malformed sequence too.
    {"Grüße \xE2\x82\xAC \xF0\x9F\x94\xA5", "Grüße \xE2\x82\xAC \xF0\x9F\x94\xA5",
     "Grüße \xE2\x82\xAC \xF0\x9F\x94\xA5"},
    {"cut \xE2\x80", "cut \xE2\x80", "cut \xE2\x80"},
    {"overlong \xC0\xAF \xE0\x80\xAE", "overlong \xC0\xAF \xE0\x80\xAE", "overlong \xC0\xAF \xE0\x80\xAE"},
    // Invisible format characters: the bidirectional controls that reorder what a reader sees (the
    // "trojan source" pattern), the C# line ends U+0085, U+2028 and U+2029, zero-width characters, the
    // byte order mark and a tag character beyond U+FFFF.
    {"admin\xE2\x80\xAE\xE2\x81\xA6 // x\xE2\x81\xA9\xE2\x81\xA6",
     "admin\\342\\200\\256\\342\\201\\246 // x\\342\\201\\251\\342\\201\\246",
     "admin\\u202E\\u2066 // x\\u2069\\u2066"},
    {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x81\xA7\xE2\x81\xA8\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C",
     "\\342\\200\\252\\342\\200\\253\\342\\200\\254\\342\\200\\255\\342\\201\\247\\342\\201\\250\\342\\200\\216"
     "\\342\\200\\217\\330\\234",
     "\\u202A\\u202B\\u202C\\u202D\\u2067\\u2068\\u200E\\u200F\\u061C"},
    {"x\xC2\x85y\xE2\x80\xA8z\xE2\x80\xA9", "x\\302\\205y\\342\\200\\250z\\342\\200\\251", "x\\u0085y\\u2028z\\u2029"},
    {"zero\xE2\x80\x8Bwidth\xEF\xBB\xBF\xC2\xAD\xF3\xA0\x80\x81",
     "zero\\342\\200\\213width\\357\\273\\277\\302\\255\\363\\240\\200\\201",
     "zero\\u200Bwidth\\uFEFF\\u00AD\\U000E0001"},
    // The last code point of several ranges is escaped; the visible characters just after two of them stay.
    {"end\xE2\x81\xAF \xE2\x81\xA4 \xE1\xA0\x8E \xEF\xBF\xBB \xF3\xA0\x81\xBF \xE2\x81\xB0\xEF\xBF\xBC",
     "end\\342\\201\\257 \\342\\201\\244 \\341\\240\\216 \\357\\277\\273 \\363\\240\\201\\277 "
     "\xE2\x81\xB0\xEF\xBF\xBC",
     "end\\u206F \\u2064 \\u180E \\uFFFB \\U000E007F \xE2\x81\xB0\xEF\xBF\xBC"},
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
    {"a\xE2\x80\xAE*/\xE2\x81\xA6"
     "b \xC3\xA4",
     "a\\u202E* /\\u2066b \xC3\xA4"},
  };
  for (const auto& [text, expected] : cases)
  {
    EXPECT_EQ(expected, codegen::EscapeBlockComment(text)) << text;
    EXPECT_EQ(std::string::npos, codegen::EscapeBlockComment(text).find("*/")) << text;
  }
}

} // namespace
