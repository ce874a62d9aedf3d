// Strict reading of the numbers a user types into the editors. The whole text, blanks around it
// aside, must be one decimal number inside the allowed range: trailing characters, overflow and
// numbers outside the range are refused, never cut off, wrapped or clamped. Each refusal has a
// sentence for the message box that tells the user why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class NumberText
{
public:
  NumberText() = delete;

  enum Result
  {
    Ok,
    Empty,      // nothing but blanks
    NotANumber, // not one whole (or, for ReadDouble, decimal) number
    Negative,   // a negative number where the range starts at 0
    OutOfRange, // a number outside the range (also one too long for any integer)
  };

  // A whole number between minimum and maximum: blanks around it, an optional sign and decimal
  // digits. value is changed only on Ok.
  static Result ReadInteger(const std::string& text, long long minimum, long long maximum, long long& value);
  static Result ReadInt32(const std::string& text, int32_t& value);
  static Result ReadUInt32(const std::string& text, uint32_t& value);

  // A finite decimal number in the C locale ("1.5", "-2e3"); blanks around it allowed.
  static Result ReadDouble(const std::string& text, double& value);

  // Comma-separated unsigned 32-bit numbers, as array dimensions are written ("5,6,3"); blanks
  // around each number allowed. An empty or blank text is the empty list. On a refusal failedItem
  // (when given) is the 0-based position of the first bad number, and values is unchanged.
  static Result ReadUInt32List(const std::string& text, std::vector<uint32_t>& values, size_t* failedItem = nullptr);
  // The list as ReadUInt32List reads it: the numbers in decimal joined by ",".
  static std::string JoinUInt32List(const std::vector<uint32_t>& values);

  // The reason of a refusal as a sentence, naming the field as what ("The value is not a whole
  // number.", "Dimension 2 must lie between 0 and 4294967295."); empty for Ok. For a refusal of
  // ReadDouble pass wholeNumber false ("... is not a number.").
  static std::string Describe(Result result, const std::string& what, long long minimum, long long maximum,
                              bool wholeNumber = true);
};
