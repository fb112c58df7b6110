#include "files/CacheFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>

QString CacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

Descriptor OpenCacheFolder(int* error)
{
    const QString cache = CacheFolder();
    if (cache.isEmpty() || !QDir().mkpath(cache)) {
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
