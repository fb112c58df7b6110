#include "editing/AutosaveFolder.h"

#include "files/FileDestination.h"
#include "platform/FileNames.h"
#include "text/DynStrings.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace
{

// Why the home is no folder to make one in, with the system's reason; empty
// where it is one.
QString HomeProblem(const QString& home)
{
    struct stat status {
    };
    const int error = home.isEmpty()                                ? ENOENT
        : ::stat(QFile::encodeName(home).constData(), &status) != 0 ? errno
        : S_ISDIR(status.st_mode)                                   ? 0
                                                                    : ENOTDIR;
    return error == 0 ? QString() : QStringLiteral("%1: %2").arg(home, QString::fromLocal8Bit(std::strerror(error)));
}

// Whether the folder would be made in the home: the nearest folder on its way
// that is there, walked as the system walks it (".." after a link is the link
// target's parent), is the home or one below it, and no ".." leads out of it
// in the part that is missing.
bool InsideHome(const QString& folder, const QString& home)
{
    const QString homeAsWalked = FolderOfName(home + QStringLiteral("/."));
    QString there = folder;
    QString holding;
    while (holding.isEmpty()) {
        const qsizetype slash = there.lastIndexOf(QLatin1Char('/'));
        if (slash < 0 || there.mid(slash + 1) == QStringLiteral(".."))
            return false;
        holding = FolderOfName(there);
        there.truncate(slash);
    }
    return !homeAsWalked.isEmpty() && (holding == homeAsWalked || holding.startsWith(homeAsWalked + QLatin1Char('/')));
}

} // namespace

QString SkapaMapp(const QString& folder)
{
    if (folder.isEmpty())
        return QStringLiteral("the system names no Documents folder");
    const QByteArray homeBytes = qgetenv("HOME");
    const std::optional<QString> home = ExactName(homeBytes);
    if (!home)
        return DynStrings::strHomeNotUtf8().arg(ShownName(homeBytes));
    if (QFileInfo(folder).isDir())
        return QString();
    if (const QString problem = HomeProblem(*home); !problem.isEmpty())
        return problem;
    if (!InsideHome(folder, *home))
        return DynStrings::strFolderOutsideHome().arg(folder, *home);
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (!error && QFileInfo(folder).isDir())
        return QString();
    return folder + QStringLiteral(": ")
        + (error ? QString::fromLocal8Bit(error.message()) : QStringLiteral("not a folder"));
}
