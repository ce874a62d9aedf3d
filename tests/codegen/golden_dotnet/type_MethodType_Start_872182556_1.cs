using System;
using System.Collections.Generic;
using Opc.Ua;

namespace CodeGen
{
public class MethodType_Start_872182556_1 : CodeGenMethodTypeBase
{
    public MethodType_Start_872182556_1(CodeGenNodeManager addressSpaceMgr) : base(addressSpaceMgr)
    {
        m_browseName = "Start";
        m_displayName = "Start";
        m_description = "";
        m_modelNamespaceIndex = 1;
        m_executable = true;
        m_writeMask = AttributeWriteMask.None;
    }
}
}
