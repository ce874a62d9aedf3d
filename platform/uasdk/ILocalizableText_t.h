#pragma once

#include "uasdk/IRefCount_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/LocalizedText_t.h"
#include "uasdk/Status_t.h"

namespace uasdk {

template <typename T>
class ArrayUA_t;

// Source of a text attribute (DisplayName, Description, InverseName) that may hold
// the text in several locales.
class ILocalizableText_t : public IRefCount_t
{
public:
  // The text for the first of the locales that it holds, else its first text.
  // BadNoData and an unset handle when it holds no text.
  virtual IntrusivePtr_t<const LocalizedText_t> GetLocalizedText(const ArrayUA_t<String_t>& localeIds,
                                                                 Status_t& result) const = 0;
  // Its first (default) text; BadNoData and an unset handle when it holds none.
  virtual IntrusivePtr_t<const LocalizedText_t> GetLocalizedText(Status_t& result) const = 0;
};

} // namespace uasdk
