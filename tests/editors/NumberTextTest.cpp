// Numbers typed into the editors are read whole: nothing is cut off, wrapped or clamped.
#include "editors/NumberText.h"

#include <gtest/gtest.h>

#include <climits>

// Each case gives the text, inclusive bounds, the expected result and the expected value. After a
// refusal the output must read 0, the value it starts at. Only the Ok rows carry a real value.
TEST(NumberTextTest, ReadsWholeNumbersInsideTheRangeOnly)
{
  struct Case
  {
    const char* text;
    long long minimum;
    long long maximum;
    NumberText::Result result;
    long long value;
  };
  // Surrounding whitespace, a plus sign and leading zeros are accepted, and "-0" passes a minimum
  // of 0. Hex, decimals and inner spaces are NotANumber. A leading minus below a minimum of 0
  // gives Negative, not OutOfRange, even past the long long range. A positive past 2^64 gives
  // OutOfRange instead of wrapping. Both long long extremes read exactly.
  const Case cases[] = {
    {"42", 0, 100, NumberText::Ok, 42},
    {"  -7\t", -10, 10, NumberText::Ok, -7},
    {"+5", 0, 10, NumberText::Ok, 5},
    {"007", 0, 10, NumberText::Ok, 7},
    {"-0", 0, 10, NumberText::Ok, 0},
    {"", 0, 10, NumberText::Empty, 0},
    {"   ", 0, 10, NumberText::Empty, 0},
    {"12x", 0, 100, NumberText::NotANumber, 0},
    {"1 2", 0, 100, NumberText::NotANumber, 0},
    {"-", -10, 10, NumberText::NotANumber, 0},
    {"0x10", 0, 100, NumberText::NotANumber, 0},
    {"1.5", 0, 100, NumberText::NotANumber, 0},
    {"-3", 0, 10, NumberText::Negative, 0},
    {"-99999999999999999999999", 0, 10, NumberText::Negative, 0},
    {"11", 0, 10, NumberText::OutOfRange, 0},
    {"-11", -10, 10, NumberText::OutOfRange, 0},
    {"4294967296", 0, 4294967295LL, NumberText::OutOfRange, 0},
    {"18446744073709551617", 0, LLONG_MAX, NumberText::OutOfRange, 0},
    {"9223372036854775807", 0, LLONG_MAX, NumberText::Ok, LLONG_MAX},
    {"-9223372036854775808", LLONG_MIN, 0, NumberText::Ok, LLONG_MIN},
  };
  for (const Case& c : cases)
  {
    // Reset for every case so that a refusal is checked against 0, not against the previous case's
    // value.
    long long value = 0;
    EXPECT_EQ(c.result, NumberText::ReadInteger(c.text, c.minimum, c.maximum, value)) << c.text;
    EXPECT_EQ(c.value, value) << c.text;
  }

  // Starting at 1 shows the Ok read really writes INT32_MIN. "2147483648" is one above INT32_MAX.
  int32_t i32 = 1;
  EXPECT_EQ(NumberText::OutOfRange, NumberText::ReadInt32("2147483648", i32));
  EXPECT_EQ(NumberText::Ok, NumberText::ReadInt32("-2147483648", i32));
  EXPECT_EQ(INT32_MIN, i32);
  uint32_t u32 = 1;
  EXPECT_EQ(NumberText::Ok, NumberText::ReadUInt32("4294967295", u32));
  EXPECT_EQ(4294967295u, u32);
  // The unsigned reader reports a minus sign as Negative rather than OutOfRange.
  EXPECT_EQ(NumberText::Negative, NumberText::ReadUInt32("-1", u32));
}

// Exponents, signs and surrounding spaces are read. nan, inf, a decimal comma and a doubled sign
// are NotANumber, and 1e999, beyond double, is OutOfRange.
TEST(NumberTextTest, ReadsDecimalsWhole)
{
  double value = 0;
  EXPECT_EQ(NumberText::Ok, NumberText::ReadDouble(" -2.5e3 ", value));
  EXPECT_EQ(-2500.0, value);
  EXPECT_EQ(NumberText::Ok, NumberText::ReadDouble("+1.5", value));
  EXPECT_EQ(1.5, value);
  for (const char* bad : {"1.5x", "nan", "inf", "1,5", "+-1"})
    EXPECT_EQ(NumberText::NotANumber, NumberText::ReadDouble(bad, value)) << bad;
  EXPECT_EQ(NumberText::OutOfRange, NumberText::ReadDouble("1e999", value));
  EXPECT_EQ(NumberText::Empty, NumberText::ReadDouble("", value));
}

// Empty or blank text is an Ok empty list, and items are trimmed. The failed index counts from 0,
// so "5,6," fails at the empty item 2. With no comma, "5;6" is one item, item 0.
TEST(NumberTextTest, ReadsDimensionListsAndNamesTheBadItem)
{
  struct Case
  {
    const char* text;
    NumberText::Result result;
    size_t failedItem;
    const char* joined;
  };
  const Case cases[] = {
    {"", NumberText::Ok, 0, ""},
    {"  ", NumberText::Ok, 0, ""},
    {"5", NumberText::Ok, 0, "5"},
    {" 5 , 6,3 ", NumberText::Ok, 0, "5,6,3"},
    {"0,4294967295", NumberText::Ok, 0, "0,4294967295"},
    {"5,,3", NumberText::Empty, 1, ""},
    {"5,6,", NumberText::Empty, 2, ""},
    {"5;6", NumberText::NotANumber, 0, ""},
    {"5,x", NumberText::NotANumber, 1, ""},
    {"5,-1", NumberText::Negative, 1, ""},
    {"4294967296", NumberText::OutOfRange, 0, ""},
  };
  for (const Case& c : cases)
  {
    // The sentinels 99 and 77 show that a refusal leaves the vector untouched and does write the
    // failed index.
    std::vector<uint32_t> values{99};
    size_t failed = 77;
    EXPECT_EQ(c.result, NumberText::ReadUInt32List(c.text, values, &failed)) << c.text;
    if (c.result == NumberText::Ok)
    {
      // Joining writes the values comma-separated with no spaces.
      EXPECT_EQ(c.joined, NumberText::JoinUInt32List(values)) << c.text;
    }
    else
    {
      EXPECT_EQ(c.failedItem, failed) << c.text;
      EXPECT_EQ(std::vector<uint32_t>{99}, values) << c.text;
    }
  }
}

// The subject text starts each sentence and Ok gives an empty string. A false last argument turns
// "whole number" into "number", and the bounds appear only in the OutOfRange wording.
TEST(NumberTextTest, DescribesEachRefusal)
{
  EXPECT_EQ("", NumberText::Describe(NumberText::Ok, "The value", 0, 1));
  EXPECT_EQ("The value is empty.", NumberText::Describe(NumberText::Empty, "The value", 0, 1));
  EXPECT_EQ("The value is not a whole number.", NumberText::Describe(NumberText::NotANumber, "The value", 0, 1));
  EXPECT_EQ("The value is not a number.", NumberText::Describe(NumberText::NotANumber, "The value", 0, 1, false));
  EXPECT_EQ("Dimension 2 must not be negative.", NumberText::Describe(NumberText::Negative, "Dimension 2", 0, 1));
  EXPECT_EQ("The value must lie between -5 and 5.", NumberText::Describe(NumberText::OutOfRange, "The value", -5, 5));
}
