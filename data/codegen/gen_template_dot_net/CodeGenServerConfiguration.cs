using System;
using System.Collections.Generic;
using System.IO;

namespace CodeGen
{
    // The server's names, its settings file and the nodeset files it loads, all beside the program.
    public static class CodeGenServerConfiguration
    {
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
                    return new string[] { "project_nodeset.xml" };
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

        // The path of a file beside the program.
        public static string PathOf(string file)
        {
            return Path.Combine(AppDomain.CurrentDomain.BaseDirectory, file);
        }
    }
}
