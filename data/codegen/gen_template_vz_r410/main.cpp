// The generated OPC UA server: serves the project's object types until it is interrupted.
#include "ua_server.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

UaServer* g_server = nullptr;

void OnSignal(int)
{
  if (g_server != nullptr)
    g_server->Stop();
}

} // namespace

int main(int argc, char* argv[])
{
  int port = {{SERVER_PORT}};
  if (argc > 1)
    port = std::atoi(argv[1]);

  UaServer server;
  g_server = &server;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  // The nodeset files beside the server, in load order: each after the files it requires.
  const std::vector<std::string> nodesetFiles = {"Opc.Ua.NodeSet2.xml", "project_nodeset.xml"};
  uasdk::Status_t status = server.Initialise(static_cast<uint16_t>(port), nodesetFiles);
  if (status.IsBad())
  {
    std::cerr << "Initialising the server failed: 0x" << std::hex << status.Value() << std::endl;
    return 1;
  }
  status = server.Start();
  if (status.IsBad())
  {
    std::cerr << "Starting the server failed: 0x" << std::hex << status.Value() << std::endl;
    return 1;
  }
  std::cout << "Server listening on port " << port << ". Press Ctrl+C to stop." << std::endl;
  status = server.Run();
  server.Stop();
  g_server = nullptr;
  return status.IsBad() ? 1 : 0;
}
