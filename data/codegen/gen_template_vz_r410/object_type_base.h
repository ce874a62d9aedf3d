// Base of the generated object and object type classes.
#pragma once

#include "node_base.h"

#include "uasdk/NodeId_t.h"

#include <cstdint>
#include <string>

class ObjectTypeBase : public NodeBase
{
public:
  explicit ObjectTypeBase(AddressSpaceManager* addressSpaceMgr);
  ~ObjectTypeBase() override;

  uint8_t EventNotifier() const { return m_eventNotifier; }

  // True for the class of an object type (the server makes an instance of it), false for the class
  // of an object below a type.
  bool IsObjectType() const { return m_isObjectType; }
  // The URI of the namespace of the model node the class was made from.
  const std::string& NamespaceUri() const { return m_namespaceUri; }
  // The ObjectType that an object of the class has as type definition: its identifier, the URI of
  // its namespace and the kind of the identifier.
  const std::string& TypeDefinitionId() const { return m_typeDefinitionId; }
  const std::string& TypeDefinitionNamespaceUri() const { return m_typeDefinitionNamespaceUri; }
  uasdk::NodeIdIdentifierType_t TypeDefinitionIdType() const { return m_typeDefinitionIdType; }

protected:
  uint8_t m_eventNotifier;
  bool m_isObjectType;
  std::string m_namespaceUri;
  std::string m_typeDefinitionId;
  std::string m_typeDefinitionNamespaceUri;
  uasdk::NodeIdIdentifierType_t m_typeDefinitionIdType;
};
