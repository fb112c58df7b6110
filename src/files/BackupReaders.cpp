#include "files/BackupReaders.h"

#include "files/FileAttributes.h"
#include "files/SystemCalls.h"
#include "platform/Users.h"

#include <acl/libacl.h>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/acl.h>
#include <type_traits>
#include <vector>

namespace
{

struct FreeAcl {
    void operator()(acl_t acl) const { acl_free(acl); }
};
using Acl = std::unique_ptr<std::remove_pointer_t<acl_t>, FreeAcl>;

// An entry of an access list: its kind, whose (for named users and groups) and
// its rights (read 4, write 2, execute 1).
struct Entry {
    acl_tag_t tag = ACL_UNDEFINED_TAG;
    unsigned id = 0;
    unsigned rights = 0;
};

unsigned rightsOf(acl_entry_t entry)
{
    acl_permset_t set = nullptr;
    if (acl_get_permset(entry, &set) != 0)
        return 0;
    return (acl_get_perm(set, ACL_READ) == 1 ? 4U : 0U) | (acl_get_perm(set, ACL_WRITE) == 1 ? 2U : 0U)
        | (acl_get_perm(set, ACL_EXECUTE) == 1 ? 1U : 0U);
}

std::vector<Entry> entriesOf(acl_t acl)
{
    std::vector<Entry> entries;
    acl_entry_t entry = nullptr;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        Entry read;
        acl_get_tag_type(entry, &read.tag);
        if (read.tag == ACL_USER || read.tag == ACL_GROUP) {
            void* qualifier = acl_get_qualifier(entry);
            if (!qualifier)
                continue;
            read.id = *static_cast<const unsigned*>(qualifier);
            acl_free(qualifier);
        }
        read.rights = rightsOf(entry);
        entries.push_back(read);
    }
    return entries;
}

const Entry* find(const std::vector<Entry>& entries, acl_tag_t tag, unsigned id = 0)
{
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.tag == tag && (entry.id == id || (tag != ACL_USER && tag != ACL_GROUP));
    });
    return found == entries.end() ? nullptr : &*found;
}

unsigned rightsIn(const std::vector<Entry>& entries, acl_tag_t tag)
{
    const Entry* entry = find(entries, tag);
    return entry ? entry->rights : 0;
}

// The document's list as it takes effect (the mask applied to the entries it
// limits), given to the backup, owned by owner in group: the document's owner
// and group, where they are not the backup's, by named entries; the backup's
// owner may read and write; its group, where it is not the document's, gets
// what the document gives that group by name, or else others.
std::vector<Entry> backupEntries(
    const std::vector<Entry>& document, const struct stat& status, uid_t owner, gid_t group)
{
    const unsigned mask = find(document, ACL_MASK) ? rightsIn(document, ACL_MASK) : 7U;
    const unsigned others = rightsIn(document, ACL_OTHER);
    std::vector<Entry> entries;
    for (Entry entry : document) {
        const bool limited = entry.tag == ACL_USER || entry.tag == ACL_GROUP || entry.tag == ACL_GROUP_OBJ;
        if (limited)
            entry.rights &= mask;
        if (entry.tag == ACL_MASK || (entry.tag == ACL_USER && entry.id == owner)
            || (entry.tag == ACL_GROUP && entry.id == group))
            continue;
        if (entry.tag == ACL_USER_OBJ && owner != status.st_uid) {
            entries.push_back({ ACL_USER, unsigned(status.st_uid), entry.rights });
            entry.rights = 6;
        }
        if (entry.tag == ACL_GROUP_OBJ && group != status.st_gid) {
            entries.push_back({ ACL_GROUP, unsigned(status.st_gid), entry.rights });
            const Entry* byName = find(document, ACL_GROUP, group);
            entry.rights = byName ? byName->rights & mask : others;
        }
        entries.push_back(entry);
    }
    // A named entry for the document's owner or group takes the place of one it had for them.
    std::stable_sort(entries.begin(), entries.end(),
        [](const Entry& a, const Entry& b) { return a.tag != b.tag ? a.tag < b.tag : a.id < b.id; });
    entries.erase(std::unique(entries.begin(), entries.end(),
                      [](const Entry& a, const Entry& b) { return a.tag == b.tag && a.id == b.id; }),
        entries.end());
    return entries;
}

Acl aclOf(const std::vector<Entry>& entries)
{
    acl_t made = acl_init(int(entries.size()) + 1);
    for (const Entry& wanted : entries) {
        acl_entry_t entry = nullptr;
        acl_permset_t set = nullptr;
        if (!made || acl_create_entry(&made, &entry) != 0 || acl_set_tag_type(entry, wanted.tag) != 0
            || acl_get_permset(entry, &set) != 0) {
            acl_free(made);
            return Acl();
        }
        if (wanted.tag == ACL_USER || wanted.tag == ACL_GROUP)
            acl_set_qualifier(entry, &wanted.id);
        acl_clear_perms(set);
        for (const auto& [bit, perm] : { std::pair(4U, ACL_READ), { 2U, ACL_WRITE }, { 1U, ACL_EXECUTE } })
            if (wanted.rights & bit)
                acl_add_perm(set, perm);
    }
    // The mask is the union of what the entries it limits give: no entry is cut.
    if (made && acl_calc_mask(&made) != 0) {
        acl_free(made);
        return Acl();
    }
    return Acl(made);
}

// Where the file system keeps no access lists: the document's mode, and where
// the backup's group is not the document's, what others get for its group.
int shareByMode(int backup, const struct stat& status, bool groupGiven)
{
    mode_t mode = status.st_mode & 0777;
    if (!groupGiven)
        mode = (mode & 0707) | ((mode & 07) << 3);
    return SetMode(backup, mode);
}

// Whether the document's owner may read a copy with its group and mode that
// another user owns: as one of the others, or as a member of its group.
bool ownerReadsAnyway(const struct stat& document)
{
    return (document.st_mode & S_IROTH) != 0
        || ((document.st_mode & S_IRGRP) != 0 && UserIsInGroup(document.st_uid, document.st_gid));
}

bool accessListsRefused(int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

// The document's list, carried to the backup (made: its status): 0 or the system's reason.
int setList(int document, const struct stat& status, int backup, const struct stat& made)
{
    const Acl documentList(acl_get_fd(document));
    if (!documentList)
        return errno;
    const Acl backupList = aclOf(backupEntries(entriesOf(documentList.get()), status, made.st_uid, made.st_gid));
    if (!backupList)
        return errno != 0 ? errno : EINVAL;
    return acl_set_fd(backup, backupList.get()) == 0 ? 0 : errno;
}

} // namespace

int ShareWithReaders(int document, const struct stat& status, int backup, bool* exact)
{
    const bool groupGiven = Sys::fchown(backup, uid_t(-1), status.st_gid) == 0;
    struct stat made {
    };
    if (Sys::fstat(backup, &made) != 0)
        return errno;
    int error = setList(document, status, backup, made);
    if (error == 0) {
        *exact = true;
        return 0;
    }
    if (!accessListsRefused(error))
        return error;
    *exact = groupGiven && (made.st_uid == status.st_uid || ownerReadsAnyway(status));
    return shareByMode(backup, status, groupGiven);
}
