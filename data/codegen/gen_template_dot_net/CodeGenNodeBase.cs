using System;
using System.Collections.Generic;
using System.Globalization;
using Opc.Ua;

namespace CodeGen
{
    // What every generated class shares: the node's names and write mask, its node id in the server's
    // address space and the node manager that creates it and its children.
    public abstract class CodeGenNodeBase
    {
        protected CodeGenNodeManager m_addressSpaceMgr;
        protected string m_browseName = "";
        protected string m_displayName = "";
        protected string m_description = "";
        protected string m_fileNoExtension = "";
        protected int m_modelNamespaceIndex;
        protected AttributeWriteMask m_writeMask = AttributeWriteMask.None;

        // The node id of this node in the server's address space.
        protected string m_nodeId = "";
        protected ushort m_namespaceIndex;
        protected IdType m_nodeIdType = IdType.Numeric;

        protected CodeGenNodeBase(CodeGenNodeManager addressSpaceMgr)
        {
            m_addressSpaceMgr = addressSpaceMgr;
        }

        public string BrowseName { get { return m_browseName; } }
        public string FileNoExtension { get { return m_fileNoExtension; } }

        public void SetNodeId(string nodeId, ushort namespaceIndex, IdType nodeIdType)
        {
            m_nodeId = nodeId;
            m_namespaceIndex = namespaceIndex;
            m_nodeIdType = nodeIdType;
        }

        // The node of the address space that this class stands for; null before it is built.
        public abstract NodeState GetNodeState();

        // Fills the common attributes of the node.
        protected void SetAttributes(NodeState node, NodeId nodeId, QualifiedName browseName)
        {
            node.NodeId = nodeId;
            node.BrowseName = browseName;
            node.DisplayName = new LocalizedText(m_displayName);
            node.Description = new LocalizedText(m_description);
            node.WriteMask = m_writeMask;
        }

        // Creates the child nodes below this node; a generated class adds its children here. Answers
        // the status of the first child that could not be made, Good when all were made.
        public virtual ServiceResult CreateChildren(Dictionary<string, NodeId> childrenIDMap)
        {
            return ServiceResult.Good;
        }
    }

    public static class Helper
    {
        // The node id of a child in the server's address space: a child met before (the same source
        // node id) keeps its id, any other gets a new one.
        public static NodeId CreateID(Dictionary<string, NodeId> childrenIDMap, CodeGenNodeManager addressSpaceMgr,
                                      string sourceId, ushort sourceNamespaceIndex, IdType sourceNodeIdType)
        {
            string key = sourceNamespaceIndex.ToString(CultureInfo.InvariantCulture) + ":" +
                         ((int)sourceNodeIdType).ToString(CultureInfo.InvariantCulture) + ":" + sourceId;
            NodeId id;
            if (childrenIDMap.TryGetValue(key, out id))
                return id;
            id = addressSpaceMgr.NewNodeId();
            childrenIDMap[key] = id;
            return id;
        }

        // The node id of the identifier text, namespace index and identifier kind; an identifier of no
        // known kind is numeric when it reads as a number.
        public static NodeId CreateID(string identifier, int namespaceIndex, IdType idType)
        {
            ushort ns = (ushort)namespaceIndex;
            bool numeric = idType == IdType.Numeric || !Enum.IsDefined(typeof(IdType), idType);
            uint number;
            if (numeric && uint.TryParse(identifier, NumberStyles.None, CultureInfo.InvariantCulture, out number))
                return new NodeId(number, ns);
            return new NodeId(identifier, ns);
        }

        // The default value text read as the type; null when it does not read.
        public static object ParseValue(string text, Type type)
        {
            try
            {
                return Convert.ChangeType(text, type, CultureInfo.InvariantCulture);
            }
            catch (Exception)
            {
                return null;
            }
        }
    }
}
