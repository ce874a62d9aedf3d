/*
 * An object type node: the common node attributes plus an abstract flag that starts false and is
 * stored as given.
 */
#pragma once

#include "uasdk/IObjectTypeNode_t.h"
#include "uasdk/Node_t.h"

namespace uasdk {

class ObjectTypeNode_t : public Node_t<IObjectTypeNode_t>
{
public:
  using Node_t::Node_t;

  NodeClass_t NodeClass() const override { return OPCUA_NODECLASS_OBJECTTYPE; }
  bool IsAbstract() const override { return m_isAbstract; }
  Status_t IsAbstract(bool value) override
  {
    m_isAbstract = value;
    return OpcUa_Good;
  }

private:
  bool m_isAbstract = false;
};

} // namespace uasdk
