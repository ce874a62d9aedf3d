// Hands the calls of methods to the generated method classes.
#pragma once

#include "uasdk/IMethodHandler_t.h"

class AddressSpaceManager;

class MethodHandler_t : public uasdk::IMethodHandler_t
{
public:
  explicit MethodHandler_t(AddressSpaceManager* addressSpaceMgr);
  uasdk::Status_t CallMethod(const uasdk::NodeId_t& objectId, const uasdk::NodeId_t& methodId,
                             const std::vector<uasdk::IntrusivePtr_t<uasdk::BaseDataType_t>>& inputs,
                             std::vector<uasdk::IntrusivePtr_t<uasdk::BaseDataType_t>>& outputs) override;

private:
  AddressSpaceManager* m_addressSpaceMgr;
};
