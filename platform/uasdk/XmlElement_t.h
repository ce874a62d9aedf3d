/*
 * Holds an XML fragment as a plain string within the BaseDataType_t family. Equality compares the
 * text character by character, so the same XML written with different spacing or quoting is
 * unequal. Clone copies the whole object.
 */
#pragma once

#include "uasdk/BaseDataType_t.h"

#include <string>

namespace uasdk {

// An XML fragment kept as text.
class XmlElement_t : public BaseDataType_t
{
public:
  static constexpr BuiltInType TYPE_ID = BuiltInType::XmlElement;

  XmlElement_t() = default;
  explicit XmlElement_t(std::string xml) : m_xml(std::move(xml)) {}

  const std::string& Xml() const { return m_xml; }
  void Xml(std::string xml) { m_xml = std::move(xml); }

  BuiltInType TypeId() const override { return BuiltInType::XmlElement; }
  bool IsEqual(const BaseDataType_t& other) const override
  {
    auto p = dynamic_cast<const XmlElement_t*>(&other);
    // A value of any other type fails the cast and compares unequal.
    return p && p->m_xml == m_xml;
  }
  IntrusivePtr_t<BaseDataType_t> Clone() const override
  {
    return IntrusivePtr_t<BaseDataType_t>(new XmlElement_t(*this));
  }

private:
  std::string m_xml;
};

} // namespace uasdk
