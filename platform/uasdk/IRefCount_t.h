#pragma once

namespace uasdk {

// Reference counting interface of every object held by an IntrusivePtr_t.
// The methods are const so that handles to const objects can share ownership.
class IRefCount_t
{
public:
  virtual ~IRefCount_t() = default;
  virtual void AddReference() const = 0;
  virtual void RemoveReference() const = 0;
};

} // namespace uasdk
