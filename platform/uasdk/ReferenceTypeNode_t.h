/*
 * A reference type node: the common node attributes plus abstract and symmetric flags, both false
 * at start, and an inverse name handle that is unset until set. Every setter stores the value and
 * answers Good.
 */
#pragma once

#include "uasdk/IReferenceTypeNode_t.h"
#include "uasdk/Node_t.h"

namespace uasdk {

class ReferenceTypeNode_t : public Node_t<IReferenceTypeNode_t>
{
public:
  using Node_t::Node_t;

  NodeClass_t NodeClass() const override { return OPCUA_NODECLASS_REFERENCETYPE; }
  bool IsAbstract() const override { return m_isAbstract; }
  Status_t IsAbstract(bool value) override
  {
    m_isAbstract = value;
    return OpcUa_Good;
  }
  bool Symmetric() const override { return m_symmetric; }
  Status_t Symmetric(bool value) override
  {
    m_symmetric = value;
    return OpcUa_Good;
  }
  IntrusivePtr_t<const ILocalizableText_t> InverseName() const override { return m_inverseName; }
  Status_t InverseName(const IntrusivePtr_t<const ILocalizableText_t>& name) override
  {
    m_inverseName = name;
    return OpcUa_Good;
  }

private:
  IntrusivePtr_t<const ILocalizableText_t> m_inverseName;
  bool m_isAbstract = false;
  bool m_symmetric = false;
};

} // namespace uasdk
