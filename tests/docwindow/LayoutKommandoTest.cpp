// The layout commands the window runs: each re-places, sets the scroll ranges and
// records exactly one snapshot.
#include "AnalysGenerator.h"
#include "FonsterFixtur.h"
#include "editing/widgets/Kommandon.h"

TEST_F(FonsterTest, LayoutCommandsRecordOneSnapshotEach)
{
    auto analys = GenerateAnalys(2);
    fonster->dok.Handelserna = analys->Handelserna;
    fonster->document().RenumberAll();
    const QList<std::pair<const char*, std::function<void()>>> kommandon = {
        { "AnalysdelGles", [this] { fonster->MenyVal("AnalysdelGles"); } },
        { "AnalysdelIhop", [this] { fonster->MenyVal("AnalysdelIhop"); } },
        { "ElementJusteraStorlek", [this] { fonster->MenyVal("ElementJusteraStorlek"); } },
        { "ElementJusteraPositioner", [this] { fonster->MenyVal("ElementJusteraPositioner"); } },
        { "mResetStorlek", [this] { mResetStorlek(*fonster); } },
    };
    for (const auto& [namn, kor] : kommandon) {
        SCOPED_TRACE(namn);
        const qint64 fore = fonster->dok.undoStates.size();
        fonster->dok.andrad = false;
        kor();
        EXPECT_EQ(fonster->dok.undoStates.size(), fore + 1);
        EXPECT_EQ(fonster->dok.undoPoint, fore);
        EXPECT_TRUE(fonster->dok.andrad);
        EXPECT_TRUE(fonster->MenyPost("EditUndo")->isEnabled());
    }
}

TEST_F(FonsterTest, SpacingUsesTheGridFromBeforeTheCommand)
{
    const Dictionary& p = fonster->dok.DokumentParametrar;
    fonster->MenyPost("AnalysdelGles")->trigger();
    EXPECT_EQ(p.value("Distans").toInteger(), 80);
    EXPECT_EQ(p.value("gridSize").toInteger(), 26);
    fonster->MenyPost("AnalysdelIhop")->trigger();
    EXPECT_EQ(p.value("Distans").toInteger(), 54);
    EXPECT_EQ(p.value("gridSize").toInteger(), 20);
}
