// The spacing commands: their sequences from the defaults, the floors with their
// beeps, and the re-placement that follows each use.
#include "layout/Avstand.h"

#include "Bygg.h"
#include "ScriptedUserInteraction.h"
#include "layout/Placering.h"

#include <gtest/gtest.h>

namespace
{

// Runs the two spacing commands on a document with default parameters and checks the event
// distance, the grid size and the number of beeps after each use. `Run` wraps one command and
// gathers these three into a value that can be compared. The last test also checks that the
// elements have moved.
struct Spacing {
    qint64 distans;
    qint64 grid;
    int beeps;
};

class Avstand : public ::testing::Test
{
protected:
    void SetUp() override { SetUserInteraction(&script); }
    // The script is a member of the fixture, so the global pointer must be dropped before it is
    // destroyed.
    void TearDown() override { SetUserInteraction(nullptr); }

    // Runs the command and answers the new parameters and the beeps it gave.
    Spacing Run(void (*command)(Dokument&))
    {
        // Beeps are counted per command, not per test.
        script.clearShown();
        command(*dok);
        return { dok->DokumentParametrar.value(QStringLiteral("Distans")).toInteger(),
            dok->DokumentParametrar.value(QStringLiteral("gridSize")).toInteger(), script.beeps() };
    }

    ScriptedUserInteraction script;
    std::unique_ptr<Dokument> dok = NewDokument();
};

bool operator==(const Spacing& a, const Spacing& b)
{
    return a.distans == b.distans && a.grid == b.grid && a.beeps == b.beeps;
}

} // namespace

TEST_F(Avstand, LessSpaceFloorsEachValueAtSixWithABeep)
{
    // The distance shrinks by the old grid, then the grid by 6: 40 - 14 = 26 and 14 - 6 = 8.
    // Values such as 2 and 4 stand; a result of zero or less becomes 6 with a beep.
    const Spacing expected[] = { { 40, 14, 0 }, { 26, 8, 0 }, { 18, 2, 0 }, { 16, 6, 1 }, { 10, 6, 1 }, { 4, 6, 1 },
        { 6, 6, 2 }, { 6, 6, 2 } };
    for (const Spacing& step : expected) {
        const Spacing got = Run(AnalysdelIhop);
        EXPECT_TRUE(got == step) << got.distans << ", " << got.grid << " beeps " << got.beeps;
    }
}

TEST_F(Avstand, MoreSpaceHasNoLimitAndLessSpaceDoesNotUndoIt)
{
    EXPECT_TRUE(Run(AnalysdelGles) == (Spacing { 80, 26, 0 }));
    EXPECT_TRUE(Run(AnalysdelGles) == (Spacing { 106, 32, 0 }));
    dok = NewDokument();
    Run(AnalysdelGles);
    // From 80 and 26 the larger grid is subtracted, 80 - 26 = 54, so the distance ends below where
    // it began.
    EXPECT_TRUE(Run(AnalysdelIhop) == (Spacing { 54, 20, 0 }));
}

TEST_F(Avstand, EveryUseReplacesTheDiagramWithTheNewGaps)
{
    AddEvent(*dok);
    auto second = AddEvent(*dok);
    auto cause = AddCause(second);
    JusteraAllasPositioner(*dok);
    Run(AnalysdelGles);
    EXPECT_EQ(second->Xpos, 120 + 80);
    // The cause stands above its event: its height of 30 plus the new grid gap of 26.
    EXPECT_EQ(cause->Ypos, -30 - 26);
    Run(AnalysdelIhop);
    EXPECT_EQ(second->Xpos, 120 + 54);
}
