using System;
using System.Collections.Generic;
using System.IO;
using Opc.Ua;
using Opc.Ua.Server;

namespace CodeGen
{
    // Loads the project's nodes and the nodes of the models it requires, and creates the nodes of the
    // generated classes in the server's address space, in the project's own namespace.
    public class CodeGenNodeManager : CustomNodeManager2
    {
        private uint m_lastId = 100000;
        private ServiceResult m_lastCreationStatus = ServiceResult.Good;
        // The nodes made by the generated classes, by id: an instance declaration that a type reaches
        // along two paths has one id within an instance and is made once.
        private Dictionary<NodeId, CodeGenNodeBase> m_made = new Dictionary<NodeId, CodeGenNodeBase>();

        // The manager answers for every namespace it loads nodes into: the server's master node
        // manager learns them when it is built, after this constructor.
        public CodeGenNodeManager(IServerInternal server, ApplicationConfiguration configuration)
            : base(server, configuration, CodeGenServerConfiguration.NamespaceUris())
        {
        }

        // Why the last creation that answered null failed.
        public ServiceResult LastCreationStatus
        {
            get { return m_lastCreationStatus; }
        }

        // A new numeric node id in the project's own namespace that no node has yet.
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

        // Adds a node that has no parent to the address space, with all its children; a child is added
        // with the node at the top of its tree, so that no node is added twice.
        public void AddPredefinedNodeExt(ISystemContext context, NodeState node)
        {
            BaseInstanceState instance = node as BaseInstanceState;
            if (node == null || (instance != null && instance.Parent != null) ||
                FindPredefinedNode(node.NodeId, typeof(NodeState)) != null)
                return;
            AddPredefinedNode(context, node);
        }

        // The nodes of the nodeset files beside the program (CodeGenServerConfiguration.NodesetFiles),
        // in their order.
        protected override NodeStateCollection LoadPredefinedNodes(ISystemContext context)
        {
            NodeStateCollection nodes = new NodeStateCollection();
            foreach (Opc.Ua.Export.UANodeSet nodeSet in CodeGenServerConfiguration.Nodesets)
            {
                if (nodeSet.NamespaceUris != null)
                {
                    foreach (string uri in nodeSet.NamespaceUris)
                        context.NamespaceUris.GetIndexOrAppend(uri);
                }
                nodeSet.Import(context, nodes);
            }
            return nodes;
        }

        // The project's nodes, then one instance of each of the project's object types below the
        // Objects folder, named as the type.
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
                foreach (string[] type in CodeGenNodeFactory.ObjectTypes)
                {
                    string className = type[0];
                    string browseName = type[1];
                    CodeGenObjectTypeBase instance = CreateInstance(className, browseName);
                    if (instance == null)
                    {
                        Console.WriteLine("Could not create an instance of " + browseName + " (" + className + "): " +
                                          m_lastCreationStatus);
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
                                id.Identifier.ToString(), id.NamespaceIndex, id.IdType, "", 0, IdType.Numeric,
                                new NodeId[] { ReferenceTypeIds.Organizes })
                as CodeGenObjectTypeBase;
        }

        // The browse name of the instance declaration the node is made after, namespace included: that
        // of the declaration loaded from the nodesets, else the name in the namespace of the
        // declaration's id (the project's namespace for a top-level object).
        private QualifiedName DeclarationName(string browseName, string sourceId, ushort sourceNamespaceIndex,
                                              IdType sourceNodeIdType)
        {
            if (String.IsNullOrEmpty(sourceId) || sourceNamespaceIndex == ushort.MaxValue)
                return new QualifiedName(browseName, NamespaceIndex);
            NodeState declaration = FindPredefinedNode(Helper.CreateID(sourceId, sourceNamespaceIndex, sourceNodeIdType),
                                                       typeof(NodeState));
            if (declaration != null && declaration.BrowseName != null)
                return declaration.BrowseName;
            return new QualifiedName(browseName, sourceNamespaceIndex);
        }

        // The node made before after the same declaration: the second parent references it with each
        // of its reference types.
        private CodeGenNodeBase Shared(NodeState parent, CodeGenNodeBase made, NodeId[] referenceTypes)
        {
            BaseInstanceState node = made.GetNodeState() as BaseInstanceState;
            if (parent == null || node == null || node.Parent == parent || node == parent)
                return made;
            AddReferences(parent, node, referenceTypes, 0);
            return made;
        }

        // References from the parent to the node, and back, of the reference types from the first on.
        private static void AddReferences(NodeState parent, NodeState node, NodeId[] referenceTypes, int first)
        {
            if (parent == null)
                return;
            for (int i = first; i < referenceTypes.Length; i++)
            {
                parent.AddReference(referenceTypes[i], false, node.NodeId);
                node.AddReference(referenceTypes[i], true, parent.NodeId);
            }
        }

        // A child needs a reference type, each one in a namespace the server holds (GetIndex answered -1
        // for the others).
        private static bool KnownReferenceTypes(NodeId[] referenceTypes)
        {
            if (referenceTypes == null || referenceTypes.Length == 0)
                return false;
            foreach (NodeId referenceType in referenceTypes)
            {
                if (referenceType.NamespaceIndex == ushort.MaxValue)
                    return false;
            }
            return true;
        }

        private CodeGenNodeBase UnknownReferenceType()
        {
            return NotCreated(new ServiceResult(StatusCodes.BadReferenceTypeIdInvalid));
        }

        // The node made before with the id, or null.
        private CodeGenNodeBase MadeBefore(NodeId id)
        {
            CodeGenNodeBase made;
            return m_made.TryGetValue(id, out made) ? made : null;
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
                                            string parentId, ushort parentNamespaceIndex, IdType parentNodeIdType,
                                            NodeId[] referenceTypes)
        {
            if (!KnownReferenceTypes(referenceTypes))
                return UnknownReferenceType();
            NodeId id = Helper.CreateID(nodeId, namespaceIndex, nodeIdType);
            CodeGenNodeBase made = MadeBefore(id);
            if (made != null)
                return Shared(parent, made, referenceTypes);
            CodeGenObjectTypeBase node = NewClass(fileNoExtension, nodeId, namespaceIndex, nodeIdType) as CodeGenObjectTypeBase;
            if (node == null)
                return NoClass(fileNoExtension);
            node.Build(parent, id, DeclarationName(browseName, sourceId, sourceNamespaceIndex, sourceNodeIdType),
                       referenceTypes[0]);
            AddReferences(parent, node.GetNode(), referenceTypes, 1);
            m_made[id] = node;
            return WithChildren(node, childrenIDMap);
        }

        public CodeGenNodeBase CreateVariable(Dictionary<string, NodeId> childrenIDMap, NodeState parent,
                                              string fileNoExtension, string browseName,
                                              string sourceId, ushort sourceNamespaceIndex, IdType sourceNodeIdType,
                                              string nodeId, ushort namespaceIndex, IdType nodeIdType,
                                              string parentId, ushort parentNamespaceIndex, IdType parentNodeIdType,
                                              string dataTypeId, ushort dataTypeNamespaceIndex, IdType dataTypeIdType,
                                              int valueRank, NodeId[] referenceTypes)
        {
            return CreateVariableNode(childrenIDMap, parent, fileNoExtension,
                                      DeclarationName(browseName, sourceId, sourceNamespaceIndex, sourceNodeIdType),
                                      nodeId, namespaceIndex, nodeIdType,
                                      DataTypeOf(dataTypeId, dataTypeNamespaceIndex, dataTypeIdType), valueRank, false,
                                      referenceTypes);
        }

        public CodeGenNodeBase CreateProperty(Dictionary<string, NodeId> childrenIDMap, NodeState parent,
                                              string fileNoExtension, string browseName,
                                              string sourceId, ushort sourceNamespaceIndex, IdType sourceNodeIdType,
                                              string nodeId, ushort namespaceIndex, IdType nodeIdType,
                                              string parentId, ushort parentNamespaceIndex, IdType parentNodeIdType,
                                              string dataTypeId, ushort dataTypeNamespaceIndex, IdType dataTypeIdType,
                                              int valueRank, NodeId[] referenceTypes)
        {
            return CreateVariableNode(childrenIDMap, parent, fileNoExtension,
                                      DeclarationName(browseName, sourceId, sourceNamespaceIndex, sourceNodeIdType),
                                      nodeId, namespaceIndex, nodeIdType,
                                      DataTypeOf(dataTypeId, dataTypeNamespaceIndex, dataTypeIdType), valueRank, true,
                                      referenceTypes);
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
                                                   string fileNoExtension, QualifiedName browseName, string nodeId,
                                                   ushort namespaceIndex, IdType nodeIdType, NodeId dataType,
                                                   int valueRank, bool property, NodeId[] referenceTypes)
        {
            if (!KnownReferenceTypes(referenceTypes))
                return UnknownReferenceType();
            NodeId id = Helper.CreateID(nodeId, namespaceIndex, nodeIdType);
            CodeGenNodeBase made = MadeBefore(id);
            if (made != null)
                return Shared(parent, made, referenceTypes);
            CodeGenVariableTypeBase node = NewClass(fileNoExtension, nodeId, namespaceIndex, nodeIdType) as CodeGenVariableTypeBase;
            if (node == null)
                return NoClass(fileNoExtension);
            node.Build(parent, id, browseName, dataType, valueRank, property, referenceTypes[0]);
            AddReferences(parent, node.GetNode(), referenceTypes, 1);
            m_made[id] = node;
            return WithChildren(node, childrenIDMap);
        }

        public CodeGenNodeBase CreateMethod(Dictionary<string, NodeId> childrenIDMap, NodeState parent,
                                            string fileNoExtension, string browseName,
                                            string sourceId, ushort sourceNamespaceIndex, IdType sourceNodeIdType,
                                            string nodeId, ushort namespaceIndex, IdType nodeIdType,
                                            string parentId, ushort parentNamespaceIndex, IdType parentNodeIdType,
                                            NodeId[] referenceTypes)
        {
            if (!KnownReferenceTypes(referenceTypes))
                return UnknownReferenceType();
            NodeId id = Helper.CreateID(nodeId, namespaceIndex, nodeIdType);
            CodeGenNodeBase made = MadeBefore(id);
            if (made != null)
                return Shared(parent, made, referenceTypes);
            CodeGenMethodTypeBase node = NewClass(fileNoExtension, nodeId, namespaceIndex, nodeIdType) as CodeGenMethodTypeBase;
            if (node == null)
                return NoClass(fileNoExtension);
            node.Build(parent, id, DeclarationName(browseName, sourceId, sourceNamespaceIndex, sourceNodeIdType),
                       referenceTypes[0]);
            AddReferences(parent, node.GetNode(), referenceTypes, 1);
            m_made[id] = node;
            return node;
        }
    }
}
