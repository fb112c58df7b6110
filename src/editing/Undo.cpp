#include "editing/Undo.h"

#include "editing/Autosparfil.h"
#include "fileformat/DokToXML.h"
#include "fileformat/UnwritableCharacters.h"
#include "model/Dokument.h"
#include "platform/Clock.h"
#include "platform/UserInteraction.h"
#include "text/DynStrings.h"

#include <algorithm>
#include <new>

namespace
{

// Beeps when there is no snapshot at mal: before the oldest, after the newest.
std::optional<ReadReport> StegaTill(Dokument& dok, qint64 mal)
{
    if (mal < 0 || mal > dok.undoStates.lastIndex()) {
        Ui().beep();
        return std::nullopt;
    }
    const QByteArray text = dok.undoStates.hamta(mal);
    dok.undoPoint = mal;
    // Nothing may point into the analysis that the rebuild replaces.
    dok.valtElement.reset();
    ReadReport lasning = DokFromXML(dok, text, Textkalla::Ogonblicksbild);
    // A crash now must bring back what the window shows, not the state stepped away
    // from. A snapshot that did not read back leaves the file with the last good state.
    if (LastHelt(lasning.outcome))
        SkrivAutosparfil(dok, text, Clock::now());
    return lasning;
}

} // namespace

bool UndoSaveState(Dokument& dok)
{
    QStringList leftOut;
    const QDateTime tid = Clock::now();
    try {
        // One serialisation serves the file and the history, so both hold the same bytes.
        bool unwritable = false;
        QByteArray text = DokToXMLText(dok, &unwritable);
        // Characters the writer had to leave out are taken out of the analysis too,
        // so that the history, the autosave file and a save hold what it holds.
        // Rare: the writer's own pass finds them, and only then are the texts searched.
        if (unwritable) {
            leftOut = RemoveUnwritableCharacters(dok);
            text = DokToXMLText(dok);
        }
        // The file first: it keeps the change even when the history runs out of
        // memory. The snapshot that starts a history is the analysis as it was
        // made, opened or read: nothing to recover, so no file (a crash while a
        // document opens brings back no empty window).
        if (dok.undoPoint < 0)
            TaBortAutosparfil(dok);
        else
            SkrivAutosparfil(dok, text, tid);
        // A point outside the history counts as its nearest end.
        const qint64 index = std::clamp<qint64>(dok.undoPoint, -1, dok.undoStates.lastIndex()) + 1;
        dok.undoStates.lagra(index, text);
        dok.undoPoint = index;
    } catch (const std::bad_alloc&) {
        Ui().showMessage(DynStrings::strErrorUndo1() + QString::number(dok.undoStates.lastIndex())
            + DynStrings::strErrorUndo2() + QLatin1Char('\n'));
    }
    dok.andrad = true;
    if (!leftOut.isEmpty())
        Ui().showMessage(DynStrings::strUnwritableCharacters().arg(leftOut.join(QLatin1Char('\n'))));
    return !leftOut.isEmpty();
}

void AutosaveCurrentState(Dokument& dok)
{
    if (dok.undoPoint >= 0 && dok.undoPoint <= dok.undoStates.lastIndex())
        SkrivAutosparfil(dok, dok.undoStates.hamta(dok.undoPoint), Clock::now());
}

// Both mark the document changed even when they only beep, as they always have.
std::optional<ReadReport> UndoPrevState(Dokument& dok)
{
    dok.andrad = true;
    return StegaTill(dok, dok.undoPoint - 1);
}

std::optional<ReadReport> UndoNextState(Dokument& dok)
{
    dok.andrad = true;
    return StegaTill(dok, dok.undoPoint + 1);
}
