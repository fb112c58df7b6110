/*
 * Runs both parsers on the same bytes and joins their complaints, so an empty result needs both to
 * accept the text. An xmllint that cannot be started also gives a nonempty result.
 */
#include "StriktXml.h"

#include <QProcess>
#include <QXmlStreamReader>

QString StriktXmlFel(const QByteArray& text)
{
    QString fel;
    QXmlStreamReader qt(text);
    while (!qt.atEnd())
        qt.readNext();
    if (qt.hasError())
        fel += QStringLiteral("QXmlStreamReader, line %1: %2\n").arg(qt.lineNumber()).arg(qt.errorString());

    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), { QStringLiteral("--noout"), QStringLiteral("-") });
    if (!xmllint.waitForStarted())
        return fel + QStringLiteral("xmllint could not be started: install libxml2-utils (scripts/setup.sh)");
    xmllint.write(text);
    // xmllint reads its standard input to the end, which comes only when this channel is closed.
    xmllint.closeWriteChannel();
    xmllint.waitForFinished(60000);
    if (xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0)
        fel += QStringLiteral("xmllint: ") + QString::fromUtf8(xmllint.readAllStandardError());
    return fel;
}
