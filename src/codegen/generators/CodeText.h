// Model texts made safe for generated code.
#pragma once

#include <string>

class CodeText
{
public:
  // The text of an absent model value ("<not present>") becomes the empty text; others stay.
  static std::string Present(const std::string& text);
  // The text for the inside of a C++ string literal: quotes, backslashes, line ends and other
  // control characters escaped, so that no model text can end the literal or the line.
  static std::string Literal(const std::string& text);
  // Present, then Literal.
  static std::string ModelLiteral(const std::string& text) { return Literal(Present(text)); }
};
