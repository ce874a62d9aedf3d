/*
 * A data type node that holds its abstract flag, its purpose and a definition source. It resolves
 * the definition through the source on each read, so replacing the source changes what later reads
 * return.
 */
#pragma once

#include "uasdk/IDataTypeNode_t.h"
#include "uasdk/Node_t.h"

namespace uasdk {

// A data type. It keeps the definition source and asks it on every read.
class DataTypeNode_t : public Node_t<IDataTypeNode_t>
{
public:
  using Node_t::Node_t;

  NodeClass_t NodeClass() const override { return OPCUA_NODECLASS_DATATYPE; }
  bool IsAbstract() const override { return m_isAbstract; }
  Status_t IsAbstract(bool value) override
  {
    m_isAbstract = value;
    return OpcUa_Good;
  }
  Status_t DataTypeDefinition(const IntrusivePtr_t<const ILocalizableDataTypeDefinition_t>& source) override
  {
    m_definition = source;
    return OpcUa_Good;
  }
  // Three outcomes: with no source the result is BadNoData; a source that reports Good but returns
  // nothing also gives BadNoData; any non-Good result from the source is passed through with an
  // unset handle.
  IntrusivePtr_t<const DataTypeDefinition_t> DataTypeDefinition(const ArrayUA_t<String_t>& localeIds,
                                                                Status_t& result) const override
  {
    if (!m_definition.is_set())
    {
      result = OpcUa_BadNoData;
      return IntrusivePtr_t<const DataTypeDefinition_t>();
    }
    auto definition = m_definition->GetLocalizedDataTypeDefinition(localeIds, result);
    if (result.IsGood() && !definition.is_set())
    {
      result = OpcUa_BadNoData;
    }
    // The handle is dropped whenever the status is not Good, so callers never get a definition
    // together with a bad status.
    return result.IsGood() ? definition : IntrusivePtr_t<const DataTypeDefinition_t>();
  }
  // Returns the source itself, or an unset handle when none was given.
  IntrusivePtr_t<const ILocalizableDataTypeDefinition_t> DataTypeDefinitionSource() const override
  {
    return m_definition;
  }
  DataTypePurpose_t Purpose() const override { return m_purpose; }
  void Purpose(DataTypePurpose_t purpose) override { m_purpose = purpose; }

private:
  IntrusivePtr_t<const ILocalizableDataTypeDefinition_t> m_definition;
  // A new node is Normal and not abstract until these are set.
  DataTypePurpose_t m_purpose = DataTypePurpose_t::Normal;
  bool m_isAbstract = false;
};

} // namespace uasdk
