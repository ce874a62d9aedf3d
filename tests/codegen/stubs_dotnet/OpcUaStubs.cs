// Declarations of the .NET OPC UA server API that the C# server templates use, with empty bodies:
// enough for the generated project to compile in the tests, nothing runs.
using System;
using System.Collections.Generic;

namespace Opc.Ua
{
    public enum IdType { Numeric = 0, String = 1, Guid = 2, Opaque = 3 }

    public class NodeId
    {
        public NodeId(uint value, ushort namespaceIndex) { Identifier = value; NamespaceIndex = namespaceIndex; IdType = IdType.Numeric; }
        public NodeId(string value, ushort namespaceIndex) { Identifier = value; NamespaceIndex = namespaceIndex; IdType = IdType.String; }
        public object Identifier { get; private set; }
        public ushort NamespaceIndex { get; private set; }
        public IdType IdType { get; private set; }
    }

    public class QualifiedName
    {
        public QualifiedName(string name, ushort namespaceIndex) { Name = name; }
        public string Name { get; private set; }
        public static implicit operator QualifiedName(string name) { return new QualifiedName(name, 0); }
    }

    public class LocalizedText
    {
        public LocalizedText(string text) { Text = text; }
        public string Text { get; private set; }
        public static implicit operator LocalizedText(string text) { return new LocalizedText(text); }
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

    public static class ValueRanks { public const int Scalar = -1; }
    public static class BrowseNames { public const string InputArguments = "InputArguments", OutputArguments = "OutputArguments"; }
    public static class ObjectTypeIds { public static readonly NodeId BaseObjectType = new NodeId(58u, 0); }
    public static class VariableTypeIds
    {
        public static readonly NodeId PropertyType = new NodeId(68u, 0), BaseDataVariableType = new NodeId(63u, 0);
    }
    public static class ReferenceTypeIds
    {
        public static readonly NodeId HasProperty = new NodeId(46u, 0), HasComponent = new NodeId(47u, 0);
    }
    public static class DataTypeIds { public static readonly NodeId Argument = new NodeId(296u, 0); }

    public class Argument
    {
        public string Name { get; set; }
        public LocalizedText Description { get; set; }
        public NodeId DataType { get; set; }
        public int ValueRank { get; set; }
    }

    public class ServiceResult { public static readonly ServiceResult Good = new ServiceResult(); }

    public interface IReference { }
    public interface ISystemContext { NamespaceTable NamespaceUris { get; } }
    public class NamespaceTable { public int GetIndex(string uri) { return -1; } }
    public class SystemContext : ISystemContext { public NamespaceTable NamespaceUris { get { return null; } } }

    public delegate ServiceResult GenericMethodCalledEventHandler(ISystemContext context, MethodState method,
                                                                   IList<object> inputArguments, IList<object> outputArguments);
    public delegate ServiceResult NodeValueSimpleEventHandler(ISystemContext context, NodeState node, ref object value);

    public class NodeState
    {
        public NodeId NodeId { get; set; }
        public QualifiedName BrowseName { get; set; }
        public LocalizedText DisplayName { get; set; }
        public LocalizedText Description { get; set; }
        public AttributeWriteMask WriteMask { get; set; }
        public void AddChild(BaseInstanceState child) { }
    }
    public class BaseInstanceState : NodeState
    {
        public BaseInstanceState(NodeState parent) { }
        public NodeId TypeDefinitionId { get; set; }
        public NodeId ReferenceTypeId { get; set; }
    }
    public class BaseObjectState : BaseInstanceState { public BaseObjectState(NodeState parent) : base(parent) { } }
    public class BaseVariableState : BaseInstanceState
    {
        public BaseVariableState(NodeState parent) : base(parent) { }
        public object Value { get; set; }
        public NodeId DataType { get; set; }
        public int ValueRank { get; set; }
        public byte AccessLevel { get; set; }
        public byte UserAccessLevel { get; set; }
        public bool Historizing { get; set; }
        public double MinimumSamplingInterval { get; set; }
        public NodeValueSimpleEventHandler OnSimpleWriteValue;
    }
    public class BaseDataVariableState : BaseVariableState { public BaseDataVariableState(NodeState parent) : base(parent) { } }
    public class PropertyState : BaseVariableState { public PropertyState(NodeState parent) : base(parent) { } }
    public class PropertyState<T> : PropertyState
    {
        public PropertyState(NodeState parent) : base(parent) { }
        public new T Value { get; set; }
    }
    public class MethodState : BaseInstanceState
    {
        public MethodState(NodeState parent) : base(parent) { }
        public PropertyState<Argument[]> InputArguments;
        public PropertyState<Argument[]> OutputArguments;
        public bool Executable { get; set; }
        public bool UserExecutable { get; set; }
        public GenericMethodCalledEventHandler OnCallMethod;
    }

    public class ApplicationConfiguration { public static ApplicationConfiguration Load(string file) { return null; } }
}

namespace Opc.Ua.Server
{
    public interface IServerInternal { }
    public interface INodeManager { }
    public class MasterNodeManager
    {
        public MasterNodeManager(IServerInternal server, ApplicationConfiguration configuration, string dynamicNamespaceUri,
                                 params INodeManager[] additionalManagers) { }
    }
    public class StandardServer
    {
        public void Start(ApplicationConfiguration configuration) { }
        public void Stop() { }
        protected virtual MasterNodeManager CreateMasterNodeManager(IServerInternal server, ApplicationConfiguration configuration) { return null; }
    }
    public class CustomNodeManager2 : INodeManager
    {
        protected CustomNodeManager2(IServerInternal server, ApplicationConfiguration configuration, params string[] namespaceUris) { }
        public SystemContext SystemContext { get { return null; } }
        public ushort NamespaceIndex { get { return 0; } }
        protected virtual void AddPredefinedNode(ISystemContext context, NodeState node) { }
        public virtual void CreateAddressSpace(IDictionary<NodeId, IList<IReference>> externalReferences) { }
    }
}
