using System;
using Opc.Ua;

namespace CodeGen
{
    // The server's settings, read from "CodeGenServer.Config.xml" beside the program.
    public static class CodeGenServerConfiguration
    {
        public const string ConfigFile = "CodeGenServer.Config.xml";
        public const string NodesetFile = "project_nodeset.xml";

        public static ApplicationConfiguration Load()
        {
            return ApplicationConfiguration.Load(ConfigFile);
        }
    }
}
