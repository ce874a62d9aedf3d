// Server interface of the SDK (test stand-in): one OPC UA server with its address space. The
// server holds the application's listeners and handlers through handles; the application makes
// them reference counted (for example as SafeRefCount_t<T>).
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
#include "uasdk/String_t.h"

#include <cstdint>
#include <memory>

namespace uasdk {

class Server_t
{
public:
  Server_t();
  ~Server_t();
  Server_t(const Server_t&) = delete;
  Server_t& operator=(const Server_t&) = delete;

  // Makes the server's address space (the namespace array holds the OPC UA URI).
  Status_t Initialise(const ServerConfiguration_t& configuration);
  // Loads a UANodeSet file into the address space; its namespace URIs that the server does not
  // hold yet are appended to the namespace array.
  Status_t ImportNodesetFile(const String_t& path);
  // Unset before Initialise.
  IntrusivePtr_t<IAddressSpace_t> AddressSpace() const;

  Status_t SetLogListener(const IntrusivePtr_t<ILogListener_t>& listener);
  Status_t SetServerStateListener(const IntrusivePtr_t<IServerStateListener_t>& listener);
  Status_t SetUserPermissionsProvider(const IntrusivePtr_t<IUserPermissionsProvider_t>& provider);
  Status_t SetMethodHandler(const IntrusivePtr_t<IMethodHandler_t>& handler);
  Status_t SetReaderWriter(const IntrusivePtr_t<IReaderWriter_t>& readerWriter);

  Status_t Start();
  // Serves the clients for at most the time given.
  Status_t Poll(uint32_t timeoutMilliseconds);
  Status_t Stop();

private:
  struct State;
  std::unique_ptr<State> m_state;
};

} // namespace uasdk
