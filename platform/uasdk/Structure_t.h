#pragma once

#include "uasdk/BaseDataType_t.h"
#include "uasdk/NodeId_t.h"

namespace uasdk {

// Base of structure values, the content of an ExtensionObject. Known structures are
// decoded into their own classes; others are kept whole as UnknownStructure_t.
class Structure_t : public BaseDataType_t
{
public:
  static constexpr BuiltInType TYPE_ID = BuiltInType::ExtensionObject;

  BuiltInType TypeId() const override { return BuiltInType::ExtensionObject; }
  // Name of the structure for the text form ("Argument", "EnumValueType", ...).
  virtual const char* StructureName() const = 0;
};

// The built-in ExtensionObject is a structure value of this library.
using ExtensionObject_t = Structure_t;

} // namespace uasdk
