#include "platform/widgets/QtUserInteraction.h"

#include "platform/Fonts.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    InstallFontSubstitutes();
    QtUserInteraction interaction;
    SetUserInteraction(&interaction);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Untitled"));
    window.resize(1000, 700);
    window.show();
    return application.exec();
}
