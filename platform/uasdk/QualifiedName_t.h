/*
 * A browse name: a namespace index and a String_t name. Its constructors copy the name from any of
 * three text forms, equality goes by index and name text, and Clone works by copy.
 */
#pragma once

#include "uasdk/BaseDataType_t.h"
#include "uasdk/String_t.h"

#include <cstdint>
#include <string>

namespace uasdk {

// A name qualified by a namespace index (a browse name).
class QualifiedName_t : public BaseDataType_t
{
public:
  static constexpr BuiltInType TYPE_ID = BuiltInType::QualifiedName;

  QualifiedName_t() = default;
  QualifiedName_t(uint16_t namespaceIndex, const String_t& name) : m_namespaceIndex(namespaceIndex)
  {
    m_name.CopyFrom(name);
  }
  QualifiedName_t(uint16_t namespaceIndex, const std::string& name) : m_namespaceIndex(namespaceIndex)
  {
    m_name.CopyFrom(name);
  }
  // A null pointer leaves the name null rather than empty, through String_t::CopyFrom.
  QualifiedName_t(uint16_t namespaceIndex, const char* name) : m_namespaceIndex(namespaceIndex)
  {
    m_name.CopyFrom(name);
  }

  uint16_t NamespaceIndex() const { return m_namespaceIndex; }
  void NamespaceIndex(uint16_t index) { m_namespaceIndex = index; }
  const String_t& Name() const { return m_name; }
  String_t& Name() { return m_name; }

  BuiltInType TypeId() const override { return BuiltInType::QualifiedName; }
  bool IsEqual(const BaseDataType_t& other) const override
  {
    auto p = dynamic_cast<const QualifiedName_t*>(&other);
    // Only the index and the name text count, and the other side must be a QualifiedName_t.
    return p && p->m_namespaceIndex == m_namespaceIndex && p->m_name.ToStdString() == m_name.ToStdString();
  }
  IntrusivePtr_t<BaseDataType_t> Clone() const override
  {
    return IntrusivePtr_t<BaseDataType_t>(new QualifiedName_t(*this));
  }

private:
  // Namespace 0 by default.
  uint16_t m_namespaceIndex = 0;
  String_t m_name;
};

} // namespace uasdk
