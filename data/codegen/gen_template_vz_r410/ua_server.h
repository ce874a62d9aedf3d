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

#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/Server_t.h"
#include "uasdk/Status_t.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UaServer
{
public:
  UaServer();
  ~UaServer();
  UaServer(const UaServer&) = delete;
  UaServer& operator=(const UaServer&) = delete;

  // Configures the server on the port, loads the nodeset files in the order given (each after the
  // files it requires) and creates an instance of every generated object type. Bad when a file does
  // not load or an instance could not be made completely.
  uasdk::Status_t Initialise(uint16_t port, const std::vector<std::string>& nodesetFiles);
  uasdk::Status_t Start();
  // Serves the clients until Stop is called from another thread or a signal handler.
  uasdk::Status_t Run();
  void Stop();

private:
  void Log(uasdk::LogLevel_t level, const std::string& message);

  uasdk::Server_t m_server;
  uasdk::IntrusivePtr_t<LogListener_t> m_logListener;
  uasdk::IntrusivePtr_t<ServerStateListener_t> m_stateListener;
  uasdk::IntrusivePtr_t<UsersPermissionsProvider_t> m_permissions;
  std::unique_ptr<AddressSpaceManager> m_addressSpaceMgr;
  uasdk::IntrusivePtr_t<ReaderWriter_t> m_readerWriter;
  uasdk::IntrusivePtr_t<MethodHandler_t> m_methodHandler;
  volatile bool m_stopRequested;
};
