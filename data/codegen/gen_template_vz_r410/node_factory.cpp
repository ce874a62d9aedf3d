/*
 * Turns a class name into a new object of the matching generated class, with one string comparison
 * per generated object, variable and method class, tried in that order. It also lists the object
 * class names and tells whether a name belongs to an object type's class.
 */
#include "node_factory.h"

#include "headers.h"

#include <memory>

NodeBase* NodeFactory::Create(const std::string& className, AddressSpaceManager* addressSpaceMgr)
{
{% for name in OBJECTS %}  if (className == "{{ name }}")
    return new {{ name }}(addressSpaceMgr);
{% endfor %}{% for name in VARIABLES %}  if (className == "{{ name }}")
    return new {{ name }}(addressSpaceMgr);
{% endfor %}{% for name in METHODS %}  if (className == "{{ name }}")
    return new {{ name }}(addressSpaceMgr);
{% endfor %}  // A project without classes uses neither.
  (void)className;
  (void)addressSpaceMgr;
  // A name that matches no generated class ends here, and the caller gets null.
  return nullptr;
}

std::vector<std::string> NodeFactory::ObjectClassNames()
{
  std::vector<std::string> names;
{% for name in OBJECTS %}  names.push_back("{{ name }}");
{% endfor %}  return names;
}

std::string NodeFactory::ProjectNamespaceUri() { return "{{PROJECT_NAMESPACE_URI}}"; }

bool NodeFactory::IsObjectTypeClass(const std::string& className)
{
  // This builds a throwaway object with no address space manager, and unique_ptr deletes it on
  // return. An unknown name or a class that is not derived from ObjectTypeBase gives false.
  const std::unique_ptr<NodeBase> node(Create(className, nullptr));
  const ObjectTypeBase* object = dynamic_cast<const ObjectTypeBase*>(node.get());
  return object != nullptr && object->IsObjectType();
}
