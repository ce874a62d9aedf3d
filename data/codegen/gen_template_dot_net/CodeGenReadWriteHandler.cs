using System;
using Opc.Ua;

namespace CodeGen
{
    // Called for every write of a generated variable; check or take over the written values here.
    public static class CodeGenReadWriteHandler
    {
        public static ServiceResult OnWriteValue(ISystemContext context, NodeState node, ref object value)
        {
            Console.WriteLine("Value written: " + node.BrowseName.Name);
            return ServiceResult.Good;
        }
    }
}
