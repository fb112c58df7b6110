#include "files/FileIdentity.h"

#include "files/SystemCalls.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>

KnownContent KnownContent::ofBytes(const QByteArray& bytes)
{
    KnownContent known;
    known.m_bytes = &bytes;
    return known;
}

KnownContent KnownContent::ofFile(int fd)
{
    KnownContent known;
    known.m_fd = fd;
    return known;
}

qint64 KnownContent::size() const
{
    if (m_fingerprint.recorded())
        return m_fingerprint.size;
    if (m_bytes)
        return m_bytes->size();
    struct stat status {
    };
    return m_fd >= 0 && Sys::fstat(m_fd, &status) == 0 ? qint64(status.st_size) : -1;
}

const FileFingerprint& KnownContent::fingerprint() const
{
    if (!m_fingerprint.recorded() && m_bytes)
        m_fingerprint = FileFingerprint::of(*m_bytes);
    else if (!m_fingerprint.recorded() && m_fd >= 0)
        m_fingerprint = FingerprintOfFile(m_fd);
    return m_fingerprint;
}

bool KnownContent::heldAt(int folder, const char* name) const
{
    if (m_fd < 0 || m_fingerprint.recorded() || m_bytes)
        return true;
    // A file made without a name keeps that name in the system's eyes once
    // linked under one: "(deleted)" tells nothing either way.
    const QString held = Sys::pathOf(m_fd);
    const QString in = Sys::pathOf(folder);
    if (held.isEmpty() || in.isEmpty() || held.endsWith(QLatin1String(" (deleted)")))
        return true;
    return held == (in.endsWith('/') ? in : in + '/') + QFile::decodeName(name);
}

namespace
{

// Whether the regular file at the name, found with other numbers, is the file
// by its content: its size first, so that neither is read where that differs.
// Opened without following a link, and not at all where the name holds
// anything but a regular file: opening a device may act.
bool holdsByContent(
    int folder, const char* name, const struct stat& named, FileIdentity file, const KnownContent& content)
{
    if (!S_ISREG(named.st_mode) || !content.known() || content.size() != qint64(named.st_size)
        || !content.heldAt(folder, name))
        return false;
    const Descriptor found(Sys::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat status {
    };
    if (!found.valid() || Sys::fstat(found.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return FileIdentity::of(status) == file
        || CompareFound(status, found.get(), file, content.fingerprint()) == FileFound::Same;
}

} // namespace

WriteFailure NameHolds(int folder, const char* name, FileIdentity file, const KnownContent& content)
{
    struct stat named {
    };
    if (Sys::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0)
        return WriteFailure::system(errno);
    if (FileIdentity::of(named) == file || holdsByContent(folder, name, named, file, content))
        return {};
    return WriteFailure::of(WriteError::NameChanged);
}

bool NameLost(const WriteFailure& found)
{
    return found.reason == WriteError::NameChanged || found.error == ENOENT;
}

void RemoveNameOf(int folder, const char* name, FileIdentity file, const KnownContent& content)
{
    if (!NameHolds(folder, name, file, content).failed())
        Sys::unlinkat(folder, name);
}

FileIdentity IdentityOf(int fd)
{
    struct stat status {
    };
    return Sys::fstat(fd, &status) == 0 ? FileIdentity::of(status) : FileIdentity();
}

FileFound CompareFound(
    const struct stat& found, int fd, FileIdentity file, const FileFingerprint& content, bool numbersOnly)
{
    const bool sameNumbers = FileIdentity::of(found) == file;
    if (!content.recorded())
        return sameNumbers ? FileFound::Same : FileFound::Other;
    if (!sameNumbers && numbersOnly)
        return FileFound::Other;
    const bool sameContent = fd >= 0 && FileHolds(fd, found.st_size, content);
    if (sameContent)
        return FileFound::Same;
    return sameNumbers ? FileFound::Changed : FileFound::Other;
}
