#include "platform/FileSystem.h"

#include <QFileInfo>

bool FinnsPaDisk(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
