#include "platform/FileNames.h"

#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>

QString ForeslagetFilnamn(const QString& stam, const QString& slut)
{
    qsizetype plats = kLangstaFilnamn - QFile::encodeName(slut).size();
    if (QFile::encodeName(stam).size() <= plats)
        return stam + slut;
    QTextBoundaryFinder bokstaver(QTextBoundaryFinder::Grapheme, stam);
    qsizetype slutet = 0;
    for (qsizetype nasta = bokstaver.toNextBoundary(); nasta > 0; nasta = bokstaver.toNextBoundary()) {
        plats -= QFile::encodeName(stam.mid(slutet, nasta - slutet)).size();
        if (plats < 0)
            break;
        slutet = nasta;
    }
    return stam.left(slutet) + slut;
}

QString TitelAvFil(const QString& path)
{
    return NthField(QFileInfo(path).fileName(), QStringLiteral("."), 1);
}

QString AbsoluteName(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
        return path;
    const QString here = QDir::currentPath();
    return (here.endsWith(QLatin1Char('/')) ? here : here + QLatin1Char('/')) + path;
}
