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

// Makes the folder where it is missing: its parents as any folder, the folder
// itself for its owner only.
bool make(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
        return false;
    return ::mkdir(name.constData(), 0700) == 0 || errno == EEXIST;
}

} // namespace

QString CacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

// The names of the documents whose copies the folder keeps are nobody else's
// to read or change: only a folder of this user's is used, narrowed to its
// owner where others may read or enter it (also where a link leads to it).
Descriptor OpenCacheFolder(int* error)
{
    const QString cache = CacheFolder();
    if (cache.isEmpty() || !make(cache)) {
        *error = EACCES;
        return {};
    }
    Descriptor folder(Sys::openat(AT_FDCWD, QFile::encodeName(cache).constData(), O_RDONLY | O_DIRECTORY));
    struct stat status {
    };
    if (!folder.valid() || Sys::fstat(folder.get(), &status) != 0) {
        *error = errno;
        return {};
    }
    *error = status.st_uid == ::geteuid() ? 0 : EACCES;
    if (*error == 0 && (status.st_mode & 077) != 0 && Sys::fchmod(folder.get(), status.st_mode & 07700) != 0)
        *error = errno;
    return *error == 0 ? std::move(folder) : Descriptor();
}

QByteArray CacheNameFor(dev_t folderDevice, ino_t folderInode, const QByteArray& name)
{
    return QByteArray::number(quint64(folderDevice)) + '-' + QByteArray::number(quint64(folderInode)) + '-' + name;
}
