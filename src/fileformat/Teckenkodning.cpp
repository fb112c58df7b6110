#include "fileformat/Teckenkodning.h"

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

// Windows-1252: Latin-1 but for 0x80 to 0x9F, which hold typographic signs. The
// five codes that the code page leaves free stand for the control character of
// the same number, as browsers read them, so every byte keeps a character.
QString Windows1252(const QByteArray& bytes)
{
    static const char16_t kTeckn80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(b >= 0x80 && b < 0xA0 ? kTeckn80[b - 0x80] : char16_t(b));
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
        return Resultat(Utfall::Gissad, Windows1252(bytes), QStringLiteral("Windows-1252"));
    }

    QStringDecoder decoder(deklarerad.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return {Utfall::OkandKodning, QByteArray(), QString::fromLatin1(deklarerad)};
    const QString text = Avkoda(std::move(decoder), bytes, &fel);
    return Resultat(fel ? Utfall::Skadad : Utfall::Konverterad, text, QString::fromLatin1(deklarerad));
}
