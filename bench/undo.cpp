// Undo snapshots against the work they stand beside, on the N = 1,000 analysis:
// a snapshot (serialisation, compaction and the autosave file written and renamed
// into place before it returns) against one serialisation and against the file
// write alone, Undo and Redo against one read, and the history's size after 100
// edits against 100 whole copies of the document.
#include "editing/Undo.h"

#include "AnalysGenerator.h"
#include "editing/Autosparfil.h"
#include "editing/Handelselista.h"
#include "fileformat/DokFromXML.h"
#include "fileformat/DokToXML.h"
#include "files/SafeFile.h"
#include "model/Fritext.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

namespace
{

constexpr int kN = 1000;

// A document as a window holds it after opening (first snapshot taken); like
// the window, it deletes its autosave file when it goes.
struct Stang {
    void operator()(Dokument* dok) const
    {
        TaBortAutosparfil(*dok);
        delete dok;
    }
};
std::unique_ptr<Dokument, Stang> OppnatDokument()
{
    std::unique_ptr<Dokument, Stang> dok(GenerateAnalys(kN).release());
    UndoSaveState(*dok);
    return dok;
}

// The commonest edit: one element's text.
void AndraTitel(Dokument& dok, int varv)
{
    dok.Handelserna[(varv * 389) % kN]->namn = QStringLiteral("Edited %1").arg(varv);
}

void BM_DokToXMLText(benchmark::State& state)
{
    const auto dok = GenerateAnalys(kN);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray text = DokToXMLText(*dok);
        bytes = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["doc_bytes"] = double(bytes);
}
BENCHMARK(BM_DokToXMLText)->Unit(benchmark::kMillisecond);

void BM_UndoSaveState_TitleEdit(benchmark::State& state)
{
    const auto dok = OppnatDokument();
    int varv = 0;
    for (auto _ : state) {
        AndraTitel(*dok, ++varv);
        UndoSaveState(*dok);
    }
}
BENCHMARK(BM_UndoSaveState_TitleEdit)->Unit(benchmark::kMillisecond);

// The autosave file's write alone, as every snapshot makes it: the document's
// text written beside the window's own file and exchanged with it (the flush
// to the device follows on a thread of its own).
void BM_AutosaveWrite(benchmark::State& state)
{
    const auto dok = OppnatDokument();
    const QByteArray text = DokToXMLText(*dok);
    const QDateTime tid = QDateTime::currentDateTime();
    for (auto _ : state) {
        SkrivAutosparfil(*dok, text, tid);
        benchmark::DoNotOptimize(AutosparfilAktuell(*dok));
    }
}
BENCHMARK(BM_AutosaveWrite)->Unit(benchmark::kMillisecond);

// One Save of the document, flushed, into a folder that holds range(0) other
// files: a save does not list its folder (only the first of a run does), so a
// crowded folder costs it nothing.
void BM_SaveIntoFolderOf(benchmark::State& state)
{
    QTemporaryDir folder;
    for (int64_t i = 0; i < state.range(0); ++i)
        QFile(folder.filePath(QStringLiteral("file%1.txt").arg(i))).open(QIODevice::WriteOnly);
    const QByteArray text = DokToXMLText(*GenerateAnalys(100));
    const QString path = folder.filePath(QStringLiteral("doc.qorh"));
    // The run's first save into the folder, which clears its left-overs.
    WriteFileSafely(path, text, nullptr, Flush::Now, Replacing::Confirmed);
    // The files just made are put on disk before the timing, or the first timed
    // flushes would carry them.
    ::sync();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteFileSafely(path, text, nullptr, Flush::Now, Replacing::Confirmed));
}
BENCHMARK(BM_SaveIntoFolderOf)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond);

// The worst common case: an event inserted near the start renumbers every later
// event, so most of the document differs from the snapshot before. The edit
// alone (insert or remove, and renumbering) is timed beside it, so that the
// snapshot's own share shows.
void InsertEventAtStart(benchmark::State& state, bool snapshot)
{
    const auto dok = OppnatDokument();
    const auto extra = GenerateAnalys(1)->Handelserna.first();
    bool inne = false;
    for (auto _ : state) {
        if (inne)
            dok->Handelserna.removeAt(1);
        else
            AddHandelse(*dok, extra, 1);
        inne = !inne;
        RenumberAll(*dok);
        if (snapshot)
            UndoSaveState(*dok);
    }
}
void BM_UndoSaveState_InsertEventAtStart(benchmark::State& state)
{
    InsertEventAtStart(state, true);
}
void BM_InsertEventAtStart_EditOnly(benchmark::State& state)
{
    InsertEventAtStart(state, false);
}
BENCHMARK(BM_UndoSaveState_InsertEventAtStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertEventAtStart_EditOnly)->Unit(benchmark::kMillisecond);

void BM_DokFromXML(benchmark::State& state)
{
    const QByteArray text = DokToXMLText(*GenerateAnalys(kN));
    auto dok = GenerateAnalys(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(DokFromXML(*dok, text, Textkalla::Ogonblicksbild));
}
BENCHMARK(BM_DokFromXML)->Unit(benchmark::kMillisecond);

// Each iteration times one Undo (or one Redo) between two snapshots that
// differ by a title.
void UndoRedo(benchmark::State& state, bool undo)
{
    const auto dok = OppnatDokument();
    AndraTitel(*dok, 1);
    UndoSaveState(*dok);
    for (auto _ : state) {
        state.PauseTiming();
        if (undo != (dok->undoPoint == 1))
            (undo ? UndoNextState : UndoPrevState)(*dok);
        state.ResumeTiming();
        benchmark::DoNotOptimize((undo ? UndoPrevState : UndoNextState)(*dok));
    }
}
void BM_Undo(benchmark::State& state)
{
    UndoRedo(state, true);
}
void BM_Redo(benchmark::State& state)
{
    UndoRedo(state, false);
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redo)->Unit(benchmark::kMillisecond);

// 100 edits of a session: mostly texts and text box moves, every tenth an event
// inserted somewhere (which renumbers the events after it). The counter
// history_share is the history's bytes over 100 × the document's size.
void BM_HistoryAfter100Edits(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const auto dok = OppnatDokument();
        const auto extra = GenerateAnalys(1)->Handelserna.first();
        QRandomGenerator slump(7);
        state.ResumeTiming();
        for (int varv = 1; varv <= 100; ++varv) {
            if (varv % 10 == 0) {
                AddHandelse(*dok, extra->Clone(), slump.bounded(dok->Handelserna.size()));
                RenumberAll(*dok);
            } else if (varv % 2 == 0) {
                dok->Handelserna[slump.bounded(kN)]->Fritexter.first()->Xpos += 20;
            } else {
                AndraTitel(*dok, varv);
            }
            UndoSaveState(*dok);
        }
        state.PauseTiming();
        const double dokBytes = double(DokToXMLText(*dok).size());
        state.counters["doc_bytes"] = dokBytes;
        state.counters["history_bytes"] = double(dok->undoStates.bytesHeld());
        state.counters["history_share"] = double(dok->undoStates.bytesHeld()) / (100.0 * dokBytes);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryAfter100Edits)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
