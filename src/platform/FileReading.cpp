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
    content.data.reserve(qsizetype(std::min<off_t>(info.st_size, off_t(256) << 20)));
    // Read through a small buffer that stays in the cache: the system's copy
    // straight into the large buffer's untouched pages, with a page fault inside
    // the copy at each, cost the open of a large document more than the second
    // copy does.
    std::array<char, 64 * 1024> chunk;
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        const int code = errno;
        if (got < 0 && code == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return failed(code);
        }
        content.data.append(chunk.data(), qsizetype(got));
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
    return content;
}
