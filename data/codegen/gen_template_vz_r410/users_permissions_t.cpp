/*
 * The node id is ignored. Reads are allowed for every session, and writes and calls only for
 * signed-in sessions.
 */
#include "users_permissions_t.h"

UsersPermissions_t::UsersPermissions_t(bool signedIn) : m_signedIn(signedIn) {}

bool UsersPermissions_t::CanRead(const uasdk::NodeId_t&) const { return true; }

bool UsersPermissions_t::CanWrite(const uasdk::NodeId_t&) const { return m_signedIn; }

bool UsersPermissions_t::CanCall(const uasdk::NodeId_t&) const { return m_signedIn; }
