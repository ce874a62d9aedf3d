// Follows the server's state. The server holds it through a handle: make it as
// uasdk::SafeRefCount_t<ServerStateListener_t>.
#pragma once

#include "uasdk/IServerStateListener_t.h"

#include <atomic>

class ServerStateListener_t : public uasdk::IServerStateListener_t
{
public:
  ServerStateListener_t();
  void StateChanged(uasdk::ServerState_t state) override;
  bool Running() const;
  bool Stopped() const;

private:
  std::atomic<int> m_state;
};
