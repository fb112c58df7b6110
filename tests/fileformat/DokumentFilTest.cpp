// Opening and saving document files: titles, document file, changed mark, and
// the failures that must lose nothing.
#include "fileformat/DokumentFil.h"

#include "AnalysGenerator.h"
#include "FileformatHjalp.h"
#include "NamedPipe.h"
#include "ReadingShown.h"
#include "StriktXml.h"
#include "editing/Spara.h"
#include "fileformat/DokToXML.h"
#include "fileformat/XmlBorjan.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "platform/Clock.h"
#include "files/SafeFile.h"
#include "files/SystemCalls.h"
#include "text/DynStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <libxml/parserInternals.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace
{

QByteArray LasFil(const QString& path)
{
    QFile fil(path);
    return fil.open(QIODevice::ReadOnly) ? fil.readAll() : QByteArray();
}

bool SkrivFil(const QString& path, const QByteArray& data)
{
    QFile fil(path);
    return fil.open(QIODevice::WriteOnly) && fil.write(data) == data.size();
}

} // namespace

class DokumentFil : public MedDialoger
{
protected:
    QString Sokvag(const char* namn) const { return mapp.filePath(QString::fromUtf8(namn)); }

    // Writes the bytes under the name and opens them as File > Open does, the
    // messages of earlier steps cleared.
    std::unique_ptr<Dokument> Oppna(const QString& fil, const QByteArray& bytes, LasResultat* resultat)
    {
        script.clearShown();
        EXPECT_TRUE(SkrivFil(fil, bytes));
        auto las = NyttDokument();
        *resultat = Shown(ReadFile(*las, fil));
        return las;
    }

    // Saves a changed document onto the file's name (replacing what stands there
    // once asked), checks that strict readers read what was written and that it
    // opens again with its file; the first event's title as it opened.
    QString SparaOchOppnaIgen(Dokument& las, const QString& fil)
    {
        las.andrad = true;
        script.saveFileNames << fil;
        script.questionAnswers = { 0 };
        EXPECT_TRUE(mFileSave(las));
        EXPECT_EQ(StriktXmlFel(LasFil(fil)), QString());
        auto igen = NyttDokument();
        EXPECT_EQ(Shown(ReadFile(*igen, fil)), LasResultat::Ok);
        return igen->Handelserna.isEmpty() ? QString() : igen->Handelserna[0]->namn;
    }

    // Opens the file, which is refused with libxml2's message for its first bytes;
    // what the refusal took: the bytes read, and the bytes the first-bytes check
    // looked at. A whole read or a scan over and over of such a file shows in them.
    struct Arbete {
        qsizetype last = 0;
        qsizetype sett = 0;
    };
    Arbete RefuseradAvForstaByten(const QString& fil)
    {
        script.clearShown();
        EXPECT_EQ(Shown(ReadFile(*dok, fil)), LasResultat::Misslyckades);
        EXPECT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages().value(0).contains(QStringLiteral(". Error Code: ")));
        EXPECT_TRUE(dok->dokumentfil.isEmpty());
        XmlStartCheck borjan;
        const FileContent innehall = ReadRegularFile(fil, &borjan);
        EXPECT_TRUE(innehall.wrongStart);
        return { innehall.data.size(), borjan.bytesLookedAt() };
    }

    QTemporaryDir mapp;
    std::unique_ptr<Dokument> dok = NyttDokument();
};

TEST_F(DokumentFil, OpeningAHandMadeFile)
{
    const QString fil = Sokvag("plan.rev.qorh");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ELVOR_FIXTURES "/ff_handgjord.qorh"), fil));
    dok->valtElement = Handelse::Create(QStringLiteral("old"));
    // Read whole, but names in capitals and the older statiskstorlek are written
    // otherwise by a Save: it opens without its file.
    EXPECT_EQ(Shown(ReadFile(*dok, fil)), LasResultat::Lagad);
    EXPECT_EQ(script.messages(),
        QStringList({ DynStrings::strReadNotAsWritten().arg("ROOT", DynStrings::strReadInDocument()),
            "The document is created with another version of the software. Compatibility issues may "
            "occur. (Version 1.12.0 Build 40 for Windows 64-bit)" }));
    EXPECT_EQ(dok->titel, QStringLiteral("plan"));
    EXPECT_TRUE(dok->dokumentfil.isEmpty());
    EXPECT_EQ(dok->valtElement, nullptr);
    // The page setup never comes from a file.
    EXPECT_EQ(dok->DokumentParametrar.value(QStringLiteral("utskriftsInstallning")).toText(), QStringLiteral("nil"));
    EXPECT_EQ(dok->DokumentParametrar.value(QStringLiteral("gridSize")).toText(), QStringLiteral("30"));
    // Ids stay as read until the window renumbers; the chain is in file order.
    ASSERT_EQ(dok->Handelserna.size(), 2);
    EXPECT_EQ(dok->Handelserna[0]->IDNRStr, QStringLiteral("H7"));
    EXPECT_FALSE(dok->Handelserna[0]->fastVidd);
    EXPECT_EQ(dok->Handelserna[0]->Orsaker[0]->namn, QStringLiteral("Worn seal"));
    EXPECT_EQ(dok->Handelserna[1]->namn, QStringLiteral("Alarm"));
    const Fritext& t = *dok->Handelserna[1]->Fritexter[0];
    EXPECT_EQ(QList<qint64>({ t.Xpos, t.Ypos }), QList<qint64>({ 15, -40 }));
}

TEST_F(DokumentFil, SaveAsThenSaveThenOpenAgain)
{
    dok->andrad = true;
    auto h = Handelse::Create(QStringLiteral("event"));
    h->AddOrsak(Orsak::Create(QStringLiteral("cause")));
    h->SetIDNR(1);
    dok->Handelserna.append(h);
    dok->DokumentParametrar.setValue(QStringLiteral("utskriftsInstallning"), QStringLiteral("A4"));

    const QString fil = Sokvag("final.qorh");
    script.saveFileNames << fil;
    EXPECT_TRUE(mFileSaveAs(*dok));
    EXPECT_EQ(dok->titel, QStringLiteral("final"));
    EXPECT_EQ(dok->dokumentfil, fil);
    EXPECT_FALSE(dok->andrad);
    EXPECT_EQ(LasFil(fil), DokToXMLText(*dok));

    // Save on a document with a file writes there without asking.
    script.clearShown();
    dok->andrad = true;
    h->namn = QStringLiteral("renamed");
    EXPECT_TRUE(mFileSave(*dok));
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_FALSE(dok->andrad);

    auto oppnad = NyttDokument();
    EXPECT_EQ(Shown(ReadFile(*oppnad, fil)), LasResultat::Ok);
    EXPECT_EQ(oppnad->Handelserna[0]->namn, QStringLiteral("renamed"));
    EXPECT_EQ(oppnad->Handelserna[0]->Orsaker[0]->namn, QStringLiteral("cause"));
    EXPECT_EQ(oppnad->DokumentParametrar.value(QStringLiteral("utskriftsInstallning")).toText(), QStringLiteral("nil"));
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DokumentFil, SaveOnANewDocumentAsksAndCancellingChangesNothing)
{
    dok->andrad = true;
    EXPECT_FALSE(mFileSave(*dok));
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::SaveFile);
    EXPECT_EQ(script.shown[0].detail,
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath("Untitled.qorh"));
    EXPECT_TRUE(dok->dokumentfil.isEmpty());
    EXPECT_TRUE(dok->andrad);

    // Save As cancelled on a document with a file: nothing changes.
    dok->dokumentfil = Sokvag("kept.qorh");
    dok->titel = QStringLiteral("kept");
    EXPECT_FALSE(mFileSaveAs(*dok));
    EXPECT_EQ(script.shown.last().detail, Sokvag("kept.qorh"));
    EXPECT_EQ(dok->dokumentfil, Sokvag("kept.qorh"));
    EXPECT_TRUE(dok->andrad);
    EXPECT_FALSE(QFile::exists(Sokvag("kept.qorh")));

    // A name without an extension gets the document's.
    script.saveFileNames << Sokvag("report");
    EXPECT_TRUE(mFileSaveAs(*dok));
    EXPECT_EQ(dok->dokumentfil, Sokvag("report.qorh"));
    EXPECT_TRUE(QFile::exists(Sokvag("report.qorh")));
}

TEST_F(DokumentFil, AFailedSaveSaysSoAndChangesNothing)
{
    const QString bra = Sokvag("good.qorh");
    ASSERT_TRUE(SaveDocumentTo(*dok, bra, Replacing::Confirmed));
    dok->andrad = true;
    const QString omojlig = Sokvag("missing folder/doc.qorh");
    EXPECT_FALSE(SaveDocumentTo(*dok, omojlig, Replacing::Confirmed));
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains(QDir::toNativeSeparators(omojlig)));
    EXPECT_EQ(dok->dokumentfil, bra);
    EXPECT_EQ(dok->titel, QStringLiteral("good"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    script.saveFileNames << omojlig;
    EXPECT_FALSE(mFileSaveAs(*dok));
    EXPECT_TRUE(dok->andrad);
    EXPECT_FALSE(SaveDocumentTo(*dok, QString(), Replacing::Confirmed));
}

// A save whose new file took the name but whose folder flush failed says that
// the name holds the new content, unconfirmed, and why; the window stays
// changed, its document is that file, and the next Save writes it without a
// question.
TEST_F(DokumentFil, ASaveThatCannotBeConfirmedSaysTheFileHoldsItAndSaveWritesItAgain)
{
    const QString fil = Sokvag("unconfirmed.qorh");
    dok->andrad = true;
    bool linked = false;
    SetSystemCallHookForTests([&](SystemCall anrop) {
        linked = linked || anrop == SystemCall::Link;
        return linked && anrop == SystemCall::Flush ? EIO : 0;
    });
    EXPECT_FALSE(SaveDocumentTo(*dok, fil, Replacing::NotAsked));
    SetSystemCallHookForTests({});
    ASSERT_TRUE(linked);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains(
        DynStrings::strWrittenNotConfirmed().arg(QString::fromLocal8Bit(std::strerror(EIO)))));
    EXPECT_TRUE(dok->andrad);
    EXPECT_EQ(dok->dokumentfil, fil);
    EXPECT_EQ(LasFil(fil), DokToXMLText(*dok));

    script.clearShown();
    EXPECT_TRUE(mFileSave(*dok));
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_FALSE(dok->andrad);
}

namespace
{

// Answers the replace questions as queued and notes, for each, whether the wait
// cursor was up over it.
class Fragor final : public CancellingUserInteraction
{
public:
    void showMessage(const QString& text) override { meddelanden << text; }
    int ask(const Question&) override
    {
        markorUppe << (QGuiApplication::overrideCursor() != nullptr);
        return svar.takeFirst();
    }

    QList<int> svar;
    QList<bool> markorUppe;
    QStringList meddelanden;
};

} // namespace

// The file writer shows and asks nothing: a name another file has taken and a
// failure come back as outcomes. The save command asks about the name, without
// the wait cursor over the question: Cancel keeps the other file without a word,
// OK writes over it.
TEST_F(DokumentFil, TheWriterReturnsHowItEndedAndTheSaveCommandAsks)
{
    const QString fil = Sokvag("taken.qorh");
    ASSERT_TRUE(SkrivFil(fil, "other"));
    WriteFailure fel;
    EXPECT_EQ(WriteToFile(*dok, fil, Replacing::NotAsked, &fel), WriteOutcome::NameTaken);
    EXPECT_EQ(WriteToFile(*dok, Sokvag("missing folder/doc.qorh"), Replacing::Confirmed, &fel), WriteOutcome::Failed);
    EXPECT_EQ(fel.reason, WriteError::System);
    EXPECT_TRUE(script.shown.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dok->dokumentfil.isEmpty());
    EXPECT_EQ(LasFil(fil), "other");

    Fragor fragor;
    fragor.svar = { 1, 0 };
    SetUserInteraction(&fragor);
    EXPECT_FALSE(SaveDocumentTo(*dok, fil, Replacing::NotAsked));
    EXPECT_EQ(LasFil(fil), "other");
    QList<bool> markorVidSkrivning;
    SetSystemCallHookForTests([&](SystemCall anrop) {
        if (anrop == SystemCall::Write)
            markorVidSkrivning << (QGuiApplication::overrideCursor() != nullptr);
        return 0;
    });
    EXPECT_TRUE(SaveDocumentTo(*dok, fil, Replacing::NotAsked));
    SetSystemCallHookForTests({});
    SetUserInteraction(&script);
    EXPECT_FALSE(markorVidSkrivning.isEmpty());
    EXPECT_FALSE(markorVidSkrivning.contains(false));
    EXPECT_EQ(fragor.markorUppe, QList<bool>({ false, false }));
    EXPECT_TRUE(fragor.meddelanden.isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(LasFil(fil), DokToXMLText(*dok));
    EXPECT_EQ(dok->dokumentfil, fil);
}

TEST_F(DokumentFil, AFileThatCannotBeReadIsNotKept)
{
    dok->Handelserna.append(Handelse::Create(QStringLiteral("kept")));
    for (const QString& fil : { Sokvag("absent.qorh"), mapp.path() }) {
        SCOPED_TRACE(fil.toStdString());
        script.clearShown();
        EXPECT_EQ(Shown(ReadFile(*dok, fil)), LasResultat::Misslyckades);
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].contains(QDir::toNativeSeparators(fil)));
        EXPECT_TRUE(dok->dokumentfil.isEmpty());
        ASSERT_EQ(dok->Handelserna.size(), 1);
        EXPECT_EQ(dok->titel, QStringLiteral("Untitled"));
    }
    EXPECT_EQ(Shown(ReadFile(*dok, QString())), LasResultat::Misslyckades);
    EXPECT_TRUE(dok->dokumentfil.isEmpty());
}

// A file that cannot begin an XML document is refused by its first bytes, with
// libxml2's message for them: one of the largest size read is not read whole.
TEST_F(DokumentFil, AFileOfAnotherKindIsRefusedByItsFirstBytes)
{
    const QString fil = Sokvag("nollor.qorh");
    {
        QFile ut(fil);
        ASSERT_TRUE(ut.open(QIODevice::WriteOnly));
        ASSERT_TRUE(ut.resize(kLargestFileRead));
    }
    for (const QByteArray& borjan :
        { QByteArray("PK\x03\x04"), QByteArray("\0\0\0\0", 4), QByteArray("text <root/>") }) {
        SCOPED_TRACE(borjan.toHex().toStdString());
        {
            QFile ut(fil);
            ASSERT_TRUE(ut.open(QIODevice::ReadWrite));
            ASSERT_EQ(ut.write(borjan), borjan.size());
        }
        // Refused by the first piece read of the file's 640 MiB.
        EXPECT_LE(RefuseradAvForstaByten(fil).last, 64 * 1024);
    }
}

// A file over the largest size read is refused by its size, which the message
// names, before any of it is read: the gigabyte of one description, here a sparse
// file that costs no disk.
TEST_F(DokumentFil, AFileOverTheLargestSizeIsRefusedNamingItsSize)
{
    const QString fil = Sokvag("stor.qorh");
    {
        QFile ut(fil);
        ASSERT_TRUE(ut.open(QIODevice::WriteOnly));
        const QByteArray borjan = "<?xml version=\"1.0\"?><root><beskrivning>";
        ASSERT_EQ(ut.write(borjan), borjan.size());
        ASSERT_TRUE(ut.resize(qint64(1'020'000'000)));
    }
    dok->Handelserna.append(Handelse::Create(QStringLiteral("kept")));
    EXPECT_EQ(Shown(ReadFile(*dok, fil)), LasResultat::Misslyckades);
    EXPECT_EQ(script.messages(),
        QStringList(QStringLiteral("The file \"%1\" could not be read: it holds 1020.0 MB, more than the 671.1 MB the "
                                   "program reads")
                        .arg(fil)));
    EXPECT_TRUE(dok->dokumentfil.isEmpty());
    EXPECT_EQ(dok->Handelserna.size(), 1);
}

// White space before the root is read as far as libxml2 reads it, and a file of
// white space alone is refused as soon as it runs past that: never read whole,
// nor scanned over and over as it is read.
TEST_F(DokumentFil, WhiteSpaceBeforeTheRootIsReadAsFarAsLibxml2ReadsIt)
{
    LasResultat resultat = LasResultat::Misslyckades;
    const QString fil = Sokvag("blanka.qorh");
    const auto las = Oppna(fil, QByteArray(1 << 20, '\n') + Dok("<handelse><namn>x</namn></handelse>"), &resultat);
    EXPECT_EQ(resultat, LasResultat::Ok);
    EXPECT_EQ(las->dokumentfil, fil);

    // Read until each way of reading the bytes (one, two or four to a character)
    // has run past the limit, and every byte looked at once for each of the six.
    const QByteArray blanka = QByteArray(48 << 20, ' ') + Dok("");
    ASSERT_TRUE(SkrivFil(fil, blanka));
    const Arbete arbete = RefuseradAvForstaByten(fil);
    EXPECT_LT(arbete.last, blanka.size());
    EXPECT_LE(arbete.last, 4 * qsizetype(XML_MAX_LOOKUP_LIMIT) + 64 * 1024);
    EXPECT_LE(arbete.sett, 6 * arbete.last);
}

// No document makes the reader open another file: an external entity stays an
// unexpanded reference, and the document opens without its file.
TEST_F(DokumentFil, AnExternalEntityIsNeverLoaded)
{
    const QString hemlig = Sokvag("hemlig.txt");
    ASSERT_TRUE(SkrivFil(hemlig, "secret"));
    const QString fil = Sokvag("xxe.qorh");
    for (const QByteArray& deklaration :
        { QByteArray("<!ENTITY xxe SYSTEM \"file://") + QFile::encodeName(hemlig) + "\">",
            QByteArray("<!ENTITY % p SYSTEM \"file://") + QFile::encodeName(hemlig) + "\"> %p;" }) {
        SCOPED_TRACE(deklaration.toStdString());
        ASSERT_TRUE(SkrivFil(
            fil, "<!DOCTYPE root [" + deklaration + "]><root><handelse><namn>a&xxe;b</namn></handelse></root>"));
        script.clearShown();
        auto las = NyttDokument();
        EXPECT_NE(Shown(ReadFile(*las, fil)), LasResultat::Ok);
        EXPECT_TRUE(las->dokumentfil.isEmpty());
        for (const auto& h : las->Handelserna)
            EXPECT_FALSE(h->namn.contains(QStringLiteral("secret")));
    }
}

TEST_F(DokumentFil, ADamagedFileIsNotKeptAsTheDocumentFile)
{
    const QString fil = Sokvag("broken.qorh");
    ASSERT_TRUE(SkrivFil(fil, "<root><handelse>"));
    EXPECT_EQ(Shown(ReadFile(*dok, fil)), LasResultat::Lagad);
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].endsWith(DynStrings::strErrorFix()));
    EXPECT_TRUE(dok->dokumentfil.isEmpty());
    EXPECT_EQ(LasFil(fil), QByteArray("<root><handelse>"));
}

TEST_F(DokumentFil, ADocumentOfTheSiblingProductClosesTheWindow)
{
    const QString fil = Sokvag("other.qorh");
    ASSERT_TRUE(SkrivFil(fil, "<root><dokumentinformation creator='ZUDUR'/><handelse/></root>"));
    EXPECT_EQ(Shown(ReadFile(*dok, fil)), LasResultat::StangFonster);
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(dok->Handelserna.isEmpty());
}

TEST_F(DokumentFil, SaveAsAddsTheExtensionUnlessTheNameEndsWithIt)
{
    struct Fall {
        const char* vald;
        const char* skriven;
        const char* titel;
    };
    const Fall fall[] = {
        { "Incident 3.5 pump", "Incident 3.5 pump.qorh", "Incident 3" },
        { "v1.2", "v1.2.qorh", "v1" },
        { "notes.txt", "notes.txt.qorh", "notes" },
        { "Pump.QORH", "Pump.QORH", "Pump" },
        { "plan.rev", "plan.rev.qorh", "plan" },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.vald);
        script.saveFileNames << Sokvag(f.vald);
        ASSERT_TRUE(mFileSaveAs(*dok));
        EXPECT_EQ(dok->dokumentfil, Sokvag(f.skriven));
        EXPECT_EQ(dok->titel, QString::fromUtf8(f.titel));
        EXPECT_TRUE(QFile::exists(Sokvag(f.skriven)));
    }
    EXPECT_EQ(QDir(mapp.path()).entryList(QDir::Files).size(), qsizetype(std::size(fall)));
}

// The dialog asked about the name as typed; the name the document is written
// under has ".qorh" added, and an existing file of that name is replaced only
// after the replace question, on every way into the save.
TEST_F(DokumentFil, SavingOntoAnExistingNameTypedWithoutItsSuffixAsksFirst)
{
    const QString dokumentmapp = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(dokumentmapp));
    for (const char* namn : { "other", "Incident 3.5 pump" }) {
        SCOPED_TRACE(namn);
        const QString skrivet = Sokvag(namn);
        const QString befintlig = skrivet + QStringLiteral(".qorh");
        ASSERT_TRUE(SkrivFil(befintlig, "precious"));
        dok->dokumentfil = Sokvag("mine.qorh");
        dok->titel = QStringLiteral("mine");
        dok->andrad = true;

        // Save As, Cancel (also the answer of Escape and Return): the dialog again
        // with the name as typed, cancelled there: nothing written.
        script.clearShown();
        script.saveFileNames << skrivet;
        EXPECT_FALSE(mFileSaveAs(*dok));
        ASSERT_EQ(script.shown.size(), 3);
        EXPECT_EQ(script.shown[2].detail, skrivet);
        EXPECT_TRUE(script.shown[1].asksToReplace());
        EXPECT_EQ(script.shown[1].text,
            QStringLiteral("\"%1\" already exists. Do you want to replace it?")
                .arg(QFileInfo(befintlig).canonicalFilePath()));
        EXPECT_EQ(LasFil(befintlig), "precious");
        EXPECT_EQ(dok->dokumentfil, Sokvag("mine.qorh"));
        EXPECT_TRUE(dok->andrad);

        // Save of an untitled document, and the name an autosave file's: refused,
        // asked again, then the question about the other name.
        dok->dokumentfil.clear();
        script.clearShown();
        script.saveFileNames << QDir(dokumentmapp).filePath("autosaved_ELVOR-data_1") << skrivet;
        EXPECT_FALSE(mFileSave(*dok));
        ASSERT_EQ(script.shown.size(), 5);
        EXPECT_EQ(script.shown[1].kind, ScriptedUserInteraction::Step::Kind::Message);
        EXPECT_TRUE(script.shown[3].asksToReplace());
        EXPECT_EQ(script.shown[4].detail, skrivet);
        EXPECT_EQ(LasFil(befintlig), "precious");
        EXPECT_FALSE(QFileInfo::exists(QDir(dokumentmapp).filePath("autosaved_ELVOR-data_1.qorh")));
        EXPECT_TRUE(dok->dokumentfil.isEmpty());

        // OK replaces it.
        script.saveFileNames << skrivet;
        script.questionAnswers = { 0 };
        EXPECT_TRUE(mFileSave(*dok));
        EXPECT_EQ(LasFil(befintlig), DokToXMLText(*dok));
        EXPECT_EQ(dok->dokumentfil, befintlig);
        EXPECT_FALSE(QFileInfo::exists(skrivet));
    }
    // A name typed with its suffix is asked about in the same way, once (the dialog
    // asks nothing of its own); one that hits no file is not asked about.
    script.clearShown();
    script.saveFileNames << Sokvag("other.QORH") << Sokvag("OTHER") << Sokvag("other.qorh");
    script.questionAnswers = { 0 };
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(mFileSaveAs(*dok));
    ASSERT_EQ(script.shown.size(), 4);
    EXPECT_TRUE(script.shown[3].asksToReplace());
    EXPECT_EQ(dok->dokumentfil, Sokvag("other.qorh"));
    EXPECT_TRUE(QFileInfo::exists(Sokvag("OTHER.qorh")));
}

// Save looks the document's name up once, in the write: whether it is an
// autosave file is asked of what that look-up found. Beyond the write's own
// opens, Save opens only the file found, by its descriptor, to ask whether
// another window holds it.
TEST_F(DokumentFil, SaveLooksTheNameUpOnlyInTheWrite)
{
    const QString fil = Sokvag("doc.qorh");
    ASSERT_EQ(WriteToFile(*dok, fil, Replacing::Confirmed), WriteOutcome::Written);
    int oppnade = 0;
    SetSystemCallHookForTests([&oppnade](SystemCall anrop) {
        oppnade += anrop == SystemCall::Open;
        return 0;
    });
    EXPECT_EQ(WriteToFile(*dok, fil, Replacing::Document(dok->documentFileIdentity, dok->documentFileContent)),
        WriteOutcome::Written);
    const int skrivningen = std::exchange(oppnade, 0);
    dok->andrad = true;
    EXPECT_TRUE(mFileSave(*dok));
    SetSystemCallHookForTests({});
    EXPECT_GT(skrivningen, 0);
    EXPECT_LE(oppnade, skrivningen + 1);
    EXPECT_FALSE(dok->andrad);
    EXPECT_TRUE(script.shown.isEmpty());
}

// A link to an autosave file put at a free name while Save As writes there
// is refused after the replace question too: OK there is for the file the
// name now leads to, which is asked about as every name the user gives.
TEST_F(DokumentFil, ALinkToAnAutosaveFilePutAtTheNameDuringTheWriteIsRefused)
{
    const QString dokumentmapp = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(dokumentmapp));
    const QString kvarlamnad = QDir(dokumentmapp).filePath("autosaved_ELVOR-data_5.qorh");
    ASSERT_TRUE(SkrivFil(kvarlamnad, "left over"));
    const QString fil = Sokvag("new.qorh");
    bool lankad = false;
    SetWriteStepHookForTests([&](WriteStep steg, const QString&) {
        if (steg == WriteStep::Written && !std::exchange(lankad, true))
            QFile::link(kvarlamnad, fil);
    });
    script.saveFileNames << fil;
    script.questionAnswers = { 0 };
    EXPECT_FALSE(mFileSaveAs(*dok));
    SetWriteStepHookForTests({});
    EXPECT_TRUE(lankad);
    EXPECT_EQ(LasFil(kvarlamnad), "left over");
    EXPECT_TRUE(QFileInfo(fil).isSymLink());
    EXPECT_TRUE(dok->dokumentfil.isEmpty());
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_EQ(script.messages()[0], DynStrings::strAutosaveFileName().arg(fil));
    QFile::remove(kvarlamnad);
}

// An autosave file's name in the Documents folder is refused also where the
// folder's identity cannot be found (its look fails): it may be that folder.
TEST_F(DokumentFil, AnAutosaveNameWhoseFolderCannotBeIdentifiedIsRefused)
{
    const QString dokumentmapp = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(dokumentmapp));
    const QString fil = QDir(dokumentmapp).filePath("autosaved_ELVOR-data_7.qorh");
    // Where nothing stands at the name, the first look is the folder's.
    bool failed = false;
    SetSystemCallHookForTests(
        [&](SystemCall anrop) { return anrop == SystemCall::Status && !std::exchange(failed, true) ? EIO : 0; });
    script.saveFileNames << fil;
    EXPECT_FALSE(mFileSaveAs(*dok));
    SetSystemCallHookForTests({});
    EXPECT_TRUE(failed);
    EXPECT_FALSE(QFile::exists(fil));
    EXPECT_TRUE(dok->dokumentfil.isEmpty());
    EXPECT_EQ(script.messages(), QStringList(DynStrings::strAutosaveFileName().arg(QDir::toNativeSeparators(fil))));
}

// A link that leads nowhere is a name that exists: Save As asks before it goes,
// typed with the suffix or without, about the file the link leads to. OK puts the document in the link's place and
// makes no file where the link led.
TEST_F(DokumentFil, SavingOntoALinkThatLeadsNowhereAsksFirst)
{
    const QString lank = Sokvag("dang.qorh");
    const QString ingenstans = Sokvag("nowhere.txt");
    ASSERT_TRUE(QFile::link(ingenstans, lank));
    for (const char* skrivet : { "dang.qorh", "dang" }) {
        SCOPED_TRACE(skrivet);
        script.clearShown();
        script.saveFileNames << Sokvag(skrivet);
        EXPECT_FALSE(mFileSaveAs(*dok));
        ASSERT_EQ(script.shown.size(), 3);
        EXPECT_TRUE(script.shown[1].asksToReplace());
        // The question names the link and where it leads, by its path: a file that does not exist yet.
        const QString dit = QDir(QFileInfo(ingenstans).absolutePath()).canonicalPath() + "/nowhere.txt";
        EXPECT_EQ(script.shown[1].text,
            QStringLiteral("\"%1\" is a link to \"%2\", a file that does not exist yet. Do you want to make \"%2\"?")
                .arg(lank, dit));
        EXPECT_EQ(script.shown[2].detail, Sokvag(skrivet));
        EXPECT_EQ(QFileInfo(lank).symLinkTarget(), ingenstans);
    }
    script.saveFileNames << lank;
    script.questionAnswers = { 0 };
    EXPECT_TRUE(mFileSaveAs(*dok));
    // Written through, as a shell's ">" does: the link stays and its file is made.
    EXPECT_TRUE(QFileInfo(lank).isSymLink());
    EXPECT_EQ(LasFil(ingenstans), DokToXMLText(*dok));
}

// Only regular files are read: a pipe would hold the program in open() for good,
// a device may never end. Each is refused at once with a message naming it.
// A document opened as "lex/link/../d.qorh" (link leading to real/sub) is
// real/d.qorh, as the system walks the name: Save As proposes that folder, not
// lex/, and its question names the whole path of the file it would replace.
// The unrelated lex/d.qorh is never touched.
TEST_F(DokumentFil, SaveAsProposesTheFolderTheNameLeadsTo)
{
    const QString rot = QDir(mapp.path()).canonicalPath();
    ASSERT_TRUE(QDir(mapp.path()).mkpath("lex"));
    ASSERT_TRUE(QDir(mapp.path()).mkpath("real/sub"));
    ASSERT_TRUE(QFile::link(Sokvag("real/sub"), Sokvag("lex/link")));
    Dokument eget;
    FillDocumentDefaults(eget);
    eget.Handelserna.append(Handelse::Create(QStringLiteral("ours")));
    ASSERT_TRUE(SkrivFil(Sokvag("real/d.qorh"), DokToXMLText(eget)));
    ASSERT_TRUE(SkrivFil(Sokvag("lex/d.qorh"), "an unrelated document"));
    ASSERT_EQ(Shown(ReadFile(*dok, Sokvag("lex/link/../d.qorh"))), LasResultat::Ok);
    EXPECT_EQ(Dokumentmapp(*dok), rot + "/real");

    script.clearShown();
    script.saveFileNames = { rot + "/real/d.qorh" };
    script.questionAnswers = { 1 };
    EXPECT_FALSE(mFileSaveAs(*dok));
    ASSERT_EQ(script.shown.size(), 3); // the dialog, the question, the dialog again
    EXPECT_EQ(script.shown[0].detail, rot + "/real/d.qorh");
    EXPECT_EQ(
        script.shown[1].text, QStringLiteral("\"%1/real/d.qorh\" already exists. Do you want to replace it?").arg(rot));
    EXPECT_EQ(LasFil(Sokvag("lex/d.qorh")), "an unrelated document");

    // A document whose folder is gone: the dialog starts in the Documents folder.
    dok->dokumentfil = Sokvag("gone/d.qorh");
    EXPECT_EQ(Dokumentmapp(*dok), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

// Save, when the document's name no longer leads to the file the window read:
// the question names the name and the whole path it leads to now, also where a
// folder on the way became a link, and Cancel leaves every file as it was.
TEST_F(DokumentFil, SaveNamesWhereTheDocumentsNameLeadsNow)
{
    const QString rot = QDir(mapp.path()).canonicalPath();
    const QString namn = Sokvag("docs/d.qorh");
    const QString dit = rot + "/docs2/d.qorh";
    enum class Nu { AnotherFile, Changed, Free };
    const struct {
        Nu nu;
        QString fraga;
    } fallen[] = {
        { Nu::AnotherFile,
            QStringLiteral("\"%1\" now leads to \"%2\", which is not the file this window opened or saved. Do you "
                           "want to replace \"%2\"?")
                .arg(namn, dit) },
        { Nu::Changed,
            QStringLiteral("\"%1\" leads to \"%2\", which has changed on disk since this window opened or saved "
                           "it. Do you want to replace \"%2\"?")
                .arg(namn, dit) },
        { Nu::Free,
            QStringLiteral("\"%1\" is no longer there: it was moved or deleted since this window opened or saved it, "
                           "and the name now leads to \"%2\". Do you want to save it there?")
                .arg(namn, dit) },
    };
    for (const auto& fall : fallen) {
        SCOPED_TRACE(int(fall.nu));
        QDir(Sokvag("docs")).removeRecursively();
        QFile::remove(Sokvag("docs"));
        QDir(Sokvag("docs2")).removeRecursively();
        ASSERT_TRUE(QDir(mapp.path()).mkpath("docs2"));
        Dokument eget;
        FillDocumentDefaults(eget);
        // Read as docs2/d.qorh through docs, a link (Changed), or from docs, a
        // folder that then becomes a link to docs2 (the others).
        if (fall.nu == Nu::Changed) {
            ASSERT_TRUE(QFile::link(Sokvag("docs2"), Sokvag("docs")));
        } else {
            ASSERT_TRUE(QDir(mapp.path()).mkpath("docs"));
        }
        ASSERT_TRUE(SkrivFil(namn, DokToXMLText(eget)));
        ASSERT_EQ(Shown(ReadFile(*dok, namn)), LasResultat::Ok);
        if (fall.nu == Nu::Changed) {
            ASSERT_TRUE(SkrivFil(namn, DokToXMLText(eget) + "<!-- another save -->"));
        } else {
            ASSERT_TRUE(QDir(mapp.path()).rename("docs", "docs-old"));
            ASSERT_TRUE(QFile::link(Sokvag("docs2"), Sokvag("docs")));
            if (fall.nu == Nu::AnotherFile) {
                ASSERT_TRUE(SkrivFil(dit, "another document"));
            }
        }
        const QByteArray fore = LasFil(dit);
        dok->andrad = true;
        script.clearShown();
        script.questionAnswers = { 1 };
        EXPECT_FALSE(mFileSave(*dok));
        ASSERT_EQ(script.shown.size(), 1);
        EXPECT_TRUE(script.shown[0].asksToReplace());
        EXPECT_EQ(script.shown[0].text, fall.fraga);
        EXPECT_EQ(LasFil(dit), fore);
        EXPECT_EQ(QFileInfo::exists(dit), fall.nu != Nu::Free);
        QDir(Sokvag("docs-old")).removeRecursively();
    }
}

TEST_F(DokumentFil, OnlyRegularFilesAreRead)
{
    const QString pipe = Sokvag("pipe.qorh");
    const NamedPipe ror(pipe);
    ASSERT_TRUE(ror.made());
    const QString uttag = Sokvag("socket.qorh");
    const int sockel = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sockel, 0);
    sockaddr_un adress {};
    adress.sun_family = AF_UNIX;
    const QByteArray uttagNamn = QFile::encodeName(uttag);
    ASSERT_LT(size_t(uttagNamn.size()), sizeof adress.sun_path);
    std::memcpy(adress.sun_path, uttagNamn.constData(), size_t(uttagNamn.size()));
    ASSERT_EQ(::bind(sockel, reinterpret_cast<const sockaddr*>(&adress), sizeof adress), 0);
    for (const QString& fil : { pipe, uttag, QStringLiteral("/dev/zero"), mapp.path() }) {
        SCOPED_TRACE(fil.toStdString());
        script.clearShown();
        // Refused by what the name is, before any read could block.
        EXPECT_EQ(Shown(ReadFile(*dok, fil)), LasResultat::Misslyckades);
        EXPECT_EQ(script.messages(),
            QStringList(QStringLiteral("The file \"%1\" could not be read: it is not a file but a folder, a "
                                       "named pipe, a socket or a device")
                            .arg(fil)));
        EXPECT_TRUE(dok->dokumentfil.isEmpty());
    }
    EXPECT_EQ(ror.rescues(), 0);
    ::close(sockel);
}

// Two documents read from one file, as two windows or two copies of the program
// hold it: each save first makes sure the file is still what it last read or
// wrote, and asks before replacing what the other one saved.
TEST_F(DokumentFil, TwoDocumentsOfOneFileSavingInTurn)
{
    const QString fil = Sokvag("shared.qorh");
    ASSERT_TRUE(SaveDocumentTo(*dok, fil, Replacing::Confirmed));
    auto a = NyttDokument();
    auto b = NyttDokument();
    ASSERT_EQ(Shown(ReadFile(*a, fil)), LasResultat::Ok);
    ASSERT_EQ(Shown(ReadFile(*b, fil)), LasResultat::Ok);

    a->Handelserna.append(Handelse::Create(QStringLiteral("from A")));
    a->andrad = true;
    EXPECT_TRUE(mFileSave(*a));
    EXPECT_TRUE(script.shown.isEmpty());
    const QByteArray aSparat = LasFil(fil);

    b->Handelserna.append(Handelse::Create(QStringLiteral("from B 1")));
    b->Handelserna.append(Handelse::Create(QStringLiteral("from B 2")));
    b->andrad = true;
    // Cancel: nothing written, B keeps its changes and its file.
    script.questionAnswers = { 1 };
    EXPECT_FALSE(mFileSave(*b));
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::Question);
    EXPECT_EQ(script.shown[0].detail, QStringLiteral("Warning!"));
    EXPECT_TRUE(script.shown[0].text.contains(QDir::toNativeSeparators(fil)));
    EXPECT_TRUE(script.shown[0].text.contains(QStringLiteral("changed on disk")));
    EXPECT_TRUE(script.shown[0].asksToReplace());
    EXPECT_EQ(LasFil(fil), aSparat);
    EXPECT_TRUE(b->andrad);
    EXPECT_EQ(b->dokumentfil, fil);

    // The question comes again at the next Save; OK replaces the file.
    script.clearShown();
    script.questionAnswers = { 0 };
    EXPECT_TRUE(mFileSave(*b));
    EXPECT_EQ(script.shown.size(), 1);
    EXPECT_FALSE(b->andrad);
    EXPECT_EQ(LasFil(fil), DokToXMLText(*b));

    // B's own next save asks nothing; A's does, since B wrote the file.
    script.clearShown();
    b->andrad = true;
    EXPECT_TRUE(mFileSave(*b));
    EXPECT_TRUE(script.shown.isEmpty());
    a->andrad = true;
    EXPECT_FALSE(mFileSave(*a)); // no answer queued: Cancel
    EXPECT_EQ(script.shown.size(), 1);
    EXPECT_EQ(LasFil(fil), DokToXMLText(*b));

    // A file gone from its name is asked about too (it may have been moved on
    // purpose): Cancel writes nothing and keeps A's changes; OK writes it there again.
    script.clearShown();
    ASSERT_TRUE(QFile::remove(fil));
    EXPECT_FALSE(mFileSave(*a)); // no answer queued: Cancel
    ASSERT_EQ(script.shown.size(), 1);
    EXPECT_TRUE(script.shown[0].asksToReplace());
    EXPECT_TRUE(script.shown[0].text.contains(QDir::toNativeSeparators(fil)));
    EXPECT_TRUE(script.shown[0].text.contains(QStringLiteral("no longer there")));
    EXPECT_TRUE(QDir(mapp.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(a->andrad);
    EXPECT_EQ(a->dokumentfil, fil);
    script.clearShown();
    script.questionAnswers = { 0 };
    EXPECT_TRUE(mFileSave(*a));
    EXPECT_EQ(script.shown.size(), 1);
    EXPECT_FALSE(a->andrad);
    EXPECT_EQ(LasFil(fil), DokToXMLText(*a));
    EXPECT_EQ(QDir(mapp.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "shared.qorh" });
}

// A document whose lock another program's save holds is busy: Save waits for
// the lock, then says so and writes nothing; it is no autosave file. A file
// named as autosave files are that another window holds is one, in any folder.
TEST_F(DokumentFil, ALockedDocumentIsBusyWhereALockedAutosaveFileIsRefused)
{
    SetLockTriesForTests(2);
    const struct {
        const char* name;
        bool autosaveFile;
    } fall[] = { { "shared.qorh", false }, { "autosaved_ELVOR-data_202435972.qorh", true } };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.name);
        const QString fil = Sokvag(f.name);
        ASSERT_TRUE(SaveDocumentTo(*dok, fil, Replacing::Confirmed));
        auto las = NyttDokument();
        ASSERT_EQ(Shown(ReadFile(*las, fil)), LasResultat::Ok);
        const QByteArray fore = LasFil(fil);
        const Descriptor other(::open(QFile::encodeName(fil).constData(), O_RDONLY | O_CLOEXEC));
        ASSERT_EQ(::flock(other.get(), LOCK_EX), 0);
        las->Handelserna.append(Handelse::Create(QStringLiteral("not saved")));
        las->andrad = true;
        script.clearShown();
        EXPECT_FALSE(mFileSave(*las)); // no name queued: Save As is cancelled
        const QStringList shown = script.messages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0] == DynStrings::strAutosaveFileName().arg(QDir::toNativeSeparators(fil)), f.autosaveFile);
        EXPECT_EQ(shown[0].contains(DynStrings::strDocumentBusy()), !f.autosaveFile);
        EXPECT_EQ(LasFil(fil), fore);
        EXPECT_TRUE(las->andrad);
    }
    SetLockTriesForTests(0);
}

// A file with markup inside a text opens with the whole text and keeps its file:
// Save writes the whole text. One with a forbidden reference opens with the rest
// of the text (the cleaning retry leaves the reference out, with the notice),
// without its file: Save As writes the rest.
TEST_F(DokumentFil, TextsWithMarkupOrForbiddenReferencesOpenAndSaveWhole)
{
    const struct {
        const char* text;
        const char* titel;
        bool forbjuden;
    } fall[] = {
        { "<root><handelse><namn>Pump tail A<![CDATA[<B>]]> end &lt;&amp;&gt;</namn></handelse></root>",
            "Pump tail A<B> end <&>", false },
        { "<root><!-- <!-- --><handelse><namn>Pump &#0; tail</namn></handelse></root>", "Pump  tail", true },
        { "<root><handelse y=\"&lt;!--\"><namn>Pump &#0; tail</namn></handelse></root>", "Pump  tail", true },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.text);
        const QString fil = Sokvag("markup.qorh");
        LasResultat resultat {};
        const auto las = Oppna(fil, f.text, &resultat);
        ASSERT_EQ(resultat, f.forbjuden ? LasResultat::Lagad : LasResultat::Ok);
        EXPECT_EQ(script.messages().isEmpty(), !f.forbjuden);
        EXPECT_TRUE(!f.forbjuden || script.messages().value(0).endsWith(DynStrings::strErrorFix()));
        ASSERT_EQ(las->Handelserna.size(), 1);
        EXPECT_EQ(las->Handelserna[0]->namn, QString::fromUtf8(f.titel));
        EXPECT_EQ(las->dokumentfil, f.forbjuden ? QString() : fil);
        EXPECT_EQ(SparaOchOppnaIgen(*las, fil), QString::fromUtf8(f.titel));
    }
}

// Documents that other programs wrote in another encoding than UTF-8 read back
// letter for letter, and a save writes them in UTF-8 with every letter.
TEST_F(DokumentFil, DocumentsInOtherEncodingsKeepEveryLetter)
{
    const QString latin = QStringLiteral("Sjöström åt smörgås: ÅÄÖ é ß ÿ ½ «»");
    const QString windows = latin + QStringLiteral(" – 5 € “Pump” Œ");
    const QString bredare = windows + QStringLiteral(" Ω 漢字 😀");
    const QString hebreiska = QStringLiteral("שלום Pump ½");
    const QString grekiska = QStringLiteral("Αντλία σταμάτησε ‘Ω’ €");
    const QString kyrilliska = QStringLiteral("Привет мир");
    auto text = [](const char* deklaration, const QString& titel) {
        return QString::fromUtf8(deklaration) + QStringLiteral("<root><handelse><namn>") + titel
            + QStringLiteral("</namn></handelse></root>");
    };
    auto kodad = [](const char* kodning, const QString& s) {
        QStringEncoder kodare(kodning);
        return QByteArray(kodare(s));
    };
    struct Fall {
        const char* namn;
        QByteArray bytes;
        QString titel;
        bool gissad; // libxml2 refuses it: opened without its file, with the notice
        bool vagrad = false; // libxml2 reads nothing of it: refused, or opened empty without its file
    };
    const Fall fall[] = {
        { "Latin-1, declared", kodad("ISO-8859-1", text("<?xml version='1.0' encoding='ISO-8859-1'?>", latin)), latin,
            false },
        { "Latin-1, declared as latin1",
            kodad("ISO-8859-1", text("<?xml version=\"1.0\" encoding=\"latin1\" ?>", latin)), latin, false },
        { "Latin-1, undeclared", kodad("ISO-8859-1", text("<?xml version='1.0'?>", latin)), latin, true },
        // ISO-8859-1 holds control codes at 0x80 to 0x9F, where Windows-1252 has its quotes and
        // signs: read as XML reads them, as control codes.
        { "ISO-8859-1 with bytes 0x80 to 0x9F",
            kodad("windows-1252", text("<?xml version='1.0' encoding='ISO-8859-1'?>", windows)),
            QString::fromLatin1(kodad("windows-1252", windows)), false },
        { "US-ASCII with bytes above 0x7F",
            kodad("windows-1252", text("<?xml version='1.0' encoding='US-ASCII'?>", windows)), windows, true },
        { "ascii", kodad("windows-1252", text("<?xml version='1.0' encoding='ascii'?>", windows)), windows, true },
        { "US-ASCII", text("<?xml version='1.0' encoding='US-ASCII'?>", "Pump 1").toLatin1(), "Pump 1", false },
        { "ISO-8859-8", kodad("ISO-8859-8", text("<?xml version='1.0' encoding='ISO-8859-8'?>", hebreiska)), hebreiska,
            false },
        { "windows-1253", kodad("windows-1253", text("<?xml version='1.0' encoding='windows-1253'?>", grekiska)),
            grekiska, false },
        // The declaration under any name the converter knows, written as XML allows; after white space it
        // is no declaration for XML, which refuses the document.
        { "ISO-8859-5 after a line break",
            kodad("ISO-8859-5", text("\n<?xml version=\"1.0\" encoding=\"ISO-8859-5\"?>", kyrilliska)), kyrilliska,
            true },
        // A name libxml2 does not know.
        { "ISO_8859-5:1988", kodad("ISO-8859-5", text("<?xml version='1.0' encoding='ISO_8859-5:1988'?>", kyrilliska)),
            kyrilliska, true },
        { "white space around =",
            kodad("ISO-8859-5", text("<?xml version = '1.0'\n  encoding\n=\n\"cyrillic\"\n?>", kyrilliska)), kyrilliska,
            false },
        { "ISO-8859-16",
            QByteArray("<?xml version='1.0' encoding='ISO-8859-16'?><root><handelse><namn>\xDE"
                       "ar\xE3 "
                       "\xBAi p\xE2ine \xA4</namn></handelse></root>"),
            QStringLiteral("\u021Aar\u0103 \u0219i p\u00E2ine \u20AC"), false },
        // One stray byte in UTF-8: only that byte reads as Windows-1252, every other letter as UTF-8.
        { "UTF-8 with one stray byte",
            text("<?xml version='1.0' encoding='UTF-8'?>", "Pump å x café").toUtf8().replace("é", "\xE9"),
            "Pump å x café", true },
        { "undeclared UTF-8 with stray bytes", text("", "Pump å x \u20AC").toUtf8().replace("\u20AC", "\x80\xC3"),
            "Pump å x €Ã", true },
        { "Windows-1252, declared",
            kodad("windows-1252", text("<?xml version='1.0' encoding='windows-1252'?>", windows)), windows, false },
        { "Windows-1252, no declaration", kodad("windows-1252", text("", windows)), windows, true },
        { "Windows-1252 under a UTF-8 declaration",
            kodad("windows-1252", text("<?xml version='1.0' encoding='UTF-8'?>", windows)), windows, true },
        { "UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + text("", bredare).toUtf8(), bredare, false },
        { "UTF-16LE with a byte-order mark",
            kodad("UTF-16LE", QChar(0xFEFF) + text("<?xml version='1.0' encoding='UTF-16'?>", bredare)), bredare,
            false },
        { "UTF-16BE with a byte-order mark", kodad("UTF-16BE", QChar(0xFEFF) + text("", bredare)), bredare, false },
        { "UTF-16LE without a mark", kodad("UTF-16LE", text("<?xml version='1.0' encoding='UTF-16'?>", bredare)),
            bredare, false },
        // libxml2 reads UTF-32 only as its signature shows it, not after a mark.
        { "UTF-32LE with a byte-order mark", kodad("UTF-32LE", QChar(0xFEFF) + text("", bredare)), bredare, false,
            true },
        { "UTF-32BE without a mark", kodad("UTF-32BE", text("<?xml version='1.0' encoding='UTF-32'?>", bredare)),
            bredare, true, true },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        const QString fil = Sokvag("encoded.qorh");
        LasResultat resultat {};
        const auto las = Oppna(fil, f.bytes, &resultat);
        if (f.vagrad) {
            EXPECT_NE(resultat, LasResultat::Ok);
            EXPECT_FALSE(script.messages().isEmpty());
            EXPECT_TRUE(las->dokumentfil.isEmpty());
            continue;
        }
        ASSERT_EQ(resultat, f.gissad ? LasResultat::Lagad : LasResultat::Ok);
        ASSERT_EQ(las->Handelserna.size(), 1);
        // Bytes that are no character of the encoding: libxml2 refuses the file, and
        // what its recovering reading gets opens without the file.
        if (!f.gissad) {
            EXPECT_EQ(las->Handelserna[0]->namn, f.titel);
        }
        const QString last = las->Handelserna[0]->namn;
        EXPECT_EQ(las->dokumentfil, f.gissad ? QString() : fil);
        EXPECT_EQ(las->titel, QStringLiteral("encoded"));
        ASSERT_EQ(script.messages().isEmpty(), !f.gissad);
        if (f.gissad) {
            EXPECT_TRUE(script.messages()[0].endsWith(DynStrings::strErrorFix()));
        }

        // Saved as UTF-8 that every strict parser reads, with every letter (onto the
        // old name, once the user has agreed to replace it).
        EXPECT_EQ(SparaOchOppnaIgen(*las, fil), last);
        EXPECT_TRUE(LasFil(fil).contains(last.toUtf8()));
    }
}

// The program's own format in UTF-16 without a mark, mostly in scripts that are
// not Latin, declaring "UTF-16": its first bytes show the encoding, and every
// letter reads back; the file stays the document file.
TEST_F(DokumentFil, UnicodeDocumentsWithoutAMarkReadLetterForLetter)
{
    auto rad = [](char32_t forsta, int antal, int langd) {
        QString text;
        for (int i = 0; i < langd; ++i)
            text += QString::fromUcs4(std::u32string(1, char32_t(forsta + (i * 7) % antal)).data(), 1);
        return text;
    };
    const QString kyrilliska = rad(U'\u0430', 32, 660);
    const QString beskrivning = rad(U'\u3042', 80, 5000) + rad(U'\U0001F600', 60, 50);
    for (const QString& titel : { kyrilliska, kyrilliska.repeated(10) }) {
        auto skriven = NyttDokument();
        auto handelse = Handelse::Create(titel);
        handelse->beskrivning = beskrivning;
        skriven->Handelserna.append(handelse);
        const QString text
            = QString::fromUtf8(DokToXMLText(*skriven).replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\""));
        ASSERT_TRUE(text.contains(QStringLiteral("encoding=\"UTF-16\"")));
        for (const char* kodning : { "UTF-16LE", "UTF-16BE" }) {
            SCOPED_TRACE(kodning);
            script.clearShown();
            const QString fil = Sokvag("unicode.qorh");
            ASSERT_TRUE(SkrivFil(fil, QStringEncoder(kodning)(text)));
            auto las = NyttDokument();
            ASSERT_EQ(Shown(ReadFile(*las, fil)), LasResultat::Ok);
            EXPECT_TRUE(script.messages().isEmpty());
            ASSERT_EQ(las->Handelserna.size(), 1);
            EXPECT_EQ(las->Handelserna[0]->namn, titel);
            EXPECT_EQ(las->Handelserna[0]->beskrivning, beskrivning);
            EXPECT_EQ(las->dokumentfil, fil);
        }
    }
}

// A document that libxml2 refuses, or reads otherwise than other readers do, or
// that the analysis does not hold whole, is refused or opens with its notice and
// without its document file, as an imported analysis: Save asks for a name, and
// the old name only after the replace question.
TEST_F(DokumentFil, DocumentsNotReadExactlyOpenWithoutTheirFile)
{
    const QByteArray kyrilliska = QStringEncoder("ISO-8859-5")(QStringLiteral("Привет мир"));
    auto iso = [&](const char* fore) {
        return QByteArray(fore) + "<root><handelse><namn>" + kyrilliska + "</namn></handelse></root>";
    };
    const struct {
        const char* namn;
        QByteArray bytes;
    } fall[] = {
        { "comment before the declaration", iso("<!-- c --><?xml version='1.0' encoding='ISO-8859-5'?>") },
        { "processing instruction before it", iso("<?pi x?><?xml version='1.0' encoding='ISO-8859-5'?>") },
        { "DOCTYPE before it", iso("<!DOCTYPE root><?xml version='1.0' encoding='ISO-8859-5'?>") },
        { "ENCODING", iso("<?xml version='1.0' ENCODING='ISO-8859-5'?>") },
        { "<?XML", iso("<?XML version='1.0' encoding='ISO-8859-5'?>") },
        { "white space before the mark", iso(" \xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-5'?>") },
        { "two marks", iso("\xEF\xBB\xBF\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-5'?>") },
        { "two encodings", iso("<?xml version='1.0' encoding='UTF-8' encoding='ISO-8859-5'?>") },
        { "a UTF-8 mark before ISO-8859-5", iso("\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-5'?>") },
        { "version 1>0", iso("<?xml version='1>0' encoding='ISO-8859-5'?>") },
        { "xml-stylesheet", iso("<?xml-stylesheet encoding='ISO-8859-5'?>") },
        { "US-ASCII with bytes above 127",
            "<?xml version='1.0' encoding='US-ASCII'?><root><handelse><namn>caf\xE9"
            "</namn></handelse></root>" },
        { "raw U+0001",
            "<root><handelse><namn>a\x01"
            "b</namn></handelse></root>" },
        { "raw U+FFFF",
            "<root><handelse><namn>a\xEF\xBF\xBF"
            "b</namn></handelse></root>" },
        { "cleaning retry",
            QByteArrayLiteral("<root><handelse><namn>a\x00"
                              "b</namn></handelse></root>") },
        { "forbidden reference", "<root><handelse><namn>a&#1;b</namn></handelse></root>" },
        { "internal entity",
            "<!DOCTYPE x [<!ENTITY foo \"bar\">]><root><handelse><namn>a&foo;b</namn></handelse></root>" },
        // A byte-order mark outranks no declaration: libxml2 reads by the declaration.
        { "a UTF-8 mark before ISO-8859-1",
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><root><handelse><namn>caf\xC3\xA9"
            "</namn></handelse></root>" },
        { "a UTF-8 mark before KOI8-R",
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"KOI8-R\"?><root><handelse><namn>caf\xC3\xA9"
            "</namn></handelse></root>" },
        { "a UTF-16 mark before ISO-8859-1",
            QStringEncoder(QStringEncoder::Utf16LE)(
                QStringLiteral("\uFEFF<?xml version=\"1.0\" "
                               "encoding=\"ISO-8859-1\"?><root><handelse><namn>x</namn></handelse></root>")) },
        { "a UTF-32 mark before UTF-8",
            QStringEncoder(QStringEncoder::Utf32LE)(QStringLiteral(
                "\uFEFF<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><handelse><namn>x</namn></handelse></root>")) },
        // Documents libxml2 refuses, though a more lenient reader would open them.
        { "an event after the root",
            "<root><handelse><namn>a</namn></handelse></root><handelse><namn>b</namn></handelse>" },
        { "a second root", "<root><handelse><namn>a</namn></handelse></root><root/>" },
        { "a raw &", "<root><handelse><namn>a & b</namn></handelse></root>" },
        { "&#X41;", "<root><handelse><namn>&#X41;</namn></handelse></root>" },
        { "]]> in text", "<root><handelse><namn>a]]>b</namn></handelse></root>" },
        { "-- in a comment", "<root><!-- a -- b --><handelse><namn>a</namn></handelse></root>" },
        { "a duplicate attribute", "<root><handelse idnr='H1' idnr='H2'><namn>a</namn></handelse></root>" },
        { "< in an attribute", "<root><handelse idnr='H<1'><namn>a</namn></handelse></root>" },
        { "text before the root", "x<root><handelse><namn>a</namn></handelse></root>" },
        { "white space before the declaration", iso(" <?xml version='1.0' encoding='ISO-8859-5'?>") },
        { "a declaration without a version", iso("<?xml encoding='ISO-8859-5'?>") },
        { "a name with a character names may not hold",
            "<root><handelse><na\xC3\x97mn>a</na\xC3\x97mn></handelse></root>" },
        { "0x81 in windows-1252",
            "<?xml version='1.0' encoding='windows-1252'?><root><handelse><namn>a\x81"
            "b</namn></handelse></root>" },
        { "an encoding name libxml2 rejects",
            "<?xml version='1.0' encoding='x-user-defined'?><root><handelse><namn>a"
            "</namn></handelse></root>" },
        // Files of another kind under the program's name: never saved over.
        { "an XHTML page",
            "<?xml version='1.0'?><html xmlns='http://www.w3.org/1999/xhtml'><head><title>t</title></head>"
            "<body><p>page</p></body></html>" },
        { "an empty SVG drawing", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>" },
        { "an element in a namespace", "<root xmlns:p='urn:x'><handelse><p:namn>a</p:namn></handelse></root>" },
        { "an undeclared prefix", "<root><handelse><p:namn>a</p:namn></handelse></root>" },
        { "a root with attributes", "<settings version='3' user='me'/>" },
        { "an empty page", "<html></html>" },
        { "attributes on the program's root", "<root lang='en'><handelse><namn>a</namn></handelse></root>" },
        // Parts the analysis does not hold: Save would drop them.
        { "an unknown node", "<root><handelse><namn>a</namn></handelse><extra/></root>" },
        { "a barrier before the first event", "<root><barriar><namn>b</namn></barriar><handelse/></root>" },
        { "two barriers for one event",
            Dok("<handelse idnr='H1'/><barriar idnr='H1-B'><namn>first</namn></barriar>"
                "<barriar idnr='H1-B'><namn>second</namn></barriar>") },
        { "two deviations for one event",
            Dok("<handelse idnr='H1'/><avvikelse idnr='H1-A'><namn>first</namn></avvikelse>"
                "<avvikelse idnr='H1-A'><namn>second</namn></avvikelse>") },
        { "a repeated field", Dok("<handelse idnr='H1'><namn>first</namn><namn>second</namn></handelse>") },
        { "an element the program does not know inside an event",
            Dok("<handelse idnr='H1'><namn>a</namn><anteckning>important note</anteckning></handelse>") },
        { "an attribute other than idnr", Dok("<handelse idnr='H1' ansvarig='shift lead'><namn>a</namn></handelse>") },
        { "an attribute on a value", Dok("<handelse idnr='H1'><namn lang='sv'>a</namn></handelse>") },
        { "an element inside a value", Dok("<handelse idnr='H1'><namn>a<b>c</b>d</namn></handelse>") },
        { "an element inside a description",
            Dok("<handelse idnr='H1'><beskrivning><namn>inner</namn></beskrivning></handelse>") },
        { "a comment between elements", Dok("<!-- keep --><handelse idnr='H1'><namn>a</namn></handelse>") },
        { "a comment inside a value", Dok("<handelse idnr='H1'><namn>a<!-- keep -->b</namn></handelse>") },
        { "a processing instruction", Dok("<handelse idnr='H1'><?keep this?><namn>a</namn></handelse>") },
        { "a comment after the root", Dok("<handelse idnr='H1'><namn>a</namn></handelse>") + "<!-- keep -->" },
        { "a column name without its value",
            Dok("<handelse idnr='H1'><kolumner count='1'><kolumnnamn>Tid</kolumnnamn></kolumner></handelse>") },
        { "a root of another name", "<analys><handelse idnr='H1'><namn>a</namn></handelse></analys>" },
        { "a cause whose parentID names no event",
            Dok("<handelse idnr='H1'/><orsak idnr='H1-O1'><parentID>H9</parentID><namn>c</namn></orsak>") },
        { "a cause whose parentID differs from its owner's id in case",
            Dok("<handelse idnr='H1'/><orsak idnr='H1-O1'><parentID>h1</parentID><namn>c</namn></orsak>") },
        { "a number the writer writes otherwise", Dok("<handelse idnr='H1'><xpos>12.9</xpos></handelse>") },
        { "a Boolean the writer writes otherwise", Dok("<handelse idnr='H1'><autopos>true</autopos></handelse>") },
        { "a name in capitals", Dok("<HANDELSE idnr='H1'><namn>a</namn></HANDELSE>") },
        { "text beside elements", Dok("<handelse idnr='H1'>note<namn>a</namn></handelse>") },
        { "a bare DOCTYPE", "<!DOCTYPE root>" + Dok("<handelse idnr='H1'><namn>a</namn></handelse>") },
        { "parts after the event's text boxes",
            Dok("<handelse idnr='H1'/><fritext idnr='H1-T1'/><barriar idnr='H1-B'/>") },
        { "settings after the first event",
            Dok("<handelse idnr='H1'/><preferences><HKolumnNamn count='-1'/></preferences>") },
        { "a list item of another name",
            Dok("<preferences><BKolumnRitas count='0'><X>True</X></BKolumnRitas></preferences>") },
        { "a hidden first column",
            Dok("<preferences><HKolumnAktiv count='0'><aktiv>False</aktiv></HKolumnAktiv></preferences>") },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        const QString fil = Sokvag("plan.rev.qorh");
        LasResultat resultat {};
        const auto las = Oppna(fil, f.bytes, &resultat);
        ASSERT_FALSE(script.messages().isEmpty());
        if (resultat == LasResultat::Misslyckades) {
            EXPECT_TRUE(las->dokumentfil.isEmpty());
            continue;
        }
        ASSERT_EQ(resultat, LasResultat::Lagad);
        EXPECT_TRUE(las->dokumentfil.isEmpty());
        EXPECT_EQ(las->titel, QStringLiteral("plan"));

        // Save asks for a name; the old one is replaced only after the question.
        las->andrad = true;
        script.clearShown();
        script.saveFileNames << fil;
        EXPECT_FALSE(mFileSave(*las));
        // Cancel on the question opens the dialog again with the name as typed.
        ASSERT_EQ(script.shown.size(), 3);
        EXPECT_EQ(script.shown[0].kind, ScriptedUserInteraction::Step::Kind::SaveFile);
        EXPECT_TRUE(script.shown[1].asksToReplace());
        EXPECT_EQ(script.shown[2].detail, fil);
        EXPECT_EQ(LasFil(fil), f.bytes);
        EXPECT_TRUE(las->andrad);
    }
}

// No character is replaced without a word: a file that libxml2 cannot decode in
// the encoding it names is refused, or opens without its file with the notice,
// and Save never writes over it. Where libxml2 reads the file, the program reads
// it as libxml2 does.
TEST_F(DokumentFil, TextThatCannotBeDecodedIsToldAndNotSavedOver)
{
    // A lone high surrogate in UTF-16.
    static constexpr char16_t kUtf16[] = u"<root><handelse><namn>a\xD800z</namn></handelse></root>";
    auto dokument = [](const char* kodning, const QByteArray& titel) {
        return "<?xml version='1.0' encoding='" + QByteArray(kodning) + "'?><root><handelse><namn>" + titel
            + "</namn></handelse></root>";
    };
    const struct {
        const char* namn;
        QByteArray bytes;
        QString titel; // empty: refused or opened without its file
    } fall[] = {
        { "UTF-16LE", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(kUtf16), sizeof kUtf16 - 2),
            {} },
        // 0xBF is no character of ISO-8859-8, 0xD2 none of windows-1253.
        { "ISO-8859-8", dokument("ISO-8859-8", "\xF9\xBF"), {} },
        { "windows-1253", dokument("windows-1253", "\xC1\xD2"), {} },
        // 0x81 is no character of windows-1250.
        { "windows-1250", dokument("windows-1250", "a\x81z"), {} },
        // Ư and a combining tilde: libxml2 reads them as the one letter Ữ.
        { "windows-1258", dokument("windows-1258", "\xDD\xDE"), QStringLiteral("\u1EEE") },
        // Shin and shin dot: libxml2 reads them as the one letter U+FB2A.
        { "windows-1255", dokument("windows-1255", "\xF9\xD1"), QStringLiteral("\uFB2A") },
        { "KOI8-R", dokument("KOI8-R", "\xF0\xD2\xC9"), QStringLiteral("\u041F\u0440\u0438") },
        { "unknown name", dokument("x-no-such-code", "a"), {} },
        { "empty name", dokument("", "\xBF\xE0"), {} },
        { "unclosed quote",
            QByteArray("<?xml version='1.0' encoding='x-cyr standalone='no'?><root><handelse><namn>"
                       "\xBF\xE0</namn></handelse></root>"),
            {} },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        const QString fil = Sokvag("odd.qorh");
        LasResultat resultat {};
        const auto las = Oppna(fil, f.bytes, &resultat);
        if (!f.titel.isEmpty()) {
            ASSERT_EQ(las->Handelserna.size(), 1);
            EXPECT_EQ(resultat, LasResultat::Ok);
            EXPECT_EQ(script.messages(), QStringList());
            EXPECT_EQ(las->Handelserna[0]->namn, f.titel);
            continue;
        }
        EXPECT_FALSE(script.messages().isEmpty());
        EXPECT_TRUE(las->dokumentfil.isEmpty());
        if (resultat == LasResultat::Misslyckades)
            continue;
        EXPECT_EQ(resultat, LasResultat::Lagad);
        // Save asks for a name; cancelled, the file stays as it was.
        las->andrad = true;
        EXPECT_FALSE(mFileSave(*las));
        EXPECT_EQ(script.shown.last().kind, ScriptedUserInteraction::Step::Kind::SaveFile);
        EXPECT_EQ(LasFil(fil), f.bytes);
    }
}

// A save goes through the program's own temporary name; what an earlier save that
// a crash cut short left beside the file goes with the next save once it has
// lain untouched for ten minutes, and nothing else: not a user's copies, not the
// temporary file of a save in progress in another copy of the program.
TEST_F(DokumentFil, ASaveClearsTheTemporaryFilesACrashLeft)
{
    const QString fil = Sokvag("doc.qorh");
    const QStringList behallna = { ".doc.qorh.elvor-tmp-Zz9Yy8", "doc.qorh.elvor-backup", "doc.qorh.elvor-a1B2c3" };
    // Left by saves of any name in the folder.
    const QStringList kvarlamnade
        = { ".doc.qorh.elvor-tmp-a1B2c3", ".other.qorh.elvor-tmp-a1B2c3", ".DOC.qorh.elvor-tmp-a1B2c3" };
    for (const QString& namn : behallna + kvarlamnade)
        ASSERT_TRUE(SkrivFil(mapp.filePath(namn), "half"));
    Clock::setNowForTests(QDateTime::currentDateTime().addSecs(11 * 60));
    // Written a moment ago, by that clock, by another copy's save that has not finished.
    QFile pagaende(mapp.filePath(".doc.qorh.elvor-tmp-Zz9Yy8"));
    ASSERT_TRUE(pagaende.open(QIODevice::ReadWrite));
    ASSERT_TRUE(pagaende.setFileTime(Clock::now(), QFileDevice::FileModificationTime));
    pagaende.close();
    ASSERT_TRUE(SaveDocumentTo(*dok, fil, Replacing::Confirmed));
    Clock::setNowForTests(std::nullopt);
    QStringList vantade = behallna + QStringList { "doc.qorh" };
    vantade.sort();
    EXPECT_EQ(QDir(mapp.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), vantade);
}

// A full disk is named as such, and the file that was there stays whole.
TEST_F(DokumentFil, AFullDiskIsNamedAndTheOldFileStays)
{
    const QString disk = Sokvag("small disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    const QByteArray monterad = QFile::encodeName(disk);
    if (::mount("tmpfs", monterad.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const std::unique_ptr<const char, void (*)(const char*)> avmontera(
        monterad.constData(), [](const char* m) { ::umount2(m, MNT_DETACH); });
    const QString fil = disk + QStringLiteral("/doc.qorh");
    ASSERT_TRUE(SaveDocumentTo(*dok, fil, Replacing::Confirmed));
    const QByteArray fore = LasFil(fil);

    auto stort = GenerateAnalys(40);
    ASSERT_GT(DokToXMLText(*stort).size(), 64 * 1024);
    EXPECT_FALSE(SaveDocumentTo(*stort, fil, Replacing::Confirmed));
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains(QStringLiteral("No space left on device")))
        << script.messages()[0].toStdString();
    EXPECT_TRUE(stort->dokumentfil.isEmpty());
    EXPECT_EQ(LasFil(fil), fore);
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList { "doc.qorh" });
}

// A document with a second name is written in place after a backup of its
// content. Where the write fails and putting the old content back fails too, the
// message says where the backup lies, and the backup holds that old content.
TEST_F(DokumentFil, AFailedRestoreNamesTheBackupThatHoldsTheOldContent)
{
    const QString fil = Sokvag("linked.qorh");
    const QByteArray gammal("<the old analysis/>");
    ASSERT_TRUE(SkrivFil(fil, gammal));
    ASSERT_EQ(::link(QFile::encodeName(fil).constData(), QFile::encodeName(Sokvag("second.qorh")).constData()), 0);
    // The backup's copy is the first write; the document's and the restore's fail.
    int skrivningar = 0;
    SetSystemCallHookForTests(
        [&](SystemCall anrop) { return anrop == SystemCall::Write && ++skrivningar > 1 ? EIO : 0; });
    const bool skrivet = SaveDocumentTo(*dok, fil, Replacing::Confirmed);
    SetSystemCallHookForTests({});
    EXPECT_FALSE(skrivet);
    ASSERT_EQ(script.messages().size(), 1);
    const QString meddelande = script.messages()[0];
    const QStringList kopior
        = QDir(QFileInfo(fil).path()).entryList({ "*.elvor-backup-*" }, QDir::Files | QDir::Hidden);
    ASSERT_EQ(kopior.size(), 1) << meddelande.toStdString();
    const QString kopia = QDir(QFileInfo(fil).path()).filePath(kopior.first());
    EXPECT_EQ(LasFil(kopia), gammal);
    EXPECT_TRUE(meddelande.startsWith(
        "The document could not be saved to \"" + QDir::toNativeSeparators(fil) + "\": " + std::strerror(EIO)))
        << meddelande.toStdString();
    EXPECT_TRUE(meddelande.endsWith("The file's old content is kept in \"" + QDir::toNativeSeparators(kopia) + "\"."))
        << meddelande.toStdString();
}
