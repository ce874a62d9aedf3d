/*
 * An object type node: the common node attributes plus the IsAbstract flag.
 */
#pragma once

#include "uasdk/INode_t.h"

namespace uasdk {

class IObjectTypeNode_t : public INode_t
{
public:
  virtual bool IsAbstract() const = 0;
  virtual Status_t IsAbstract(bool value) = 0;
};

} // namespace uasdk
