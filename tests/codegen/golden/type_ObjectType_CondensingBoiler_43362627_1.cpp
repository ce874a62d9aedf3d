/*
 * Defines the generated object type "CondensingBoiler" and builds its children. The constructor
 * marks it as an object type whose type definition "3001" lies in the project's own namespace.
 * CreateChildren adds five children in a fixed order, each through the address space manager with
 * this node as parent: the Burner object, the FlueGasTemperature, Temperature and Setpoint
 * variables, and the Start method. One status object runs through all the steps, and the first
 * null child or bad status returns at once without removing children added before it. For Start,
 * CreateChildren also builds and attaches two input arguments and one output argument.
 */
#include "type_ObjectType_CondensingBoiler_43362627_1.h"

#include "address_space_manager.h"
#include "helper.h"
#include "nodeID.h"

#include "uasdk/Argument_t.h"
#include "uasdk/ArrayUA_t.h"

#include <cstdint>
#include <string>
#include <vector>

#include "type_ObjectType_Burner_1780852823_1.h"
#include "type_VariableType_FlueGasTemperature_2014759264_1.h"
#include "type_VariableType_Temperature_54286980_1.h"
#include "type_VariableType_Setpoint_949642749_1.h"
#include "type_MethodType_Start_872182556_1.h"

using namespace uasdk;
using std::string;

ObjectType_CondensingBoiler_43362627_1::ObjectType_CondensingBoiler_43362627_1(AddressSpaceManager* addressSpaceMgr) : ObjectTypeBase(addressSpaceMgr)
{
  m_browseName = "CondensingBoiler";
  m_displayName = "CondensingBoiler";
  m_description = "";
  m_fileNoExtension = "type_ObjectType_CondensingBoiler_43362627_1";
  m_modelNamespaceIndex = 1;
  m_namespaceUri = "urn:orvanta:test:codegen";
  // True here, unlike Burner; the type definition namespace URI is the same as m_namespaceUri.
  m_isObjectType = true;
  m_typeDefinitionId = "3001";
  m_typeDefinitionNamespaceUri = "urn:orvanta:test:codegen";
  m_typeDefinitionIdType = (NodeIdIdentifierType_t)0;

  m_writeMask.ValueForVariableType(false);
  m_writeMask.WriteMask(false);
  m_writeMask.ValueRank(false);
  m_writeMask.UserWriteMask(false);
  m_writeMask.UserExecutable(false);
  m_writeMask.UserAccessLevel(false);
  m_writeMask.Symmetric(false);
  m_writeMask.NodeId(false);
  m_writeMask.NodeClass(false);
  m_writeMask.MinimumSamplingInterval(false);
  m_writeMask.IsAbstract(false);
  m_writeMask.InverseName(false);
  m_writeMask.Historizing(false);
  m_writeMask.Executable(false);
  m_writeMask.EventNotifier(false);
  m_writeMask.DisplayName(false);
  m_writeMask.Description(false);
  m_writeMask.DataType(false);
  m_writeMask.ContainsNoLoops(false);
  m_writeMask.BrowseName(false);
  m_writeMask.ArrayDimensions(false);
  m_writeMask.AccessLevel(false);
}

ObjectType_CondensingBoiler_43362627_1::~ObjectType_CondensingBoiler_43362627_1() {}

Status_t ObjectType_CondensingBoiler_43362627_1::CreateChildren(ChildrenIDMap& childrenIDMap)
{
  // Every manager call below writes into this one status, and each block checks it before the next
  // child is attempted.
  Status_t status;
  (void)childrenIDMap;

  {
    // An object child carries no data type, value rank or array dimension, unlike the variable
    // blocks. Its type definition "58" matches the one the Burner class sets for itself.
    const char *childBrowseName = "Burner";
    string childFileNoExtension = "type_ObjectType_Burner_1780852823_1";
    string childSourceId = "2001";
    uint32_t childSourceNamespaceIndex = m_addressSpaceMgr->NamespaceIndex("urn:orvanta:test:codegen");
    // This block and the Setpoint type definition use uint32_t for id types where the others use
    // uint16_t. Each is cast to NodeIdIdentifierType_t at the call, so the value 0 arrives the
    // same.
    uint32_t childSourceNodeIdType = 0;
    // Each child's new id is made before its node is added, from source ids that differ per child:
    // 2001, 3003, 3002, 2003 and 2004.
    NodeID newChildId = Helper::CreateID(childrenIDMap, m_addressSpaceMgr->GetAddressSpace(),
                                         childSourceId, childSourceNamespaceIndex, (uasdk::NodeIdIdentifierType_t)childSourceNodeIdType);

    string childTypeDefId = "58";
    uint32_t childTypeDefNamespaceIndex = 0;
    uint32_t childTypeDefNodeIdType = 0;
    const std::vector<NodeID> childReferenceTypes = {NodeID{"47", 0, (uasdk::NodeIdIdentifierType_t)0}};

    // This is kept as a pointer to the member, so the check below reads the value just assigned.
    ObjectType_Burner_1780852823_1 **local = &obj_Burner_1780852823_1;
    // dynamic_cast turns a missing node, or one of another class, into nullptr.
    obj_Burner_1780852823_1 = dynamic_cast<ObjectType_Burner_1780852823_1*>(m_addressSpaceMgr->AddObjectNode(childrenIDMap, status, childBrowseName, childFileNoExtension,
                       childSourceId, childSourceNamespaceIndex, (NodeIdIdentifierType_t)childSourceNodeIdType,
                       newChildId.ID, newChildId.NSIndex, newChildId.IDType,
                       childTypeDefId, childTypeDefNamespaceIndex, (NodeIdIdentifierType_t)childTypeDefNodeIdType,
                       childReferenceTypes, m_nodeId, m_namespaceIndex, m_nodeIdType));
    // A failed first child returns here, so none of the four later children is created.
    if (*local == nullptr || status.IsBad())
      return status;
  }

  {
    // This is a scalar variable: data type "11", value rank -1 and no array dimensions.
    const char *childBrowseName = "FlueGasTemperature";
    string childFileNoExtension = "type_VariableType_FlueGasTemperature_2014759264_1";
    string childTypeDefId = "63";
    uint32_t childTypeDefNamespaceIndex = 0;
    uint16_t childTypeDefNodeIdType = 0;

    string childDataTypeId = "11";
    uint32_t childDataTypeNamespaceIndex = 0;
    uint16_t childDataTypeNodeIdType = 0;
    // -1 wraps to 4294967295 in a uint32_t; the (int32_t) cast in the call restores -1.
    uint32_t childDataTypeValueRank = -1;
    string childDataTypeArrayDimension = "";

    string childSourceId = "3003";
    // The index is looked up by URI for each child, so the project namespace may have any index at
    // run time.
    uint32_t childSourceNamespaceIndex = m_addressSpaceMgr->NamespaceIndex("urn:orvanta:test:codegen");
    uint16_t childSourceNodeIdType = 0;
    NodeID newChildId = Helper::CreateID(childrenIDMap, m_addressSpaceMgr->GetAddressSpace(),
                                         childSourceId, childSourceNamespaceIndex, (uasdk::NodeIdIdentifierType_t)childSourceNodeIdType);
    const std::vector<NodeID> childReferenceTypes = {NodeID{"47", 0, (uasdk::NodeIdIdentifierType_t)0}};

    VariableType_FlueGasTemperature_2014759264_1 **local = &var_FlueGasTemperature_2014759264_1;
    var_FlueGasTemperature_2014759264_1 = dynamic_cast<VariableType_FlueGasTemperature_2014759264_1*>(m_addressSpaceMgr->AddVariableNode(childrenIDMap, status, childBrowseName, childFileNoExtension,
                       childSourceId, childSourceNamespaceIndex, (NodeIdIdentifierType_t)childSourceNodeIdType,
                       newChildId.ID, newChildId.NSIndex, newChildId.IDType,
                       childTypeDefId, childTypeDefNamespaceIndex, (NodeIdIdentifierType_t)childTypeDefNodeIdType,
                       childDataTypeId, childDataTypeNamespaceIndex, (NodeIdIdentifierType_t)childDataTypeNodeIdType,
                       (int32_t)childDataTypeValueRank, childDataTypeArrayDimension,
                       childReferenceTypes, m_nodeId, m_namespaceIndex, m_nodeIdType));
    if (*local == nullptr || status.IsBad())
      return status;
  }

  {
    // This Temperature uses the class with suffix 54286980, not the
    // VariableType_Temperature_1135208273_1 that the Boiler header declares; the two share only
    // the browse name.
    const char *childBrowseName = "Temperature";
    string childFileNoExtension = "type_VariableType_Temperature_54286980_1";
    string childTypeDefId = "63";
    uint32_t childTypeDefNamespaceIndex = 0;
    uint16_t childTypeDefNodeIdType = 0;

    string childDataTypeId = "11";
    uint32_t childDataTypeNamespaceIndex = 0;
    uint16_t childDataTypeNodeIdType = 0;
    uint32_t childDataTypeValueRank = -1;
    string childDataTypeArrayDimension = "";

    string childSourceId = "3002";
    uint32_t childSourceNamespaceIndex = m_addressSpaceMgr->NamespaceIndex("urn:orvanta:test:codegen");
    uint16_t childSourceNodeIdType = 0;
    NodeID newChildId = Helper::CreateID(childrenIDMap, m_addressSpaceMgr->GetAddressSpace(),
                                         childSourceId, childSourceNamespaceIndex, (uasdk::NodeIdIdentifierType_t)childSourceNodeIdType);
    const std::vector<NodeID> childReferenceTypes = {NodeID{"47", 0, (uasdk::NodeIdIdentifierType_t)0}};

    VariableType_Temperature_54286980_1 **local = &var_Temperature_54286980_1;
    var_Temperature_54286980_1 = dynamic_cast<VariableType_Temperature_54286980_1*>(m_addressSpaceMgr->AddVariableNode(childrenIDMap, status, childBrowseName, childFileNoExtension,
                       childSourceId, childSourceNamespaceIndex, (NodeIdIdentifierType_t)childSourceNodeIdType,
                       newChildId.ID, newChildId.NSIndex, newChildId.IDType,
                       childTypeDefId, childTypeDefNamespaceIndex, (NodeIdIdentifierType_t)childTypeDefNodeIdType,
                       childDataTypeId, childDataTypeNamespaceIndex, (NodeIdIdentifierType_t)childDataTypeNodeIdType,
                       (int32_t)childDataTypeValueRank, childDataTypeArrayDimension,
                       childReferenceTypes, m_nodeId, m_namespaceIndex, m_nodeIdType));
    if (*local == nullptr || status.IsBad())
      return status;
  }

  {
    // Setpoint differs from the other variables: type definition "68" instead of "63", value rank
    // 1 with array dimension "3", and reference type "46" instead of "47".
    const char *childBrowseName = "Setpoint";
    string childFileNoExtension = "type_VariableType_Setpoint_949642749_1";
    string childTypeDefId = "68";
    uint32_t childTypeDefNamespaceIndex = 0;
    uint32_t childTypeDefNodeIdType = 0;

    string childDataTypeId = "11";
    uint32_t childDataTypeNamespaceIndex = 0;
    uint16_t childDataTypeNodeIdType = 0;
    // Value rank 1 passes through the uint32_t and the int32_t cast unchanged.
    uint32_t childDataTypeValueRank = 1;
    string childDataTypeArrayDimension = "3";

    string childSourceId = "2003";
    uint32_t childSourceNamespaceIndex = m_addressSpaceMgr->NamespaceIndex("urn:orvanta:test:codegen");
    uint16_t childSourceNodeIdType = 0;
    NodeID newChildId = Helper::CreateID(childrenIDMap, m_addressSpaceMgr->GetAddressSpace(),
                                         childSourceId, childSourceNamespaceIndex, (uasdk::NodeIdIdentifierType_t)childSourceNodeIdType);
    const std::vector<NodeID> childReferenceTypes = {NodeID{"46", 0, (uasdk::NodeIdIdentifierType_t)0}};

    VariableType_Setpoint_949642749_1 **local = &var_Setpoint_949642749_1;
    var_Setpoint_949642749_1 = dynamic_cast<VariableType_Setpoint_949642749_1*>(m_addressSpaceMgr->AddVariableNode(childrenIDMap, status, childBrowseName, childFileNoExtension,
                       childSourceId, childSourceNamespaceIndex, (NodeIdIdentifierType_t)childSourceNodeIdType,
                       newChildId.ID, newChildId.NSIndex, newChildId.IDType,
                       childTypeDefId, childTypeDefNamespaceIndex, (NodeIdIdentifierType_t)childTypeDefNodeIdType,
                       childDataTypeId, childDataTypeNamespaceIndex, (NodeIdIdentifierType_t)childDataTypeNodeIdType,
                       (int32_t)childDataTypeValueRank, childDataTypeArrayDimension,
                       childReferenceTypes, m_nodeId, m_namespaceIndex, m_nodeIdType));
    if (*local == nullptr || status.IsBad())
      return status;
  }

  {
    // A method child has neither a type definition nor a data type, and AddMethodNode takes fewer
    // arguments than AddVariableNode.
    const char *childBrowseName = "Start";
    string childFileNoExtension = "type_MethodType_Start_872182556_1";
    string childSourceId = "2004";
    uint32_t childSourceNamespaceIndex = m_addressSpaceMgr->NamespaceIndex("urn:orvanta:test:codegen");
    uint16_t childSourceNodeIdType = 0;
    NodeID newChildId = Helper::CreateID(childrenIDMap, m_addressSpaceMgr->GetAddressSpace(),
                                         childSourceId, childSourceNamespaceIndex, (uasdk::NodeIdIdentifierType_t)childSourceNodeIdType);
    const std::vector<NodeID> childReferenceTypes = {NodeID{"47", 0, (uasdk::NodeIdIdentifierType_t)0}};

    MethodType_Start_872182556_1 **local = &method_Start_872182556_1;
    method_Start_872182556_1 = dynamic_cast<MethodType_Start_872182556_1*>
                         (m_addressSpaceMgr->AddMethodNode(childrenIDMap, status, childBrowseName, childFileNoExtension,
                          childSourceId, childSourceNamespaceIndex, (uasdk::NodeIdIdentifierType_t)childSourceNodeIdType,
                          newChildId.ID, newChildId.NSIndex, newChildId.IDType,
                          childReferenceTypes, m_nodeId, m_namespaceIndex, m_nodeIdType));
    // The arguments are built only after this check, since every call below goes through *local,
    // the method node just added.
    if (*local == nullptr || status.IsBad())
      return status;
    ArrayUA_t<Argument_t> inputArguments;
    // Initialise sizes the input array for the two CreateMethodArgument calls that follow.
    int inputArgsSize = 2;
    status = inputArguments.Initialise(inputArgsSize);
    if (status.IsBad())
      return status;
    // Power has data type "11", scalar rank -1 and no array dimensions. Its last argument is 0,
    // and Ramp's is 1.
    status = (*local)->CreateMethodArgument(inputArguments, "Power", "11", 0, (uasdk::NodeIdIdentifierType_t)0, -1, "", 0);
    if (status.IsBad())
      return status;
    // Ramp has data type "1", value rank 1 and an empty array dimension string.
    status = (*local)->CreateMethodArgument(inputArguments, "Ramp", "1", 0, (uasdk::NodeIdIdentifierType_t)0, 1, "", 1);
    if (status.IsBad())
      return status;

    // The outputs follow the same pattern in their own array, sized 1 for the single "Started"
    // argument, whose last argument starts again at 0.
    ArrayUA_t<Argument_t> outputArguments;
    int outputArgsSize = 1;
    status = outputArguments.Initialise(outputArgsSize);
    if (status.IsBad())
      return status;
    status = (*local)->CreateMethodArgument(outputArguments, "Started", "1", 0, (uasdk::NodeIdIdentifierType_t)0, -1, "", 0);
    if (status.IsBad())
      return status;

    // Both arrays are attached only once all three arguments were created; any earlier failure
    // returns without calling SetArguments.
    status = (*local)->SetArguments(inputArguments, outputArguments);
    if (status.IsBad())
      return status;
  }

  // This line is reached only when all five children were added, and status holds the result from
  // SetArguments.
  return status;
}
