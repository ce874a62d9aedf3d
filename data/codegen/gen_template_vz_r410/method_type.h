// Generated class of the method "{{BROWSE_NAME}}".
#pragma once

#include "method_type_base.h"

#include "uasdk/ArrayUA_t.h"
#include "uasdk/BaseDataType_t.h"
#include "uasdk/Status_t.h"

{{FORWARD_DECL}}
class {{CLASS_NAME}} : public MethodTypeBase
{
public:
  explicit {{CLASS_NAME}}(AddressSpaceManager* addressSpaceMgr);
  ~{{CLASS_NAME}}() override;

  // The method's work: fill the outputs from the inputs.
  uasdk::Status_t Call(const uasdk::ArrayUA_t<uasdk::BaseDataType_t>& inputs,
                       uasdk::ArrayUA_t<uasdk::BaseDataType_t>& outputs) override;
};
