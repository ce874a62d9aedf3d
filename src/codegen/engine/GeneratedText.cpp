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

// The length of the well-formed UTF-8 sequence of more than one byte at the position (shortest form,
// no surrogates, at most U+10FFFF) and its code point; 0 for an ASCII byte or a malformed sequence.
size_t DecodeUtf8(const std::string& text, size_t at, std::uint32_t& codePoint)
{
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = 0;
  std::uint32_t value = 0;
  std::uint32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF)
  {
    length = 2;
    value = lead & 0x1F;
    minimum = 0x80;
  }
  else if (lead >= 0xE0 && lead <= 0xEF)
  {
    length = 3;
    value = lead & 0x0F;
    minimum = 0x800;
  }
  else if (lead >= 0xF0 && lead <= 0xF4)
  {
    length = 4;
    value = lead & 0x07;
    minimum = 0x10000;
  }
  else
    return 0;
  if (at + length > text.size())
    return 0;
  for (size_t i = 1; i < length; ++i)
  {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80)
      return 0;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  codePoint = value;
  return length;
}

// The invisible format character at the position: its length in bytes and its code point; 0 when
// there is none.
size_t InvisibleAt(const std::string& text, size_t at, std::uint32_t& codePoint)
{
  const size_t length = DecodeUtf8(text, at, codePoint);
  return length != 0 && IsInvisibleFormatCharacter(codePoint) ? length : 0;
}

// \uXXXX, or \UXXXXXXXX beyond U+FFFF.
std::string UnicodeEscape(std::uint32_t codePoint)
{
  static const char* const hex = "0123456789ABCDEF";
  const int digits = codePoint > 0xFFFF ? 8 : 4;
  std::string escape = digits == 8 ? "\\U" : "\\u";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
    escape += hex[(codePoint >> shift) & 15];
  return escape;
}

void AppendOctal(std::string& result, unsigned char byte)
{
  result += '\\';
  result += static_cast<char>('0' + ((byte >> 6) & 7));
  result += static_cast<char>('0' + ((byte >> 3) & 7));
  result += static_cast<char>('0' + (byte & 7));
}

} // namespace

bool IsInvisibleFormatCharacter(std::uint32_t c)
{
  struct Range
  {
    std::uint32_t first;
    std::uint32_t last;
  };
  // The C1 controls, Unicode's format characters (category Cf) and the line and paragraph separators.
  static const Range ranges[] = {
    {0x0080, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},
    {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
  };
  for (const Range& range : ranges)
    if (c >= range.first && c <= range.last)
      return true;
  return false;
}

std::string EscapeCppString(const std::string& text)
{
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
  {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    std::uint32_t codePoint = 0;
    if (const char* escape = CommonEscape(c))
      result += escape;
    else if (IsControl(byte))
      AppendOctal(result, byte);
    else if (const size_t length = InvisibleAt(text, i, codePoint))
    {
      for (size_t k = 0; k < length; ++k)
        AppendOctal(result, static_cast<unsigned char>(text[i + k]));
      i += length - 1;
    }
    else
      result += c;
  }
  return result;
}

std::string EscapeCSharpString(const std::string& text)
{
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i)
  {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    std::uint32_t codePoint = 0;
    if (const char* escape = CommonEscape(c))
      result += escape;
    else if (IsControl(byte))
      result += UnicodeEscape(byte);
    else if (const size_t length = InvisibleAt(text, i, codePoint))
    {
      result += UnicodeEscape(codePoint);
      i += length - 1;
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
    std::uint32_t codePoint = 0;
    if (const size_t length = InvisibleAt(text, i, codePoint))
    {
      result += UnicodeEscape(codePoint);
      i += length - 1;
      continue;
    }
    result += text[i];
    if (text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/')
      result += ' ';
  }
  return result;
}

} // namespace codegen
