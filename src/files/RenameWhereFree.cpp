/*
 * Renames without replacing, or else links and unlinks, which also refuses a taken name.
 */
#include "files/RenameWhereFree.h"

#include "files/SystemCalls.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

int RenameWhereFree(const QString& from, const QString& to)
{
    return RenameWhereFreeIn(AT_FDCWD, QFile::encodeName(from).constData(), QFile::encodeName(to).constData());
}

int RenameWhereFreeIn(int folder, const char* from, const char* to)
{
    if (Sys::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0)
        return 0;
    // Only EINVAL, the answer where RENAME_NOREPLACE is not supported, leads on to the link.
    if (errno != EINVAL)
        return errno;
    if (Sys::linkat(folder, from, folder, to, 0) != 0)
        return errno;
    // A failure here leaves the file under both names.
    return Sys::unlinkat(folder, from) == 0 ? 0 : errno;
}
