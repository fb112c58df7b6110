#include "platform/widgets/Fonstertitel.h"

#include "text/DynStrings.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace
{
// Beside its title a title bar holds the window's icon and up to three buttons,
// each about a line of the title font high and wide, and margins: six lines' room.
constexpr int kTitleBarLines = 6;
} // namespace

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

int WidthForTitle(const QString& title)
{
    const QFontMetricsF metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    return int(std::ceil(metrics.horizontalAdvance(title) + kTitleBarLines * metrics.height()));
}
