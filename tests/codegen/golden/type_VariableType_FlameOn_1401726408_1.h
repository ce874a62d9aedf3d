// Generated class of the variable "FlameOn".
#pragma once

#include "helper.h"
#include "variable_type_base.h"

#include "uasdk/Status_t.h"


class VariableType_FlameOn_1401726408_1 : public VariableTypeBase
{
public:
  explicit VariableType_FlameOn_1401726408_1(AddressSpaceManager* addressSpaceMgr);
  ~VariableType_FlameOn_1401726408_1() override;

  uasdk::Status_t CreateChildren(ChildrenIDMap& childrenIDMap) override;

  // Child variables

  // Child properties
};
