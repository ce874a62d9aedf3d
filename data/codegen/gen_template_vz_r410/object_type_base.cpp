/*
 * Object classes start with no event notifier bits, as non-type objects, with a numeric
 * type-definition kind.
 */
#include "object_type_base.h"

ObjectTypeBase::ObjectTypeBase(AddressSpaceManager* addressSpaceMgr)
  : NodeBase(addressSpaceMgr), m_eventNotifier(0), m_isObjectType(false),
    m_typeDefinitionIdType(uasdk::NODEID_IDENTIFIER_NUMERIC)
{
}

ObjectTypeBase::~ObjectTypeBase() {}
