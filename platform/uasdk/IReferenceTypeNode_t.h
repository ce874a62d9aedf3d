#pragma once

#include "uasdk/INode_t.h"

namespace uasdk {

class IReferenceTypeNode_t : public INode_t
{
public:
  virtual bool IsAbstract() const = 0;
  virtual Status_t IsAbstract(bool value) = 0;
  virtual bool Symmetric() const = 0;
  virtual Status_t Symmetric(bool value) = 0;
  // Unset when the type has no inverse name; a set but empty text is an empty name.
  virtual IntrusivePtr_t<const ILocalizableText_t> InverseName() const = 0;
  virtual Status_t InverseName(const IntrusivePtr_t<const ILocalizableText_t>& name) = 0;
};

} // namespace uasdk
