/*
 * One role permission entry, made of a role NodeId and permission bits, together with the
 * structure name and data type id that identify it, equality on both fields, and Clone by copy.
 */
#pragma once

#include "uasdk/NodeId_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"
#include "uasdk/Structure_t.h"

#include <cstdint>

namespace uasdk {

// One entry of a node's RolePermissions: a role and its permission bits.
class RolePermissionType_t : public Structure_t
{
public:
  const NodeId_t& RoleId() const { return m_roleId; }
  void RoleId(const NodeId_t& id) { m_roleId = id; }
  uint32_t Permissions() const { return m_permissions; }
  void Permissions(uint32_t bits) { m_permissions = bits; }

  const char* StructureName() const override { return "RolePermissionType"; }
  IntrusivePtr_t<const NodeId_t> GetDataTypeId(Status_t& result) const override
  {
    result = OpcUa_Good;
    // Each call makes a new handle, in namespace 0.
    return IntrusivePtr_t<const NodeId_t>(new NodeIdNumeric_t(0, OpcUaId_RolePermissionType));
  }
  bool IsEqual(const BaseDataType_t& other) const override
  {
    auto p = dynamic_cast<const RolePermissionType_t*>(&other);
    // Both the role id and every permission bit must match.
    return p && p->m_roleId == m_roleId && p->m_permissions == m_permissions;
  }
  IntrusivePtr_t<BaseDataType_t> Clone() const override
  {
    return IntrusivePtr_t<BaseDataType_t>(new RolePermissionType_t(*this));
  }

private:
  NodeId_t m_roleId;
  uint32_t m_permissions = 0;
};

} // namespace uasdk
