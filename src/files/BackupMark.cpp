#include "files/BackupMark.h"

#include "files/SystemCalls.h"
#include "files/WriteInPlace.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>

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

// The file a mark is written on, by its device and inode. Where a file system
// gives a file new numbers (FUSE), the mark is then not taken for the file's own,
// and the backup is found beside the name saved, as without a mark.
QByteArray fileOf(const struct stat& status)
{
    return QByteArray::number(quint64(status.st_dev)) + ' ' + QByteArray::number(quint64(status.st_ino));
}

} // namespace

void MarkBackup(int fd, const QString& backup)
{
    struct stat status {
    };
    if (Sys::fstat(fd, &status) == 0)
        Sys::fsetxattr(fd, kBackupMarkAttribute, fileOf(status) + '\n' + QFile::encodeName(backup));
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
    // A copy of the document (cp -a, a restore) takes its marks along: only the
    // file the mark was written on holds it as its own.
    struct stat status {
    };
    const qsizetype lineEnd = mark.indexOf('\n');
    if (lineEnd < 0 || Sys::fstat(file.get(), &status) != 0 || mark.left(lineEnd) != fileOf(status))
        return {};
    const QString backup = QFile::decodeName(mark.mid(lineEnd + 1));
    return isBackupName(backup) ? backup : QString();
}
