// Base of the generated variable and property classes: access level, historizing, sampling
// interval and the default value, which the reader and writer serve.
#pragma once

#include "node_base.h"

#include "uasdk/AccessLevel_t.h"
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

  // The value as text, the default value until a client writes one.
  virtual uasdk::Status_t ReadValue(std::string& value) const;
  virtual uasdk::Status_t WriteValue(const std::string& value);

protected:
  uasdk::AccessLevel_t m_accessLevel;
  bool m_historizing;
  int m_minimumSamplingInterval;
  bool m_setDefaultValue;
  std::string m_defaultValue;
  std::string m_value;
};
