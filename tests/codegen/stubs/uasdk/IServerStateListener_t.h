// Server interface of the SDK (test stand-in): told of every change of the server's state.
#pragma once

#include "uasdk/IRefCount_t.h"

namespace uasdk {

enum ServerState_t
{
  SERVER_STATE_STARTING = 0,
  SERVER_STATE_RUNNING = 1,
  SERVER_STATE_STOPPING = 2,
  SERVER_STATE_STOPPED = 3,
};

class IServerStateListener_t : public IRefCount_t
{
public:
  virtual void StateChanged(ServerState_t state) = 0;
};

} // namespace uasdk
