// Makes the object of a generated class from its class name.
#pragma once

#include <string>
#include <vector>

class AddressSpaceManager;
class NodeBase;

class NodeFactory
{
public:
  // A new object of the class, owned by the caller; null for a name no generated class has.
  static NodeBase* Create(const std::string& className, AddressSpaceManager* addressSpaceMgr);
  // The names of the generated object classes (of object types and of objects below them).
  static std::vector<std::string> ObjectClassNames();
  // The URI of the project's own namespace, in which the server makes every node.
  static std::string ProjectNamespaceUri();
  // True when the class is an object type's (the server makes instances of these).
  static bool IsObjectTypeClass(const std::string& className);
};
