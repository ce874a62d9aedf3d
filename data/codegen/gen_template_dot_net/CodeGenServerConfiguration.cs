using System;
using System.Collections.Generic;
using System.IO;
using Opc.Ua.Export;

namespace CodeGen
{
    // The server's names, its settings file and the nodeset files it loads, all beside the program.
    public static class CodeGenServerConfiguration
    {
        public const string ProjectNodesetFile = "project_nodeset.xml";
        private const string OpcUaNamespaceUri = "http://opcfoundation.org/UA/";
        private static List<UANodeSet> s_nodesets;
        private static UANodeSet s_projectNodeset;

        public const string ApplicationName = "CodeGen Server";
        public const string ConfigSectionName = "CodeGenServer";
        public const string ConfigFile = "CodeGenServer.Config.xml";

        // The list of the nodeset files the generator copied beside the program, one file name a line,
        // in load order: a file comes after the files whose types it uses, the project's file last.
        public const string NodesetLoadOrderFile = "nodesets_load_order.txt";

        // The nodeset files loaded into the address space, in this order (the load order file; only
        // the project's file when there is none).
        public static string[] NodesetFiles
        {
            get
            {
                string path = PathOf(NodesetLoadOrderFile);
                if (!File.Exists(path))
                    return new string[] { ProjectNodesetFile };
                List<string> files = new List<string>();
                foreach (string line in File.ReadAllLines(path))
                {
                    string file = line.Trim();
                    if (file.Length > 0 && !files.Contains(file))
                        files.Add(file);
                }
                return files.ToArray();
            }
        }

        // The nodeset files, read once, in load order.
        public static IList<UANodeSet> Nodesets
        {
            get
            {
                if (s_nodesets != null)
                    return s_nodesets;
                s_nodesets = new List<UANodeSet>();
                foreach (string file in NodesetFiles)
                {
                    using (Stream stream = new FileStream(PathOf(file), FileMode.Open, FileAccess.Read))
                    {
                        UANodeSet nodeSet = UANodeSet.Read(stream);
                        s_nodesets.Add(nodeSet);
                        if (file == ProjectNodesetFile)
                            s_projectNodeset = nodeSet;
                    }
                }
                return s_nodesets;
            }
        }

        // The namespaces of the nodes the server loads and makes: the project's own namespace first
        // (the model the project's nodeset file describes; the server makes its nodes there), the
        // project's other namespaces, then every namespace of the nodeset files. The OPC UA namespace is
        // the stack's own.
        public static string[] NamespaceUris()
        {
            IList<UANodeSet> nodesets = Nodesets;
            List<string> uris = new List<string>();
            if (s_projectNodeset != null && s_projectNodeset.Models != null && s_projectNodeset.Models.Length > 0)
                AddUri(uris, s_projectNodeset.Models[0].ModelUri);
            if (s_projectNodeset != null && s_projectNodeset.NamespaceUris != null && s_projectNodeset.NamespaceUris.Length > 0)
                AddUri(uris, s_projectNodeset.NamespaceUris[0]);
            foreach (string uri in CodeGenGlobal.NamespaceUris)
                AddUri(uris, uri);
            foreach (UANodeSet nodeSet in nodesets)
            {
                if (nodeSet.Models != null)
                    foreach (ModelTableEntry model in nodeSet.Models)
                        AddUri(uris, model.ModelUri);
                if (nodeSet.NamespaceUris != null)
                    foreach (string uri in nodeSet.NamespaceUris)
                        AddUri(uris, uri);
            }
            return uris.ToArray();
        }

        private static void AddUri(List<string> uris, string uri)
        {
            if (!String.IsNullOrEmpty(uri) && uri != OpcUaNamespaceUri && !uris.Contains(uri))
                uris.Add(uri);
        }

        // The path of a file beside the program.
        public static string PathOf(string file)
        {
            return Path.Combine(AppDomain.CurrentDomain.BaseDirectory, file);
        }
    }
}
