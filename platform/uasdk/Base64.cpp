/*
 * Converts between bytes and base64 text, using the 64-character alphabet below and '=' padding.
 * Encoding takes three-byte groups, writes each as four six-bit indexes and pads the tail.
 * Decoding maps characters back through a lookup table built once from the same alphabet. It
 * checks every full group first, then handles the last group, which is the only one where padding
 * may appear.
 */
#include "uasdk/Base64.h"

#include <array>

namespace uasdk {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::string Base64Encode(const std::vector<uint8_t>& bytes)
{
  std::string out;
  // Four characters per started three-byte group: 5 bytes reserve (5 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Only complete groups are handled here; for 5 bytes the loop runs once (i = 0) and leaves rest
  // = 2 for the tail.
  for (; i + 2 < bytes.size(); i += 3)
  {
    uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  size_t rest = bytes.size() - i;
  // One tail byte, e.g. 0xFF: v = 0xFF0000 gives indexes 63 and 48, followed by two '='.
  if (rest == 1)
  {
    uint32_t v = uint32_t(bytes[i]) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  }
  else if (rest == 2)
  {
    uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

bool Base64Decode(const std::string& text, std::vector<uint8_t>& bytes)
{
  if (text.size() % 4 != 0)
  {
    return false;
  }
  // Value of each character, -1 for those outside the alphabet ('=' among them).
  static const auto table = [] {
    std::array<int8_t, 256> t{};
    t.fill(-1);
    for (int i = 0; i < 64; ++i)
    {
      t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return t;
  }();
  // Sized for full groups, then trimmed by the padding count at the end.
  std::vector<uint8_t> out(text.size() / 4 * 3);
  uint8_t* dst = out.data();
  const unsigned char* src = reinterpret_cast<const unsigned char*>(text.data());
  const size_t groups = text.size() / 4;
  // Every group but the last holds four characters of the alphabet.
  for (size_t g = 0; g + 1 < groups; ++g, src += 4, dst += 3)
  {
    const int a = table[src[0]], b = table[src[1]], c = table[src[2]], d = table[src[3]];
    // A negative entry marks a character outside the alphabet; OR-ing the four values is negative
    // if any one of them is.
    if ((a | b | c | d) < 0)
    {
      return false;
    }
    const uint32_t word = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
    dst[0] = static_cast<uint8_t>(word >> 16);
    dst[1] = static_cast<uint8_t>(word >> 8);
    dst[2] = static_cast<uint8_t>(word);
  }
  size_t size = static_cast<size_t>(dst - out.data());
  // Empty text has no groups and decodes to an empty vector.
  if (groups > 0)
  {
    // Padding only in the last group, in the last one or two places.
    int v[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k)
    {
      if (src[k] == '=')
      {
        // An '=' in the first two places would leave less than one byte, so it is rejected; after
        // a first '=', any non-'=' character fails too.
        if (k < 2)
        {
          return false;
        }
        ++padding;
        v[k] = 0;
        continue;
      }
      if (padding > 0)
      {
        return false;
      }
      v[k] = table[src[k]];
      if (v[k] < 0)
      {
        return false;
      }
    }
    const uint32_t word = (uint32_t(v[0]) << 18) | (uint32_t(v[1]) << 12) | (uint32_t(v[2]) << 6) | uint32_t(v[3]);
    out[size++] = static_cast<uint8_t>(word >> 16);
    // One '=' yields two bytes; two '=' yield one byte.
    if (padding < 2)
      out[size++] = static_cast<uint8_t>(word >> 8);
    if (padding < 1)
      out[size++] = static_cast<uint8_t>(word);
  }
  out.resize(size);
  // The caller's vector is replaced only on success.
  bytes = std::move(out);
  return true;
}

} // namespace uasdk
