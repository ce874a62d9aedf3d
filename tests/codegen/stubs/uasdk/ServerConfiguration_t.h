// Test stub: the server-side SDK interface the generated projects call and the platform layer lacks.
#pragma once

#include <cstdint>
#include <string>

namespace uasdk {

class ServerConfiguration_t
{
public:
  void TcpPort(uint16_t port);
  void ApplicationUri(const std::string& uri);
  void ApplicationName(const std::string& name);
  void ProductUri(const std::string& uri);
  void AllowAnonymous(bool allow);
  void SecurityPolicyNone(bool allow);
  void MaxSessions(uint32_t count);
};

} // namespace uasdk
