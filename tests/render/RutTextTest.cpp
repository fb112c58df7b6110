// A box text's pieces as drawn are kept in the text cache with the measures
// taken of them, which count every text once however many entries hold it.
#include "platform/Strings.h"
#include "render/Ritverktyg.h"
#include "surface/Grafik.h"
#include "surface/TextLager.h"

#include <gtest/gtest.h>

TEST(RutText, ThePiecesCountOnceWithTheirMeasures)
{
    const QString words = QStringLiteral("word ").repeated(12'000);
    const QString title = QStringLiteral("Title");
    struct Fall {
        const char* namn;
        FirstLine firstLine;
        QString text;
        qsizetype pieces; // what the pieces hold of their own
    };
    const Fall fall[] = {
        { "one plain piece: the box text itself", FirstLine::Plain, words, 0 },
        { "a bold first line and the rest", FirstLine::BoldRounded, title + kChr29 + words,
            title.size() + words.size() },
    };
    Grafik g = Grafik::MeasuringSurface();
    g.setTextFont(QStringLiteral("Calibri"));
    g.setTextSize(10.0f);
    for (const bool bold : { false, true }) { // the fonts, found once
        g.setBold(bold);
        g.textHeight(HashadText(QStringLiteral("a font")), 200);
    }
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        const HashadText text(f.text);
        const qsizetype before = TextLager::Bytes();
        RutTextUnderkant(g, text, 0, 200, 1.0f, f.firstLine);
        const qsizetype held = 2 * (text.text().size() + f.pieces);
        const qsizetype counted = TextLager::Bytes() - before;
        EXPECT_GE(counted, held);
        EXPECT_LT(counted, held + 4000); // the entries themselves
    }
}
