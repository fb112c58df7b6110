/*
 * Puts the save dialog and the yes-or-no questions before the user through Ui() and turns the
 * answers into what a later write may replace. The destination is looked at before a question
 * about it is put, so the Replacing handed back describes the file the user was asked about, not
 * one that arrived while the question was up. Answers are button positions, so 0 in the replace
 * question is OK.
 */
#include "app/SaveQuestions.h"

#include "app/DynStrings.h"
#include "app/FileTypes1.h"
#include "platform/FileDestination.h"
#include "platform/FileTarget.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

Question ReplaceQuestion(const QString& text, QWidget* parent)
{
    return { DynStrings::strVarning(), text, { DynStrings::strOK(), DynStrings::strCancel() }, 1, 1, parent };
}

bool AgreesToReplace(const QString& file, QWidget* parent)
{
    // Where the name is a link, the file it leads to is the one replaced: the
    // question names that file, with its folder.
    const QString written = FileWrittenFor(file);
    const QString named = written == file ? QFileInfo(file).fileName() : written;
    return Ui().ask(ReplaceQuestion(DynStrings::strFileExists().arg(named), parent)) == 0;
}

bool AgreesToPrintThroughLink(const QString& path, Replacing* replacing, QWidget* parent)
{
    FileDestination destination;
    const WriteFailure found = FindDestination(path, &destination);
    *replacing = FileSeenIn(destination, found);
    const QString target = PathOf(destination);
    // A link the lookup refused is the write's to report.
    if (!destination.throughLink || found.failed() || target.isEmpty())
        return true;
    // Both paths go in with one arg() call, so a "%2" inside the first path is not taken for the
    // second place.
    const QString question
        = DynStrings::strPrintThroughLink().arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(target));
    return Ui().ask(ReplaceQuestion(question, parent)) == 0;
}

QString AskForSaveFile(const QString& title, const QString& proposed, const FileType& type, const QString& suffix,
    QWidget* parent, Replacing* replacing)
{
    const QStringList extensions = type.extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QString offered = proposed;
    for (;;) {
        const QString chosen = Ui().getSaveFileName(title, offered, type.filter());
        if (chosen.isEmpty())
            return chosen;
        const bool hasOne = std::any_of(extensions.begin(), extensions.end(),
            [&](const QString& extension) { return chosen.endsWith(extension, Qt::CaseInsensitive); });
        const QString file = hasOne ? chosen : chosen + suffix;
        // Taken from the final name, suffix included, and before the question.
        const Replacing asChosen = FileSeenAt(file);
        if (asChosen == Replacing::NotAsked || AgreesToReplace(file, parent)) {
            // Written only for an accepted name; after a cancelled dialog the caller's value
            // stands as it was.
            if (replacing)
                *replacing = asChosen;
            return file;
        }
        // Kept: back to the dialog with the name as typed, to choose another.
        offered = chosen;
    }
}

Question SaveChangesQuestion(bool appQuitting, QWidget* parent)
{
    // The answers serve as button positions here, so the order of the buttons must follow the
    // values of SaveChangesAnswer.
    return { DynStrings::strVarning(), appQuitting ? DynStrings::strSparaQuit() : DynStrings::strSparaClose(),
        { DynStrings::strJa(), DynStrings::strCancel(), DynStrings::strNej() }, int(SaveChangesAnswer::Yes),
        int(SaveChangesAnswer::Cancel), parent };
}
