// Test stub: the server-side SDK interface the generated projects call and the platform layer lacks.
#pragma once

#include "uasdk/IAddressSpace_t.h"
#include "uasdk/ILogListener_t.h"
#include "uasdk/IMethodHandler_t.h"
#include "uasdk/IReaderWriter_t.h"
#include "uasdk/IServerStateListener_t.h"
#include "uasdk/IUserPermissionsProvider_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/ServerConfiguration_t.h"
#include "uasdk/Status_t.h"

#include <cstdint>
#include <string>

namespace uasdk {

class Server_t
{
public:
  Server_t();
  ~Server_t();
  Status_t Initialise(const ServerConfiguration_t& configuration);
  // Loads a UANodeSet file into the server's address space.
  Status_t ImportNodesetFile(const std::string& path);
  IntrusivePtr_t<IAddressSpace_t> AddressSpace() const;
  void SetLogListener(ILogListener_t* listener);
  void SetServerStateListener(IServerStateListener_t* listener);
  void SetUserPermissionsProvider(IUserPermissionsProvider_t* provider);
  void SetMethodHandler(IMethodHandler_t* handler);
  void SetReaderWriter(IReaderWriter_t* readerWriter);
  Status_t Start();
  // Serves the clients for at most the time given.
  Status_t Poll(uint32_t timeoutMilliseconds);
  Status_t Stop();
};

} // namespace uasdk
