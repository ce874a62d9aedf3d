using System;
using System.Collections.Generic;
using Opc.Ua;

namespace CodeGen
{
    // The base of every generated method class; the method's arguments are added by its owner.
    public class CodeGenMethodTypeBase : CodeGenNodeBase
    {
        protected MethodState m_node;
        protected bool m_executable = true;

        public CodeGenMethodTypeBase(CodeGenNodeManager addressSpaceMgr) : base(addressSpaceMgr)
        {
        }

        public MethodState GetNode()
        {
            return m_node;
        }

        public override NodeState GetNodeState()
        {
            return m_node;
        }

        // Builds the method node below the parent, which references it with the reference type.
        public MethodState Build(NodeState parent, NodeId nodeId, QualifiedName browseName, NodeId referenceType)
        {
            m_node = new MethodState(parent);
            SetAttributes(m_node, nodeId, browseName);
            m_node.ReferenceTypeId = referenceType;
            m_node.Executable = m_executable;
            m_node.UserExecutable = m_executable;
            m_node.OnCallMethod = CodeGenMethodHandler.OnCall;
            if (parent != null)
                parent.AddChild(m_node);
            return m_node;
        }
    }
}
