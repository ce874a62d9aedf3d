// The source of a data type's structure or enumeration definition, attached to a data type node of
// the address space. The node asks it whenever the definition is read (by the nodeset writer, by
// the decompiler). Made only as uasdk::SafeRefCount_t<DataDefinition> and held through handles.
#pragma once

#include "uasdk/Allocatable_t.h"
#include "uasdk/DataTypeDefinition_t.h"
#include "uasdk/ILocalizableDataTypeDefinition_t.h"
#include "uasdk/IntrusivePtr_t.h"

class DataDefinition : public uasdk::ILocalizableDataTypeDefinition_t, public uasdk::Allocatable_t
{
public:
  DataDefinition() = default;

  // The definition is shared, not copied: later changes to it are what readers see.
  void SetDefinition(const uasdk::IntrusivePtr_t<const uasdk::DataTypeDefinition_t>& definition);

  // Definitions carry no locale-specific texts: the locale list is not looked at.
  uasdk::IntrusivePtr_t<const uasdk::DataTypeDefinition_t>
  GetLocalizedDataTypeDefinition(const uasdk::ArrayUA_t<uasdk::String_t>& localeIds,
                                 uasdk::Status_t& result) const override;
  // Good with the stored definition; BadNoData and an empty handle when none is stored.
  uasdk::IntrusivePtr_t<const uasdk::DataTypeDefinition_t>
  GetLocalizedDataTypeDefinition(uasdk::Status_t& result) const override;

private:
  uasdk::IntrusivePtr_t<const uasdk::DataTypeDefinition_t> m_definition;
};
