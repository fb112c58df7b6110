// The Save command as the menu runs it, on a document of N = 100 events read
// from its file, each iteration one title edit then one Save, flushed: by a new
// file renamed over the document where the file has one name, and in place
// after a backup of its content where it has a second name (a hard link), which
// it keeps. Any question or message is a failure: a Save of the window's own
// unchanged file asks nothing. The serialisation alone stands beside them.
#include "AnalysGenerator.h"
#include "ScriptedUserInteraction.h"
#include "editing/Spara.h"
#include "fileformat/DokToXML.h"
#include "fileformat/DokumentFil.h"
#include "model/Dokument.h"
#include "model/Handelse.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr int kN = 100;

void BM_DokToXMLText(benchmark::State& state)
{
    const auto dok = GenerateAnalys(kN);
    for (auto _ : state)
        benchmark::DoNotOptimize(DokToXMLText(*dok));
}
BENCHMARK(BM_DokToXMLText)->Unit(benchmark::kMillisecond);

enum Way { ByRename, InPlace };

void BM_Save(benchmark::State& state)
{
    const auto way = Way(state.range(0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("doc.qorh"));
    QFile ut(path);
    if (!ut.open(QIODevice::WriteOnly) || ut.write(DokToXMLText(*GenerateAnalys(kN))) < 0 || !ut.flush()) {
        state.SkipWithError("cannot write the benchmark document");
        return;
    }
    ut.close();
    if (way == InPlace
        && ::link(QFile::encodeName(path).constData(),
               QFile::encodeName(folder.filePath(QStringLiteral("second name.qorh"))).constData())
            != 0) {
        state.SkipWithError("cannot give the document a second name");
        return;
    }
    const auto dok = GenerateAnalys(0);
    if (ReadFile(*dok, path).outcome != LasResultat::Ok) {
        state.SkipWithError("the document did not read");
        return;
    }
    ScriptedUserInteraction script;
    SetUserInteraction(&script);
    ::sync();
    int varv = 0;
    for (auto _ : state) {
        dok->Handelserna[(varv * 37) % kN]->namn = QStringLiteral("Edited %1").arg(varv);
        ++varv;
        dok->andrad = true;
        if (!mFileSave(*dok) || !script.shown.isEmpty()) {
            state.SkipWithError("the Save failed or asked");
            break;
        }
    }
    SetUserInteraction(nullptr);
    // The way measured is the way taken: in place the file keeps its second name.
    struct stat st {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || st.st_nlink != (way == InPlace ? 2U : 1U))
        state.SkipWithError("the Save did not keep the file's names as its way does");
}
BENCHMARK(BM_Save)->ArgName("in_place")->Arg(ByRename)->Arg(InPlace)->Unit(benchmark::kMillisecond);

} // namespace
