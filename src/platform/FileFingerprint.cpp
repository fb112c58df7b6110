#include "platform/FileFingerprint.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

FileFingerprint FileFingerprint::of(const QByteArray& bytes)
{
    return { bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) };
}

bool FileChangedSince(const QString& path, const FileFingerprint& fingerprint)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    // The size answers most changes without reading; equal sizes need the bytes,
    // since two saves within one tick of the clock leave the same modification time.
    if (fingerprint.size < 0 || info.size() != fingerprint.size)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return true;
    return hash.result() != fingerprint.hash;
}
