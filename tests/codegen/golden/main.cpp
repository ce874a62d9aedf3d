// The generated OPC UA server: serves the project's object types until it is interrupted.
#include "ua_server.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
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
  int port = 51000;
  if (argc > 1)
    port = std::atoi(argv[1]);

  UaServer server;
  g_server = &server;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  // The nodeset files beside the server, in load order: each after the files it requires. The
  // standard nodeset comes first, then the files of "nodesets_load_order.txt" (the nodesets the
  // project requires, the project's own last), each once.
  std::vector<std::string> nodesetFiles = {"Opc.Ua.NodeSet2.xml"};
  std::ifstream order("nodesets_load_order.txt");
  std::string file;
  while (std::getline(order, file))
  {
    if (!file.empty() && file.back() == '\r')
      file.pop_back();
    if (!file.empty() && std::find(nodesetFiles.begin(), nodesetFiles.end(), file) == nodesetFiles.end())
      nodesetFiles.push_back(file);
  }
  if (nodesetFiles.size() == 1)
    nodesetFiles.push_back("project_nodeset.xml");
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
