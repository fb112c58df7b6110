#include "app/NotWritten.h"

#include "app/DynStrings.h"

#include <QFileInfo>

QString NotWrittenReason(const WriteFailure& failure, const QString& path)
{
    return failure.readOnly ? DynStrings::strFileReadOnly().arg(QFileInfo(path).fileName()) : failure.systemError;
}
