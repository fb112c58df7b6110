#include "files/FileFingerprint.h"

#include "files/SystemCalls.h"

#include <array>
#include <cerrno>
#include <new>
// On x86 the library's dispatching header puts its entry points that use the
// widest vectors the processor has in place of those that use the baseline's
// alone, which hash a quarter as fast; the hashes are the same.
#if defined(__x86_64__)
#include <xxh_x86dispatch.h>
#else
#include <xxhash.h>
#endif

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

FingerprintOfPieces::FingerprintOfPieces()
    : m_state(XXH3_createState())
{
    if (!m_state)
        throw std::bad_alloc();
    XXH3_128bits_reset(m_state);
}

FingerprintOfPieces::~FingerprintOfPieces()
{
    XXH3_freeState(m_state);
}

void FingerprintOfPieces::add(const char* bytes, qsizetype size)
{
    XXH3_128bits_update(m_state, bytes, std::size_t(size));
    m_size += size;
}

FileFingerprint FingerprintOfPieces::result() const
{
    return { m_size, Bytes(XXH3_128bits_digest(m_state)) };
}

FileFingerprint FingerprintOfFile(int fd, int* readError)
{
    if (readError)
        *readError = 0;
    FingerprintOfPieces held;
    std::array<char, 1 << 16> buffer;
    off_t at = 0;
    for (;;) {
        const ssize_t got = Sys::pread(fd, buffer.data(), buffer.size(), at);
        if (got < 0) {
            if (readError)
                *readError = errno;
            return {};
        }
        if (got == 0)
            break;
        held.add(buffer.data(), qsizetype(got));
        at += got;
    }
    return held.result();
}

bool FileHolds(int fd, qint64 size, const FileFingerprint& fingerprint, int* readError)
{
    if (readError)
        *readError = 0;
    // The size answers most changes without reading; equal sizes need the bytes,
    // since two saves within one tick of the clock leave the same modification time.
    if (!fingerprint.recorded() || size != fingerprint.size)
        return false;
    return FingerprintOfFile(fd, readError) == fingerprint;
}
