// The box texts of every kind under different field flags.
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Handelse.h"
#include "model/Orsak.h"

#include <gtest/gtest.h>

namespace
{
// Box text with each "Chr(29)" shown as "|", so expectations read as lines.
QString Lines(const QString& text)
{
    // The separator is the seven characters "Chr(29)" written out, not a control character. The
    // replacement works on a copy because replace changes the string it is called on.
    return QString(text).replace(QStringLiteral("Chr(29)"), QStringLiteral("|"));
}

// Clears every flag first, so a call gives the full set of shown fields whatever was set before.
void SetFlags(QORSObjekt& e, std::initializer_list<int> on)
{
    for (auto& flag : e.dennaKolumnRitas)
        flag = false;
    for (int i : on)
        e.SetFlag(i, true);
}

// The number is a prefix without a separator, and each filled field ends with one: "E1: " +
// "Guard|" + "Text|". An empty field adds no line, but the prefix alone still gets its separator,
// as in "E1: |". The stored "H1" is shown as "E1".
TEST(BoxText, BaseFlags)
{
    const struct {
        std::initializer_list<int> flags;
        const char* namn;
        const char* beskrivning;
        const char* expected;
    } cases[] = {
        { {}, "Title", "Text", "" },
        { { 0, 1, 2 }, "", "", "E1: |" },
        { { 0, 1, 2 }, "Guard", "Text", "E1: Guard|Text|" },
        { { 0, 2 }, "Guard", "", "E1: |" },
        { { 1, 2 }, "", "One line", "One line|" },
        { { 1 }, "Guard", "Text", "Guard|" },
        { { 2 }, "", "a\nb", "a\nb|" },
    };
    auto b = Barriar::Create(QString());
    b->IDNRStr = QStringLiteral("H1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        SetFlags(*b, c.flags);
        b->namn = QString::fromUtf8(c.namn);
        b->beskrivning = QString::fromUtf8(c.beskrivning);
        EXPECT_EQ(Lines(b->GetRutText().text()), QString::fromUtf8(c.expected));
    }
}

TEST(BoxText, EventColumnsAddEmptyLinesAfterTheQuestions)
{
    auto h = Handelse::Create(QStringLiteral("Fire"));
    h->IDNRStr = QStringLiteral("H1");
    // The position in this list is the flag number: 3 is "What happened?" and 7 is "Reference".
    h->DefineKolumner({ "IDNR", "Title", "Description", "What happened?", "Who was involved?", "When did it happen?",
        "Where did it happen?", "Reference" });
    h->Kolumner.setValue(QStringLiteral("What happened?"), QStringLiteral("Smoke"));
    SetFlags(*h, { 0, 1, 2, 3, 4 });
    // A filled question ends with two separators, which leaves an empty line after it. The empty
    // description and the unanswered flag 4 add nothing.
    EXPECT_EQ(Lines(h->GetRutText().text()), QStringLiteral("E1: Fire|Smoke||"));

    h->Kolumner.setValue(QStringLiteral("Reference"), QStringLiteral("Ref 12"));
    h->SetFlag(7, true);
    // "Reference" is not a question, so it gets a single separator.
    EXPECT_EQ(Lines(h->GetRutText().text()), QStringLiteral("E1: Fire|Smoke||Ref 12|"));

    h->Kolumner.setValue(QStringLiteral("Where did it happen?"), QStringLiteral("Hall"));
    h->SetFlag(6, true);
    // The hall was filled in last but comes before the reference: the order follows the columns, 6
    // before 7.
    EXPECT_EQ(Lines(h->GetRutText().text()), QStringLiteral("E1: Fire|Smoke||Hall||Ref 12|"));

    SetFlags(*h, {});
    EXPECT_EQ(h->GetRutText().text(), QString());
}

TEST(BoxText, EventFlagsBeyondItsColumnsReadEmpty)
{
    auto h = Handelse::Create(QStringLiteral("Fire"));
    h->Kolumner.setValue(QStringLiteral("What happened?"), QStringLiteral("Smoke"));
    // Flags 4 and 5 have no answer, and 9 and 12 lie past the columns; all four must read as empty
    // without adding a line.
    SetFlags(*h, { 1, 3, 4, 5, 9, 12 });
    EXPECT_EQ(Lines(h->GetRutText().text()), QStringLiteral("Fire|Smoke||"));
}

TEST(BoxText, DeviationBoxes)
{
    auto a = Avvikelse::Create(QStringLiteral("ignored"));
    a->IDNRStr = QStringLiteral("H2-A");
    // With the flags a new deviation starts with, the first box shows its heading and an empty
    // outcome line. The name given to Create does not appear.
    EXPECT_EQ(Lines(a->GetRutText().text()), QStringLiteral("Real outcome||"));
    EXPECT_EQ(Lines(a->GetRutText2().text()), QStringLiteral("|"));

    a->verkligtUtfall = QStringLiteral("Tank empty");
    a->forvantatUtfall = QStringLiteral("Tank full");
    a->beskrivning = QStringLiteral("d1");
    a->beskrivning2 = QStringLiteral("d2");
    SetFlags(*a, { 0, 1, 2, 3, 4, 5, 6 });
    // The heading, outcome and description are separate for each box, while the number prefix is
    // shared.
    EXPECT_EQ(Lines(a->GetRutText().text()), QStringLiteral("E2-D: Real outcome|Tank empty|d1|"));
    EXPECT_EQ(Lines(a->GetRutText2().text()), QStringLiteral("E2-D: Expected outcome|Tank full|d2|"));

    SetFlags(*a, { 0, 5 });
    a->beskrivning.clear();
    EXPECT_EQ(Lines(a->GetRutText().text()), QStringLiteral("E2-D: |"));
    // With the name empty, turning on flag 4 adds no line, so the text stays as it was.
    a->namn.clear();
    a->SetFlag(4, true);
    EXPECT_EQ(Lines(a->GetRutText().text()), QStringLiteral("E2-D: |"));

    SetFlags(*a, {});
    EXPECT_EQ(a->GetRutText().text(), QString());
    EXPECT_EQ(a->GetRutText2().text(), QString());
}

// A box text is asked for at every paint: while its parts stay, it is the same
// string; a part changed in place, at the same length, is seen at once.
TEST(BoxText, AskedAgainItIsTheSameStringUntilAPartChanges)
{
    auto h = Handelse::Create(QString(20000, QLatin1Char('a')));
    h->IDNRStr = QStringLiteral("H1");
    // Holding this copy keeps the buffer alive. A string built anew would then have another
    // address, so equal pointers below prove that the same one was handed out.
    const QString first = h->GetRutText().text();
    EXPECT_EQ(h->GetRutText().text().constData(), first.constData());

    // The length stays at 20000, so comparing lengths would not notice this change.
    h->namn[10000] = QLatin1Char('b');
    EXPECT_EQ(Lines(h->GetRutText().text()), QStringLiteral("E1: ") + h->namn + QStringLiteral("|"));
    // The flags count as parts of the text too: switching off the number must drop the prefix at
    // once.
    h->SetFlag(0, false);
    EXPECT_EQ(Lines(h->GetRutText().text()), h->namn + QStringLiteral("|"));

    auto a = Avvikelse::Create(QString());
    a->verkligtUtfall = QStringLiteral("Tank empty");
    a->forvantatUtfall = QStringLiteral("Tank full");
    const QString second = a->GetRutText2().text();
    EXPECT_EQ(Lines(a->GetRutText().text()), QStringLiteral("Real outcome|Tank empty|"));
    // Asking for the first box in between must not throw away the string of the second.
    EXPECT_EQ(a->GetRutText2().text().constData(), second.constData());
    // Index 5 of "Tank full" is the "f", again a change that keeps the length.
    a->forvantatUtfall[5] = QLatin1Char('F');
    EXPECT_EQ(Lines(a->GetRutText2().text()), QStringLiteral("Tank Full|"));
}

TEST(BoxText, CauseEndsWithItsFactorWithoutSeparator)
{
    auto o = Orsak::Create(QStringLiteral("Fatigue"));
    o->SetFlag(3, true);
    // The flag is on but the factor is empty, so not even the parentheses are written.
    EXPECT_EQ(Lines(o->GetRutText().text()), QStringLiteral("Fatigue|"));
    o->faktor = QStringLiteral("Human");
    EXPECT_EQ(Lines(o->GetRutText().text()), QStringLiteral("Fatigue|(Human)"));
    SetFlags(*o, { 3 });
    // Alone, the factor is the whole text, with no separator before or after it.
    EXPECT_EQ(o->GetRutText().text(), QStringLiteral("(Human)"));
}
} // namespace
