#include "support/privilege.h"

#include <grp.h>
#include <unistd.h>

bool dropRootPrivileges()
{
    if (geteuid() != 0)
        return true;
    const gid_t nobodyGroup = 65534;
    const uid_t nobodyUser = 65534;
    return setgroups(0, nullptr) == 0 && setgid(nobodyGroup) == 0 && setuid(nobodyUser) == 0 &&
           geteuid() == nobodyUser;
}

ChildResult runAsOrdinaryUser(const std::function<bool()>& check)
{
    return runInChild([&check] {
        if (!dropRootPrivileges())
            return ChildResult::couldNotSetUp;
        return check() ? ChildResult::passed : ChildResult::failed;
    });
}
