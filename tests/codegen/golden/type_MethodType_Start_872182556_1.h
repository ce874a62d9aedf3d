// Generated class of the method "Start".
#pragma once

#include "method_type_base.h"

#include "uasdk/ArrayUA_t.h"
#include "uasdk/BaseDataType_t.h"
#include "uasdk/Status_t.h"


class MethodType_Start_872182556_1 : public MethodTypeBase
{
public:
  explicit MethodType_Start_872182556_1(AddressSpaceManager* addressSpaceMgr);
  ~MethodType_Start_872182556_1() override;

  // The method's work: fill the outputs from the inputs.
  uasdk::Status_t Call(const uasdk::ArrayUA_t<uasdk::BaseDataType_t>& inputs,
                       uasdk::ArrayUA_t<uasdk::BaseDataType_t>& outputs) override;
};
