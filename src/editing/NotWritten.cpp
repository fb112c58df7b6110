/*
 * Turns the record of a failed write into the text a user reads. The failure's reason picks one
 * sentence; that sentence is set inside a longer one when the failure names a backup folder, and a
 * further line is added for the old content or the other file that the failure says was left
 * somewhere.
 */
#include "editing/NotWritten.h"

#include "files/NotRead.h"
#include "platform/Users.h"
#include "text/DynStrings.h"

#include <QDir>
#include <QFileInfo>

namespace
{

QString reasonOf(const WriteFailure& failure, const QString& path)
{
    switch (failure.reason) {
    case WriteError::ReadOnly:
        return DynStrings::strFileReadOnly().arg(QFileInfo(path).fileName());
    case WriteError::NotRegular:
        return DynStrings::strNotARegularFile();
    case WriteError::NameChanged:
    case WriteError::ChangedOnDisk:
        return DynStrings::strFileChangedDuringWrite();
    case WriteError::Busy:
        return DynStrings::strDocumentBusy();
    case WriteError::NotConfirmed:
        return DynStrings::strWrittenNotConfirmed().arg(failure.systemMessage());
    case WriteError::NotLetWrite:
        return failure.inGroup ? DynStrings::strNotLetGroupWrite().arg(
                   QFileInfo(path).fileName(), UserName(failure.owner), GroupName(failure.group))
                               : DynStrings::strNotLetWrite().arg(QFileInfo(path).fileName(), UserName(failure.owner));
    // The text shows where the file went, from the failure record, since path no longer tells
    // that.
    case WriteError::MovedAway:
        return DynStrings::strMovedAwayWhileWritten().arg(QDir::toNativeSeparators(failure.movedTo));
    case WriteError::BackupNotShared:
        return DynStrings::strBackupOnlyMine();
    case WriteError::TooLarge: {
        const auto [size, bound] = MegabytesApart(failure.size, kLargestFileRead);
        return DynStrings::strTextTooLargeToRead().arg(size, bound);
    }
    // These reasons have no wording of their own and fall through to the system's message after
    // the switch. Without a default label, a compiler that warns about unhandled enumerators can
    // point out a reason added later.
    case WriteError::None:
    case WriteError::NameTaken:
    case WriteError::Refused:
    case WriteError::System:
        break;
    }
    return failure.systemMessage();
}

} // namespace

QString NotWrittenReason(const WriteFailure& failure, const QString& path)
{
    // Both values go into one arg call, which fills the places in a single pass, so a "%1" inside
    // a folder name is not taken for a place to fill.
    const QString reason = failure.backupFolder.isEmpty()
        ? reasonOf(failure, path)
        : DynStrings::strBackupNotMade().arg(QDir::toNativeSeparators(failure.backupFolder), reasonOf(failure, path));
    QString told = reason;
    // This test and the next are independent: a failure with both names set gives the reason and
    // two more lines.
    if (!failure.backup.isEmpty())
        told += QLatin1Char('\n') + DynStrings::strOldContentInBackup().arg(QDir::toNativeSeparators(failure.backup));
    if (!failure.kept.isEmpty())
        told += QLatin1Char('\n') + DynStrings::strTakenMeanwhileKept().arg(QDir::toNativeSeparators(failure.kept));
    return told;
}
