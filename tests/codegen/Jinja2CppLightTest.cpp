// The template language: every form, every error message and the edge cases that matter, as one
// table over one set of stored values; then what a render leaves behind.
#include <gtest/gtest.h>

#include "codegen/engine/Jinja2CppLight.h"

using Jinja2CppLight::render_error;
using Jinja2CppLight::Template;
using Jinja2CppLight::TupleValue;

namespace {

// The values every case renders with.
void StoreValues(Template& t)
{
  // Every case gets the same values. True holds 0 and False holds 1, yet the table expects "{% if
  // True %}" to render and "{% if False %}" not to, so those two conditions go by the word and not
  // by the stored number. Braces holds template syntax, which shows that a substituted value is
  // not parsed again.
  t.setValue("x", "X")
    .setValue("a b", "AB")
    .setValue("L", TupleValue().addValue("a").addValue("b"))
    .setValue("EmptyList", TupleValue())
    .setValue("N", 2)
    .setValue("Zero", 0)
    .setValue("Negative", -3)
    .setValue("Big", 51000)
    .setValue("S", "text")
    .setValue("Empty", "")
    .setValue("True", 0)
    .setValue("False", 1)
    .setValue("Braces", "{{ x }} {% if %} }}");
}

struct Case
{
  const char* text;
  const char* expected; // nullptr when an error is expected
  // The whole text of what() of the render_error, compared exactly; empty for cases that render.
  std::string error;
};

// The unterminated-tag message quotes at most 40 characters, starting at the "{%". The case below
// that starts after "ab" is cut to this text, while "a{%}" is short enough to be quoted whole as
// "{%}".
const std::string kFortyFromTag = "{% for v in L and then a rather long tai"; // 40 characters from "{%"

// Spaces, CR and LF around a name are trimmed but a tab is not ("name \tx not defined"). A "{{"
// never closed still substitutes. range takes a literal or a stored int but not the variable of an
// enclosing range. An if on a missing name is false. A body over an empty list or range(0) is
// never rendered, so undefined names in it raise nothing. The last case fails on the open loop
// before reaching the missing name.
const Case kCases[] = {
  // Literal text
  {"", "", ""},
  {"plain }} and %} text\n\twith tabs\n", "plain }} and %} text\n\twith tabs\n", ""},
  // Substitutions
  {"{{x}}|{{ x }}|{{  x  }}|{{\r\nx\n}}", "X|X|X|X", ""},
  {"{{ a b }}", "AB", ""},
  {"{{ L }} {{ EmptyList }} {{ Negative }} {{ Zero }} {{ Big }}", "{a, b} {} -3 0 51000", ""},
  {"{{ Braces }}", "{{ x }} {% if %} }}", ""},
  {"[{{ x }} y }} z {{x}}}}w]", "[X y }} z X}}w]", ""},
  {"{{ x", "X", ""},
  {"{{ Missing }}", nullptr, "name Missing not defined"},
  {"{{ \tx }}", nullptr, "name \tx not defined"},
  // Loops over lists
  {"{% for v in L %}({{ v }}){% endfor %}", "(a)(b)", ""},
  {"{% for v in  L %}{{v}}{%endfor%}", "ab", ""},
  {"{% for v in L %}\n{{ v }}\n{% endfor %}\n", "\na\n\nb\n\n", ""},
  {"{% for v in EmptyList %}{{ Missing }}{% endfor %}", "", ""},
  {"{% for v in L %}{% endfor %}{{ v }}", nullptr, "name v not defined"},
  {"{% for v in Missing %}{% endfor %}", nullptr, "for loop var Missing not recognized"},
  {"{% for v in S %}{% endfor %}", nullptr, "for loop var S must be a range or a vector (but it's neither)"},
  {"{%for  v in L%}{%endfor%}", nullptr, "control section {% for  v in L unexpected: second word should be 'in'"},
  {"{% for v %}{% endfor %}", nullptr, "control section {% for v unexpected: second word should be 'in'"},
  // Loops over ranges
  {"{% for i in range(3) %}{{ i }}{% endfor %}", "012", ""},
  {"{% for i in range(0) %}{{ Missing }}{% endfor %}{% for i in range(-2) %}x{% endfor %}", "", ""},
  {"{% for i in range(N) %}x{% endfor %}{% for i in range( N ) %}y{% endfor %}", "xxyy", ""},
  {"{% for i in range(+2) %}x{% endfor %}{% for i in range(02) %}y{% endfor %}", "xxyy", ""},
  {"{% for i in range(2)tail %}x{% endfor %}", "xx", ""},
  {"{% for i in range(S) %}{% endfor %}", nullptr, "for loop range var S must be an int (but it's not)"},
  {"{% for i in range(0x10) %}{% endfor %}", nullptr, "for loop range var 0x10 not recognized"},
  {"{% for i in range(N) %}{% for j in range(i) %}{% endfor %}{% endfor %}", nullptr,
   "for loop range var i not recognized"},
  {"{% for i in range(1)(2) %}{% endfor %}", nullptr,
   "control section for i in range(1)(2) unexpected: should be in format 'range(somevar)' or 'range(somenumber)'"},
  // Nesting and loop variables
  {"{% for v in L %}{% if S %}[{% for i in range(2) %}{{v}}{{i}}{% endfor %}]{% endif %}{% endfor %}", "[a0a1][b0b1]",
   ""},
  {"{% for v in L %}{% for v in L %}{% endfor %}{% endfor %}", nullptr, "variable v already exists in this context"},
  {"{% for N in L %}{% endfor %}", nullptr, "variable N already exists in this context"},
  {"{% for i in range(1) %}{% for i in range(1) %}{% endfor %}{% endfor %}", nullptr,
   "variable i already exists in this context"},
  // Conditions
  {"{% if True %}x{% endif %}{% if False %}y{% endif %}{% if not False %}z{% endif %}", "xz", ""},
  {"{% if not Missing %}x{% endif %}{% if Missing %}{{ Missing }}{% endif %}", "x", ""},
  {"{% if Zero %}0{% endif %}{% if Empty %}1{% endif %}{% if EmptyList %}2{% endif %}", "", ""},
  {"{% if N %}0{% endif %}{% if S %}1{% endif %}{% if L %}2{% endif %}{% if not N %}3{% endif %}", "012", ""},
  {"{% if S %}x{%   endif   %}", "x", ""},
  {"{% if %}{% endif %}", nullptr, "Any expression expected after if statement."},
  {"{% if not %}{% endif %}", nullptr, "Any expression expected after if not statement."},
  {"{% if S T %}{% endif %}", nullptr, "Unexpected expression after variable name: T"},
  {"{% if not S T %}{% endif %}", nullptr, "Unexpected expression after variable name: T"},
  // Unterminated and mismatched tags
  {"ab{% for v in L and then a rather long tail that is cut", nullptr,
   "control section unterminated: " + kFortyFromTag},
  {"a{%}", nullptr, "control section unterminated: {%}"},
  {"{% for v in L %}", nullptr, "No control end section found at: "},
  {"{% if S %}abc", nullptr, "No control end of any section found at: "},
  {"{% if S %}x{% endfor %}", nullptr, "No control end section found, expected '{% endif %}', got '{% endfor %}'"},
  {"{% for v in L %}x{% endif %}", nullptr, "No control end section found, expected '{% endfor %}', got '{% endif %}'"},
  {"a{% endif %}b{{ x }}", nullptr, "some sourcecode found at end: {% endif %}b{{ x }}"},
  {"{% endfor x %}", nullptr, "control section {% endfor x unrecognized"},
  {"{% %}", nullptr, "control section {%  unexpected"},
  {"{%\tfor v in L %}{% endfor %}", nullptr, "control section {% \tfor v in L unexpected"},
  {"{% For v in L %}{% endfor %}", nullptr, "control section {% For v in L unexpected"},
  // The whole text is parsed before anything renders
  {"{{ Missing }}{% for v in L %}", nullptr, "No control end section found at: "},
};

TEST(Jinja2CppLight, RendersEveryCaseOfTheTableOrRaisesItsMessage)
{
  for (const Case& c : kCases)
  {
    SCOPED_TRACE(c.text);
    // A fresh Template for each case, so nothing one case adds or leaves behind reaches the next.
    Template t("");
    StoreValues(t);
    t.templateText = c.text;
    if (c.expected)
    {
      EXPECT_EQ(c.expected, t.render());
      continue;
    }
    // An error case passes only when render throws render_error. A text that renders instead is
    // reported with its output, and any other exception type escapes the loop and fails the whole
    // test.
    try
    {
      const std::string rendered = t.render();
      ADD_FAILURE() << "rendered \"" << rendered << "\" instead of raising";
    }
    catch (const render_error& e)
    {
      EXPECT_EQ(c.error, e.what());
    }
  }
}

// The loop variables v and i enter namedValues while rendering. This checks they are gone
// afterwards, both after a normal render and after one that throws from inside two nested loops.
TEST(Jinja2CppLight, RenderLeavesTheStoredValuesAsTheyWereAlsoWhenItFails)
{
  Template t("{% for v in L %}{% for i in range(2) %}{{ v }}{{ i }}{% endfor %}{% endfor %}");
  t.setValue("L", TupleValue().addValue("a")).setValue("x", "X");
  const auto before = t.namedValues;
  EXPECT_EQ("a0a1", t.render());
  EXPECT_EQ(before, t.namedValues);

  t.templateText = "{% for v in L %}{% for i in range(2) %}{{ Missing }}{% endfor %}{% endfor %}";
  EXPECT_THROW(t.render(), render_error);
  EXPECT_EQ(before, t.namedValues);

  // The same template renders another text with the same values.
  t.templateText = "{{ x }}";
  // The stored values still serve another text after the failed render.
  EXPECT_EQ("X", t.render());
}

// Every nesting level costs stack in the parse, the rendering and the destruction of the parse tree:
// a text nested deeper than the bound is refused before it can exhaust the stack.
TEST(Jinja2CppLight, NestingDeeperThanTheBoundIsARenderError)
{
  // depth sections, alternating if and for, around one substitution.
  const auto nested = [](int depth) {
    // For depth 3 the text is "{% if x %}{% for v1 in range(1) %}{% if x %}{{ x }}{% endif %}{%
    // endfor %}{% endif %}". Each loop variable is named after its level so none collide, and
    // range(1) runs each body once, so the output is one X at any depth.
    std::string text;
    for (int i = 0; i < depth; ++i)
      text += i % 2 == 0 ? "{% if x %}" : "{% for v" + std::to_string(i) + " in range(1) %}";
    text += "{{ x }}";
    for (int i = depth - 1; i >= 0; --i)
      text += i % 2 == 0 ? "{% endif %}" : "{% endfor %}";
    return text;
  };
  // The bound itself must render: nested(bound) is the deepest text accepted.
  const int bound = Template::MAX_NESTING;
  Template t("");
  t.setValue("x", "X");
  t.templateText = nested(bound);
  EXPECT_EQ("X", t.render());
  // Siblings do not add up: the bound is on depth, not on the number of sections.
  t.templateText = nested(bound) + nested(bound) + nested(bound - 1);
  EXPECT_EQ("XXX", t.render());
  // One level over the bound and two far deeper texts must all raise the same error. Only the
  // fixed prefix up to "at: " is compared.
  for (int depth : {bound + 1, 20000, 200000})
  {
    SCOPED_TRACE(depth);
    t.templateText = nested(depth);
    try
    {
      t.render();
      ADD_FAILURE() << "rendered instead of raising";
    }
    catch (const render_error& e)
    {
      const std::string expected = "control sections nested deeper than " + std::to_string(bound) + " levels at: ";
      EXPECT_EQ(expected, std::string(e.what()).substr(0, expected.size()));
    }
    // Only x is left in namedValues; no loop variable remains after the refusal.
    EXPECT_EQ(1u, t.namedValues.size());
  }
  // The count starts again with every render.
  t.templateText = nested(bound);
  // After the refused texts the bound renders again, so the depth count does not carry over from
  // one render to the next.
  EXPECT_EQ("X", t.render());
}

// setValue on an existing name replaces the value even when its kind changes, from list to int to
// string, and leaves one entry.
TEST(Jinja2CppLight, SetValueReplacesAValueOfAnyKind)
{
  Template t("{{ v }}");
  t.setValue("v", TupleValue().addValue("a"));
  t.setValue("v", 7);
  EXPECT_EQ("7", t.render());
  t.setValue("v", std::string("seven"));
  EXPECT_EQ("seven", t.render());
  EXPECT_EQ(1u, t.namedValues.size());
}

// Adding to the copy does not grow the original's items. The first item still compares equal in
// both, and the copy renders with both items.
TEST(Jinja2CppLight, ACopiedListSharesItsItems)
{
  TupleValue list;
  list.addValue("a");
  TupleValue copy = list;
  copy.addValue("b");
  ASSERT_EQ(1u, list.items.size());
  EXPECT_EQ(list.items[0], copy.items[0]);
  EXPECT_EQ("{a, b}", copy.render());
}

// isNumber takes an optional sign, leading zeros and values up to 2147483647, the largest 32-bit
// int. A trailing character, a hex prefix, an empty or sign-only text and 2147483648 are all
// refused.
TEST(Jinja2CppLight, IsNumberAcceptsOnlyAWholeDecimalInt)
{
  const std::pair<const char*, int> numbers[] = {
    {"5", 5}, {"+5", 5}, {"-2", -2}, {"007", 7}, {"2147483647", 2147483647}};
  for (const auto& [text, expected] : numbers)
  {
    int value = 0;
    EXPECT_TRUE(Template::isNumber(text, value)) << text;
    EXPECT_EQ(expected, value) << text;
  }
  for (const char* text : {"5x", "0x10", "", "-", "2147483648", "5 "})
  {
    // On refusal the output argument keeps what it held, here 42.
    int value = 42;
    EXPECT_FALSE(Template::isNumber(text, value)) << text;
    EXPECT_EQ(42, value) << text;
  }
}

} // namespace
