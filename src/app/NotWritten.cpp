/*
 * Picks the words for a failed write: three reasons have texts from the table, only the read-only
 * one naming the file, and every other reason falls through to the system's message.
 */
#include "app/NotWritten.h"

#include "app/DynStrings.h"

#include <QFileInfo>

QString NotWrittenReason(const WriteFailure& failure, const QString& path)
{
    switch (failure.reason) {
    case WriteError::ReadOnly:
        return DynStrings::strFileReadOnly().arg(QFileInfo(path).fileName());
    case WriteError::NotRegular:
        return DynStrings::strNotARegularFile();
    case WriteError::NameChanged:
        return DynStrings::strFileChangedDuringWrite();
    case WriteError::None:
    case WriteError::NameTaken:
    case WriteError::System:
        break;
    }
    return failure.systemMessage();
}
