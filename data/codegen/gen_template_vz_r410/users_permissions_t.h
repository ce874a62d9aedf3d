// What one session may do: every session may read and browse; writing and calling are open to
// signed-in users.
#pragma once

#include "uasdk/IUserPermissions_t.h"
#include "uasdk/NodeId_t.h"

class UsersPermissions_t : public uasdk::IUserPermissions_t
{
public:
  explicit UsersPermissions_t(bool signedIn);
  bool CanRead(const uasdk::NodeId_t& nodeId) const override;
  bool CanWrite(const uasdk::NodeId_t& nodeId) const override;
  bool CanCall(const uasdk::NodeId_t& methodId) const override;

private:
  bool m_signedIn;
};
