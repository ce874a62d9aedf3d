using System;
using System.Collections.Generic;
using Opc.Ua;

namespace CodeGen
{
public class VariableType_FlameOn_1401726408_1 : CodeGenVariableTypeBase
{

    public VariableType_FlameOn_1401726408_1(CodeGenNodeManager addressSpaceMgr) : base(addressSpaceMgr)
    {
        m_browseName = "FlameOn";
        m_displayName = "FlameOn";
        m_description = "";
        m_fileNoExtension = "type_VariableType_FlameOn_1401726408_1";
        m_modelNamespaceIndex = 1;
        m_historizing = false;
        m_minimumSamplingInterval = 0;
        m_accessLevel = (byte)(AccessLevels.None      | AccessLevels.CurrentRead);
        if (false)
            m_defaultValue = Helper.ParseValue("", typeof(Boolean));
        m_writeMask = AttributeWriteMask.None;
    }

    public override ServiceResult CreateChildren(Dictionary<string, NodeId> childrenIDMap)
    {
        return ServiceResult.Good;
    }
}
}
