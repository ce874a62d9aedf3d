/*
 * Parses the template text into a tree of sections and then renders that tree against the
 * template's named values. Template::render resets the nesting counter and calls eatSection on a
 * Root. eatSection walks the text tag by tag, adds a Code child for each literal stretch and calls
 * itself for each for or if body. Rendering walks the children in order over one shared value map.
 * Code pieces substitute "{{ name }}", loops add their variable to that map only while their body
 * renders, and every failure is raised as render_error.
 */
#include "codegen/engine/Jinja2CppLight.h"

#include <sstream>

namespace Jinja2CppLight {

namespace {

// Names an if condition treats as constants instead of looking them up; kNot marks negation when
// it is the second word of an if tag.
const std::string kTrue = "True";
const std::string kFalse = "False";
const std::string kNot = "not";

// The pieces between the occurrences of the separator; always at least one piece.
std::vector<std::string> Split(const std::string& text, const std::string& separator)
{
  std::vector<std::string> pieces;
  size_t start = 0;
  // Each separator adds the piece before it, and the rest is pushed after the loop, so separators
  // next to each other give empty pieces: Split("if  x", " ") is "if", "", "x".
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start))
  {
    pieces.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// Without leading and trailing spaces, carriage returns and line feeds (tabs stay).
std::string Trim(const std::string& text)
{
  const char* blanks = " \r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos)
    return std::string();
  // The last non-blank exists once a first one was found, so the length here cannot underflow.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string WithoutSpaces(const std::string& text)
{
  std::string result;
  result.reserve(text.size());
  for (char c : text)
    if (c != ' ')
      result += c;
  return result;
}

// Stores a loop variable for the lifetime of the guard and removes it again, also when the body
// raises, so the caller's values are what they were.
class LoopVariable
{
public:
  // A name already in the map throws, so a loop cannot shadow a set value or an enclosing loop's
  // variable; since the constructor then did not finish, the destructor does not run and the
  // existing value is kept.
  LoopVariable(ValueMap& values, const std::string& name) : m_values(values), m_name(name)
  {
    if (m_values.count(m_name) != 0)
      throw render_error("variable " + m_name + " already exists in this context");
  }
  // Runs also while an exception unwinds, so no loop variable is left behind in namedValues.
  ~LoopVariable() { m_values.erase(m_name); }
  LoopVariable(const LoopVariable&) = delete;
  LoopVariable& operator=(const LoopVariable&) = delete;

  void Set(std::shared_ptr<Value> value) { m_values[m_name] = std::move(value); }

private:
  ValueMap& m_values;
  const std::string& m_name;
};

// Children see the same map, so a variable set by an enclosing loop is visible to everything
// nested inside it.
std::string RenderChildren(const ControlSection& section, ValueMap& valueByName)
{
  std::string result;
  for (const auto& child : section.children)
    result += child->render(valueByName);
  return result;
}

} // namespace

// ---- Values ----

std::string IntValue::render() { return std::to_string(value); }

TupleValue& TupleValue::addValue(std::string value)
{
  items.push_back(std::make_shared<StringValue>(std::move(value)));
  return *this;
}

std::string TupleValue::render()
{
  // Items "a" and "b" render as "{a, b}"; an empty tuple renders as "{}".
  std::string result = "{";
  for (size_t i = 0; i < items.size(); ++i)
  {
    if (i > 0)
      result += ", ";
    result += items[i]->render();
  }
  return result + "}";
}

// ---- Sections ----

std::string Root::render(ValueMap& valueByName) { return RenderChildren(*this, valueByName); }

std::string Code::render(ValueMap& valueByName) { return Template::doSubstitutions(codeText, valueByName); }

std::string ForSection::render(ValueMap& valueByName)
{
  LoopVariable variable(valueByName, varName);
  const auto found = valueByName.find(listName);
  // The parse made sure of a list; hold it, since the loop changes the map.
  const auto list = found == valueByName.end() ? nullptr : std::dynamic_pointer_cast<TupleValue>(found->second);
  // The list is looked up by name again at render time, so a name missing or holding no tuple at
  // this point fails here even though the parse accepted it.
  if (!list)
    throw render_error("for loop var " + listName + " must be a range or a vector (but it's neither)");
  std::string result;
  for (const auto& item : list->items)
  {
    variable.Set(item);
    result += RenderChildren(*this, valueByName);
  }
  return result;
}

std::string ForRangeSection::render(ValueMap& valueByName)
{
  LoopVariable variable(valueByName, varName);
  // One IntValue is stored once and changed on each pass. With startValue 0 and endValue 3 the
  // body renders with 0, 1 and 2; an endValue not above startValue renders nothing.
  const auto counter = std::make_shared<IntValue>(0);
  variable.Set(counter);
  std::string result;
  for (int i = startValue; i < endValue; ++i)
  {
    counter->value = i;
    result += RenderChildren(*this, valueByName);
  }
  return result;
}

IfSection::IfSection(const std::string& tagText) { parseIfCondition(tagText); }

void IfSection::parseIfCondition(const std::string& tagText)
{
  // Words are split on single blanks: "if not x" gives negated with name x, "if x y" throws, and a
  // doubled blank yields an empty word that is then taken as the name.
  const std::vector<std::string> words = Split(tagText, " ");
  if (words.size() < 2)
    throw render_error("Any expression expected after if statement.");
  negated = words[1] == kNot;
  size_t nameAt = 1;
  if (negated)
  {
    if (words.size() < 3)
      throw render_error("Any expression expected after if not statement.");
    nameAt = 2;
  }
  conditionName = words[nameAt];
  if (words.size() > nameAt + 1)
    throw render_error("Unexpected expression after variable name: " + words[nameAt + 1]);
}

bool IfSection::computeExpression(const ValueMap& valueByName) const
{
  bool result = false;
  // An unknown name counts as false, so "if not missing" renders its body.
  if (conditionName == kTrue)
    result = true;
  else if (conditionName != kFalse)
  {
    const auto found = valueByName.find(conditionName);
    result = found != valueByName.end() && found->second->isTrue();
  }
  return negated ? !result : result;
}

std::string IfSection::render(ValueMap& valueByName)
{
  return computeExpression(valueByName) ? RenderChildren(*this, valueByName) : std::string();
}

// ---- Template ----

Template& Template::setValue(std::string name, std::string value)
{
  namedValues[std::move(name)] = std::make_shared<StringValue>(std::move(value));
  return *this;
}

Template& Template::setValue(std::string name, int value)
{
  namedValues[std::move(name)] = std::make_shared<IntValue>(value);
  return *this;
}

Template& Template::setValue(std::string name, TupleValue value)
{
  namedValues[std::move(name)] = std::make_shared<TupleValue>(std::move(value));
  return *this;
}

std::string Template::render()
{
  // Resetting here keeps a render that follows an earlier throw from starting with a stale depth.
  m_openSections = 0;
  Root root;
  // The call returns the text size only when it consumed everything; a stray endfor or endif at
  // top level returns its position, which is reported as leftover source.
  const int end = eatSection(0, &root);
  if (end != static_cast<int>(templateText.size()))
    throw render_error("some sourcecode found at end: " + templateText.substr(static_cast<size_t>(end)));
  return root.render(namedValues);
}

int Template::eatSection(int pos, ControlSection* parent)
{
  const std::string& text = templateText;
  size_t p = static_cast<size_t>(pos);
  while (true)
  {
    // Each pass handles the literal text up to the next tag and then that one tag.
    const size_t tagStart = text.find("{%", p);
    if (tagStart == std::string::npos)
    {
      parent->children.push_back(
        std::make_unique<Code>(static_cast<int>(p), static_cast<int>(text.size()), text.substr(p)));
      return static_cast<int>(text.size());
    }
    // "{%}" opens a tag without closing it.
    const size_t tagEnd = text.find("%}", tagStart + 2);
    if (tagEnd == std::string::npos)
      throw render_error("control section unterminated: " + text.substr(tagStart, 40));
    // Split always gives at least one word, so words[0] exists; an empty tag "{% %}" yields "" and
    // ends in the "unexpected" error.
    const std::string tagText = Trim(text.substr(tagStart + 2, tagEnd - tagStart - 2));
    const std::vector<std::string> words = Split(tagText, " ");
    auto literal =
      std::make_unique<Code>(static_cast<int>(p), static_cast<int>(tagStart), text.substr(p, tagStart - p));

    // An end tag closes the current body: its literal goes to the parent, and its start is
    // returned so the caller can check which end tag it is.
    if (words[0] == "endfor" || words[0] == "endif")
    {
      if (words.size() != 1)
        throw render_error("control section {% " + tagText + " unrecognized");
      parent->children.push_back(std::move(literal));
      return static_cast<int>(tagStart);
    }

    std::unique_ptr<ControlSection> section;
    ForRangeSection* range = nullptr;
    const char* expectedEnd = nullptr;
    const char* missingEndMessage = nullptr;
    if (words[0] == "for")
    {
      if (words.size() < 3 || words[2] != "in")
        throw render_error("control section {% " + tagText + " unexpected: second word should be 'in'");
      const std::string& varName = words[1];
      std::string expression;
      // The words after "in" are joined and blanks dropped, so "range( n )" becomes "range(n)",
      // which splits into "range" and "n)", giving the bound "n".
      for (size_t i = 3; i < words.size(); ++i)
        expression += words[i];
      expression = WithoutSpaces(expression);
      const std::vector<std::string> pieces = Split(expression, "(");
      if (pieces[0] == "range")
      {
        if (pieces.size() != 2)
          throw render_error("control section " + tagText +
                             " unexpected: should be in format 'range(somevar)' or 'range(somenumber)'");
        const std::string bound = pieces[1].substr(0, pieces[1].find(')'));
        int endValue = 0;
        // A bound that is not a number is read from namedValues now, at parse time, so the count
        // is fixed before rendering and an enclosing loop's variable cannot serve as a bound.
        if (!isNumber(bound, endValue))
        {
          const auto found = namedValues.find(bound);
          if (found == namedValues.end())
            throw render_error("for loop range var " + bound + " not recognized");
          const auto* number = dynamic_cast<const IntValue*>(found->second.get());
          if (number == nullptr)
            throw render_error("for loop range var " + bound + " must be an int (but it's not)");
          endValue = number->value;
        }
        auto made = std::make_unique<ForRangeSection>(endValue, varName, static_cast<int>(tagEnd + 2));
        range = made.get();
        section = std::move(made);
      }
      else
      {
        const auto found = namedValues.find(expression);
        if (found == namedValues.end())
          throw render_error("for loop var " + expression + " not recognized");
        // A list loop is checked for a tuple here and again when it renders.
        if (dynamic_cast<const TupleValue*>(found->second.get()) == nullptr)
          throw render_error("for loop var " + expression + " must be a range or a vector (but it's neither)");
        section = std::make_unique<ForSection>(varName, expression);
      }
      expectedEnd = "endfor";
      missingEndMessage = "No control end section found at: ";
    }
    else if (words[0] == "if")
    {
      section = std::make_unique<IfSection>(tagText);
      expectedEnd = "endif";
      missingEndMessage = "No control end of any section found at: ";
    }
    else
      throw render_error("control section {% " + tagText + " unexpected");

    // Checked before recursing, so the depth of eatSection calls stays bounded by MAX_NESTING.
    if (m_openSections >= MAX_NESTING)
      throw render_error("control sections nested deeper than " + std::to_string(MAX_NESTING) +
                         " levels at: " + text.substr(tagStart, 40));
    // The literal before the tag is added before the section, so the output keeps the source
    // order.
    parent->children.push_back(std::move(literal));
    ++m_openSections;
    const size_t bodyEnd = static_cast<size_t>(eatSection(static_cast<int>(tagEnd + 2), section.get()));
    --m_openSections;
    // bodyEnd is where the inner call stopped: the start of its end tag, or the text size when
    // none was found, in which case no "%}" follows and the missing-end error is raised.
    const size_t endTagClose = text.find("%}", bodyEnd);
    if (endTagClose == std::string::npos)
      throw render_error(missingEndMessage + text.substr(bodyEnd));
    const std::string endTag = text.substr(bodyEnd, endTagClose + 2 - bodyEnd);
    // Comparing without blanks accepts "{%endfor%}" as well as "{% endfor %}", while an if closed
    // by endfor throws.
    if (WithoutSpaces(endTag) != std::string("{%") + expectedEnd + "%}")
      throw render_error(std::string("No control end section found, expected '{% ") + expectedEnd + " %}', got '" +
                         endTag + "'");
    p = endTagClose + 2;
    if (range != nullptr)
      range->endPos = static_cast<int>(p);
    parent->children.push_back(std::move(section));
  }
}

std::string Template::doSubstitutions(const std::string& sourceCode, const ValueMap& valueByName)
{
  // "a {{ x }} b" splits into "a " and " x }} b", giving name "x" and the result "a " + value + "
  // b"; a piece without "}}" takes all of it as the name and appends nothing after the value.
  const std::vector<std::string> pieces = Split(sourceCode, "{{");
  std::string result = pieces[0];
  for (size_t i = 1; i < pieces.size(); ++i)
  {
    const std::string& piece = pieces[i];
    const size_t close = piece.find("}}");
    const std::string name = Trim(piece.substr(0, close));
    const auto found = valueByName.find(name);
    if (found == valueByName.end())
      throw render_error("name " + name + " not defined");
    result += found->second->render();
    // All literal text after the first "}}" is kept, further "}}" included.
    if (close != std::string::npos)
      result.append(piece, close + 2, std::string::npos);
  }
  return result;
}

bool Template::isNumber(const std::string& text, int& value)
{
  std::istringstream stream(text);
  int read = 0;
  // The whole text must be one int: "5" passes, while "5x", "" and values out of int range fail
  // and leave value unchanged.
  if (!(stream >> read) || stream.get() != std::char_traits<char>::eof())
    return false;
  value = read;
  return true;
}

} // namespace Jinja2CppLight
