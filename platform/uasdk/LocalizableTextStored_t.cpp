/*
 * Keeps one text per locale in insertion order and answers lookups by the caller's locale
 * preference, falling back to the first text stored.
 */
#include "uasdk/LocalizableTextStored_t.h"

#include "uasdk/ArrayUA_t.h"

namespace uasdk {

Status_t LocalizableTextStored_t::SetText(const LocalizedText_t& text)
{
  m_texts.clear();
  return AddText(text);
}

Status_t LocalizableTextStored_t::AddText(const LocalizedText_t& text) { return AddText(LocalizedText_t(text)); }

Status_t LocalizableTextStored_t::AddText(LocalizedText_t&& text)
{
  IntrusivePtr_t<const LocalizedText_t> copy(new LocalizedText_t(std::move(text)));
  // A text whose locale is already held replaces that entry in place and keeps its position, e.g.
  // adding an en text to [de, en] gives [de, new en].
  for (auto& existing : m_texts)
  {
    if (existing->Locale().ToStdString() == copy->Locale().ToStdString())
    {
      existing = copy;
      return OpcUa_Good;
    }
  }
  m_texts.push_back(copy);
  return OpcUa_Good;
}

IntrusivePtr_t<const LocalizedText_t> LocalizableTextStored_t::GetLocalizedText(const ArrayUA_t<String_t>& localeIds,
                                                                                Status_t& result) const
{
  // Locale ids are tried in the caller's order, so the first requested locale that has a text
  // wins; unset ids are skipped.
  for (uint32_t i = 0; i < localeIds.Count(); ++i)
  {
    if (!localeIds[i].is_set())
    {
      continue;
    }
    for (const auto& text : m_texts)
    {
      if (text->Locale().ToStdString() == localeIds[i]->ToStdString())
      {
        result = OpcUa_Good;
        return text;
      }
    }
  }
  return GetLocalizedText(result);
}

IntrusivePtr_t<const LocalizedText_t> LocalizableTextStored_t::GetLocalizedText(Status_t& result) const
{
  if (m_texts.empty())
  {
    result = OpcUa_BadNoData;
    return IntrusivePtr_t<const LocalizedText_t>();
  }
  result = OpcUa_Good;
  return m_texts.front();
}

} // namespace uasdk
