/*
 * Wraps the SDK server. Initialise configures it, attaches the listeners and the permissions
 * provider, loads the nodesets, and then builds the address space manager, reader-writer and
 * method handler before instantiating each generated object type. Start, Run and Stop drive the
 * server after that. The manager is made only after every nodeset has loaded, because it wraps the
 * server's address space and the reader-writer and method handler receive it.
 */
#include "ua_server.h"

#include "node_factory.h"
#include "object_type_base.h"
#include "uasdk_custom_build_config.h"

#include "uasdk/SafeRefCount_t.h"
#include "uasdk/ServerConfiguration_t.h"
#include "uasdk/String_t.h"

#include <iomanip>
#include <sstream>

namespace {

std::string StatusText(const uasdk::Status_t& status)
{
  std::ostringstream text;
  // A status value of 0x1A prints as "0x0000001a".
  text << "0x" << std::hex << std::setw(8) << std::setfill('0') << status.Value();
  return text.str();
}

} // namespace

UaServer::UaServer()
  : m_logListener(new uasdk::SafeRefCount_t<LogListener_t>(uasdk::LOG_LEVEL_INFO)),
    m_stateListener(new uasdk::SafeRefCount_t<ServerStateListener_t>()),
    m_permissions(new uasdk::SafeRefCount_t<UsersPermissionsProvider_t>()), m_stopRequested(false)
{
}

UaServer::~UaServer() { Stop(); }

void UaServer::Log(uasdk::LogLevel_t level, const std::string& message) { m_logListener->Log(level, uasdk::String_t(message)); }

uasdk::Status_t UaServer::Initialise(uint16_t port, const std::vector<std::string>& nodesetFiles)
{
  uasdk::ServerConfiguration_t configuration;
  configuration.TcpPort(port);
  configuration.ApplicationName(uasdk::String_t(UASDK_CUSTOM_APPLICATION_NAME));
  configuration.ApplicationUri(uasdk::String_t(UASDK_CUSTOM_APPLICATION_URI));
  configuration.ProductUri(uasdk::String_t(UASDK_CUSTOM_PRODUCT_URI));
  // Anonymous sessions and the None security policy are both enabled.
  configuration.AllowAnonymous(true);
  configuration.SecurityPolicyNone(true);
  configuration.MaxSessions(UASDK_CUSTOM_MAX_SESSIONS);

  m_server.SetLogListener(m_logListener);
  m_server.SetServerStateListener(m_stateListener);
  m_server.SetUserPermissionsProvider(m_permissions);
  uasdk::Status_t status = m_server.Initialise(configuration);
  if (status.IsBad())
    return status;
  // Files load in the given order. The first failure is logged and returned, and the files after
  // it are not loaded.
  for (const std::string& file : nodesetFiles)
  {
    status = m_server.ImportNodesetFile(uasdk::String_t(file));
    if (status.IsBad())
    {
      Log(uasdk::LOG_LEVEL_ERROR, "Could not load the nodeset file " + file + ": " + StatusText(status));
      return status;
    }
  }

  m_addressSpaceMgr.reset(new AddressSpaceManager(m_server.AddressSpace()));
  m_readerWriter.reset(new uasdk::SafeRefCount_t<ReaderWriter_t>(m_addressSpaceMgr.get()));
  m_methodHandler.reset(new uasdk::SafeRefCount_t<MethodHandler_t>(m_addressSpaceMgr.get()));
  m_server.SetReaderWriter(m_readerWriter);
  m_server.SetMethodHandler(m_methodHandler);

  // An instance of every object type; the classes of the objects below the types are made with them.
  uasdk::Status_t result(uasdk::OpcUa_Good);
  // Classes that are not object types are skipped. A failed instance is logged and recorded, but
  // the loop goes on. The result is the last failure's status, or BadInternalError when a null
  // instance came with a good status.
  for (const std::string& className : NodeFactory::ObjectClassNames())
  {
    if (!NodeFactory::IsObjectTypeClass(className))
      continue;
    uasdk::Status_t created;
    ObjectTypeBase* instance = m_addressSpaceMgr->CreateInstance(className, created);
    if (instance == nullptr || created.IsBad())
    {
      Log(uasdk::LOG_LEVEL_WARNING, "Could not create an instance of " + className + ": " + StatusText(created));
      result = created.IsBad() ? created : uasdk::Status_t(uasdk::OpcUa_BadInternalError);
    }
  }
  return result;
}

uasdk::Status_t UaServer::Start() { return m_server.Start(); }

uasdk::Status_t UaServer::Run()
{
  uasdk::Status_t status;
  // The loop polls until Stop sets the flag or Poll returns a bad status.
  while (!m_stopRequested && status.IsGood())
    status = m_server.Poll(100);
  return status;
}

void UaServer::Stop()
{
  // A second call returns at once, so the destructor does not stop the server again after an
  // explicit Stop.
  if (m_stopRequested)
    return;
  m_stopRequested = true;
  m_server.Stop();
}
