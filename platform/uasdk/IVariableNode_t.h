#pragma once

#include "uasdk/AccessLevel_t.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/INode_t.h"
#include "uasdk/Primitives.h"

namespace uasdk {

class IVariableNode_t : public INode_t
{
public:
  // Unset when the variable has no value.
  virtual IntrusivePtr_t<const DataValue_t> Value() const = 0;
  // An unset handle clears the value.
  virtual Status_t Value(const IntrusivePtr_t<const DataValue_t>& value) = 0;
  // Unset when none was set.
  virtual IntrusivePtr_t<const NodeId_t> DataType() const = 0;
  virtual Status_t DataType(const NodeId_t& dataType) = 0;
  virtual int32_t ValueRank() const = 0;
  virtual Status_t ValueRank(int32_t rank) = 0;
  // The array handle itself is kept (shared with the caller); unset when none.
  virtual IntrusivePtr_t<ArrayUA_t<UInt32_t>> ArrayDimensions() const = 0;
  virtual Status_t ArrayDimensions(const IntrusivePtr_t<ArrayUA_t<UInt32_t>>& dimensions) = 0;
  virtual AccessLevel_t AccessLevel() const = 0;
  virtual Status_t AccessLevel(const AccessLevel_t& level) = 0;
  virtual AccessLevel_t UserAccessLevel() const = 0;
  virtual Status_t UserAccessLevel(const AccessLevel_t& level) = 0;
  // Milliseconds.
  virtual double MinimumSamplingInterval() const = 0;
  virtual Status_t MinimumSamplingInterval(double interval) = 0;
  virtual bool Historizing() const = 0;
  virtual Status_t Historizing(bool value) = 0;
  virtual IntrusivePtr_t<const NodeId_t> ParentNodeId() const = 0;
  virtual void ParentNodeId(const IntrusivePtr_t<const NodeId_t>& id) = 0;
  // The <Translation> elements of the variable as a file gave them (XML text, each element standing
  // alone; unprefixed names without a declaration are in the UANodeSet namespace); empty when none.
  virtual const std::string& Translations() const = 0;
  virtual void Translations(const std::string& xml) = 0;
};

} // namespace uasdk
