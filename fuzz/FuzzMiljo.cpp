#include "FuzzMiljo.h"

#include "SilentInteraction.h"

#include <QGuiApplication>

void FuzzMiljo()
{
    static bool klar = false;
    if (klar)
        return;
    klar = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char namn[] = "elvor_fuzz";
    static char* argv[] = {namn, nullptr};
    static QGuiApplication app(argc, argv);
    static SilentInteraction tyst;
    SetUserInteraction(&tyst);
}
