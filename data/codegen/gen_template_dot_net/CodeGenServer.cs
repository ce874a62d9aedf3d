using System;
using System.Collections.Generic;
using Opc.Ua;
using Opc.Ua.Server;

namespace CodeGen
{
    // The server: the standard server with the node manager of the generated classes.
    public class CodeGenServer : StandardServer
    {
        protected override MasterNodeManager CreateMasterNodeManager(IServerInternal server,
                                                                     ApplicationConfiguration configuration)
        {
            List<INodeManager> nodeManagers = new List<INodeManager>();
            nodeManagers.Add(new CodeGenNodeManager(server, configuration));
            return new MasterNodeManager(server, configuration, null, nodeManagers.ToArray());
        }
    }
}
