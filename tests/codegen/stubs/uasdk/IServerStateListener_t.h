// Test stub: the server-side SDK interface the generated projects call and the platform layer lacks.
#pragma once

namespace uasdk {

enum ServerState_t
{
  SERVER_STATE_STARTING = 0,
  SERVER_STATE_RUNNING = 1,
  SERVER_STATE_STOPPING = 2,
  SERVER_STATE_STOPPED = 3,
};

class IServerStateListener_t
{
public:
  virtual ~IServerStateListener_t() = default;
  virtual void StateChanged(ServerState_t state) = 0;
};

} // namespace uasdk
