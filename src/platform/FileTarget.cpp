#include "platform/FileTarget.h"

#include "platform/FileDestination.h"

#include <QDir>
#include <QFileInfo>

QString WhereNameLeads(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    FileDestination destination;
    FindDestination(absolute, &destination);
    // Where the write's lookup reached no folder, the write goes nowhere: the name as given.
    const QString found = PathOf(destination);
    return found.isEmpty() ? QDir::cleanPath(absolute) : found;
}

QString FileWrittenFor(const QString& path)
{
    FileDestination destination;
    if (FindDestination(path, &destination).failed() || !destination.throughLink)
        return path;
    const QString written = PathOf(destination);
    return written.isEmpty() ? path : written;
}
