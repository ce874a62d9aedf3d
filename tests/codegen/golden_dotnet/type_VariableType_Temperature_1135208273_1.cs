using System;
using System.Collections.Generic;
using Opc.Ua;

namespace CodeGen
{
public class VariableType_Temperature_1135208273_1 : CodeGenVariableTypeBase
{

    public VariableType_Temperature_1135208273_1(CodeGenNodeManager addressSpaceMgr) : base(addressSpaceMgr)
    {
        m_browseName = "Temperature";
        m_displayName = "Temperature";
        m_description = "Water temperature";
        m_fileNoExtension = "type_VariableType_Temperature_1135208273_1";
        m_modelNamespaceIndex = 1;
        m_historizing = true;
        m_minimumSamplingInterval = 500;
        m_accessLevel = (byte)(AccessLevels.None     | AccessLevels.CurrentWrite | AccessLevels.CurrentRead);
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
