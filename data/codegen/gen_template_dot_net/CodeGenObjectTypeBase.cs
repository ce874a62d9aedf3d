using System;
using System.Collections.Generic;
using Opc.Ua;

namespace CodeGen
{
    // The base of every generated object and object type class.
    public class CodeGenObjectTypeBase : CodeGenNodeBase
    {
        protected BaseObjectState m_node;
        // The ObjectType of the objects this class makes, its namespace by URI.
        protected string m_typeDefinitionId = "";
        protected string m_typeDefinitionNamespace = "";
        protected IdType m_typeDefinitionIdType = IdType.Numeric;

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

        // Builds the object node below the parent (none for a top-level object), which references it
        // with the reference type.
        public BaseObjectState Build(NodeState parent, NodeId nodeId, QualifiedName browseName, NodeId referenceType)
        {
            m_node = new BaseObjectState(parent);
            SetAttributes(m_node, nodeId, browseName);
            m_node.TypeDefinitionId = ObjectTypeIds.BaseObjectType;
            SetTypeDefinition(m_typeDefinitionId,
                              m_addressSpaceMgr.SystemContext.NamespaceUris.GetIndex(m_typeDefinitionNamespace),
                              m_typeDefinitionIdType);
            m_node.ReferenceTypeId = referenceType;
            if (parent != null)
                parent.AddChild(m_node);
            return m_node;
        }

        // Makes the ObjectType of the id its type definition; an empty id or a namespace that the
        // server does not have (index -1) leaves the type definition as it is.
        public void SetTypeDefinition(string id, int namespaceIndex, IdType idType)
        {
            if (m_node == null || String.IsNullOrEmpty(id) || namespaceIndex < 0)
                return;
            m_node.TypeDefinitionId = Helper.CreateID(id, namespaceIndex, idType);
        }
    }
}
