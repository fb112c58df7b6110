// Opening a document file in a window.
#include "AnalysGenerator.h"
#include "AnalysisSetup.h"
#include "FonsterFixtur.h"
#include "docwindow/BildYta.h"
#include "platform/Numbers.h"
#include "text/DynStrings.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <limits>

namespace
{

// A file of the bytes in the folder; its path.
QString SkrivDokument(const QTemporaryDir& mapp, const char* namn, const QByteArray& bytes)
{
    const QString fil = mapp.filePath(QString::fromUtf8(namn));
    QFile ut(fil);
    EXPECT_TRUE(ut.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(ut.write(bytes), bytes.size());
    return fil;
}

} // namespace

TEST_F(FonsterTest, AnOpenedDocumentStartsAFreshHistoryUnchanged)
{
    QTemporaryDir mapp;
    const QString fil = mapp.filePath("plan.rev.qorh");
    {
        HandelseFonster skrivare;
        auto analys = GenerateAnalys(3);
        Analysis(skrivare).Handelserna = analys->Handelserna;
        skrivare.document().change(AnalysisDocument::Renumber, {});
        skrivare._AnalysdelGles_Action();
        script.dialogs.append([](QDialog&) { return int(QDialog::Accepted); });
        skrivare.MenyVal("ViewVisautskriftsyta"); // on, with a page setup
        ASSERT_TRUE(skrivare.WriteToFile(fil));
        Analysis(skrivare).andrad = false;
        skrivare.close();
    }
    script.clearShown();

    EXPECT_TRUE(fonster->ReadFile(fil));
    const Dokument& dok = Analysis(*fonster);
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
    EXPECT_GT(hScroll(*fonster)->maximum(), 0);
    EXPECT_TRUE(script.shown.isEmpty());
    // Closing asks nothing: the opened document is unchanged.
    EXPECT_TRUE(fonster->close());
    EXPECT_TRUE(script.shown.isEmpty());
}

TEST_F(FonsterTest, AFileThatCannotBeReadLeavesABlankUntitledWindow)
{
    EXPECT_FALSE(fonster->ReadFile("/nonexistent/folder/lost.qorh"));
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(Analysis(*fonster).dokumentfil.isEmpty());
    EXPECT_TRUE(Analysis(*fonster).Handelserna.isEmpty());
    EXPECT_FALSE(Analysis(*fonster).andrad);
    EXPECT_TRUE(fonster->isVisible());
}

// The largest 64-bit width and height a file can hold: the window opens it,
// its scroll bars reach as far as they can, and it zooms, sizes and paints.
TEST_F(FonsterTest, ADocumentWithTheLargestSizesOpensWithTheWidestScrollRanges)
{
    QTemporaryDir mapp;
    const QString fil = SkrivDokument(mapp, "huge.qorh",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>"
        "<handelse idnr=\"H1\"><namn>Wide</namn><fastvidd>False</fastvidd><autohojd>False</autohojd>"
        "<w>9223372036854775807</w><h>9223372036854775807</h></handelse>"
        "<handelse idnr=\"H2\"><namn>Next</namn><rad>1</rad></handelse></root>");

    EXPECT_TRUE(fonster->ReadFile(fil));
    EXPECT_EQ(hScroll(*fonster)->maximum(), std::numeric_limits<int>::max());
    EXPECT_EQ(vScroll(*fonster)->maximum(), std::numeric_limits<int>::max());
    fonster->MenyVal("ViewZoomain");
    fonster->MenyVal("ElementJusteraStorlek");
    EXPECT_EQ(hScroll(*fonster)->pageStep(), Round(784 / 1.5625));
    hScroll(*fonster)->setValue(hScroll(*fonster)->maximum());
    EXPECT_FALSE(huvudbilden(*fonster)->grab().isNull());
}

// A document that was not read exactly as the file holds it opens titled after
// its file but without it, as an imported analysis: after an edit, Save asks for
// a name, the old name only with the replace question, and Cancel keeps the file.
TEST_F(FonsterTest, ADocumentNotReadExactlyIsSavedOnlyUnderANameTheUserGives)
{
    QTemporaryDir mapp;
    const QByteArray kyrilliska = QStringEncoder("ISO-8859-5")(QStringLiteral("Привет мир"));
    const QByteArray fall[] = {
        "<!-- c --><?xml version='1.0' encoding='ISO-8859-5'?><root><handelse><namn>" + kyrilliska
            + "</namn></handelse></root>",
        "<?XML version='1.0' encoding='ISO-8859-5'?><root><handelse><namn>" + kyrilliska + "</namn></handelse></root>",
        "<root><handelse><namn>a\x01"
        "b</namn></handelse></root>",
        "<!DOCTYPE x [<!ENTITY foo \"bar\">]><root><handelse><namn>a&foo;b</namn></handelse></root>",
    };
    for (const QByteArray& bytes : fall) {
        SCOPED_TRACE(bytes.toStdString());
        const QString fil = mapp.filePath("plan.rev.qorh");
        QFile::remove(fil);
        {
            QFile ut(fil);
            ASSERT_TRUE(ut.open(QIODevice::WriteOnly));
            ut.write(bytes);
        }
        HandelseFonster fonster2;
        script.clearShown();
        EXPECT_TRUE(fonster2.ReadFile(fil));
        EXPECT_FALSE(script.messages().isEmpty());
        EXPECT_EQ(fonster2.windowTitle(), "plan[*]");
        EXPECT_TRUE(Analysis(fonster2).dokumentfil.isEmpty());
        ASSERT_EQ(Analysis(fonster2).Handelserna.size(), 1);

        Analysis(fonster2).Handelserna[0]->namn = QStringLiteral("edited");
        fonster2.document().change(AnalysisDocument::Snapshot, {});
        script.clearShown();
        script.saveFileNames << fil;
        EXPECT_FALSE(fonster2.mFileSave());
        // Cancel on the question opens the dialog again with the name as typed.
        ASSERT_EQ(script.shown.size(), 3);
        EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::SaveFile);
        EXPECT_EQ(QFileInfo(script.shown[0].detail).fileName(), "plan.qorh");
        EXPECT_TRUE(script.shown[1].asksToReplace());
        EXPECT_EQ(script.shown[2].detail, fil);
        QFile in(fil);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), bytes);

        script.saveFileNames << fil;
        script.questionAnswers = { 0 };
        EXPECT_TRUE(fonster2.mFileSave());
        EXPECT_EQ(Analysis(fonster2).dokumentfil, fil);
        EXPECT_FALSE(Analysis(fonster2).andrad);
        fonster2.close();
    }
}

namespace
{

// What the window held each time a message came up.
class Vittne final : public CancellingUserInteraction
{
public:
    explicit Vittne(const HandelseFonster& f)
        : fonster(f)
    {
    }

    void showMessage(const QString& text) override
    {
        meddelanden << text;
        QStringList idn;
        for (const auto& h : Analysis(fonster).Handelserna)
            idn << h->IDNRStr + QLatin1Char(' ') + h->namn;
        handelser << idn;
        rader << huvudtabellen(fonster)->rowCount();
        synligt << fonster.isVisible();
    }

    const HandelseFonster& fonster;
    QStringList meddelanden;
    QList<QStringList> handelser;
    QList<int> rader;
    QList<bool> synligt;
};

} // namespace

// No message box runs its event loop over a read in progress: the reading has
// ended and the window shows the whole analysis, renumbered and in its table,
// before the first message, and the messages keep the order the reading met
// their causes. A document of the sibling product is told about before the window
// closes.
TEST_F(FonsterTest, TheWindowTellsWhatTheReadFoundOnceItShowsTheWholeAnalysis)
{
    QTemporaryDir mapp;
    const QString fil = SkrivDokument(mapp, "plan.qorh",
        "<root><dokumentinformation creator='DOVAZ' version='old'/><okand/>"
        "<handelse idnr='H7'><namn>a</namn><kolumner count='9'/></handelse>"
        "<orsak><parentID>nobody</parentID></orsak>"
        "<handelse idnr='H2'><namn>b</namn></handelse><handelse idnr='H9'><namn>c</namn></handelse></root>");
    Vittne vittne(*fonster);
    SetUserInteraction(&vittne);

    EXPECT_TRUE(fonster->ReadFile(fil));
    EXPECT_EQ(vittne.meddelanden,
        QStringList({ DynStrings::strErrorVersion() + "old)", "node okand", DynStrings::strErrorIrreg() + "handelse",
            "Irregular document: parts without an event or owner were attached to the current event or left out." }));
    const QStringList hela({ "H1 a", "H2 b", "H3 c" });
    const int rader = huvudtabellen(*fonster)->rowCount();
    for (qsizetype i = 0; i < vittne.meddelanden.size(); ++i) {
        EXPECT_EQ(vittne.handelser[i], hela) << i;
        EXPECT_EQ(vittne.rader[i], rader) << i;
    }

    HandelseFonster annat;
    annat.show();
    Vittne vittne2(annat);
    SetUserInteraction(&vittne2);
    EXPECT_FALSE(annat.ReadFile(
        SkrivDokument(mapp, "plan.qorh", "<root><dokumentinformation creator='ZUDUR'/><handelse/></root>")));
    EXPECT_EQ(vittne2.meddelanden, QStringList({ DynStrings::strErrorZUDUR() }));
    EXPECT_EQ(vittne2.synligt, QList<bool>({ true }));
    EXPECT_FALSE(annat.isVisible());
    SetUserInteraction(&script);
}
