/*
 * Holds an OPC UA localized text as two String_t fields and gives it the BaseDataType_t behaviour
 * of type id, value equality and cloning; SameTexts compares whole lists of texts through IsEqual.
 */
#pragma once

#include "uasdk/BaseDataType_t.h"
#include "uasdk/String_t.h"

#include <string>
#include <vector>

namespace uasdk {

// A text with an optional locale ("en-US"). A new one has a null text and no locale.
class LocalizedText_t : public BaseDataType_t
{
public:
  static constexpr BuiltInType TYPE_ID = BuiltInType::LocalizedText;

  LocalizedText_t() = default;
  explicit LocalizedText_t(const std::string& text) { m_text.CopyFrom(text); }
  LocalizedText_t(const std::string& locale, const std::string& text)
  {
    // An empty locale is not copied, so the result has the same locale as one made by the
    // one-argument constructor.
    if (!locale.empty())
    {
      m_locale.CopyFrom(locale);
    }
    m_text.CopyFrom(text);
  }

  const String_t& Text() const { return m_text; }
  String_t& Text() { return m_text; }
  const String_t& Locale() const { return m_locale; }
  String_t& Locale() { return m_locale; }

  BuiltInType TypeId() const override { return BuiltInType::LocalizedText; }
  bool IsEqual(const BaseDataType_t& other) const override
  {
    // Any other data type is unequal, even one that holds the same strings.
    auto p = dynamic_cast<const LocalizedText_t*>(&other);
    return p && p->m_text.ToStdString() == m_text.ToStdString() && p->m_locale.ToStdString() == m_locale.ToStdString();
  }
  IntrusivePtr_t<BaseDataType_t> Clone() const override
  {
    return IntrusivePtr_t<BaseDataType_t>(new LocalizedText_t(*this));
  }

private:
  String_t m_locale;
  String_t m_text;
};

// Element-wise equality of two lists of texts.
inline bool SameTexts(const std::vector<LocalizedText_t>& a, const std::vector<LocalizedText_t>& b)
{
  if (a.size() != b.size())
  {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i)
  {
    // Order matters: the same texts in another order are not the same list.
    if (!a[i].IsEqual(b[i]))
    {
      return false;
    }
  }
  return true;
}

} // namespace uasdk
