/*
 * Carries an export from the choice of a file to its writing, and to the message when that fails.
 * AskForExportFile stores the chosen file's folder in exportmapp, which Exportmapp reads for the
 * next dialog. WriteFileOrReport takes the answer about replacing that the dialog gave, and hands
 * a failed write to ReportNotWritten.
 */
#include "exchange/widgets/Utbyte.h"

#include "docview/AnalysisDocument.h"
#include "editing/NameTaken.h"
#include "editing/NotWritten.h"
#include "editing/SaveQuestions.h"
#include "editing/Spara.h"
#include "files/FileDestination.h"
#include "files/SafeFile.h"
#include "model/Dokument.h"
#include "platform/UserInteraction.h"

#include <QDir>

QString Exportmapp(const Dokument& dok)
{
    return dok.exportmapp.isEmpty() ? Dokumentmapp(dok) : dok.exportmapp;
}

QString AskForExportFile(AnalysisDocument& dokument, const QString& namn, const FileType& typ, const QString& suffix,
    QWidget* parent, Replacing* replacing)
{
    const QString fil = AskForSaveFile(
        QString(), QDir(Exportmapp(dokument.analysis())).filePath(namn), typ, suffix, parent, replacing);
    // As the system walks it; empty: the document's folder.
    if (!fil.isEmpty())
        dokument.change(AnalysisDocument::Nothing, [&fil](Dokument& dok) { dok.exportmapp = FolderOfName(fil); });
    return fil;
}

void ReportNotWritten(const QString& meddelande, const QString& path, const QString& orsak)
{
    // Both values go into one arg call, so a "%2" within the path stays as it is instead of being
    // filled with the reason.
    Ui().showMessage(meddelande.arg(path, orsak));
}

bool WriteFileOrReport(const QString& path, const QByteArray& data, const QString& meddelande, Replacing replacing)
{
    WriteFailure failure;
    const auto write = [&](const Replacing& asked) {
        return WriteAskingIfTaken(
            path, asked, [&](Replacing agreed) { return WriteFileOutcome(path, data, Flush::Now, agreed, &failure); });
    };
    WriteOutcome outcome = write(replacing);
    // As Save: a copy of the old content that fewer than the file's readers can read only at the user's word.
    if (failure.reason == WriteError::BackupNotShared) {
        // A refusal ends here with no second attempt and no message, since the user has just made
        // that choice.
        if (!AgreesToBackupOnlyMine(path, failure))
            return false;
        outcome = write(replacing.withBackupOnlyMine());
    }
    if (outcome == WriteOutcome::Failed)
        ReportNotWritten(meddelande, path, NotWrittenReason(failure, path));
    return outcome == WriteOutcome::Written;
}
