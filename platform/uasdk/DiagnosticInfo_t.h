/*
 * Value type for the built-in DiagnosticInfo, with every field optional and a handle to a nested
 * diagnostic info. The nested handles form a chain that equality and cloning walk recursively.
 */
#pragma once

#include "uasdk/BaseDataType_t.h"

#include <cstdint>
#include <optional>
#include <string>

namespace uasdk {

// The built-in DiagnosticInfo; every field is optional.
class DiagnosticInfo_t : public BaseDataType_t
{
public:
  static constexpr BuiltInType TYPE_ID = BuiltInType::DiagnosticInfo;

  // An empty optional means the field is absent; two absent fields compare equal, but an absent
  // and a present one do not.
  std::optional<int32_t> symbolicId;
  std::optional<int32_t> namespaceUri;
  std::optional<int32_t> locale;
  std::optional<int32_t> localizedText;
  std::optional<std::string> additionalInfo;
  std::optional<uint32_t> innerStatusCode;
  // An unset handle ends the chain.
  IntrusivePtr_t<DiagnosticInfo_t> innerDiagnosticInfo;

  BuiltInType TypeId() const override { return BuiltInType::DiagnosticInfo; }
  bool IsEqual(const BaseDataType_t& other) const override
  {
    auto p = dynamic_cast<const DiagnosticInfo_t*>(&other);
    return p && symbolicId == p->symbolicId && namespaceUri == p->namespaceUri && locale == p->locale &&
           localizedText == p->localizedText && additionalInfo == p->additionalInfo &&
           innerStatusCode == p->innerStatusCode && ValuesEqual(innerDiagnosticInfo, p->innerDiagnosticInfo);
  }
  IntrusivePtr_t<BaseDataType_t> Clone() const override
  {
    // The copy constructor shares the inner handle; replacing it with a clone gives a separate
    // chain, with each level cloned by its own Clone.
    IntrusivePtr_t<DiagnosticInfo_t> copy(new DiagnosticInfo_t(*this));
    if (innerDiagnosticInfo.is_set())
    {
      copy->innerDiagnosticInfo = RuntimeCastInner();
    }
    return copy;
  }

private:
  IntrusivePtr_t<DiagnosticInfo_t> RuntimeCastInner() const
  {
    auto cloned = innerDiagnosticInfo->Clone();
    // Narrows the cloned BaseDataType_t back to DiagnosticInfo_t for the typed field.
    return IntrusivePtr_t<DiagnosticInfo_t>(dynamic_cast<DiagnosticInfo_t*>(cloned.get()));
  }
};

} // namespace uasdk
