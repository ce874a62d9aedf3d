using System;
using System.Collections.Generic;
using Opc.Ua;

namespace CodeGen
{
public class ObjectType_Burner_1780852823_1 : CodeGenObjectTypeBase
{
    public VariableType_FlameOn_1401726408_1 var_FlameOn_1401726408_1;

    public ObjectType_Burner_1780852823_1(CodeGenNodeManager addressSpaceMgr) : base(addressSpaceMgr)
    {
        m_browseName = "Burner";
        m_displayName = "Burner";
        m_description = "";
        m_fileNoExtension = "type_ObjectType_Burner_1780852823_1";
        m_modelNamespaceIndex = 1;
        m_typeDefinitionId = "58";
        m_typeDefinitionNamespace = "http://opcfoundation.org/UA/";
        m_typeDefinitionIdType = (IdType)(0);
        m_writeMask = AttributeWriteMask.None;
    }

    public override ServiceResult CreateChildren(Dictionary<string, NodeId> childrenIDMap)
    {
        {
    string childBrowseName = "FlameOn";
    string childFileNoExtension = "type_VariableType_FlameOn_1401726408_1";
    string childTypeDefId = "63";
    ushort childTypeDefNamespaceIndex =  (ushort)m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/");
    ushort childTypeDefNodeIdType = 0;

    string childDataTypeId = "1";
    ushort childDataTypeNamespaceIndex =  (ushort)m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/");
    ushort childDataTypeNodeIdType = 0;
    int childDataTypeValueRank = -1;
    string childDataTypeArrayDimension = "";

    string childSourceId = "2011";
    ushort childSourceNamespaceIndex = (ushort)m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("urn:orvanta:test:codegen");
    ushort childSourceNodeIdType = 0;
    NodeId newChildId = Helper.CreateID(childrenIDMap, m_addressSpaceMgr,
                                        childSourceId, childSourceNamespaceIndex, (IdType)childSourceNodeIdType);
    NodeId[] childReferenceTypes = { Helper.CreateID("47", m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/"), (IdType)0) };

    var_FlameOn_1401726408_1 = (VariableType_FlameOn_1401726408_1)                                                                                            
            (m_addressSpaceMgr.CreateVariable(childrenIDMap,                                                            
                 this.GetNode(), childFileNoExtension, childBrowseName,                                                 
                 childSourceId, childSourceNamespaceIndex, (IdType)childSourceNodeIdType,             
	                newChildId.Identifier.ToString(), newChildId.NamespaceIndex, (IdType)newChildId.IdType, 
  	            m_nodeId, m_namespaceIndex, m_nodeIdType,                                                              
                 childDataTypeId, childDataTypeNamespaceIndex, (IdType)childDataTypeNodeIdType,                         
                 childDataTypeValueRank, childReferenceTypes));                                                         
    VariableType_FlameOn_1401726408_1 local = var_FlameOn_1401726408_1;
    if (local == null)
        return m_addressSpaceMgr.LastCreationStatus;
    m_addressSpaceMgr.AddPredefinedNodeExt(m_addressSpaceMgr.SystemContext, local.GetNode());
        }
        return ServiceResult.Good;
    }
}
}
