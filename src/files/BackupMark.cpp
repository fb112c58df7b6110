#include "files/BackupMark.h"

#include "files/SystemCalls.h"
#include "files/WriteInPlace.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>

const char kBackupMarkAttribute[] = "user.elvor.backup";

namespace
{

// The longest path a mark names.
constexpr std::size_t kLongestPath = 4096;

// Only a name of the program's backups is ever offered (and, once opened,
// removed): a mark that another user wrote names nothing else.
bool isBackupName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return QFileInfo(path).isAbsolute() && name.startsWith(QLatin1Char('.'))
        && name.contains(QFile::decodeName(kBackupMark));
}

} // namespace

void MarkBackup(int fd, const QString& backup)
{
    Sys::fsetxattr(fd, kBackupMarkAttribute, QFile::encodeName(backup));
}

void UnmarkBackup(int fd)
{
    Sys::fremovexattr(fd, kBackupMarkAttribute);
}

QString MarkedBackup(const QString& path)
{
    const Descriptor file(Sys::openat(AT_FDCWD, QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (!file.valid())
        return {};
    QByteArray mark(kLongestPath, Qt::Uninitialized);
    const ssize_t size = Sys::fgetxattr(file.get(), kBackupMarkAttribute, mark.data(), std::size_t(mark.size()));
    if (size <= 0)
        return {};
    mark.truncate(size);
    const QString backup = QFile::decodeName(mark);
    return isBackupName(backup) ? backup : QString();
}
