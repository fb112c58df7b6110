// Saving a document that another window has open too, or that the user may not write.
#include "FonsterFixtur.h"
#include "fileformat/DokToXML.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QByteArray LasFil(const QString& path)
{
    QFile fil(path);
    return fil.open(QIODevice::ReadOnly) ? fil.readAll() : QByteArray();
}

// Another program writes `innehall` under fil while a write of the document
// there is complete but not yet in place, when nothing stands at fil.
void AnnatProgramTarNamnet(const QString& fil, const QByteArray& innehall)
{
    SetWriteStepHookForTests([fil, innehall](WriteStep steg, const QString&) {
        QFile annan(fil);
        if (steg == WriteStep::Written && !annan.exists() && annan.open(QIODevice::WriteOnly))
            annan.write(innehall);
    });
}

} // namespace

// One file open in two windows: the second to save is asked before it replaces
// what the first saved, and Cancel keeps its changes for Save As.
TEST_F(FonsterTest, TheSecondWindowToSaveOneFileIsAskedFirst)
{
    QTemporaryDir mapp;
    const QString fil = mapp.filePath("a.qorh");
    ASSERT_TRUE(fonster->WriteToFile(fil));
    HandelseFonster b;
    b.show();
    ASSERT_TRUE(fonster->ReadFile(fil));
    ASSERT_TRUE(b.ReadFile(fil));

    NyHandelse("from A");
    fonster->PlaceraOchSpara();
    script.clearShown();
    ASSERT_TRUE(fonster->MenyVal("FileSave"));
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_FALSE(fonster->isWindowModified());
    const QByteArray aSparat = LasFil(fil);

    for (const char* titel : { "from B 1", "from B 2" }) {
        auto handelse = Handelse::Create(titel);
        handelse->DefineKolumner(b.dok.HKolumnNamn);
        b.dok.Handelserna.append(handelse);
    }
    b.RenumberAll();
    b.PlaceraOchSpara();
    script.questionAnswers = { 1 };
    ASSERT_TRUE(b.MenyVal("FileSave"));
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::Question);
    EXPECT_EQ(LasFil(fil), aSparat);
    EXPECT_TRUE(b.isWindowModified());
    EXPECT_EQ(b.windowTitle(), "a[*]");

    // Save As stays open to the user.
    const QString annan = mapp.filePath("b.qorh");
    script.saveFileNames << annan;
    ASSERT_TRUE(b.MenyVal("FileSaveAs"));
    EXPECT_FALSE(b.isWindowModified());
    EXPECT_EQ(b.windowTitle(), "b[*]");
    EXPECT_EQ(LasFil(annan), DokToXMLText(b.dok));
    EXPECT_EQ(LasFil(fil), aSparat);
    b.close();
}

// Cancel on the replace question of Save As keeps the file and opens the dialog
// again with the name as typed; cancelled there, nothing is saved.
TEST_F(FonsterTest, CancelOnSaveAsReplaceQuestionGoesBackToTheDialog)
{
    QTemporaryDir mapp;
    QFile gammal(mapp.filePath("a.qorh"));
    ASSERT_TRUE(gammal.open(QIODevice::WriteOnly) && gammal.write("precious") == 8);
    gammal.close();
    NyHandelse("changed");
    fonster->PlaceraOchSpara();
    script.saveFileNames = { mapp.filePath("a") };
    script.questionAnswers = { 1 };
    ASSERT_TRUE(fonster->MenyVal("FileSaveAs"));
    ASSERT_EQ(script.shown.size(), 3);
    EXPECT_TRUE(script.shown[1].asksToReplace());
    EXPECT_EQ(script.shown[2].kind, ScriptedUserInteraction::Step::Kind::SaveFile);
    EXPECT_EQ(script.shown[2].detail, mapp.filePath("a"));
    EXPECT_EQ(LasFil(mapp.filePath("a.qorh")), "precious");
    EXPECT_TRUE(fonster->dok.dokumentfil.isEmpty());
    EXPECT_TRUE(fonster->isWindowModified());

    // Another name in the second dialog is saved.
    script.clearShown();
    script.saveFileNames = { mapp.filePath("a"), mapp.filePath("b") };
    script.questionAnswers = { 1 };
    ASSERT_TRUE(fonster->MenyVal("FileSaveAs"));
    EXPECT_EQ(fonster->dok.dokumentfil, mapp.filePath("b.qorh"));
    EXPECT_EQ(LasFil(mapp.filePath("b.qorh")), DokToXMLText(fonster->dok));
    EXPECT_EQ(LasFil(mapp.filePath("a.qorh")), "precious");
}

// A document whose file the user may not write: Save writes nothing and says why
// (as root, whose rights would override the file's permissions: that the file is
// read-only), the window keeps its changes, and Save As stays open.
TEST_F(FonsterTest, AReadOnlyDocumentIsNotReplaced)
{
    QTemporaryDir mapp;
    const QString fil = mapp.filePath("a.qorh");
    ASSERT_TRUE(fonster->WriteToFile(fil));
    ASSERT_TRUE(fonster->ReadFile(fil));
    ASSERT_TRUE(QFile::setPermissions(fil, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray fore = LasFil(fil);

    NyHandelse("typed");
    fonster->PlaceraOchSpara();
    script.clearShown();
    ASSERT_TRUE(fonster->MenyVal("FileSave"));
    const QString orsak
        = ::geteuid() == 0 ? QStringLiteral("\"a.qorh\" is read-only") : QString::fromLocal8Bit(std::strerror(EACCES));
    EXPECT_EQ(script.messages(),
        QStringList(
            QStringLiteral("The document could not be saved to \"%1\": %2").arg(QDir::toNativeSeparators(fil), orsak)));
    EXPECT_EQ(LasFil(fil), fore);
    EXPECT_EQ(QFileInfo(fil).permissions() & QFileDevice::WriteOwner, 0);
    EXPECT_TRUE(fonster->isWindowModified());
    EXPECT_EQ(QDir(mapp.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "a.qorh" });

    const QString annan = mapp.filePath("b.qorh");
    script.saveFileNames << annan;
    ASSERT_TRUE(fonster->MenyVal("FileSaveAs"));
    EXPECT_FALSE(fonster->isWindowModified());
    EXPECT_EQ(LasFil(annan), DokToXMLText(fonster->dok));
}

// A name that was free in the Save As dialog, taken by another program while the
// document is written: the replace question about it. Cancel keeps that
// program's file byte for byte, and the window its changes and its name; OK
// saves over it.
TEST_F(FonsterTest, ANameTakenWhileSavingIsReplacedOnlyAfterTheQuestion)
{
    QTemporaryDir mapp;
    const QString fil = mapp.filePath("new.qorh");
    const QByteArray deras("another program's\r\n\0file", 25);
    NyHandelse("kept");
    fonster->PlaceraOchSpara();
    AnnatProgramTarNamnet(fil, deras);
    for (const int svar : { 1, 0 }) {
        SCOPED_TRACE(svar);
        QFile::remove(fil);
        script.clearShown();
        script.saveFileNames = { fil };
        script.questionAnswers = { svar };
        fonster->MenyVal("FileSaveAs");
        ASSERT_EQ(script.shown.size(), 2); // the dialog, then the question
        EXPECT_TRUE(script.shown[1].asksToReplace());
        EXPECT_EQ(script.shown[1].text, "\"new.qorh\" already exists. Do you want to replace it?");
        EXPECT_EQ(LasFil(fil), svar == 1 ? deras : DokToXMLText(fonster->dok));
        EXPECT_EQ(fonster->isWindowModified(), svar == 1);
        EXPECT_EQ(fonster->dok.dokumentfil, svar == 1 ? QString() : fil);
        EXPECT_EQ(QDir(mapp.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "new.qorh" });
    }
    SetWriteStepHookForTests({});
}

// Save, when the document's file was deleted and another program takes the
// name while the document is written: the same replace question as Save As.
// Cancel keeps that program's file and the window its changes; OK saves over it.
TEST_F(FonsterTest, SaveAsksBeforeReplacingAFileThatTookTheDeletedDocumentsName)
{
    QTemporaryDir mapp;
    const QString fil = mapp.filePath("a.qorh");
    ASSERT_TRUE(fonster->WriteToFile(fil));
    ASSERT_TRUE(fonster->ReadFile(fil));
    const QByteArray deras("another program's file");
    AnnatProgramTarNamnet(fil, deras);
    for (const int svar : { 1, 0 }) {
        SCOPED_TRACE(svar);
        NyHandelse(svar == 1 ? "kept" : "saved");
        fonster->PlaceraOchSpara();
        ASSERT_TRUE(QFile::remove(fil));
        script.clearShown();
        script.questionAnswers = { svar };
        fonster->MenyVal("FileSave");
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_TRUE(script.shown[0].asksToReplace());
        EXPECT_EQ(script.shown[0].text, "\"a.qorh\" already exists. Do you want to replace it?");
        EXPECT_EQ(LasFil(fil), svar == 1 ? deras : DokToXMLText(fonster->dok));
        EXPECT_EQ(fonster->isWindowModified(), svar == 1);
        EXPECT_EQ(QDir(mapp.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "a.qorh" });
    }
    SetWriteStepHookForTests({});
}

// OK on "changed on disk" (Save) or on the replace question (Save As) is for the
// file whose content was compared or that the question named. Another user's
// file put at the name while the question is up (or the document is written)
// gets the replace question of its own; Cancel keeps it, byte for byte and as
// that user's, and the window keeps its changes.
TEST_F(FonsterTest, AFileSwappedInWhileTheQuestionIsUpIsAskedAboutInTurn)
{
    QTemporaryDir mapp;
    const QString fil = mapp.filePath("a.qorh");
    const QString annanFil = mapp.filePath("b.qorh");
    ASSERT_TRUE(fonster->WriteToFile(fil));
    ASSERT_TRUE(fonster->ReadFile(fil));
    const QByteArray deras("another user's own file");
    constexpr uid_t kAnnan = 1001;
    struct Fall {
        const char* kommando;
        QString namn;
        const char* forstaFragan;
    };
    const Fall fallen[] = {
        { "FileSave", fil, "has changed on disk" },
        { "FileSaveAs", annanFil, "\"b.qorh\" already exists" },
    };
    for (const Fall& fall : fallen) {
        SCOPED_TRACE(fall.kommando);
        NyHandelse(fall.kommando);
        fonster->PlaceraOchSpara();
        QFile andrad(fall.namn);
        ASSERT_TRUE(andrad.open(QIODevice::Append));
        andrad.write("<!-- another window's save -->");
        andrad.close();
        // The question box runs the event loop: the swap comes while it is up.
        QTimer::singleShot(0, [&] {
            const QString ny = mapp.filePath("deras");
            QFile annan(ny);
            ASSERT_TRUE(annan.open(QIODevice::WriteOnly));
            annan.write(deras);
            annan.close();
            ASSERT_EQ(::chown(QFile::encodeName(ny).constData(), kAnnan, kAnnan), 0);
            ASSERT_EQ(::rename(QFile::encodeName(ny).constData(), QFile::encodeName(fall.namn).constData()), 0);
        });
        script.clearShown();
        script.saveFileNames = { annanFil };
        script.questionAnswers = { 0, 1 };
        fonster->MenyVal(fall.kommando);
        QStringList fragor;
        for (const auto& steg : script.shown)
            if (steg.kind == ScriptedUserInteraction::Step::Kind::Question)
                fragor.append(steg.text);
        ASSERT_EQ(fragor.size(), 2) << fragor.join(" | ").toStdString();
        EXPECT_TRUE(fragor[0].contains(fall.forstaFragan)) << fragor[0].toStdString();
        EXPECT_TRUE(script.shown.last().asksToReplace());
        EXPECT_EQ(fragor[1], "\"" + QFileInfo(fall.namn).fileName() + "\" already exists. Do you want to replace it?");
        EXPECT_EQ(LasFil(fall.namn), deras);
        struct stat status {
        };
        ASSERT_EQ(::stat(QFile::encodeName(fall.namn).constData(), &status), 0);
        EXPECT_EQ(status.st_uid, kAnnan);
        EXPECT_TRUE(fonster->isWindowModified());
        EXPECT_EQ(fonster->dok.dokumentfil, fil);
    }
    EXPECT_EQ(QDir(mapp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({ "a.qorh", "b.qorh" }));
}
