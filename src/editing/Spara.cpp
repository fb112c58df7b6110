#include "editing/Spara.h"

#include "app/DynStrings.h"
#include "app/FileTypes1.h"
#include "app/NameTaken.h"
#include "app/NotWritten.h"
#include "app/SaveQuestions.h"
#include "editing/Autosparfil.h"
#include "fileformat/DokumentFil.h"
#include "model/Dokument.h"
#include "platform/FileFingerprint.h"
#include "platform/FileNames.h"
#include "platform/UserInteraction.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

QString Dokumentmapp(const Dokument& dokument)
{
    return dokument.dokumentfil.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                          : QFileInfo(dokument.dokumentfil).absolutePath();
}

namespace
{

// The wait cursor for as long as the object lives, on every path.
class WaitCursor
{
public:
    WaitCursor()
    {
        if (qGuiApp)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (qGuiApp)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The save dialog, proposing the title + ".qorh" in the document's folder. A name
// that does not end with ".qorh" gets it, with the replace question when that
// makes the name of an existing file. Empty when cancelled; *ersattning says
// whether the user agreed to replace the name.
QString FragaEfterFil(const Dokument& dokument, Replacing* ersattning)
{
    const FileType& typ = FileTypes1::TextQORS();
    return AskForSaveFile(DynStrings::strMenuFileSaveAs(),
        QDir(Dokumentmapp(dokument)).filePath(ForeslagetFilnamn(dokument.titel, typ.extensions)), typ, typ.extensions,
        nullptr, ersattning);
}

// Writes to fil, or, when fil is an autosave file, says so and asks for another
// name until the user gives one that is not or cancels.
bool SparaOchRensa(Dokument& dokument, QString fil, Replacing ersattning)
{
    while (!fil.isEmpty() && ArAutosparfil(fil)) {
        Ui().showMessage(DynStrings::strAutosaveFileName().arg(QDir::toNativeSeparators(fil)));
        fil = FragaEfterFil(dokument, &ersattning);
    }
    if (!SaveDocumentTo(dokument, fil, ersattning))
        return false;
    dokument.andrad = false;
    return true;
}

// True when the document file still holds what this document last read or wrote,
// or the user has agreed to replace what another window or program wrote since.
// *ersattning: the file checked, the only one the save may replace (a file that
// takes its name meanwhile is asked about); NotAsked where none stands there.
bool FarSkrivaOver(const Dokument& dokument, Replacing* ersattning)
{
    if (!FileChangedSince(dokument.dokumentfil, dokument.dokumentfilensInnehall, ersattning))
        return true;
    const QString fil = QDir::toNativeSeparators(dokument.dokumentfil);
    return Ui().ask(ReplaceQuestion(DynStrings::strFileChangedOnDisk().arg(fil))) == 0;
}

// Save As: the dialog's file, replaced only where the user agreed to it.
bool SparaSom(Dokument& dokument)
{
    Replacing ersattning = Replacing::NotAsked;
    const QString fil = FragaEfterFil(dokument, &ersattning);
    return SparaOchRensa(dokument, fil, ersattning);
}

} // namespace

bool SaveDocumentTo(Dokument& dokument, const QString& path, Replacing replacing)
{
    if (path.isEmpty())
        return false;
    WriteFailure fel;
    const WriteOutcome utfall = WriteAskingIfTaken(path, replacing, [&](const Replacing& ersattning) {
        // Only while the file is written: never over the question.
        const WaitCursor markor;
        return WriteToFile(dokument, path, ersattning, &fel);
    });
    if (utfall == WriteOutcome::Failed)
        Ui().showMessage(
            DynStrings::strDocumentNotSaved().arg(QDir::toNativeSeparators(path), NotWrittenReason(fel, path)));
    return utfall == WriteOutcome::Written;
}

bool mFileSave(Dokument& dokument)
{
    if (dokument.dokumentfil.isEmpty())
        return SparaSom(dokument);
    // The document's own file, as checked, is replaced; one that was deleted
    // meanwhile is a free name that another program may take before the save is done.
    Replacing ersattning = Replacing::NotAsked;
    return FarSkrivaOver(dokument, &ersattning) && SparaOchRensa(dokument, dokument.dokumentfil, ersattning);
}

bool mFileSaveAs(Dokument& dokument)
{
    return SparaSom(dokument);
}
