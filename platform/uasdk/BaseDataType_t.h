#pragma once

#include "uasdk/BuiltInType.h"
#include "uasdk/IRefCount_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/RefCounted_t.h"
#include "uasdk/Status_t.h"

#include <cstdint>
#include <string>

namespace uasdk {

class NodeId_t;
class String_t;

// Base of every value: the built-in scalars, strings, node ids, structures and arrays.
// Values count their own references, so they can be made with new (or MakeIntrusive)
// and also wrapped in SafeRefCount_t.
class BaseDataType_t : public RefCounted_t<IRefCount_t>
{
public:
  ~BaseDataType_t() override = default;

  // Built-in type of the value; for an array, the built-in type of its elements.
  virtual BuiltInType TypeId() const = 0;
  virtual bool IsArray() const { return false; }

  // Node id of the value's data type (ns=0;i=<built-in type> for the built-ins, the
  // structure's data type for a decoded structure). Unset when it cannot be told.
  IntrusivePtr_t<const NodeId_t> DataTypeId(Status_t& result) const;
  IntrusivePtr_t<const NodeId_t> DataTypeId() const;

  // Text form of the value, readable back with ValueCodec_t::Decode.
  IntrusivePtr_t<String_t> ToUtf8String(Status_t& result) const;
  IntrusivePtr_t<String_t> ToUtf8String() const;
  // The same text as std::string; empty when no text can be made.
  std::string ToText() const;

  // Deep equality and deep copy.
  virtual bool IsEqual(const BaseDataType_t& other) const = 0;
  virtual IntrusivePtr_t<BaseDataType_t> Clone() const = 0;

protected:
  virtual IntrusivePtr_t<const NodeId_t> GetDataTypeId(Status_t& result) const;

  BaseDataType_t() = default;
  BaseDataType_t(const BaseDataType_t&) = default;
  BaseDataType_t& operator=(const BaseDataType_t&) = default;
};

// Compares two value handles by content; two unset handles are equal.
bool ValuesEqual(const IntrusivePtr_t<const BaseDataType_t>& a, const IntrusivePtr_t<const BaseDataType_t>& b);

} // namespace uasdk
