/*
 * Reads typed text as numbers and explains each refusal. ReadInt32, ReadUInt32 and ReadUInt32List
 * all go through ReadInteger. ReadInteger trims blanks, parses the sign and digits by hand into an
 * unsigned magnitude, and only then checks the caller's range. ReadDouble trims and hands the rest
 * to from_chars. Describe turns whichever Result comes back into the sentence a dialog shows.
 */
#include "editors/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Cuts the blanks IsBlank knows from both ends, so a text of blanks only becomes empty and the
// readers report Empty.
std::string Trimmed(const std::string& text)
{
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin]))
    ++begin;
  while (end > begin && IsBlank(text[end - 1]))
    --end;
  return text.substr(begin, end - begin);
}

} // namespace

NumberText::Result NumberText::ReadInteger(const std::string& text, long long minimum, long long maximum,
                                           long long& value)
{
  const std::string number = Trimmed(text);
  if (number.empty())
    return Empty;
  size_t pos = 0;
  bool negative = false;
  if (number[0] == '+' || number[0] == '-')
  {
    negative = number[0] == '-';
    pos = 1;
  }
  // A lone "+" or "-" has no digits and is NotANumber.
  if (pos == number.size())
    return NotANumber;
  // Magnitudes beyond the range of long long are only told apart as "too large" or "too small".
  unsigned long long magnitude = 0;
  bool overflow = false;
  // After an overflow the loop still checks every character, so "99999999999999999999x" is
  // NotANumber, not OutOfRange.
  for (; pos < number.size(); ++pos)
  {
    const char c = number[pos];
    if (c < '0' || c > '9')
      return NotANumber;
    const unsigned digit = static_cast<unsigned>(c - '0');
    // This is magnitude*10+digit > max, rearranged so the test cannot wrap itself; once it trips,
    // magnitude stops growing.
    if (magnitude > (std::numeric_limits<unsigned long long>::max() - digit) / 10)
      overflow = true;
    else
      magnitude = magnitude * 10 + digit;
  }
  // A negative number may reach one past the largest long long: "-9223372036854775808" has
  // magnitude 2^63, equal to this limit, and becomes the minimum just below.
  const unsigned long long limit = negative ? static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1
                                            : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
  // For a number too long for long long, a minus sign on a range starting at 0 reads as Negative
  // and everything else as OutOfRange.
  if (overflow || magnitude > limit)
    return negative && minimum >= 0 ? Negative : OutOfRange;
  long long read = 0;
  if (negative)
    read = magnitude == limit ? std::numeric_limits<long long>::min() : -static_cast<long long>(magnitude);
  else
    read = static_cast<long long>(magnitude);
  // With minimum 0, "-5" gives Negative, while "-0" reads as 0 and passes as Ok.
  if (read < minimum)
    return read < 0 && minimum >= 0 ? Negative : OutOfRange;
  if (read > maximum)
    return OutOfRange;
  value = read;
  return Ok;
}

NumberText::Result NumberText::ReadInt32(const std::string& text, int32_t& value)
{
  long long read = 0;
  const Result result =
    ReadInteger(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), read);
  if (result == Ok)
    value = static_cast<int32_t>(read);
  return result;
}

NumberText::Result NumberText::ReadUInt32(const std::string& text, uint32_t& value)
{
  long long read = 0;
  const Result result = ReadInteger(text, 0, std::numeric_limits<uint32_t>::max(), read);
  if (result == Ok)
    value = static_cast<uint32_t>(read);
  return result;
}

NumberText::Result NumberText::ReadDouble(const std::string& text, double& value)
{
  std::string number = Trimmed(text);
  if (number.empty())
    return Empty;
  // from_chars takes no plus sign.
  if (number[0] == '+' && number.size() > 1 && number[1] != '-')
    number.erase(0, 1);
  double read = 0;
  const char* first = number.data();
  const char* last = number.data() + number.size();
  // A "+" followed by "-" was kept above, so "+-1" fails here as NotANumber, and so does a lone
  // "+".
  const std::from_chars_result parsed = std::from_chars(first, last, read);
  if (parsed.ec == std::errc::result_out_of_range)
    return OutOfRange;
  if (parsed.ec != std::errc() || parsed.ptr != last)
    return NotANumber;
  // from_chars accepts "inf" and "nan"; they are refused here.
  if (!std::isfinite(read))
    return NotANumber;
  value = read;
  return Ok;
}

NumberText::Result NumberText::ReadUInt32List(const std::string& text, std::vector<uint32_t>& values,
                                              size_t* failedItem)
{
  std::vector<uint32_t> read;
  if (!Trimmed(text).empty())
  {
    size_t start = 0;
    for (size_t item = 0;; ++item)
    {
      // Pieces are cut from the untrimmed text and ReadUInt32 trims each one, so "5,,3" and "5,"
      // both stop at item 1 with Empty.
      const size_t comma = text.find(',', start);
      const std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      uint32_t number = 0;
      const Result result = ReadUInt32(piece, number);
      if (result != Ok)
      {
        if (failedItem)
          *failedItem = item;
        return result;
      }
      read.push_back(number);
      if (comma == std::string::npos)
        break;
      start = comma + 1;
    }
  }
  values = read;
  return Ok;
}

std::string NumberText::JoinUInt32List(const std::vector<uint32_t>& values)
{
  std::string text;
  for (size_t i = 0; i < values.size(); ++i)
  {
    if (i > 0)
      text += ",";
    text += std::to_string(values[i]);
  }
  return text;
}

std::string NumberText::Describe(Result result, const std::string& what, long long minimum, long long maximum,
                                 bool wholeNumber)
{
  switch (result)
  {
  case Ok:
    return std::string();
  case Empty:
    return what + " is empty.";
  case NotANumber:
    return what + (wholeNumber ? " is not a whole number." : " is not a number.");
  case Negative:
    return what + " must not be negative.";
  case OutOfRange:
    break;
  }
  // OutOfRange leaves the switch and lands here: OutOfRange with "Dimension 2", 0 and 4294967295
  // gives "Dimension 2 must lie between 0 and 4294967295."
  return what + " must lie between " + std::to_string(minimum) + " and " + std::to_string(maximum) + ".";
}
