#include "users_permissions_provider_t.h"

#include "users_permissions_t.h"

UsersPermissionsProvider_t::UsersPermissionsProvider_t() {}

void UsersPermissionsProvider_t::AddUser(const std::string& userName, const std::string& password)
{
  m_users[userName] = password;
}

std::shared_ptr<uasdk::IUserPermissions_t>
UsersPermissionsProvider_t::GetPermissions(const std::string& userName, const std::string& password,
                                           uasdk::Status_t& result)
{
  result = uasdk::Status_t(uasdk::OpcUa_Good);
  if (userName.empty())
    return std::make_shared<UsersPermissions_t>(false);
  const auto found = m_users.find(userName);
  if (found == m_users.end() || found->second != password)
  {
    result = uasdk::Status_t(uasdk::OpcUa_BadInvalidArgument);
    return std::shared_ptr<uasdk::IUserPermissions_t>();
  }
  return std::make_shared<UsersPermissions_t>(true);
}
