/*
 * Converts GUIDs between their 36-character text form and the Raw fields data1, data2, data3 and
 * data4. Hex digits are read in either case and written in upper case.
 */
#include "uasdk/Guid_t.h"

#include <cstdio>

namespace uasdk {

namespace {

int HexDigit(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  // -1 marks a character that is not a hex digit.
  return -1;
}

} // namespace

bool Guid_t::Parse(const std::string& text, Raw& out)
{
  // The layout is 8-4-4-4-12 hex digits, with dashes at positions 8, 13, 18 and 23.
  if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
  {
    return false;
  }
  uint8_t bytes[16];
  size_t pos = 0;
  for (int i = 0; i < 16; ++i)
  {
    // Skips a dash; the dashes were already checked above.
    if (pos == 8 || pos == 13 || pos == 18 || pos == 23)
    {
      ++pos;
    }
    int hi = HexDigit(text[pos]);
    int lo = HexDigit(text[pos + 1]);
    if (hi < 0 || lo < 0)
    {
      return false;
    }
    bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    pos += 2;
  }
  Raw raw;
  // The text is read in order: "00000001-0002-0003-0405-060708090A0B" gives data1 = 1, data2 = 2,
  // data3 = 3, and data4 = 04 to 0B.
  raw.data1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
  raw.data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
  raw.data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i)
  {
    raw.data4[i] = bytes[8 + i];
  }
  // out is written only on success.
  out = raw;
  return true;
}

std::string Guid_t::Format(const Raw& raw)
{
  // The 36 characters plus the terminator fit in this buffer.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", raw.data1,
                unsigned(raw.data2), unsigned(raw.data3), raw.data4[0], raw.data4[1], raw.data4[2], raw.data4[3],
                raw.data4[4], raw.data4[5], raw.data4[6], raw.data4[7]);
  return buffer;
}

} // namespace uasdk
