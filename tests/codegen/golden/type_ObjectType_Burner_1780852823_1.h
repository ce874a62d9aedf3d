// Generated class of the object (type) "Burner".
#pragma once

#include "helper.h"
#include "object_type_base.h"

#include "uasdk/Status_t.h"

    class VariableType_FlameOn_1401726408_1;

class ObjectType_Burner_1780852823_1 : public ObjectTypeBase
{
public:
  explicit ObjectType_Burner_1780852823_1(AddressSpaceManager* addressSpaceMgr);
  ~ObjectType_Burner_1780852823_1() override;

  uasdk::Status_t CreateChildren(ChildrenIDMap& childrenIDMap) override;

  // Child objects

  // Child variables
    VariableType_FlameOn_1401726408_1 *var_FlameOn_1401726408_1;

  // Child properties

  // Child methods
};
