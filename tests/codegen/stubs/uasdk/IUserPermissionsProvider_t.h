// Server interface of the SDK (test stand-in): signs a session in.
#pragma once

#include "uasdk/IRefCount_t.h"
#include "uasdk/IUserPermissions_t.h"
#include "uasdk/IntrusivePtr_t.h"
#include "uasdk/Status_t.h"
#include "uasdk/String_t.h"

namespace uasdk {

class IUserPermissionsProvider_t : public IRefCount_t
{
public:
  // The permissions of an anonymous session (null user name) or of a user with a password; an
  // unset handle and a bad result when the user is refused.
  virtual IntrusivePtr_t<IUserPermissions_t> GetPermissions(const String_t& userName, const String_t& password,
                                                            Status_t& result) = 0;
};

} // namespace uasdk
