#pragma once

#include "uasdk/NodeId_t.h"
#include "uasdk/String_t.h"
#include "uasdk/Structure_t.h"

namespace uasdk {

// Common base of StructureDefinition_t and EnumDefinition_t, with the attributes a
// UANodeSet <Definition> element carries besides its fields.
class DataTypeDefinition_t : public Structure_t
{
public:
  // Name of the definition (the Name attribute, usually the browse name).
  const String_t& Name() const { return m_name; }
  String_t& Name() { return m_name; }
  const String_t& SymbolicName() const { return m_symbolicName; }
  String_t& SymbolicName() { return m_symbolicName; }
  bool IsOptionSet() const { return m_isOptionSet; }
  void IsOptionSet(bool value) { m_isOptionSet = value; }

protected:
  bool CommonEqual(const DataTypeDefinition_t& other) const
  {
    return m_name.ToStdString() == other.m_name.ToStdString() &&
           m_symbolicName.ToStdString() == other.m_symbolicName.ToStdString() && m_isOptionSet == other.m_isOptionSet;
  }

private:
  String_t m_name;
  String_t m_symbolicName;
  bool m_isOptionSet = false;
};

} // namespace uasdk
