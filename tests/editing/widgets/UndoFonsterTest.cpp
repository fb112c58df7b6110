#include "AnalysisSetup.h"
#include "KommandoFixtur.h"
#include "render/RitaPara.h"

#include <QAction>
#include <QTemporaryDir>

namespace
{

// After Undo and Redo from the menu, the autosave file holds the analysis the
// window shows, and opening that file, as the start does with a left-over one
// after a crash, brings that analysis back.
TEST_F(KommandoTest, UndoAndRedoLeaveTheWindowsStateInTheAutosaveFile)
{
    // Events with the document's drawn fields, as every window's events have them.
    Stang(fonster);
    fonster = NyttFonster([](Dokument& d) {
        for (int i = 1; i <= 3; ++i)
            d.Handelserna.append(NyHandelse(d, QStringLiteral("Händelse %1").arg(i)));
        SetAllRitaPara(d);
    });
    Valj(H(2)->Orsaker[1]);
    mEditCut(*fonster);
    Valj(H(3));
    mEditCut(*fonster);
    ASSERT_EQ(dok().Handelserna.size(), 2);

    QTemporaryDir kraschad;
    int oppnade = 0;
    for (const char* post : { "EditUndo", "EditUndo", "EditRedo" }) {
        SCOPED_TRACE(post);
        fonster->MenyPost(QString::fromLatin1(post))->trigger();
        const QByteArray visat = DokToXMLText(dok());
        QFile fil(dok().autosparfil);
        ASSERT_TRUE(fil.open(QIODevice::ReadOnly));
        EXPECT_EQ(fil.readAll(), visat);
        EXPECT_EQ(dok().undoStates.at(dok().undoPoint), visat);

        const QString kopia = kraschad.filePath(QStringLiteral("kopia%1.qorh").arg(++oppnade));
        ASSERT_TRUE(fil.copy(kopia));
        HandelseFonster aterstallt;
        ASSERT_TRUE(aterstallt.ReadFile(kopia));
        EXPECT_EQ(DokToXMLText(Analysis(aterstallt)), visat);
        aterstallt.close();
    }
    EXPECT_EQ(dok().Handelserna.size(), 3);
    EXPECT_EQ(H(2)->Orsaker.size(), 1);
}

} // namespace
