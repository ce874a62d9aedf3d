/*
 * Sets and compares String_t text, which keeps a null flag apart from its std::string, so a null
 * string and an empty one stay distinct.
 */
#include "uasdk/String_t.h"

namespace uasdk {

Status_t String_t::CopyFrom(const char* text)
{
  // A null pointer makes the string null; any other text, empty included, clears the flag.
  if (text == nullptr)
  {
    SetNull();
    return OpcUa_Good;
  }
  m_text = text;
  m_isNull = false;
  return OpcUa_Good;
}

Status_t String_t::CopyFrom(const std::string& text)
{
  m_text = text;
  m_isNull = false;
  return OpcUa_Good;
}

Status_t String_t::CopyFrom(const String_t& other)
{
  m_text = other.m_text;
  m_isNull = other.m_isNull;
  return OpcUa_Good;
}

void String_t::SetNull()
{
  m_text.clear();
  m_isNull = true;
}

LegacyString_t String_t::ToLegacy() const
{
  // The pointer aims into m_text, so it holds only while this string lives unchanged.
  return LegacyString_t{Length(), reinterpret_cast<const uint8_t*>(m_text.data())};
}

bool String_t::IsEqual(const BaseDataType_t& other) const
{
  auto p = dynamic_cast<const String_t*>(&other);
  return p && p->TypeId() == TypeId() && *this == *p;
}

IntrusivePtr_t<BaseDataType_t> String_t::Clone() const { return IntrusivePtr_t<BaseDataType_t>(new String_t(*this)); }

} // namespace uasdk
