/*
 * Registers Carlito as Qt's substitute for Calibri, and reports the family Qt settles on for a
 * name.
 */
#include "platform/Fonts.h"

#include <QFont>
#include <QFontInfo>

void InstallFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("Calibri"), QStringLiteral("Carlito"));
}

QString ResolvedFamily(const QString& family)
{
    return QFontInfo(QFont(family)).family();
}
