// The 22 write-mask values from a model's bit string, for the C++ and the C# templates.
#include <gtest/gtest.h>

#include "codegen/engine/WriteMaskValues.h"

#include <functional>

using Jinja2CppLight::Template;

namespace {

// Per position: '1' set, '0' clear, '-' not stored.
std::string StoredFlags(Template& t, const char* setText, const std::function<std::string(size_t)>& setForm)
{
  std::string flags;
  for (size_t i = 0; i < codegen::kWriteMaskBits; ++i)
  {
    // Position i is looked up by its name from WriteMaskValueNames; a name the setter never stored
    // becomes '-'.
    const auto found = t.namedValues.find(codegen::WriteMaskValueNames()[i]);
    if (found == t.namedValues.end())
      flags += '-';
    else
    {
      const std::string value = found->second->render();
      // A stored value must be either the set form for that position or the shared clear text;
      // anything else fails here and is then counted as '0'.
      EXPECT_TRUE(value == setForm(i) || value == setText) << i << ": " << value;
      flags += value == setForm(i) ? '1' : '0';
    }
  }
  return flags;
}

TEST(WriteMaskValues, EachCharacterSetsTheValueOfItsPosition)
{
  // Each pair is an input bit string and the flags it should yield. Only '1' sets a position, any
  // other character clears it, positions past the string's end stay unstored, and characters
  // beyond 22 are ignored: "1x1 0T1" has 7 characters, giving "1010001" and 15 '-', and the
  // 13-character "<not present>" gives 13 '0' and 9 '-'.
  const std::pair<std::string, std::string> cases[] = {
    {std::string(22, '0'), std::string(22, '0')},
    {"1000000000000000000001", "1000000000000000000001"},
    {"0110100101101001011010", "0110100101101001011010"},
    {"<not present>", "0000000000000---------"},
    {"1x1 0T1", "1010001---------------"},
    {"", std::string(22, '-')},
    {std::string(22, '0') + "111", std::string(22, '0')},
  };
  for (const auto& [bits, expected] : cases)
  {
    SCOPED_TRACE(bits);
    Template cpp("");
    codegen::SetCppWriteMaskValues(cpp, bits);
    // The C++ setter stores "true" for a set position and "false" for a clear one.
    EXPECT_EQ(expected, StoredFlags(cpp, "false", [](size_t) { return std::string("true"); }));
    Template cs("");
    codegen::SetCSharpWriteMaskValues(cs, bits);
    // The C# setter stores " | AttributeWriteMask." plus the attribute name when set and an empty
    // string when clear, so the set values concatenate into one flag expression.
    EXPECT_EQ(expected, StoredFlags(cs, "", [](size_t i) {
                return std::string(" | AttributeWriteMask.") + codegen::WriteMaskAttributeNames()[i];
              }));
  }
}

TEST(WriteMaskValues, TemplatesSeeTheNamesAndTextsTheyUse)
{
  // The names are used exactly as the setters store them, including WRITE_MASK_ACCCESS_LEVEL.
  Template t("None{{ WRITE_MASK_VALUE }}{{ WRITE_MASK_MIN_SAMPLING }}{{ WRITE_MASK_ACCCESS_LEVEL }}");
  codegen::SetCppWriteMaskValues(t, "1000000001000000000000");
  // Bits 0 and 9 are set and bit 21 is clear, so the three names render true, true, false.
  EXPECT_EQ("Nonetruetruefalse", t.render());
  // A later call replaces the earlier values.
  codegen::SetCSharpWriteMaskValues(t, "0000000001000000000001");
  // Bit 0 is now clear and renders empty, leaving only the terms for bits 9 and 21.
  EXPECT_EQ("None | AttributeWriteMask.MinimumSamplingInterval | AttributeWriteMask.AccessLevel", t.render());
}

} // namespace
