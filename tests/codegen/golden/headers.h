// The headers of every generated class.
#pragma once

#include "object_type_base.h"
#include "variable_type_base.h"
#include "method_type_base.h"

#include "type_ObjectType_Boiler_1219256932_1.h"
#include "type_ObjectType_Burner_1780852823_1.h"
#include "type_ObjectType_CondensingBoiler_43362627_1.h"
#include "type_VariableType_FlameOn_1401726408_1.h"
#include "type_VariableType_Temperature_1135208273_1.h"
#include "type_VariableType_Setpoint_949642749_1.h"
#include "type_VariableType_FlueGasTemperature_2014759264_1.h"
#include "type_VariableType_Temperature_54286980_1.h"
#include "type_MethodType_Start_872182556_1.h"

