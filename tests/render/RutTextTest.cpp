// A box text's pieces as drawn are kept in the text cache with the measures
// taken of them, which count every text once however many entries hold it.
#include "RecordingSurface.h"
#include "layout/Matning.h"
#include "platform/Numbers.h"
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
        BoxTextBottomEdge(g, text, 0, 200, 1.0f, f.firstLine);
        const qsizetype held = 2 * (text.text().size() + f.pieces);
        const qsizetype counted = TextLager::Bytes() - before;
        EXPECT_GE(counted, held);
        EXPECT_LT(counted, held + 4000); // the entries themselves
    }
}

// Drawing a box text draws the lines measuring finds: every separator a line
// break, wherever it stands, and nothing else changed.
TEST(RutText, DrawsTheLinesThatMeasuringMeasures)
{
    const QString s = kChr29;
    const QString texts[]
        = { QStringLiteral("one line"), "a" + s + "b", s + "first empty", "last empty" + s, "two" + s + s + "breaks",
              QStringLiteral("Chr(2 and Chr(2)9 are text"), "a" + s + "Chr(29", "line\nbreak" + s + "and separator" };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        Recording drawn(400, 300);
        Recording measured(400, 300);
        for (Grafik* g : { &drawn.g, &measured.g }) {
            g->setTextFont(QStringLiteral("Calibri"));
            g->setTextSize(10.0f);
        }
        RitaRutText(drawn.g, HashadText(text), 10, 10, 300, 1.0f, FirstLine::Plain);
        measured.g.drawText(MatText(HashadText(text)), 10, 10 + Round(10.0 + 6.0), 300);
        ASSERT_EQ(drawn.items().size(), measured.items().size());
        for (qsizetype i = 0; i < drawn.items().size(); ++i)
            EXPECT_EQ(drawn.items()[i].path, measured.items()[i].path);
    }
}
