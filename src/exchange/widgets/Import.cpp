#include "exchange/widgets/Import.h"

#include "app/DynStrings.h"
#include "docwindow/HandelseFonster.h"
#include "exchange/Importtabell.h"
#include "layout/MinStorlek.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/UserInteraction.h"
#include "table/Tabell.h"

#include <QDir>

bool ImportFile(HandelseFonster& fonster, const QString& path)
{
    if (path.isEmpty())
        return false;
    const FileContent fil = ReadRegularFile(path);
    if (!fil.read) {
        Ui().showMessage(DynStrings::strTableNotImported().arg(
            QDir::toNativeSeparators(path), fil.notRegular ? DynStrings::strNotARegularFile() : fil.systemError));
        return false;
    }
    const QByteArray& data = fil.data;

    const ImportTabell tabell = ReadImportTable(data);
    if (!tabell.avkodad) {
        Ui().showMessage(DynStrings::strErrorImportKodning().arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (tabell.element > kImportGrans) {
        Ui().showMessage(ImportLimitMessage(tabell));
        return false;
    }

    Dokument& dok = fonster.dok;
    dok.titel = TitelAvFil(path);
    fonster.VisaTitel();
    Ui().showMessage(ImportMessage(tabell));

    BuildImport(dok, tabell);
    FyllTabellen(fonster);
    JusteraAllasStorlek(dok);
    fonster.JusteraAllasPositioner();
    fonster.SetScrollValues();
    // As after opening a document: the imported analysis is the only snapshot, so
    // Undo cannot step back to the empty window, and the autosave file holds it.
    dok.undoPoint = -1;
    fonster.UndoSaveState();
    dok.andrad = false;
    fonster.VisaTitel();
    return true;
}
