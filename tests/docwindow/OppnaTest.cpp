// Opening a document file in a window.
#include "AnalysGenerator.h"
#include "FonsterFixtur.h"

#include <QDialog>
#include <QScrollBar>
#include <QTemporaryDir>

TEST_F(FonsterTest, AnOpenedDocumentStartsAFreshHistoryUnchanged)
{
    QTemporaryDir mapp;
    const QString fil = mapp.filePath("incident.v2.qorh");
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
    EXPECT_EQ(fonster->windowTitle(), "incident.v2[*]");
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
