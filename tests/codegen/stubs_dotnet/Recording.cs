// The recording side of the stack stubs: what a generated server does when its Main runs against
// them. Starting the server builds its node managers the way the stack does (the master node
// manager creates each manager's address space); stopping it prints, one line each, every node
// that a node manager added (loaded from a nodeset or created by the generated classes), the
// arguments an argument property holds and every reference left for another manager's node:
//   ORVA|node|<loaded or created>|<node class>|<node id>|<browse name>|<parent id>|<reference type>|<type definition>|<data type>|<value rank>|<browse name's namespace>|<master>
//   ORVA|ref|<source id>|<reference type>|<inverse or forward>|<target id>
//   ORVA|argument|<argument property id>|<name>|<data type>|<value rank>  (each Argument of a value)
//   ORVA|call|<method id>|<status code>  (what a call of a created method without arguments answers)
// Node ids are printed with their namespace URI ("nsu=<uri>;i=5", "nsu=<uri>;s=Name"; "i=5" in the
// OPC UA namespace); an absent value is printed empty. The browse name's namespace is its URI, empty
// in the OPC UA namespace. <master> is what the master node manager answers for the node's id: "Good"
// when it sends the id to the manager that holds the node, "BadNodeIdUnknown" otherwise.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Text;
using System.Xml;
using Opc.Ua;
using Opc.Ua.Export;
using Opc.Ua.Server;

namespace Orva.Recording
{
    public class RecordingServer : IServerInternal
    {
        private NamespaceTable m_namespaceUris = new NamespaceTable();
        public RecordingServer(string applicationUri) { m_namespaceUris.GetIndexOrAppend(applicationUri); }
        public NamespaceTable NamespaceUris { get { return m_namespaceUris; } }
    }

    public static class Recorder
    {
        private static RecordingServer s_server;
        private static HashSet<NodeState> s_loaded = new HashSet<NodeState>();
        private static List<NodeState> s_added = new List<NodeState>();
        private static IDictionary<NodeId, IList<IReference>> s_externalReferences;
        private static MasterNodeManager s_master;

        public static ApplicationConfiguration LoadConfiguration(string filePath, string name, ApplicationType type)
        {
            // The file must be there and be a configuration document.
            using (XmlReader reader = XmlReader.Create(filePath, NodesetReader.Settings()))
            {
                reader.MoveToContent();
                if (reader.LocalName != "ApplicationConfiguration")
                    throw new InvalidDataException(filePath + " is not an application configuration");
            }
            ApplicationConfiguration configuration = new ApplicationConfiguration();
            configuration.ApplicationName = name;
            configuration.ApplicationType = type;
            return configuration;
        }

        public static void Start(ServerBase server, ApplicationConfiguration configuration)
        {
            s_server = new RecordingServer("urn:orvanta:recording:server");
            MethodInfo create = typeof(StandardServer).GetMethod("CreateMasterNodeManager",
                                                                 BindingFlags.Instance | BindingFlags.NonPublic);
            MasterNodeManager master = (MasterNodeManager)create.Invoke(server, new object[] { s_server, configuration });
            master.Startup();
        }

        public static void Loaded(ISystemContext context, NodeState node) { s_loaded.Add(node); }
        public static void Added(ISystemContext context, NodeState node) { s_added.Add(node); }
        public static void Started(MasterNodeManager master, IDictionary<NodeId, IList<IReference>> references)
        {
            s_master = master;
            s_externalReferences = references;
        }

        public static void Stop(ServerBase server)
        {
            NamespaceTable table = s_server.NamespaceUris;
            StringBuilder text = new StringBuilder();
            HashSet<NodeState> printed = new HashSet<NodeState>();
            foreach (NodeState node in s_added)
            {
                if (!printed.Add(node))
                    continue;
                BaseInstanceState instance = node as BaseInstanceState;
                BaseVariableState variable = node as BaseVariableState;
                text.Append("ORVA|node|").Append(s_loaded.Contains(node) ? "loaded" : "created");
                text.Append('|').Append(node.NodeClass).Append('|').Append(Id(node.NodeId, table));
                text.Append('|').Append(Clean(node.BrowseName == null ? "" : node.BrowseName.Name));
                text.Append('|').Append(instance != null && instance.Parent != null ? Id(instance.Parent.NodeId, table) : "");
                text.Append('|').Append(instance != null ? Id(instance.ReferenceTypeId, table) : "");
                text.Append('|').Append(instance != null ? Id(instance.TypeDefinitionId, table) : "");
                text.Append('|').Append(variable != null ? Id(variable.DataType, table) : "");
                text.Append('|').Append(variable != null ? variable.ValueRank.ToString(CultureInfo.InvariantCulture) : "");
                ushort browseNamespace = node.BrowseName == null ? (ushort)0 : node.BrowseName.NamespaceIndex;
                text.Append('|').Append(browseNamespace == 0 ? "" : Uri(browseNamespace, table));
                INodeManager manager;
                bool reachable = s_master != null && s_master.GetManagerHandle(node.NodeId, out manager) == node;
                text.Append('|').Append(reachable ? "Good" : "BadNodeIdUnknown");
                text.Append('\n');
                Argument[] arguments = variable != null ? variable.Value as Argument[] : null;
                if (arguments != null)
                {
                    foreach (Argument argument in arguments)
                    {
                        text.Append("ORVA|argument|").Append(Id(node.NodeId, table)).Append('|');
                        text.Append(Clean(argument == null || argument.Name == null ? "" : argument.Name)).Append('|');
                        text.Append(argument == null ? "" : Id(argument.DataType, table)).Append('|');
                        text.Append(argument == null ? "" : argument.ValueRank.ToString(CultureInfo.InvariantCulture)).Append('\n');
                    }
                }
                MethodState method = node as MethodState;
                if (method != null && method.OnCallMethod != null && !s_loaded.Contains(node))
                {
                    ServiceResult result = method.OnCallMethod(null, method, new List<object>(), new List<object>());
                    text.Append("ORVA|call|").Append(Id(node.NodeId, table)).Append('|').Append(result).Append('\n');
                }
                List<IReference> references = new List<IReference>();
                node.GetReferences(null, references);
                foreach (IReference reference in references)
                    AppendReference(text, node.NodeId, reference, table);
            }
            if (s_externalReferences != null)
                foreach (KeyValuePair<NodeId, IList<IReference>> entry in s_externalReferences)
                    foreach (IReference reference in entry.Value)
                        AppendReference(text, entry.Key, reference, table);
            Console.Out.Write(text.ToString());
            Console.Out.Flush();
        }

        private static void AppendReference(StringBuilder text, NodeId source, IReference reference, NamespaceTable table)
        {
            text.Append("ORVA|ref|").Append(Id(source, table)).Append('|').Append(Id(reference.ReferenceTypeId, table));
            text.Append('|').Append(reference.IsInverse ? "inverse" : "forward").Append('|');
            text.Append(Id(ExpandedNodeId.ToNodeId(reference.TargetId, table), table)).Append('\n');
        }

        public static string Id(NodeId id, NamespaceTable table)
        {
            if (NodeId.IsNull(id))
                return "";
            string identifier = (id.IdType == IdType.Numeric ? "i=" : "s=") + Clean(id.Identifier.ToString());
            if (id.NamespaceIndex == 0)
                return identifier;
            return "nsu=" + Uri(id.NamespaceIndex, table) + ";" + identifier;
        }

        private static string Uri(ushort index, NamespaceTable table)
        {
            string uri = table.GetString(index);
            return uri == null ? "?" + index : uri;
        }

        private static string Clean(string text) { return text.Replace('|', '/').Replace('\n', ' ').Replace('\r', ' '); }
    }

    // A node read from a nodeset file: its class, id and browse name.
    public class ImportedNode : NodeState
    {
        public ImportedNode(NodeClass nodeClass) : base(nodeClass) { }
    }

    // The nodes of a UANodeSet document (class, id, browse name), read without DTDs.
    public static class NodesetReader
    {
        private struct Entry
        {
            public NodeClass NodeClass;
            public string NodeId;
            public string BrowseName;
        }
        private static Dictionary<UANodeSet, List<Entry>> s_entries = new Dictionary<UANodeSet, List<Entry>>();

        private static readonly Dictionary<string, NodeClass> Classes = new Dictionary<string, NodeClass>()
        {
            { "UAObject", NodeClass.Object }, { "UAVariable", NodeClass.Variable }, { "UAMethod", NodeClass.Method },
            { "UAObjectType", NodeClass.ObjectType }, { "UAVariableType", NodeClass.VariableType },
            { "UAReferenceType", NodeClass.ReferenceType }, { "UADataType", NodeClass.DataType }, { "UAView", NodeClass.View }
        };

        public static XmlReaderSettings Settings()
        {
            XmlReaderSettings settings = new XmlReaderSettings();
            settings.DtdProcessing = DtdProcessing.Prohibit;
            settings.XmlResolver = null;
            return settings;
        }

        public static UANodeSet Read(Stream stream)
        {
            UANodeSet nodeSet = new UANodeSet();
            List<string> uris = new List<string>();
            List<ModelTableEntry> models = new List<ModelTableEntry>();
            List<Entry> entries = new List<Entry>();
            using (XmlReader reader = XmlReader.Create(stream, Settings()))
            {
                bool inUris = false;
                while (reader.Read())
                {
                    if (reader.NodeType == XmlNodeType.EndElement && reader.LocalName == "NamespaceUris")
                        inUris = false;
                    if (reader.NodeType != XmlNodeType.Element)
                        continue;
                    NodeClass nodeClass;
                    if (reader.LocalName == "NamespaceUris")
                        inUris = true;
                    else if (inUris && reader.LocalName == "Uri")
                    {
                        // Reading a Uri's text moves on to the node after it: the Uris that follow at
                        // once, and the end of the list.
                        do
                            uris.Add(reader.ReadElementContentAsString());
                        while (reader.NodeType == XmlNodeType.Element && reader.LocalName == "Uri");
                        if (reader.NodeType == XmlNodeType.EndElement && reader.LocalName == "NamespaceUris")
                            inUris = false;
                    }
                    else if (reader.Depth == 2 && reader.LocalName == "Model")
                    {
                        ModelTableEntry model = new ModelTableEntry();
                        model.ModelUri = reader.GetAttribute("ModelUri");
                        models.Add(model);
                    }
                    else if (reader.Depth == 1 && Classes.TryGetValue(reader.LocalName, out nodeClass))
                    {
                        Entry entry = new Entry();
                        entry.NodeClass = nodeClass;
                        entry.NodeId = reader.GetAttribute("NodeId");
                        entry.BrowseName = reader.GetAttribute("BrowseName");
                        entries.Add(entry);
                    }
                }
            }
            nodeSet.NamespaceUris = uris.ToArray();
            nodeSet.Models = models.ToArray();
            s_entries[nodeSet] = entries;
            return nodeSet;
        }

        public static void Import(UANodeSet nodeSet, ISystemContext context, NodeStateCollection nodes)
        {
            foreach (Entry entry in s_entries[nodeSet])
            {
                ImportedNode node = new ImportedNode(entry.NodeClass);
                string browseName = entry.BrowseName ?? "";
                int colon = browseName.IndexOf(':');
                ushort browseNamespace = 0;
                if (colon > 0 && ushort.TryParse(browseName.Substring(0, colon), out browseNamespace))
                    browseName = browseName.Substring(colon + 1);
                node.NodeId = ParseId(entry.NodeId, nodeSet, context);
                node.BrowseName = new QualifiedName(browseName, MapIndex(browseNamespace, nodeSet, context));
                nodes.Add(node);
            }
        }

        // The index of the document's namespace in the server's table (appended when new).
        private static ushort MapIndex(ushort index, UANodeSet nodeSet, ISystemContext context)
        {
            if (index == 0 || index > nodeSet.NamespaceUris.Length)
                return index;
            return context.NamespaceUris.GetIndexOrAppend(nodeSet.NamespaceUris[index - 1]);
        }

        private static NodeId ParseId(string text, UANodeSet nodeSet, ISystemContext context)
        {
            ushort ns = 0;
            if (text.StartsWith("ns="))
            {
                int semicolon = text.IndexOf(';');
                ns = ushort.Parse(text.Substring(3, semicolon - 3), CultureInfo.InvariantCulture);
                text = text.Substring(semicolon + 1);
            }
            ns = MapIndex(ns, nodeSet, context);
            if (text.StartsWith("i="))
                return new NodeId(uint.Parse(text.Substring(2), CultureInfo.InvariantCulture), ns);
            return new NodeId(text.Substring(2), ns);
        }
    }
}
