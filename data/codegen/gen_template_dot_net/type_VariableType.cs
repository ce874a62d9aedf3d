using System;
using System.Collections.Generic;
using Opc.Ua;

namespace CodeGen
{
public class {{CLASS_NAME}} : CodeGenVariableTypeBase
{
{{DECLARE_CHILDREN_VARIABLES}}{{DECLARE_CHILDREN_PROPERTIES}}
    public {{CLASS_NAME}}(CodeGenNodeManager addressSpaceMgr) : base(addressSpaceMgr)
    {
        m_browseName = "{{BROWSE_NAME}}";
        m_displayName = "{{DISPLAY_NAME}}";
        m_description = "{{DESCRIPTION}}";
        m_fileNoExtension = "{{FILE_NO_EXTENSION}}";
        m_modelNamespaceIndex = {{NAMESPACE_INDEX}};
        m_historizing = {{HISTORIZING}};
        m_minimumSamplingInterval = {{MIN_SAMPLING_INTERVAL}};
        m_accessLevel = (byte)(AccessLevels.None {{ACCESS_TIMESTAMP_WRITE}} {{ACCESS_STATUS_WRITE}} {{ACCESS_HISTORY_WRITE}} {{ACCESS_HISTORY_READ}} {{ACCESS_CURRENT_WRITE}} {{ACCESS_CURRENT_READ}});
        if ({{SET_DEFAULT_VALUE}})
            m_defaultValue = Helper.ParseValue("{{DEFAULT_VALUE_IN_STR}}", typeof({{DEFAULT_VALUE_TYPE}}));
        m_writeMask = AttributeWriteMask.None{{WRITE_MASK_VALUE}}{{WRITE_MASK_WRITE_MASK}}{{WRITE_MASK_VALUE_RANK}}{{WRITE_MASK_USER_WRITE_MASK}}{{WRITE_MASK_USER_EXECUTABLE}}{{WRITE_MASK_USER_ACCESS_LEVEL}}{{WRITE_MASK_SYMMETRIC}}{{WRITE_MASK_NODE_ID}}{{WRITE_MASK_NODE_CLASS}}{{WRITE_MASK_MIN_SAMPLING}}{{WRITE_MASK_IS_ABSTRACT}}{{WRITE_MASK_INVERSE_NAME}}{{WRITE_MASK_HISTORIZING}}{{WRITE_MASK_EXECUTABLE}}{{WRITE_MASK_EVENT_NOTIFIER}}{{WRITE_MASK_DISPLAY}}{{WRITE_MASK_DESCRIPTION}}{{WRITE_MASK_DATA_TYPE}}{{WRITE_MASK_NO_LOOPS}}{{WRITE_MASK_BROWSE_NAME}}{{WRITE_MASK_ARRAY_DIMENSION}}{{WRITE_MASK_ACCCESS_LEVEL}};
    }

    public override ServiceResult CreateChildren(Dictionary<string, NodeId> childrenIDMap)
    {
{% for variable in VARIABLES %}        {
    {{variable}}        }
{% endfor %}{% for property in PROPERTIES %}        {
    {{property}}        }
{% endfor %}        return ServiceResult.Good;
    }
}
}
