using System;
using System.Collections.Generic;

namespace CodeGen
{
    // Makes the generated class of a name.
    public static class CodeGenNodeFactory
    {
        // The classes of the project's object types, each with the type's browse name; the server makes
        // one instance of each type, named as the type.
        public static readonly string[][] ObjectTypes =
        {
{% for type in OBJECT_TYPES %}            {{type}},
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
