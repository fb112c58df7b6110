#include "editing/Spara.h"

#include "editing/Autosparfil.h"
#include "editing/NameTaken.h"
#include "editing/NotWritten.h"
#include "editing/SaveQuestions.h"
#include "fileformat/DokumentFil.h"
#include "model/Dokument.h"
#include "files/FileDestination.h"
#include "platform/FileNames.h"
#include "files/FileTarget.h"
#include "platform/UserInteraction.h"
#include "text/DynStrings.h"
#include "text/FileTypes1.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

QString Dokumentmapp(const Dokument& dokument)
{
    // The folder the name is in as the system walks it ("link/.." is the link
    // target's parent); one that is gone gives the Documents folder.
    const QString folder = dokument.dokumentfil.isEmpty() ? QString() : FolderOfName(dokument.dokumentfil);
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder;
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
// makes the name of an existing file. Empty when cancelled; *replacing says
// whether the user agreed to replace the name.
QString FragaEfterFil(const Dokument& dokument, Replacing* replacing)
{
    const FileType& typ = FileTypes1::TextQORS();
    return AskForSaveFile(DynStrings::strMenuFileSaveAs(),
        QDir(Dokumentmapp(dokument)).filePath(ForeslagetFilnamn(dokument.titel, typ.extensions)), typ, typ.extensions,
        nullptr, replacing);
}

// Writes the document to path, asking about a file that takes a free name
// meanwhile (WriteAskingIfTaken); tells nothing. Why it failed in *failure;
// refuse is the rule about what the write finds at the name.
WriteOutcome Skriv(Dokument& dokument, const QString& path, const Replacing& replacing, WriteFailure* failure,
    const RefuseDestination& refuse = {})
{
    if (path.isEmpty())
        return WriteOutcome::Failed;
    return WriteAskingIfTaken(path, replacing, [&](const Replacing& agreed) {
        // Only while the file is written: never over the question.
        const WaitCursor markor;
        return WriteToFile(dokument, path, agreed, failure, refuse);
    });
}

void VisaEjSparat(const QString& path, const WriteFailure& failure)
{
    Ui().showMessage(
        DynStrings::strDocumentNotSaved().arg(QDir::toNativeSeparators(path), NotWrittenReason(failure, path)));
}

enum class SaveResult { Saved, NotSaved, ChangedOnDisk };

// Writes to fil, or, when the write finds an autosave file there (ArAutosparfil,
// asked of the write's own look-up of the name), says so and asks for another
// name until the user gives one that is not or cancels. A failure is told,
// except, with fragaIgen, that the document's name no longer leads to the file
// agreed to (AndradPaDisk): Save then asks about what it leads to now.
SaveResult SparaOchRensa(Dokument& dokument, QString fil, Replacing replacing, bool fragaIgen = false)
{
    WriteFailure failure;
    WriteOutcome outcome = WriteOutcome::Failed;
    for (;;) {
        failure = {};
        outcome = Skriv(dokument, fil, replacing, &failure, ArAutosparfil);
        if (failure.reason != WriteError::Refused)
            break;
        Ui().showMessage(DynStrings::strAutosaveFileName().arg(QDir::toNativeSeparators(fil)));
        fil = FragaEfterFil(dokument, &replacing);
    }
    if (outcome == WriteOutcome::Failed && fragaIgen && failure.reason == WriteError::ChangedOnDisk)
        return SaveResult::ChangedOnDisk;
    if (outcome == WriteOutcome::Failed && !fil.isEmpty())
        VisaEjSparat(fil, failure);
    if (outcome != WriteOutcome::Written)
        return SaveResult::NotSaved;
    dokument.andrad = false;
    return SaveResult::Saved;
}

enum class Decision { Save, Cancel, SaveAs };

// The question about a name that no longer holds the file this window read or
// last wrote. It names the whole path of the file that would be replaced: where
// the name leads elsewhere than it reads (a folder on the way is a link, or has
// become one), both the name and where it leads.
QString ChangedQuestion(const QString& dokumentfil, const NameNow& nu)
{
    const QString fil = QDir::toNativeSeparators(AbsoluteName(dokumentfil));
    const QString mal = QDir::toNativeSeparators(nu.leadsTo);
    const bool elsewhere = !nu.leadsTo.isEmpty() && nu.leadsTo != AbsoluteName(dokumentfil);
    switch (nu.kind) {
    case NameNow::Kind::DocumentChanged:
        return elsewhere ? DynStrings::strFileChangedOnDiskAt().arg(fil, mal)
                         : DynStrings::strFileChangedOnDisk().arg(fil);
    case NameNow::Kind::OtherFile:
        return elsewhere ? DynStrings::strNameNowLeadsTo().arg(fil, mal) : DynStrings::strFileChangedOnDisk().arg(fil);
    case NameNow::Kind::LinkTo:
        return DynStrings::strNameNowLinkTo().arg(fil, mal);
    case NameNow::Kind::Free:
        return elsewhere ? DynStrings::strNameNowFreeAt().arg(fil, mal) : DynStrings::strNameNowFree().arg(fil);
    case NameNow::Kind::DanglingLink:
        return DynStrings::strNameNowDanglingLink().arg(fil, mal);
    case NameNow::Kind::Document:
    case NameNow::Kind::Unreachable:
        break;
    }
    return QString();
}

// Where the document's name leads now, against the file this window read or
// last wrote. Anything else is changed on disk: the question (ChangedQuestion)
// says what the name leads to now, and Cancel writes nothing. A link that leads
// nowhere is never written through by Save: OK there is Save As. *replacing:
// the only file the save may replace, checked again while the write holds the
// document's lock.
Decision FarSkrivaOver(const Dokument& dokument, Replacing* replacing, bool* asked)
{
    *asked = false;
    const NameNow nu = WhatNameHolds(dokument.dokumentfil, dokument.documentFileIdentity, dokument.documentFileContent);
    if (nu.kind == NameNow::Kind::Document || nu.kind == NameNow::Kind::Unreachable) {
        *replacing = Replacing::Document(dokument.documentFileIdentity, dokument.documentFileContent);
        return Decision::Save;
    }
    *replacing = nu.kind == NameNow::Kind::Free ? Replacing::NotAsked : Replacing::Document(nu.file);
    *asked = true;
    if (Ui().ask(ReplaceQuestion(ChangedQuestion(dokument.dokumentfil, nu))) != 0)
        return Decision::Cancel;
    return nu.kind == NameNow::Kind::DanglingLink ? Decision::SaveAs : Decision::Save;
}

// Save As: the dialog's file, replaced only where the user agreed to it.
bool SparaSom(Dokument& dokument)
{
    Replacing replacing = Replacing::NotAsked;
    const QString fil = FragaEfterFil(dokument, &replacing);
    return SparaOchRensa(dokument, fil, replacing) == SaveResult::Saved;
}

} // namespace

bool SaveDocumentTo(Dokument& dokument, const QString& path, Replacing replacing)
{
    if (path.isEmpty())
        return false;
    WriteFailure failure;
    const WriteOutcome outcome = Skriv(dokument, path, replacing, &failure);
    if (outcome == WriteOutcome::Failed)
        VisaEjSparat(path, failure);
    return outcome == WriteOutcome::Written;
}

bool mFileSave(Dokument& dokument)
{
    if (dokument.dokumentfil.isEmpty())
        return SparaSom(dokument);
    // The file the window read or last wrote is written without a look of its
    // own first: the write finds the name once and checks, under the document's
    // lock, that it leads to that file with that content. Only where it does
    // not is the user asked.
    const SaveResult direkt = SparaOchRensa(dokument, dokument.dokumentfil,
        Replacing::Document(dokument.documentFileIdentity, dokument.documentFileContent), true);
    if (direkt != SaveResult::ChangedOnDisk)
        return direkt == SaveResult::Saved;
    // OK is for the file the question was about: where the name leads elsewhere
    // by the time the write holds the document's lock (another program put its
    // file there while the question was up), that is asked about in turn.
    for (;;) {
        Replacing replacing = Replacing::NotAsked;
        bool asked = false;
        switch (FarSkrivaOver(dokument, &replacing, &asked)) {
        case Decision::Save:
            break;
        case Decision::SaveAs:
            return SparaSom(dokument);
        case Decision::Cancel:
            return false;
        }
        // Without a question, a change the write found came in between: it says so.
        const SaveResult sparat = SparaOchRensa(dokument, dokument.dokumentfil, replacing, asked);
        if (sparat != SaveResult::ChangedOnDisk)
            return sparat == SaveResult::Saved;
    }
}

bool mFileSaveAs(Dokument& dokument)
{
    return SparaSom(dokument);
}
