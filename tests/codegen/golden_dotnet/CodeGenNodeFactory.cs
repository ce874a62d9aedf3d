using System;
using System.Collections.Generic;

namespace CodeGen
{
    // Makes the generated class of a name.
    public static class CodeGenNodeFactory
    {
        // The classes of the project's object types, each with the type's browse name; the server makes
        // one instance of each type, named as the type.
        public static readonly string[][] ObjectTypes =
        {
            new string[] { "ObjectType_Boiler_1219256932_1", "Boiler" },
            new string[] { "ObjectType_CondensingBoiler_43362627_1", "CondensingBoiler" },
        };

        public static CodeGenNodeBase Create(string className, CodeGenNodeManager addressSpaceMgr)
        {
            switch (className)
            {
            case "ObjectType_Boiler_1219256932_1": return new ObjectType_Boiler_1219256932_1(addressSpaceMgr);
            case "ObjectType_Burner_1780852823_1": return new ObjectType_Burner_1780852823_1(addressSpaceMgr);
            case "ObjectType_CondensingBoiler_43362627_1": return new ObjectType_CondensingBoiler_43362627_1(addressSpaceMgr);
            case "VariableType_FlameOn_1401726408_1": return new VariableType_FlameOn_1401726408_1(addressSpaceMgr);
            case "VariableType_Temperature_1135208273_1": return new VariableType_Temperature_1135208273_1(addressSpaceMgr);
            case "VariableType_Setpoint_949642749_1": return new VariableType_Setpoint_949642749_1(addressSpaceMgr);
            case "VariableType_FlueGasTemperature_2014759264_1": return new VariableType_FlueGasTemperature_2014759264_1(addressSpaceMgr);
            case "VariableType_Temperature_54286980_1": return new VariableType_Temperature_54286980_1(addressSpaceMgr);
            case "MethodType_Start_872182556_1": return new MethodType_Start_872182556_1(addressSpaceMgr);
            default: return null;
            }
        }
    }
}
