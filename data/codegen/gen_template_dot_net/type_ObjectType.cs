using System;
using System.Collections.Generic;
using Opc.Ua;

namespace CodeGen
{
public class {{CLASS_NAME}} : CodeGenObjectTypeBase
{
{{DECLARE_CHILDREN_OBJECTS}}{{DECLARE_CHILDREN_VARIABLES}}{{DECLARE_CHILDREN_PROPERTIES}}{{DECLARE_CHILDREN_METHODS}}
    public {{CLASS_NAME}}(CodeGenNodeManager addressSpaceMgr) : base(addressSpaceMgr)
    {
        m_browseName = "{{BROWSE_NAME}}";
        m_displayName = "{{DISPLAY_NAME}}";
        m_description = "{{DESCRIPTION}}";
        m_fileNoExtension = "{{FILE_NO_EXTENSION}}";
        m_modelNamespaceIndex = {{NAMESPACE_INDEX}};
        m_typeDefinitionId = "{{TYPE_DEFINITION_ID}}";
        m_typeDefinitionNamespace = "{{TYPE_DEFINITION_NAMESPACE}}";
        m_typeDefinitionIdType = (IdType)({{TYPE_DEFINITION_ID_TYPE}});
        m_writeMask = AttributeWriteMask.None{{WRITE_MASK_VALUE}}{{WRITE_MASK_WRITE_MASK}}{{WRITE_MASK_VALUE_RANK}}{{WRITE_MASK_USER_WRITE_MASK}}{{WRITE_MASK_USER_EXECUTABLE}}{{WRITE_MASK_USER_ACCESS_LEVEL}}{{WRITE_MASK_SYMMETRIC}}{{WRITE_MASK_NODE_ID}}{{WRITE_MASK_NODE_CLASS}}{{WRITE_MASK_MIN_SAMPLING}}{{WRITE_MASK_IS_ABSTRACT}}{{WRITE_MASK_INVERSE_NAME}}{{WRITE_MASK_HISTORIZING}}{{WRITE_MASK_EXECUTABLE}}{{WRITE_MASK_EVENT_NOTIFIER}}{{WRITE_MASK_DISPLAY}}{{WRITE_MASK_DESCRIPTION}}{{WRITE_MASK_DATA_TYPE}}{{WRITE_MASK_NO_LOOPS}}{{WRITE_MASK_BROWSE_NAME}}{{WRITE_MASK_ARRAY_DIMENSION}}{{WRITE_MASK_ACCCESS_LEVEL}};
    }

    public override ServiceResult CreateChildren(Dictionary<string, NodeId> childrenIDMap)
    {
{% for object in OBJECTS %}        {
    {{object}}        }
{% endfor %}{% for variable in VARIABLES %}        {
    {{variable}}        }
{% endfor %}{% for property in PROPERTIES %}        {
    {{property}}        }
{% endfor %}{% for method in METHODS %}        {
    {{method}}        }
{% endfor %}        return ServiceResult.Good;
    }
}
}
