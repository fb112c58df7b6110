// The document decoder, on the byte sequences that UTF-8 forbids in a document
// that names no other encoding: each such byte alone reads as Windows-1252, every
// valid sequence around it as UTF-8.
#include "platform/Textavkodning.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

TEST(Textavkodning, OnlyBytesThatFormNoUtf8SequenceReadAsWindows1252)
{
    using Utfall = AvkodadText::Utfall;
    const struct {
        QByteArray bytes;
        QString text;
        Utfall utfall;
    } fall[] = {
        { "a\xC3\xA5z", QStringLiteral("a\u00E5z"), Utfall::Utf8 },
        { "\xEF\xBB\xBF\xEF\xBB\xBFx", QStringLiteral("\uFEFFx"), Utfall::Utf8 },
        // Overlong forms, surrogates, codes above U+10FFFF, lone continuation bytes.
        { "\xC0\x80\xE0\x80\x80", QStringLiteral("\u00C0\u20AC\u00E0\u20AC\u20AC"), Utfall::Blandad },
        { "\xED\xA0\x80\xF4\x90\x80\x80", QStringLiteral("\u00ED\u00A0\u20AC\u00F4\u0090\u20AC\u20AC"),
            Utfall::Blandad },
        { "\x80\xC3\xA5\x9F", QStringLiteral("\u20AC\u00E5\u0178"), Utfall::Blandad },
        // A sequence cut off by another character or by the end.
        { "\xE2\x82x\xF0\x9F\x98", QStringLiteral("\u00E2\u201Ax\u00F0\u0178\u02DC"), Utfall::Blandad },
        { "\xF0\x9F\x98\x80\xE9\xEF\xBB\xBF", QStringLiteral("\U0001F600\u00E9\uFEFF"), Utfall::Blandad },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.bytes.toHex().toStdString());
        const AvkodadUtf8 avkodad = AvkodaDokument(f.bytes, {});
        // A U+FEFF after the mark is a character, which QString::fromUtf8 would drop.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        EXPECT_EQ(QString(utf8(avkodad.utf8)), f.text);
        EXPECT_EQ(avkodad.utfall, f.utfall);
    }
}
