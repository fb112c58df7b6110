// The main of every benchmark program: offscreen platform, a temporary HOME with
// an empty Documents folder (autosave files never land in the user's), the
// documents' "Calibri" drawn with Carlito and memory handled as in the program,
// then the benchmarks.
#include "platform/Fonts.h"
#include "platform/Memory.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    KeepFreedMemoryForReuse();
    MergeFreedBlocksAtOnce();
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
