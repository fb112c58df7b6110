#include "platform/FileReading.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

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

} // namespace

FileContent ReadRegularFile(const QString& path, StartCheck* startCheck)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {
    };
    if (::stat(name.constData(), &info) != 0)
        return failed(errno);
    if (!S_ISREG(info.st_mode))
        return notRegular();
    // Should the name have become a pipe since, open does not wait for a writer;
    // the open file is asked again.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    const bool asked = ::fstat(fd, &info) == 0;
    const int code = errno;
    if (!asked || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return asked ? notRegular() : failed(code);
    }
    FileContent content;
    content.identity = FileIdentity::of(info);
    // The size is a hint: the file may grow or shrink while it is read.
    const qsizetype expected = qsizetype(std::min<off_t>(info.st_size, off_t(256) << 20));
    content.data.reserve(expected);
    FingerprintOfPieces fingerprint;
    std::array<char, 64 * 1024> beyond;
    for (;;) {
        // The system copies into the buffer itself, a piece at a time that the
        // fingerprint takes while it is still in the cache: a small piece while
        // the start is still to be told. Past the size the file had, where the
        // buffer has no room, the pieces come through a small buffer of their own.
        const qsizetype had = content.data.size();
        const qsizetype room = std::min<qsizetype>(startCheck ? beyond.size() : 256 * 1024, expected - had);
        ssize_t got = 0;
        if (room > 0) {
            content.data.resize(had + room);
            got = ::read(fd, content.data.data() + had, std::size_t(room));
        } else {
            got = ::read(fd, beyond.data(), beyond.size());
        }
        const int code = errno;
        if (room > 0)
            content.data.resize(had + std::max<qsizetype>(got, 0));
        else if (got > 0)
            content.data.append(beyond.data(), qsizetype(got));
        if (got < 0 && code == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return failed(code);
        }
        fingerprint.add(content.data.constData() + had, qsizetype(got));
        const bool end = got == 0;
        if (startCheck) {
            const StartVerdict verdict = startCheck->verdict(content.data);
            if (verdict == StartVerdict::Refuse) {
                ::close(fd);
                content.wrongStart = true;
                return content;
            }
            if (verdict == StartVerdict::Accept)
                startCheck = nullptr;
        }
        if (end)
            break;
    }
    ::close(fd);
    content.read = true;
    content.fingerprint = fingerprint.result();
    return content;
}
