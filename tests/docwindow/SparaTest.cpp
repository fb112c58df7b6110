// Saving a document that another window has open too, or that the user may not write.
#include "AnalysisSetup.h"
#include "FonsterFixtur.h"
#include "fileformat/DokToXML.h"
#include "files/SafeFile.h"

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
    fonster->document().change(AnalysisDocument::Place | AnalysisDocument::Snapshot, {});
    script.clearShown();
    ASSERT_TRUE(fonster->MenyVal("FileSave"));
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_FALSE(fonster->isWindowModified());
    const QByteArray aSparat = LasFil(fil);

    for (const char* titel : { "from B 1", "from B 2" }) {
        auto handelse = Handelse::Create(titel);
        handelse->DefineKolumner(Analysis(b).HKolumnNamn);
        Analysis(b).Handelserna.append(handelse);
    }
    b.document().change(AnalysisDocument::Renumber, {});
    b.document().change(AnalysisDocument::Place | AnalysisDocument::Snapshot, {});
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
    EXPECT_EQ(LasFil(annan), DokToXMLText(Analysis(b)));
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
    fonster->document().change(AnalysisDocument::Place | AnalysisDocument::Snapshot, {});
    script.saveFileNames = { mapp.filePath("a") };
    script.questionAnswers = { 1 };
    ASSERT_TRUE(fonster->MenyVal("FileSaveAs"));
    ASSERT_EQ(script.shown.size(), 3);
    EXPECT_TRUE(script.shown[1].asksToReplace());
    EXPECT_EQ(script.shown[2].kind, ScriptedUserInteraction::Step::Kind::SaveFile);
    EXPECT_EQ(script.shown[2].detail, mapp.filePath("a"));
    EXPECT_EQ(LasFil(mapp.filePath("a.qorh")), "precious");
    EXPECT_TRUE(Analysis(*fonster).dokumentfil.isEmpty());
    EXPECT_TRUE(fonster->isWindowModified());

    // Another name in the second dialog is saved.
    script.clearShown();
    script.saveFileNames = { mapp.filePath("a"), mapp.filePath("b") };
    script.questionAnswers = { 1 };
    ASSERT_TRUE(fonster->MenyVal("FileSaveAs"));
    EXPECT_EQ(Analysis(*fonster).dokumentfil, mapp.filePath("b.qorh"));
    EXPECT_EQ(LasFil(mapp.filePath("b.qorh")), DokToXMLText(Analysis(*fonster)));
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
    fonster->document().change(AnalysisDocument::Place | AnalysisDocument::Snapshot, {});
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
    EXPECT_EQ(LasFil(annan), DokToXMLText(Analysis(*fonster)));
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
    fonster->document().change(AnalysisDocument::Place | AnalysisDocument::Snapshot, {});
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
        EXPECT_EQ(script.shown[1].text,
            "\"" + QFileInfo(fil).canonicalFilePath() + "\" already exists. Do you want to replace it?");
        EXPECT_EQ(LasFil(fil), svar == 1 ? deras : DokToXMLText(Analysis(*fonster)));
        EXPECT_EQ(fonster->isWindowModified(), svar == 1);
        EXPECT_EQ(Analysis(*fonster).dokumentfil, svar == 1 ? QString() : fil);
        EXPECT_EQ(QDir(mapp.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "new.qorh" });
    }
    SetWriteStepHookForTests({});
}

// Save, when the document's file was deleted: first the question that it is no
// longer there (Cancel writes nothing); after OK, another program takes the name
// while the document is written: the same replace question as Save As. Cancel
// keeps that program's file and the window its changes; OK saves over it.
TEST_F(FonsterTest, SaveAsksBeforeReplacingAFileThatTookTheDeletedDocumentsName)
{
    QTemporaryDir mapp;
    const QString fil = mapp.filePath("a.qorh");
    ASSERT_TRUE(fonster->WriteToFile(fil));
    ASSERT_TRUE(fonster->ReadFile(fil));
    const QByteArray deras("another program's file");
    const struct {
        QList<int> svar; // to "no longer there", then to "already exists"
        bool sparat;
    } fallen[] = {
        { { 0, 1 }, false },
        { { 0, 0 }, true },
        { { 1 }, false },
    };
    for (const auto& fall : fallen) {
        SCOPED_TRACE(testing::PrintToString(fall.svar));
        NyHandelse(fall.sparat ? "saved" : "kept");
        fonster->document().change(AnalysisDocument::Place | AnalysisDocument::Snapshot, {});
        ASSERT_TRUE(QFile::remove(fil));
        AnnatProgramTarNamnet(fil, deras);
        script.clearShown();
        script.questionAnswers = fall.svar;
        fonster->MenyVal("FileSave");
        SetWriteStepHookForTests({});
        ASSERT_EQ(script.shown.size(), fall.svar.size());
        for (const auto& steg : script.shown)
            EXPECT_TRUE(steg.asksToReplace());
        EXPECT_EQ(script.shown[0].text,
            "\"" + QDir::toNativeSeparators(fil)
                + "\" is no longer there: it was moved or deleted since this window opened or saved it. Do you want "
                  "to save it there again?");
        if (fall.svar.size() > 1) {
            EXPECT_EQ(script.shown[1].text,
                "\"" + QFileInfo(fil).canonicalFilePath() + "\" already exists. Do you want to replace it?");
        }
        if (fall.svar == QList<int> { 1 }) {
            EXPECT_FALSE(QFileInfo::exists(fil));
            EXPECT_TRUE(QDir(mapp.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        } else {
            EXPECT_EQ(LasFil(fil), fall.sparat ? DokToXMLText(Analysis(*fonster)) : deras);
            EXPECT_EQ(QDir(mapp.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "a.qorh" });
        }
        EXPECT_EQ(fonster->isWindowModified(), !fall.sparat);
        EXPECT_EQ(Analysis(*fonster).dokumentfil, fil);
    }
}

// OK on "changed on disk" (Save) or on the replace question (Save As) is for the
// file whose content was compared or that the question named. Another user's
// file put at the name while the question is up (or the document is written)
// gets a question of its own; Cancel keeps it, byte for byte and as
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
        QString andraFragan; // about the file swapped in
    };
    const Fall fallen[] = {
        { "FileSave", fil, "has changed on disk",
            "\"" + QDir::toNativeSeparators(fil)
                + "\" has changed on disk since this window opened or saved it. Do you want to replace it?" },
        { "FileSaveAs", annanFil, "/b.qorh\" already exists",
            "\"" + QDir(mapp.path()).canonicalPath() + "/b.qorh\" already exists. Do you want to replace it?" },
    };
    for (const Fall& fall : fallen) {
        SCOPED_TRACE(fall.kommando);
        NyHandelse(fall.kommando);
        fonster->document().change(AnalysisDocument::Place | AnalysisDocument::Snapshot, {});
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
        EXPECT_EQ(fragor[1], fall.andraFragan);
        EXPECT_EQ(script.messages(), QStringList());
        EXPECT_EQ(LasFil(fall.namn), deras);
        struct stat status {
        };
        ASSERT_EQ(::stat(QFile::encodeName(fall.namn).constData(), &status), 0);
        EXPECT_EQ(status.st_uid, kAnnan);
        EXPECT_TRUE(fonster->isWindowModified());
        EXPECT_EQ(Analysis(*fonster).dokumentfil, fil);
    }
    EXPECT_EQ(QDir(mapp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({ "a.qorh", "b.qorh" }));
}

// Save writes the file the window read or last wrote, and nothing else: where
// the name now leads anywhere else, the question says where it leads and names
// the file that would be replaced; Cancel writes nothing. A link that leads
// nowhere is never written through by Save (OK there is Save As).
TEST_F(FonsterTest, SaveWritesTheFileTheWindowReadOrAsksWhereTheNameLeadsNow)
{
    enum class Nu { Orort, Borta, DinglandeLank, LankTillAnnan, AnnanFil };
    const struct {
        const char* namn;
        Nu nu;
        int svar; // to the question; -1: none asked
        const char* fraga; // what the question says, with %1 the name and %2 where it leads
        bool skrivs; // the save writes where the name leads
    } fall[] = {
        { "untouched", Nu::Orort, -1, "", true },
        { "moved away, cancelled", Nu::Borta, 1, "\"%1\" is no longer there", false },
        { "moved away, agreed", Nu::Borta, 0, "\"%1\" is no longer there", true },
        { "a link to nothing, cancelled", Nu::DinglandeLank, 1, "\"%1\" is now a link to \"%2\", which does not exist",
            false },
        { "a link to nothing, agreed", Nu::DinglandeLank, 0, "\"%1\" is now a link to \"%2\", which does not exist",
            false },
        { "a link to another file, cancelled", Nu::LankTillAnnan, 1, "Do you want to replace \"%2\"?", false },
        { "a link to another file, agreed", Nu::LankTillAnnan, 0, "Do you want to replace \"%2\"?", true },
        { "another file, cancelled", Nu::AnnanFil, 1, "\"%1\" has changed on disk", false },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        QTemporaryDir team;
        QTemporaryDir hem;
        const QString fil = team.filePath("doc.qorh");
        const QString mal = hem.filePath("authorized_keys");
        ASSERT_TRUE(fonster->WriteToFile(fil));
        ASSERT_TRUE(fonster->ReadFile(fil));
        NyHandelse("typed");
        fonster->document().change(AnalysisDocument::Place | AnalysisDocument::Snapshot, {});
        ASSERT_TRUE(QFile::rename(fil, team.filePath("moved.qorh")));
        if (f.nu == Nu::Orort) {
            ASSERT_TRUE(QFile::rename(team.filePath("moved.qorh"), fil));
        }
        if (f.nu == Nu::LankTillAnnan) {
            QFile annan(mal);
            ASSERT_TRUE(annan.open(QIODevice::WriteOnly) && annan.write("ssh-ed25519 AAAA key") > 0);
        }
        if (f.nu == Nu::DinglandeLank || f.nu == Nu::LankTillAnnan) {
            ASSERT_TRUE(QFile::link(mal, fil));
        }
        if (f.nu == Nu::AnnanFil) {
            QFile annan(fil);
            ASSERT_TRUE(annan.open(QIODevice::WriteOnly) && annan.write("theirs") > 0);
        }
        const QByteArray malFore = LasFil(mal);
        script.clearShown();
        script.questionAnswers = { f.svar };
        script.saveFileNames.clear(); // Save As, where it opens, is cancelled
        const bool sparat = (fonster->MenyVal("FileSave"), !fonster->isWindowModified());

        if (f.svar < 0) {
            EXPECT_TRUE(script.shown.isEmpty());
        } else {
            ASSERT_FALSE(script.shown.isEmpty());
            EXPECT_TRUE(script.shown[0].asksToReplace());
            const QString vantat = QString::fromUtf8(f.fraga).replace("%1", fil).replace("%2", mal);
            EXPECT_TRUE(script.shown[0].text.contains(vantat)) << script.shown[0].text.toStdString();
        }
        EXPECT_EQ(sparat, f.skrivs);
        const QString skrivetTill = f.nu == Nu::LankTillAnnan ? mal : fil;
        if (f.skrivs) {
            EXPECT_EQ(LasFil(skrivetTill), DokToXMLText(Analysis(*fonster)));
        }
        if (f.nu == Nu::DinglandeLank) {
            EXPECT_FALSE(QFileInfo::exists(mal)); // never made through the link
        }
        if (f.nu == Nu::LankTillAnnan && !f.skrivs) {
            EXPECT_EQ(LasFil(mal), malFore);
        }
        if (f.nu == Nu::AnnanFil) {
            EXPECT_EQ(LasFil(fil), "theirs");
        }
        Analysis(*fonster).andrad = false;
        fonster->setWindowModified(false);
    }
}

// Opened by a name with ".." after a linked folder, the document is the file the
// system opened: Save writes that file, not one beside the link.
TEST_F(FonsterTest, SaveWritesTheFileANameWithDotDotAfterALinkOpened)
{
    QTemporaryDir mapp;
    ASSERT_TRUE(QDir(mapp.path()).mkpath("real/sub"));
    ASSERT_TRUE(QFile::link(mapp.filePath("real/sub"), mapp.filePath("folder")));
    ASSERT_TRUE(fonster->WriteToFile(mapp.filePath("real/plan.qorh")));
    const QString namn = mapp.filePath("folder") + "/../plan.qorh";
    ASSERT_TRUE(fonster->ReadFile(namn));
    NyHandelse("typed");
    fonster->document().change(AnalysisDocument::Place | AnalysisDocument::Snapshot, {});
    script.clearShown();
    ASSERT_TRUE(fonster->MenyVal("FileSave"));
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_FALSE(fonster->isWindowModified());
    EXPECT_EQ(LasFil(mapp.filePath("real/plan.qorh")), DokToXMLText(Analysis(*fonster)));
    EXPECT_FALSE(QFileInfo::exists(mapp.filePath("plan.qorh")));
}

// A colleague's Save of the owner's document in a folder that takes no new file
// from the colleague: the copy of the old content could only go to the
// colleague's cache folder, which the owner cannot read. Save asks first; No
// writes nothing and tells nothing more, Yes saves, and the copy goes with the save.
TEST_F(FonsterTest, SaveAsksBeforeACopyTheDocumentsReadersCannotReadIsMade)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the owner and the colleague are other users";
    constexpr uid_t kOwner = 1000;
    constexpr uid_t kColleague = 1001;
    QTemporaryDir mapp;
    QTemporaryDir cache;
    const QString fil = mapp.filePath("a.qorh");
    ASSERT_TRUE(fonster->WriteToFile(fil));
    for (const QString& path : { mapp.path(), fil })
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kOwner, kOwner), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(fil).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(mapp.path()).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(cache.path()).constData(), kColleague, kColleague), 0);
    const QByteArray cacheHome = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    ASSERT_TRUE(fonster->ReadFile(fil));
    NyHandelse("typed");
    fonster->document().change(AnalysisDocument::Place | AnalysisDocument::Snapshot, {});
    const QByteArray fore = LasFil(fil);
    for (const int svar : { 1, 0 }) {
        SCOPED_TRACE(svar == 0 ? "Yes" : "No");
        script.clearShown();
        script.questionAnswers = { svar };
        ASSERT_EQ(::seteuid(kColleague), 0);
        const bool valt = fonster->MenyVal("FileSave");
        ASSERT_EQ(::seteuid(0), 0);
        ASSERT_TRUE(valt);
        QStringList fragor;
        for (const auto& steg : script.shown)
            if (steg.kind == ScriptedUserInteraction::Step::Kind::Question)
                fragor.append(steg.text);
        ASSERT_EQ(fragor.size(), 1);
        EXPECT_TRUE(fragor[0].contains(fil) && fragor[0].contains(cache.path())) << fragor[0].toStdString();
        EXPECT_EQ(script.messages(), QStringList());
        EXPECT_EQ(LasFil(fil), svar == 0 ? DokToXMLText(Analysis(*fonster)) : fore);
        EXPECT_EQ(fonster->isWindowModified(), svar != 0);
    }
    EXPECT_EQ(QDir(cache.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    qputenv("XDG_CACHE_HOME", cacheHome);
}
