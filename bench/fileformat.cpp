// Writing and reading the document's XML text: MB/s of output for the writer and
// of input for the reader (elements built), for the large real investigation
// (N = 100) and the stress case (N = 1,000).
#include "AnalysGenerator.h"
#include "fileformat/DokFromXML.h"
#include "fileformat/DokToXML.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DokToXMLText(benchmark::State& state)
{
    const auto dok = GenerateAnalys(int(state.range(0)));
    qsizetype storlek = 0;
    for (auto _ : state) {
        const QByteArray text = DokToXMLText(*dok);
        storlek = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * storlek);
    state.counters["document_bytes"] = double(storlek);
}

void BM_DokFromXML(benchmark::State& state)
{
    const QByteArray text = DokToXMLText(*GenerateAnalys(int(state.range(0))));
    auto dok = GenerateAnalys(0);
    for (auto _ : state) {
        if (DokFromXML(*dok, text) != LasResultat::Ok)
            state.SkipWithError("the document did not read back");
        benchmark::DoNotOptimize(dok->Handelserna.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.counters["document_bytes"] = double(text.size());
}

} // namespace

BENCHMARK(BM_DokToXMLText)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DokFromXML)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
