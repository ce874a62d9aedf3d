using System;
using System.Collections.Generic;

namespace CodeGen
{
    // The namespaces of the project, in the order of the model's namespace table.
    public static class CodeGenGlobal
    {
        public static readonly List<string> NamespaceUris = new List<string>(){"urn:orvanta:test:codegen"};
    }
}
