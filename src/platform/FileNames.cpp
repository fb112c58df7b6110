#include "platform/FileNames.h"

#include "platform/Strings.h"

#include <QFileInfo>

QString TitelAvFil(const QString& path)
{
    return NthField(QFileInfo(path).fileName(), QStringLiteral("."), 1);
}
