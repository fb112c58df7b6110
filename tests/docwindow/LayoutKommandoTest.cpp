// The layout commands the window runs: each re-places, sets the scroll ranges and
// records exactly one snapshot.
#include "AnalysGenerator.h"
#include "AnalysisSetup.h"
#include "FonsterFixtur.h"
#include "editing/widgets/Kommandon.h"

// The generated events are put into the analysis directly, and the Renumber change with an empty
// edit follows. Whatever that does to the history is harmless here, because each pass of the loop
// reads its own starting count.
TEST_F(FonsterTest, LayoutCommandsRecordOneSnapshotEach)
{
    auto analys = GenerateAnalys(2);
    Analysis(*fonster).Handelserna = analys->Handelserna;
    fonster->document().change(AnalysisDocument::Renumber, {});
    const QList<std::pair<const char*, std::function<void()>>> kommandon = {
        { "AnalysdelGles", [this] { fonster->MenyVal("AnalysdelGles"); } },
        { "AnalysdelIhop", [this] { fonster->MenyVal("AnalysdelIhop"); } },
        { "ElementJusteraStorlek", [this] { fonster->MenyVal("ElementJusteraStorlek"); } },
        { "ElementJusteraPositioner", [this] { fonster->MenyVal("ElementJusteraPositioner"); } },
        { "mResetStorlek", [this] { mResetStorlek(*fonster); } },
    };
    for (const auto& [namn, kor] : kommandon) {
        SCOPED_TRACE(namn);
        // The old count is also the index the next snapshot gets: with 2 states before, a command
        // must leave 3 and undoPoint at 2.
        const qint64 fore = Analysis(*fonster).undoStates.size();
        // Cleared so that the check below proves this command set the mark, not the one before it.
        Analysis(*fonster).andrad = false;
        kor();
        EXPECT_EQ(Analysis(*fonster).undoStates.size(), fore + 1);
        EXPECT_EQ(Analysis(*fonster).undoPoint, fore);
        EXPECT_TRUE(Analysis(*fonster).andrad);
        EXPECT_TRUE(fonster->MenyPost("EditUndo")->isEnabled());
    }
}

TEST_F(FonsterTest, SpacingUsesTheGridFromBeforeTheCommand)
{
    const Dictionary& p = Analysis(*fonster).DokumentParametrar;
    fonster->MenyPost("AnalysdelGles")->trigger();
    // Distans starts at 60 and gridSize at 20, so 60 + 20 = 80; adding the new grid of 26 would
    // give 86.
    EXPECT_EQ(p.value("Distans").toInteger(), 80);
    EXPECT_EQ(p.value("gridSize").toInteger(), 26);
    fonster->MenyPost("AnalysdelIhop")->trigger();
    // Closing up subtracts the grid still in force, 80 - 26 = 54, before the grid returns to 20.
    EXPECT_EQ(p.value("Distans").toInteger(), 54);
    EXPECT_EQ(p.value("gridSize").toInteger(), 20);
}
