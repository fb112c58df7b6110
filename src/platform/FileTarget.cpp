#include "platform/FileTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <unistd.h>

namespace
{

// As many links as the system follows before it gives up on a name (ELOOP).
constexpr int kMostLinks = 40;

// The name a link holds, made absolute against the link's folder; empty when the
// name is no link.
QString linkTarget(const QString& link)
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), buffer, sizeof buffer);
    if (length <= 0 || size_t(length) >= sizeof buffer)
        return QString();
    const QString target = QFile::decodeName(QByteArray(buffer, length));
    return QDir::cleanPath(QFileInfo(link).dir().absoluteFilePath(target));
}

QString follow(const QString& path, int& links)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    if (info.isSymLink() && ++links <= kMostLinks) {
        const QString target = linkTarget(path);
        if (!target.isEmpty())
            return follow(target, links);
    }
    const QString folder = info.absolutePath();
    if (folder == path)
        return path;
    return QDir(follow(folder, links)).filePath(info.fileName());
}

} // namespace

QString WhereNameLeads(const QString& path)
{
    int links = 0;
    return follow(QDir::cleanPath(QFileInfo(path).absoluteFilePath()), links);
}
