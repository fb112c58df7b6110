#include "files/CacheFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The names of the documents whose copies the folder keeps are nobody else's
// to read: a folder of ours that others may read or enter is narrowed to its
// owner. Only the folder itself, and only where it is this user's and no link:
// a folder the user chose to share through a link is theirs to keep so.
void narrowToOwner(const QByteArray& folder)
{
    const Descriptor held(Sys::openat(AT_FDCWD, folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
    struct stat status {
    };
    if (!held.valid() || Sys::fstat(held.get(), &status) != 0 || status.st_uid != ::geteuid())
        return;
    if ((status.st_mode & 077) != 0)
        Sys::fchmod(held.get(), status.st_mode & 07700);
}

// Makes the folder where it is missing: its parents as any folder, the folder
// itself for its owner only.
bool make(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
        return false;
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    narrowToOwner(name);
    return true;
}

} // namespace

QString CacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

Descriptor OpenCacheFolder(int* error)
{
    const QString cache = CacheFolder();
    if (cache.isEmpty() || !make(cache)) {
        *error = EACCES;
        return {};
    }
    Descriptor folder(Sys::openat(AT_FDCWD, QFile::encodeName(cache).constData(), O_PATH | O_DIRECTORY));
    *error = folder.valid() ? 0 : errno;
    return folder;
}

QByteArray CacheNameFor(dev_t folderDevice, ino_t folderInode, const QByteArray& name)
{
    return QByteArray::number(quint64(folderDevice)) + '-' + QByteArray::number(quint64(folderInode)) + '-' + name;
}
