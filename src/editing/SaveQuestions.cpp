/*
 * Asks the user about names and unsaved changes, and turns the index of the pressed button into a
 * decision. Where a name may be taken, what stands there is recorded before the question is put,
 * so the Replacing handed back describes the file the user was asked about and not one that
 * arrived during the question.
 */
#include "editing/SaveQuestions.h"

#include "files/FileDestination.h"
#include "platform/FileNames.h"
#include "text/DynStrings.h"
#include "text/FileTypes1.h"

#include <QDir>
#include <algorithm>

// Both 1s are the index of Cancel, and AgreesToReplace takes index 0 as consent. Changing the
// order of the buttons means changing all of these together.
Question ReplaceQuestion(const QString& text, QWidget* parent)
{
    return { DynStrings::strVarning(), text, { DynStrings::strOK(), DynStrings::strCancel() }, 1, 1, parent };
}

bool AgreesToBackupOnlyMine(const QString& path, const WriteFailure& failure, QWidget* parent)
{
    const QString text = DynStrings::strBackupNotShared().arg(
        QDir::toNativeSeparators(AbsoluteName(path)), QDir::toNativeSeparators(failure.backupFolder));
    return Ui().ask({ DynStrings::strVarning(), text, { DynStrings::strJa(), DynStrings::strNej() }, 1, 1, parent })
        == 0;
}

QString ReplaceQuestionText(const QString& path)
{
    FileDestination destination;
    // NotRegular is let through below because the lookup still gives a target to name; other
    // failures fall back to the name as given.
    const WriteFailure found = FindDestination(path, &destination);
    const QString named = QDir::toNativeSeparators(AbsoluteName(path));
    const QString target = QDir::toNativeSeparators(PathOf(destination));
    // A name the lookup could not walk is the write's to report: named as given.
    if (target.isEmpty() || (found.failed() && found.reason != WriteError::NotRegular))
        return DynStrings::strFileExists().arg(named);
    if (!destination.throughLink)
        return DynStrings::strFileExists().arg(target);
    return (destination.exists() ? DynStrings::strNameIsLinkTo() : DynStrings::strNameIsLinkToNewFile())
        .arg(named, target);
}

bool AgreesToReplace(const QString& file, QWidget* parent)
{
    return Ui().ask(ReplaceQuestion(ReplaceQuestionText(file), parent)) == 0;
}

// *replacing is set even when the user declines, so it counts as an agreement only together with a
// true result. NotAsked means the name is free, and no question is put.
bool AgreesToPrintInto(const QString& path, Replacing* replacing, QWidget* parent)
{
    *replacing = FileSeenAt(path);
    return *replacing == Replacing::NotAsked || AgreesToReplace(path, parent);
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
        // With ".qorh" as the only extension and as suffix, "Plan.QORH" is kept and "Plan.txt"
        // becomes "Plan.txt.qorh". An empty extension list matches nothing, so the suffix is then
        // added every time.
        const bool hasOne = std::any_of(extensions.begin(), extensions.end(),
            [&](const QString& extension) { return chosen.endsWith(extension, Qt::CaseInsensitive); });
        const QString file = hasOne ? chosen : chosen + suffix;
        // Looked up after the suffix is added, since the completed name may be taken where the
        // typed one was free.
        const Replacing asChosen = FileSeenAt(file);
        if (asChosen == Replacing::NotAsked || AgreesToReplace(file, parent)) {
            // Written only when a name is accepted; cancelling the dialog leaves the caller's
            // value untouched.
            if (replacing)
                *replacing = asChosen;
            return file;
        }
        // Kept: back to the dialog with the name as typed, to choose another.
        offered = chosen;
    }
}

// The enum values serve as button indices, so the labels must stay in the order of
// SaveChangesAnswer.
Question SaveChangesQuestion(bool appQuitting, const QString& about, QWidget* parent)
{
    return { DynStrings::strVarning(), appQuitting ? DynStrings::strSparaQuit() : DynStrings::strSparaClose(),
        { DynStrings::strJa(), DynStrings::strCancel(), DynStrings::strNej() }, int(SaveChangesAnswer::Yes),
        int(SaveChangesAnswer::Cancel), parent, about };
}

QString DocumentInQuestion(const QString& titel, const QString& fil, bool titleShared)
{
    if (!titleShared || fil.isEmpty())
        return titel;
    return titel + QLatin1Char('\n') + QDir::toNativeSeparators(AbsoluteName(fil));
}
