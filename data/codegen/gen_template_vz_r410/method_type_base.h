// Base of the generated method classes: the method's arguments and its call.
#pragma once

#include "node_base.h"

#include "uasdk/Argument_t.h"
#include "uasdk/ArrayUA_t.h"
#include "uasdk/BaseDataType_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/Status_t.h"

#include <cstdint>
#include <string>

class MethodTypeBase : public NodeBase
{
public:
  explicit MethodTypeBase(AddressSpaceManager* addressSpaceMgr);
  ~MethodTypeBase() override;

  // Fills the argument at the index of the array (initialised to its size before).
  uasdk::Status_t CreateMethodArgument(uasdk::ArrayUA_t<uasdk::Argument_t>& arguments, const std::string& name,
                                       const std::string& dataTypeId, int dataTypeNamespaceIndex,
                                       uasdk::NodeIdIdentifierType_t dataTypeIdType, int valueRank,
                                       const std::string& arrayDimensions, int index);
  // Keeps the arguments of the method node.
  uasdk::Status_t SetArguments(const uasdk::ArrayUA_t<uasdk::Argument_t>& inputArguments,
                               const uasdk::ArrayUA_t<uasdk::Argument_t>& outputArguments);
  uint32_t InputArgumentCount() const { return m_inputArguments.Count(); }
  uint32_t OutputArgumentCount() const { return m_outputArguments.Count(); }
  bool Executable() const { return m_executable; }

  // The method's work; a generated class overrides it.
  virtual uasdk::Status_t Call(const uasdk::ArrayUA_t<uasdk::BaseDataType_t>& inputs,
                               uasdk::ArrayUA_t<uasdk::BaseDataType_t>& outputs);

protected:
  bool m_executable;
  uasdk::ArrayUA_t<uasdk::Argument_t> m_inputArguments;
  uasdk::ArrayUA_t<uasdk::Argument_t> m_outputArguments;
};
