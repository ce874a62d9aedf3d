/*
 * Maps the project's generated class names to new instances and answers questions about them.
 * Create compares the name against each of nine generated classes and allocates the match.
 * ObjectClassNames lists the three object classes. IsObjectTypeClass builds a throwaway instance
 * through Create and asks it whether it is an object type.
 */
#include "node_factory.h"

#include "headers.h"

#include <memory>

// The caller owns the returned object; an unknown name returns nullptr.
NodeBase* NodeFactory::Create(const std::string& className, AddressSpaceManager* addressSpaceMgr)
{
  if (className == "ObjectType_Boiler_1219256932_1")
    return new ObjectType_Boiler_1219256932_1(addressSpaceMgr);
  if (className == "ObjectType_Burner_1780852823_1")
    return new ObjectType_Burner_1780852823_1(addressSpaceMgr);
  if (className == "ObjectType_CondensingBoiler_43362627_1")
    return new ObjectType_CondensingBoiler_43362627_1(addressSpaceMgr);
  if (className == "VariableType_FlameOn_1401726408_1")
    return new VariableType_FlameOn_1401726408_1(addressSpaceMgr);
  if (className == "VariableType_Temperature_1135208273_1")
    return new VariableType_Temperature_1135208273_1(addressSpaceMgr);
  if (className == "VariableType_Setpoint_949642749_1")
    return new VariableType_Setpoint_949642749_1(addressSpaceMgr);
  if (className == "VariableType_FlueGasTemperature_2014759264_1")
    return new VariableType_FlueGasTemperature_2014759264_1(addressSpaceMgr);
  if (className == "VariableType_Temperature_54286980_1")
    return new VariableType_Temperature_54286980_1(addressSpaceMgr);
  if (className == "MethodType_Start_872182556_1")
    return new MethodType_Start_872182556_1(addressSpaceMgr);
  // A project without classes uses neither.
  (void)className;
  (void)addressSpaceMgr;
  return nullptr;
}

// Lists the same three ObjectType names that Create accepts, in the same order.
std::vector<std::string> NodeFactory::ObjectClassNames()
{
  std::vector<std::string> names;
  names.push_back("ObjectType_Boiler_1219256932_1");
  names.push_back("ObjectType_Burner_1780852823_1");
  names.push_back("ObjectType_CondensingBoiler_43362627_1");
  return names;
}

std::string NodeFactory::ProjectNamespaceUri() { return "urn:orvanta:test:codegen"; }

bool NodeFactory::IsObjectTypeClass(const std::string& className)
{
  // The instance is built with no address space manager and is deleted by unique_ptr on return.
  const std::unique_ptr<NodeBase> node(Create(className, nullptr));
  const ObjectTypeBase* object = dynamic_cast<const ObjectTypeBase*>(node.get());
  // Returns false for an unknown name, a variable or method class, or an object class whose
  // IsObjectType() is false.
  return object != nullptr && object->IsObjectType();
}
