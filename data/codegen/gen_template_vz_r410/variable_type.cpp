/*
 * Template for a generated variable or variable type class. The constructor copies the model's
 * names, historizing flag, minimum sampling interval, access level, default value and write mask
 * into the VariableTypeBase fields. CreateChildren adds the variable and property children below
 * this node through the address space manager. The node id must be set first, because it is passed
 * as the parent of each child. The first child that fails ends the call.
 */
#include "{{FILE_NO_EXTENSION}}.h"

#include "address_space_manager.h"
#include "helper.h"
#include "nodeID.h"

#include <cstdint>
#include <string>
#include <vector>

{{INCLUDE_FILES}}
using namespace uasdk;
using std::string;

{{CLASS_NAME}}::{{CLASS_NAME}}(AddressSpaceManager* addressSpaceMgr) : VariableTypeBase(addressSpaceMgr)
{
  // The base constructors leave these names empty; each generated class fills them from its model
  // node.
  m_browseName = "{{BROWSE_NAME}}";
  m_displayName = "{{DISPLAY_NAME}}";
  m_description = "{{DESCRIPTION}}";
  m_fileNoExtension = "{{FILE_NO_EXTENSION}}";
  m_modelNamespaceIndex = {{NAMESPACE_INDEX}};
  // The historizing flag and the minimum sampling interval come straight from the model node.
  m_historizing = {{HISTORIZING}};
  m_minimumSamplingInterval = {{MIN_SAMPLING_INTERVAL}};

  // Each access level bit is set on its own: timestamp and status writes, history read and write,
  // and current read and write.
  m_accessLevel.TimestampWrite({{ACCESS_TIMESTAMP_WRITE}});
  m_accessLevel.StatusWrite({{ACCESS_STATUS_WRITE}});
  m_accessLevel.HistoryWrite({{ACCESS_HISTORY_WRITE}});
  m_accessLevel.HistoryRead({{ACCESS_HISTORY_READ}});
  m_accessLevel.CurrentWrite({{ACCESS_CURRENT_WRITE}});
  m_accessLevel.CurrentRead({{ACCESS_CURRENT_READ}});

  // A flag records whether the model gives a default, and the default itself is kept here only as
  // text.
  m_setDefaultValue = {{SET_DEFAULT_VALUE}};
  m_defaultValue = "{{DEFAULT_VALUE_IN_STR}}";

  // Each write-mask flag is copied from the model with its own setter, the same way as for object
  // classes.
  m_writeMask.ValueForVariableType({{WRITE_MASK_VALUE}});
  m_writeMask.WriteMask({{WRITE_MASK_WRITE_MASK}});
  m_writeMask.ValueRank({{WRITE_MASK_VALUE_RANK}});
  m_writeMask.UserWriteMask({{WRITE_MASK_USER_WRITE_MASK}});
  m_writeMask.UserExecutable({{WRITE_MASK_USER_EXECUTABLE}});
  m_writeMask.UserAccessLevel({{WRITE_MASK_USER_ACCESS_LEVEL}});
  m_writeMask.Symmetric({{WRITE_MASK_SYMMETRIC}});
  m_writeMask.NodeId({{WRITE_MASK_NODE_ID}});
  m_writeMask.NodeClass({{WRITE_MASK_NODE_CLASS}});
  m_writeMask.MinimumSamplingInterval({{WRITE_MASK_MIN_SAMPLING}});
  m_writeMask.IsAbstract({{WRITE_MASK_IS_ABSTRACT}});
  m_writeMask.InverseName({{WRITE_MASK_INVERSE_NAME}});
  m_writeMask.Historizing({{WRITE_MASK_HISTORIZING}});
  m_writeMask.Executable({{WRITE_MASK_EXECUTABLE}});
  m_writeMask.EventNotifier({{WRITE_MASK_EVENT_NOTIFIER}});
  m_writeMask.DisplayName({{WRITE_MASK_DISPLAY}});
  m_writeMask.Description({{WRITE_MASK_DESCRIPTION}});
  m_writeMask.DataType({{WRITE_MASK_DATA_TYPE}});
  m_writeMask.ContainsNoLoops({{WRITE_MASK_NO_LOOPS}});
  m_writeMask.BrowseName({{WRITE_MASK_BROWSE_NAME}});
  m_writeMask.ArrayDimensions({{WRITE_MASK_ARRAY_DIMENSION}});
  m_writeMask.AccessLevel({{WRITE_MASK_ACCCESS_LEVEL}});
}

{{CLASS_NAME}}::~{{CLASS_NAME}}() {}

// Variable classes add only variables and properties, never objects or methods.
Status_t {{CLASS_NAME}}::CreateChildren(ChildrenIDMap& childrenIDMap)
{
  // Each Add call writes its result into this status. With no children, the status is returned
  // exactly as it was constructed.
  Status_t status;
  (void)childrenIDMap;
{% for variable in VARIABLES %}
  {
    {{variable}}(m_addressSpaceMgr->AddVariableNode(childrenIDMap, status, childBrowseName, childFileNoExtension,
                       childSourceId, childSourceNamespaceIndex, (NodeIdIdentifierType_t)childSourceNodeIdType,
                       newChildId.ID, newChildId.NSIndex, newChildId.IDType,
                       childTypeDefId, childTypeDefNamespaceIndex, (NodeIdIdentifierType_t)childTypeDefNodeIdType,
                       childDataTypeId, childDataTypeNamespaceIndex, (NodeIdIdentifierType_t)childDataTypeNodeIdType,
                       (int32_t)childDataTypeValueRank, childDataTypeArrayDimension,
                       childReferenceTypes, m_nodeId, m_namespaceIndex, m_nodeIdType));
    // The call stops at the first variable that could not be made or whose status is bad.
    // Variables added before the failure are not removed here.
    if (*local == nullptr || status.IsBad())
      return status;
  }
{% endfor %}{% for property in PROPERTIES %}
  {
    {{property}}(m_addressSpaceMgr->AddVariableNode(childrenIDMap, status, childBrowseName, childFileNoExtension,
                       childSourceId, childSourceNamespaceIndex, (NodeIdIdentifierType_t)childSourceNodeIdType,
                       newChildId.ID, newChildId.NSIndex, newChildId.IDType,
                       childTypeDefId, childTypeDefNamespaceIndex, (NodeIdIdentifierType_t)childTypeDefNodeIdType,
                       childDataTypeId, childDataTypeNamespaceIndex, (NodeIdIdentifierType_t)childDataTypeNodeIdType,
                       (int32_t)childDataTypeValueRank, childDataTypeArrayDimension,
                       childReferenceTypes, m_nodeId, m_namespaceIndex, m_nodeIdType));
    // Properties follow the same stop rule as variables.
    if (*local == nullptr || status.IsBad())
      return status;
  }
{% endfor %}
  // After the last child succeeds, the status holds the result of that last add.
  return status;
}
