#include "app/FileTypes1.h"
#include "app/widgets/App.h"
#include "dialogs/dialogFonster.h"
#include "platform/Fonts.h"
#include "platform/Memory.h"
#include "platform/widgets/QtUserInteraction.h"
#include "platform/widgets/WheelAfterFocus.h"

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
    QStringList files = QApplication::arguments();
    files.removeFirst();
    app.Start(files);
    return application.exec();
}
