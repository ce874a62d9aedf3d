// Signs users in: anonymous sessions and the users of the table below. The server holds it through
// a handle: make it as uasdk::SafeRefCount_t<UsersPermissionsProvider_t>.
#pragma once

#include "uasdk/IUserPermissionsProvider_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/Status_t.h"
#include "uasdk/String_t.h"

#include <map>
#include <string>

class UsersPermissionsProvider_t : public uasdk::IUserPermissionsProvider_t
{
public:
  UsersPermissionsProvider_t();
  // Adds or replaces a user.
  void AddUser(const std::string& userName, const std::string& password);
  uasdk::IntrusivePtr_t<uasdk::IUserPermissions_t> GetPermissions(const uasdk::String_t& userName,
                                                                  const uasdk::String_t& password,
                                                                  uasdk::Status_t& result) override;

private:
  std::map<std::string, std::string> m_users;
};
