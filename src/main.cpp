#include "app/widgets/App.h"
#include "dialogs/dialogFonster.h"
#include "platform/Fonts.h"
#include "platform/Memory.h"
#include "platform/TerminationSignal.h"
#include "platform/widgets/QtUserInteraction.h"
#include "platform/widgets/WheelAfterFocus.h"
#include "text/FileTypes1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    KeepFreedMemoryForReuse();
    MergeFreedBlocksAtOnce();
    // Qt 6 scales for high-resolution displays by itself; fractional factors are kept as they are.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication application(argc, argv);
    InstallFontSubstitutes();
    WheelOnlyAfterFocusInDialogs(application);
    QtUserInteraction interaction(AskWithDialogFonster);
    SetUserInteraction(&interaction);

    FileTypes1::_Initialize();
    App app;
    const TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, &app, &App::EndBySystem);
    // The names as the system gave them: Qt's arguments() would read bytes that
    // are not UTF-8 as another file's name. QApplication took its own options out.
    QList<QByteArray> files;
    for (int i = 1; i < argc; ++i)
        files.append(QByteArray(argv[i]));
    app.Start(files);
    return application.exec();
}
