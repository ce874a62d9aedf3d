#pragma once

#include "uasdk/VariableNode_t.h"

namespace uasdk {

// The variable ns=0;i=2255 (Server NamespaceArray). Its value is the address space's
// namespace table: reading gives the table as an array of strings, and writing an
// array of strings adds the URIs the table does not hold yet, in array order. A URI
// already in the table keeps its index; the table never shrinks or reorders, because
// nodes already use its indexes.
class NamespaceArrayNode_t : public VariableNode_t
{
public:
  using VariableNode_t::VariableNode_t;

  IntrusivePtr_t<const DataValue_t> Value() const override;
  // BadTypeMismatch unless the value is an array of strings without unset elements;
  // BadInvalidArgument for an unset handle.
  Status_t Value(const IntrusivePtr_t<const DataValue_t>& value) override;

  // The value a nodeset file gave the variable, kept apart from the table so that the file can be
  // written back as it was; unset when the file gave none. Setting it does not touch the table.
  const IntrusivePtr_t<const DataValue_t>& ValueAsRead() const { return m_asRead; }
  void ValueAsRead(const IntrusivePtr_t<const DataValue_t>& value) { m_asRead = value; }

private:
  // The value made for the table's version; made anew when the table changed.
  mutable IntrusivePtr_t<const DataValue_t> m_cached;
  mutable uint64_t m_cachedVersion = 0;
  IntrusivePtr_t<const DataValue_t> m_asRead;
};

} // namespace uasdk
