#pragma once

#include "uasdk/INode_t.h"

namespace uasdk {

class IMethodNode_t : public INode_t
{
public:
  virtual bool Executable() const = 0;
  virtual Status_t Executable(bool value) = 0;
  virtual bool UserExecutable() const = 0;
  virtual Status_t UserExecutable(bool value) = 0;
  // The MethodDeclarationId of a UANodeSet method; unset when not given.
  virtual IntrusivePtr_t<const NodeId_t> MethodDeclarationId() const = 0;
  virtual void MethodDeclarationId(const IntrusivePtr_t<const NodeId_t>& id) = 0;
  virtual IntrusivePtr_t<const NodeId_t> ParentNodeId() const = 0;
  virtual void ParentNodeId(const IntrusivePtr_t<const NodeId_t>& id) = 0;
  // The <ArgumentDescription> elements of the method as a file gave them (XML text, each element
  // standing alone; unprefixed names without a declaration are in the UANodeSet namespace); empty
  // when none.
  virtual const std::string& ArgumentDescriptions() const = 0;
  virtual void ArgumentDescriptions(const std::string& xml) = 0;
};

} // namespace uasdk
