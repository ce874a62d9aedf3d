/*
 * Declares one final concrete class per built-in scalar, each a Primitive_t over a C++ type and a
 * BuiltInType, inheriting its constructors and adding Clone.
 */
#pragma once

// The numeric and Boolean built-in scalars. They are trivially tied, so they share this header.

#include "uasdk/Primitive_t.h"

namespace uasdk {

// Clone copies only the value into a new object of the same class. Because the BuiltInType is part
// of the base type, Int64_t and DateTime_t have distinct bases even over the same int64_t. So
// IsEqual between a DateTime_t and an Int64_t that both hold 5 answers false, and the same holds
// for UInt32_t and StatusCode_t.
#define UASDK_PRIMITIVE(NAME, CTYPE, BUILTIN)                                                                          \
  class NAME final : public Primitive_t<CTYPE, BuiltInType::BUILTIN>                                                   \
  {                                                                                                                    \
  public:                                                                                                              \
    using Primitive_t::Primitive_t;                                                                                    \
    IntrusivePtr_t<BaseDataType_t> Clone() const override                                                              \
    {                                                                                                                  \
      return IntrusivePtr_t<BaseDataType_t>(new NAME(m_value));                                                        \
    }                                                                                                                  \
  };

UASDK_PRIMITIVE(Boolean_t, bool, Boolean)
UASDK_PRIMITIVE(SByte_t, int8_t, SByte)
UASDK_PRIMITIVE(Byte_t, uint8_t, Byte)
UASDK_PRIMITIVE(Int16_t, int16_t, Int16)
UASDK_PRIMITIVE(UInt16_t, uint16_t, UInt16)
UASDK_PRIMITIVE(Int32_t, int32_t, Int32)
UASDK_PRIMITIVE(UInt32_t, uint32_t, UInt32)
UASDK_PRIMITIVE(Int64_t, int64_t, Int64)
UASDK_PRIMITIVE(UInt64_t, uint64_t, UInt64)
UASDK_PRIMITIVE(Float_t, float, Float)
UASDK_PRIMITIVE(Double_t, double, Double)
UASDK_PRIMITIVE(DateTime_t, int64_t, DateTime) // 100 ns ticks since 1601-01-01 UTC
UASDK_PRIMITIVE(StatusCode_t, uint32_t, StatusCode)

#undef UASDK_PRIMITIVE

} // namespace uasdk
