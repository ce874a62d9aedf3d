// The server of the stubs: what a generated C++ project needs of the SDK's server to run once on
// our own address space. It serves no clients: its first Poll interrupts the program (SIGINT, as
// an operator's Ctrl+C would), and when a server that was started is destroyed it writes its
// whole address space to "server_address_space.xml" in the working folder, for the tests to read.
#include "uasdk/Server_t.h"

#include "nodesetio/IXmlNodesetIO_t.h"
#include "nodesetio/StdFile_t.h"

#include "uasdk/IServerCore_t.h"
#include "uasdk/IntrusiveList_t.h"

#include <csignal>
#include <iostream>

namespace uasdk {

// All of Server_t's data sits behind the unique_ptr in the header, so the header can name State
// without defining it. The setters store the handlers and listeners; Log and Notify call the two
// listeners.
struct Server_t::State
{
  IntrusivePtr_t<IAddressSpace_t> addressSpace;
  IntrusivePtr_t<ILogListener_t> logListener;
  IntrusivePtr_t<IServerStateListener_t> stateListener;
  IntrusivePtr_t<IUserPermissionsProvider_t> permissions;
  IntrusivePtr_t<IMethodHandler_t> methodHandler;
  IntrusivePtr_t<IReaderWriter_t> readerWriter;
  // Start sets started and nothing clears it, not even Stop. It gates Poll and the export in the
  // destructor. interrupted keeps Poll to one SIGINT for each server.
  bool started = false;
  bool interrupted = false;

  // With no listener set, the message is dropped without error. Notify does the same for state
  // changes.
  void Log(LogLevel_t level, const std::string& message) const
  {
    if (logListener.is_set())
      logListener->Log(level, String_t(message));
  }
  void Notify(ServerState_t state) const
  {
    if (stateListener.is_set())
      stateListener->StateChanged(state);
  }
};

Server_t::Server_t() : m_state(new State()) {}

// Nothing is written unless Start succeeded, and Start needs the address space from Initialise. So
// a server that was never started leaves no file.
Server_t::~Server_t()
{
  if (!m_state->started || !m_state->addressSpace.is_set())
    return;
  Status_t result;
  IntrusivePtr_t<IXmlNodesetIO_t> io = IServerCore_t::CreateXmlNodesetIO(false, result);
  IntrusiveList_t<INode_t> nodes;
  StdFile_t file;
  if (io.is_set() && m_state->addressSpace->GetAllNodesAsAList(nodes).IsGood() &&
      file.Initialise(true, std::string("server_address_space.xml")).IsGood())
    result = io->Export(nodes, *m_state->addressSpace, file);
  // LastError is read only when io is set; otherwise the message ends with empty text.
  if (!io.is_set() || result.IsBad())
    std::cerr << "The address space could not be written: " << (io.is_set() ? io->LastError() : "") << std::endl;
}

// The configuration is not read. The result is the status of creating the address space, and a
// later Start depends on that space being set.
Status_t Server_t::Initialise(const ServerConfiguration_t& configuration)
{
  (void)configuration;
  Status_t result;
  m_state->addressSpace = IServerCore_t::CreateAddressSpace(result);
  return result;
}

// Fails with BadInvalidState before Initialise. The file is imported only when it opened, and any
// bad result logs the nodeset IO's last error.
Status_t Server_t::ImportNodesetFile(const String_t& path)
{
  if (!m_state->addressSpace.is_set())
    return OpcUa_BadInvalidState;
  Status_t result;
  IntrusivePtr_t<IXmlNodesetIO_t> io = IServerCore_t::CreateXmlNodesetIO(false, result);
  // A missing IO object never returns Good: a good status from its creation becomes
  // BadInternalError.
  if (!io.is_set())
    return result.IsBad() ? result : Status_t(OpcUa_BadInternalError);
  StdFile_t file;
  result = file.Initialise(false, path);
  if (result.IsGood())
    result = io->Import(file, *m_state->addressSpace);
  if (result.IsBad())
    m_state->Log(LOG_LEVEL_ERROR, io->LastError());
  return result;
}

IntrusivePtr_t<IAddressSpace_t> Server_t::AddressSpace() const { return m_state->addressSpace; }

Status_t Server_t::SetLogListener(const IntrusivePtr_t<ILogListener_t>& listener)
{
  m_state->logListener = listener;
  return OpcUa_Good;
}

Status_t Server_t::SetServerStateListener(const IntrusivePtr_t<IServerStateListener_t>& listener)
{
  m_state->stateListener = listener;
  return OpcUa_Good;
}

Status_t Server_t::SetUserPermissionsProvider(const IntrusivePtr_t<IUserPermissionsProvider_t>& provider)
{
  m_state->permissions = provider;
  return OpcUa_Good;
}

Status_t Server_t::SetMethodHandler(const IntrusivePtr_t<IMethodHandler_t>& handler)
{
  m_state->methodHandler = handler;
  return OpcUa_Good;
}

Status_t Server_t::SetReaderWriter(const IntrusivePtr_t<IReaderWriter_t>& readerWriter)
{
  m_state->readerWriter = readerWriter;
  return OpcUa_Good;
}

// Listeners hear STARTING, then RUNNING; started is already true when RUNNING is sent.
Status_t Server_t::Start()
{
  if (!m_state->addressSpace.is_set())
    return OpcUa_BadInvalidState;
  m_state->Notify(SERVER_STATE_STARTING);
  m_state->started = true;
  m_state->Notify(SERVER_STATE_RUNNING);
  return OpcUa_Good;
}

// Calling Poll before Start gives BadInvalidState. The first later call raises SIGINT. Every call
// returns at once, whatever the timeout, with Good.
Status_t Server_t::Poll(uint32_t timeoutMilliseconds)
{
  (void)timeoutMilliseconds;
  if (!m_state->started)
    return OpcUa_BadInvalidState;
  if (!m_state->interrupted)
  {
    m_state->interrupted = true;
    std::raise(SIGINT);
  }
  return OpcUa_Good;
}

// Stopping a server that was never started is Good and silent. Otherwise STOPPING then STOPPED are
// sent. Stop leaves started true, so the destructor still exports.
Status_t Server_t::Stop()
{
  if (!m_state->started)
    return OpcUa_Good;
  m_state->Notify(SERVER_STATE_STOPPING);
  m_state->Notify(SERVER_STATE_STOPPED);
  return OpcUa_Good;
}

} // namespace uasdk
