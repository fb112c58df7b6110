#include "fileformat/Teckenkodning.h"

#include <QRegularExpression>

namespace {

// The encoding that the XML declaration names; empty when there is none.
QByteArray DeklareradKodning(const QByteArray& bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype slut = bytes.indexOf("?>");
    if (slut < 0)
        return {};
    static const QRegularExpression kodning(QStringLiteral("\\sencoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._-]*)\\1"));
    const QRegularExpressionMatch traff = kodning.match(QString::fromLatin1(bytes.left(slut)));
    return traff.hasMatch() ? traff.captured(2).toLatin1() : QByteArray();
}

} // namespace

DokumentText DokumentTextIUtf8(const QByteArray& bytes)
{
    const AvkodadText text = AvkodaText(bytes, DeklareradKodning(bytes));
    return {text.utfall, text.text.toUtf8(), text.kodning};
}
