#pragma once

#include "uasdk/ILocalizableText_t.h"
#include "uasdk/RefCounted_t.h"

#include <string>
#include <vector>

namespace uasdk {

// An ILocalizableText_t that stores its texts; the first one is the default.
class LocalizableTextStored_t : public RefCounted_t<ILocalizableText_t>
{
public:
  LocalizableTextStored_t() = default;
  explicit LocalizableTextStored_t(const LocalizedText_t& text) { AddText(text); }
  // One text without a locale (an empty text is a text).
  explicit LocalizableTextStored_t(const std::string& text) { AddText(LocalizedText_t(text)); }

  // Replaces every text with this one.
  Status_t SetText(const LocalizedText_t& text);
  // Adds a text for another locale; a text for a locale already held replaces it.
  Status_t AddText(const LocalizedText_t& text);
  Status_t AddText(LocalizedText_t&& text);
  const std::vector<IntrusivePtr_t<const LocalizedText_t>>& Texts() const { return m_texts; }

  IntrusivePtr_t<const LocalizedText_t> GetLocalizedText(const ArrayUA_t<String_t>& localeIds,
                                                         Status_t& result) const override;
  IntrusivePtr_t<const LocalizedText_t> GetLocalizedText(Status_t& result) const override;

private:
  std::vector<IntrusivePtr_t<const LocalizedText_t>> m_texts;
};

} // namespace uasdk
