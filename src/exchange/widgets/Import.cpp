#include "exchange/widgets/Import.h"

#include "app/DynStrings.h"
#include "docwindow/HandelseFonster.h"
#include "exchange/Importtabell.h"
#include "layout/MinStorlek.h"
#include "platform/UserInteraction.h"
#include "table/Tabell.h"

#include <QDir>
#include <QFile>

void ImportFile(HandelseFonster& fonster, const QString& path)
{
    if (path.isEmpty())
        return;
    QFile fil(path);
    if (!fil.open(QIODevice::ReadOnly)) {
        Ui().showMessage(QStringLiteral("The table could not be imported from ") + path + QStringLiteral(": ")
                         + fil.errorString());
        return;
    }
    const QByteArray data = fil.readAll();
    if (fil.error() != QFileDevice::NoError) {
        Ui().showMessage(QStringLiteral("The table could not be read from ") + path + QStringLiteral(": ")
                         + fil.errorString());
        return;
    }
    fil.close();

    const ImportTabell tabell = ReadImportTable(data);
    if (!tabell.avkodad) {
        Ui().showMessage(DynStrings::strErrorImportKodning().arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (tabell.element > kImportGrans) {
        Ui().showMessage(ImportLimitMessage(tabell));
        return;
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
}
