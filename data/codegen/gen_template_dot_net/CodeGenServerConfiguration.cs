using System;
using System.IO;

namespace CodeGen
{
    // The server's names, its settings file and the nodeset files it loads, all beside the program.
    public static class CodeGenServerConfiguration
    {
        public const string ApplicationName = "CodeGen Server";
        public const string ConfigSectionName = "CodeGenServer";
        public const string ConfigFile = "CodeGenServer.Config.xml";

        // The nodeset files loaded into the address space, in this order: a file comes after the
        // files whose types it uses.
        public static readonly string[] NodesetFiles = { "project_nodeset.xml" };

        // The path of a file beside the program.
        public static string PathOf(string file)
        {
            return Path.Combine(AppDomain.CurrentDomain.BaseDirectory, file);
        }
    }
}
