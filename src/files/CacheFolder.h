#pragma once
// The user's cache folder, where a file goes that the folder of its target takes
// no new file for (a backup, a print job), to be written in place from there.
#include "files/SystemCalls.h"

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// Its path; empty where the system names none.
QString CacheFolder();

// The folder, made where it is missing, held open; invalid with the system's
// reason in *error where it cannot be. It is its owner's only (0700): made so,
// and narrowed to that where others may read or enter it.
Descriptor OpenCacheFolder(int* error);

// The name under which a file for the document called name, in the folder with
// that device and inode, goes in the cache folder: the folder's identity in it,
// so that documents of the same name in other folders never share it.
QByteArray CacheNameFor(dev_t folderDevice, ino_t folderInode, const QByteArray& name);
