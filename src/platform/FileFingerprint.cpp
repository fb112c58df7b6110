#include "platform/FileFingerprint.h"

#include "platform/FileDestination.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <fcntl.h>
#include <memory>
#include <xxhash.h>

namespace
{

QByteArray Bytes(XXH128_hash_t hash)
{
    XXH128_canonical_t kanonisk;
    XXH128_canonicalFromHash(&kanonisk, hash);
    return QByteArray(reinterpret_cast<const char*>(kanonisk.digest), sizeof kanonisk.digest);
}

} // namespace

// A change check needs no cryptographic hash: XXH3 runs at the speed of memory,
// where SHA-256 took half the time of opening a document.
FileFingerprint FileFingerprint::of(const QByteArray& bytes)
{
    return { bytes.size(), Bytes(XXH3_128bits(bytes.constData(), std::size_t(bytes.size()))) };
}

bool FileChangedSince(const QString& path, const FileFingerprint& fingerprint, Replacing* seen)
{
    FileDestination destination;
    const WriteFailure found = FindDestination(QFileInfo(path).absoluteFilePath(), &destination);
    const Replacing there = FileSeenIn(destination, found);
    if (seen)
        *seen = there;
    // What cannot be looked at counts as changed where something stands there;
    // where the name's folder cannot be reached, the write says why it fails.
    if (found.failed())
        return there.kind != Replacing::Kind::NotAsked;
    if (!destination.exists())
        return false;
    // The size answers most changes without reading; equal sizes need the bytes,
    // since two saves within one tick of the clock leave the same modification time.
    if (fingerprint.size < 0 || destination.status.st_size != fingerprint.size)
        return true;
    WriteFailure opened;
    Descriptor held = OpenFound(destination, O_RDONLY | O_NOCTTY | O_NONBLOCK, &opened);
    QFile file;
    if (!held.valid() || !file.open(held.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(), XXH3_freeState);
    if (!state || XXH3_128bits_reset(state.get()) != XXH_OK)
        return true;
    std::array<char, 1 << 16> buffer;
    qint64 read = 0;
    while ((read = file.read(buffer.data(), qint64(buffer.size()))) > 0)
        XXH3_128bits_update(state.get(), buffer.data(), std::size_t(read));
    if (read < 0 || file.error() != QFileDevice::NoError)
        return true;
    return Bytes(XXH3_128bits_digest(state.get())) != fingerprint.hash;
}
