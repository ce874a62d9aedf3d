using System;
using System.Collections.Generic;
using Opc.Ua;

namespace CodeGen
{
    // Called for every method call of a generated method; put the behaviour of the methods here. Until
    // then every call answers BadNotImplemented, so that a client does not take it for done.
    public static class CodeGenMethodHandler
    {
        public static ServiceResult OnCall(ISystemContext context, MethodState method, IList<object> inputArguments,
                                           IList<object> outputArguments)
        {
            Console.WriteLine("Method called: " + method.BrowseName.Name);
            return new ServiceResult(StatusCodes.BadNotImplemented);
        }
    }
}
