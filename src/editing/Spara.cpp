#include "editing/Spara.h"

#include "app/DynStrings.h"
#include "app/FileTypes1.h"
#include "editing/Autosparfil.h"
#include "fileformat/DokumentFil.h"
#include "model/Dokument.h"
#include "platform/FileFingerprint.h"
#include "platform/UserInteraction.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The save dialog, proposing the title + ".qorh" beside the document file (or in
// the Documents folder). A name that does not end with ".qorh" (letter case
// ignored) gets it, dots in the name or not. Empty when cancelled.
QString FragaEfterFil(const Dokument& dokument)
{
    const QString mapp = dokument.dokumentfil.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                             : QFileInfo(dokument.dokumentfil).absolutePath();
    const FileType& typ = FileTypes1::TextQORS();
    QString fil = Ui().getSaveFileName(DynStrings::strMenuFileSaveAs(),
                                       QDir(mapp).filePath(dokument.titel + typ.extensions), typ.filter());
    if (!fil.isEmpty() && !fil.endsWith(typ.extensions, Qt::CaseInsensitive))
        fil += typ.extensions;
    return fil;
}

// Writes to fil, or, when fil is an autosave file, says so and asks for another
// name until the user gives one that is not or cancels.
bool SparaOchRensa(Dokument& dokument, QString fil)
{
    while (!fil.isEmpty() && ArAutosparfil(fil)) {
        Ui().showMessage(QStringLiteral("\"%1\" is an autosave file: the program deletes it when it has reopened it "
                                        "or when its window closes. Please save the document under another name.")
                             .arg(QDir::toNativeSeparators(fil)));
        fil = FragaEfterFil(dokument);
    }
    if (fil.isEmpty() || !WriteToFile(dokument, fil))
        return false;
    dokument.andrad = false;
    return true;
}

// True when the document file still holds what this document last read or wrote,
// or the user has agreed to replace what another window or program wrote since.
bool FarSkrivaOver(const Dokument& dokument)
{
    if (!FileChangedSince(dokument.dokumentfil, dokument.dokumentfilensInnehall))
        return true;
    const Question fraga{DynStrings::strVarning(),
                         QStringLiteral("\"%1\" has changed on disk since this window opened or saved it. Do you want "
                                        "to replace it?")
                             .arg(QDir::toNativeSeparators(dokument.dokumentfil)),
                         {DynStrings::strOK(), DynStrings::strCancel()},
                         0,
                         1};
    return Ui().ask(fraga) == 0;
}

} // namespace

bool mFileSave(Dokument& dokument)
{
    if (dokument.dokumentfil.isEmpty())
        return SparaOchRensa(dokument, FragaEfterFil(dokument));
    return FarSkrivaOver(dokument) && SparaOchRensa(dokument, dokument.dokumentfil);
}

bool mFileSaveAs(Dokument& dokument)
{
    return SparaOchRensa(dokument, FragaEfterFil(dokument));
}
