#include "editing/Undo.h"

#include "ReadingShown.h"
#include "ScriptedUserInteraction.h"
#include "StriktXml.h"
#include "SystemCallHook.h"
#include "TestDokument.h"
#include "editing/Autosparfil.h"
#include "editing/Handelselista.h"
#include "editing/NotWritten.h"
#include "fileformat/DokToXML.h"
#include "fileformat/DokumentFil.h"
#include "files/FileDestination.h"
#include "files/FileReading.h"
#include "files/NotRead.h"
#include "files/SafeFile.h"
#include "files/SystemCalls.h"
#include "platform/Clock.h"
#include "text/DynStrings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <list>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <utility>

namespace
{

QByteArray LasFil(const QString& sokvag)
{
    QFile fil(sokvag);
    return fil.open(QIODevice::ReadOnly) ? fil.readAll() : QByteArray();
}

// The autosave file as it is on disk, read at once: nothing is left to wait for.
QByteArray Autosparat(const Dokument& dok)
{
    EXPECT_TRUE(AutosparfilAktuell(dok));
    return LasFil(dok.autosparfil);
}

// Whether a save to the path is refused as an autosave file, asked of where
// its name leads as the save's write finds it.
bool IsAutosaveFileAt(const QString& path)
{
    FileDestination destination;
    FindDestination(path, &destination);
    return ArAutosparfil(destination);
}

void SkrivFil(const QString& sokvag, const QByteArray& text)
{
    QFile fil(sokvag);
    ASSERT_TRUE(fil.open(QIODevice::WriteOnly));
    fil.write(text);
}

class UndoTest : public ::testing::Test
{
protected:
    ScriptedUserInteraction script;
    const QString dokumentMapp = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // 5 March 2024, 09:07:02
    const QString forstaNamn = QStringLiteral("autosaved_ELVOR-data_202435972");

    void SetUp() override
    {
        SetUserInteraction(&script);
        Clock::setNowForTests(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2)));
        QDir(dokumentMapp).removeRecursively();
        QDir().mkpath(dokumentMapp);
    }

    void TearDown() override
    {
        for (auto& dok : fonster)
            TaBortAutosparfil(*dok);
        SetUserInteraction(nullptr);
        Clock::setNowForTests(std::nullopt);
    }

    // A document as a window opens it: numbered, first snapshot, unchanged.
    Dokument& OppnaFonster(int antal = 1)
    {
        fonster.push_back(NyttDokument(antal));
        Dokument& dok = *fonster.back();
        RenumberAll(dok);
        UndoSaveState(dok);
        dok.andrad = false;
        return dok;
    }

    // A window opened and changed once (a snapshot with nothing different): it
    // holds an analysis to recover, and so its autosave file.
    Dokument& AndratFonster(int antal = 1)
    {
        Dokument& dok = OppnaFonster(antal);
        UndoSaveState(dok);
        return dok;
    }

    // One change through the whole snapshot path; returns the recorded text.
    QByteArray Andra(Dokument& dok, const QString& namn)
    {
        dok.Handelserna.first()->namn = namn;
        UndoSaveState(dok);
        return DokToXMLText(dok);
    }

    QString IMappen(const QString& namn) const
    {
        return dokumentMapp + QLatin1Char('/') + namn + QStringLiteral(".qorh");
    }

    std::list<std::unique_ptr<Dokument>> fonster;
};

} // namespace

// The first snapshot is the analysis as made or read: nothing to recover, so
// no autosave file for a crash to bring back; the first change writes one.
TEST_F(UndoTest, ANewWindowHoldsOneSnapshotAndNoAutosaveFileUntilItsFirstChange)
{
    auto dok = NyttDokument(0);
    UndoSaveState(*dok);
    fonster.push_back(std::move(dok));
    Dokument& nytt = *fonster.back();

    EXPECT_EQ(nytt.undoStates.size(), 1);
    EXPECT_EQ(nytt.undoPoint, 0);
    EXPECT_TRUE(nytt.andrad);
    EXPECT_TRUE(nytt.autosparfil.isEmpty());
    const QByteArray text = DokToXMLText(nytt);
    EXPECT_EQ(nytt.undoStates.at(0), text);
    EXPECT_EQ(QDir(dokumentMapp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_TRUE(script.shown.isEmpty());
    UndoSaveState(nytt);
    EXPECT_EQ(nytt.autosparfil, IMappen(forstaNamn));
    EXPECT_EQ(Autosparat(nytt), text);
    // A history begun again (an analysis read into the window) has nothing to recover.
    nytt.undoPoint = -1;
    UndoSaveState(nytt);
    EXPECT_TRUE(nytt.autosparfil.isEmpty());
    EXPECT_EQ(QDir(dokumentMapp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    // With nothing to step to, Undo and Redo beep and only mark the window changed.
    for (auto steg : { UndoPrevState, UndoNextState }) {
        nytt.andrad = false;
        EXPECT_FALSE(steg(nytt).has_value());
        EXPECT_TRUE(nytt.andrad);
        EXPECT_EQ(nytt.undoStates.size(), 1);
        EXPECT_EQ(nytt.undoPoint, 0);
    }
    EXPECT_EQ(script.beeps(), 2);
}

TEST_F(UndoTest, AChangeAfterTwoUndosDropsTheSnapshotsSteppedOver)
{
    Dokument& dok = OppnaFonster();
    const QByteArray s0 = dok.undoStates.at(0);
    const QByteArray s1 = Andra(dok, QStringLiteral("ett"));
    Andra(dok, QStringLiteral("två"));
    Andra(dok, QStringLiteral("tre"));

    EXPECT_EQ(Shown(UndoPrevState(dok)), LasResultat::Ok);
    EXPECT_EQ(Shown(UndoPrevState(dok)), LasResultat::Ok);
    EXPECT_EQ(dok.undoPoint, 1);
    EXPECT_EQ(dok.Handelserna.first()->namn, "ett");
    EXPECT_EQ(DokToXMLText(dok), s1);

    const QByteArray s4 = Andra(dok, QStringLiteral("fyra"));
    ASSERT_EQ(dok.undoStates.size(), 3);
    EXPECT_EQ(dok.undoPoint, 2);
    EXPECT_EQ(dok.undoStates.at(0), s0);
    EXPECT_EQ(dok.undoStates.at(1), s1);
    EXPECT_EQ(dok.undoStates.at(2), s4);
    EXPECT_FALSE(UndoNextState(dok).has_value());
    EXPECT_EQ(script.beeps(), 1);
}

// Undo and Redo bring back the stored ids, positions and parameters as they
// were, without renumbering, and leave no selection into the replaced analysis.
TEST_F(UndoTest, UndoThenRedoReturnsToTheNewestSnapshot)
{
    Dokument& dok = OppnaFonster(2);
    const QByteArray fore = DokToXMLText(dok);
    AddHandelse(dok, NyHandelse(dok, QStringLiteral("Först")), 0);
    RenumberAll(dok);
    dok.Handelserna[1]->Xpos = 480;
    dok.DokumentParametrar.setValue(QStringLiteral("gridSize"), qint64(30));
    UndoSaveState(dok);
    const QByteArray efter = DokToXMLText(dok);

    dok.valtElement = dok.Handelserna[1]->Orsaker[0];
    EXPECT_EQ(Shown(UndoPrevState(dok)), LasResultat::Ok);
    EXPECT_EQ(dok.valtElement, nullptr);
    EXPECT_EQ(dok.Handelserna.size(), 2);
    EXPECT_EQ(DokToXMLText(dok), fore);

    dok.valtElement = dok.Handelserna[0];
    EXPECT_EQ(Shown(UndoNextState(dok)), LasResultat::Ok);
    EXPECT_EQ(dok.valtElement, nullptr);
    EXPECT_EQ(DokToXMLText(dok), efter);
    ASSERT_EQ(dok.Handelserna.size(), 3);
    EXPECT_EQ(dok.Handelserna[0]->namn, "Först");
    EXPECT_EQ(dok.Handelserna[1]->IDNRStr, "H2");
    EXPECT_EQ(dok.Handelserna[1]->Orsaker[0]->Orsaker[0]->IDNRStr, "H2-O1.1");
    EXPECT_EQ(dok.Handelserna[1]->Xpos, 480);
    EXPECT_EQ(dok.DokumentParametrar.value(QStringLiteral("gridSize")).toText(), "30");
}

// The autosave file follows Undo and Redo, so a crash brings back what the
// window shows; stepping past either end leaves it as it is.
TEST_F(UndoTest, TheAutosaveFileHoldsTheStateThatUndoAndRedoReach)
{
    Dokument& dok = OppnaFonster();
    const QByteArray s0 = dok.undoStates.at(0);
    const QByteArray s1 = Andra(dok, QStringLiteral("ett"));
    const QByteArray s2 = Andra(dok, QStringLiteral("två"));

    struct Steg {
        std::optional<ReadReport> (*steg)(Dokument&);
        const QByteArray& text;
    };
    for (const Steg& steg : { Steg { UndoPrevState, s1 }, Steg { UndoPrevState, s0 }, Steg { UndoPrevState, s0 },
             Steg { UndoNextState, s1 }, Steg { UndoNextState, s2 }, Steg { UndoNextState, s2 },
             Steg { UndoPrevState, s1 } }) {
        steg.steg(dok);
        EXPECT_EQ(DokToXMLText(dok), steg.text);
        EXPECT_EQ(Autosparat(dok), steg.text);
    }
    EXPECT_EQ(script.beeps(), 2);

    const QByteArray andrad = Andra(dok, QStringLiteral("tre"));
    EXPECT_EQ(Autosparat(dok), andrad);
    EXPECT_EQ(dok.undoStates.at(dok.undoPoint), andrad);

    // A crash right after any change loses nothing: on a large analysis too, the file
    // on disk holds each change the moment its snapshot returns, readable by a strict
    // parser, with no temporary file left beside it.
    Dokument& stor = OppnaFonster(300);
    for (int i = 0; i < 10; ++i) {
        const QByteArray text = Andra(stor, QString::number(i));
        ASSERT_EQ(LasFil(stor.autosparfil), text) << i;
    }
    EXPECT_EQ(StriktXmlFel(LasFil(stor.autosparfil)), QString());
    // The old contents are deleted in the background; each file's writer's record stays beside it.
    FinishBackgroundFileWork();
    EXPECT_EQ(QDir(dokumentMapp).entryList(QDir::Files | QDir::Hidden).filter(".elvor-tmp-"), QStringList());
    EXPECT_EQ(QDir(dokumentMapp).entryList({ "*.qorh" }, QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(UndoTest, ASnapshotAfterUndoPointMinusOneIsTheOnlyOne)
{
    Dokument& dok = OppnaFonster();
    for (int i = 0; i < 4; ++i)
        Andra(dok, QString::number(i));
    ASSERT_EQ(dok.undoStates.size(), 5);

    dok.undoPoint = -1;
    UndoSaveState(dok);
    EXPECT_EQ(dok.undoStates.size(), 1);
    EXPECT_EQ(dok.undoPoint, 0);
    EXPECT_EQ(dok.undoStates.at(0), DokToXMLText(dok));
}

TEST_F(UndoTest, AnUndoPointOutsideTheHistoryIsNeverUsedAsAnIndex)
{
    Dokument& dok = OppnaFonster();
    Andra(dok, QStringLiteral("ett"));

    dok.undoPoint = 7;
    EXPECT_FALSE(UndoNextState(dok).has_value());
    EXPECT_FALSE(UndoPrevState(dok).has_value());
    dok.undoPoint = -3;
    EXPECT_FALSE(UndoNextState(dok).has_value());
    EXPECT_EQ(script.beeps(), 3);

    // A snapshot recorded from such a point counts it as the nearest end.
    dok.undoPoint = 7;
    Andra(dok, QStringLiteral("två"));
    EXPECT_EQ(dok.undoStates.size(), 3);
    EXPECT_EQ(dok.undoPoint, 2);
}

TEST_F(UndoTest, OutOfMemoryShowsTheLastIndexAndStillMarksTheChange)
{
    Dokument& dok = OppnaFonster();
    for (int i = 1; i <= 56; ++i)
        Andra(dok, QString::number(i));
    ASSERT_EQ(dok.undoStates.lastIndex(), 56);

    dok.andrad = false;
    UndoHistorik::failNextAllocationForTests();
    const QByteArray text = Andra(dok, QStringLiteral("för mycket"));

    EXPECT_EQ(script.messages(), QStringList { QStringLiteral("Too many Undos (56). Please save the document.\n") });
    EXPECT_TRUE(dok.andrad);
    EXPECT_EQ(dok.undoStates.size(), 57);
    EXPECT_EQ(dok.undoPoint, 56);
    // The autosave file has the change all the same.
    EXPECT_EQ(Autosparat(dok), text);
}

TEST(AutosparNamn, FromTheMomentTheFileIsNamed)
{
    struct Fall {
        QDateTime tid;
        int nummer;
        const char* namn;
    };
    const Fall fall[] = {
        { QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2)), 1, "autosaved_ELVOR-data_202435972.qorh" },
        { QDateTime(QDate(2024, 12, 31), QTime(23, 5, 9)), 1, "autosaved_ELVOR-data_202412312359.qorh" },
        { QDateTime(QDate(2025, 1, 1), QTime(1, 2, 3)), 1, "autosaved_ELVOR-data_202511123.qorh" },
        { QDateTime(QDate(2025, 1, 1), QTime(1, 2, 3)), 3, "autosaved_ELVOR-data_202511123_3.qorh" },
    };
    for (const Fall& f : fall)
        EXPECT_EQ(AutosparNamn(f.tid, f.nummer), QString::fromLatin1(f.namn));

    EXPECT_TRUE(ArAutosparNamn(QStringLiteral("autosaved_ELVOR-data_202511123_3.qorh")));
    EXPECT_TRUE(ArAutosparNamn(QStringLiteral("AUTOSAVED_elvor-DATA_x.QORH")));
    // Not a safe save's temporary file, nor a name with the prefix inside it.
    EXPECT_FALSE(ArAutosparNamn(QStringLiteral("autosaved_ELVOR-data_202511123.qorh.aB3dEf")));
    EXPECT_FALSE(ArAutosparNamn(QStringLiteral("kopia_autosaved_ELVOR-data_202511123.qorh")));
}

// Windows made in one second, beside a file of the same name from elsewhere:
// each gets a file of its own, and none touches a file it did not create.
TEST_F(UndoTest, WindowsOfOneSecondKeepTheirFilesApart)
{
    const QString framlingsfil = IMappen(forstaNamn);
    SkrivFil(framlingsfil, "främmande");

    Dokument& a = AndratFonster(1);
    Dokument& b = AndratFonster(2);
    EXPECT_EQ(a.autosparfil, IMappen(forstaNamn + QStringLiteral("_2")));
    EXPECT_EQ(b.autosparfil, IMappen(forstaNamn + QStringLiteral("_3")));
    EXPECT_EQ(Autosparat(a), DokToXMLText(a));
    EXPECT_EQ(Autosparat(b), DokToXMLText(b));
    EXPECT_TRUE(AutosparfilIAnvandning(a.autosparfil));
    EXPECT_FALSE(AutosparfilIAnvandning(framlingsfil));

    // A document told to use a file it did not make leaves that file alone.
    Dokument& c = OppnaFonster(1);
    TaBortAutosparfil(c);
    c.autosparfil = framlingsfil;
    TaBortAutosparfil(c);
    c.autosparfil = framlingsfil;
    Andra(c, QStringLiteral("ny"));
    EXPECT_NE(c.autosparfil, framlingsfil);
    EXPECT_EQ(Autosparat(c), DokToXMLText(c));

    const QString aFil = a.autosparfil;
    TaBortAutosparfil(a);
    EXPECT_FALSE(QFile::exists(aFil));
    EXPECT_FALSE(AutosparfilIAnvandning(aFil));
    EXPECT_TRUE(QFile::exists(b.autosparfil));
    EXPECT_EQ(LasFil(framlingsfil), "främmande");
}

// A file that takes the free name while the window writes its first autosave
// file there (a copy that could make no lock, another program) is left alone:
// the window takes the next name.
TEST_F(UndoTest, AFileThatTakesTheNameDuringTheFirstWriteIsLeftAlone)
{
    const QString framlingsfil = IMappen(forstaNamn);
    bool skrivet = false;
    SetWriteStepHookForTests([&](WriteStep steg, const QString&) {
        if (steg == WriteStep::Written && !std::exchange(skrivet, true))
            SkrivFil(framlingsfil, "främmande");
    });
    Dokument& dok = AndratFonster();
    SetWriteStepHookForTests({});
    FinishBackgroundFileWork();

    EXPECT_TRUE(skrivet);
    EXPECT_EQ(LasFil(framlingsfil), "främmande");
    EXPECT_EQ(dok.autosparfil, IMappen(forstaNamn + QStringLiteral("_2")));
    EXPECT_EQ(Autosparat(dok), DokToXMLText(dok));
    EXPECT_FALSE(AutosparfilIAnvandning(framlingsfil));
    // Later writes replace the window's own file.
    const QByteArray andrad = Andra(dok, QStringLiteral("ny"));
    EXPECT_EQ(LasFil(dok.autosparfil), andrad);
    EXPECT_EQ(LasFil(framlingsfil), "främmande");
}

// The autosave writes only its own file, by identity and never through a link:
// where its name now leads anywhere else (a link to a file of the user's, a
// link to nothing, another file), that is left alone, and the window takes a new
// name and says so once. Closing the window deletes only its own file.
TEST_F(UndoTest, TheAutosaveWritesOnlyItsOwnFile)
{
    QTemporaryDir hem;
    const QString privat = hem.filePath("authorized_keys");
    enum class Dit { LankTillFil, DinglandeLank, AnnanFil };
    for (const Dit dit : { Dit::LankTillFil, Dit::DinglandeLank, Dit::AnnanFil }) {
        SCOPED_TRACE(int(dit));
        QFile::remove(privat);
        Dokument& dok = AndratFonster();
        const QString egen = dok.autosparfil;
        FinishBackgroundFileWork();
        ASSERT_TRUE(QFile::remove(egen));
        if (dit == Dit::LankTillFil)
            SkrivFil(privat, "ssh-ed25519 AAAA");
        if (dit == Dit::AnnanFil)
            SkrivFil(egen, "another's");
        else {
            ASSERT_TRUE(QFile::link(privat, egen));
        }
        script.clearShown();

        Andra(dok, QStringLiteral("ny"));
        Andra(dok, QStringLiteral("ny igen"));
        FinishBackgroundFileWork();
        EXPECT_NE(dok.autosparfil, egen);
        EXPECT_EQ(LasFil(dok.autosparfil), DokToXMLText(dok));
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].contains(dok.autosparfil));
        EXPECT_EQ(QFileInfo::exists(privat), dit == Dit::LankTillFil);
        if (dit == Dit::LankTillFil) {
            EXPECT_EQ(LasFil(privat), "ssh-ed25519 AAAA");
        }
        if (dit == Dit::AnnanFil) {
            EXPECT_EQ(LasFil(egen), "another's");
        }
        const QString ny = dok.autosparfil;
        TaBortAutosparfil(dok);
        EXPECT_FALSE(QFileInfo::exists(ny));
        EXPECT_TRUE(QFileInfo(egen).isSymLink() || QFileInfo::exists(egen));
        QFile::remove(egen);
    }
}

// A name whose file another running copy holds (locked) is in use and is not
// taken; asking writes no file anywhere under the home folder (no lock files).
TEST_F(UndoTest, ANameLockedByAnotherRunningCopyIsNotTaken)
{
    const QString sokvag = IMappen(forstaNamn);
    SkrivFil(sokvag, "another copy's");
    Descriptor annan(::open(QFile::encodeName(sokvag).constData(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(::flock(annan.get(), LOCK_EX), 0);
    const QString vanlig = QDir::home().filePath("plain.qorh");
    SkrivFil(vanlig, "a document");
    const auto allt = [] {
        QStringList namn;
        for (QDirIterator it(QDir::homePath(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                 QDirIterator::Subdirectories);
             it.hasNext();)
            namn << it.next();
        namn.sort();
        return namn;
    };
    const QStringList fore = allt();
    EXPECT_TRUE(AutosparfilIAnvandning(sokvag));
    EXPECT_FALSE(IsAutosaveFileAt(vanlig));
    EXPECT_FALSE(AutosparfilIAnvandning(vanlig));
    EXPECT_EQ(allt(), fore);

    Dokument& dok = AndratFonster();
    EXPECT_EQ(dok.autosparfil, IMappen(forstaNamn + QStringLiteral("_2")));
    // The window's own file is in use too, found through a link as well.
    const QString lank = QDir::home().filePath("link.qorh");
    ASSERT_TRUE(QFile::link(dok.autosparfil, lank));
    EXPECT_TRUE(AutosparfilIAnvandning(dok.autosparfil));
    EXPECT_TRUE(IsAutosaveFileAt(lank));

    annan.close();
    EXPECT_FALSE(AutosparfilIAnvandning(sokvag));
    QFile::remove(lank);
    QFile::remove(vanlig);
}

// Anything but the window's own regular file at its autosave name (a folder, a
// pipe, a socket, another file, a link) makes the window take a new name and
// say so once; the autosave goes on there. Its own file deleted is said to be
// deleted, and written again at its name.
TEST_F(UndoTest, WhatTakesTheAutosaveNameGetsANewNameAndItsDeletionAWriteAgain)
{
    enum class Dit { Mapp, Ror, Uttag, AnnanFil, Lank, Raderad };
    for (const Dit dit : { Dit::Mapp, Dit::Ror, Dit::Uttag, Dit::AnnanFil, Dit::Lank, Dit::Raderad }) {
        SCOPED_TRACE(int(dit));
        Dokument& dok = AndratFonster();
        const QString egen = dok.autosparfil;
        FinishBackgroundFileWork();
        ASSERT_TRUE(QFile::remove(egen));
        const QByteArray namn = QFile::encodeName(egen);
        int uttag = -1;
        switch (dit) {
        case Dit::Mapp:
            ASSERT_TRUE(QDir().mkdir(egen));
            break;
        case Dit::Ror:
            ASSERT_EQ(::mkfifo(namn.constData(), 0600), 0);
            break;
        case Dit::Uttag: {
            uttag = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un adress {};
            adress.sun_family = AF_UNIX;
            ASSERT_LT(std::size_t(namn.size()), sizeof adress.sun_path);
            std::memcpy(adress.sun_path, namn.constData(), std::size_t(namn.size()));
            ASSERT_EQ(::bind(uttag, reinterpret_cast<const sockaddr*>(&adress), sizeof adress), 0);
            break;
        }
        case Dit::AnnanFil:
            SkrivFil(egen, "another's");
            break;
        case Dit::Lank:
            ASSERT_TRUE(QFile::link(QDir::home().filePath("elsewhere.qorh"), egen));
            break;
        case Dit::Raderad:
            break;
        }
        script.clearShown();

        Andra(dok, QStringLiteral("ny"));
        const QByteArray senast = Andra(dok, QStringLiteral("ny igen"));
        FinishBackgroundFileWork();
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_EQ(LasFil(dok.autosparfil), senast);
        if (dit == Dit::Raderad) {
            EXPECT_EQ(dok.autosparfil, egen);
            EXPECT_TRUE(script.messages()[0].contains(QStringLiteral("deleted")));
        } else {
            EXPECT_NE(dok.autosparfil, egen);
            EXPECT_TRUE(script.messages()[0].contains(dok.autosparfil));
            EXPECT_TRUE(QFileInfo(egen).isSymLink() || QFileInfo::exists(egen));
        }
        if (dit == Dit::AnnanFil) {
            EXPECT_EQ(LasFil(egen), "another's");
        }
        TaBortAutosparfil(dok);
        if (uttag >= 0)
            ::close(uttag);
        if (dit == Dit::Mapp)
            QDir().rmdir(egen);
        else
            QFile::remove(egen);
    }
}

// A write of the window's own autosave file that fails (a full disk) is told by
// the snapshot whose write failed, once until a write succeeds again; the file
// stays the window's own and keeps its name.
TEST_F(UndoTest, AFailedAutosaveWriteIsReportedOnceUntilOneSucceeds)
{
    Dokument& dok = AndratFonster();
    const QString fil = dok.autosparfil;
    FinishBackgroundFileWork(); // the hook is set while the background is idle
    const auto writesFail = [](bool fails) {
        SetSystemCallHookForTests([fails](SystemCall call) { return fails && call == SystemCall::Write ? ENOSPC : 0; });
    };

    writesFail(true);
    Andra(dok, QStringLiteral("ett"));
    EXPECT_FALSE(AutosparfilAktuell(dok));
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().first().contains(fil));
    EXPECT_TRUE(script.messages().first().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))));
    Andra(dok, QStringLiteral("två"));
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_EQ(dok.undoStates.size(), 4);
    EXPECT_TRUE(dok.andrad);

    writesFail(false);
    const QByteArray text = Andra(dok, QStringLiteral("tre"));
    EXPECT_EQ(Autosparat(dok), text);
    EXPECT_EQ(dok.autosparfil, fil);
    EXPECT_EQ(script.messages().size(), 1);

    // After a write that succeeded, the next failure is shown again.
    FinishBackgroundFileWork();
    writesFail(true);
    Andra(dok, QStringLiteral("fyra"));
    EXPECT_EQ(script.messages().size(), 2);
    FinishBackgroundFileWork();
    SetSystemCallHookForTests({});
    EXPECT_EQ(dok.autosparfil, fil);
}

// The flush to the storage device follows the write on a thread of its own; one
// that fails is a failed write too, told once (by the snapshot that finds it)
// until a flush succeeds again.
TEST_F(UndoTest, AFailedBackgroundFlushIsReportedOnceUntilOneSucceeds)
{
    Dokument& dok = OppnaFonster();
    FinishBackgroundFileWork(); // the hook is set while the background is idle
    const auto flushFails = [](bool fails) {
        SetSystemCallHookForTests([fails](SystemCall call) { return fails && call == SystemCall::Flush ? EIO : 0; });
    };
    const auto edit = [&](const QString& text) {
        Andra(dok, text);
        FinishBackgroundFileWork();
    };
    flushFails(true);
    for (const char* text : { "ett", "två", "tre" })
        edit(QString::fromUtf8(text));
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().first().contains(QString::fromLocal8Bit(std::strerror(EIO))));
    EXPECT_FALSE(AutosparfilAktuell(dok));

    flushFails(false);
    edit(QStringLiteral("fyra"));
    edit(QStringLiteral("fem"));
    EXPECT_TRUE(AutosparfilAktuell(dok));
    EXPECT_EQ(script.messages().size(), 1);

    flushFails(true);
    for (const char* text : { "sex", "sju", "åtta" })
        edit(QString::fromUtf8(text));
    SetSystemCallHookForTests({});
    EXPECT_EQ(script.messages().size(), 2);
    edit(QStringLiteral("nio")); // a flush that succeeds leaves no failure to the next test
}

TEST_F(UndoTest, AMissingDocumentsFolderIsMadeOrReported)
{
    QDir(dokumentMapp).removeRecursively();
    Dokument& dok = AndratFonster();
    EXPECT_TRUE(QFile::exists(dok.autosparfil));
    EXPECT_TRUE(script.shown.isEmpty());

    // A home that is a file: no Documents folder can be made in it.
    const QByteArray hem = qgetenv("HOME");
    const QString falskHem = dokumentMapp + QStringLiteral("/inte-en-mapp");
    SkrivFil(falskHem, "x");
    qputenv("HOME", falskHem.toUtf8());
    auto utan = NyttDokument(1);
    UndoSaveState(*utan);
    UndoSaveState(*utan); // told once, like a failed write
    qputenv("HOME", hem);

    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().first().startsWith(QStringLiteral("No document folder! Err: ")));
    EXPECT_TRUE(script.messages().first().contains(QStringLiteral("Not a directory")));
    EXPECT_TRUE(utan->autosparfil.isEmpty());
    EXPECT_EQ(utan->undoStates.size(), 2);
    EXPECT_TRUE(utan->andrad);

    // The next snapshot finds the folder.
    fonster.push_back(std::move(utan));
    const QByteArray text = Andra(*fonster.back(), QStringLiteral("ett"));
    EXPECT_EQ(Autosparat(*fonster.back()), text);
}

// The autosave folder is made only inside the home as the system names it. A
// HOME that is not UTF-8 (Qt reads it as the name beside it, with U+FFFD) is
// refused, the message showing its bytes: no folder is made beside the real home,
// and nothing is written into a folder of that other name. A HOME walked through
// a link and ".." is another folder than Qt's clean-up of it: nothing is made there.
TEST_F(UndoTest, TheAutosaveFolderIsMadeOnlyInTheHome)
{
    const QByteArray hem = qgetenv("HOME");
    QTemporaryDir tmp;
    const QByteArray rot = QFile::encodeName(QDir(tmp.path()).canonicalPath());
    const QString annan = QFile::decodeName(rot + "/h\xef\xbf\xbd");
    ASSERT_EQ(::mkdir((rot + "/h\xe9").constData(), 0700), 0);
    ASSERT_TRUE(QDir(tmp.path()).mkpath("lex"));
    ASSERT_TRUE(QDir(tmp.path()).mkpath("real/sub"));
    ASSERT_TRUE(QFile::link(QFile::decodeName(rot + "/real/sub"), QFile::decodeName(rot + "/lex/link")));
    const struct {
        QByteArray home;
        bool otherThere; // a folder of the name Qt reads, with its own Documents
        const char* message;
    } fallen[] = {
        { rot + "/h\xe9", false, "the home folder \"%1/h\\xe9\" (HOME) is not valid UTF-8" },
        { rot + "/h\xe9", true, "the home folder \"%1/h\\xe9\" (HOME) is not valid UTF-8" },
        { rot + "/lex/link/..", false, "\"%1/lex/Documents\" is missing, and the program makes a folder only" },
    };
    for (const auto& fall : fallen) {
        SCOPED_TRACE(fall.home.toStdString());
        QDir(annan).removeRecursively();
        if (fall.otherThere) {
            ASSERT_TRUE(QDir(annan).mkpath("Documents"));
        }
        script.clearShown();
        qputenv("HOME", fall.home);
        auto utan = NyttDokument(1);
        UndoSaveState(*utan);
        UndoSaveState(*utan); // a change: the first autosave write
        qputenv("HOME", hem);
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].startsWith(
            "No document folder! Err: " + QString::fromUtf8(fall.message).arg(QFile::decodeName(rot))))
            << script.messages()[0].toStdString();
        EXPECT_TRUE(utan->autosparfil.isEmpty());
        EXPECT_EQ(QDir(annan).exists(), fall.otherThere);
        if (fall.otherThere) {
            EXPECT_EQ(QDir(annan + "/Documents").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        }
        EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(rot + "/lex/Documents")));
        EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(rot + "/real/Documents")));
    }
    EXPECT_EQ(::rmdir((rot + "/h\xe9").constData()), 0); // a name Qt cannot remove
}

// A text of white space alone, or one that starts with U+FEFF, read from a file
// comes back whole from every snapshot: Undo and Redo change only what the step
// changed.
TEST_F(UndoTest, TextsOfWhiteSpaceAndALeadingMarkSurviveUndoAndRedo)
{
    fonster.push_back(NyttDokument());
    Dokument& dok = *fonster.back();
    ASSERT_EQ(Shown(DokFromXML(dok,
                  "<root><handelse><namn>&#32;&#32;&#32;</namn><beskrivning>&#10;&#10;</beskrivning>"
                  "</handelse><orsak><namn>&#xFEFF;x</namn><beskrivning>\t</beskrivning></orsak></root>")),
        LasResultat::Ok);
    RenumberAll(dok);
    dok.undoPoint = -1;
    UndoSaveState(dok);
    dok.Handelserna[0]->Xpos += 20;
    UndoSaveState(dok);

    auto texterna = [&dok] {
        const auto& h = *dok.Handelserna.value(0);
        return QStringList({ h.namn, h.beskrivning, h.Orsaker.value(0)->namn, h.Orsaker.value(0)->beskrivning });
    };
    const QStringList lasta({ "   ", "\n\n", QStringLiteral("\uFEFFx"), "\t" });
    ASSERT_EQ(texterna(), lasta);
    ASSERT_EQ(Shown(UndoPrevState(dok)), LasResultat::Ok);
    EXPECT_EQ(texterna(), lasta);
    ASSERT_EQ(Shown(UndoNextState(dok)), LasResultat::Ok);
    EXPECT_EQ(texterna(), lasta);
    EXPECT_EQ(script.messages(), QStringList());
}

// The window's autosave file deleted, or another file put at its name: what the
// autosave says comes once a file holds the change, so a program ended while the
// message is shown (the system's request to end runs in its loop) leaves the
// change to be recovered.
TEST_F(UndoTest, AnAutosaveSaysWhatBecameOfItsFileOnlyOnceAFileHoldsTheChange)
{
    Dokument& dok = AndratFonster();
    for (const bool taken : { false, true }) {
        SCOPED_TRACE(taken ? "another file at its name" : "deleted");
        const QString fore = dok.autosparfil;
        ASSERT_TRUE(QFile::remove(fore));
        if (taken) {
            QFile annan(fore);
            ASSERT_TRUE(annan.open(QIODevice::WriteOnly));
            ASSERT_EQ(annan.write("other"), 5);
        }
        QList<QByteArray> vidMeddelandet;
        script.atMessage = [&](const QString&) { vidMeddelandet.append(LasFil(dok.autosparfil)); };
        const QByteArray andrat = Andra(dok, taken ? QStringLiteral("b") : QStringLiteral("a"));
        script.atMessage = {};
        ASSERT_EQ(vidMeddelandet.size(), 1);
        EXPECT_EQ(vidMeddelandet[0], andrat);
        EXPECT_EQ(dok.autosparfil != fore, taken);
        if (taken)
            EXPECT_EQ(LasFil(fore), "other");
    }
}

// A file system on which every new name the autosave takes is found taken once
// written (sshfs once judged so by inode numbers): the window tries a bounded
// number of names, writes no file, and says so once; the next change tries again.
TEST_F(UndoTest, AnAutosaveThatFindsEveryNameTakenGivesUpAndSaysSo)
{
    int links = 0;
    {
        // Every file without a name is linked to its name "where none stands"; a
        // thousand refusals outlast any bound the autosave keeps.
        const SystemCallHook hook(
            [&](SystemCall call) { return call == SystemCall::Link && ++links <= 1000 ? EEXIST : 0; });
        Dokument& dok = AndratFonster();
        EXPECT_LE(links, 200);
        EXPECT_TRUE(dok.autosparfil.isEmpty());
        EXPECT_FALSE(AutosparfilAktuell(dok));
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].contains(QDir::toNativeSeparators(dokumentMapp)));
        Andra(dok, QStringLiteral("ny"));
        EXPECT_EQ(script.messages().size(), 1);
    }
    FinishBackgroundFileWork();
    EXPECT_TRUE(QDir(dokumentMapp).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A document whose text passes the largest file read (a description of '>', each
// written "&gt;") is neither autosaved nor saved: either file would be refused at
// the next open. Each says so; the autosave file keeps the last snapshot written.
TEST_F(UndoTest, NeitherTheAutosaveNorASaveWritesAFileTheProgramWouldRefuse)
{
    Dokument& dok = AndratFonster();
    const QByteArray fore = Autosparat(dok);
    dok.Handelserna.first()->beskrivning = QString(int(kLargestFileRead / 4) + 1, QLatin1Char('>'));
    UndoSaveState(dok);
    const qint64 storlek = dok.undoStates.at(dok.undoStates.lastIndex()).size();
    ASSERT_GT(storlek, kLargestFileRead);
    const auto [mb, grans] = MegabytesApart(storlek, kLargestFileRead);
    const QString varfor = DynStrings::strTextTooLargeToRead().arg(mb, grans);
    EXPECT_EQ(script.messages(), QStringList({ DynStrings::strAutosaveNotWritten().arg(dok.autosparfil, varfor) }));
    EXPECT_FALSE(AutosparfilAktuell(dok));
    EXPECT_EQ(LasFil(dok.autosparfil), fore);

    const QTemporaryDir mapp;
    const QString fil = mapp.filePath(QStringLiteral("stor.qorh"));
    WriteFailure failure;
    EXPECT_EQ(WriteToFile(dok, fil, Replacing::Confirmed, &failure), WriteOutcome::Failed);
    EXPECT_EQ(failure.reason, WriteError::TooLarge);
    EXPECT_EQ(NotWrittenReason(failure, fil), varfor);
    EXPECT_FALSE(QFile::exists(fil));
}
