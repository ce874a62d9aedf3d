/*
 * Converts library values to a compact text form and back. Scalars become plain strings, and
 * arrays become JSON-like lists with an optional "<dims>" prefix. Structures, data values and
 * diagnostic infos become flat JSON objects whose members are all strings except a few nested
 * ones. EncodeValue and DecodeValue are the hubs that every recursive step passes back through,
 * and DecodeValue counts nesting per thread. Typed text has the form "Name:value" or
 * "Name[]:value", made by EncodeVariant and read by DecodeVariant. Date and time values are 100 ns
 * ticks since 1601-01-01 UTC, written in ISO 8601 form.
 */
#include "uasdk/ValueCodec_t.h"

#include "uasdk/Argument_t.h"
#include "uasdk/ArrayUA_t.h"
#include "uasdk/Base64.h"
#include "uasdk/ByteString_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/DiagnosticInfo_t.h"
#include "uasdk/EnumDefinition_t.h"
#include "uasdk/EnumValueType_t.h"
#include "uasdk/ExpandedNodeId_t.h"
#include "uasdk/Guid_t.h"
#include "uasdk/LocalizedText_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/Primitives.h"
#include "uasdk/QualifiedName_t.h"
#include "uasdk/String_t.h"
#include "uasdk/StructureDefinition_t.h"
#include "uasdk/UnknownStructure_t.h"
#include "uasdk/Variant_t.h"
#include "uasdk/XmlElement_t.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

namespace uasdk {

namespace {

using Ptr = IntrusivePtr_t<BaseDataType_t>;
using Fields = std::map<std::string, std::string>;

// ---- JSON strings and objects (all members are strings) ---------------------------

void AppendQuoted(std::string& out, const std::string& text)
{
  out += '"';
  for (unsigned char c : text)
  {
    switch (c)
    {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      if (c < 0x20)
      {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(c));
        out += buffer;
      }
      else
      {
        out += char(c);
      }
    }
  }
  out += '"';
}

void SkipSpace(const std::string& text, size_t& pos)
{
  // Skips only space, tab, newline and carriage return; pos may end at text.size().
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
  {
    ++pos;
  }
}

bool ReadQuoted(const std::string& text, size_t& pos, std::string& out)
{
  // On success pos sits just after the closing quote and out holds the unescaped text. It fails if
  // pos is not at a quote, if the text ends first, or on an unknown escape. out is cleared first,
  // so a reused buffer carries nothing over.
  if (pos >= text.size() || text[pos] != '"')
    return false;
  ++pos;
  out.clear();
  while (pos < text.size())
  {
    char c = text[pos++];
    if (c == '"')
      return true;
    if (c != '\\')
    {
      out += c;
      continue;
    }
    if (pos >= text.size())
      return false;
    char e = text[pos++];
    switch (e)
    {
    case '"':
      out += '"';
      break;
    case '\\':
      out += '\\';
      break;
    case '/':
      out += '/';
      break;
    case 'n':
      out += '\n';
      break;
    case 'r':
      out += '\r';
      break;
    case 't':
      out += '\t';
      break;
    case 'u':
    {
      if (pos + 4 > text.size())
        return false;
      unsigned code = 0;
      auto r = std::from_chars(text.data() + pos, text.data() + pos + 4, code, 16);
      if (r.ptr != text.data() + pos + 4 || code >= 0x80)
        return false; // only the control characters this codec writes
      out += char(code);
      pos += 4;
      break;
    }
    default:
      return false;
    }
  }
  // Reaching the end without a closing quote is a failure.
  return false;
}

// Captures a JSON object or array starting at pos (strings inside respected).
bool ReadBalanced(const std::string& text, size_t& pos, std::string& out)
{
  // Braces and brackets are counted together without checking that they pair up. Quoted strings
  // are skipped whole, so brackets inside them do not count. Example: for {"a": "}"} the inner "}"
  // is passed over, and depth returns to zero only at the last brace. out then holds the whole
  // object and pos points just past it.
  const size_t begin = pos;
  int depth = 0;
  while (pos < text.size())
  {
    char c = text[pos];
    if (c == '"')
    {
      std::string ignored;
      if (!ReadQuoted(text, pos, ignored))
        return false;
      continue;
    }
    ++pos;
    if (c == '{' || c == '[')
      ++depth;
    else if (c == '}' || c == ']')
    {
      if (--depth == 0)
      {
        out = text.substr(begin, pos - begin);
        return true;
      }
    }
  }
  return false;
}

// Members whose value is itself an object or array are written unquoted.
bool IsNestedMember(const std::string& key)
{
  // Only these keys may carry raw nested text. Every other member is always quoted, so ReadObject
  // reads it back as a plain string.
  return key == "Fields" || key == "ArrayDimensions" || key == "InnerDiagnosticInfo" || key == "MoreDisplayNames" ||
         key == "MoreDescriptions";
}

std::string WriteObject(const std::vector<std::pair<std::string, std::string>>& members)
{
  std::string out = "{";
  bool first = true;
  for (const auto& m : members)
  {
    if (!first)
      out += ", ";
    first = false;
    AppendQuoted(out, m.first);
    out += ": ";
    // A nested member is written raw only when its text starts with '{' or '['. An array text with
    // a "<dims>" prefix, or an empty text, is quoted instead, and the decoders accept either form.
    if (IsNestedMember(m.first) && !m.second.empty() && (m.second[0] == '{' || m.second[0] == '['))
      out += m.second;
    else
      AppendQuoted(out, m.second);
  }
  out += "}";
  return out;
}

// Parses one flat object into a map from key to text. A value starting with '{' or '[' is captured
// verbatim for later decoding, and any other value must be a quoted string, so bare numbers, true
// and null are rejected. Duplicate keys and any text after the closing brace make it fail.
// Example: {"A": "1", "B": [1, 2]} gives A mapped to "1" and B mapped to "[1, 2]".
bool ReadObject(const std::string& text, Fields& fields)
{
  size_t pos = 0;
  SkipSpace(text, pos);
  if (pos >= text.size() || text[pos] != '{')
    return false;
  ++pos;
  SkipSpace(text, pos);
  if (pos < text.size() && text[pos] == '}')
  {
    ++pos;
  }
  else
  {
    while (true)
    {
      std::string key, value;
      SkipSpace(text, pos);
      if (!ReadQuoted(text, pos, key))
        return false;
      SkipSpace(text, pos);
      if (pos >= text.size() || text[pos] != ':')
        return false;
      ++pos;
      SkipSpace(text, pos);
      const bool nested = pos < text.size() && (text[pos] == '{' || text[pos] == '[');
      if (!(nested ? ReadBalanced(text, pos, value) : ReadQuoted(text, pos, value)))
        return false;
      // emplace reports false for a key already present, so a repeated member rejects the whole
      // object rather than keeping one of the values.
      if (!fields.emplace(key, value).second)
        return false;
      SkipSpace(text, pos);
      if (pos < text.size() && text[pos] == ',')
      {
        ++pos;
        continue;
      }
      if (pos < text.size() && text[pos] == '}')
      {
        ++pos;
        break;
      }
      return false;
    }
  }
  SkipSpace(text, pos);
  return pos == text.size();
}

// ---- numbers ---------------------------------------------------------------------

template <typename T>
std::string FormatFloat(T value)
{
  // NaN and the infinities get fixed words that ParseFloat recognises. Other values use the
  // shortest to_chars form that reads back to the same value, so 0.1f gives "0.1".
  if (std::isnan(value))
    return "NaN";
  if (std::isinf(value))
    return value > 0 ? "INF" : "-INF";
  char buffer[64];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

template <typename T>
bool ParseFloat(const std::string& text, T& out)
{
  // The special words are matched exactly, case included. Any other text must be a number in fixed
  // or scientific form and must cover the whole string. A leading '+', surrounding spaces,
  // trailing characters or a value out of range all fail, the last because from_chars sets an
  // error code.
  if (text == "NaN")
  {
    out = std::numeric_limits<T>::quiet_NaN();
    return true;
  }
  if (text == "INF")
  {
    out = std::numeric_limits<T>::infinity();
    return true;
  }
  if (text == "-INF")
  {
    out = -std::numeric_limits<T>::infinity();
    return true;
  }
  if (text.empty())
    return false;
  T value{};
  auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size())
    return false;
  out = value;
  return true;
}

// Reads decimal only and needs the whole text. "12" passes, while "+12", " 12" and "12a" fail. A
// value outside T's range fails instead of wrapping, so "-1" is rejected for unsigned types and
// "300" for uint8_t.
template <typename T>
bool ParseInteger(const std::string& text, T& out)
{
  if (text.empty())
    return false;
  T value{};
  auto r = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size())
    return false;
  out = value;
  return true;
}

bool ParseStatusCode(const std::string& text, uint32_t& out)
{
  // Takes "0x" or "0X" followed by hex digits, as FormatStatusCode writes, or else plain decimal.
  // "0x80000000" and "2147483648" give the same code. A bare "0x" goes to the decimal branch and
  // fails at the 'x'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
  {
    uint32_t value = 0;
    auto r = std::from_chars(text.data() + 2, text.data() + text.size(), value, 16);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
      return false;
    out = value;
    return true;
  }
  return ParseInteger(text, out);
}

bool EqualsIgnoreCase(const std::string& a, const char* b)
{
  // Both strings must end at the same index, so "tru" and "truex" do not match "true". Characters
  // are cast to unsigned char because tolower needs a non-negative value.
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
  {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return i == a.size() && b[i] == 0;
}

// ---- date and time ---------------------------------------------------------------

constexpr int64_t kTicksPerSecond = 10000000;
// One tick is 100 ns, so a day is 864,000,000,000 ticks.
constexpr int64_t kTicksPerDay = 86400 * kTicksPerSecond;
// Days from 1601-01-01 to 1970-01-01.
constexpr int64_t kDaysFrom1601To1970 = 134774;

int64_t FloorDiv(int64_t a, int64_t b)
{
  // Rounds toward negative infinity instead of toward zero. FloorDiv(-1, 86400) is -1, not 0, so a
  // tick count just before the origin falls on the previous day and leaves a non-negative
  // remainder.
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0)))
    --q;
  return q;
}

// Civil date from days since 1970-01-01 (proleptic Gregorian).
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d)
{
  // Counts years from March, so a leap day is the last day of its year. An era is 400 years, or
  // 146097 days. doe is the day within the era (0 to 146096), yoe the year within the era, doy the
  // day within that March-based year, and mp the month index, with 0 for March and 10 and 11 for
  // January and February. That is why y is raised by one for months 1 and 2.
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Subtracting the era's leap days before dividing by 365 gives the year within the era.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += (m <= 2);
}

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
  // Inverse of CivilFromDays. January and February count as months 10 and 11 of the previous
  // March-based year. Era, year within the era and day of the year are then summed back to days
  // since 1970-01-01. It does not check that the day exists in the month; ParseDateTime does that
  // by converting back.
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool ReadDigits(const std::string& text, size_t& pos, size_t count, unsigned& out)
{
  // Reads exactly count ASCII digits, and pos moves only on success. Callers use a count of 2 for
  // every time field and 4 to 6 for the year, so the value fits in unsigned.
  if (pos + count > text.size())
    return false;
  unsigned value = 0;
  for (size_t i = 0; i < count; ++i)
  {
    char c = text[pos + i];
    if (c < '0' || c > '9')
      return false;
    value = value * 10 + unsigned(c - '0');
  }
  pos += count;
  out = value;
  return true;
}

// ---- scalars ---------------------------------------------------------------------

std::string EncodeLocalizedText(const LocalizedText_t& lt)
{
  // A text with no locale is written bare unless it starts with '['. In that case an empty "[]"
  // prefix stops the decoder from taking the text's own bracket for a locale. Examples: ("en",
  // "Hi") gives "[en]Hi", ("", "Hi") gives "Hi", and ("", "[x]y") gives "[][x]y".
  const std::string& locale = lt.Locale().ToStdString();
  const std::string& text = lt.Text().ToStdString();
  if (locale.empty() && (text.empty() || text[0] != '['))
    return text;
  return "[" + locale + "]" + text;
}

bool DecodeLocalizedText(const std::string& text, LocalizedText_t& out)
{
  // The locale runs to the first ']', so "[][x]y" gives locale "" and text "[x]y". A leading '['
  // with no ']' fails. Text that does not start with '[' is passed whole to the single-argument
  // constructor.
  if (!text.empty() && text[0] == '[')
  {
    size_t close = text.find(']');
    if (close == std::string::npos)
      return false;
    out = LocalizedText_t(text.substr(1, close - 1), text.substr(close + 1));
    return true;
  }
  out = LocalizedText_t(text);
  return true;
}

std::string EncodeQualifiedName(const QualifiedName_t& qn)
{
  const std::string& name = qn.Name().ToStdString();
  // Namespace 0 is left off unless the name itself starts with digits and a colon, which the
  // decoder would take for a prefix. Examples: (0, "Temp") gives "Temp", (2, "Temp") gives
  // "2:Temp", and (0, "5:x") gives "0:5:x".
  size_t digits = 0;
  while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9')
    ++digits;
  bool looksPrefixed = digits > 0 && digits < name.size() && name[digits] == ':';
  if (qn.NamespaceIndex() == 0 && !looksPrefixed)
    return name;
  return std::to_string(qn.NamespaceIndex()) + ":" + name;
}

bool DecodeQualifiedName(const std::string& text, QualifiedName_t& out)
{
  // Only a run of leading digits followed directly by ':' counts as a namespace, and it must fit
  // in 16 bits, so "65536:x" fails. "abc:x" is kept whole in namespace 0. The name is everything
  // after that first colon, so "0:5:x" gives the name "5:x".
  size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
    ++digits;
  if (digits > 0 && digits < text.size() && text[digits] == ':')
  {
    uint32_t ns = 0;
    if (!ParseInteger(text.substr(0, digits), ns) || ns > 0xFFFF)
      return false;
    out = QualifiedName_t(static_cast<uint16_t>(ns), text.substr(digits + 1));
    return true;
  }
  out = QualifiedName_t(0, text);
  return true;
}

// Declared ahead because structures, variants and arrays encode and decode their parts through
// these two functions.
std::string EncodeValue(const BaseDataType_t& value);
Ptr DecodeValue(const std::string& text, BuiltInType type, bool isArray);

std::string EncodeArrayDimensions(const IntrusivePtr_t<ArrayUA_t<UInt32_t>>& dims)
{
  // An unset handle gives an empty text. The structure encoder writes the member only when the
  // handle is set.
  return dims.is_set() ? EncodeValue(*dims) : std::string();
}

bool DecodeArrayDimensions(const Fields& f, const char* key, IntrusivePtr_t<ArrayUA_t<UInt32_t>>& out)
{
  // A missing member means no dimensions. A present member must decode as a UInt32 array, or the
  // caller rejects the whole structure.
  auto it = f.find(key);
  if (it == f.end())
  {
    out.reset();
    return true;
  }
  out = RuntimeCast<ArrayUA_t<UInt32_t>>(DecodeValue(it->second, BuiltInType::UInt32, true));
  return out.is_set();
}

std::string OptionalNodeId(const IntrusivePtr_t<const NodeId_t>& id)
{
  // An unset id is written as an empty string, which DecodeOptionalNodeId reads back as unset.
  return id.is_set() ? id->ToString(true) : std::string();
}

bool DecodeOptionalNodeId(const Fields& f, const char* key, IntrusivePtr_t<const NodeId_t>& out)
{
  auto it = f.find(key);
  // A missing member and an empty one both give an unset id. Any other text must parse as a node
  // id.
  if (it == f.end() || it->second.empty())
  {
    out.reset();
    return true;
  }
  Status_t status;
  out = NodeId_t::Create(it->second, status);
  return status.IsGood();
}

const std::string* Member(const Fields& f, const char* key)
{
  // Returns a pointer into the map instead of a copy, or null when the key is absent. The pointer
  // stays valid while f is unchanged.
  auto it = f.find(key);
  return it == f.end() ? nullptr : &it->second;
}

bool MemberLocalized(const Fields& f, const char* key, LocalizedText_t& out)
{
  // An absent member resets out to a default LocalizedText_t and counts as success.
  auto m = Member(f, key);
  if (!m)
  {
    out = LocalizedText_t();
    return true;
  }
  return DecodeLocalizedText(*m, out);
}

void AddTextList(std::vector<std::pair<std::string, std::string>>& m, const char* key,
                 const std::vector<LocalizedText_t>& texts)
{
  // An empty list adds no member, and MemberTextList reads a missing member back as an empty list,
  // so empty lists round-trip. The texts are copied into a temporary array so that they use the
  // ordinary array encoding.
  if (texts.empty())
    return;
  ArrayUA_t<LocalizedText_t> array;
  for (const auto& text : texts)
    array.Append(IntrusivePtr_t<LocalizedText_t>(new LocalizedText_t(text)));
  m.emplace_back(key, EncodeValue(array));
}

bool MemberTextList(const Fields& f, const char* key, std::vector<LocalizedText_t>& out)
{
  // out is cleared first, so a missing member leaves an empty list. A present member must decode
  // as a LocalizedText array with no null elements.
  out.clear();
  auto m = Member(f, key);
  if (!m)
    return true;
  auto array = RuntimeCast<ArrayUA_t<LocalizedText_t>>(DecodeValue(*m, BuiltInType::LocalizedText, true));
  if (!array.is_set())
    return false;
  for (uint32_t i = 0; i < array->Count(); ++i)
  {
    if (!(*array)[i].is_set())
      return false;
    out.push_back(*(*array)[i]);
  }
  return true;
}

std::string EncodeStructure(const Structure_t& s)
{
  // Every object starts with a "Type" member holding StructureName(), which DecodeStructure
  // dispatches on. The members of each known class follow in a fixed order. A structure of a class
  // not matched below is written with Type alone.
  std::vector<std::pair<std::string, std::string>> m;
  m.emplace_back("Type", s.StructureName());
  if (auto a = dynamic_cast<const Argument_t*>(&s))
  {
    m.emplace_back("Name", a->Name().ToStdString());
    m.emplace_back("DataType", OptionalNodeId(a->DataType()));
    m.emplace_back("ValueRank", std::to_string(a->ValueRank()));
    // ArrayDimensions is written only when set, so the decoder's missing-member case restores an
    // unset handle.
    if (a->ArrayDimensions().is_set())
      m.emplace_back("ArrayDimensions", EncodeArrayDimensions(a->ArrayDimensions()));
    m.emplace_back("Description", EncodeLocalizedText(a->Description()));
  }
  else if (auto e = dynamic_cast<const EnumValueType_t*>(&s))
  {
    m.emplace_back("Value", std::to_string(e->Value()));
    m.emplace_back("DisplayName", EncodeLocalizedText(e->DisplayName()));
    m.emplace_back("Description", EncodeLocalizedText(e->Description()));
  }
  else if (auto sf = dynamic_cast<const StructureField_t*>(&s))
  {
    m.emplace_back("Name", sf->Name().ToStdString());
    m.emplace_back("SymbolicName", sf->SymbolicName().ToStdString());
    m.emplace_back("DisplayName", EncodeLocalizedText(sf->DisplayName()));
    m.emplace_back("Description", EncodeLocalizedText(sf->Description()));
    m.emplace_back("DataType", OptionalNodeId(sf->DataType()));
    m.emplace_back("ValueRank", std::to_string(sf->ValueRank()));
    if (sf->ArrayDimensions().is_set())
      m.emplace_back("ArrayDimensions", EncodeArrayDimensions(sf->ArrayDimensions()));
    m.emplace_back("MaxStringLength", std::to_string(sf->MaxStringLength()));
    m.emplace_back("IsOptional", sf->IsOptional() ? "true" : "false");
    m.emplace_back("AllowSubTypes", sf->AllowSubTypes() ? "true" : "false");
    AddTextList(m, "MoreDisplayNames", sf->MoreDisplayNames());
    AddTextList(m, "MoreDescriptions", sf->MoreDescriptions());
  }
  else if (auto ef = dynamic_cast<const EnumField_t*>(&s))
  {
    m.emplace_back("Name", ef->Name().ToStdString());
    m.emplace_back("SymbolicName", ef->SymbolicName().ToStdString());
    m.emplace_back("DisplayName", EncodeLocalizedText(ef->DisplayName()));
    m.emplace_back("Description", EncodeLocalizedText(ef->Description()));
    m.emplace_back("Value", std::to_string(ef->Value()));
    AddTextList(m, "MoreDisplayNames", ef->MoreDisplayNames());
    AddTextList(m, "MoreDescriptions", ef->MoreDescriptions());
  }
  else if (auto sd = dynamic_cast<const StructureDefinition_t*>(&s))
  {
    m.emplace_back("Name", sd->Name().ToStdString());
    m.emplace_back("SymbolicName", sd->SymbolicName().ToStdString());
    m.emplace_back("IsOptionSet", sd->IsOptionSet() ? "true" : "false");
    m.emplace_back("DefaultEncodingId", OptionalNodeId(sd->DefaultEncodingId()));
    m.emplace_back("BaseDataType", OptionalNodeId(sd->BaseDataType()));
    // The enum is written as its integer, which DecodeStructure checks lies in 0 to 4.
    m.emplace_back("StructureType", std::to_string(int(sd->StructureType())));
    // Fields holds the encoded field array, a list of nested objects, and is written raw because
    // IsNestedMember lists this key.
    m.emplace_back("Fields", EncodeValue(sd->Fields()));
  }
  else if (auto ed = dynamic_cast<const EnumDefinition_t*>(&s))
  {
    m.emplace_back("Name", ed->Name().ToStdString());
    m.emplace_back("SymbolicName", ed->SymbolicName().ToStdString());
    m.emplace_back("IsOptionSet", ed->IsOptionSet() ? "true" : "false");
    m.emplace_back("Fields", EncodeValue(ed->Fields()));
  }
  else if (auto u = dynamic_cast<const UnknownStructure_t*>(&s))
  {
    // TypeId and Encoding are always written. Body is written only for Xml (verbatim text) or
    // Binary (Base64), matching what the decoder requires for each encoding.
    m.emplace_back("TypeId", u->EncodingTypeId().ToString(true));
    switch (u->BodyEncoding())
    {
    case UnknownStructure_t::Encoding::Xml:
      m.emplace_back("Encoding", "Xml");
      m.emplace_back("Body", u->XmlBody());
      break;
    case UnknownStructure_t::Encoding::Binary:
      m.emplace_back("Encoding", "Binary");
      m.emplace_back("Body", Base64Encode(u->BinaryBody()));
      break;
    case UnknownStructure_t::Encoding::None:
      m.emplace_back("Encoding", "None");
      break;
    }
  }
  return WriteObject(m);
}

bool ParseBool(const std::string& text, bool& out)
{
  // Accepts "1" or "0" and true or false in any case, for example "TRUE". Anything else fails,
  // including an empty text.
  if (text == "1" || EqualsIgnoreCase(text, "true"))
  {
    out = true;
    return true;
  }
  if (text == "0" || EqualsIgnoreCase(text, "false"))
  {
    out = false;
    return true;
  }
  return false;
}

// A missing member takes fallback. A present member must parse fully within T's range, so an empty
// text fails instead of falling back.
template <typename T>
bool MemberInteger(const Fields& f, const char* key, T& out, T fallback)
{
  auto m = Member(f, key);
  if (!m)
  {
    out = fallback;
    return true;
  }
  return ParseInteger(*m, out);
}

bool MemberBool(const Fields& f, const char* key, bool& out)
{
  // A missing member means false.
  auto m = Member(f, key);
  if (!m)
  {
    out = false;
    return true;
  }
  return ParseBool(*m, out);
}

void MemberString(const Fields& f, const char* key, String_t& out)
{
  // A missing member makes the string null. A present member, even an empty one, is copied in as
  // non-null text.
  auto m = Member(f, key);
  if (m)
    out.CopyFrom(*m);
  else
    out.SetNull();
}

Ptr DecodeStructure(const std::string& text)
{
  // Builds the class named by the Type member. Missing members fall back to defaults: null
  // strings, a rank of -1, zero numbers, false flags and unset ids. A present member that fails to
  // parse, or an unknown or missing Type, returns an unset pointer, and the partly built object is
  // released.
  Fields f;
  if (!ReadObject(text, f))
    return Ptr();
  auto type = Member(f, "Type");
  if (!type)
    return Ptr();
  if (*type == "Argument")
  {
    IntrusivePtr_t<Argument_t> a(new Argument_t());
    MemberString(f, "Name", a->Name());
    IntrusivePtr_t<const NodeId_t> dataType;
    IntrusivePtr_t<ArrayUA_t<UInt32_t>> dims;
    int32_t rank = -1;
    // The || chain stops at the first member that fails. DataType, ValueRank and ArrayDimensions
    // are stored on the object only after all of them have parsed.
    if (!DecodeOptionalNodeId(f, "DataType", dataType) || !MemberInteger<int32_t>(f, "ValueRank", rank, -1) ||
        !DecodeArrayDimensions(f, "ArrayDimensions", dims) || !MemberLocalized(f, "Description", a->Description()))
      return Ptr();
    a->DataType(dataType);
    a->ValueRank(rank);
    a->ArrayDimensions(dims);
    return a;
  }
  if (*type == "EnumValueType")
  {
    IntrusivePtr_t<EnumValueType_t> e(new EnumValueType_t());
    int64_t value = 0;
    if (!MemberInteger<int64_t>(f, "Value", value, 0) || !MemberLocalized(f, "DisplayName", e->DisplayName()) ||
        !MemberLocalized(f, "Description", e->Description()))
      return Ptr();
    e->Value(value);
    return e;
  }
  if (*type == "StructureField")
  {
    IntrusivePtr_t<StructureField_t> sf(new StructureField_t());
    MemberString(f, "Name", sf->Name());
    MemberString(f, "SymbolicName", sf->SymbolicName());
    IntrusivePtr_t<const NodeId_t> dataType;
    IntrusivePtr_t<ArrayUA_t<UInt32_t>> dims;
    int32_t rank = -1;
    uint32_t maxLength = 0;
    bool optional = false, allowSubTypes = false;
    if (!MemberLocalized(f, "DisplayName", sf->DisplayName()) ||
        !MemberLocalized(f, "Description", sf->Description()) || !DecodeOptionalNodeId(f, "DataType", dataType) ||
        !MemberInteger<int32_t>(f, "ValueRank", rank, -1) || !DecodeArrayDimensions(f, "ArrayDimensions", dims) ||
        !MemberInteger<uint32_t>(f, "MaxStringLength", maxLength, 0) || !MemberBool(f, "IsOptional", optional) ||
        !MemberBool(f, "AllowSubTypes", allowSubTypes) ||
        !MemberTextList(f, "MoreDisplayNames", sf->MoreDisplayNames()) ||
        !MemberTextList(f, "MoreDescriptions", sf->MoreDescriptions()))
      return Ptr();
    sf->DataType(dataType);
    sf->ValueRank(rank);
    sf->ArrayDimensions(dims);
    sf->MaxStringLength(maxLength);
    sf->IsOptional(optional);
    sf->AllowSubTypes(allowSubTypes);
    return sf;
  }
  if (*type == "EnumField")
  {
    IntrusivePtr_t<EnumField_t> ef(new EnumField_t());
    MemberString(f, "Name", ef->Name());
    MemberString(f, "SymbolicName", ef->SymbolicName());
    int64_t value = 0;
    if (!MemberLocalized(f, "DisplayName", ef->DisplayName()) ||
        !MemberLocalized(f, "Description", ef->Description()) || !MemberInteger<int64_t>(f, "Value", value, 0) ||
        !MemberTextList(f, "MoreDisplayNames", ef->MoreDisplayNames()) ||
        !MemberTextList(f, "MoreDescriptions", ef->MoreDescriptions()))
      return Ptr();
    ef->Value(value);
    return ef;
  }
  if (*type == "StructureDefinition")
  {
    IntrusivePtr_t<StructureDefinition_t> sd(new StructureDefinition_t());
    MemberString(f, "Name", sd->Name());
    MemberString(f, "SymbolicName", sd->SymbolicName());
    bool optionSet = false;
    int32_t structureType = 0;
    IntrusivePtr_t<const NodeId_t> encoding, base;
    auto fields = Member(f, "Fields");
    // StructureType outside 0 to 4 fails here, before the static_cast below, so the enum only ever
    // holds a value it names.
    if (!MemberBool(f, "IsOptionSet", optionSet) || !DecodeOptionalNodeId(f, "DefaultEncodingId", encoding) ||
        !DecodeOptionalNodeId(f, "BaseDataType", base) ||
        !MemberInteger<int32_t>(f, "StructureType", structureType, 0) || structureType < 0 || structureType > 4)
      return Ptr();
    sd->IsOptionSet(optionSet);
    sd->DefaultEncodingId(encoding);
    sd->BaseDataType(base);
    sd->StructureType(static_cast<StructureDefinition_t::StructureType_t>(structureType));
    if (fields)
    {
      // Fields decode as an ExtensionObject array, and DecodeStructure builds each element from
      // its own Type member. Each element is then cloned into the definition's own field array.
      auto decoded = DecodeValue(*fields, BuiltInType::ExtensionObject, true);
      auto array = RuntimeCast<ArrayUA_Base_t>(decoded);
      if (!array.is_set())
        return Ptr();
      sd->Fields().Initialise(array->Count());
      for (uint32_t i = 0; i < array->Count(); ++i)
      {
        auto element = array->ElementAt(i);
        // An unset element (a null in the list) is skipped and leaves its slot as Initialise left
        // it. A SetElementAt that reports Bad rejects the whole definition.
        if (element.is_set() && sd->Fields().SetElementAt(i, element->Clone()).IsBad())
          return Ptr();
      }
    }
    return sd;
  }
  if (*type == "EnumDefinition")
  {
    IntrusivePtr_t<EnumDefinition_t> ed(new EnumDefinition_t());
    MemberString(f, "Name", ed->Name());
    MemberString(f, "SymbolicName", ed->SymbolicName());
    bool optionSet = false;
    if (!MemberBool(f, "IsOptionSet", optionSet))
      return Ptr();
    ed->IsOptionSet(optionSet);
    if (auto fields = Member(f, "Fields"))
    {
      auto array = RuntimeCast<ArrayUA_Base_t>(DecodeValue(*fields, BuiltInType::ExtensionObject, true));
      if (!array.is_set())
        return Ptr();
      ed->Fields().Initialise(array->Count());
      for (uint32_t i = 0; i < array->Count(); ++i)
      {
        auto element = array->ElementAt(i);
        if (element.is_set() && ed->Fields().SetElementAt(i, element->Clone()).IsBad())
          return Ptr();
      }
    }
    return ed;
  }
  if (*type == "Unknown")
  {
    IntrusivePtr_t<UnknownStructure_t> u(new UnknownStructure_t());
    auto typeId = Member(f, "TypeId");
    auto encoding = Member(f, "Encoding");
    auto body = Member(f, "Body");
    NodeId_t id;
    // TypeId is required and must parse. A missing Encoding counts as None and returns a structure
    // with no body.
    if (!typeId || !NodeId_t::Parse(*typeId, id))
      return Ptr();
    u->EncodingTypeId(id);
    if (!encoding || *encoding == "None")
      return u;
    // Xml and Binary both need a Body, and a Binary body must be valid Base64. Any other Encoding
    // word falls through to the unset return at the end.
    if (!body)
      return Ptr();
    if (*encoding == "Xml")
    {
      u->XmlBody(*body);
      return u;
    }
    if (*encoding == "Binary")
    {
      std::vector<uint8_t> bytes;
      if (!Base64Decode(*body, bytes))
        return Ptr();
      u->BinaryBody(bytes);
      return u;
    }
  }
  return Ptr();
}

std::string EncodeVariant(const Variant_t& v)
{
  // Writes the inner value's type name from BuiltInTypeName, "[]" for an array, a colon and the
  // value text. If the name is N, a scalar 5 gives "N:5" and an array of 1 and 2 gives "N[]:[1,
  // 2]". An empty variant gives an empty text.
  auto inner = v.Value();
  if (!inner.is_set())
    return std::string();
  std::string out = BuiltInTypeName(inner->TypeId());
  if (inner->IsArray())
    out += "[]";
  return out + ":" + EncodeValue(*inner);
}

Ptr DecodeVariant(const std::string& text)
{
  // Empty text gives an empty variant, the inverse of EncodeVariant. The name runs to the first
  // colon, so the value text may itself contain colons.
  if (text.empty())
    return Ptr(new Variant_t());
  size_t colon = text.find(':');
  if (colon == std::string::npos)
    return Ptr();
  std::string name = text.substr(0, colon);
  // A trailing "[]" marks an array. A name that is only "[]" is not taken as an array and goes to
  // the lookup unchanged.
  bool isArray = name.size() > 2 && name.compare(name.size() - 2, 2, "[]") == 0;
  if (isArray)
    name.resize(name.size() - 2);
  BuiltInType type;
  // Null has no value form, so a name that maps to it is rejected like an unknown name.
  if (!BuiltInTypeFromName(name.c_str(), type) || type == BuiltInType::Null)
    return Ptr();
  // A variant does not hold a variant directly (only arrays of them).
  if (type == BuiltInType::Variant && !isArray)
    return Ptr();
  Ptr inner = DecodeValue(text.substr(colon + 1), type, isArray);
  if (!inner.is_set())
    return Ptr();
  return Ptr(new Variant_t(inner));
}

std::string EncodeDataValue(const DataValue_t& dv)
{
  std::vector<std::pair<std::string, std::string>> m;
  // The value is wrapped in a Variant_t over a clone so that its type name is written with it.
  // Status code, timestamps and picoseconds are written only when non-zero. The decoder defaults
  // them to zero, so omitted members come back unchanged.
  auto value = dv.Value();
  if (value.is_set())
  {
    Variant_t v(value->Clone());
    m.emplace_back("Value", EncodeVariant(v));
  }
  if (dv.StatusCode() != 0)
  {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", dv.StatusCode());
    m.emplace_back("StatusCode", buffer);
  }
  if (dv.SourceTimestamp() != 0)
    m.emplace_back("SourceTimestamp", ValueCodec_t::FormatDateTime(dv.SourceTimestamp()));
  if (dv.SourcePicoseconds() != 0)
    m.emplace_back("SourcePicoseconds", std::to_string(dv.SourcePicoseconds()));
  if (dv.ServerTimestamp() != 0)
    m.emplace_back("ServerTimestamp", ValueCodec_t::FormatDateTime(dv.ServerTimestamp()));
  if (dv.ServerPicoseconds() != 0)
    m.emplace_back("ServerPicoseconds", std::to_string(dv.ServerPicoseconds()));
  return WriteObject(m);
}

Ptr DecodeDataValue(const std::string& text)
{
  Fields f;
  if (!ReadObject(text, f))
    return Ptr();
  IntrusivePtr_t<DataValue_t> dv(new DataValue_t());
  // A Value member must be valid typed text. An empty one gives a variant with no value, so the
  // data value's value stays unset.
  if (auto v = Member(f, "Value"))
  {
    auto variant = RuntimeCast<Variant_t>(DecodeVariant(*v));
    if (!variant.is_set())
      return Ptr();
    dv->Value(variant->Value());
  }
  uint32_t status = 0;
  uint16_t sourcePs = 0, serverPs = 0;
  int64_t source = 0, server = 0;
  if (auto s = Member(f, "StatusCode"))
  {
    if (!ParseStatusCode(*s, status))
      return Ptr();
  }
  if (auto s = Member(f, "SourceTimestamp"))
  {
    if (!ValueCodec_t::ParseDateTime(*s, source))
      return Ptr();
  }
  if (auto s = Member(f, "ServerTimestamp"))
  {
    if (!ValueCodec_t::ParseDateTime(*s, server))
      return Ptr();
  }
  // Picoseconds must fit in 16 bits, so a larger number fails instead of being truncated.
  if (!MemberInteger<uint16_t>(f, "SourcePicoseconds", sourcePs, 0) ||
      !MemberInteger<uint16_t>(f, "ServerPicoseconds", serverPs, 0))
    return Ptr();
  dv->StatusCode(status);
  dv->SourceTimestamp(source);
  dv->ServerTimestamp(server);
  dv->SourcePicoseconds(sourcePs);
  dv->ServerPicoseconds(serverPs);
  return dv;
}

std::string EncodeDiagnosticInfo(const DiagnosticInfo_t& di)
{
  std::vector<std::pair<std::string, std::string>> m;
  // Each optional member is written only when set, so the decoder's absent-member handling leaves
  // it unset. The inner info recurses into a nested object that is written raw.
  if (di.symbolicId)
    m.emplace_back("SymbolicId", std::to_string(*di.symbolicId));
  if (di.namespaceUri)
    m.emplace_back("NamespaceUri", std::to_string(*di.namespaceUri));
  if (di.locale)
    m.emplace_back("Locale", std::to_string(*di.locale));
  if (di.localizedText)
    m.emplace_back("LocalizedText", std::to_string(*di.localizedText));
  if (di.additionalInfo)
    m.emplace_back("AdditionalInfo", *di.additionalInfo);
  if (di.innerStatusCode)
  {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", *di.innerStatusCode);
    m.emplace_back("InnerStatusCode", buffer);
  }
  if (di.innerDiagnosticInfo.is_set())
    m.emplace_back("InnerDiagnosticInfo", EncodeDiagnosticInfo(*di.innerDiagnosticInfo));
  return WriteObject(m);
}

Ptr DecodeDiagnosticInfo(const std::string& text)
{
  Fields f;
  if (!ReadObject(text, f))
    return Ptr();
  IntrusivePtr_t<DiagnosticInfo_t> di(new DiagnosticInfo_t());
  // An absent member leaves the optional unset. A present one must parse as a full int32.
  auto readInt = [&](const char* key, std::optional<int32_t>& out) {
    auto m = Member(f, key);
    if (!m)
      return true;
    int32_t v = 0;
    if (!ParseInteger(*m, v))
      return false;
    out = v;
    return true;
  };
  if (!readInt("SymbolicId", di->symbolicId) || !readInt("NamespaceUri", di->namespaceUri) ||
      !readInt("Locale", di->locale) || !readInt("LocalizedText", di->localizedText))
    return Ptr();
  if (auto m = Member(f, "AdditionalInfo"))
    di->additionalInfo = *m;
  if (auto m = Member(f, "InnerStatusCode"))
  {
    uint32_t code = 0;
    if (!ParseStatusCode(*m, code))
      return Ptr();
    di->innerStatusCode = code;
  }
  if (auto m = Member(f, "InnerDiagnosticInfo"))
  {
    // Goes through DecodeValue instead of calling DecodeDiagnosticInfo directly, so each inner
    // level counts toward the nesting limit.
    di->innerDiagnosticInfo = RuntimeCast<DiagnosticInfo_t>(DecodeValue(*m, BuiltInType::DiagnosticInfo, false));
    if (!di->innerDiagnosticInfo.is_set())
      return Ptr();
  }
  return di;
}

// Always "0x" plus eight upper-case hex digits, so 2147483648 gives 0x80000000. The 10 characters
// and the terminator fit in the buffer.
std::string FormatStatusCode(uint32_t code)
{
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", code);
  return buffer;
}

std::string EncodeScalar(const BaseDataType_t& value)
{
  // Dispatches on TypeId and casts to the class for that type, so a value's TypeId must agree with
  // its class. Text-like results such as strings, XML and ids come back unquoted; EncodeArray adds
  // the quotes. Null gives an empty text.
  switch (value.TypeId())
  {
  case BuiltInType::Boolean:
    return static_cast<const Boolean_t&>(value).Value() ? "true" : "false";
  case BuiltInType::SByte:
    return std::to_string(static_cast<const SByte_t&>(value).Value());
  case BuiltInType::Byte:
    return std::to_string(static_cast<const Byte_t&>(value).Value());
  case BuiltInType::Int16:
    return std::to_string(static_cast<const Int16_t&>(value).Value());
  case BuiltInType::UInt16:
    return std::to_string(static_cast<const UInt16_t&>(value).Value());
  case BuiltInType::Int32:
    return std::to_string(static_cast<const Int32_t&>(value).Value());
  case BuiltInType::UInt32:
    return std::to_string(static_cast<const UInt32_t&>(value).Value());
  case BuiltInType::Int64:
    return std::to_string(static_cast<const Int64_t&>(value).Value());
  case BuiltInType::UInt64:
    return std::to_string(static_cast<const UInt64_t&>(value).Value());
  case BuiltInType::Float:
    return FormatFloat(static_cast<const Float_t&>(value).Value());
  case BuiltInType::Double:
    return FormatFloat(static_cast<const Double_t&>(value).Value());
  case BuiltInType::String:
    return static_cast<const String_t&>(value).ToStdString();
  case BuiltInType::DateTime:
    return ValueCodec_t::FormatDateTime(static_cast<const DateTime_t&>(value).Value());
  case BuiltInType::Guid:
    return Guid_t::Format(static_cast<const Guid_t&>(value).Value());
  case BuiltInType::ByteString:
    return Base64Encode(static_cast<const ByteString_t&>(value).Bytes());
  case BuiltInType::XmlElement:
    return static_cast<const XmlElement_t&>(value).Xml();
  case BuiltInType::NodeId:
    return static_cast<const NodeId_t&>(value).ToString(true);
  case BuiltInType::ExpandedNodeId:
    return static_cast<const ExpandedNodeId_t&>(value).ToString();
  case BuiltInType::StatusCode:
    return FormatStatusCode(static_cast<const StatusCode_t&>(value).Value());
  case BuiltInType::QualifiedName:
    return EncodeQualifiedName(static_cast<const QualifiedName_t&>(value));
  case BuiltInType::LocalizedText:
    return EncodeLocalizedText(static_cast<const LocalizedText_t&>(value));
  case BuiltInType::ExtensionObject:
    return EncodeStructure(static_cast<const Structure_t&>(value));
  case BuiltInType::DataValue:
    return EncodeDataValue(static_cast<const DataValue_t&>(value));
  case BuiltInType::Variant:
    return EncodeVariant(static_cast<const Variant_t&>(value));
  case BuiltInType::DiagnosticInfo:
    return EncodeDiagnosticInfo(static_cast<const DiagnosticInfo_t&>(value));
  case BuiltInType::Null:
    break;
  }
  return std::string();
}

template <typename T>
Ptr DecodeIntegerValue(const std::string& text)
{
  // Parses into the class's own value type, so the range check follows that type.
  typename T::ValueType v{};
  return ParseInteger(text, v) ? Ptr(new T(v)) : Ptr();
}

Ptr DecodeScalar(const std::string& text, BuiltInType type)
{
  // Inverse of EncodeScalar. Each case returns a new value, or an unset pointer when the text does
  // not parse. String and XmlElement accept any text, including an empty one.
  switch (type)
  {
  case BuiltInType::Boolean:
  {
    bool b = false;
    return ParseBool(text, b) ? Ptr(new Boolean_t(b)) : Ptr();
  }
  case BuiltInType::SByte:
    return DecodeIntegerValue<SByte_t>(text);
  case BuiltInType::Byte:
    return DecodeIntegerValue<Byte_t>(text);
  case BuiltInType::Int16:
    return DecodeIntegerValue<Int16_t>(text);
  case BuiltInType::UInt16:
    return DecodeIntegerValue<UInt16_t>(text);
  case BuiltInType::Int32:
    return DecodeIntegerValue<Int32_t>(text);
  case BuiltInType::UInt32:
    return DecodeIntegerValue<UInt32_t>(text);
  case BuiltInType::Int64:
    return DecodeIntegerValue<Int64_t>(text);
  case BuiltInType::UInt64:
    return DecodeIntegerValue<UInt64_t>(text);
  case BuiltInType::Float:
  {
    float f = 0;
    return ParseFloat(text, f) ? Ptr(new Float_t(f)) : Ptr();
  }
  case BuiltInType::Double:
  {
    double d = 0;
    return ParseFloat(text, d) ? Ptr(new Double_t(d)) : Ptr();
  }
  case BuiltInType::String:
    return Ptr(new String_t(text));
  case BuiltInType::DateTime:
  {
    int64_t ticks = 0;
    return ValueCodec_t::ParseDateTime(text, ticks) ? Ptr(new DateTime_t(ticks)) : Ptr();
  }
  case BuiltInType::Guid:
  {
    Guid_t::Raw raw;
    return Guid_t::Parse(text, raw) ? Ptr(new Guid_t(raw)) : Ptr();
  }
  case BuiltInType::ByteString:
  {
    std::vector<uint8_t> bytes;
    return Base64Decode(text, bytes) ? Ptr(new ByteString_t(bytes)) : Ptr();
  }
  case BuiltInType::XmlElement:
    return Ptr(new XmlElement_t(text));
  case BuiltInType::NodeId:
  {
    IntrusivePtr_t<NodeId_t> id(new NodeId_t());
    return NodeId_t::Parse(text, *id) ? Ptr(id) : Ptr();
  }
  case BuiltInType::ExpandedNodeId:
  {
    IntrusivePtr_t<ExpandedNodeId_t> id(new ExpandedNodeId_t());
    return ExpandedNodeId_t::Parse(text, *id) ? Ptr(id) : Ptr();
  }
  case BuiltInType::StatusCode:
  {
    uint32_t code = 0;
    return ParseStatusCode(text, code) ? Ptr(new StatusCode_t(code)) : Ptr();
  }
  case BuiltInType::QualifiedName:
  {
    IntrusivePtr_t<QualifiedName_t> qn(new QualifiedName_t());
    return DecodeQualifiedName(text, *qn) ? Ptr(qn) : Ptr();
  }
  case BuiltInType::LocalizedText:
  {
    IntrusivePtr_t<LocalizedText_t> lt(new LocalizedText_t());
    return DecodeLocalizedText(text, *lt) ? Ptr(lt) : Ptr();
  }
  case BuiltInType::ExtensionObject:
    return DecodeStructure(text);
  case BuiltInType::DataValue:
    return DecodeDataValue(text);
  case BuiltInType::Variant:
    return DecodeVariant(text);
  case BuiltInType::DiagnosticInfo:
    return DecodeDiagnosticInfo(text);
  case BuiltInType::Null:
    break;
  }
  return Ptr();
}

bool IsBare(BuiltInType type)
{
  // Types whose enumerator lies from Boolean through Double, plus StatusCode, are written unquoted
  // in arrays. DecodeArray reads them back as raw tokens that end at the next ',' or ']'.
  return (type >= BuiltInType::Boolean && type <= BuiltInType::Double) || type == BuiltInType::StatusCode;
}

IntrusivePtr_t<ArrayUA_Base_t> NewTypedArray(BuiltInType type)
{
  // Maps a built-in type to an empty array of its class. Null gives an unset handle, which makes
  // DecodeArray fail.
  switch (type)
  {
  case BuiltInType::Boolean:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<Boolean_t>());
  case BuiltInType::SByte:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<SByte_t>());
  case BuiltInType::Byte:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<Byte_t>());
  case BuiltInType::Int16:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<Int16_t>());
  case BuiltInType::UInt16:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<UInt16_t>());
  case BuiltInType::Int32:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<Int32_t>());
  case BuiltInType::UInt32:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<UInt32_t>());
  case BuiltInType::Int64:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<Int64_t>());
  case BuiltInType::UInt64:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<UInt64_t>());
  case BuiltInType::Float:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<Float_t>());
  case BuiltInType::Double:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<Double_t>());
  case BuiltInType::String:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<String_t>());
  case BuiltInType::DateTime:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<DateTime_t>());
  case BuiltInType::Guid:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<Guid_t>());
  case BuiltInType::ByteString:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<ByteString_t>());
  case BuiltInType::XmlElement:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<XmlElement_t>());
  case BuiltInType::NodeId:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<NodeId_t>());
  case BuiltInType::ExpandedNodeId:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<ExpandedNodeId_t>());
  case BuiltInType::StatusCode:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<StatusCode_t>());
  case BuiltInType::QualifiedName:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<QualifiedName_t>());
  case BuiltInType::LocalizedText:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<LocalizedText_t>());
  case BuiltInType::ExtensionObject:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<Structure_t>());
  case BuiltInType::DataValue:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<DataValue_t>());
  case BuiltInType::Variant:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<Variant_t>());
  case BuiltInType::DiagnosticInfo:
    return IntrusivePtr_t<ArrayUA_Base_t>(new ArrayUA_t<DiagnosticInfo_t>());
  case BuiltInType::Null:
    break;
  }
  return IntrusivePtr_t<ArrayUA_Base_t>();
}

std::string EncodeArray(const ArrayUA_Base_t& array)
{
  // Writes an optional "<d1,d2,...>" dimension prefix, then the elements in brackets. Bare types
  // and object types go in unquoted, every other element is quoted, and an unset element is the
  // word null. Example: Int32 elements 1, unset and 3 with dimensions {3} give "<3>[1, null, 3]";
  // strings a and b give ["a", "b"].
  std::string out;
  if (!array.Dimensions().empty())
  {
    out += "<";
    for (size_t i = 0; i < array.Dimensions().size(); ++i)
    {
      if (i)
        out += ",";
      out += std::to_string(array.Dimensions()[i]);
    }
    out += ">";
  }
  out += "[";
  const bool bare = IsBare(array.TypeId());
  // Objects are already self-delimited JSON, so quoting them would only add a layer of escapes.
  const bool objects = array.TypeId() == BuiltInType::ExtensionObject || array.TypeId() == BuiltInType::DataValue ||
                       array.TypeId() == BuiltInType::DiagnosticInfo;
  for (uint32_t i = 0; i < array.Count(); ++i)
  {
    if (i)
      out += ", ";
    auto element = array.ElementAt(i);
    if (!element.is_set())
      out += "null";
    else if (bare || objects)
      out += EncodeScalar(*element);
    else
      AppendQuoted(out, EncodeScalar(*element));
  }
  out += "]";
  return out;
}

Ptr DecodeArray(const std::string& text, BuiltInType type)
{
  // Reverse of EncodeArray. Each element is read according to its first character: '{' captures a
  // balanced object, '"' a quoted text, and anything else a raw token up to the next ',' or ']'
  // with trailing whitespace trimmed. Each text then goes through DecodeValue as a scalar of the
  // array's type.
  auto array = NewTypedArray(type);
  if (!array.is_set())
    return Ptr();
  size_t pos = 0;
  SkipSpace(text, pos);
  if (pos < text.size() && text[pos] == '<')
  {
    size_t close = text.find('>', pos);
    if (close == std::string::npos)
      return Ptr();
    std::vector<int32_t> dims;
    // Dimensions are comma-separated decimal int32 values, and an empty entry fails, so "<>" and
    // "<2,>" are rejected. Example: "<2,3>[...]" gives dimensions 2 and 3.
    std::string list = text.substr(pos + 1, close - pos - 1);
    size_t start = 0;
    while (start <= list.size())
    {
      size_t comma = list.find(',', start);
      std::string part = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      int32_t d = 0;
      if (!ParseInteger(part, d))
        return Ptr();
      dims.push_back(d);
      if (comma == std::string::npos)
        break;
      start = comma + 1;
    }
    array->Dimensions(dims);
    pos = close + 1;
  }
  if (pos >= text.size() || text[pos] != '[')
    return Ptr();
  ++pos;
  // Elements are collected first and the array is sized once at the end, so a parse failure
  // returns before the array is filled.
  std::vector<Ptr> elements;
  SkipSpace(text, pos);
  if (pos < text.size() && text[pos] == ']')
  {
    ++pos;
  }
  else
  {
    while (true)
    {
      SkipSpace(text, pos);
      if (pos >= text.size())
        return Ptr();
      Ptr element;
      if (text[pos] == '{')
      {
        std::string item;
        if (!ReadBalanced(text, pos, item))
          return Ptr();
        element = DecodeValue(item, type, false);
        if (!element.is_set())
          return Ptr();
      }
      else if (text[pos] == '"')
      {
        std::string item;
        if (!ReadQuoted(text, pos, item))
          return Ptr();
        element = DecodeValue(item, type, false);
        if (!element.is_set())
          return Ptr();
      }
      else
      {
        size_t end = pos;
        while (end < text.size() && text[end] != ',' && text[end] != ']')
          ++end;
        std::string item = text.substr(pos, end - pos);
        while (!item.empty() &&
               (item.back() == ' ' || item.back() == '\t' || item.back() == '\n' || item.back() == '\r'))
          item.pop_back();
        pos = end;
        // A quoted "null" takes the quoted branch above and decodes as text, so only the bare word
        // means an unset element.
        if (item != "null")
        {
          element = DecodeValue(item, type, false);
          if (!element.is_set())
            return Ptr();
        }
      }
      elements.push_back(element);
      SkipSpace(text, pos);
      if (pos < text.size() && text[pos] == ',')
      {
        ++pos;
        continue;
      }
      if (pos < text.size() && text[pos] == ']')
      {
        ++pos;
        break;
      }
      return Ptr();
    }
  }
  SkipSpace(text, pos);
  // Anything after the closing bracket fails the whole array.
  if (pos != text.size())
    return Ptr();
  array->Initialise(static_cast<uint32_t>(elements.size()));
  for (uint32_t i = 0; i < elements.size(); ++i)
  {
    if (array->SetElementAt(i, elements[i]).IsBad())
      return Ptr();
  }
  return array;
}

std::string EncodeValue(const BaseDataType_t& value)
{
  // Arrays are told apart by IsArray, not by TypeId, because an array reports its element type.
  if (value.IsArray())
    return EncodeArray(static_cast<const ArrayUA_Base_t&>(value));
  return EncodeScalar(value);
}

Ptr DecodeValue(const std::string& text, BuiltInType type, bool isArray)
{
  // The thread_local counter tracks how many DecodeValue calls are active on this thread. Once it
  // reaches kMaxNesting, deeper input is refused with an unset pointer. Every recursive decode
  // passes back through here, so nesting depth stays bounded.
  static thread_local int depth = 0;
  if (depth >= ValueCodec_t::kMaxNesting)
    return Ptr();
  ++depth;
  Ptr value = isArray ? DecodeArray(text, type) : DecodeScalar(text, type);
  --depth;
  return value;
}

} // namespace

std::string ValueCodec_t::Encode(const BaseDataType_t& value) { return EncodeValue(value); }

std::string ValueCodec_t::EncodeWithType(const BaseDataType_t& value)
{
  // A scalar variant is encoded as itself, because wrapping it in another variant would give a
  // Variant scalar that DecodeVariant rejects. Every other value, including a Variant array, is
  // wrapped over a clone.
  if (value.TypeId() == BuiltInType::Variant && !value.IsArray())
  {
    return EncodeVariant(static_cast<const Variant_t&>(value));
  }
  return EncodeVariant(Variant_t(value.Clone()));
}

IntrusivePtr_t<BaseDataType_t> ValueCodec_t::DecodeWithType(const std::string& text, Status_t& result)
{
  auto variant = RuntimeCast<Variant_t>(DecodeVariant(text));
  // An empty variant text has no value to return, so it counts as a decoding error here.
  if (!variant.is_set() || !variant->Value().is_set())
  {
    result = OpcUa_BadDecodingError;
    return Ptr();
  }
  result = OpcUa_Good;
  return variant->Value();
}

IntrusivePtr_t<BaseDataType_t> ValueCodec_t::Decode(const std::string& text, BuiltInType type, bool isArray,
                                                    Status_t& result)
{
  // The result is Good exactly when a value came back. A parse failure, an unknown type or nesting
  // that is too deep all report BadDecodingError.
  Ptr value = DecodeValue(text, type, isArray);
  result = value.is_set() ? Status_t(OpcUa_Good) : Status_t(OpcUa_BadDecodingError);
  return value;
}

std::string ValueCodec_t::FormatDateTime(int64_t ticks)
{
  // Splits ticks into whole days and the ticks within the day using floor division, so negative
  // ticks still give a time of day counted from 0. The days are then shifted from the 1601 origin
  // to 1970 for CivilFromDays. Example: 0 gives "1601-01-01T00:00:00Z", and 864000000000 gives
  // "1601-01-02T00:00:00Z".
  const int64_t days = FloorDiv(ticks, kTicksPerDay);
  const int64_t inDay = ticks - days * kTicksPerDay;
  int64_t year;
  unsigned month, day;
  CivilFromDays(days - kDaysFrom1601To1970, year, month, day);
  const int64_t seconds = inDay / kTicksPerSecond;
  const int64_t fraction = inDay % kTicksPerSecond;
  char buffer[64];
  // A negative year is written as '-' followed by at least four digits of its absolute value, the
  // form ParseDateTime reads back.
  std::snprintf(buffer, sizeof buffer, "%s%04lld-%02u-%02uT%02d:%02d:%02d", year < 0 ? "-" : "",
                static_cast<long long>(year < 0 ? -year : year), month, day, int(seconds / 3600),
                int(seconds / 60 % 60), int(seconds % 60));
  std::string out = buffer;
  if (fraction != 0)
  {
    // The fraction is seven digits of ticks with trailing zeros removed. 5000000 ticks give ".5"
    // and 1234500 give ".12345".
    std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
    std::string f = buffer;
    while (f.back() == '0')
      f.pop_back();
    out += f;
  }
  return out + "Z";
}

bool ValueCodec_t::ParseDateTime(const std::string& text, int64_t& ticks)
{
  // Reads [-]YYYY-MM-DDThh:mm:ss with a 4 to 6 digit year, an optional 1 to 7 digit fraction and
  // an optional zone, and gives ticks since 1601 in UTC. Every field is range-checked, and a date
  // that does not exist is rejected by converting it back. Example: "1601-01-01T00:00:00.5Z" gives
  // 5000000.
  size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && text[pos] == '-')
  {
    negative = true;
    ++pos;
  }
  // The year ends at the first '-' after the optional sign, so the length of that run sets the
  // digit count. Limiting it to 6 digits keeps the value within unsigned.
  size_t yearEnd = text.find('-', pos);
  if (yearEnd == std::string::npos || yearEnd - pos < 4 || yearEnd - pos > 6)
    return false;
  unsigned yearDigits = 0;
  size_t p = pos;
  if (!ReadDigits(text, p, yearEnd - pos, yearDigits))
    return false;
  int64_t year = negative ? -int64_t(yearDigits) : int64_t(yearDigits);
  pos = yearEnd + 1;
  unsigned month, day, hour, minute, second;
  // Each separator is checked for presence before text[pos++] reads it, so short input fails
  // instead of reading past the end.
  if (!ReadDigits(text, pos, 2, month) || pos >= text.size() || text[pos++] != '-' || !ReadDigits(text, pos, 2, day) ||
      pos >= text.size() || text[pos++] != 'T' || !ReadDigits(text, pos, 2, hour) || pos >= text.size() ||
      text[pos++] != ':' || !ReadDigits(text, pos, 2, minute) || pos >= text.size() || text[pos++] != ':' ||
      !ReadDigits(text, pos, 2, second))
    return false;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
    return false;
  int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.')
  {
    ++pos;
    size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
    {
      // More than seven fraction digits fail instead of being rounded. Fewer digits are padded
      // with zeros, so ".5" becomes 5000000 ticks and ".0000001" becomes one tick.
      if (digits == 7)
        return false;
      fraction = fraction * 10 + (text[pos] - '0');
      ++digits;
      ++pos;
    }
    if (digits == 0)
      return false;
    for (; digits < 7; ++digits)
      fraction *= 10;
  }
  // UTC: "Z", nothing, or an offset "+hh:mm" / "-hh:mm" to take off.
  int64_t offsetSeconds = 0;
  if (pos < text.size() && text[pos] == 'Z')
  {
    ++pos;
  }
  else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
  {
    const bool east = text[pos] == '+';
    ++pos;
    unsigned offsetHours, offsetMinutes;
    if (!ReadDigits(text, pos, 2, offsetHours) || pos >= text.size() || text[pos++] != ':' ||
        !ReadDigits(text, pos, 2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59)
      return false;
    // An offset east of UTC is subtracted, so 12:00+02:00 gives offsetSeconds of -7200, which is
    // 10:00 UTC. A missing zone counts as UTC.
    offsetSeconds = (east ? -1 : 1) * int64_t(offsetHours * 3600 + offsetMinutes * 60);
  }
  if (pos != text.size())
    return false;
  const int64_t days = DaysFromCivil(year, month, day) + kDaysFrom1601To1970;
  int64_t dayCheckYear;
  unsigned cm, cd;
  // Converting back and comparing catches a day past the end of its month, such as day 30 of
  // February, which DaysFromCivil would otherwise roll into the next month.
  CivilFromDays(days - kDaysFrom1601To1970, dayCheckYear, cm, cd);
  if (dayCheckYear != year || cm != month || cd != day)
    return false; // e.g. 31 February
  // Computed in 128 bits so that days times ticks per day cannot overflow before the range check.
  // A result outside int64 fails.
  __int128 total = static_cast<__int128>(days) * kTicksPerDay +
                   (static_cast<__int128>(hour * 3600 + minute * 60 + second) + offsetSeconds) * kTicksPerSecond +
                   fraction;
  if (total > std::numeric_limits<int64_t>::max() || total < std::numeric_limits<int64_t>::min())
    return false;
  ticks = static_cast<int64_t>(total);
  return true;
}

// Public wrapper that gives an unset handle for Null.
IntrusivePtr_t<ArrayUA_Base_t> ValueCodec_t::NewArray(BuiltInType type) { return NewTypedArray(type); }

} // namespace uasdk
