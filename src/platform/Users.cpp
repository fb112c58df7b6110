/*
 * Answers who a user or group is and who belongs to which group, by asking the system afresh on
 * each call. The name lookups fall back to a number when no entry is found, while the membership
 * tests answer false when a lookup fails. IsInGroup asks about the running process, UserIsInGroup
 * about a user's entry in the data base, so the two can differ for the same user.
 */
#include "platform/Users.h"

#include "text/DynStrings.h"

#include <algorithm>
#include <array>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace
{

// Room for the entries of the user and group data base.
constexpr std::size_t kEntryRoom = 4096;

} // namespace

QString UserName(uid_t user)
{
    struct passwd entry {
    };
    struct passwd* found = nullptr;
    std::array<char, kEntryRoom> room {};
    // A missing entry also returns 0, with found left null, so both are checked. The name points
    // into room and is copied before room goes.
    if (::getpwuid_r(user, &entry, room.data(), room.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return DynStrings::strUserNumber().arg(user);
}

QString GroupName(gid_t group)
{
    struct group entry {
    };
    struct group* found = nullptr;
    std::array<char, kEntryRoom> room {};
    if (::getgrgid_r(group, &entry, room.data(), room.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(group);
}

bool IsInGroup(gid_t group)
{
    // The list from getgroups need not hold the effective group, so it is compared first.
    if (::getegid() == group)
        return true;
    // With size 0 the call only counts the groups and writes none.
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(std::size_t(count), 0);
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[std::size_t(i)] == group)
            return true;
    return false;
}

bool UserIsInGroup(uid_t user, gid_t group)
{
    struct passwd entry {
    };
    struct passwd* found = nullptr;
    std::array<char, kEntryRoom> room {};
    if (::getpwuid_r(user, &entry, room.data(), room.size(), &found) != 0 || !found)
        return false;
    if (found->pw_gid == group)
        return true;
    int count = 64;
    std::vector<gid_t> groups(std::size_t(count), 0);
    // count goes in as the room and comes back as the number of groups; when 64 are too few, it
    // gives the size for the second try.
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
        groups.resize(std::size_t(count));
        if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    // Cuts off the unused zeros: with 3 groups found, the other 61 entries would otherwise match
    // group 0.
    groups.resize(std::size_t(count));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}
