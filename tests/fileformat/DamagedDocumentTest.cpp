// Damaged documents: shown exactly as the file holds them up to the damage, every
// escaped character kept after it where the reading goes on, and told by line and
// column, with what could not be read.
#include "AnalysGenerator.h"
#include "FileformatHjalp.h"
#include "Libxml2Jamforelse.h"
#include "ReadingShown.h"
#include "fileformat/DokToXML.h"
#include "fileformat/DokumentFil.h"
#include "fileformat/Libxml2Reading.h"
#include "model/Fritext.h"
#include "model/Handelse.h"
#include "text/DynStrings.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace
{

class Skadad : public MedDialoger
{
protected:
    ReadReport Las(const QByteArray& bytes, std::unique_ptr<Dokument>& dok)
    {
        const QString fil = mapp.filePath(QStringLiteral("skadad.qorh"));
        QFile ut(fil);
        EXPECT_TRUE(ut.open(QIODevice::WriteOnly | QIODevice::Truncate) && ut.write(bytes) == bytes.size());
        ut.close();
        dok = NyttDokument();
        return ReadFile(*dok, fil);
    }

    QTemporaryDir mapp;
};

// Ten events whose names hold every escaped character, with colours ("&h…",
// written "&amp;h…") in every box.
QByteArray TioHandelser()
{
    auto dok = GenerateAnalys(10);
    for (const auto& h : dok->Handelserna) {
        h->namn = QStringLiteral("R&D <pump> \"%1\" 'x'").arg(h->IDNRStr);
        h->Fritexter[0]->namn = QStringLiteral("a&b");
    }
    return DokToXMLText(*dok);
}

// Where an event begins in a text the writer wrote, or -1.
qsizetype HandelseVid(const QByteArray& text, int nummer)
{
    return text.indexOf("<handelse idnr=\"H" + QByteArray::number(nummer) + "\"");
}

// Where two texts first differ, with what each holds from there; empty when equal.
std::string ForstaSkillnad(const QByteArray& a, const QByteArray& b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return {};
    return "at " + std::to_string(i) + ":\n" + a.mid(i, 120).toStdString() + "\n---\n" + b.mid(i, 120).toStdString();
}

// The line of a place in the text, from 1.
int RadVid(const QByteArray& text, qsizetype plats)
{
    return int(text.first(plats).count('\n')) + 1;
}

} // namespace

// The program's own document with one damage met in practice: libxml2's reading of
// the undamaged file (the oracle proves the exact opening equal to it) is what is
// shown up to the damaged event, exactly; where the reading goes on, every event
// after it too, escaped characters and colours included. The notice names the
// damage's line and column.
TEST_F(Skadad, EveryValueBeforeTheDamageAndEveryEscapedCharacterAfterItIsKept)
{
    const QByteArray original = TioHandelser();
    std::unique_ptr<Dokument> hel;
    ASSERT_EQ(Shown(Las(original, hel)), LasResultat::Ok);
    const Libxml2Jamforelse libxml2 = JamforMedLibxml2(original, *hel);
    ASSERT_TRUE(libxml2.valformad);
    ASSERT_EQ(libxml2.skillnad, QString());
    const QByteArray helSkriven = DokToXMLText(*hel);

    const qsizetype h4 = HandelseVid(original, 4);
    const qsizetype namnH4 = original.indexOf("</namn>", h4);
    const qsizetype beskrivningH4 = original.indexOf("</beskrivning>", h4);
    const struct {
        const char* namn;
        QByteArray bytes;
        int skadadHandelse; // the event the damage is in; 0 before every event
        int radAvSkadan;
        bool lasningenGarVidare = true;
    } fall[] = {
        { "a line break before the declaration", "\n" + original, 0, 2 },
        { "a Latin-1 byte in a file declared UTF-8", QByteArray(original).insert(namnH4, "\xE9"), 4,
            RadVid(original, namnH4) },
        { "a typo in one end tag", QByteArray(original).replace(namnH4, 7, "</nam>"), 4, RadVid(original, namnH4) },
        { "a raw < in a text", QByteArray(original).insert(beskrivningH4, " a < b"), 4,
            RadVid(original, beskrivningH4) },
        { "a raw & in a text", QByteArray(original).insert(beskrivningH4, " a & b"), 4,
            RadVid(original, beskrivningH4) },
        { "an undeclared &nbsp;", QByteArray(original).insert(beskrivningH4, " a&nbsp;b"), 4,
            RadVid(original, beskrivningH4) },
        { "a deleted start tag", QByteArray(original).remove(HandelseVid(original, 3), 20), 3,
            RadVid(original, original.indexOf("</handelse>", HandelseVid(original, 3))), false },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        std::unique_ptr<Dokument> dok;
        script.clearShown();
        EXPECT_EQ(Shown(Las(f.bytes, dok)), LasResultat::Lagad);
        EXPECT_TRUE(dok->dokumentfil.isEmpty());
        ASSERT_FALSE(script.messages().isEmpty());
        const QString radOchKolumn = QStringLiteral("Line %1, column ").arg(f.radAvSkadan);
        EXPECT_TRUE(script.messages()[0].startsWith(radOchKolumn)) << script.messages()[0].toStdString();

        const QByteArray skriven = DokToXMLText(*dok);
        QByteArray forvantad = helSkriven;
        // The event before names the one that follows it (childID) only where that is read.
        if (!f.lasningenGarVidare)
            forvantad.replace("\t\t<childID>H" + QByteArray::number(f.skadadHandelse) + "</childID>\n", "");
        qsizetype fore = f.skadadHandelse == 0 ? forvantad.size() : HandelseVid(forvantad, f.skadadHandelse);
        while (fore > 0 && (forvantad[fore - 1] == '\t' || forvantad[fore - 1] == '\n'))
            --fore;
        EXPECT_EQ(ForstaSkillnad(skriven.first(std::min(fore, skriven.size())), forvantad.first(fore)), "");
        if (!f.lasningenGarVidare)
            continue;
        const qsizetype efter = HandelseVid(helSkriven, f.skadadHandelse + 1);
        EXPECT_EQ(ForstaSkillnad(skriven.sliced(std::max<qsizetype>(HandelseVid(skriven, f.skadadHandelse + 1), 0)),
                      helSkriven.sliced(efter)),
            "");
        ASSERT_EQ(dok->Handelserna.size(), 10);
        EXPECT_EQ(dok->Handelserna[9]->namn, QStringLiteral("R&D <pump> \"H10\" 'x'"));
        EXPECT_EQ(dok->Handelserna[9]->Fritexter[0]->namn, QStringLiteral("a&b"));
    }
}

// A damage the parser cannot read past says what it left: one deleted start tag
// in event 3 of 10 leaves events 4 to 10 unread, and the notice counts them and
// names the line where the reading stopped.
TEST_F(Skadad, WhatADamageLeftUnreadIsCountedAndPlaced)
{
    const QByteArray original = TioHandelser();
    const qsizetype h3 = HandelseVid(original, 3);
    const QByteArray bytes = QByteArray(original).remove(h3, 20);
    std::unique_ptr<Dokument> dok;
    EXPECT_EQ(Shown(Las(bytes, dok)), LasResultat::Lagad);
    EXPECT_EQ(dok->Handelserna.size(), 2);
    const qsizetype slut = bytes.indexOf("</handelse>", h3);
    // Start tags; the writer writes some values as CDATA sections.
    const int element
        = int(QString::fromUtf8(bytes.sliced(slut)).count(QRegularExpression(QStringLiteral("<[a-zA-Z]"))));
    EXPECT_TRUE(script.messages().contains(DynStrings::strReadUnread().arg(
        QString::number(7), QString::number(element), QString::number(RadVid(bytes, slut)))))
        << script.messages().join(u'\n').toStdString();
}

// libxml2 takes a NUL character for the end of the text, without a word after the
// root: what follows it is told and the document opens without its file. A NUL or
// white space alone after the root loses nothing.
TEST_F(Skadad, ContentAfterANulIsToldNotDropped)
{
    const QByteArray dokument = "<root>\n<handelse idnr=\"H1\"><namn>a</namn></handelse>\n</root>\n";
    std::unique_ptr<Dokument> dok;
    EXPECT_EQ(Shown(Las(dokument + QByteArray("\0\n<handelse idnr=\"H2\"/>\n", 24), dok)), LasResultat::Lagad);
    EXPECT_EQ(script.messages(), QStringList({ DynStrings::strReadAfterNul().arg(u"4", u"1", u"1") }));
    EXPECT_EQ(dok->Handelserna.size(), 1);

    script.clearShown();
    EXPECT_EQ(Shown(Las(dokument + QByteArray("\0\n\0", 3), dok)), LasResultat::Ok);
    EXPECT_EQ(script.messages(), QStringList());
}

// The cleaning retry leaves CDATA sections and comments as they stand: their "&"
// is text, not the start of a reference.
TEST_F(Skadad, TheCleaningRetryLeavesCdataAsItStands)
{
    const QByteArray bytes = "<root><handelse><namn><![CDATA[a &amp; b & c &lt;]]></namn>"
                             "<beskrivning>&h00FF00</beskrivning></handelse></root>";
    std::unique_ptr<Dokument> dok;
    EXPECT_EQ(Shown(Las(bytes, dok)), LasResultat::Lagad);
    ASSERT_EQ(dok->Handelserna.size(), 1);
    EXPECT_EQ(dok->Handelserna[0]->namn, QStringLiteral("a &amp; b & c &lt;"));
    EXPECT_EQ(dok->Handelserna[0]->beskrivning, QStringLiteral("&h00FF00"));
}

// A UTF-16 file that declares UTF-8 is read by its mark, and told so.
TEST_F(Skadad, AMarkAndADeclarationThatDisagreeAreToldAsTheyWereRead)
{
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray bytes = utf16.encode(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><handelse><namn>Ånga</namn></handelse></root>"));
    std::unique_ptr<Dokument> dok;
    EXPECT_EQ(Shown(Las(bytes, dok)), LasResultat::Lagad);
    EXPECT_EQ(script.messages(), QStringList({ DynStrings::strErrorMarkOchDeklarationReadByMark() }));
    ASSERT_EQ(dok->Handelserna.size(), 1);
    EXPECT_EQ(dok->Handelserna[0]->namn, QStringLiteral("Ånga"));
}

// Well-formed documents past libxml2's default limits are read whole: nesting
// deeper than 256, a name longer than 50,000 characters, a CDATA section, comment
// or attribute value over 10,000,000 bytes. Elements within a value are no part
// of it (opened without the file, as ever); the events after them are all there.
// Past the program's own nesting bound, or past libxml2's limits in a document
// that declares an entity, the document is refused naming the limit.
TEST_F(Skadad, DocumentsPastLibxml2sDefaultLimitsAreReadWholeOrRefusedNamingTheLimit)
{
    const auto nastlad = [](int djup) { return QByteArray("<a>").repeated(djup) + QByteArray("</a>").repeated(djup); };
    const QByteArray stor(10'000'001, 'x');
    const QByteArray efter = "<handelse idnr=\"H2\"><namn>sist</namn></handelse></root>";
    const auto dokument = [&](const QByteArray& beskrivning, const QByteArray& fore = {}) {
        return fore + "<root><handelse idnr=\"H1\"><beskrivning>" + beskrivning + "</beskrivning></handelse>" + efter;
    };
    const struct {
        const char* namn;
        QByteArray bytes;
        LasResultat resultat;
        QString meddelande = {}; // the only message where the document is refused
    } fall[] = {
        { "nested 300 deep", dokument(nastlad(300)), LasResultat::Lagad },
        { "a long name", dokument("<" + QByteArray(50'001, 'n') + "/>"), LasResultat::Lagad },
        { "a long CDATA section", dokument("<![CDATA[" + stor + "]]>"), LasResultat::Ok },
        { "a long comment", dokument("<!--" + stor + "-->"), LasResultat::Lagad },
        { "a long attribute value", dokument("<b c=\"" + stor + "\"/>"), LasResultat::Lagad },
        { "nested past the program's bound", dokument(nastlad(kDeepestNesting + 1)), LasResultat::Misslyckades,
            DynStrings::strErrorTooDeep().arg(kDeepestNesting) },
        { "an entity declared", dokument(nastlad(300), "<!DOCTYPE root [<!ENTITY e \"x\">]>"),
            LasResultat::Misslyckades,
            DynStrings::strErrorPastLimit().arg(
                QStringLiteral("Excessive depth in document: 256 use XML_PARSE_HUGE option"), u"1", u"835") },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        std::unique_ptr<Dokument> dok;
        script.clearShown();
        EXPECT_EQ(Shown(Las(f.bytes, dok)), f.resultat);
        if (f.resultat == LasResultat::Misslyckades) {
            EXPECT_EQ(script.messages(), QStringList({ f.meddelande }));
            EXPECT_TRUE(dok->Handelserna.isEmpty());
            continue;
        }
        ASSERT_EQ(dok->Handelserna.size(), 2);
        EXPECT_EQ(dok->Handelserna[1]->namn, QStringLiteral("sist"));
    }
    std::unique_ptr<Dokument> dok;
    ASSERT_EQ(Shown(Las(dokument("<![CDATA[" + stor + "]]>"), dok)), LasResultat::Ok);
    EXPECT_EQ(dok->Handelserna[0]->beskrivning.size(), stor.size());
}

// A long open tells how far it has come, the file's bytes and then the parse,
// and stops when told to: nothing is read and nothing is said.
TEST_F(Skadad, AnOpenTellsItsProgressAndStopsWhenCancelled)
{
    const QByteArray text = DokToXMLText(*GenerateAnalys(200));
    const QString fil = mapp.filePath(QStringLiteral("lang.qorh"));
    QFile ut(fil);
    ASSERT_TRUE(ut.open(QIODevice::WriteOnly) && ut.write(text) == text.size());
    ut.close();

    qint64 forra = 0;
    int rapporter = 0;
    auto dok = NyttDokument();
    const ReadReport hel = ReadFile(*dok, fil, [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, 2 * text.size());
        EXPECT_GE(done, forra);
        forra = done;
        ++rapporter;
        return true;
    });
    EXPECT_EQ(hel.outcome, LasResultat::Ok);
    EXPECT_GT(rapporter, 2);
    EXPECT_GT(forra, text.size()); // into the parse

    for (const qint64 stopp : { qint64(1), text.size() + 1 }) {
        SCOPED_TRACE(stopp);
        dok = NyttDokument();
        const ReadReport avbruten = ReadFile(*dok, fil, [&](qint64 done, qint64) { return done < stopp; });
        EXPECT_TRUE(avbruten.cancelled);
        EXPECT_EQ(avbruten.outcome, LasResultat::Misslyckades);
        EXPECT_TRUE(avbruten.messages.isEmpty());
        EXPECT_TRUE(dok->Handelserna.isEmpty());
        EXPECT_TRUE(dok->dokumentfil.isEmpty());
    }
}
