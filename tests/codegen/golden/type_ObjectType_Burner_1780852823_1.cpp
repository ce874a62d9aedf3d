/*
 * Defines the generated object "Burner". The constructor records its names, the project namespace
 * URI, a type definition in the standard namespace and a fully cleared write mask. CreateChildren
 * then adds the single variable child "FlameOn" through the address space manager, referenced from
 * this node, and keeps the result in var_FlameOn_1401726408_1. The status the manager writes is
 * what CreateChildren returns.
 */
#include "type_ObjectType_Burner_1780852823_1.h"

#include "address_space_manager.h"
#include "helper.h"
#include "nodeID.h"

#include "uasdk/Argument_t.h"
#include "uasdk/ArrayUA_t.h"

#include <cstdint>
#include <string>
#include <vector>

#include "type_VariableType_FlameOn_1401726408_1.h"

using namespace uasdk;
using std::string;

ObjectType_Burner_1780852823_1::ObjectType_Burner_1780852823_1(AddressSpaceManager* addressSpaceMgr) : ObjectTypeBase(addressSpaceMgr)
{
  m_browseName = "Burner";
  m_displayName = "Burner";
  m_description = "";
  m_fileNoExtension = "type_ObjectType_Burner_1780852823_1";
  m_modelNamespaceIndex = 1;
  m_namespaceUri = "urn:orvanta:test:codegen";
  // False here marks an instance of a type rather than a type. Its type definition is "58" in the
  // namespace URI below, while CondensingBoiler sets true and points to its own type.
  m_isObjectType = false;
  m_typeDefinitionId = "58";
  m_typeDefinitionNamespaceUri = "http://opcfoundation.org/UA/";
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

ObjectType_Burner_1780852823_1::~ObjectType_Burner_1780852823_1() {}

Status_t ObjectType_Burner_1780852823_1::CreateChildren(ChildrenIDMap& childrenIDMap)
{
  Status_t status;
  (void)childrenIDMap;

  {
    const char *childBrowseName = "FlameOn";
    string childFileNoExtension = "type_VariableType_FlameOn_1401726408_1";
    string childTypeDefId = "63";
    uint32_t childTypeDefNamespaceIndex = 0;
    uint16_t childTypeDefNodeIdType = 0;

    string childDataTypeId = "1";
    uint32_t childDataTypeNamespaceIndex = 0;
    uint16_t childDataTypeNodeIdType = 0;
    // -1 stored in a uint32_t wraps to 4294967295; the (int32_t) cast in the call turns it back
    // into -1.
    uint32_t childDataTypeValueRank = -1;
    string childDataTypeArrayDimension = "";

    string childSourceId = "2011";
    // The index is looked up by URI at run time, so source id "2011" resolves in whichever index
    // the project namespace received when the nodesets were loaded.
    uint32_t childSourceNamespaceIndex = m_addressSpaceMgr->NamespaceIndex("urn:orvanta:test:codegen");
    uint16_t childSourceNodeIdType = 0;
    // The new child's id comes from the map and the address space, not from the source id. Its ID,
    // NSIndex and IDType fields are passed separately below.
    NodeID newChildId = Helper::CreateID(childrenIDMap, m_addressSpaceMgr->GetAddressSpace(),
                                         childSourceId, childSourceNamespaceIndex, (uasdk::NodeIdIdentifierType_t)childSourceNodeIdType);
    const std::vector<NodeID> childReferenceTypes = {NodeID{"47", 0, (uasdk::NodeIdIdentifierType_t)0}};

    // This points to the member, so the check after the assignment reads the value that was just
    // stored.
    VariableType_FlameOn_1401726408_1 **local = &var_FlameOn_1401726408_1;
    // dynamic_cast gives nullptr both when the manager returns null and when it returns a node of
    // another class.
    var_FlameOn_1401726408_1 = dynamic_cast<VariableType_FlameOn_1401726408_1*>(m_addressSpaceMgr->AddVariableNode(childrenIDMap, status, childBrowseName, childFileNoExtension,
                       childSourceId, childSourceNamespaceIndex, (NodeIdIdentifierType_t)childSourceNodeIdType,
                       newChildId.ID, newChildId.NSIndex, newChildId.IDType,
                       childTypeDefId, childTypeDefNamespaceIndex, (NodeIdIdentifierType_t)childTypeDefNodeIdType,
                       childDataTypeId, childDataTypeNamespaceIndex, (NodeIdIdentifierType_t)childDataTypeNodeIdType,
                       (int32_t)childDataTypeValueRank, childDataTypeArrayDimension,
                       childReferenceTypes, m_nodeId, m_namespaceIndex, m_nodeIdType));
    // Stops on a null child or a bad status; status then holds whatever the manager reported.
    if (*local == nullptr || status.IsBad())
      return status;
  }

  return status;
}
