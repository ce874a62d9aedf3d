using System;
using System.Collections.Generic;
using Opc.Ua;

namespace CodeGen
{
    // The base of every generated variable and property class.
    public class CodeGenVariableTypeBase : CodeGenNodeBase
    {
        protected BaseVariableState m_node;
        protected bool m_historizing;
        protected double m_minimumSamplingInterval = -1;
        protected byte m_accessLevel = AccessLevels.None;
        protected object m_defaultValue;

        public CodeGenVariableTypeBase(CodeGenNodeManager addressSpaceMgr) : base(addressSpaceMgr)
        {
        }

        public BaseVariableState GetNode()
        {
            return m_node;
        }

        public override NodeState GetNodeState()
        {
            return m_node;
        }

        // Builds the variable (or property) node below the parent, which references it with the
        // reference type.
        public BaseVariableState Build(NodeState parent, NodeId nodeId, QualifiedName browseName, NodeId dataType, int valueRank,
                                       bool property, NodeId referenceType)
        {
            if (property)
            {
                m_node = new PropertyState(parent);
                m_node.TypeDefinitionId = VariableTypeIds.PropertyType;
            }
            else
            {
                m_node = new BaseDataVariableState(parent);
                m_node.TypeDefinitionId = VariableTypeIds.BaseDataVariableType;
            }
            m_node.ReferenceTypeId = referenceType;
            SetAttributes(m_node, nodeId, browseName);
            m_node.DataType = dataType;
            m_node.ValueRank = valueRank;
            m_node.AccessLevel = m_accessLevel;
            m_node.UserAccessLevel = m_accessLevel;
            m_node.Historizing = m_historizing;
            m_node.MinimumSamplingInterval = m_minimumSamplingInterval;
            m_node.Value = m_defaultValue;
            m_node.OnSimpleWriteValue = CodeGenReadWriteHandler.OnWriteValue;
            if (parent != null)
                parent.AddChild(m_node);
            return m_node;
        }
    }
}
