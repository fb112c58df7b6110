#include "fileformat/Teckenkodning.h"

#include "platform/Strings.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <array>
#include <optional>

namespace {

using Encoding = QStringConverter::Encoding;

struct Unicodeborjan {
    Encoding kodning;
    qsizetype markLangd;  // the byte-order mark, dropped before decoding
};

// The encoding that the first bytes show: a byte-order mark, or the "<" of the
// document in UTF-16 or UTF-32 without one. Longer patterns come first.
std::optional<Unicodeborjan> UnicodeAvBorjan(const QByteArray& bytes)
{
    struct Monster {
        QByteArrayView borjan;
        Unicodeborjan kodning;
    };
    static const std::array<Monster, 9> monster{{
        {QByteArrayView("\xFF\xFE\0\0", 4), {Encoding::Utf32LE, 4}},
        {QByteArrayView("\0\0\xFE\xFF", 4), {Encoding::Utf32BE, 4}},
        {QByteArrayView("\xEF\xBB\xBF", 3), {Encoding::Utf8, 3}},
        {QByteArrayView("\xFF\xFE", 2), {Encoding::Utf16LE, 2}},
        {QByteArrayView("\xFE\xFF", 2), {Encoding::Utf16BE, 2}},
        {QByteArrayView("<\0\0\0", 4), {Encoding::Utf32LE, 0}},
        {QByteArrayView("\0\0\0<", 4), {Encoding::Utf32BE, 0}},
        {QByteArrayView("<\0", 2), {Encoding::Utf16LE, 0}},
        {QByteArrayView("\0<", 2), {Encoding::Utf16BE, 0}},
    }};
    for (const Monster& m : monster)
        if (bytes.startsWith(m.borjan))
            return m.kodning;
    return std::nullopt;
}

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

bool ArUnicode(Encoding kodning)
{
    return kodning != Encoding::Latin1 && kodning != Encoding::System;
}

// Decodes without keeping state, so that a sequence cut off at the end counts as
// an error like any other. Qt's UTF-16 decoder lets unpaired surrogates through,
// which the conversion to UTF-8 would replace without a word: they are errors too.
QString Avkoda(QStringDecoder decoder, QByteArrayView bytes, bool* fel)
{
    QString text = decoder(bytes);
    *fel = decoder.hasError();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
            *fel = true;
        }
    }
    return text;
}

DokumentText Resultat(DokumentText::Utfall utfall, const QString& text, const QString& kodning)
{
    return {utfall, text.toUtf8(), kodning};
}

} // namespace

DokumentText DokumentTextIUtf8(const QByteArray& bytes)
{
    using Utfall = DokumentText::Utfall;
    bool fel = false;
    if (const auto borjan = UnicodeAvBorjan(bytes)) {
        const QString namn = QString::fromLatin1(QStringConverter::nameForEncoding(borjan->kodning));
        const QByteArrayView innehall = QByteArrayView(bytes).sliced(borjan->markLangd);
        const QString text = Avkoda(QStringDecoder(borjan->kodning, QStringConverter::Flag::Stateless), innehall, &fel);
        if (fel)
            return Resultat(Utfall::Skadad, text, namn);
        if (borjan->kodning == Encoding::Utf8)
            return {Utfall::Oforandrad, innehall.toByteArray(), namn};
        return Resultat(Utfall::Konverterad, text, namn);
    }

    const QByteArray deklarerad = DeklareradKodning(bytes);
    const std::optional<Encoding> inbyggd = QStringConverter::encodingForName(deklarerad.constData());
    // A declaration of UTF-16 or UTF-32 over 8-bit text cannot be right: the bytes decide.
    if (deklarerad.isEmpty() || (inbyggd && ArUnicode(*inbyggd))) {
        Avkoda(QStringDecoder(Encoding::Utf8, QStringConverter::Flag::Stateless), bytes, &fel);
        if (!fel)
            return {Utfall::Oforandrad, bytes, QStringLiteral("UTF-8")};
        return Resultat(Utfall::Gissad, DecodeWindows1252(bytes), QStringLiteral("Windows-1252"));
    }

    QStringDecoder decoder(deklarerad.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return {Utfall::OkandKodning, QByteArray(), QString::fromLatin1(deklarerad)};
    const QString text = Avkoda(std::move(decoder), bytes, &fel);
    return Resultat(fel ? Utfall::Skadad : Utfall::Konverterad, text, QString::fromLatin1(deklarerad));
}
