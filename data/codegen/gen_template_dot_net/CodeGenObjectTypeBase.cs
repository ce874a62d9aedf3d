using System;
using System.Collections.Generic;
using Opc.Ua;

namespace CodeGen
{
    // The base of every generated object and object type class.
    public class CodeGenObjectTypeBase : CodeGenNodeBase
    {
        protected BaseObjectState m_node;

        public CodeGenObjectTypeBase(CodeGenNodeManager addressSpaceMgr) : base(addressSpaceMgr)
        {
        }

        public BaseObjectState GetNode()
        {
            return m_node;
        }

        public override NodeState GetNodeState()
        {
            return m_node;
        }

        // Builds the object node below the parent (none for a top-level object).
        public BaseObjectState Build(NodeState parent, NodeId nodeId, string browseName)
        {
            m_node = new BaseObjectState(parent);
            SetAttributes(m_node, nodeId, browseName);
            m_node.TypeDefinitionId = ObjectTypeIds.BaseObjectType;
            m_node.ReferenceTypeId = ReferenceTypeIds.HasComponent;
            if (parent != null)
                parent.AddChild(m_node);
            return m_node;
        }
    }
}
