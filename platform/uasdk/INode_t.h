#pragma once

#include "uasdk/ArrayUA_t.h"
#include "uasdk/ILocalizableText_t.h"
#include "uasdk/IRefCount_t.h"
#include "uasdk/IReference_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/NodeClass_t.h"
#include "uasdk/NodeId_t.h"
#include "uasdk/QualifiedName_t.h"
#include "uasdk/RolePermissionType_t.h"
#include "uasdk/Status_t.h"
#include "uasdk/String_t.h"
#include "uasdk/WriteMask_t.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace uasdk {

// Release status of a node in a UANodeSet file.
enum class ReleaseStatus_t : int32_t
{
  Released = 0,
  Draft = 1,
  Deprecated = 2,
};

// Attributes and references common to the nodes of every node class. Besides the
// attributes of OPC UA Part 3 a node keeps what a UANodeSet file says of it
// (SymbolicName, Documentation, Category, ReleaseStatus, ...), so that it can be
// written back.
class INode_t : public IRefCount_t
{
public:
  virtual IntrusivePtr_t<const NodeId_t> NodeId() const = 0;
  virtual NodeClass_t NodeClass() const = 0;

  virtual IntrusivePtr_t<const QualifiedName_t> BrowseName() const = 0;
  virtual Status_t BrowseName(const IntrusivePtr_t<const QualifiedName_t>& name) = 0;
  // Unset when the node has none.
  virtual IntrusivePtr_t<const ILocalizableText_t> DisplayName() const = 0;
  virtual Status_t DisplayName(const IntrusivePtr_t<const ILocalizableText_t>& text) = 0;
  virtual IntrusivePtr_t<const ILocalizableText_t> Description() const = 0;
  virtual Status_t Description(const IntrusivePtr_t<const ILocalizableText_t>& text) = 0;
  virtual WriteMask_t WriteMask() const = 0;
  virtual Status_t WriteMask(const WriteMask_t& mask) = 0;
  virtual WriteMask_t UserWriteMask() const = 0;
  virtual Status_t UserWriteMask(const WriteMask_t& mask) = 0;
  // Aliases are a matter of files; a node never has one.
  virtual IntrusivePtr_t<const NodeId_t> Alias() const = 0;

  // UANodeSet attributes.
  virtual const String_t& SymbolicName() const = 0;
  virtual void SymbolicName(const String_t& name) = 0;
  virtual const String_t& Documentation() const = 0;
  virtual void Documentation(const String_t& text) = 0;
  virtual const std::vector<std::string>& Categories() const = 0;
  virtual void Categories(const std::vector<std::string>& categories) = 0;
  virtual ReleaseStatus_t ReleaseStatus() const = 0;
  virtual void ReleaseStatus(ReleaseStatus_t status) = 0;
  virtual std::optional<uint16_t> AccessRestrictions() const = 0;
  virtual void AccessRestrictions(std::optional<uint16_t> restrictions) = 0;
  virtual bool HasNoPermissions() const = 0;
  virtual void HasNoPermissions(bool value) = 0;
  virtual bool DesignToolOnly() const = 0;
  virtual void DesignToolOnly(bool value) = 0;
  // Unset when the node has none.
  virtual IntrusivePtr_t<const ArrayUA_t<RolePermissionType_t>> RolePermissions() const = 0;
  virtual void RolePermissions(const IntrusivePtr_t<const ArrayUA_t<RolePermissionType_t>>& permissions) = 0;
  // The <Extension> elements of the node's <Extensions> as a file gave them (XML text, each element
  // standing alone; unprefixed names without a declaration are in the UANodeSet namespace).
  // Empty when the node has none.
  virtual const std::string& Extensions() const = 0;
  virtual void Extensions(const std::string& xml) = 0;

  // Adds one reference to this node only (the target gets no counterpart). The target
  // need not be in the address space. BadReferenceTypeIdInvalid for a null type id,
  // BadDuplicateReferenceNotAllowed when the node already holds the same reference.
  virtual IntrusivePtr_t<IReference_t> ReferencesCreateReference(const NodeId_t& referenceTypeId,
                                                                 const NodeId_t& targetNodeId, bool isInverse,
                                                                 Status_t& result) = 0;
  virtual IntrusivePtr_t<IReferenceConstIterator_t> ReferencesGetConstIterator(Status_t& result) const = 0;
  virtual IntrusivePtr_t<IReferenceMutableIterator_t> ReferencesGetMutableIterator(Status_t& result) = 0;
  virtual uint32_t ReferencesCount() const = 0;
};

} // namespace uasdk
