// The template engine of the code generators: a template text with named values (a text, an int
// or a list of texts), rendered into text.
//
// The language:
//   {{ NAME }}                                   the value's text, inserted unchanged (never scanned again)
//   {% for NAME in LIST %} ... {% endfor %}      once per item of a stored list
//   {% for NAME in range(N) %} ... {% endfor %}  N an int literal or a stored int; passes 0 .. N-1
//   {% if NAME %} / {% if not NAME %} ... {% endif %}
// Everything else, white space and line ends included, is copied as it stands. The words of a tag
// are separated by single spaces (two spaces make an empty word; tabs are neither separators nor
// trimmed); spaces inside the end tags are free. Keywords are case-sensitive. "True" and "False" in
// an if are the constants, never stored values; a missing value is false.
//
// render parses the whole text before producing anything; every fault of the text and every missing
// value raises render_error with its message, and no partial text comes back. The lists and range
// bounds that loops name are looked up while parsing, so they must be stored before render. A loop
// variable must not be a stored value or the variable of an enclosing loop. After render, also a
// failed one, the stored values are exactly those stored before. Sections nest at most
// Template::MAX_NESTING deep; a deeper one is a render error, so no template text can exhaust the stack
// of the parse, the rendering or the destruction of the parse tree, which all descend once per level.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Jinja2CppLight {

class render_error : public std::runtime_error
{
public:
  explicit render_error(const std::string& what) : std::runtime_error(what) {}
};

class Value
{
public:
  virtual ~Value() = default;
  virtual std::string render() = 0;
  virtual bool isTrue() const = 0;
};

class IntValue : public Value
{
public:
  explicit IntValue(int value) : value(value) {}
  std::string render() override; // decimal, "-" for negative numbers
  bool isTrue() const override { return value != 0; }

  int value;
};

class StringValue : public Value
{
public:
  explicit StringValue(std::string value) : value(std::move(value)) {}
  std::string render() override { return value; }
  bool isTrue() const override { return !value.empty(); }

  std::string value;
};

// A list of texts; a copy shares the item objects with the list it was copied from.
class TupleValue : public Value
{
public:
  TupleValue() = default;
  TupleValue& addValue(std::string value);
  std::string render() override; // "{a, b}", "{}" when empty
  bool isTrue() const override { return !items.empty(); }

  std::vector<std::shared_ptr<Value>> items;
};

using ValueMap = std::map<std::string, std::shared_ptr<Value>>;

// The parse tree of one render call.
class ControlSection
{
public:
  virtual ~ControlSection() = default;
  // The map is not const: loops store their variable while their body renders.
  virtual std::string render(ValueMap& valueByName) = 0;

  std::vector<std::unique_ptr<ControlSection>> children;
};

class Root : public ControlSection
{
public:
  std::string render(ValueMap& valueByName) override;
};

// Literal text, with its substitutions.
class Code : public ControlSection
{
public:
  Code(int startPos, int endPos, std::string codeText)
    : startPos(startPos), endPos(endPos), codeText(std::move(codeText))
  {}
  std::string render(ValueMap& valueByName) override;

  int startPos;
  int endPos;
  std::string codeText;
};

class ForSection : public ControlSection
{
public:
  ForSection(std::string varName, std::string listName) : varName(std::move(varName)), listName(std::move(listName)) {}
  std::string render(ValueMap& valueByName) override;

  std::string varName;
  std::string listName;
};

class ForRangeSection : public ControlSection
{
public:
  ForRangeSection(int endValue, std::string varName, int startPos)
    : endValue(endValue), varName(std::move(varName)), startPos(startPos)
  {}
  std::string render(ValueMap& valueByName) override;

  int startValue = 0;
  int endValue;
  std::string varName;
  int startPos;   // just after the opening tag
  int endPos = 0; // just after the end tag
};

class IfSection : public ControlSection
{
public:
  // Parses the tag text ("if NAME" or "if not NAME"); raises render_error for any other form.
  explicit IfSection(const std::string& tagText);
  std::string render(ValueMap& valueByName) override;
  bool computeExpression(const ValueMap& valueByName) const;

  bool negated = false;
  std::string conditionName;

private:
  void parseIfCondition(const std::string& tagText);
};

class Template
{
public:
  explicit Template(std::string templateText) : templateText(std::move(templateText)) {}
  virtual ~Template() = default;

  // Stores the value under the name, replacing an earlier value of that name of any kind.
  Template& setValue(std::string name, std::string value);
  Template& setValue(std::string name, const char* value) { return setValue(std::move(name), std::string(value)); }
  Template& setValue(std::string name, int value);
  Template& setValue(std::string name, TupleValue value);

  // The rendered text of templateText; raises render_error. Parses templateText anew on every call.
  std::string render();

  // The deepest nesting of for and if sections that render accepts.
  static constexpr int MAX_NESTING = 100;

  // Parses one nesting level from pos into parent; the position where it ended (the text's length,
  // or the "{%" of the end tag that closes the level). Raises render_error for a section that would
  // lie more than MAX_NESTING sections deep.
  int eatSection(int pos, ControlSection* parent);
  static std::string doSubstitutions(const std::string& sourceCode, const ValueMap& valueByName);
  // An int as a stream reads it (optional sign, decimal digits) filling the whole text.
  static bool isNumber(const std::string& text, int& value);

  std::string templateText;
  ValueMap namedValues;

private:
  int m_openSections = 0; // sections enclosing the level being parsed
};

} // namespace Jinja2CppLight
