// The members of the .NET OPC UA stack (OPCFoundation.NetStandard.Opc.Ua.Server and
// .Configuration 1.4.371.96) that the generated C# server uses, each declared with the stack's own
// name, namespace, parameters, return type and static-ness; README.md lists the types. The bodies
// are ours: they keep what the generated server builds and the recorder in Recording.cs prints it.
using System;
using System.Collections.Generic;
using System.IO;
using System.Threading.Tasks;
using Orva.Recording;

namespace Opc.Ua
{
    public enum IdType { Numeric = 0, String = 1, Guid = 2, Opaque = 3 }

    public enum NodeClass
    {
        Unspecified = 0, Object = 1, Variable = 2, Method = 4, ObjectType = 8, VariableType = 16, ReferenceType = 32,
        DataType = 64, View = 128
    }

    public enum ApplicationType { Server = 0, Client = 1, ClientAndServer = 2, DiscoveryServer = 3 }

    public class NodeId
    {
        public NodeId(uint value, ushort namespaceIndex) { m_identifier = value; m_namespaceIndex = namespaceIndex; m_idType = IdType.Numeric; }
        public NodeId(string text, ushort namespaceIndex) { m_identifier = text; m_namespaceIndex = namespaceIndex; m_idType = IdType.String; }
        public object Identifier { get { return m_identifier; } }
        public ushort NamespaceIndex { get { return m_namespaceIndex; } }
        public IdType IdType { get { return m_idType; } }
        public static bool IsNull(NodeId nodeId) { return nodeId == null || nodeId.m_identifier == null; }
        public override bool Equals(object obj)
        {
            NodeId other = obj as NodeId;
            return other != null && other.m_namespaceIndex == m_namespaceIndex && other.m_idType == m_idType &&
                   Equals(other.m_identifier, m_identifier);
        }
        public override int GetHashCode() { return m_namespaceIndex ^ (m_identifier == null ? 0 : m_identifier.GetHashCode()); }
        public override string ToString()
        {
            return (m_namespaceIndex == 0 ? "" : "ns=" + m_namespaceIndex + ";") + (m_idType == IdType.Numeric ? "i=" : "s=") + m_identifier;
        }

        private object m_identifier;
        private ushort m_namespaceIndex;
        private IdType m_idType;
    }

    public class ExpandedNodeId
    {
        public ExpandedNodeId(NodeId nodeId) { m_nodeId = nodeId; }
        public static implicit operator ExpandedNodeId(NodeId nodeId) { return new ExpandedNodeId(nodeId); }
        public static NodeId ToNodeId(ExpandedNodeId nodeId, NamespaceTable namespaceTable) { return nodeId == null ? null : nodeId.m_nodeId; }

        private NodeId m_nodeId;
    }

    public class QualifiedName
    {
        public QualifiedName(string name) : this(name, 0) { }
        public QualifiedName(string name, ushort namespaceIndex) { m_name = name; m_namespaceIndex = namespaceIndex; }
        public string Name { get { return m_name; } }
        public ushort NamespaceIndex { get { return m_namespaceIndex; } }
        public static implicit operator QualifiedName(string value) { return new QualifiedName(value); }

        private string m_name;
        private ushort m_namespaceIndex;
    }

    public class LocalizedText
    {
        public LocalizedText(string text) { m_text = text; }
        public string Text { get { return m_text; } }
        public static implicit operator LocalizedText(string value) { return new LocalizedText(value); }

        private string m_text;
    }

    public struct StatusCode
    {
        public StatusCode(uint code) { m_code = code; }
        public uint Code { get { return m_code; } set { m_code = value; } }
        public static implicit operator StatusCode(uint code) { return new StatusCode(code); }

        private uint m_code;
    }

    public static partial class StatusCodes
    {
        public const uint Good = 0x00000000;
        public const uint BadNotFound = 0x803E0000;
        public const uint BadNodeIdUnknown = 0x80340000;
        public const uint BadNotImplemented = 0x80400000;
        public const uint BadReferenceTypeIdInvalid = 0x804C0000;
    }

    public class ServiceResult
    {
        public static ServiceResult Good { get { return new ServiceResult(StatusCodes.Good); } }
        public ServiceResult(StatusCode code) { m_code = code; }
        public StatusCode StatusCode { get { return m_code; } }
        public static bool IsGood(ServiceResult status) { return status == null || (status.m_code.Code & 0xC0000000) == 0; }
        public static bool IsBad(ServiceResult status) { return status != null && (status.m_code.Code & 0x80000000) != 0; }
        public override string ToString() { return "0x" + m_code.Code.ToString("X8"); }

        private StatusCode m_code;
    }

    [Flags]
    public enum AttributeWriteMask : uint
    {
        None = 0, AccessLevel = 1, ArrayDimensions = 2, BrowseName = 4, ContainsNoLoops = 8, DataType = 16,
        Description = 32, DisplayName = 64, EventNotifier = 128, Executable = 256, Historizing = 512,
        InverseName = 1024, IsAbstract = 2048, MinimumSamplingInterval = 4096, NodeClass = 8192, NodeId = 16384,
        Symmetric = 32768, UserAccessLevel = 65536, UserExecutable = 131072, UserWriteMask = 262144,
        ValueRank = 524288, WriteMask = 1048576, ValueForVariableType = 2097152
    }

    public static class AccessLevels
    {
        public const byte None = 0, CurrentRead = 1, CurrentWrite = 2, HistoryRead = 4, HistoryWrite = 8,
                          StatusWrite = 32, TimestampWrite = 64;
    }

    public static class ValueRanks
    {
        public const int Any = -2, Scalar = -1, OneDimension = 1;
    }

    public static partial class BrowseNames
    {
        public const string InputArguments = "InputArguments", OutputArguments = "OutputArguments";
    }
    public static partial class ObjectIds { public static readonly NodeId ObjectsFolder = new NodeId(85u, 0); }
    public static partial class ObjectTypeIds { public static readonly NodeId BaseObjectType = new NodeId(58u, 0); }
    public static partial class VariableTypeIds
    {
        public static readonly NodeId PropertyType = new NodeId(68u, 0), BaseDataVariableType = new NodeId(63u, 0);
    }
    public static partial class ReferenceTypeIds
    {
        public static readonly NodeId Organizes = new NodeId(35u, 0), HasProperty = new NodeId(46u, 0),
                                      HasComponent = new NodeId(47u, 0);
    }
    public static partial class DataTypeIds
    {
        public static readonly NodeId BaseDataType = new NodeId(24u, 0), Argument = new NodeId(296u, 0);
    }

    public class Argument
    {
        public Argument() { }
        public string Name { get; set; }
        public LocalizedText Description { get; set; }
        public NodeId DataType { get; set; }
        public int ValueRank { get; set; }
    }

    public class StringTable
    {
        public StringTable() { }
        public int Count { get { return m_strings.Count; } }
        public string GetString(uint index) { return index < m_strings.Count ? m_strings[(int)index] : null; }
        public int GetIndex(string value) { return m_strings.IndexOf(value); }
        public ushort GetIndexOrAppend(string value)
        {
            int index = m_strings.IndexOf(value);
            if (index >= 0)
                return (ushort)index;
            m_strings.Add(value);
            return (ushort)(m_strings.Count - 1);
        }

        private List<string> m_strings = new List<string>();
    }
    public class NamespaceTable : StringTable
    {
        public NamespaceTable() { GetIndexOrAppend("http://opcfoundation.org/UA/"); }
    }

    public interface ISystemContext { NamespaceTable NamespaceUris { get; } }
    public class SystemContext : ISystemContext
    {
        public SystemContext() { }
        public NamespaceTable NamespaceUris { get; set; }
    }

    public interface IReference
    {
        NodeId ReferenceTypeId { get; }
        bool IsInverse { get; }
        ExpandedNodeId TargetId { get; }
    }
    public class NodeStateReference : IReference
    {
        public NodeStateReference(NodeId referenceTypeId, bool isInverse, ExpandedNodeId targetId)
        {
            m_referenceTypeId = referenceTypeId; m_isInverse = isInverse; m_targetId = targetId;
        }
        public NodeStateReference(NodeId referenceTypeId, bool isInverse, NodeState target)
        {
            m_referenceTypeId = referenceTypeId; m_isInverse = isInverse; m_targetId = target.NodeId;
        }
        public NodeId ReferenceTypeId { get { return m_referenceTypeId; } }
        public bool IsInverse { get { return m_isInverse; } }
        public ExpandedNodeId TargetId { get { return m_targetId; } }

        private NodeId m_referenceTypeId;
        private bool m_isInverse;
        private ExpandedNodeId m_targetId;
    }

    public delegate ServiceResult GenericMethodCalledEventHandler(ISystemContext context, MethodState method,
                                                                   IList<object> inputArguments, IList<object> outputArguments);
    public delegate ServiceResult NodeValueSimpleEventHandler(ISystemContext context, NodeState node, ref object value);

    public abstract class NodeState
    {
        protected NodeState(NodeClass nodeClass) { m_nodeClass = nodeClass; }
        public NodeClass NodeClass { get { return m_nodeClass; } }
        public NodeId NodeId { get; set; }
        public QualifiedName BrowseName { get; set; }
        public LocalizedText DisplayName { get; set; }
        public LocalizedText Description { get; set; }
        public AttributeWriteMask WriteMask { get; set; }
        public void AddChild(BaseInstanceState child)
        {
            child.Parent = this;
            m_children.Add(child);
        }
        public void AddReference(NodeId referenceTypeId, bool isInverse, ExpandedNodeId targetId)
        {
            m_references.Add(new NodeStateReference(referenceTypeId, isInverse, targetId));
        }
        public virtual void GetChildren(ISystemContext context, IList<BaseInstanceState> children)
        {
            foreach (BaseInstanceState child in m_children)
                children.Add(child);
        }
        public virtual void GetReferences(ISystemContext context, IList<IReference> references)
        {
            foreach (IReference reference in m_references)
                references.Add(reference);
        }

        private NodeClass m_nodeClass;
        private List<BaseInstanceState> m_children = new List<BaseInstanceState>();
        private List<IReference> m_references = new List<IReference>();
    }

    public class BaseInstanceState : NodeState
    {
        protected BaseInstanceState(NodeClass nodeClass, NodeState parent) : base(nodeClass) { Parent = parent; }
        public NodeState Parent { get; internal set; }
        public NodeId TypeDefinitionId { get; set; }
        public NodeId ReferenceTypeId { get; set; }
    }

    public class BaseObjectState : BaseInstanceState
    {
        public BaseObjectState(NodeState parent) : base(NodeClass.Object, parent) { }
    }

    public abstract class BaseVariableState : BaseInstanceState
    {
        protected BaseVariableState(NodeState parent) : base(NodeClass.Variable, parent) { ValueRank = ValueRanks.Any; }
        public object Value { get; set; }
        public NodeId DataType { get; set; }
        public int ValueRank { get; set; }
        public byte AccessLevel { get; set; }
        public byte UserAccessLevel { get; set; }
        public bool Historizing { get; set; }
        public double MinimumSamplingInterval { get; set; }
        public NodeValueSimpleEventHandler OnSimpleWriteValue;
    }
    public class BaseDataVariableState : BaseVariableState
    {
        public BaseDataVariableState(NodeState parent) : base(parent) { }
    }
    public class PropertyState : BaseVariableState
    {
        public PropertyState(NodeState parent) : base(parent) { }
    }
    public class PropertyState<T> : PropertyState
    {
        public PropertyState(NodeState parent) : base(parent) { }
        public new T Value { get { return (T)base.Value; } set { base.Value = value; } }
    }

    public class MethodState : BaseInstanceState
    {
        public MethodState(NodeState parent) : base(NodeClass.Method, parent) { }
        public PropertyState<Argument[]> InputArguments { get; set; }
        public PropertyState<Argument[]> OutputArguments { get; set; }
        public bool Executable { get; set; }
        public bool UserExecutable { get; set; }
        public GenericMethodCalledEventHandler OnCallMethod;
        public override void GetChildren(ISystemContext context, IList<BaseInstanceState> children)
        {
            base.GetChildren(context, children);
            if (InputArguments != null)
                children.Add(InputArguments);
            if (OutputArguments != null)
                children.Add(OutputArguments);
        }
    }

    public class NodeStateCollection : List<NodeState>
    {
        public NodeStateCollection() { }
    }

    public class ApplicationConfiguration
    {
        public ApplicationConfiguration() { }
        public string ApplicationName { get; set; }
        public ApplicationType ApplicationType { get; set; }
    }

    public class ServerBase
    {
        public ServerBase() { }
        public void Start(ApplicationConfiguration configuration) { Recorder.Start(this, configuration); }
        public virtual void Stop() { Recorder.Stop(this); }
    }
}

namespace Opc.Ua.Export
{
    public partial class UANodeSet
    {
        public UANodeSet() { }
        public string[] NamespaceUris { get; set; }
        public ModelTableEntry[] Models { get; set; }
        public static UANodeSet Read(Stream istrm) { return NodesetReader.Read(istrm); }
        public void Import(ISystemContext context, NodeStateCollection nodes) { NodesetReader.Import(this, context, nodes); }
    }

    public partial class ModelTableEntry
    {
        public ModelTableEntry() { }
        public string ModelUri { get; set; }
    }
}

namespace Opc.Ua.Server
{
    public interface IServerInternal { NamespaceTable NamespaceUris { get; } }

    public interface INodeManager
    {
        IEnumerable<string> NamespaceUris { get; }
        void CreateAddressSpace(IDictionary<NodeId, IList<IReference>> externalReferences);
        void AddReferences(IDictionary<NodeId, IList<IReference>> references);
        object GetManagerHandle(NodeId nodeId);
    }

    public class ServerSystemContext : SystemContext
    {
        public ServerSystemContext(IServerInternal server) { NamespaceUris = server.NamespaceUris; }
    }

    // As the stack's: the namespaces of the node managers are read once, here; a node id of any
    // other namespace is sent to no manager of ours and is unknown.
    public class MasterNodeManager
    {
        public MasterNodeManager(IServerInternal server, ApplicationConfiguration configuration, string dynamicNamespaceUri,
                                 params INodeManager[] additionalManagers)
        {
            m_nodeManagers = additionalManagers;
            foreach (INodeManager nodeManager in additionalManagers)
            {
                foreach (string uri in nodeManager.NamespaceUris)
                {
                    int index = server.NamespaceUris.GetIndexOrAppend(uri);
                    List<INodeManager> managers;
                    if (!m_namespaceManagers.TryGetValue(index, out managers))
                        m_namespaceManagers[index] = managers = new List<INodeManager>();
                    managers.Add(nodeManager);
                }
            }
        }
        public virtual void Startup()
        {
            Dictionary<NodeId, IList<IReference>> externalReferences = new Dictionary<NodeId, IList<IReference>>();
            foreach (INodeManager nodeManager in m_nodeManagers)
                nodeManager.CreateAddressSpace(externalReferences);
            Recorder.Started(this, externalReferences);
        }
        public virtual object GetManagerHandle(NodeId nodeId, out INodeManager nodeManager)
        {
            nodeManager = null;
            List<INodeManager> managers;
            if (NodeId.IsNull(nodeId) || !m_namespaceManagers.TryGetValue(nodeId.NamespaceIndex, out managers))
                return null;
            foreach (INodeManager manager in managers)
            {
                object handle = manager.GetManagerHandle(nodeId);
                if (handle != null)
                {
                    nodeManager = manager;
                    return handle;
                }
            }
            return null;
        }

        private INodeManager[] m_nodeManagers;
        private Dictionary<int, List<INodeManager>> m_namespaceManagers = new Dictionary<int, List<INodeManager>>();
    }

    public class StandardServer : ServerBase
    {
        public StandardServer() { }
        protected virtual MasterNodeManager CreateMasterNodeManager(IServerInternal server, ApplicationConfiguration configuration)
        {
            return new MasterNodeManager(server, configuration, null);
        }
    }

    public class CustomNodeManager2 : INodeManager
    {
        protected CustomNodeManager2(IServerInternal server, ApplicationConfiguration configuration, params string[] namespaceUris)
        {
            m_server = server;
            m_systemContext = new ServerSystemContext(server);
            NamespaceUris = namespaceUris;
        }
        public IServerInternal Server { get { return m_server; } }
        public ServerSystemContext SystemContext { get { return m_systemContext; } }
        public ushort NamespaceIndex { get { return m_namespaceIndexes.Length > 0 ? m_namespaceIndexes[0] : (ushort)0; } }
        // Setting the namespaces registers them in the server's namespace table.
        public virtual IEnumerable<string> NamespaceUris
        {
            get { return m_namespaceUris; }
            protected set
            {
                m_namespaceUris = new List<string>(value);
                List<ushort> indexes = new List<ushort>();
                foreach (string uri in m_namespaceUris)
                    indexes.Add(m_server.NamespaceUris.GetIndexOrAppend(uri));
                m_namespaceIndexes = indexes.ToArray();
            }
        }
        public object Lock { get { return m_lock; } }

        protected virtual NodeStateCollection LoadPredefinedNodes(ISystemContext context) { return new NodeStateCollection(); }
        protected virtual void LoadPredefinedNodes(ISystemContext context, IDictionary<NodeId, IList<IReference>> externalReferences)
        {
            NodeStateCollection predefinedNodes = LoadPredefinedNodes(context);
            foreach (NodeState node in predefinedNodes)
                Recorder.Loaded(context, node);
            foreach (NodeState node in predefinedNodes)
                AddPredefinedNode(context, node);
        }
        // The stack replaces a node held under the same id, which leaves the first one unreachable by
        // its id; a generated server must never do that, so here it stops the server.
        protected virtual void AddPredefinedNode(ISystemContext context, NodeState node)
        {
            if (m_predefinedNodes.ContainsKey(node.NodeId))
                throw new InvalidOperationException("AddPredefinedNode: the node id " + node.NodeId + " (" +
                                                    (node.BrowseName == null ? "" : node.BrowseName.Name) + ") is held already");
            m_predefinedNodes[node.NodeId] = node;
            Recorder.Added(context, node);
            List<BaseInstanceState> children = new List<BaseInstanceState>();
            node.GetChildren(context, children);
            foreach (BaseInstanceState child in children)
                AddPredefinedNode(context, child);
        }
        public NodeState FindPredefinedNode(NodeId nodeId, Type expectedType)
        {
            NodeState node;
            if (nodeId == null || !m_predefinedNodes.TryGetValue(nodeId, out node))
                return null;
            return expectedType == null || expectedType.IsInstanceOfType(node) ? node : null;
        }
        public virtual bool IsNodeIdInNamespace(NodeId nodeId)
        {
            return !NodeId.IsNull(nodeId) && Array.IndexOf(m_namespaceIndexes, nodeId.NamespaceIndex) >= 0;
        }
        public virtual object GetManagerHandle(NodeId nodeId)
        {
            return IsNodeIdInNamespace(nodeId) ? FindPredefinedNode(nodeId, null) : null;
        }
        public virtual void CreateAddressSpace(IDictionary<NodeId, IList<IReference>> externalReferences)
        {
            LoadPredefinedNodes(m_systemContext, externalReferences);
        }
        public virtual void AddReferences(IDictionary<NodeId, IList<IReference>> references) { }

        private IServerInternal m_server;
        private List<string> m_namespaceUris = new List<string>();
        private ushort[] m_namespaceIndexes = new ushort[0];
        private ServerSystemContext m_systemContext;
        private object m_lock = new object();
        private Dictionary<NodeId, NodeState> m_predefinedNodes = new Dictionary<NodeId, NodeState>();
    }
}

namespace Opc.Ua.Configuration
{
    public class ApplicationInstance
    {
        public ApplicationInstance() { }
        public string ApplicationName { get; set; }
        public ApplicationType ApplicationType { get; set; }
        public string ConfigSectionName { get; set; }
        public ApplicationConfiguration ApplicationConfiguration { get; set; }

        public Task<ApplicationConfiguration> LoadApplicationConfiguration(string filePath, bool silent)
        {
            ApplicationConfiguration = Recorder.LoadConfiguration(filePath, ApplicationName, ApplicationType);
            return Task.FromResult(ApplicationConfiguration);
        }
        public Task<bool> CheckApplicationInstanceCertificate(bool silent, ushort minimumKeySize)
        {
            return Task.FromResult(ApplicationConfiguration != null);
        }
        public Task Start(ServerBase server)
        {
            m_server = server;
            server.Start(ApplicationConfiguration);
            return Task.FromResult(true);
        }
        public void Stop()
        {
            if (m_server != null)
                m_server.Stop();
        }

        private ServerBase m_server;
    }
}
