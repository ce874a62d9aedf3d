/*
 * Every address space is created as an AddressSpace_t, and the status is always Good.
 */
#include "uasdk/IServerCore_t.h"

#include "uasdk/AddressSpace_t.h"

namespace uasdk {

IntrusivePtr_t<IAddressSpace_t> IServerCore_t::CreateAddressSpace(Status_t& result)
{
  result = OpcUa_Good;
  return IntrusivePtr_t<IAddressSpace_t>(new AddressSpace_t());
}

} // namespace uasdk
