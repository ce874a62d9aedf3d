/*
 * Serves the NamespaceArray variable from the address space that owns it. A read builds a string
 * array from the namespace table and caches it by table version. A write adds its URIs to the
 * table.
 */
#include "uasdk/NamespaceArrayNode_t.h"

#include "uasdk/AddressSpace_t.h"

namespace uasdk {

IntrusivePtr_t<const DataValue_t> NamespaceArrayNode_t::Value() const
{
  // A node without an owner acts as a plain variable.
  AddressSpace_t* space = Owner();
  if (!space)
  {
    return VariableNode_t::Value();
  }
  // The cached array is reused only while NamespaceVersion equals the version it was built for.
  if (m_cached.is_set() && m_cachedVersion == space->NamespaceVersion())
  {
    return m_cached;
  }
  IntrusivePtr_t<ArrayUA_t<String_t>> array(new ArrayUA_t<String_t>());
  const auto uris = space->NamespaceUris();
  array->Initialise(static_cast<uint32_t>(uris.size()));
  for (uint32_t i = 0; i < uris.size(); ++i)
  {
    (*array)[i] = IntrusivePtr_t<String_t>(new String_t(uris[i]));
  }
  m_cached = IntrusivePtr_t<const DataValue_t>(new DataValue_t(array));
  m_cachedVersion = space->NamespaceVersion();
  return m_cached;
}

Status_t NamespaceArrayNode_t::Value(const IntrusivePtr_t<const DataValue_t>& value)
{
  if (!value.is_set())
  {
    return OpcUa_BadInvalidArgument;
  }
  auto array = RuntimeCast<const ArrayUA_t<String_t>>(value->Value());
  if (!array.is_set())
  {
    return OpcUa_BadTypeMismatch;
  }
  for (uint32_t i = 0; i < array->Count(); ++i)
  {
    if (!(*array)[i].is_set())
    {
      return OpcUa_BadTypeMismatch;
    }
  }
  AddressSpace_t* space = Owner();
  if (!space)
  {
    return VariableNode_t::Value(value);
  }
  for (uint32_t i = 0; i < array->Count(); ++i)
  {
    uint16_t index = 0;
    // The returned index is not needed, and URIs added before a failing one stay in the table.
    Status_t status = space->AddNamespaceUri((*array)[i]->ToStdString(), index);
    if (status.IsBad())
    {
      return status;
    }
  }
  return OpcUa_Good;
}

} // namespace uasdk
