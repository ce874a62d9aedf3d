using System;
using Opc.Ua;

namespace CodeGen
{
    public static class CodeGenMain
    {
        public static int Main(string[] args)
        {
            ApplicationConfiguration configuration = CodeGenServerConfiguration.Load();
            CodeGenServer server = new CodeGenServer();
            server.Start(configuration);
            Console.WriteLine("Server started. Press Enter to stop.");
            Console.ReadLine();
            server.Stop();
            return 0;
        }
    }
}
