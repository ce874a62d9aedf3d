/*
 * Starts Xerces-C once per process and converts between Xerces UTF-16 text and UTF-8 std::string
 * by hand, without the library's transcoders. AppendUtf8 copies the ASCII runs that AsciiRun finds
 * in bulk and encodes the remaining code units one at a time, joining surrogate pairs. FromUtf8
 * decodes byte by byte and puts U+FFFD in place of bytes it cannot decode.
 */
#include "xml/XercesRuntime.h"

#include <cstdint>
#include <cstring>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#include <mutex>

namespace orvaxml {

void EnsureXercesInitialised()
{
  static std::once_flag once;
  // Concurrent first calls wait until Initialize has finished, and later calls do nothing.
  std::call_once(once, [] { xercesc::XMLPlatformUtils::Initialize(); });
}

namespace {

// Length of the run of ASCII characters at the start of the text.
XMLSize_t AsciiRun(const XMLCh* text, XMLSize_t length)
{
  XMLSize_t i = 0;
  // Eight characters at a time while none has a bit above the seventh.
  for (; i + 8 <= length; i += 8)
  {
    // Each 8-byte load holds four 16-bit XMLCh units, so the two loads cover eight characters.
    // memcpy avoids any alignment requirement. The mask 0xFF80 in each lane catches any unit of
    // 0x80 or more; for example, 0x00E9 has bit 7 set and ends the fast loop.
    uint64_t a, b;
    std::memcpy(&a, text + i, sizeof a);
    std::memcpy(&b, text + i + 4, sizeof b);
    if ((a | b) & 0xFF80FF80FF80FF80ull)
      break;
  }
  // Finishes one unit at a time, including the remainder of the block that stopped the fast loop.
  while (i < length && text[i] < 0x80)
    ++i;
  return i;
}

} // namespace

void AppendUtf8(std::string& out, const XMLCh* text, XMLSize_t length)
{
  if (text == nullptr || length == 0)
    return;
  XMLSize_t i = 0;
  while (i < length)
  {
    // Most text of a nodeset is ASCII: it goes over in runs, narrowed in place.
    const XMLSize_t n = AsciiRun(text + i, length - i);
    if (n > 0)
    {
      const XMLCh* src = text + i;
      // Runs of up to 64 go through a stack buffer, and longer ones are narrowed straight into the
      // string after one resize.
      if (n <= 64)
      {
        char run[64];
        for (XMLSize_t k = 0; k < n; ++k)
          run[k] = static_cast<char>(src[k]);
        out.append(run, n);
      }
      else
      {
        const size_t at = out.size();
        out.resize(at + n);
        char* dst = &out[at];
        for (XMLSize_t k = 0; k < n; ++k)
          dst[k] = static_cast<char>(src[k]);
      }
      i += n;
      // If text remains, text[i] is not ASCII, whether the run was empty or not. That is why the
      // encoder below has no one-byte branch.
      if (i == length)
        break;
    }
    uint32_t c = text[i++];
    // A high surrogate followed by a low one becomes one code point. For example, 0xD83D 0xDE00
    // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate goes on to the three-byte
    // branch as it is.
    if (c >= 0xD800 && c <= 0xDBFF && i < length && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
    {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i] - 0xDC00);
      ++i;
    }
    // For example, 0xE9 becomes 0xC3 0xA9.
    if (c < 0x800)
    {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
}

std::string ToUtf8(const XMLCh* text, XMLSize_t length)
{
  std::string out;
  AppendUtf8(out, text, length);
  return out;
}

std::string ToUtf8(const XMLCh* text)
{
  // Null gives an empty string. Otherwise Xerces measures the terminated text.
  return text == nullptr ? std::string() : ToUtf8(text, xercesc::XMLString::stringLen(text));
}

std::u16string FromUtf8(const std::string& text)
{
  std::u16string out;
  // The result never has more units than the input has bytes: one byte gives at most one unit, and
  // four bytes give two.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();)
  {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // A byte that fits no lead pattern, such as a stray continuation byte, keeps this replacement
    // and consumes one byte.
    uint32_t c = 0xFFFD;
    size_t len = 1;
    if (b < 0x80)
    {
      c = b;
    }
    else if ((b & 0xE0) == 0xC0)
    {
      len = 2;
    }
    else if ((b & 0xF0) == 0xE0)
    {
      len = 3;
    }
    else if ((b & 0xF8) == 0xF0)
    {
      len = 4;
    }
    if (len > 1)
    {
      if (i + len > text.size())
      {
        // A sequence cut off by the end of the text yields U+FFFD and moves on by one byte.
        len = 1;
      }
      else
      {
        // Keeps the lead byte's payload bits: mask 0x1F for two bytes, 0x0F for three, 0x07 for
        // four.
        c = b & (0xFF >> (len + 1));
        for (size_t k = 1; k < len; ++k)
        {
          const unsigned char cb = static_cast<unsigned char>(text[i + k]);
          if ((cb & 0xC0) != 0x80)
          {
            c = 0xFFFD;
            // Only the bytes before the bad one are consumed, so the bad byte is read again as the
            // start of the next character.
            len = k;
            break;
          }
          c = (c << 6) | (cb & 0x3F);
        }
      }
    }
    // For example, F0 9F 98 80 decodes to 0x1F600 and is written as the pair 0xD83D 0xDE00.
    if (c >= 0x10000 && c <= 0x10FFFF)
    {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
    else
    {
      out.push_back(static_cast<char16_t>(c));
    }
    i += len;
  }
  return out;
}

} // namespace orvaxml
