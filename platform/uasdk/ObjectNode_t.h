/*
 * An object node: the common node attributes plus an event notifier byte, which starts at 0 and is
 * stored as given, and a parent node id handle, unset until set.
 */
#pragma once

#include "uasdk/IObjectNode_t.h"
#include "uasdk/Node_t.h"

namespace uasdk {

class ObjectNode_t : public Node_t<IObjectNode_t>
{
public:
  using Node_t::Node_t;

  NodeClass_t NodeClass() const override { return OPCUA_NODECLASS_OBJECT; }
  uint8_t EventNotifier() const override { return m_eventNotifier; }
  Status_t EventNotifier(uint8_t value) override
  {
    m_eventNotifier = value;
    return OpcUa_Good;
  }
  IntrusivePtr_t<const uasdk::NodeId_t> ParentNodeId() const override { return m_parentNodeId; }
  void ParentNodeId(const IntrusivePtr_t<const uasdk::NodeId_t>& id) override { m_parentNodeId = id; }

private:
  IntrusivePtr_t<const uasdk::NodeId_t> m_parentNodeId;
  uint8_t m_eventNotifier = 0;
};

} // namespace uasdk
