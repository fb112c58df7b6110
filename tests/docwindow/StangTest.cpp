// Closing a window: the save question, its answers, and the autosave file.
#include "FonsterFixtur.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
enum Svar { Ja = 0, Avbryt = 1, Nej = 2 };

QByteArray LasFil(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class StangTest : public FonsterTest {
protected:
    void Andra() { fonster->_AnalysdelGles_Action(); }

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
        {"Yes with a file", true, {Ja}, {}, true, true, 0},
        {"Yes, file chosen", false, {Ja}, {"chosen.qorh"}, true, true, 1},
        {"Yes, dialog cancelled", false, {Ja}, {}, false, false, 1},
        {"No with a file", true, {Nej}, {}, true, false, 0},
        {"No without a file", false, {Nej}, {}, true, false, 0},
        {"Cancel with a file", true, {Avbryt}, {}, false, false, 0},
        {"Cancel without a file", false, {Avbryt}, {}, false, false, 0},
        {"Escape", false, {}, {}, false, false, 0},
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
        const QString autosave = fonster->dok.autosparfil;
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
            EXPECT_TRUE(fonster->dok.andrad);
            EXPECT_TRUE(fonster->isVisible());
        }
    }
}

TEST_F(StangTest, AWindowKeptOpenAsksAgainAtTheNextClose)
{
    Andra();
    EXPECT_FALSE(fonster->close()); // Escape
    script.questionAnswers = {Nej};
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
    script.questionAnswers = {Ja};
    EXPECT_FALSE(fonster->close());
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(fonster->dok.andrad);
    EXPECT_EQ(fonster->dok.dokumentfil, dokumentfil);
    EXPECT_EQ(fonster->windowTitle(), "doc");
    EXPECT_TRUE(QFile::exists(fonster->dok.autosparfil));
    // Save fails the same way.
    fonster->MenyPost("FileSave")->trigger();
    EXPECT_EQ(script.messages().size(), 2);
    EXPECT_TRUE(fonster->dok.andrad);
    EXPECT_EQ(fonster->windowTitle(), "doc");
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
    script.questionAnswers = {Nej};
    fonster->MenyPost("FileClose")->trigger();
    EXPECT_FALSE(fonster->isVisible());
    EXPECT_EQ(script.shown.size(), 1);
}

TEST_F(StangTest, SavingTitlesTheWindowAndClearsTheChangedMark)
{
    Andra();
    script.saveFileNames = {mapp.filePath("report.final.qorh")};
    fonster->MenyPost("FileSave")->trigger();
    EXPECT_EQ(fonster->windowTitle(), "report");
    EXPECT_FALSE(fonster->dok.andrad);
    EXPECT_TRUE(fonster->close());
    EXPECT_EQ(script.shown.size(), 1); // the save dialog only
}
