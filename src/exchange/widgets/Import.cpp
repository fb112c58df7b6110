#include "exchange/widgets/Import.h"

#include "app/DynStrings.h"
#include "docwindow/HandelseFonster.h"
#include "exchange/Importtabell.h"
#include "layout/MinStorlek.h"
#include "platform/FileReading.h"
#include "platform/UserInteraction.h"
#include "table/Tabell.h"

#include <QDir>
#include <QFileInfo>

void ImportFile(HandelseFonster& fonster, const QString& path)
{
    if (path.isEmpty())
        return;
    const FileContent fil = ReadRegularFile(path);
    if (!fil.read) {
        Ui().showMessage(DynStrings::strTableNotImported().arg(
            QDir::toNativeSeparators(path), fil.notRegular ? DynStrings::strNotARegularFile() : fil.systemError));
        return;
    }
    const QByteArray& data = fil.data;

    const ImportTabell tabell = ReadImportTable(data);
    if (tabell.element > kImportGrans) {
        Ui().showMessage(ImportLimitMessage(tabell));
        return;
    }

    Dokument& dok = fonster.dok;
    dok.titel = HandelseFonster::RemoveSuffix(QFileInfo(path).fileName());
    fonster.setWindowTitle(dok.titel);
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
    fonster.setWindowTitle(dok.titel);
}
