#include "files/FileReading.h"

#include "files/SystemCalls.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>

namespace
{

// The pieces the file is read in: small while its start is still to be told, so
// that a file of another kind costs one small read; large after, each taken by
// the fingerprint while it is still in the processor's cache.
constexpr qsizetype kStartPiece = 64 * 1024;
constexpr qsizetype kPiece = 256 * 1024;

FileContent failed(int code)
{
    FileContent content;
    content.systemError = QString::fromLocal8Bit(std::strerror(code));
    return content;
}

FileContent notRegular()
{
    FileContent content;
    content.notRegular = true;
    return content;
}

bool sameState(const struct stat& before, const struct stat& after)
{
    return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec
        && before.st_mtim.tv_nsec == after.st_mtim.tv_nsec;
}

// After the size the file had when opened is read: a byte beyond it, or another
// size or modification time now, tells that it was written meanwhile. 0, or the
// system's reason it could not be told.
int changedSince(int fd, const struct stat& opened, bool* changed)
{
    char beyond = 0;
    const ssize_t got = Sys::pread(fd, &beyond, 1, opened.st_size);
    struct stat now {
    };
    if (got < 0 || Sys::fstat(fd, &now) != 0)
        return errno;
    *changed = got > 0 || !sameState(opened, now);
    return 0;
}

// Reads the file's `size` bytes into content.data, asking `startCheck` (when
// given) after each piece until it has told the start. 0, or the system's reason.
int readWhole(int fd, qsizetype size, StartCheck* startCheck, const Progress& progress, FileContent& content)
{
    try {
        content.data = QByteArray(size, Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
    FingerprintOfPieces fingerprint;
    qsizetype had = 0;
    while (had < size) {
        const qsizetype room = std::min(startCheck ? kStartPiece : kPiece, size - had);
        const ssize_t got = Sys::pread(fd, content.data.data() + had, std::size_t(room), off_t(had));
        if (got < 0)
            return errno;
        if (got == 0) {
            // Shorter than it was when opened: cut while it was read.
            content.changedWhileRead = true;
            return 0;
        }
        fingerprint.add(content.data.constData() + had, qsizetype(got));
        had += got;
        if (progress && !progress(had, size)) {
            content.cancelled = true;
            return 0;
        }
        if (startCheck) {
            const StartVerdict verdict = startCheck->verdict(QByteArrayView(content.data).first(had));
            if (verdict == StartVerdict::Refuse) {
                content.data.truncate(had);
                content.wrongStart = true;
                return 0;
            }
            if (verdict == StartVerdict::Accept)
                startCheck = nullptr;
        }
    }
    // An empty file is told by its (lack of) start too.
    if (startCheck && size == 0 && startCheck->verdict(content.data) == StartVerdict::Refuse) {
        content.wrongStart = true;
        return 0;
    }
    content.fingerprint = fingerprint.result();
    return 0;
}

} // namespace

FileContent ReadRegularFile(const QString& path, StartCheck* startCheck, const Progress& progress)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {
    };
    if (Sys::fstatat(AT_FDCWD, name.constData(), &info, 0) != 0)
        return failed(errno);
    if (!S_ISREG(info.st_mode))
        return notRegular();
    // Should the name have become a pipe since, open does not wait for a writer;
    // the open file is asked again.
    const Descriptor fd(Sys::openat(AT_FDCWD, name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (!fd.valid())
        return failed(errno);
    if (Sys::fstat(fd.get(), &info) != 0)
        return failed(errno);
    if (!S_ISREG(info.st_mode))
        return notRegular();
    FileContent content;
    content.identity = FileIdentity::of(info);
    content.size = qint64(info.st_size);
    if (content.size > kLargestFileRead) {
        content.tooLarge = true;
        return content;
    }
    const int code = readWhole(fd.get(), qsizetype(info.st_size), startCheck, progress, content);
    if (code != 0) {
        FileContent reason = failed(code);
        reason.size = content.size;
        return reason;
    }
    if (content.wrongStart)
        return content;
    if (content.cancelled) {
        content.data.clear();
        return content;
    }
    bool changed = content.changedWhileRead;
    if (!changed) {
        const int told = changedSince(fd.get(), info, &changed);
        if (told != 0)
            return failed(told);
    }
    if (changed) {
        content.data.clear();
        content.changedWhileRead = true;
        content.fingerprint = {};
        return content;
    }
    content.read = true;
    return content;
}
