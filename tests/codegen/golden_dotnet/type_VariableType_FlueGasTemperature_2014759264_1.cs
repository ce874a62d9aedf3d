using System;
using System.Collections.Generic;
using Opc.Ua;

namespace CodeGen
{
public class VariableType_FlueGasTemperature_2014759264_1 : CodeGenVariableTypeBase
{

    public VariableType_FlueGasTemperature_2014759264_1(CodeGenNodeManager addressSpaceMgr) : base(addressSpaceMgr)
    {
        m_browseName = "FlueGasTemperature";
        m_displayName = "FlueGasTemperature";
        m_description = "";
        m_fileNoExtension = "type_VariableType_FlueGasTemperature_2014759264_1";
        m_modelNamespaceIndex = 1;
        m_historizing = false;
        m_minimumSamplingInterval = 0;
        m_accessLevel = (byte)(AccessLevels.None      | AccessLevels.CurrentRead);
        if (false)
            m_defaultValue = Helper.ParseValue("", typeof(Double));
        m_writeMask = AttributeWriteMask.None;
    }

    public override ServiceResult CreateChildren(Dictionary<string, NodeId> childrenIDMap)
    {
        return ServiceResult.Good;
    }
}
}
