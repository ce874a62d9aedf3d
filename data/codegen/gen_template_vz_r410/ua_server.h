// The OPC UA server of the generated project: the SDK server with the project's listeners,
// permissions, reader and writer and method handler, the standard and the project nodeset and the
// objects of the generated classes.
#pragma once

#include "address_space_manager.h"
#include "log_listener_t.h"
#include "method_handler_t.h"
#include "reader_writer_t.h"
#include "server_state_listener_t.h"
#include "users_permissions_provider_t.h"

#include "uasdk/Server_t.h"
#include "uasdk/Status_t.h"

#include <cstdint>
#include <memory>
#include <string>

class UaServer
{
public:
  UaServer();
  ~UaServer();
  UaServer(const UaServer&) = delete;
  UaServer& operator=(const UaServer&) = delete;

  // Configures the server on the port and loads the nodeset files; creates an instance of every
  // generated object type class.
  uasdk::Status_t Initialise(uint16_t port, const std::string& standardNodeset, const std::string& projectNodeset);
  uasdk::Status_t Start();
  // Serves the clients until Stop is called from another thread or a signal handler.
  uasdk::Status_t Run();
  void Stop();

private:
  uasdk::Server_t m_server;
  LogListener_t m_logListener;
  ServerStateListener_t m_stateListener;
  UsersPermissionsProvider_t m_permissions;
  std::unique_ptr<AddressSpaceManager> m_addressSpaceMgr;
  std::unique_ptr<ReaderWriter_t> m_readerWriter;
  std::unique_ptr<MethodHandler_t> m_methodHandler;
  volatile bool m_stopRequested;
};
