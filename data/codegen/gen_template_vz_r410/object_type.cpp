/*
 * Template for a generated object or object type class. The constructor copies the model's names,
 * namespace, type definition and write mask into the base fields. CreateChildren then adds the
 * child objects, variables, properties and methods below this node through the address space
 * manager, in that order. Each child gets this node's own id, namespace index and kind as its
 * parent, so SetNodeId must run before CreateChildren. The first child that fails ends the call.
 */
#include "{{FILE_NO_EXTENSION}}.h"

#include "address_space_manager.h"
#include "helper.h"
#include "nodeID.h"

#include "uasdk/Argument_t.h"
#include "uasdk/ArrayUA_t.h"

#include <cstdint>
#include <string>
#include <vector>

{{INCLUDE_FILES}}
using namespace uasdk;
using std::string;

{{CLASS_NAME}}::{{CLASS_NAME}}(AddressSpaceManager* addressSpaceMgr) : ObjectTypeBase(addressSpaceMgr)
{
  // The base constructors leave these names empty; each generated class fills them from its model
  // node.
  m_browseName = "{{BROWSE_NAME}}";
  m_displayName = "{{DISPLAY_NAME}}";
  m_description = "{{DESCRIPTION}}";
  m_fileNoExtension = "{{FILE_NO_EXTENSION}}";
  // Without this line the index stays at the NodeBase default of 0.
  m_modelNamespaceIndex = {{NAMESPACE_INDEX}};
  m_namespaceUri = "{{NAMESPACE_URI}}";
  // This flag decides whether NodeFactory::IsObjectTypeClass reports this class, and so whether
  // UaServer::Initialise makes an instance of it.
  m_isObjectType = {{IS_OBJECT_TYPE}};
  // The type definition is kept as identifier text plus the URI of its namespace, not as a
  // namespace index.
  m_typeDefinitionId = "{{TYPE_DEFINITION_ID}}";
  m_typeDefinitionNamespaceUri = "{{TYPE_DEFINITION_NAMESPACE_URI}}";
  // The generator writes the identifier kind as a number, and the cast turns it into the SDK enum.
  m_typeDefinitionIdType = (NodeIdIdentifierType_t){{TYPE_DEFINITION_ID_KIND}};

  // Each attribute flag of the model's write mask is copied with its own setter, one setter per
  // attribute.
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

// Needs m_addressSpaceMgr to be non-null and the node id to be set.
Status_t {{CLASS_NAME}}::CreateChildren(ChildrenIDMap& childrenIDMap)
{
  // Each Add call writes its result into this status. With no children, the status is returned
  // exactly as it was constructed.
  Status_t status;
  (void)childrenIDMap;
{% for object in OBJECTS %}
  {
    {{object}}(m_addressSpaceMgr->AddObjectNode(childrenIDMap, status, childBrowseName, childFileNoExtension,
                       childSourceId, childSourceNamespaceIndex, (NodeIdIdentifierType_t)childSourceNodeIdType,
                       newChildId.ID, newChildId.NSIndex, newChildId.IDType,
                       childTypeDefId, childTypeDefNamespaceIndex, (NodeIdIdentifierType_t)childTypeDefNodeIdType,
                       childReferenceTypes, m_nodeId, m_namespaceIndex, m_nodeIdType));
    // The call stops at the first object that could not be made or whose status is bad, so later
    // children are never added. Children added before the failure are not removed here.
    if (*local == nullptr || status.IsBad())
      return status;
  }
{% endfor %}{% for variable in VARIABLES %}
  {
    {{variable}}(m_addressSpaceMgr->AddVariableNode(childrenIDMap, status, childBrowseName, childFileNoExtension,
                       childSourceId, childSourceNamespaceIndex, (NodeIdIdentifierType_t)childSourceNodeIdType,
                       newChildId.ID, newChildId.NSIndex, newChildId.IDType,
                       childTypeDefId, childTypeDefNamespaceIndex, (NodeIdIdentifierType_t)childTypeDefNodeIdType,
                       childDataTypeId, childDataTypeNamespaceIndex, (NodeIdIdentifierType_t)childDataTypeNodeIdType,
                       (int32_t)childDataTypeValueRank, childDataTypeArrayDimension,
                       childReferenceTypes, m_nodeId, m_namespaceIndex, m_nodeIdType));
    // Variables follow the same stop rule. They also pass the data type, value rank and array
    // dimensions of the child.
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
    // Properties are added through AddVariableNode just like variables, with the same stop rule.
    if (*local == nullptr || status.IsBad())
      return status;
  }
{% endfor %}{% for method in METHODS %}
  {
    {{method}}
    // The method child stores copies of its input and output argument arrays. If that copy fails,
    // no later method is handled.
    status = (*local)->SetArguments(inputArguments, outputArguments);
    if (status.IsBad())
      return status;
  }
{% endfor %}
  // After the last child succeeds, the status holds the result of that last step.
  return status;
}
