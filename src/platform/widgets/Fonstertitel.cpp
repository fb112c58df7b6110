#include "platform/widgets/Fonstertitel.h"

#include "app/DynStrings.h"

#include <QString>
#include <QWidget>
#include <QWindow>

void SattTitelMedAndringsmarke(QWidget& fonster, const QString& titel)
{
    QString text = titel;
    text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    fonster.setWindowTitle(text + QStringLiteral("[*]"));
}

void ProgramNameWhenUntitled(QWidget& window)
{
    if (!window.windowTitle().isEmpty())
        return;
    // The title bar shows the title of the window the system has for the widget.
    window.winId();
    window.windowHandle()->setTitle(DynStrings::strHNamn());
}
