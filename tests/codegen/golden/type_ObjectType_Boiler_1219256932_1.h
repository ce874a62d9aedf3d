// Generated class of the object (type) "Boiler".
#pragma once

#include "helper.h"
#include "object_type_base.h"

#include "uasdk/Status_t.h"

    // Forward declarations are enough because the class holds its children only through pointers.
    class ObjectType_Burner_1780852823_1;
    class VariableType_Temperature_1135208273_1;
    class VariableType_Setpoint_949642749_1;
    class MethodType_Start_872182556_1;

class ObjectType_Boiler_1219256932_1 : public ObjectTypeBase
{
public:
  explicit ObjectType_Boiler_1219256932_1(AddressSpaceManager* addressSpaceMgr);
  ~ObjectType_Boiler_1219256932_1() override;

  // In the sibling generated classes shown, this override sets each child pointer member from the
  // node the address space manager returns.
  uasdk::Status_t CreateChildren(ChildrenIDMap& childrenIDMap) override;

  // Child objects
    ObjectType_Burner_1780852823_1 *obj_Burner_1780852823_1;

  // Child variables
    VariableType_Temperature_1135208273_1 *var_Temperature_1135208273_1;

  // Child properties
    VariableType_Setpoint_949642749_1 *var_Setpoint_949642749_1;

  // Child methods
    MethodType_Start_872182556_1 *method_Start_872182556_1;
};
