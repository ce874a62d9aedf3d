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
  // The names of the generated object classes.
  static std::vector<std::string> ObjectClassNames();
};
