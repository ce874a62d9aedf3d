#pragma once

#include "uasdk/BaseDataType_t.h"

#include <cstdint>
#include <string>

namespace uasdk {

// Plain view of a string: length and bytes. A length of -1 stands for the null string.
struct LegacyString_t
{
  int32_t length;
  const uint8_t* data;
};

// UTF-8 text. A new String_t is the null string; CopyFrom makes it a (possibly empty) text.
class String_t : public BaseDataType_t
{
public:
  static constexpr BuiltInType TYPE_ID = BuiltInType::String;

  String_t() = default;
  explicit String_t(const std::string& text) : m_isNull(false), m_text(text) {}
  explicit String_t(const char* text) { CopyFrom(text); }

  // Copies a NUL-terminated text; a null pointer makes the null string.
  Status_t CopyFrom(const char* text);
  Status_t CopyFrom(const std::string& text);
  Status_t CopyFrom(const String_t& other);

  LegacyString_t ToLegacy() const;
  const std::string& ToStdString() const { return m_text; }
  bool IsNull() const { return m_isNull; }
  void SetNull();
  int32_t Length() const { return m_isNull ? -1 : static_cast<int32_t>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }

  BuiltInType TypeId() const override { return BuiltInType::String; }
  bool IsEqual(const BaseDataType_t& other) const override;
  IntrusivePtr_t<BaseDataType_t> Clone() const override;
  bool operator==(const String_t& other) const { return m_isNull == other.m_isNull && m_text == other.m_text; }
  bool operator!=(const String_t& other) const { return !(*this == other); }

private:
  bool m_isNull = true; // first: it fills the gap after the count of the base
  std::string m_text;
};

} // namespace uasdk
