#pragma once
// The system's users and groups, by the names people know them by.
#include <QString>
#include <sys/types.h>

// The user's login name, or where the system knows none, their number.
QString UserName(uid_t user);

// The group's name, or where the system knows none, its number.
QString GroupName(gid_t group);

// Whether this program's user is in the group (as its own or a further group).
bool IsInGroup(gid_t group);

// Whether the user is in the group (as their own or a further group), as the
// system's user and group data base says.
bool UserIsInGroup(uid_t user, gid_t group);
