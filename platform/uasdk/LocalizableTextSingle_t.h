#pragma once

#include "uasdk/ILocalizableText_t.h"
#include "uasdk/LocalizedText_t.h"

#include <string>

namespace uasdk {

// An ILocalizableText_t that is its one text: the source and the text it hands out are the
// same object with one count, so a node's name costs one allocation. Texts in several
// locales take a LocalizableTextStored_t.
class LocalizableTextSingle_t final : public LocalizedText_t, public ILocalizableText_t
{
public:
  LocalizableTextSingle_t(const std::string& locale, const std::string& text) : LocalizedText_t(locale, text) {}

  void AddReference() const override { LocalizedText_t::AddReference(); }
  void RemoveReference() const override { LocalizedText_t::RemoveReference(); }

  IntrusivePtr_t<const LocalizedText_t> GetLocalizedText(const ArrayUA_t<String_t>&, Status_t& result) const override
  {
    return GetLocalizedText(result);
  }
  IntrusivePtr_t<const LocalizedText_t> GetLocalizedText(Status_t& result) const override
  {
    result = OpcUa_Good;
    return IntrusivePtr_t<const LocalizedText_t>(this);
  }
};

} // namespace uasdk
