using System;
using System.Collections.Generic;

namespace CodeGen
{
    // Makes the generated class of a name.
    public static class CodeGenNodeFactory
    {
        // The generated object classes; the server makes one object of each.
        public static readonly string[] ObjectClassNames =
        {
{% for object in OBJECTS %}            "{{object}}",
{% endfor %}        };

        public static CodeGenNodeBase Create(string className, CodeGenNodeManager addressSpaceMgr)
        {
            switch (className)
            {
{% for object in OBJECTS %}            case "{{object}}": return new {{object}}(addressSpaceMgr);
{% endfor %}{% for variable in VARIABLES %}            case "{{variable}}": return new {{variable}}(addressSpaceMgr);
{% endfor %}{% for method in METHODS %}            case "{{method}}": return new {{method}}(addressSpaceMgr);
{% endfor %}            default: return null;
            }
        }
    }
}
