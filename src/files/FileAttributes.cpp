#include "files/FileAttributes.h"

#include "files/BackupMark.h"
#include "files/SystemCalls.h"

#include <QList>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace
{

// The extended attribute that holds a file's access control list.
constexpr char kAclAttribute[] = "system.posix_acl_access";
// Rights the system grants a program run from the file: never carried to another.
constexpr char kCapabilityAttribute[] = "security.capability";

// One of the system's calls that answer with a size, asked with a buffer that
// grows until the answer fits. errno tells a failure from nothing (0).
template <typename Call> bool askWithBuffer(Call call, QByteArray* answer)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            break;
        answer->resize(size);
        if (size == 0)
            return true;
        const ssize_t got = call(answer->data(), std::size_t(size));
        if (got >= 0) {
            answer->truncate(got);
            return true;
        }
        if (errno != ERANGE) // ERANGE: it grew in between
            break;
    }
    answer->clear();
    return false;
}

// Errors that mean "no such attribute here", not a failure to read one.
bool nothingThere(int error)
{
    return error == ENODATA || error == ENOTSUP;
}

int readAttribute(int fd, const QByteArray& name, std::vector<FileAttributes::Attribute>* attributes)
{
    QByteArray value;
    if (askWithBuffer(
            [&](char* buffer, std::size_t size) { return Sys::fgetxattr(fd, name.constData(), buffer, size); }, &value))
        attributes->push_back({ name, value });
    else if (!nothingThere(errno))
        return errno;
    return 0;
}

} // namespace

WriteFailure ReadAttributes(int fd, FileAttributes* attributes)
{
    QByteArray names;
    // A list too long for the system to hand over (E2BIG) must not cost the file
    // its access control list: that one is asked for by name.
    if (!askWithBuffer([fd](char* buffer, std::size_t size) { return Sys::flistxattr(fd, buffer, size); }, &names)
        && errno != E2BIG && !nothingThere(errno))
        return WriteFailure::system(errno);
    for (const QByteArray& name : names.split('\0')) {
        // The mark of a running save's backup belongs to that save, not to the file.
        if (name.isEmpty() || name == kCapabilityAttribute || name == kBackupMarkAttribute)
            continue;
        if (const int error = readAttribute(fd, name, &attributes->attributes))
            return WriteFailure::system(error);
    }
    const bool listed = std::any_of(attributes->attributes.begin(), attributes->attributes.end(),
        [](const FileAttributes::Attribute& attribute) { return attribute.name == kAclAttribute; });
    if (!listed) {
        if (const int error = readAttribute(fd, kAclAttribute, &attributes->attributes))
            return WriteFailure::system(error);
    }
    return {};
}

bool TakeOwner(int fd, const struct stat& made, const FileAttributes& original)
{
    return (made.st_uid == original.status.st_uid && made.st_gid == original.status.st_gid)
        || Sys::fchown(fd, original.status.st_uid, original.status.st_gid) == 0;
}

bool TakeAttributesAndMode(int fd, const FileAttributes& original)
{
    bool acl = false;
    for (const FileAttributes::Attribute& attribute : original.attributes) {
        acl = acl || attribute.name == kAclAttribute;
        if (Sys::fsetxattr(fd, attribute.name.constData(), attribute.value) != 0)
            return false;
    }
    // A new file may have been given the folder's default list: a file that had
    // none gets none.
    if (!acl && Sys::fremovexattr(fd, kAclAttribute) != 0 && !nothingThere(errno))
        return false;
    return SetMode(fd, original.status.st_mode & 07777 & ~mode_t(S_ISUID | S_ISGID)) == 0;
}

int SetMode(int fd, mode_t mode)
{
    if (Sys::fchmod(fd, mode) == 0)
        return 0;
    const int error = errno;
    struct stat made {
    };
    if ((error == ENOSYS || error == EPERM || error == ENOTSUP) && Sys::fstat(fd, &made) == 0
        && (made.st_mode & 07777 & ~mode) == 0)
        return 0;
    return error;
}
