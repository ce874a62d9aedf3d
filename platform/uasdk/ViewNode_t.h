/*
 * A View node: it keeps the ContainsNoLoops flag and the EventNotifier byte behind IViewNode_t,
 * with the other attributes coming from Node_t. Both setters store their value unchecked and
 * return OpcUa_Good.
 */
#pragma once

#include "uasdk/IViewNode_t.h"
#include "uasdk/Node_t.h"

namespace uasdk {

class ViewNode_t : public Node_t<IViewNode_t>
{
public:
  using Node_t::Node_t;

  NodeClass_t NodeClass() const override { return OPCUA_NODECLASS_VIEW; }
  bool ContainsNoLoops() const override { return m_containsNoLoops; }
  Status_t ContainsNoLoops(bool value) override
  {
    m_containsNoLoops = value;
    return OpcUa_Good;
  }
  uint8_t EventNotifier() const override { return m_eventNotifier; }
  Status_t EventNotifier(uint8_t value) override
  {
    m_eventNotifier = value;
    return OpcUa_Good;
  }

private:
  uint8_t m_eventNotifier = 0;
  bool m_containsNoLoops = false;
};

} // namespace uasdk
