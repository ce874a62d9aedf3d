#pragma once

#include "uasdk/IAddressSpace_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/Status_t.h"

namespace uasdk {

class IXmlNodesetIO_t;

// Factory of the library's top-level objects.
class IServerCore_t
{
public:
  // A new, empty address space: no nodes; its namespace table holds the OPC UA URI.
  static IntrusivePtr_t<IAddressSpace_t> CreateAddressSpace(Status_t& result);
  // A new UANodeSet reader and writer (defined with the reader, in the nodeset I/O library).
  // The flag is accepted for compatibility and has no effect.
  static IntrusivePtr_t<IXmlNodesetIO_t> CreateXmlNodesetIO(bool flag, Status_t& result);
};

} // namespace uasdk
