// Opening a document file in a window.
#include "AnalysGenerator.h"
#include "FonsterFixtur.h"
#include "docwindow/BildYta.h"
#include "platform/Numbers.h"

#include <QDialog>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <limits>

TEST_F(FonsterTest, AnOpenedDocumentStartsAFreshHistoryUnchanged)
{
    QTemporaryDir mapp;
    const QString fil = mapp.filePath("plan.rev.qorh");
    {
        HandelseFonster skrivare;
        auto analys = GenerateAnalys(3);
        skrivare.dok.Handelserna = analys->Handelserna;
        skrivare.RenumberAll();
        skrivare._AnalysdelGles_Action();
        script.dialogs.append([](QDialog&) { return int(QDialog::Accepted); });
        skrivare.MenyVal("ViewVisautskriftsyta"); // on, with a page setup
        ASSERT_TRUE(skrivare.WriteToFile(fil));
        skrivare.dok.andrad = false;
        skrivare.close();
    }
    script.clearShown();

    EXPECT_TRUE(fonster->ReadFile(fil));
    const Dokument& dok = fonster->dok;
    EXPECT_EQ(fonster->windowTitle(), "plan[*]");
    EXPECT_FALSE(fonster->isWindowModified());
    EXPECT_EQ(dok.dokumentfil, fil);
    EXPECT_FALSE(dok.andrad);
    EXPECT_EQ(dok.undoStates.size(), 1);
    EXPECT_EQ(dok.undoPoint, 0);
    EXPECT_EQ(dok.Handelserna.size(), 3);
    EXPECT_EQ(dok.DokumentParametrar.value("Distans").toInteger(), 80);
    // The page setup is dropped; the overlay flag comes back checked but draws nothing.
    EXPECT_EQ(dok.DokumentParametrar.value("utskriftsInstallning"), Value("nil"));
    EXPECT_TRUE(fonster->MenyPost("ViewVisautskriftsyta")->isChecked());
    EXPECT_FALSE(fonster->MenyPost("EditUndo")->isEnabled());
    EXPECT_GT(fonster->hScroll->maximum(), 0);
    EXPECT_TRUE(script.shown.isEmpty());
    // Closing asks nothing: the opened document is unchanged.
    EXPECT_TRUE(fonster->close());
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(FonsterTest, AFileThatCannotBeReadLeavesABlankUntitledWindow)
{
    EXPECT_FALSE(fonster->ReadFile("/nonexistent/folder/lost.qorh"));
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(fonster->dok.dokumentfil.isEmpty());
    EXPECT_TRUE(fonster->dok.Handelserna.isEmpty());
    EXPECT_FALSE(fonster->dok.andrad);
    EXPECT_TRUE(fonster->isVisible());
}

// The largest 64-bit width and height a file can hold: the window opens it,
// its scroll bars reach as far as they can, and it zooms, sizes and paints.
TEST_F(FonsterTest, ADocumentWithTheLargestSizesOpensWithTheWidestScrollRanges)
{
    QTemporaryDir mapp;
    const QString fil = mapp.filePath("huge.qorh");
    QFile ut(fil);
    ASSERT_TRUE(ut.open(QIODevice::WriteOnly));
    ut.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>"
             "<handelse idnr=\"H1\"><namn>Wide</namn><fastvidd>False</fastvidd><autohojd>False</autohojd>"
             "<w>9223372036854775807</w><h>9223372036854775807</h></handelse>"
             "<handelse idnr=\"H2\"><namn>Next</namn><rad>1</rad></handelse></root>");
    ut.close();

    EXPECT_TRUE(fonster->ReadFile(fil));
    EXPECT_EQ(fonster->hScroll->maximum(), std::numeric_limits<int>::max());
    EXPECT_EQ(fonster->vScroll->maximum(), std::numeric_limits<int>::max());
    fonster->MenyVal("ViewZoomain");
    fonster->MenyVal("ElementJusteraStorlek");
    EXPECT_EQ(fonster->hScroll->pageStep(), Round(784 / 1.5625));
    fonster->hScroll->setValue(fonster->hScroll->maximum());
    EXPECT_FALSE(fonster->huvudbilden->grab().isNull());
}
