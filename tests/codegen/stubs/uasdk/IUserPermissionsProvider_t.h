// Test stub: the server-side SDK interface the generated projects call and the platform layer lacks.
#pragma once

#include "uasdk/IUserPermissions_t.h"
#include "uasdk/Status_t.h"

#include <memory>
#include <string>

namespace uasdk {

class IUserPermissionsProvider_t
{
public:
  virtual ~IUserPermissionsProvider_t() = default;
  // The permissions of an anonymous session (empty user name) or of a user with a password.
  virtual std::shared_ptr<IUserPermissions_t> GetPermissions(const std::string& userName, const std::string& password,
                                                             Status_t& result) = 0;
};

} // namespace uasdk
