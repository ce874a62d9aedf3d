// Generated class of the variable "FlueGasTemperature".
#pragma once

#include "helper.h"
#include "variable_type_base.h"

#include "uasdk/Status_t.h"


class VariableType_FlueGasTemperature_2014759264_1 : public VariableTypeBase
{
public:
  explicit VariableType_FlueGasTemperature_2014759264_1(AddressSpaceManager* addressSpaceMgr);
  ~VariableType_FlueGasTemperature_2014759264_1() override;

  uasdk::Status_t CreateChildren(ChildrenIDMap& childrenIDMap) override;

  // Child variables

  // Child properties
};
