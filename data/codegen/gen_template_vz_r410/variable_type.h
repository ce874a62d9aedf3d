// Generated class of the variable "{{BROWSE_NAME}}".
#pragma once

#include "helper.h"
#include "variable_type_base.h"

#include "uasdk/Status_t.h"

{{FORWARD_DECL}}
class {{CLASS_NAME}} : public VariableTypeBase
{
public:
  explicit {{CLASS_NAME}}(AddressSpaceManager* addressSpaceMgr);
  ~{{CLASS_NAME}}() override;

  uasdk::Status_t CreateChildren(ChildrenIDMap& childrenIDMap) override;

  // Child variables
{{DECLARE_CHILDREN_VARIABLES}}
  // Child properties
{{DECLARE_CHILDREN_PROPERTIES}}};
