/*
 * Moves a file to a name only where none stands, returning 0 or the errno of the step that failed.
 */
#include "platform/RenameWhereFree.h"

#include "platform/SystemCalls.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

int RenameWhereFree(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (Sys::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL alone leads to the link below; a taken name (EEXIST) returns here.
    if (errno != EINVAL)
        return errno;
    if (Sys::linkat(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), 0) != 0)
        return errno;
    // On failure here the file keeps both names.
    return Sys::unlinkat(AT_FDCWD, source.constData()) == 0 ? 0 : errno;
}
