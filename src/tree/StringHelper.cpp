/*
 * Self-contained string helpers with no shared state: trimming, splitting, non-overlapping
 * replacement, and UTF-8 conversion between std::string and wxString.
 */
#include "tree/StringHelper.h"

std::string trim(const std::string& text)
{
  static const char* const blanks = " \r\n";
  const std::string::size_type first = text.find_first_not_of(blanks);
  // Empty or all-blank text has no first non-blank, so it gives an empty string.
  if (first == std::string::npos)
    return std::string();
  const std::string::size_type last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::vector<std::string> split(const std::string& text, const std::string& delimiter)
{
  std::vector<std::string> pieces;
  // An empty delimiter would match at every position without advancing, so the whole text is
  // returned as the one piece.
  if (delimiter.empty())
  {
    pieces.push_back(text);
    return pieces;
  }
  std::string::size_type start = 0;
  for (;;)
  {
    const std::string::size_type hit = text.find(delimiter, start);
    if (hit == std::string::npos)
    {
      // The tail after the last hit is always pushed, so split("a,,b,", ",") gives "a", "", "b"
      // and "".
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, hit - start));
    start = hit + delimiter.size();
  }
}

std::string replaceGlobal(std::string text, std::string target, std::string replacement)
{
  // An empty target would match at every position without advancing.
  if (target.empty())
    return text;
  std::string result;
  result.reserve(text.size());
  std::string::size_type start = 0;
  for (;;)
  {
    const std::string::size_type hit = text.find(target, start);
    if (hit == std::string::npos)
    {
      result.append(text, start, std::string::npos);
      return result;
    }
    result.append(text, start, hit - start);
    result += replacement;
    // The search resumes in the source text, not the result, so replaceGlobal("aaa", "aa", "b")
    // gives "ba".
    start = hit + target.size();
  }
}

wxString toWxString(const std::string& text)
{
  wxString converted = wxString::FromUTF8(text.data(), text.size());
  // Text that is not UTF-8 (a file in another code page) is shown byte by byte rather than lost.
  if (converted.empty() && !text.empty())
    converted = wxString(text.data(), wxConvISO8859_1, text.size());
  return converted;
}

std::string toStdString(const wxString& text) { return text.utf8_string(); }
