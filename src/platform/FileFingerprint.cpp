#include "platform/FileFingerprint.h"

#include "platform/SystemCalls.h"

#include <array>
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

bool FileHolds(int fd, qint64 size, const FileFingerprint& fingerprint)
{
    // The size answers most changes without reading; equal sizes need the bytes,
    // since two saves within one tick of the clock leave the same modification time.
    if (!fingerprint.recorded() || size != fingerprint.size)
        return false;
    const std::unique_ptr<XXH3_state_t, decltype(&XXH3_freeState)> state(XXH3_createState(), XXH3_freeState);
    if (!state || XXH3_128bits_reset(state.get()) != XXH_OK)
        return false;
    std::array<char, 1 << 16> buffer;
    off_t at = 0;
    for (;;) {
        const ssize_t got = Sys::pread(fd, buffer.data(), buffer.size(), at);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        XXH3_128bits_update(state.get(), buffer.data(), std::size_t(got));
        at += got;
    }
    return at == size && Bytes(XXH3_128bits_digest(state.get())) == fingerprint.hash;
}
