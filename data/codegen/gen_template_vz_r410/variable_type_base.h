// Base of the generated variable and property classes: access level, historizing, sampling
// interval and the value, which the reader and writer serve.
#pragma once

#include "node_base.h"

#include "uasdk/AccessLevel_t.h"
#include "uasdk/BuiltInType.h"
#include "uasdk/DataValue_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/Status_t.h"

#include <string>

class VariableTypeBase : public NodeBase
{
public:
  explicit VariableTypeBase(AddressSpaceManager* addressSpaceMgr);
  ~VariableTypeBase() override;

  const uasdk::AccessLevel_t& AccessLevel() const { return m_accessLevel; }
  bool Historizing() const { return m_historizing; }
  int MinimumSamplingInterval() const { return m_minimumSamplingInterval; }
  const std::string& DefaultValueText() const { return m_defaultValue; }

  // Reads the default value (its text) as a value of the variable's built-in type. Without a
  // default value, or with a text that is not of that type, the variable holds no value until a
  // client writes one; BadDecodingError for such a text.
  uasdk::Status_t InitialiseValue(uasdk::BuiltInType type, bool isArray);

  virtual uasdk::Status_t ReadValue(uasdk::IntrusivePtr_t<uasdk::DataValue_t>& value) const;
  virtual uasdk::Status_t WriteValue(const uasdk::IntrusivePtr_t<const uasdk::DataValue_t>& value);

protected:
  uasdk::AccessLevel_t m_accessLevel;
  bool m_historizing;
  int m_minimumSamplingInterval;
  bool m_setDefaultValue;
  std::string m_defaultValue;
  uasdk::IntrusivePtr_t<uasdk::DataValue_t> m_value;
};
