// Generated class of the object (type) "{{BROWSE_NAME}}".
#pragma once

#include "helper.h"
#include "object_type_base.h"

#include "uasdk/Status_t.h"

{{FORWARD_DECL}}
class {{CLASS_NAME}} : public ObjectTypeBase
{
public:
  explicit {{CLASS_NAME}}(AddressSpaceManager* addressSpaceMgr);
  ~{{CLASS_NAME}}() override;

  uasdk::Status_t CreateChildren(ChildrenIDMap& childrenIDMap) override;

  // Child objects
{{DECLARE_CHILDREN_OBJECTS}}
  // Child variables
{{DECLARE_CHILDREN_VARIABLES}}
  // Child properties
{{DECLARE_CHILDREN_PROPERTIES}}
  // Child methods
{{DECLARE_CHILDREN_METHODS}}};
