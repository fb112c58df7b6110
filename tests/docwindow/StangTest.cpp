// Closing a window: the save question, its answers, and the autosave file.
#include "AnalysisSetup.h"
#include "FonsterFixtur.h"
#include "docwindow/BildYta.h"
#include "table/chpListbox.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace
{
enum Svar { Ja = 0, Avbryt = 1, Nej = 2 };

QByteArray LasFil(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class StangTest : public FonsterTest
{
protected:
    void Andra() { fonster->_AnalysdelGles_Action(); }

    // Save As to fil, answering OK should the replace question come: the message
    // names the file and asks for another name, and the dialog comes again
    // (cancelled). Nothing was written, the window is as it was.
    void SparaSomVagras(const QString& fil, const QString& iMeddelandet)
    {
        script.clearShown();
        script.saveFileNames = { fil };
        script.questionAnswers = { 0 };
        fonster->MenyPost("FileSaveAs")->trigger();
        script.questionAnswers.clear();
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].contains(QDir::toNativeSeparators(iMeddelandet)));
        EXPECT_TRUE(script.messages()[0].contains("another name"));
        EXPECT_EQ(script.shown.last().kind, ScriptedUserInteraction::Step::Kind::SaveFile);
        EXPECT_TRUE(Analysis(*fonster).andrad);
        EXPECT_TRUE(Analysis(*fonster).dokumentfil.isEmpty());
    }

    QTemporaryDir mapp;
};

TEST_F(StangTest, AnswersDecideWhetherTheWindowClosesAndWhatIsWritten)
{
    struct Fall {
        const char* namn;
        bool harFil;
        QList<int> svar;
        QStringList sparNamn; // answers of the save dialog
        bool stangs;
        bool skrivet;
        int sparDialoger;
    };
    const QList<Fall> fall = {
        { "Yes with a file", true, { Ja }, {}, true, true, 0 },
        { "Yes, file chosen", false, { Ja }, { "chosen.qorh" }, true, true, 1 },
        { "Yes, dialog cancelled", false, { Ja }, {}, false, false, 1 },
        { "No with a file", true, { Nej }, {}, true, false, 0 },
        { "No without a file", false, { Nej }, {}, true, false, 0 },
        { "Cancel with a file", true, { Avbryt }, {}, false, false, 0 },
        { "Cancel without a file", false, { Avbryt }, {}, false, false, 0 },
        { "Escape", false, {}, {}, false, false, 0 },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        TearDown();
        SetUp();
        const QString dokumentfil = mapp.filePath(QStringLiteral("doc.qorh"));
        QFile::remove(dokumentfil);
        QFile::remove(mapp.filePath("chosen.qorh"));
        if (f.harFil) {
            ASSERT_TRUE(fonster->WriteToFile(dokumentfil));
        }
        const QByteArray fore = LasFil(dokumentfil);
        Andra();
        const QString autosave = Analysis(*fonster).autosparfil;
        script.clearShown();
        script.questionAnswers = f.svar;
        for (const QString& namn : f.sparNamn)
            script.saveFileNames.append(mapp.filePath(namn));

        EXPECT_EQ(fonster->close(), f.stangs);
        ASSERT_GE(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::Question);
        EXPECT_EQ(script.shown[0].detail, "Warning!");
        EXPECT_EQ(script.shown[0].text, "Do you want to save changes before closing?");
        int sparDialoger = 0;
        for (const auto& steg : script.shown) {
            if (steg.kind != ScriptedUserInteraction::Step::Kind::SaveFile)
                continue;
            ++sparDialoger;
            EXPECT_TRUE(steg.detail.endsWith("/Untitled.qorh")) << steg.detail.toStdString();
        }
        EXPECT_EQ(sparDialoger, f.sparDialoger);
        const QString skriven = f.harFil ? dokumentfil : mapp.filePath("chosen.qorh");
        EXPECT_EQ(LasFil(skriven) != fore, f.skrivet);
        EXPECT_EQ(QFile::exists(autosave), !f.stangs);
        if (!f.stangs) {
            EXPECT_TRUE(Analysis(*fonster).andrad);
            EXPECT_TRUE(fonster->isVisible());
        }
    }
}

TEST_F(StangTest, AWindowKeptOpenAsksAgainAtTheNextClose)
{
    Andra();
    EXPECT_FALSE(fonster->close()); // Escape
    script.questionAnswers = { Nej };
    EXPECT_TRUE(fonster->close());
    int fragor = 0;
    for (const auto& steg : script.shown)
        fragor += steg.kind == ScriptedUserInteraction::Step::Kind::Question;
    EXPECT_EQ(fragor, 2);
}

TEST_F(StangTest, AFailedWriteKeepsTheWindowOpenAndChanged)
{
    QDir(mapp.path()).mkdir("gone");
    const QString dokumentfil = mapp.filePath("gone/doc.qorh");
    ASSERT_TRUE(fonster->WriteToFile(dokumentfil));
    ASSERT_TRUE(QDir(mapp.filePath("gone")).removeRecursively());
    Andra();
    script.clearShown();
    script.questionAnswers = { Ja };
    EXPECT_FALSE(fonster->close());
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(Analysis(*fonster).andrad);
    EXPECT_EQ(Analysis(*fonster).dokumentfil, dokumentfil);
    EXPECT_EQ(fonster->windowTitle(), "doc[*]");
    EXPECT_TRUE(fonster->isWindowModified());
    EXPECT_TRUE(QFile::exists(Analysis(*fonster).autosparfil));
    // Save fails the same way.
    fonster->MenyPost("FileSave")->trigger();
    EXPECT_EQ(script.messages().size(), 2);
    EXPECT_TRUE(Analysis(*fonster).andrad);
    EXPECT_EQ(fonster->windowTitle(), "doc[*]");
    EXPECT_TRUE(fonster->isWindowModified());
}

TEST_F(StangTest, QuittingAsksTheQuittingQuestionAndStopsAtAWindowKeptOpen)
{
    Andra();
    EXPECT_FALSE(HandelseFonster::AvslutaProgrammet());
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].text, "Do you want to save changes before quitting?");
    EXPECT_TRUE(fonster->isVisible());
    // After the quit the window asks the closing question again.
    script.clearShown();
    fonster->close();
    EXPECT_EQ(script.shown[0].text, "Do you want to save changes before closing?");
}

TEST_F(StangTest, FileCloseClosesThroughTheQuestion)
{
    Andra();
    script.questionAnswers = { Nej };
    fonster->MenyPost("FileClose")->trigger();
    EXPECT_FALSE(fonster->isVisible());
    EXPECT_EQ(script.shown.size(), 1);
}

TEST_F(StangTest, SavingTitlesTheWindowAndClearsTheChangedMark)
{
    Andra();
    EXPECT_TRUE(fonster->isWindowModified());
    script.saveFileNames = { mapp.filePath("plan.rev.qorh") };
    fonster->MenyPost("FileSave")->trigger();
    EXPECT_EQ(fonster->windowTitle(), "plan[*]");
    EXPECT_FALSE(Analysis(*fonster).andrad);
    EXPECT_FALSE(fonster->isWindowModified());
    // Undo changes the analysis again; a "[*]" in the name shows as written.
    fonster->MenyPost("EditUndo")->trigger();
    EXPECT_TRUE(fonster->isWindowModified());
    script.saveFileNames = { mapp.filePath("a[*]b.qorh") };
    fonster->MenyPost("FileSaveAs")->trigger();
    EXPECT_EQ(fonster->windowTitle(), "a[*][*]b[*]");
    EXPECT_FALSE(fonster->isWindowModified());
    EXPECT_TRUE(fonster->close());
    EXPECT_EQ(script.shown.size(), 2); // the save dialogs only
}

// Each window is asked with itself in front and as the question's parent, front
// to back; a Cancel stops the quit there.
TEST_F(StangTest, QuitAsksEachChangedWindowInFrontFromFrontToBack)
{
    auto b = std::make_unique<HandelseFonster>();
    auto c = std::make_unique<HandelseFonster>();
    for (HandelseFonster* f : { b.get(), c.get() }) {
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    }
    // Activated b, then c, then the first window: front to back that is first, c, b.
    for (HandelseFonster* f : { b.get(), c.get(), fonster.get() }) {
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->_AnalysdelGles_Action();
    }
    const QList<HandelseFonster*> ordning = { fonster.get(), c.get(), b.get() };
    script.clearShown();

    script.questionAnswers = { Nej, Avbryt };
    EXPECT_FALSE(HandelseFonster::AvslutaProgrammet());
    ASSERT_EQ(script.shown.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(script.shown[i].parent, ordning[i]) << i;
        EXPECT_EQ(script.shown[i].activeWindow, ordning[i]) << i;
    }
    EXPECT_FALSE(fonster->isVisible());
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(b->isVisible());

    script.clearShown();
    script.questionAnswers = { Nej, Nej };
    EXPECT_TRUE(HandelseFonster::AvslutaProgrammet());
    ASSERT_EQ(script.shown.size(), 2);
    EXPECT_EQ(script.shown[0].parent, c.get());
    EXPECT_EQ(script.shown[0].activeWindow, c.get());
    EXPECT_EQ(script.shown[1].parent, b.get());
    EXPECT_EQ(script.shown[1].activeWindow, b.get());
}

// With several changed windows the question names the document it is about, and
// where another open window has the same title, also its file: two documents of
// one name in two folders, and "Report.v2.qorh" beside "Report.qorh", all titled
// "Report". A document without a file has no more to give than its title.
TEST_F(StangTest, QuitNamesTheDocumentAndTheFileWhereAnotherWindowSharesItsTitle)
{
    ASSERT_TRUE(QDir(mapp.path()).mkpath("one") && QDir(mapp.path()).mkpath("two"));
    const QStringList filer = { mapp.filePath("one/Report.qorh"), mapp.filePath("two/Report.qorh"),
        mapp.filePath("two/Report.v2.qorh"), mapp.filePath("Other.qorh") };
    std::vector<std::unique_ptr<HandelseFonster>> andra;
    QList<HandelseFonster*> fonstren = { fonster.get() };
    for (qsizetype i = 0; i <= filer.size(); ++i) {
        andra.push_back(std::make_unique<HandelseFonster>());
        fonstren.append(andra.back().get());
    }
    // The last window keeps no file: it stays "Untitled", as does the first.
    for (qsizetype i = 0; i < fonstren.size(); ++i) {
        HandelseFonster* f = fonstren[i];
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        if (i > 0 && i <= filer.size()) {
            script.saveFileNames = { filer[i - 1] };
            f->MenyPost("FileSaveAs")->trigger();
        }
        f->_AnalysdelGles_Action();
    }
    ASSERT_EQ(fonstren[3]->windowTitle(), "Report[*]");

    script.clearShown();
    script.questionAnswers = QList<int>(fonstren.size(), Nej);
    EXPECT_TRUE(HandelseFonster::AvslutaProgrammet());
    QMap<QWidget*, QString> named;
    for (const auto& steg : script.shown) {
        EXPECT_EQ(steg.text, "Do you want to save changes before quitting?");
        named[steg.parent] = steg.about;
    }
    ASSERT_EQ(named.size(), fonstren.size());
    for (qsizetype i = 1; i <= 3; ++i)
        EXPECT_EQ(named[fonstren[i]], "Report\n" + QDir::toNativeSeparators(filer[i - 1]));
    EXPECT_EQ(named[fonstren[4]], "Other");
    EXPECT_EQ(named[fonstren[0]], "Untitled");
    EXPECT_EQ(named[fonstren[5]], "Untitled");
}

// Save and Save As never write a file that the reopening at start would take or
// an open window holds: the message names it and the dialog asks again. (An
// existing one gets the replace question first, as every existing name does.)
TEST_F(StangTest, SavingOntoAnAutosaveFileWritesNothingAndAsksForAnotherName)
{
    const QString dokument = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    Andra();
    const QString egen = Analysis(*fonster).autosparfil;
    const QByteArray egetInnehall = LasFil(egen);
    Andra();
    const QStringList vagrade = { QDir(dokument).filePath("AUTOSAVED_elvor-DATA_2020.QORH"),
        QDir(dokument).filePath("autosaved_ELVOR-data_1"), egen };
    for (const QString& fil : vagrade) {
        SCOPED_TRACE(fil.toStdString());
        SparaSomVagras(fil, fil.endsWith("_1") ? fil + ".qorh" : fil);
    }
    EXPECT_FALSE(QFile::exists(vagrade[0]));
    EXPECT_FALSE(QFile::exists(vagrade[1] + ".qorh"));
    EXPECT_NE(LasFil(egen), egetInnehall); // the change, from the window's own autosave
    EXPECT_EQ(LasFil(egen), Analysis(*fonster).undoStates.at(Analysis(*fonster).undoPoint));

    // The autosave name elsewhere is an ordinary name; a refused name, then a good one.
    const QString annanstans = mapp.filePath("autosaved_ELVOR-data_1.qorh");
    script.saveFileNames = { egen, annanstans };
    script.questionAnswers = { 0 };
    fonster->MenyPost("FileSave")->trigger();
    EXPECT_EQ(Analysis(*fonster).dokumentfil, annanstans);
    EXPECT_FALSE(Analysis(*fonster).andrad);
    EXPECT_EQ(LasFil(annanstans), Analysis(*fonster).undoStates.at(Analysis(*fonster).undoPoint));
}

// A link that leads to an autosave file is refused as the file is: the window's
// own, another window's, through a chain of links or a linked folder, and a link
// that leads to an autosave name not yet written. Nothing is written through it,
// and the autosave files stay whole when the windows close.
TEST_F(StangTest, SavingThroughALinkToAnAutosaveFileIsRefused)
{
    const QString dokument = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    Andra();
    const QString egen = Analysis(*fonster).autosparfil;
    const QByteArray egetInnehall = LasFil(egen);
    HandelseFonster annan;
    annan.show();
    annan._AnalysdelGles_Action();
    const QString annans = Analysis(annan).autosparfil;
    const QByteArray annansInnehall = LasFil(annans);
    ASSERT_NE(egen, annans);
    const auto lanka = [&](const QString& mal, const QString& namn) {
        EXPECT_TRUE(QFile::link(mal, mapp.filePath(namn)));
        return mapp.filePath(namn);
    };
    const QStringList lankar = {
        lanka(egen, "own.qorh"),
        lanka(annans, "other.qorh"),
        lanka(mapp.filePath("own.qorh"), "chain.qorh"),
        lanka(QDir(dokument).filePath("autosaved_ELVOR-data_77.qorh"), "not-yet.qorh"),
    };
    lanka(dokument, "docs");
    const QStringList vagrade = lankar + QStringList { mapp.filePath("docs/") + QFileInfo(egen).fileName() };
    for (const QString& fil : vagrade) {
        SCOPED_TRACE(fil.toStdString());
        SparaSomVagras(fil, fil);
    }
    for (const QString& lank : lankar)
        EXPECT_TRUE(QFileInfo(lank).isSymLink()) << lank.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(dokument).filePath("autosaved_ELVOR-data_77.qorh")));
    EXPECT_EQ(LasFil(egen), egetInnehall);
    EXPECT_EQ(LasFil(annans), annansInnehall);
    Analysis(annan).andrad = false;
    annan.close();
    EXPECT_EQ(LasFil(egen), egetInnehall);
}

// Text typed into a table cell counts as a change however the window is closed:
// the edit ends first, as Return would end it, so the question comes and Yes
// writes the text.
TEST_F(StangTest, ClosingDuringACellEditAsksAndSavingHoldsTheTypedText)
{
    struct Fall {
        const char* namn;
        std::function<void(HandelseFonster&)> stang;
    };
    const QList<Fall> fall = {
        { "the title bar's close", [](HandelseFonster& f) { f.close(); } },
        { "File > Close", [](HandelseFonster& f) { f.MenyPost("FileClose")->trigger(); } },
        { "Quit", [](HandelseFonster&) { HandelseFonster::AvslutaProgrammet(); } },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        TearDown();
        SetUp();
        NyHandelse(QStringLiteral("Pump stopped"));
        const QString dokumentfil = mapp.filePath(QStringLiteral("doc.qorh"));
        ASSERT_TRUE(fonster->WriteToFile(dokumentfil));
        Analysis(*fonster).andrad = false;
        fonster->_ViewHelSkarm_Action();
        huvudtabellen(*fonster)->SetListIndex(0);
        RedigeraDennaCell(fonster->tablePane(), 0, 1);
        auto* editor = qobject_cast<QLineEdit*>(huvudtabellen(*fonster)->AktivCellEditor());
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Seal worn"));
        script.clearShown();
        script.questionAnswers = { Ja };

        f.stang(*fonster);
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::Question);
        EXPECT_FALSE(fonster->isVisible());
        EXPECT_TRUE(LasFil(dokumentfil).contains("Seal worn"));
    }
}

// A window may be destroyed while it is shown (Qt allows it; a window on the
// stack ends so): its panes' hide and focus events come while it is still whole,
// and it leaves the windows that Quit asks.
TEST(StangUtanFraga, AWindowDestroyedWhileShownEndsWhole)
{
    ScriptedUserInteraction script;
    SetUserInteraction(&script);
    {
        HandelseFonster fonster;
        fonster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fonster));
        fonster.activateWindow();
        huvudbilden(fonster)->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(huvudbilden(fonster)->hasFocus());
    }
    EXPECT_TRUE(HandelseFonster::AvslutaProgrammet());
    EXPECT_TRUE(script.shown.isEmpty());
    SetUserInteraction(nullptr);
}
