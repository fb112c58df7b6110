#include "platform/widgets/Fonstertitel.h"

#include <QString>
#include <QWidget>

void SattTitelMedAndringsmarke(QWidget& fonster, const QString& titel)
{
    QString text = titel;
    text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    fonster.setWindowTitle(text + QStringLiteral("[*]"));
}
