/*
 * Compares the file's identity, then its content, around a write; an empty WriteFailure lets the
 * write go on. With the lock held the content checks pass at once, leaving the name check alone.
 */
#include "files/BeforeChange.h"

#include <cerrno>

WriteFailure BeforeChange::nameHolds(int folder, const char* name, int writingInto) const
{
    const WriteFailure still
        = NameHolds(folder, name, file, writingInto >= 0 ? KnownContent::ofFile(writingInto) : known());
    // Only a lost name becomes the error set in changed; other failures are passed on as they are.
    if (NameLost(still))
        return changedFailure();
    return still.failed() ? still : contentHolds();
}

WriteFailure BeforeChange::contentHolds() const
{
    // Without a recorded content or an open descriptor there is nothing to compare, so this passes
    // unchecked.
    if (locked || !content.recorded() || held < 0)
        return {};
    struct stat status {
    };
    if (Sys::fstat(held, &status) != 0)
        return WriteFailure::system(errno);
    return FileHolds(held, status.st_size, content) ? WriteFailure() : changedFailure();
}

WriteFailure BeforeChange::writtenHolds(int fd, const QByteArray& data) const
{
    if (locked)
        return {};
    struct stat status {
    };
    int error = Sys::fstat(fd, &status) == 0 ? 0 : errno;
    if (error == 0 && FileHolds(fd, status.st_size, FileFingerprint::of(data), &error))
        return {};
    // A file that cannot be looked at or read back is not known to hold another save's content.
    if (error == 0)
        return changedFailure();
    WriteFailure unknown = WriteFailure::system(error);
    unknown.reason = WriteError::NotConfirmed;
    return unknown;
}
