// Generated class of the variable "Temperature".
#pragma once

#include "helper.h"
#include "variable_type_base.h"

#include "uasdk/Status_t.h"


class VariableType_Temperature_54286980_1 : public VariableTypeBase
{
public:
  explicit VariableType_Temperature_54286980_1(AddressSpaceManager* addressSpaceMgr);
  ~VariableType_Temperature_54286980_1() override;

  uasdk::Status_t CreateChildren(ChildrenIDMap& childrenIDMap) override;

  // Child variables

  // Child properties
};
