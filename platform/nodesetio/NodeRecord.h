#pragma once

#include "nodesetio/ReusedList.h"
#include "xml/XmlNode.h"

#include "uasdk/NodeClass_t.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

namespace uasdk {
namespace nodesetimport {

// The attributes of a node element that the import reads.
enum NodeAttribute_t : uint8_t
{
  AT_NODE_ID,
  AT_BROWSE_NAME,
  AT_WRITE_MASK,
  AT_USER_WRITE_MASK,
  AT_SYMBOLIC_NAME,
  AT_ACCESS_RESTRICTIONS,
  AT_HAS_NO_PERMISSIONS,
  AT_DESIGN_TOOL_ONLY,
  AT_RELEASE_STATUS,
  AT_EVENT_NOTIFIER,
  AT_PARENT_NODE_ID,
  AT_DATA_TYPE,
  AT_VALUE_RANK,
  AT_ARRAY_DIMENSIONS,
  AT_ACCESS_LEVEL,
  AT_USER_ACCESS_LEVEL,
  AT_MINIMUM_SAMPLING_INTERVAL,
  AT_HISTORIZING,
  AT_EXECUTABLE,
  AT_USER_EXECUTABLE,
  AT_METHOD_DECLARATION_ID,
  AT_IS_ABSTRACT,
  AT_SYMMETRIC,
  AT_PURPOSE,
  AT_CONTAINS_NO_LOOPS,
  AT_COUNT
};

inline constexpr const char* kNodeAttributeNames[AT_COUNT] = {"NodeId",
                                                              "BrowseName",
                                                              "WriteMask",
                                                              "UserWriteMask",
                                                              "SymbolicName",
                                                              "AccessRestrictions",
                                                              "HasNoPermissions",
                                                              "DesignToolOnly",
                                                              "ReleaseStatus",
                                                              "EventNotifier",
                                                              "ParentNodeId",
                                                              "DataType",
                                                              "ValueRank",
                                                              "ArrayDimensions",
                                                              "AccessLevel",
                                                              "UserAccessLevel",
                                                              "MinimumSamplingInterval",
                                                              "Historizing",
                                                              "Executable",
                                                              "UserExecutable",
                                                              "MethodDeclarationId",
                                                              "IsAbstract",
                                                              "Symmetric",
                                                              "Purpose",
                                                              "ContainsNoLoops"};

// One node element of the file with what the import takes from its content; gathered from the
// parser's events, with only <Value> and <Definition> built as trees. One record serves every
// node of a file in turn: its lists keep their storage from one node to the next.
struct NodeRecord
{
  // A DisplayName, Description or InverseName of a node.
  struct Text
  {
    std::string locale;
    std::string text;
  };

  struct Reference
  {
    std::string referenceType;
    std::string isForward;
    bool hasReferenceType = false;
    bool hasIsForward = false;
    std::string text;
    unsigned long line = 0;
    unsigned long column = 0;

    const std::string* Attribute(const char* name) const
    {
      if (std::strcmp(name, "ReferenceType") == 0)
      {
        return hasReferenceType ? &referenceType : nullptr;
      }
      if (std::strcmp(name, "IsForward") == 0)
      {
        return hasIsForward ? &isForward : nullptr;
      }
      return nullptr;
    }
  };

  // A child of <RolePermissions>.
  struct Permission
  {
    std::string permissions;
    bool hasPermissions = false;
    std::string text;
    unsigned long line = 0;
    unsigned long column = 0;

    const std::string* Attribute(const char* name) const
    {
      return hasPermissions && std::strcmp(name, "Permissions") == 0 ? &permissions : nullptr;
    }
  };

  std::string localName;
  NodeClass_t nodeClass = OPCUA_NODECLASS_UNSPECIFIED;
  unsigned long line = 0;
  unsigned long column = 0;
  std::string values[AT_COUNT];
  bool present[AT_COUNT] = {};

  ReusedList<Text> displayNames;
  ReusedList<Text> descriptions;
  ReusedList<Text> inverseNames;
  ReusedList<std::string> categories;
  std::string documentation;
  bool hasDocumentation = false;
  ReusedList<ReusedList<Permission>> rolePermissions; // one list per <RolePermissions>
  bool hasReferences = false;                         // only the first <References> counts
  ReusedList<Reference> references;
  std::unique_ptr<orvaxml::XmlNode> value;      // the first <Value>
  std::unique_ptr<orvaxml::XmlNode> definition; // the first <Definition>
  bool hasValue = false;
  bool hasDefinition = false;
  std::string extensions; // the elements inside <Extensions>, as kept XML
  std::string classXml;   // <Translation> or <ArgumentDescription> elements, as kept XML

  void Reset()
  {
    std::fill(std::begin(present), std::end(present), false);
    displayNames.Clear();
    descriptions.Clear();
    inverseNames.Clear();
    categories.Clear();
    hasDocumentation = false;
    rolePermissions.Clear();
    hasReferences = false;
    references.Clear();
    value.reset();
    definition.reset();
    hasValue = false;
    hasDefinition = false;
    extensions.clear();
    classXml.clear();
  }

  const std::string* Attribute(NodeAttribute_t a) const { return present[a] ? &values[a] : nullptr; }
};

} // namespace nodesetimport
} // namespace uasdk
