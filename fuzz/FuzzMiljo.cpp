#include "FuzzMiljo.h"

#include "SilentInteraction.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static SilentInteraction tyst;
    SetUserInteraction(&tyst);
    return 0;
}
