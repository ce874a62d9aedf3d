// Generated class of the variable "Setpoint".
#pragma once

#include "helper.h"
#include "variable_type_base.h"

#include "uasdk/Status_t.h"


class VariableType_Setpoint_949642749_1 : public VariableTypeBase
{
public:
  explicit VariableType_Setpoint_949642749_1(AddressSpaceManager* addressSpaceMgr);
  ~VariableType_Setpoint_949642749_1() override;

  uasdk::Status_t CreateChildren(ChildrenIDMap& childrenIDMap) override;

  // Child variables

  // Child properties
};
