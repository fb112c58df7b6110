/*
 * Sets the platform and message handler before constructing Qt's application, which reads the
 * platform.
 */
#include "FuzzMiljo.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Static, so the application outlives this call.
    static QGuiApplication app(*argc, *argv);
    return 0;
}
