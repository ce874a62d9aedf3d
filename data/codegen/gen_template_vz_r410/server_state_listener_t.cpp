/*
 * Keeps the last reported server state in an atomic, so Running and Stopped can be polled from
 * another thread. Each change is also printed as its numeric value.
 */
#include "server_state_listener_t.h"

#include <iostream>

// The state starts as stopped, so Stopped is true before the first notification arrives.
ServerStateListener_t::ServerStateListener_t() : m_state(uasdk::SERVER_STATE_STOPPED) {}

void ServerStateListener_t::StateChanged(uasdk::ServerState_t state)
{
  m_state = state;
  std::cout << "Server state: " << static_cast<int>(state) << std::endl;
}

bool ServerStateListener_t::Running() const { return m_state == uasdk::SERVER_STATE_RUNNING; }

bool ServerStateListener_t::Stopped() const { return m_state == uasdk::SERVER_STATE_STOPPED; }
