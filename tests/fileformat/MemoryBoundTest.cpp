// Reading a document holds at most eight times its file's size plus a fixed base,
// whatever it holds: a document that would take more is refused before the
// elements past the bound are made, saying why.
#include "FileformatHjalp.h"
#include "PeakMemory.h"
#include "ReadingShown.h"
#include "fileformat/DokToXML.h"
#include "fileformat/DokumentFil.h"
#include "fileformat/ReadingBudget.h"
#include "model/Fritext.h"
#include "model/Handelse.h"
#include "model/Orsak.h"
#include "text/DynStrings.h"

#include <QFile>
#include <QTemporaryDir>

namespace
{

class Minnesgrans : public MedDialoger
{
protected:
    std::size_t Las(const QByteArray& bytes, LasResultat* resultat, std::unique_ptr<Dokument>& dok)
    {
        const QString fil = mapp.filePath(QStringLiteral("flod.qorh"));
        {
            QFile ut(fil);
            EXPECT_TRUE(ut.open(QIODevice::WriteOnly | QIODevice::Truncate) && ut.write(bytes) == bytes.size());
        }
        dok = NyttDokument();
        script.clearShown();
        const PeakMemory minne;
        *resultat = Shown(ReadFile(*dok, fil));
        return minne.peak();
    }

    QTemporaryDir mapp;
};

} // namespace

// A million empty causes in 8 MB, and floods of the other elements: each is
// refused, saying why, and the reading never holds more than the bound.
TEST_F(Minnesgrans, FloodsOfEmptyElementsStayWithinEightTimesTheFileAndABase)
{
    if (!PeakMemory::available())
        GTEST_SKIP() << "counts only under AddressSanitizer";
    const struct {
        const char* namn;
        QByteArray bytes;
    } fall[] = {
        { "causes", "<root><handelse idnr='H1'/>" + QByteArray("<orsak/>").repeated(1'000'000) + "</root>" },
        { "events", "<root>" + QByteArray("<handelse/>").repeated(200'000) + "</root>" },
        { "text boxes", "<root><handelse/>" + QByteArray("<fritext/>").repeated(200'000) + "</root>" },
        { "causes in an entity's content",
            "<!DOCTYPE root [<!ENTITY e \"" + QByteArray("<orsak/>").repeated(200'000) + "\">]><root>&e;</root>" },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        LasResultat resultat {};
        std::unique_ptr<Dokument> dok;
        const std::size_t topp = Las(f.bytes, &resultat, dok);
        const auto storlek = std::size_t(f.bytes.size());
        EXPECT_LE(topp, kReadingBytesPerFileByte * storlek + kReadingBase) << double(topp) / double(storlek);
        EXPECT_EQ(resultat, LasResultat::Misslyckades);
        EXPECT_EQ(script.messages().size(), 1);
        EXPECT_TRUE(script.messages().value(0).startsWith(DynStrings::strErrorTooManyElements().section(u'%', 0, 0)));
        EXPECT_TRUE(dok->Handelserna.isEmpty());
    }
}

// What the program writes reads back within the bound, however many small
// elements it holds: the writer writes every field of each.
TEST_F(Minnesgrans, AWrittenDocumentOfManyEmptyElementsReadsBack)
{
    const auto skriven = NyttDokument();
    auto handelse = Handelse::Create(QStringLiteral("a"));
    handelse->DefineKolumner(skriven->HKolumnNamn);
    handelse->IDNRStr = QStringLiteral("H1");
    for (int i = 0; i < 20'000; ++i) {
        auto orsak = Orsak::Create(QString());
        orsak->IDNRStr = QStringLiteral("H1-O%1").arg(i + 1);
        handelse->AddOrsak(orsak);
    }
    handelse->AddFritext(Fritext::Create(QString(), handelse));
    skriven->Handelserna.append(handelse);
    LasResultat resultat {};
    std::unique_ptr<Dokument> dok;
    const QByteArray text = DokToXMLText(*skriven);
    const std::size_t topp = Las(text, &resultat, dok);
    EXPECT_NE(resultat, LasResultat::Misslyckades) << script.messages().join(u'\n').toStdString();
    ASSERT_EQ(dok->Handelserna.size(), 1);
    EXPECT_EQ(dok->Handelserna[0]->Orsaker.size(), 20'000);
    if (PeakMemory::available())
        EXPECT_LE(topp, kReadingBytesPerFileByte * std::size_t(text.size()) + kReadingBase);
}

// A document of many small events, as a hand-made file holds them, is read: the
// bound refuses only what would take more than it.
TEST_F(Minnesgrans, ManySmallEventsWithShortTextsAreRead)
{
    QByteArray text = "<root>";
    for (int i = 1; i <= 20'000; ++i)
        text += "<handelse idnr='H" + QByteArray::number(i) + "'><namn>Event " + QByteArray::number(i)
            + "</namn><beskrivning>" + QByteArray("pressure shift leak ").repeated(5) + "</beskrivning></handelse>";
    text += "</root>";
    LasResultat resultat {};
    std::unique_ptr<Dokument> dok;
    const std::size_t topp = Las(text, &resultat, dok);
    EXPECT_NE(resultat, LasResultat::Misslyckades) << script.messages().join(u'\n').toStdString();
    EXPECT_EQ(dok->Handelserna.size(), 20'000);
    if (PeakMemory::available())
        EXPECT_LE(topp, kReadingBytesPerFileByte * std::size_t(text.size()) + kReadingBase);
}
