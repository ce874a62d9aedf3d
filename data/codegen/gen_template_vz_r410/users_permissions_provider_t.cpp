/*
 * Signs sessions in against an in-memory table of user names and passwords. A null or empty user
 * name gives an anonymous session that may read but not write or call. A known name with the
 * matching password gets full permissions. Anything else returns BadInvalidArgument and a null
 * handle.
 */
#include "users_permissions_provider_t.h"

#include "users_permissions_t.h"

#include "uasdk/SafeRefCount_t.h"

UsersPermissionsProvider_t::UsersPermissionsProvider_t() {}

void UsersPermissionsProvider_t::AddUser(const std::string& userName, const std::string& password)
{
  // Adding an existing name overwrites its password.
  m_users[userName] = password;
}

uasdk::IntrusivePtr_t<uasdk::IUserPermissions_t> UsersPermissionsProvider_t::GetPermissions(
  const uasdk::String_t& userName, const uasdk::String_t& password, uasdk::Status_t& result)
{
  result = uasdk::Status_t(uasdk::OpcUa_Good);
  if (userName.IsNull() || userName.IsEmpty())
    return uasdk::IntrusivePtr_t<uasdk::IUserPermissions_t>(new uasdk::SafeRefCount_t<UsersPermissions_t>(false));
  const auto found = m_users.find(userName.ToStdString());
  if (found == m_users.end() || found->second != password.ToStdString())
  {
    result = uasdk::Status_t(uasdk::OpcUa_BadInvalidArgument);
    return uasdk::IntrusivePtr_t<uasdk::IUserPermissions_t>();
  }
  return uasdk::IntrusivePtr_t<uasdk::IUserPermissions_t>(new uasdk::SafeRefCount_t<UsersPermissions_t>(true));
}
