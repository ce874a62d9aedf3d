// Hands the calls of methods to the generated method classes. The server holds it through a
// handle: make it as uasdk::SafeRefCount_t<MethodHandler_t>.
#pragma once

#include "uasdk/ArrayUA_t.h"
#include "uasdk/BaseDataType_t.h"
#include "uasdk/IMethodHandler_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/Status_t.h"

class AddressSpaceManager;

class MethodHandler_t : public uasdk::IMethodHandler_t
{
public:
  explicit MethodHandler_t(AddressSpaceManager* addressSpaceMgr);
  uasdk::Status_t CallMethod(const uasdk::NodeId_t& objectId, const uasdk::NodeId_t& methodId,
                             const uasdk::ArrayUA_t<uasdk::BaseDataType_t>& inputArguments,
                             uasdk::ArrayUA_t<uasdk::BaseDataType_t>& outputArguments) override;

private:
  AddressSpaceManager* m_addressSpaceMgr;
};
