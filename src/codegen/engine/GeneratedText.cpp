#include "codegen/engine/GeneratedText.h"

namespace codegen {

namespace {

// The escape for a quote, a backslash, a tab or a line end; nullptr for every other character.
const char* CommonEscape(char c)
{
  switch (c)
  {
  case '"':
    return "\\\"";
  case '\\':
    return "\\\\";
  case '\n':
    return "\\n";
  case '\r':
    return "\\r";
  case '\t':
    return "\\t";
  default:
    return nullptr;
  }
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

} // namespace

std::string EscapeCppString(const std::string& text)
{
  std::string result;
  result.reserve(text.size());
  for (char c : text)
  {
    const auto byte = static_cast<unsigned char>(c);
    if (const char* escape = CommonEscape(c))
      result += escape;
    else if (IsControl(byte))
    {
      result += '\\';
      result += static_cast<char>('0' + ((byte >> 6) & 7));
      result += static_cast<char>('0' + ((byte >> 3) & 7));
      result += static_cast<char>('0' + (byte & 7));
    }
    else
      result += c;
  }
  return result;
}

std::string EscapeCSharpString(const std::string& text)
{
  static const char* const hex = "0123456789ABCDEF";
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
  {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (const char* escape = CommonEscape(c))
      result += escape;
    else if (IsControl(byte))
    {
      result += "\\u00";
      result += hex[byte >> 4];
      result += hex[byte & 15];
    }
    else if (text.compare(i, 2, "\xC2\x85") == 0)
    {
      result += "\\u0085";
      i += 1;
    }
    else if (text.compare(i, 3, "\xE2\x80\xA8") == 0 || text.compare(i, 3, "\xE2\x80\xA9") == 0)
    {
      result += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      i += 2;
    }
    else
      result += c;
  }
  return result;
}

std::string EscapeBlockComment(const std::string& text)
{
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
  {
    result += text[i];
    if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/')
      result += ' ';
  }
  return result;
}

} // namespace codegen
