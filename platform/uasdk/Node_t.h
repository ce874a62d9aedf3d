#pragma once

#include "uasdk/INode_t.h"
#include "uasdk/NodeInternals_t.h"
#include "uasdk/RefCounted_t.h"
#include "uasdk/Reference_t.h"
#include "uasdk/ReferenceIterator_t.h"

#include <memory>

namespace uasdk {

// Shares one node id handle: the address space's own handle when it holds that node,
// otherwise a new copy.
IntrusivePtr_t<const NodeId_t> SharedNodeIdHandle(AddressSpace_t* space, const NodeId_t& id);

// The attributes and references common to all node classes, on top of the class
// interface I.
template <typename I>
class Node_t : public RefCounted_t<I>, public NodeInternals_t
{
public:
  explicit Node_t(const IntrusivePtr_t<const NodeId_t>& nodeId) : m_nodeId(nodeId) {}

  // Iterators and Reference_t take this to hold the node alive while they point into its entries.
  INode_t& Node() override { return *this; }

  IntrusivePtr_t<const NodeId_t> NodeId() const override { return m_nodeId; }

  IntrusivePtr_t<const QualifiedName_t> BrowseName() const override { return m_browseName; }
  Status_t BrowseName(const IntrusivePtr_t<const QualifiedName_t>& name) override
  {
    m_browseName = name;
    return OpcUa_Good;
  }
  IntrusivePtr_t<const ILocalizableText_t> DisplayName() const override { return m_displayName; }
  Status_t DisplayName(const IntrusivePtr_t<const ILocalizableText_t>& text) override
  {
    m_displayName = text;
    return OpcUa_Good;
  }
  IntrusivePtr_t<const ILocalizableText_t> Description() const override { return m_description; }
  Status_t Description(const IntrusivePtr_t<const ILocalizableText_t>& text) override
  {
    m_description = text;
    return OpcUa_Good;
  }
  WriteMask_t WriteMask() const override { return m_writeMask; }
  Status_t WriteMask(const WriteMask_t& mask) override
  {
    m_writeMask = mask;
    return OpcUa_Good;
  }
  WriteMask_t UserWriteMask() const override { return m_userWriteMask; }
  Status_t UserWriteMask(const WriteMask_t& mask) override
  {
    m_userWriteMask = mask;
    return OpcUa_Good;
  }
  // This class never has an alias; the answer is always an unset handle.
  IntrusivePtr_t<const NodeId_t> Alias() const override { return IntrusivePtr_t<const NodeId_t>(); }

  // Reading an absent attribute never allocates; it answers a static null string.
  const String_t& SymbolicName() const override { return m_extras ? m_extras->symbolicName : NullString(); }
  // Any call allocates the extras, even with a null or empty name.
  void SymbolicName(const String_t& name) override { Extras().symbolicName.CopyFrom(name); }
  const String_t& Documentation() const override { return m_extras ? m_extras->documentation : NullString(); }
  void Documentation(const String_t& text) override { Extras().documentation.CopyFrom(text); }
  const std::vector<std::string>& Categories() const override
  {
    // A shared empty list is answered while the extras are absent.
    static const std::vector<std::string> none;
    return m_extras ? m_extras->categories : none;
  }
  void Categories(const std::vector<std::string>& categories) override { Extras().categories = categories; }
  ReleaseStatus_t ReleaseStatus() const override { return m_releaseStatus; }
  void ReleaseStatus(ReleaseStatus_t status) override { m_releaseStatus = status; }
  std::optional<uint16_t> AccessRestrictions() const override
  {
    // With no extras the answer is an unset optional, the same as an explicit empty value.
    return m_extras ? m_extras->accessRestrictions : std::optional<uint16_t>();
  }
  void AccessRestrictions(std::optional<uint16_t> restrictions) override { Extras().accessRestrictions = restrictions; }
  bool HasNoPermissions() const override { return m_hasNoPermissions; }
  void HasNoPermissions(bool value) override { m_hasNoPermissions = value; }
  bool DesignToolOnly() const override { return m_designToolOnly; }
  void DesignToolOnly(bool value) override { m_designToolOnly = value; }
  IntrusivePtr_t<const ArrayUA_t<RolePermissionType_t>> RolePermissions() const override
  {
    return m_extras ? m_extras->rolePermissions : IntrusivePtr_t<const ArrayUA_t<RolePermissionType_t>>();
  }
  void RolePermissions(const IntrusivePtr_t<const ArrayUA_t<RolePermissionType_t>>& permissions) override
  {
    Extras().rolePermissions = permissions;
  }
  const std::string& Extensions() const override { return m_extras ? m_extras->extensions : NoXml(); }
  void Extensions(const std::string& xml) override
  {
    // An empty text on a node without extras is dropped so the node stays small; once extras
    // exist, an empty text does overwrite the old one.
    if (m_extras || !xml.empty())
    {
      Extras().extensions = xml;
    }
  }

  IntrusivePtr_t<IReference_t> ReferencesCreateReference(const uasdk::NodeId_t& referenceTypeId,
                                                         const uasdk::NodeId_t& targetNodeId, bool isInverse,
                                                         Status_t& result) override
  {
    // Both the duplicate case and the null type case end here with a Bad result and an unset
    // handle.
    result = CreateReferenceEntry(referenceTypeId, targetNodeId, isInverse);
    if (result.IsBad())
    {
      return IntrusivePtr_t<IReference_t>();
    }
    // AddEntry appends, so back() is the entry just added; the Reference_t keeps its own copy of
    // it.
    return IntrusivePtr_t<IReference_t>(new Reference_t(*this, Entries().back()));
  }
  IntrusivePtr_t<IReferenceConstIterator_t> ReferencesGetConstIterator(Status_t& result) const override
  {
    result = OpcUa_Good;
    // The walk only reads; it needs the mutable node to hold it alive.
    auto self = const_cast<Node_t*>(this);
    return IntrusivePtr_t<IReferenceConstIterator_t>(new ReferenceConstIterator_t(*self));
  }
  IntrusivePtr_t<IReferenceMutableIterator_t> ReferencesGetMutableIterator(Status_t& result) override
  {
    result = OpcUa_Good;
    // Each call starts a new walk at the first reference.
    return IntrusivePtr_t<IReferenceMutableIterator_t>(new ReferenceIterator_t(*this));
  }
  // Count of entries, narrowed to 32 bits.
  uint32_t ReferencesCount() const override { return static_cast<uint32_t>(Entries().size()); }

protected:
  // XML of a file's elements that belong to the node's class (a variable's <Translation>, a
  // method's <ArgumentDescription>), kept as read.
  const std::string& ClassXml() const { return m_extras ? m_extras->classXml : NoXml(); }
  void ClassXml(const std::string& xml)
  {
    // Same rule as Extensions: empty XML never creates the extras.
    if (m_extras || !xml.empty())
    {
      Extras().classXml = xml;
    }
  }

private:
  // File attributes that few nodes carry live apart, so that nodes without them stay small.
  struct Extras_t
  {
    String_t symbolicName;
    String_t documentation;
    std::vector<std::string> categories;
    std::optional<uint16_t> accessRestrictions;
    IntrusivePtr_t<const ArrayUA_t<RolePermissionType_t>> rolePermissions;
    std::string extensions;
    std::string classXml;
  };
  Extras_t& Extras()
  {
    // Created on the first write and kept from then on.
    if (!m_extras)
    {
      m_extras.reset(new Extras_t());
    }
    return *m_extras;
  }
  static const std::string& NoXml()
  {
    // Function-local statics give the getters a lasting reference to return when the extras are
    // absent.
    static const std::string none;
    return none;
  }
  static const String_t& NullString()
  {
    static const String_t null;
    return null;
  }

  IntrusivePtr_t<const uasdk::NodeId_t> m_nodeId;
  IntrusivePtr_t<const QualifiedName_t> m_browseName;
  IntrusivePtr_t<const ILocalizableText_t> m_displayName;
  IntrusivePtr_t<const ILocalizableText_t> m_description;
  std::unique_ptr<Extras_t> m_extras;
  WriteMask_t m_writeMask;
  WriteMask_t m_userWriteMask;
  // Nodes start as Released until a setter says otherwise.
  ReleaseStatus_t m_releaseStatus = ReleaseStatus_t::Released;
  bool m_hasNoPermissions = false;
  bool m_designToolOnly = false;
};

} // namespace uasdk
