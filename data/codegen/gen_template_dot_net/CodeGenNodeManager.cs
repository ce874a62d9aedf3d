using System;
using System.Collections.Generic;
using System.IO;
using Opc.Ua;
using Opc.Ua.Server;

namespace CodeGen
{
    // Loads the project's nodes and creates the nodes of the generated classes in the server's address
    // space, in the namespaces of the project (CodeGenGlobal.NamespaceUris).
    public class CodeGenNodeManager : CustomNodeManager2
    {
        private uint m_lastId = 100000;
        private ServiceResult m_lastCreationStatus = ServiceResult.Good;

        public CodeGenNodeManager(IServerInternal server, ApplicationConfiguration configuration)
            : base(server, configuration, CodeGenGlobal.NamespaceUris.ToArray())
        {
        }

        // Why the last creation that answered null failed.
        public ServiceResult LastCreationStatus
        {
            get { return m_lastCreationStatus; }
        }

        // A new numeric node id in the first namespace of the project that no node has yet.
        public NodeId NewNodeId()
        {
            NodeId id;
            do
            {
                m_lastId++;
                id = new NodeId(m_lastId, NamespaceIndex);
            } while (FindPredefinedNode(id, typeof(NodeState)) != null);
            return id;
        }

        public void AddPredefinedNodeExt(ISystemContext context, NodeState node)
        {
            if (node != null)
                AddPredefinedNode(context, node);
        }

        // The nodes of the nodeset files beside the program (CodeGenServerConfiguration.NodesetFiles),
        // in their order; their namespaces are added to the server's namespace table.
        protected override NodeStateCollection LoadPredefinedNodes(ISystemContext context)
        {
            NodeStateCollection nodes = new NodeStateCollection();
            foreach (string file in CodeGenServerConfiguration.NodesetFiles)
            {
                using (Stream stream = new FileStream(CodeGenServerConfiguration.PathOf(file), FileMode.Open, FileAccess.Read))
                {
                    Opc.Ua.Export.UANodeSet nodeSet = Opc.Ua.Export.UANodeSet.Read(stream);
                    if (nodeSet.NamespaceUris != null)
                    {
                        foreach (string uri in nodeSet.NamespaceUris)
                            context.NamespaceUris.GetIndexOrAppend(uri);
                    }
                    nodeSet.Import(context, nodes);
                }
            }
            return nodes;
        }

        // The project's nodes, then one object of every generated object class below the Objects
        // folder, named after its class.
        public override void CreateAddressSpace(IDictionary<NodeId, IList<IReference>> externalReferences)
        {
            lock (Lock)
            {
                LoadPredefinedNodes(SystemContext, externalReferences);

                IList<IReference> objectsFolder;
                if (!externalReferences.TryGetValue(ObjectIds.ObjectsFolder, out objectsFolder))
                {
                    objectsFolder = new List<IReference>();
                    externalReferences[ObjectIds.ObjectsFolder] = objectsFolder;
                }
                foreach (string className in CodeGenNodeFactory.ObjectClassNames)
                {
                    CodeGenObjectTypeBase instance = CreateInstance(className, className);
                    if (instance == null)
                    {
                        Console.WriteLine("Could not create an instance of " + className + ": " + m_lastCreationStatus);
                        continue;
                    }
                    BaseObjectState node = instance.GetNode();
                    node.ReferenceTypeId = ReferenceTypeIds.Organizes;
                    node.AddReference(ReferenceTypeIds.Organizes, true, ObjectIds.ObjectsFolder);
                    objectsFolder.Add(new NodeStateReference(ReferenceTypeIds.Organizes, false, node.NodeId));
                    AddPredefinedNode(SystemContext, node);
                }
            }
        }

        // A top-level object of the generated class with all its children; null when it or one of its
        // children could not be made (LastCreationStatus says why).
        public CodeGenObjectTypeBase CreateInstance(string className, string browseName)
        {
            Dictionary<string, NodeId> childrenIDMap = new Dictionary<string, NodeId>();
            NodeId id = NewNodeId();
            return CreateObject(childrenIDMap, null, "type_" + className, browseName, "", id.NamespaceIndex, IdType.Numeric,
                                id.Identifier.ToString(), id.NamespaceIndex, id.IdType, "", 0, IdType.Numeric)
                as CodeGenObjectTypeBase;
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

        private CodeGenNodeBase NotCreated(ServiceResult status)
        {
            m_lastCreationStatus = status;
            return null;
        }

        private CodeGenNodeBase NoClass(string fileNoExtension)
        {
            Console.WriteLine("No generated class for " + fileNoExtension);
            return NotCreated(new ServiceResult(StatusCodes.BadNotFound));
        }

        // The node, or null with the status of its children when one of them failed.
        private CodeGenNodeBase WithChildren(CodeGenNodeBase node, Dictionary<string, NodeId> childrenIDMap)
        {
            ServiceResult status = node.CreateChildren(childrenIDMap);
            return ServiceResult.IsBad(status) ? NotCreated(status) : node;
        }

        public CodeGenNodeBase CreateObject(Dictionary<string, NodeId> childrenIDMap, NodeState parent,
                                            string fileNoExtension, string browseName,
                                            string sourceId, ushort sourceNamespaceIndex, IdType sourceNodeIdType,
                                            string nodeId, ushort namespaceIndex, IdType nodeIdType,
                                            string parentId, ushort parentNamespaceIndex, IdType parentNodeIdType)
        {
            CodeGenObjectTypeBase node = NewClass(fileNoExtension, nodeId, namespaceIndex, nodeIdType) as CodeGenObjectTypeBase;
            if (node == null)
                return NoClass(fileNoExtension);
            node.Build(parent, Helper.CreateID(nodeId, namespaceIndex, nodeIdType), browseName);
            return WithChildren(node, childrenIDMap);
        }

        public CodeGenNodeBase CreateVariable(Dictionary<string, NodeId> childrenIDMap, NodeState parent,
                                              string fileNoExtension, string browseName,
                                              string sourceId, ushort sourceNamespaceIndex, IdType sourceNodeIdType,
                                              string nodeId, ushort namespaceIndex, IdType nodeIdType,
                                              string parentId, ushort parentNamespaceIndex, IdType parentNodeIdType,
                                              string dataTypeId, ushort dataTypeNamespaceIndex, IdType dataTypeIdType,
                                              int valueRank)
        {
            return CreateVariableNode(childrenIDMap, parent, fileNoExtension, browseName, nodeId, namespaceIndex, nodeIdType,
                                      DataTypeOf(dataTypeId, dataTypeNamespaceIndex, dataTypeIdType), valueRank, false);
        }

        public CodeGenNodeBase CreateProperty(Dictionary<string, NodeId> childrenIDMap, NodeState parent,
                                              string fileNoExtension, string browseName,
                                              string sourceId, ushort sourceNamespaceIndex, IdType sourceNodeIdType,
                                              string nodeId, ushort namespaceIndex, IdType nodeIdType,
                                              string parentId, ushort parentNamespaceIndex, IdType parentNodeIdType,
                                              string dataTypeId, ushort dataTypeNamespaceIndex, IdType dataTypeIdType,
                                              int valueRank)
        {
            return CreateVariableNode(childrenIDMap, parent, fileNoExtension, browseName, nodeId, namespaceIndex, nodeIdType,
                                      DataTypeOf(dataTypeId, dataTypeNamespaceIndex, dataTypeIdType), valueRank, true);
        }

        // The data type of a variable: BaseDataType when the model gives none or its namespace is not
        // in the server's namespace table (GetIndex answered -1).
        private static NodeId DataTypeOf(string dataTypeId, ushort namespaceIndex, IdType idType)
        {
            if (String.IsNullOrEmpty(dataTypeId) || namespaceIndex == ushort.MaxValue)
                return DataTypeIds.BaseDataType;
            return Helper.CreateID(dataTypeId, namespaceIndex, idType);
        }

        private CodeGenNodeBase CreateVariableNode(Dictionary<string, NodeId> childrenIDMap, NodeState parent,
                                                   string fileNoExtension, string browseName, string nodeId,
                                                   ushort namespaceIndex, IdType nodeIdType, NodeId dataType,
                                                   int valueRank, bool property)
        {
            CodeGenVariableTypeBase node = NewClass(fileNoExtension, nodeId, namespaceIndex, nodeIdType) as CodeGenVariableTypeBase;
            if (node == null)
                return NoClass(fileNoExtension);
            node.Build(parent, Helper.CreateID(nodeId, namespaceIndex, nodeIdType), browseName, dataType, valueRank, property);
            return WithChildren(node, childrenIDMap);
        }

        public CodeGenNodeBase CreateMethod(Dictionary<string, NodeId> childrenIDMap, NodeState parent,
                                            string fileNoExtension, string browseName,
                                            string sourceId, ushort sourceNamespaceIndex, IdType sourceNodeIdType,
                                            string nodeId, ushort namespaceIndex, IdType nodeIdType,
                                            string parentId, ushort parentNamespaceIndex, IdType parentNodeIdType)
        {
            CodeGenMethodTypeBase node = NewClass(fileNoExtension, nodeId, namespaceIndex, nodeIdType) as CodeGenMethodTypeBase;
            if (node == null)
                return NoClass(fileNoExtension);
            node.Build(parent, Helper.CreateID(nodeId, namespaceIndex, nodeIdType), browseName);
            return node;
        }
    }
}
