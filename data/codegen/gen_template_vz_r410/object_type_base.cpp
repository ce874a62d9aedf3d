#include "object_type_base.h"

ObjectTypeBase::ObjectTypeBase(AddressSpaceManager* addressSpaceMgr) : NodeBase(addressSpaceMgr), m_eventNotifier(0) {}

ObjectTypeBase::~ObjectTypeBase() {}
