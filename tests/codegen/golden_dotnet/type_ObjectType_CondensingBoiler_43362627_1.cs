using System;
using System.Collections.Generic;
using Opc.Ua;

namespace CodeGen
{
public class ObjectType_CondensingBoiler_43362627_1 : CodeGenObjectTypeBase
{
    public ObjectType_Burner_1780852823_1 obj_Burner_1780852823_1;
    public VariableType_FlueGasTemperature_2014759264_1 var_FlueGasTemperature_2014759264_1;
    public VariableType_Temperature_54286980_1 var_Temperature_54286980_1;
    public VariableType_Setpoint_949642749_1 var_Setpoint_949642749_1;
    public MethodType_Start_872182556_1 method_Start_872182556_1;

    public ObjectType_CondensingBoiler_43362627_1(CodeGenNodeManager addressSpaceMgr) : base(addressSpaceMgr)
    {
        m_browseName = "CondensingBoiler";
        m_displayName = "CondensingBoiler";
        m_description = "";
        m_fileNoExtension = "type_ObjectType_CondensingBoiler_43362627_1";
        m_modelNamespaceIndex = 1;
        m_typeDefinitionId = "3001";
        m_typeDefinitionNamespace = "urn:orvanta:test:codegen";
        m_typeDefinitionIdType = (IdType)(0);
        m_writeMask = AttributeWriteMask.None;
    }

    public override ServiceResult CreateChildren(Dictionary<string, NodeId> childrenIDMap)
    {
        {
    string childBrowseName = "Burner";
    string childFileNoExtension = "type_ObjectType_Burner_1780852823_1";
    string childSourceId = "2001";
    ushort childSourceNamespaceIndex =  (ushort)m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("urn:orvanta:test:codegen");
    ushort childSourceNodeIdType = 0;
    NodeId newChildId = Helper.CreateID(childrenIDMap, m_addressSpaceMgr,
                                        childSourceId, childSourceNamespaceIndex, (IdType)childSourceNodeIdType);

    string childTypeDefId = "58";
    int childTypeDefNamespaceIndex =  m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/");
    ushort childTypeDefNodeIdType = 0;
    NodeId[] childReferenceTypes = { Helper.CreateID("47", m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/"), (IdType)0) };

    obj_Burner_1780852823_1 = (ObjectType_Burner_1780852823_1)                                                                                              
            (m_addressSpaceMgr.CreateObject(childrenIDMap,                                                              
                 this.GetNode(), childFileNoExtension, childBrowseName,                                                 
                 childSourceId, childSourceNamespaceIndex, (IdType)childSourceNodeIdType,             
	                newChildId.Identifier.ToString(), newChildId.NamespaceIndex, (IdType)newChildId.IdType, 
  	            m_nodeId, m_namespaceIndex, m_nodeIdType, childReferenceTypes));                                       
    ObjectType_Burner_1780852823_1 local = obj_Burner_1780852823_1;
    if (local == null)
        return m_addressSpaceMgr.LastCreationStatus;
    local.SetTypeDefinition(childTypeDefId, childTypeDefNamespaceIndex, (IdType)childTypeDefNodeIdType);
    m_addressSpaceMgr.AddPredefinedNodeExt(m_addressSpaceMgr.SystemContext, local.GetNode());
        }
        {
    string childBrowseName = "FlueGasTemperature";
    string childFileNoExtension = "type_VariableType_FlueGasTemperature_2014759264_1";
    string childTypeDefId = "63";
    ushort childTypeDefNamespaceIndex =  (ushort)m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/");
    ushort childTypeDefNodeIdType = 0;

    string childDataTypeId = "11";
    ushort childDataTypeNamespaceIndex =  (ushort)m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/");
    ushort childDataTypeNodeIdType = 0;
    int childDataTypeValueRank = -1;
    string childDataTypeArrayDimension = "";

    string childSourceId = "3003";
    ushort childSourceNamespaceIndex = (ushort)m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("urn:orvanta:test:codegen");
    ushort childSourceNodeIdType = 0;
    NodeId newChildId = Helper.CreateID(childrenIDMap, m_addressSpaceMgr,
                                        childSourceId, childSourceNamespaceIndex, (IdType)childSourceNodeIdType);
    NodeId[] childReferenceTypes = { Helper.CreateID("47", m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/"), (IdType)0) };

    var_FlueGasTemperature_2014759264_1 = (VariableType_FlueGasTemperature_2014759264_1)                                                                                            
            (m_addressSpaceMgr.CreateVariable(childrenIDMap,                                                            
                 this.GetNode(), childFileNoExtension, childBrowseName,                                                 
                 childSourceId, childSourceNamespaceIndex, (IdType)childSourceNodeIdType,             
	                newChildId.Identifier.ToString(), newChildId.NamespaceIndex, (IdType)newChildId.IdType, 
  	            m_nodeId, m_namespaceIndex, m_nodeIdType,                                                              
                 childDataTypeId, childDataTypeNamespaceIndex, (IdType)childDataTypeNodeIdType,                         
                 childDataTypeValueRank, childReferenceTypes));                                                         
    VariableType_FlueGasTemperature_2014759264_1 local = var_FlueGasTemperature_2014759264_1;
    if (local == null)
        return m_addressSpaceMgr.LastCreationStatus;
    m_addressSpaceMgr.AddPredefinedNodeExt(m_addressSpaceMgr.SystemContext, local.GetNode());
        }
        {
    string childBrowseName = "Temperature";
    string childFileNoExtension = "type_VariableType_Temperature_54286980_1";
    string childTypeDefId = "63";
    ushort childTypeDefNamespaceIndex =  (ushort)m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/");
    ushort childTypeDefNodeIdType = 0;

    string childDataTypeId = "11";
    ushort childDataTypeNamespaceIndex =  (ushort)m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/");
    ushort childDataTypeNodeIdType = 0;
    int childDataTypeValueRank = -1;
    string childDataTypeArrayDimension = "";

    string childSourceId = "3002";
    ushort childSourceNamespaceIndex = (ushort)m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("urn:orvanta:test:codegen");
    ushort childSourceNodeIdType = 0;
    NodeId newChildId = Helper.CreateID(childrenIDMap, m_addressSpaceMgr,
                                        childSourceId, childSourceNamespaceIndex, (IdType)childSourceNodeIdType);
    NodeId[] childReferenceTypes = { Helper.CreateID("47", m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/"), (IdType)0) };

    var_Temperature_54286980_1 = (VariableType_Temperature_54286980_1)                                                                                            
            (m_addressSpaceMgr.CreateVariable(childrenIDMap,                                                            
                 this.GetNode(), childFileNoExtension, childBrowseName,                                                 
                 childSourceId, childSourceNamespaceIndex, (IdType)childSourceNodeIdType,             
	                newChildId.Identifier.ToString(), newChildId.NamespaceIndex, (IdType)newChildId.IdType, 
  	            m_nodeId, m_namespaceIndex, m_nodeIdType,                                                              
                 childDataTypeId, childDataTypeNamespaceIndex, (IdType)childDataTypeNodeIdType,                         
                 childDataTypeValueRank, childReferenceTypes));                                                         
    VariableType_Temperature_54286980_1 local = var_Temperature_54286980_1;
    if (local == null)
        return m_addressSpaceMgr.LastCreationStatus;
    m_addressSpaceMgr.AddPredefinedNodeExt(m_addressSpaceMgr.SystemContext, local.GetNode());
        }
        {
    string childBrowseName = "Setpoint";
    string childFileNoExtension = "type_VariableType_Setpoint_949642749_1";
    string childTypeDefId = "68";
    ushort childTypeDefNamespaceIndex = 0;
    ushort childTypeDefNodeIdType = 0;

    string childDataTypeId = "11";
    ushort childDataTypeNamespaceIndex =  (ushort)m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/");
    ushort childDataTypeNodeIdType = 0;
    int childDataTypeValueRank = 1;
    string childDataTypeArrayDimension = "3";

    string childSourceId = "2003";
    ushort childSourceNamespaceIndex =  (ushort)m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("urn:orvanta:test:codegen");
    ushort childSourceNodeIdType = 0;
    NodeId newChildId = Helper.CreateID(childrenIDMap, m_addressSpaceMgr,
                                        childSourceId, childSourceNamespaceIndex, (IdType)childSourceNodeIdType);
    NodeId[] childReferenceTypes = { Helper.CreateID("46", m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/"), (IdType)0) };

    var_Setpoint_949642749_1 = (VariableType_Setpoint_949642749_1)                                                                                            
            (m_addressSpaceMgr.CreateProperty(childrenIDMap,                                                            
                 this.GetNode(), childFileNoExtension, childBrowseName,                                                 
                 childSourceId, childSourceNamespaceIndex, (IdType)childSourceNodeIdType,             
	                newChildId.Identifier.ToString(), newChildId.NamespaceIndex, (IdType)newChildId.IdType, 
  	            m_nodeId, m_namespaceIndex, m_nodeIdType,                                                              
                 childDataTypeId, childDataTypeNamespaceIndex, (IdType)childDataTypeNodeIdType,                         
                 childDataTypeValueRank, childReferenceTypes));                                                         
    VariableType_Setpoint_949642749_1 local = var_Setpoint_949642749_1;
    if (local == null)
        return m_addressSpaceMgr.LastCreationStatus;
    m_addressSpaceMgr.AddPredefinedNodeExt(m_addressSpaceMgr.SystemContext, local.GetNode());
        }
        {
    string childBrowseName = "Start";
    string childFileNoExtension = "type_MethodType_Start_872182556_1";
    string childSourceId = "2004";
    ushort childSourceNamespaceIndex = (ushort)m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("urn:orvanta:test:codegen");
    ushort childSourceNodeIdType = 0;
    NodeId newChildId = Helper.CreateID(childrenIDMap, m_addressSpaceMgr,
                                        childSourceId, childSourceNamespaceIndex, (IdType)childSourceNodeIdType);
    NodeId[] childReferenceTypes = { Helper.CreateID("47", m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/"), (IdType)0) };

    method_Start_872182556_1 = (MethodType_Start_872182556_1)
                         (m_addressSpaceMgr.CreateMethod(childrenIDMap,                                                             
                         this.GetNode(), childFileNoExtension, childBrowseName,                                                     
                         childSourceId, childSourceNamespaceIndex, (IdType)childSourceNodeIdType,                 
	                        newChildId.Identifier.ToString(), newChildId.NamespaceIndex, (IdType)newChildId.IdType,  
  	                    m_nodeId, m_namespaceIndex, m_nodeIdType, childReferenceTypes));                                           
    MethodType_Start_872182556_1 local = method_Start_872182556_1;
    if (local == null)
        return m_addressSpaceMgr.LastCreationStatus;
    MethodState method =  local.GetNode();
    m_addressSpaceMgr.AddPredefinedNodeExt(m_addressSpaceMgr.SystemContext, method);
    method.InputArguments                  = new PropertyState<Argument[]>(method);
    method.InputArguments.Value            = new Argument[2];
    method.InputArguments.NodeId           = new NodeId(newChildId.Identifier.ToString() + "_InArgs", newChildId.NamespaceIndex);
    method.InputArguments.BrowseName       = BrowseNames.InputArguments;
    method.InputArguments.DisplayName      = method.InputArguments.BrowseName.Name;
    method.InputArguments.TypeDefinitionId = VariableTypeIds.PropertyType;
    method.InputArguments.ReferenceTypeId  = ReferenceTypeIds.HasProperty;
    method.InputArguments.DataType         = DataTypeIds.Argument;
    method.InputArguments.ValueRank        = ValueRanks.OneDimension;
    method.InputArguments.Value[0] = new Argument() { Name = "Power", Description = "",                                  
                                                       DataType = Helper.CreateID("11", m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/"), (IdType)(0)), 
                                                       ValueRank = -1 };                                                     
    method.InputArguments.Value[1] = new Argument() { Name = "Ramp", Description = "",                                  
                                                       DataType = Helper.CreateID("1", m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/"), (IdType)(0)), 
                                                       ValueRank = 1 };                                                     
    method.OutputArguments                  = new PropertyState<Argument[]>(method);
    method.OutputArguments.Value            = new Argument[1];
    method.OutputArguments.NodeId           = new NodeId(newChildId.Identifier.ToString() + "_OutArgs", newChildId.NamespaceIndex);
    method.OutputArguments.BrowseName       = BrowseNames.OutputArguments;
    method.OutputArguments.DisplayName      = method.OutputArguments.BrowseName.Name;
    method.OutputArguments.TypeDefinitionId = VariableTypeIds.PropertyType;
    method.OutputArguments.ReferenceTypeId  = ReferenceTypeIds.HasProperty;
    method.OutputArguments.DataType         = DataTypeIds.Argument;
    method.OutputArguments.ValueRank        = ValueRanks.OneDimension;
    method.OutputArguments.Value[0] = new Argument() { Name = "Started", Description = "",                                  
                                                        DataType = Helper.CreateID("1", m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex("http://opcfoundation.org/UA/"), (IdType)(0)), 
                                                        ValueRank = -1 };                                                     
        }
        return ServiceResult.Good;
    }
}
}
