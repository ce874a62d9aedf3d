#pragma once

#include "uasdk/NodeId_t.h"

#include <cstdint>
#include <string>
#include <vector>

namespace uasdk {

class IAddressSpace_t;

// A role and its permission bits as a <Model> grants them; the role id in address-space indexes.
struct ModelRolePermission_t
{
  NodeId_t roleId;
  uint32_t permissions = 0;

  bool operator==(const ModelRolePermission_t& o) const { return roleId == o.roleId && permissions == o.permissions; }
};

// What a nodeset file's <Models> element says of one information model: every attribute as the
// file writes it (empty when absent).
struct RequiredModelInfo_t
{
  std::string modelUri;
  std::string version;
  std::string publicationDate;
  std::string modelVersion;
  std::string xmlSchemaUri;
  std::string accessRestrictions;

  bool operator==(const RequiredModelInfo_t& o) const
  {
    return modelUri == o.modelUri && version == o.version && publicationDate == o.publicationDate &&
           modelVersion == o.modelVersion && xmlSchemaUri == o.xmlSchemaUri &&
           accessRestrictions == o.accessRestrictions;
  }
};

struct ModelInfo_t
{
  std::string modelUri;
  std::string version;
  std::string publicationDate;
  std::string modelVersion;
  std::string xmlSchemaUri;
  std::string accessRestrictions;
  std::vector<ModelRolePermission_t> rolePermissions;
  bool hasRolePermissions = false; // a <RolePermissions> element, even an empty one
  std::vector<RequiredModelInfo_t> requiredModels;

  bool operator==(const ModelInfo_t& o) const
  {
    return modelUri == o.modelUri && version == o.version && publicationDate == o.publicationDate &&
           modelVersion == o.modelVersion && xmlSchemaUri == o.xmlSchemaUri &&
           accessRestrictions == o.accessRestrictions && rolePermissions == o.rolePermissions &&
           hasRolePermissions == o.hasRolePermissions && requiredModels == o.requiredModels;
  }
};

// What the file that brought the nodes of a namespace says besides its nodes: the URIs of its
// <Model> entries in file order (none for a file without <Models>), and its file-level
// <Extensions> content (its <Extension> elements, each as XML text that stands alone, where
// unprefixed names without a declaration are in the UANodeSet namespace).
struct NodesetOrigin_t
{
  std::vector<std::string> modelUris;
  std::string extensions;

  bool operator==(const NodesetOrigin_t& o) const { return modelUris == o.modelUris && extensions == o.extensions; }
};

} // namespace uasdk
