#include "editing/Spara.h"

#include "app/DynStrings.h"
#include "app/FileTypes1.h"
#include "app/NameTaken.h"
#include "app/NotWritten.h"
#include "app/SaveQuestions.h"
#include "editing/Autosparfil.h"
#include "fileformat/DokumentFil.h"
#include "model/Dokument.h"
#include "platform/FileNames.h"
#include "platform/FileTarget.h"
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
// meanwhile (WriteAskingIfTaken); tells nothing. Why it failed in *failure.
WriteOutcome Skriv(Dokument& dokument, const QString& path, const Replacing& replacing, WriteFailure* failure)
{
    if (path.isEmpty())
        return WriteOutcome::Failed;
    return WriteAskingIfTaken(path, replacing, [&](const Replacing& agreed) {
        // Only while the file is written: never over the question.
        const WaitCursor markor;
        return WriteToFile(dokument, path, agreed, failure);
    });
}

void VisaEjSparat(const QString& path, const WriteFailure& failure)
{
    Ui().showMessage(
        DynStrings::strDocumentNotSaved().arg(QDir::toNativeSeparators(path), NotWrittenReason(failure, path)));
}

enum class Sparat { Ja, Nej, AndradPaDisk };

// Writes to fil, or, when fil is an autosave file, says so and asks for another
// name until the user gives one that is not or cancels. A failure is told,
// except, with fragaIgen, that the document's name no longer leads to the file
// agreed to (AndradPaDisk): Save then asks about what it leads to now.
Sparat SparaOchRensa(Dokument& dokument, QString fil, Replacing replacing, bool fragaIgen = false)
{
    while (!fil.isEmpty() && ArAutosparfil(fil)) {
        Ui().showMessage(DynStrings::strAutosaveFileName().arg(QDir::toNativeSeparators(fil)));
        fil = FragaEfterFil(dokument, &replacing);
    }
    WriteFailure failure;
    const WriteOutcome outcome = Skriv(dokument, fil, replacing, &failure);
    if (outcome == WriteOutcome::Failed && fragaIgen && failure.reason == WriteError::ChangedOnDisk)
        return Sparat::AndradPaDisk;
    if (outcome == WriteOutcome::Failed && !fil.isEmpty())
        VisaEjSparat(fil, failure);
    if (outcome != WriteOutcome::Written)
        return Sparat::Nej;
    dokument.andrad = false;
    return Sparat::Ja;
}

enum class Beslut { Spara, Avbryt, SparaSom };

// Where the document's name leads now, against the file this window read or
// last wrote. Anything else is changed on disk: the question says what the name
// leads to now and names the file that would be replaced, and Cancel writes
// nothing. A link that leads nowhere is never written through by Save: OK there
// is Save As. *replacing: the only file the save may replace, checked again
// while the write holds the document's lock.
Beslut FarSkrivaOver(const Dokument& dokument, Replacing* replacing, bool* fragat)
{
    *fragat = false;
    const NameNow nu
        = WhatNameHolds(dokument.dokumentfil, dokument.dokumentfilensIdentitet, dokument.dokumentfilensInnehall);
    const QString fil = QDir::toNativeSeparators(dokument.dokumentfil);
    const QString mal = QDir::toNativeSeparators(nu.leadsTo);
    QString fraga;
    *replacing = Replacing::Document(nu.file);
    switch (nu.kind) {
    case NameNow::Kind::Document:
    case NameNow::Kind::Unreachable:
        *replacing = Replacing::Document(dokument.dokumentfilensIdentitet, dokument.dokumentfilensInnehall);
        return Beslut::Spara;
    case NameNow::Kind::DocumentChanged:
    case NameNow::Kind::OtherFile:
        fraga = DynStrings::strFileChangedOnDisk().arg(fil);
        break;
    case NameNow::Kind::LinkTo:
        fraga = DynStrings::strNameNowLinkTo().arg(fil, mal);
        break;
    case NameNow::Kind::Free:
        fraga = DynStrings::strNameNowFree().arg(fil);
        *replacing = Replacing::NotAsked;
        break;
    case NameNow::Kind::DanglingLink:
        fraga = DynStrings::strNameNowDanglingLink().arg(fil, mal);
        break;
    }
    *fragat = true;
    if (Ui().ask(ReplaceQuestion(fraga)) != 0)
        return Beslut::Avbryt;
    return nu.kind == NameNow::Kind::DanglingLink ? Beslut::SparaSom : Beslut::Spara;
}

// Save As: the dialog's file, replaced only where the user agreed to it.
bool SparaSom(Dokument& dokument)
{
    Replacing replacing = Replacing::NotAsked;
    const QString fil = FragaEfterFil(dokument, &replacing);
    return SparaOchRensa(dokument, fil, replacing) == Sparat::Ja;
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
    const Sparat direkt = SparaOchRensa(dokument, dokument.dokumentfil,
        Replacing::Document(dokument.dokumentfilensIdentitet, dokument.dokumentfilensInnehall), true);
    if (direkt != Sparat::AndradPaDisk)
        return direkt == Sparat::Ja;
    // OK is for the file the question was about: where the name leads elsewhere
    // by the time the write holds the document's lock (another program put its
    // file there while the question was up), that is asked about in turn.
    for (;;) {
        Replacing replacing = Replacing::NotAsked;
        bool fragat = false;
        switch (FarSkrivaOver(dokument, &replacing, &fragat)) {
        case Beslut::Spara:
            break;
        case Beslut::SparaSom:
            return SparaSom(dokument);
        case Beslut::Avbryt:
            return false;
        }
        // Without a question, a change the write found came in between: it says so.
        const Sparat sparat = SparaOchRensa(dokument, dokument.dokumentfil, replacing, fragat);
        if (sparat != Sparat::AndradPaDisk)
            return sparat == Sparat::Ja;
    }
}

bool mFileSaveAs(Dokument& dokument)
{
    return SparaSom(dokument);
}
