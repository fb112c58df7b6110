// Writing and reading the document's XML text: MB/s of output for the writer and
// of input for the reader (elements built), for the large real investigation
// (N = 100) and the stress case (N = 1,000); and the whole opening of a file
// (decoding, references, parse, elements), with every description's line breaks
// written as "&#10;" against the same document with raw line breaks, and in
// UTF-16, which libxml2 decodes before it parses. libxml2's own SAX parse of the
// same text with empty handlers is the floor the reading of a file is measured
// against.
#include "AnalysGenerator.h"
#include "fileformat/DokFromXML.h"
#include "fileformat/DokToXML.h"
#include "fileformat/DokumentFil.h"
#include "model/Dokument.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>

namespace
{

// The document's text with the line breaks of every description as references.
QByteArray MedReferenser(const QByteArray& text)
{
    static const QRegularExpression beskrivning(QStringLiteral("<beskrivning>[^<]*</beskrivning>"));
    QString utan = QString::fromUtf8(text);
    QString med;
    qsizetype forra = 0;
    for (const QRegularExpressionMatch& traff : beskrivning.globalMatch(utan)) {
        med += QStringView(utan).sliced(forra, traff.capturedStart() - forra);
        med += traff.captured().replace(QLatin1Char('\n'), QStringLiteral("&#10;"));
        forra = traff.capturedEnd();
    }
    med += QStringView(utan).sliced(forra);
    return med.toUtf8();
}

// The document's text in UTF-16 with its mark, which libxml2 decodes as it reads.
QByteArray IUtf16(const QByteArray& text)
{
    QStringEncoder kodare(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return kodare.encode(
        QString::fromUtf8(text).replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"UTF-16\"")));
}

enum class Form { Plain, WithReferences, Utf16 };

void ReadFileBench(benchmark::State& state, Form form)
{
    const QByteArray ratt = DokToXMLText(*GenerateAnalys(int(state.range(0))));
    const bool referenser = form == Form::WithReferences;
    const QByteArray text = referenser ? MedReferenser(ratt) : form == Form::Utf16 ? IUtf16(ratt) : ratt;
    QTemporaryDir mapp;
    const QString fil = mapp.filePath(QStringLiteral("bench.qorh"));
    QFile ut(fil);
    if (!ut.open(QIODevice::WriteOnly) || ut.write(text) != text.size())
        state.SkipWithError("the document could not be written");
    ut.close();
    std::unique_ptr<Dokument> dok;
    bool tyst = true;
    for (auto _ : state) {
        // An open reads into the new window's fresh document: the model of the
        // reading before is freed with its window, not by the reading, so its
        // freeing is not timed.
        state.PauseTiming();
        dok = GenerateAnalys(0);
        state.ResumeTiming();
        const ReadReport rapport = ReadFile(*dok, fil);
        if (rapport.outcome != LasResultat::Ok)
            state.SkipWithError("the document did not read");
        tyst = tyst && rapport.messages.isEmpty();
        benchmark::DoNotOptimize(dok->Handelserna.data());
    }
    // Both files hold the same document, and the first its references.
    if (DokToXMLText(*dok) != ratt || (referenser && !text.contains("&#10;")) || !tyst)
        state.SkipWithError("the file did not read as the document it holds");
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.counters["document_bytes"] = double(text.size());
}

void BM_ReadFileWithReferences(benchmark::State& state)
{
    ReadFileBench(state, Form::WithReferences);
}

void BM_ReadFilePlain(benchmark::State& state)
{
    ReadFileBench(state, Form::Plain);
}

void BM_ReadFileUtf16(benchmark::State& state)
{
    ReadFileBench(state, Form::Utf16);
}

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

// DokFromXML on the writer's text of the N-event document, as a snapshot or as a
// file's bytes; each read must give what the text holds.
void DokFromXMLBench(benchmark::State& state, Textkalla kalla)
{
    const QByteArray text = DokToXMLText(*GenerateAnalys(int(state.range(0))));
    auto dok = GenerateAnalys(0);
    for (auto _ : state) {
        const ReadReport rapport = DokFromXML(*dok, text, kalla);
        if (rapport.outcome != LasResultat::Ok || !rapport.messages.isEmpty())
            state.SkipWithError("the document did not read exactly");
        benchmark::DoNotOptimize(dok->Handelserna.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.counters["document_bytes"] = double(text.size());
}

void BM_DokFromXML(benchmark::State& state)
{
    DokFromXMLBench(state, Textkalla::Ogonblicksbild);
}

void BM_DokFromXMLFile(benchmark::State& state)
{
    DokFromXMLBench(state, Textkalla::Fil);
}

void IngetElement(
    void*, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int, const xmlChar**)
{
}
void IngetSlut(void*, const xmlChar*, const xmlChar*, const xmlChar*) { }
void IngenText(void*, const xmlChar*, int) { }

void BM_Libxml2Sax(benchmark::State& state)
{
    const QByteArray text = DokToXMLText(*GenerateAnalys(int(state.range(0))));
    xmlSAXHandler sax {};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = IngetElement;
    sax.endElementNs = IngetSlut;
    sax.characters = IngenText;
    sax.cdataBlock = IngenText;
    for (auto _ : state) {
        if (xmlSAXUserParseMemory(&sax, nullptr, text.constData(), int(text.size())) != 0)
            state.SkipWithError("libxml2 refused the document");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.counters["document_bytes"] = double(text.size());
}

} // namespace

BENCHMARK(BM_DokFromXMLFile)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DokToXMLText)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DokFromXML)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFileWithReferences)->Arg(1000)->Unit(benchmark::kMillisecond);
// The floor right before the reading measured against it: a shared machine changes
// speed within a run, and the two are compared as a ratio.
BENCHMARK(BM_Libxml2Sax)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFilePlain)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFileUtf16)->Arg(1000)->Unit(benchmark::kMillisecond);
