using System;
using System.Collections.Generic;
using Opc.Ua;
using Opc.Ua.Server;

namespace CodeGen
{
    // Creates the nodes of the generated classes in the server's address space, in the namespaces of
    // the project (CodeGenGlobal.NamespaceUris).
    public class CodeGenNodeManager : CustomNodeManager2
    {
        private uint m_lastId = 100000;

        public CodeGenNodeManager(IServerInternal server, ApplicationConfiguration configuration)
            : base(server, configuration, CodeGenGlobal.NamespaceUris.ToArray())
        {
        }

        // A new numeric node id in the first namespace of the project.
        public NodeId NewNodeId()
        {
            m_lastId++;
            return new NodeId(m_lastId, NamespaceIndex);
        }

        public void AddPredefinedNodeExt(ISystemContext context, NodeState node)
        {
            if (node != null)
                AddPredefinedNode(context, node);
        }

        // The generated class of the file, with its own node id set; null when there is none.
        private CodeGenNodeBase NewClass(string fileNoExtension, string nodeId, ushort namespaceIndex, IdType nodeIdType)
        {
            string className = fileNoExtension.StartsWith("type_") ? fileNoExtension.Substring(5) : fileNoExtension;
            CodeGenNodeBase node = CodeGenNodeFactory.Create(className, this);
            if (node != null)
                node.SetNodeId(nodeId, namespaceIndex, nodeIdType);
            return node;
        }

        public CodeGenNodeBase CreateObject(Dictionary<string, NodeId> childrenIDMap, NodeState parent,
                                            string fileNoExtension, string browseName,
                                            string sourceId, ushort sourceNamespaceIndex, IdType sourceNodeIdType,
                                            string nodeId, ushort namespaceIndex, IdType nodeIdType,
                                            string parentId, ushort parentNamespaceIndex, IdType parentNodeIdType)
        {
            CodeGenObjectTypeBase node = NewClass(fileNoExtension, nodeId, namespaceIndex, nodeIdType) as CodeGenObjectTypeBase;
            if (node == null)
                return null;
            node.Build(parent, Helper.CreateID(nodeId, namespaceIndex, nodeIdType), browseName);
            node.CreateChildren(childrenIDMap);
            return node;
        }

        public CodeGenNodeBase CreateVariable(Dictionary<string, NodeId> childrenIDMap, NodeState parent,
                                              string fileNoExtension, string browseName,
                                              string sourceId, ushort sourceNamespaceIndex, IdType sourceNodeIdType,
                                              string nodeId, ushort namespaceIndex, IdType nodeIdType,
                                              string parentId, ushort parentNamespaceIndex, IdType parentNodeIdType,
                                              int valueRank)
        {
            return CreateVariableNode(childrenIDMap, parent, fileNoExtension, browseName, nodeId, namespaceIndex,
                                      nodeIdType, valueRank, false);
        }

        public CodeGenNodeBase CreateProperty(Dictionary<string, NodeId> childrenIDMap, NodeState parent,
                                              string fileNoExtension, string browseName,
                                              string sourceId, ushort sourceNamespaceIndex, IdType sourceNodeIdType,
                                              string nodeId, ushort namespaceIndex, IdType nodeIdType,
                                              string parentId, ushort parentNamespaceIndex, IdType parentNodeIdType,
                                              int valueRank)
        {
            return CreateVariableNode(childrenIDMap, parent, fileNoExtension, browseName, nodeId, namespaceIndex,
                                      nodeIdType, valueRank, true);
        }

        private CodeGenNodeBase CreateVariableNode(Dictionary<string, NodeId> childrenIDMap, NodeState parent,
                                                   string fileNoExtension, string browseName, string nodeId,
                                                   ushort namespaceIndex, IdType nodeIdType, int valueRank, bool property)
        {
            CodeGenVariableTypeBase node = NewClass(fileNoExtension, nodeId, namespaceIndex, nodeIdType) as CodeGenVariableTypeBase;
            if (node == null)
                return null;
            node.Build(parent, Helper.CreateID(nodeId, namespaceIndex, nodeIdType), browseName, valueRank, property);
            node.CreateChildren(childrenIDMap);
            return node;
        }

        public CodeGenNodeBase CreateMethod(Dictionary<string, NodeId> childrenIDMap, NodeState parent,
                                            string fileNoExtension, string browseName,
                                            string sourceId, ushort sourceNamespaceIndex, IdType sourceNodeIdType,
                                            string nodeId, ushort namespaceIndex, IdType nodeIdType,
                                            string parentId, ushort parentNamespaceIndex, IdType parentNodeIdType)
        {
            CodeGenMethodTypeBase node = NewClass(fileNoExtension, nodeId, namespaceIndex, nodeIdType) as CodeGenMethodTypeBase;
            if (node == null)
                return null;
            node.Build(parent, Helper.CreateID(nodeId, namespaceIndex, nodeIdType), browseName);
            return node;
        }

        // One object of every generated object class below the Objects folder is left to the
        // application: call CreateObject with a null parent for the types it wants to show.
        public override void CreateAddressSpace(IDictionary<NodeId, IList<IReference>> externalReferences)
        {
        }
    }
}
