/*
 * A method node of the address space that keeps the Executable and UserExecutable flags and the
 * method declaration and parent ids as plain fields, and keeps its argument descriptions in the
 * node's class XML.
 */
#pragma once

#include "uasdk/IMethodNode_t.h"
#include "uasdk/Node_t.h"

namespace uasdk {

class MethodNode_t : public Node_t<IMethodNode_t>
{
public:
  using Node_t::Node_t;

  NodeClass_t NodeClass() const override { return OPCUA_NODECLASS_METHOD; }
  bool Executable() const override { return m_executable; }
  // Every value is taken, and the status is always Good.
  Status_t Executable(bool value) override
  {
    m_executable = value;
    return OpcUa_Good;
  }
  bool UserExecutable() const override { return m_userExecutable; }
  Status_t UserExecutable(bool value) override
  {
    m_userExecutable = value;
    return OpcUa_Good;
  }
  IntrusivePtr_t<const uasdk::NodeId_t> MethodDeclarationId() const override { return m_methodDeclarationId; }
  void MethodDeclarationId(const IntrusivePtr_t<const uasdk::NodeId_t>& id) override { m_methodDeclarationId = id; }
  IntrusivePtr_t<const uasdk::NodeId_t> ParentNodeId() const override { return m_parentNodeId; }
  void ParentNodeId(const IntrusivePtr_t<const uasdk::NodeId_t>& id) override { m_parentNodeId = id; }
  // Shares storage with ClassXml, so a write through either one is seen through the other.
  const std::string& ArgumentDescriptions() const override { return ClassXml(); }
  void ArgumentDescriptions(const std::string& xml) override { ClassXml(xml); }

private:
  IntrusivePtr_t<const uasdk::NodeId_t> m_methodDeclarationId;
  IntrusivePtr_t<const uasdk::NodeId_t> m_parentNodeId;
  // A new method node is executable until it is set otherwise.
  bool m_executable = true;
  bool m_userExecutable = true;
};

} // namespace uasdk
