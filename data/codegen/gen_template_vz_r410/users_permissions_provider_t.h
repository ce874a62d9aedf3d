// Signs users in: anonymous sessions and the users of the table below.
#pragma once

#include "uasdk/IUserPermissionsProvider_t.h"

#include <map>
#include <memory>
#include <string>

class UsersPermissionsProvider_t : public uasdk::IUserPermissionsProvider_t
{
public:
  UsersPermissionsProvider_t();
  // Adds or replaces a user.
  void AddUser(const std::string& userName, const std::string& password);
  std::shared_ptr<uasdk::IUserPermissions_t> GetPermissions(const std::string& userName, const std::string& password,
                                                            uasdk::Status_t& result) override;

private:
  std::map<std::string, std::string> m_users;
};
