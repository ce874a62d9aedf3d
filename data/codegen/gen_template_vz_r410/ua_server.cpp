#include "ua_server.h"

#include "node_factory.h"
#include "object_type_base.h"
#include "uasdk_custom_build_config.h"

#include "uasdk/ServerConfiguration_t.h"

UaServer::UaServer() : m_logListener(uasdk::LOG_LEVEL_INFO), m_stopRequested(false) {}

UaServer::~UaServer() { Stop(); }

uasdk::Status_t UaServer::Initialise(uint16_t port, const std::string& standardNodeset,
                                     const std::string& projectNodeset)
{
  uasdk::ServerConfiguration_t configuration;
  configuration.TcpPort(port);
  configuration.ApplicationName(UASDK_CUSTOM_APPLICATION_NAME);
  configuration.ApplicationUri(UASDK_CUSTOM_APPLICATION_URI);
  configuration.ProductUri(UASDK_CUSTOM_PRODUCT_URI);
  configuration.AllowAnonymous(true);
  configuration.SecurityPolicyNone(true);
  configuration.MaxSessions(UASDK_CUSTOM_MAX_SESSIONS);

  m_server.SetLogListener(&m_logListener);
  m_server.SetServerStateListener(&m_stateListener);
  m_server.SetUserPermissionsProvider(&m_permissions);
  uasdk::Status_t status = m_server.Initialise(configuration);
  if (status.IsBad())
    return status;
  status = m_server.ImportNodesetFile(standardNodeset);
  if (status.IsBad())
    return status;
  status = m_server.ImportNodesetFile(projectNodeset);
  if (status.IsBad())
    return status;

  m_addressSpaceMgr.reset(new AddressSpaceManager(m_server.AddressSpace()));
  m_readerWriter.reset(new ReaderWriter_t(m_addressSpaceMgr.get()));
  m_methodHandler.reset(new MethodHandler_t(m_addressSpaceMgr.get()));
  m_server.SetReaderWriter(m_readerWriter.get());
  m_server.SetMethodHandler(m_methodHandler.get());

  for (const std::string& className : NodeFactory::ObjectClassNames())
  {
    uasdk::Status_t created;
    m_addressSpaceMgr->CreateInstance(className, className, created);
    if (created.IsBad())
      m_logListener.Log(uasdk::LOG_LEVEL_WARNING, "Could not create an instance of " + className);
  }
  return uasdk::Status_t(uasdk::OpcUa_Good);
}

uasdk::Status_t UaServer::Start() { return m_server.Start(); }

uasdk::Status_t UaServer::Run()
{
  uasdk::Status_t status;
  while (!m_stopRequested && status.IsGood())
    status = m_server.Poll(100);
  return status;
}

void UaServer::Stop()
{
  if (m_stopRequested)
    return;
  m_stopRequested = true;
  m_server.Stop();
}
