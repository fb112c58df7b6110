// Opening and saving document files: titles, document file, changed mark, and
// the failures that must lose nothing.
#include "FileformatHjalp.h"
#include "fileformat/DokToXML.h"
#include "editing/Spara.h"
#include "fileformat/DokumentFil.h"
#include "model/Fritext.h"
#include "model/Orsak.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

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

class DokumentFil : public MedDialoger {
protected:
    QString Sokvag(const char* namn) const { return mapp.filePath(QString::fromUtf8(namn)); }

    QTemporaryDir mapp;
    std::unique_ptr<Dokument> dok = NyttDokument();
};

TEST_F(DokumentFil, OpeningAHandMadeFile)
{
    const QString fil = Sokvag("plan.rev.qorh");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ELVOR_FIXTURES "/ff_handgjord.qorh"), fil));
    dok->valtElement = Handelse::Create(QStringLiteral("old"));
    EXPECT_EQ(ReadFile(*dok, fil), LasResultat::Ok);
    EXPECT_EQ(script.messages(),
              QStringList({"The document is created with another version of the software. Compatibility issues may "
                           "occur. (Version 1.12.0 Build 40 for Windows 64-bit)"}));
    EXPECT_EQ(dok->titel, QStringLiteral("plan"));
    EXPECT_EQ(dok->dokumentfil, fil);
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
    EXPECT_EQ(QList<qint64>({t.Xpos, t.Ypos}), QList<qint64>({15, -40}));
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
    EXPECT_EQ(ReadFile(*oppnad, fil), LasResultat::Ok);
    EXPECT_EQ(oppnad->Handelserna[0]->namn, QStringLiteral("renamed"));
    EXPECT_EQ(oppnad->Handelserna[0]->Orsaker[0]->namn, QStringLiteral("cause"));
    EXPECT_EQ(oppnad->DokumentParametrar.value(QStringLiteral("utskriftsInstallning")).toText(),
              QStringLiteral("nil"));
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
    ASSERT_TRUE(WriteToFile(*dok, bra));
    dok->andrad = true;
    const QString omojlig = Sokvag("missing folder/doc.qorh");
    EXPECT_FALSE(WriteToFile(*dok, omojlig));
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages()[0].contains(QDir::toNativeSeparators(omojlig)));
    EXPECT_EQ(dok->dokumentfil, bra);
    EXPECT_EQ(dok->titel, QStringLiteral("good"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    script.saveFileNames << omojlig;
    EXPECT_FALSE(mFileSaveAs(*dok));
    EXPECT_TRUE(dok->andrad);
    EXPECT_FALSE(WriteToFile(*dok, QString()));
}

TEST_F(DokumentFil, AFileThatCannotBeReadIsNotKept)
{
    dok->Handelserna.append(Handelse::Create(QStringLiteral("kept")));
    for (const QString& fil : {Sokvag("absent.qorh"), mapp.path()}) {
        SCOPED_TRACE(fil.toStdString());
        script.clearShown();
        EXPECT_EQ(ReadFile(*dok, fil), LasResultat::Misslyckades);
        ASSERT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages()[0].contains(QDir::toNativeSeparators(fil)));
        EXPECT_TRUE(dok->dokumentfil.isEmpty());
        ASSERT_EQ(dok->Handelserna.size(), 1);
        EXPECT_EQ(dok->titel, QStringLiteral("Untitled"));
    }
    EXPECT_EQ(ReadFile(*dok, QString()), LasResultat::Misslyckades);
    EXPECT_TRUE(dok->dokumentfil.isEmpty());
}

TEST_F(DokumentFil, ADamagedFileIsNotKeptAsTheDocumentFile)
{
    const QString fil = Sokvag("broken.qorh");
    ASSERT_TRUE(SkrivFil(fil, "<root><handelse>"));
    EXPECT_EQ(ReadFile(*dok, fil), LasResultat::Misslyckades);
    EXPECT_EQ(script.messages().size(), 2);
    EXPECT_TRUE(dok->dokumentfil.isEmpty());
    EXPECT_EQ(LasFil(fil), QByteArray("<root><handelse>"));
}

TEST_F(DokumentFil, ADocumentOfTheSiblingProductClosesTheWindow)
{
    const QString fil = Sokvag("other.qorh");
    ASSERT_TRUE(SkrivFil(fil, "<root><dokumentinformation creator='ZUDUR'/><handelse/></root>"));
    EXPECT_EQ(ReadFile(*dok, fil), LasResultat::StangFonster);
    EXPECT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(dok->Handelserna.isEmpty());
}
