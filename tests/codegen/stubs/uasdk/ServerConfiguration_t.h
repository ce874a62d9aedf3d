// Server interface of the SDK (test stand-in): the settings a server is initialised with.
#pragma once

#include "uasdk/String_t.h"

#include <cstdint>

namespace uasdk {

// Each getter and setter pair shares one name, overloaded by its argument. The class stores values
// only and checks none of them.
class ServerConfiguration_t
{
public:
  uint16_t TcpPort() const { return m_tcpPort; }
  void TcpPort(uint16_t port) { m_tcpPort = port; }
  const String_t& ApplicationUri() const { return m_applicationUri; }
  void ApplicationUri(const String_t& uri) { m_applicationUri = uri; }
  const String_t& ApplicationName() const { return m_applicationName; }
  void ApplicationName(const String_t& name) { m_applicationName = name; }
  const String_t& ProductUri() const { return m_productUri; }
  void ProductUri(const String_t& uri) { m_productUri = uri; }
  bool AllowAnonymous() const { return m_allowAnonymous; }
  void AllowAnonymous(bool allow) { m_allowAnonymous = allow; }
  bool SecurityPolicyNone() const { return m_securityPolicyNone; }
  void SecurityPolicyNone(bool allow) { m_securityPolicyNone = allow; }
  uint32_t MaxSessions() const { return m_maxSessions; }
  void MaxSessions(uint32_t count) { m_maxSessions = count; }

private:
  String_t m_applicationUri;
  String_t m_applicationName;
  String_t m_productUri;
  // Defaults when a value is never set: MaxSessions 0, TcpPort 4840, AllowAnonymous and
  // SecurityPolicyNone both false. The three strings start as default-constructed String_t.
  uint32_t m_maxSessions = 0;
  uint16_t m_tcpPort = 4840;
  bool m_allowAnonymous = false;
  bool m_securityPolicyNone = false;
};

} // namespace uasdk
