using System;
using Opc.Ua;
using Opc.Ua.Configuration;

namespace CodeGen
{
    public static class CodeGenMain
    {
        // Loads the settings beside the program, makes sure the server has its certificate, starts
        // the server and runs it until Enter is pressed (or the input ends).
        public static int Main(string[] args)
        {
            try
            {
                ApplicationInstance application = new ApplicationInstance();
                application.ApplicationName = CodeGenServerConfiguration.ApplicationName;
                application.ApplicationType = ApplicationType.Server;
                application.ConfigSectionName = CodeGenServerConfiguration.ConfigSectionName;
                application.LoadApplicationConfiguration(
                    CodeGenServerConfiguration.PathOf(CodeGenServerConfiguration.ConfigFile), false).Wait();
                if (!application.CheckApplicationInstanceCertificate(false, 0).Result)
                {
                    Console.Error.WriteLine("The server has no application instance certificate.");
                    return 1;
                }
                CodeGenServer server = new CodeGenServer();
                application.Start(server).Wait();
                Console.WriteLine("Server started. Press Enter to stop.");
                Console.ReadLine();
                application.Stop();
                return 0;
            }
            catch (Exception e)
            {
                Console.Error.WriteLine("The server stopped: " + e);
                return 1;
            }
        }
    }
}
