// Hand-made documents read by the program as File > Open reads them and by
// libxml2: where the program opens a document with its file, every text it takes
// is libxml2's, exactly, and what it writes reads back as the same analysis;
// where it cannot read a document exactly, it refuses it or opens it without its
// file and says so.
#include "FileformatHjalp.h"
#include "Libxml2Jamforelse.h"
#include "ReadingShown.h"
#include "fileformat/AttributeLimit.h"
#include "fileformat/DokumentFil.h"
#include "model/Handelse.h"
#include "model/Orsak.h"
#include "platform/Value.h"
#include "text/DynStrings.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <libxml/xmlmemory.h>
#include <optional>

namespace
{

QByteArray Kodad(QStringEncoder::Encoding kodning, const QString& text)
{
    QStringEncoder kodare(kodning);
    return kodare.encode(text);
}

QByteArray Upprepad(const char* utf8, int ganger)
{
    return QByteArray(utf8).repeated(ganger);
}

struct Fall {
    const char* namn;
    QByteArray bytes;
    // The first event's title where the document must open exactly; none where
    // the program may also refuse it or open it without its file.
    std::optional<QString> titel = std::nullopt;
};

QByteArray Rot(const QByteArray& namn)
{
    return "<root><handelse><namn>" + namn + "</namn></handelse></root>";
}

QByteArray EnHandelse(const QByteArray& namn)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + Rot(namn);
}

QByteArray Indragen(const QByteArray& innanHandelsen)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n\t" + innanHandelsen
        + "<preferences>\n\t\t<DokumentParametrar count=\"-1\">\n\t\t</DokumentParametrar>\n\t</preferences>\n"
          "\t<handelse idnr=\"H1\">\n\t\t<namn>t</namn>\n\t\t<beskrivning>\n\t\t</beskrivning>\n"
          "\t\t<kolumner count=\"2\">\n\t\t\t<kolumnnamn>a</kolumnnamn>\n\t\t\t<kolumndata>b</kolumndata>\n"
          "\t\t</kolumner>\n\t</handelse>\n</root>\n";
}

QList<Fall> Dokumenten()
{
    const QString kyrillisk = QString(QStringLiteral("Отказ насоса ")).repeated(51).left(660);
    const QString japansk = QString(QStringLiteral("ポンプの故障で圧力が下がった")).repeated(400).left(5000);
    // "Привет мир" in ISO-8859-5.
    const QByteArray rysk = Rot("\xbf\xe0\xd8\xd2\xd5\xe2 \xdc\xd8\xe0");
    return {
        { "white space as references",
            "<root><handelse><namn>&#32;&#32;&#32;</namn>"
            "<beskrivning>&#10;&#10;</beskrivning></handelse></root>",
            QStringLiteral("   ") },
        { "white space as it stands", EnHandelse("   "), QStringLiteral("   ") },
        { "a blank between CDATA sections", EnHandelse("<![CDATA[a]]> <![CDATA[b]]>"), QStringLiteral("a b") },
        { "blanks before a CDATA section", EnHandelse("  <![CDATA[a]]>"), QStringLiteral("  a") },
        { "a blank after a comment", EnHandelse("a<!--c--> ") },
        { "a blank beside a child element", EnHandelse(" <b/>x ") },
        // A comment, processing instruction or element inside a value is no part of
        // it: Save would drop it.
        { "a blank between a child element and a comment", EnHandelse("<b/> <!--c--> x") },
        { "a blank between a child element and an instruction", EnHandelse("x <?p?> <b/>") },
        { "U+FEFF as a reference", EnHandelse("&#xFEFF;x"), QStringLiteral("\uFEFFx") },
        { "U+FEFF as it stands after the mark", "\xEF\xBB\xBF" + EnHandelse("\xEF\xBB\xBF\xEF\xBB\xBFx"),
            QStringLiteral("\uFEFF\uFEFFx") },
        { "indentation", Indragen(""), QStringLiteral("t") },
        { "indentation beside a comment", Indragen("<!-- a comment -->\n\t") },
        { "line ends and tabs in an attribute",
            "<root><handelse idnr=\"a&#13;&#10;b\r\nc\rd\ne\tf\"><namn>t</namn></handelse></root>",
            QStringLiteral("t") },
        { "UTF-16LE without a mark, Cyrillic",
            Kodad(QStringEncoder::Utf16LE,
                "<?xml version=\"1.0\" encoding=\"UTF-16\"?><root><handelse><namn>" + kyrillisk
                    + "</namn></handelse></root>") },
        { "UTF-16BE without a mark, Japanese",
            Kodad(QStringEncoder::Utf16BE,
                "<?xml version=\"1.0\" encoding=\"UTF-16\"?><root><handelse><beskrivning>" + japansk
                    + "</beskrivning></handelse></root>") },
        { "a comment before the declaration", "<!-- c --><?xml version=\"1.0\" encoding=\"ISO-8859-5\"?>" + rysk },
        { "ENCODING in capitals", "<?xml version=\"1.0\" ENCODING=\"ISO-8859-5\"?>" + rysk },
        { "<?XML in capitals", "<?XML version=\"1.0\" encoding=\"ISO-8859-5\"?>" + rysk },
        { "a UTF-8 mark before ISO-8859-5", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-5\"?>" + rysk },
        { "two encodings", "<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"ISO-8859-5\"?>" + rysk },
        { "a stylesheet naming an encoding", "<?xml-stylesheet encoding=\"ISO-8859-5\"?>" + rysk },
        { "EBCDIC, by its declaration",
            "\x4C\x6F\xA7\x94\x93\x40\xA5\x85\x99\xA2\x89\x96\x95\x7E\x7F\xF1\x4B\xF0\x7F\x40\x85\x95\x83\x96"
            "\x84\x89\x95\x87\x7E\x7F\xC9\xC2\xD4\xF0\xF3\xF7\x7F\x6F\x6E\x4C\x99\x96\x96\xA3\x6E\x4C\x88\x81"
            "\x95\x84\x85\x93\xA2\x85\x6E\x4C\x95\x81\x94\x95\x6E\xD7\xA4\x94\x97\x4C\x61\x95\x81\x94\x95\x6E"
            "\x4C\x61\x88\x81\x95\x84\x85\x93\xA2\x85\x6E\x4C\x61\x99\x96\x96\xA3\x6E",
            QStringLiteral("Pump") },
        { "a raw U+0001", EnHandelse("a\x01z") },
        { "US-ASCII with bytes above 127", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>" + Rot("caf\xe9") },
        { "a long text", EnHandelse(Upprepad("lång text ", 5000)) },
        { "an internal entity", "<!DOCTYPE root [<!ENTITY foo \"bar\">]>" + Rot("a&foo;b") },
        { "an entity of an external DTD", "<!DOCTYPE root SYSTEM \"x.dtd\">" + Rot("a&nbsp;b") },
        // Line ends as XML reads them: a raw CR LF or CR is one line feed, whatever follows it.
        { "a raw CR before a line feed reference", EnHandelse("a\r&#10;b"), QStringLiteral("a\n\nb") },
        { "a raw CR before a line feed in CDATA", EnHandelse("a\r<![CDATA[\n]]>b"), QStringLiteral("a\n\nb") },
        { "a raw CR before a comment", EnHandelse("a\r<!--c-->\nb") },
        { "a raw CR alone", EnHandelse("a\rb"), QStringLiteral("a\nb") },
        { "a raw CR LF", EnHandelse("a\r\nb"), QStringLiteral("a\nb") },
        { "a CR as a reference", EnHandelse("a&#13;b&#13;&#10;c"), QStringLiteral("a\rb\r\nc") },
        // An element's fields carry no order: each is read and saved.
        { "fields in another order",
            "<root><handelse idnr='H3'><xpos>4</xpos><namn>E</namn></handelse><orsak idnr='H3-O1'><parentID>H3"
            "</parentID><namn>C1</namn></orsak><fritext idnr='H3-T1'><h>40</h><w>90</w><fastvidd>False</fastvidd>"
            "</fritext></root>",
            QStringLiteral("E") },
        { "a declared attribute type",
            "<!DOCTYPE root [<!ATTLIST handelse idnr ID #IMPLIED>]><root><handelse idnr=\" H1  x \"/></root>" },
    };
}

// The bytes libxml2 asks for while one lives: what a reading costs it, whatever
// it frees again.
class Libxml2Minne
{
public:
    Libxml2Minne()
    {
        xmlMemGet(&m_free, &m_malloc, &m_realloc, &m_strdup);
        s_bytes = 0;
        s_largest = 0;
        xmlMemSetup(std::free, Malloc, Realloc, Strdup);
    }
    ~Libxml2Minne() { xmlMemSetup(m_free, m_malloc, m_realloc, m_strdup); }
    Libxml2Minne(const Libxml2Minne&) = delete;
    Libxml2Minne& operator=(const Libxml2Minne&) = delete;

    static std::size_t Bytes() { return s_bytes; }
    static std::size_t Largest() { return s_largest; } // of the blocks asked for

private:
    static void Count(std::size_t n)
    {
        s_bytes += n;
        s_largest = std::max(s_largest, n);
    }
    static void* Malloc(std::size_t n)
    {
        Count(n);
        return std::malloc(n);
    }
    static void* Realloc(void* p, std::size_t n)
    {
        Count(n);
        return std::realloc(p, n);
    }
    static char* Strdup(const char* text)
    {
        const std::size_t n = std::strlen(text) + 1;
        Count(n);
        return static_cast<char*>(std::memcpy(std::malloc(n), text, n));
    }

    static inline std::size_t s_bytes = 0;
    static inline std::size_t s_largest = 0;
    xmlFreeFunc m_free = nullptr;
    xmlMallocFunc m_malloc = nullptr;
    xmlReallocFunc m_realloc = nullptr;
    xmlStrdupFunc m_strdup = nullptr;
};

class LikaSomLibxml2 : public MedDialoger
{
protected:
    // Opens the bytes as File > Open does; the messages of earlier steps cleared.
    std::unique_ptr<Dokument> Oppna(const QByteArray& bytes, LasResultat* resultat)
    {
        const QString fil = mapp.filePath(QStringLiteral("dokument.qorh"));
        QFile ut(fil);
        EXPECT_TRUE(ut.open(QIODevice::WriteOnly | QIODevice::Truncate) && ut.write(bytes) == bytes.size());
        ut.close();
        script.clearShown();
        auto dok = NyttDokument();
        *resultat = Shown(ReadFile(*dok, fil));
        return dok;
    }

    QTemporaryDir mapp;
};

} // namespace

TEST_F(LikaSomLibxml2, EachDocumentReadsAsLibxml2ReadsItOrOpensWithoutItsFile)
{
    for (const Fall& fall : Dokumenten()) {
        SCOPED_TRACE(fall.namn);
        const QString fil = mapp.filePath(QStringLiteral("dokument.qorh"));
        {
            QFile ut(fil);
            ASSERT_TRUE(ut.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(ut.write(fall.bytes), fall.bytes.size());
        }
        script.shown.clear();
        const auto dok = NyttDokument();
        const LasResultat resultat = Shown(ReadFile(*dok, fil));
        if (OppnadMedSinFil(*dok)) {
            const Libxml2Jamforelse libxml2 = JamforMedLibxml2(fall.bytes, *dok);
            EXPECT_EQ(resultat, LasResultat::Ok);
            EXPECT_TRUE(libxml2.valformad);
            EXPECT_TRUE(libxml2.skillnad.isEmpty()) << libxml2.skillnad.toStdString();
            EXPECT_EQ(JamforRundtur(*dok).toStdString(), "");
        } else {
            EXPECT_FALSE(fall.titel) << "opened without its file";
            EXPECT_FALSE(script.messages().isEmpty()) << "without its file, and not a word";
        }
        if (fall.titel) {
            EXPECT_EQ(script.messages(), QStringList()) << "read exactly, without a notice";
            ASSERT_EQ(dok->Handelserna.size(), 1);
            EXPECT_EQ(dok->Handelserna[0]->namn, *fall.titel);
        }
    }
}

// The oracle compares an element's fields without their order, but each with one
// field of what a Save writes: a field twice is not in it twice. The lists of the
// preferences keep their order.
TEST_F(LikaSomLibxml2, TheOracleTakesAnElementsFieldsInAnyOrderEachOnce)
{
    const struct {
        QByteArray bytes;
        const char* difference; // the start of the difference found; empty for none
    } cases[] = {
        { "<root><handelse><xpos>1</xpos><namn>a</namn></handelse><orsak><parentID/><namn>b</namn></orsak></root>",
            "" },
        { "<root><handelse><namn>a</namn><xpos>1</xpos><namn>a</namn></handelse></root>", "/root/handelse/namn:" },
        { "<root><preferences><HKolumnNamn count='0'><namn>a</namn></HKolumnNamn><AKolumnRitas count='-1'/>"
          "</preferences></root>",
            "/root/preferences/AKolumnRitas:" },
    };
    for (const auto& f : cases) {
        SCOPED_TRACE(f.bytes.constData());
        LasResultat outcome {};
        const auto dok = Oppna(f.bytes, &outcome);
        const Libxml2Jamforelse libxml2 = JamforMedLibxml2(f.bytes, *dok);
        EXPECT_TRUE(libxml2.valformad);
        EXPECT_EQ(libxml2.skillnad.left(int(std::strlen(f.difference))).toStdString(), f.difference);
        EXPECT_EQ(libxml2.skillnad.isEmpty(), *f.difference == 0) << libxml2.skillnad.toStdString();
    }
}

// Texts typed as white space alone, or starting with U+FEFF, are saved and read
// back as they were, and libxml2 reads the saved file the same.
TEST_F(LikaSomLibxml2, WhiteSpaceAndALeadingMarkAreSavedAndReadBack)
{
    const auto dok = NyttDokument();
    auto handelse = Handelse::Create(QStringLiteral("   "));
    handelse->beskrivning = QStringLiteral("\n\n");
    handelse->DefineKolumner(dok->HKolumnNamn);
    handelse->Kolumner.setValue(dok->HKolumnNamn.value(3), Value(QStringLiteral(" ")));
    auto orsak = Orsak::Create(QStringLiteral("\uFEFFx"), handelse);
    orsak->beskrivning = QStringLiteral("\t");
    handelse->AddOrsak(orsak);
    dok->Handelserna.append(handelse);
    const QString fil = mapp.filePath(QStringLiteral("sparad.qorh"));
    ASSERT_EQ(WriteToFile(*dok, fil, Replacing::Confirmed), WriteOutcome::Written);

    const auto last = NyttDokument();
    ASSERT_EQ(Shown(ReadFile(*last, fil)), LasResultat::Ok);
    EXPECT_EQ(script.messages(), QStringList());
    ASSERT_EQ(last->Handelserna.size(), 1);
    const auto& h = *last->Handelserna[0];
    EXPECT_EQ(h.namn, "   ");
    EXPECT_EQ(h.beskrivning, "\n\n");
    EXPECT_EQ(h.Kolumner.value(dok->HKolumnNamn.value(3)).toText(), " ");
    ASSERT_EQ(h.Orsaker.size(), 1);
    EXPECT_EQ(h.Orsaker[0]->namn, QStringLiteral("\uFEFFx"));
    EXPECT_EQ(h.Orsaker[0]->beskrivning, "\t");

    QFile sparad(fil);
    ASSERT_TRUE(sparad.open(QIODevice::ReadOnly));
    const QByteArray bytes = sparad.readAll();
    const Libxml2Jamforelse libxml2 = JamforMedLibxml2(bytes, *last);
    EXPECT_TRUE(libxml2.valformad);
    EXPECT_EQ(libxml2.skillnad, QString());
}

// Column keys that differ only by a raw CR against a line feed are one column, as
// XML reads them; a CR the user typed is saved so that it reads back as a CR.
TEST_F(LikaSomLibxml2, CarriageReturnsReadAndSaveAsXmlReadsThem)
{
    const QString fil = mapp.filePath(QStringLiteral("cr.qorh"));
    {
        QFile ut(fil);
        ASSERT_TRUE(ut.open(QIODevice::WriteOnly));
        ut.write("<root><handelse><namn>a&#13;b</namn><kolumner count='4'><kolumnnamn>x\ry</kolumnnamn>"
                 "<kolumndata>1</kolumndata><kolumnnamn>x\ny</kolumnnamn><kolumndata>2</kolumndata>"
                 "</kolumner></handelse></root>");
    }
    // The second column replaces the first: Save would lose its value, so the
    // document opens without its file.
    const auto dok = NyttDokument();
    ASSERT_EQ(Shown(ReadFile(*dok, fil)), LasResultat::Lagad);
    ASSERT_EQ(dok->Handelserna.size(), 1);
    const auto& h = *dok->Handelserna[0];
    EXPECT_EQ(h.namn, QStringLiteral("a\rb"));
    EXPECT_EQ(h.Kolumner.value(QStringLiteral("x\ny")).toText(), QStringLiteral("2"));
    EXPECT_FALSE(h.Kolumner.hasKey(QStringLiteral("x\ry")));

    ASSERT_EQ(WriteToFile(*dok, fil, Replacing::Confirmed), WriteOutcome::Written);
    const auto igen = NyttDokument();
    ASSERT_EQ(Shown(ReadFile(*igen, fil)), LasResultat::Ok);
    EXPECT_EQ(igen->Handelserna[0]->namn, QStringLiteral("a\rb"));
    EXPECT_EQ(JamforRundtur(*igen).toStdString(), "");
}

// An entity's content is read once, not once per reference: the 400 KB document
// whose title refers 100,000 times to an entity of 100,000 letters costs libxml2
// a few megabytes (parsed at each reference it would cost ten gigabytes), and
// every reference stands in the title as it is written, as the notice says.
TEST_F(LikaSomLibxml2, AnEntityIsReadOnceAndEachReferenceStandsAsWritten)
{
    const QByteArray text = "<!DOCTYPE root [<!ENTITY e \"" + QByteArray(100'000, 'x') + "\">]><root><handelse><namn>"
        + QByteArray("&e;").repeated(100'000) + "</namn></handelse></root>";
    LasResultat resultat {};
    const Libxml2Minne minne;
    const auto dok = Oppna(text, &resultat);
    EXPECT_LT(Libxml2Minne::Bytes(), std::size_t(100) << 20);
    EXPECT_EQ(resultat, LasResultat::Lagad);
    EXPECT_TRUE(dok->dokumentfil.isEmpty());
    EXPECT_EQ(script.messages(), QStringList({ DynStrings::strErrorEntitet() }));
    ASSERT_EQ(dok->Handelserna.size(), 1);
    EXPECT_EQ(dok->Handelserna[0]->namn, QStringLiteral("&e;").repeated(100'000));
}

// Only the reading's own events reach the analysis: libxml2's check of an
// entity's content adds neither its text nor its elements.
TEST_F(LikaSomLibxml2, AnEntitysContentIsNotReadIntoTheAnalysis)
{
    const struct {
        const char* namn;
        QByteArray bytes;
        QString titel;
    } fall[] = {
        { "text", "<!DOCTYPE root [<!ENTITY foo \"bar\">]>" + Rot("a&foo;b"), QStringLiteral("a&foo;b") },
        { "markup",
            "<!DOCTYPE root [<!ENTITY m \"<handelse><namn>inner</namn></handelse>\">]><root>&m;<handelse><namn>a"
            "</namn></handelse>&m;</root>",
            QStringLiteral("a") },
        { "an entity within an entity",
            "<!DOCTYPE root [<!ENTITY a \"x&b;y\"><!ENTITY b \"<namn>z</namn>\">]>" + Rot("1&a;2&a;3"),
            QStringLiteral("1&a;2&a;3") },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        LasResultat resultat {};
        const auto dok = Oppna(f.bytes, &resultat);
        EXPECT_EQ(resultat, LasResultat::Lagad);
        EXPECT_TRUE(script.messages().contains(DynStrings::strErrorEntitet()));
        ASSERT_EQ(dok->Handelserna.size(), 1);
        EXPECT_EQ(dok->Handelserna[0]->namn, f.titel);
    }
}

// An element of more attributes than a document of the program's holds is refused
// before libxml2 reads a byte of it (it would check each attribute against every
// earlier one); one at the limit opens, without its file, as any unknown
// attribute does.
TEST_F(LikaSomLibxml2, AnElementOfTooManyAttributesIsRefusedUnread)
{
    const auto attribut = [](int antal) {
        QByteArray text;
        for (int i = 0; i < antal; ++i)
            text += " a" + QByteArray::number(i) + "=''";
        return text;
    };
    for (const int antal : { 1'000'000, kMostAttributes + 1 }) {
        SCOPED_TRACE(antal);
        LasResultat resultat {};
        const Libxml2Minne minne;
        const auto dok = Oppna("<root><handelse" + attribut(antal) + "/></root>", &resultat);
        EXPECT_EQ(Libxml2Minne::Bytes(), 0u);
        EXPECT_EQ(resultat, LasResultat::Misslyckades);
        EXPECT_EQ(script.messages(), QStringList({ DynStrings::strErrorManyAttributes().arg(kMostAttributes) }));
        EXPECT_TRUE(dok->Handelserna.isEmpty());
    }
    // Quoted values, comments and CDATA sections hold no attributes.
    const QByteArray inuti = "<root><handelse idnr='" + QByteArray("a=").repeated(500) + "'><namn><!-- "
        + QByteArray("b='' ").repeated(500) + " --><![CDATA[" + attribut(500) + "]]></namn></handelse></root>";
    for (const QByteArray& bytes : { QByteArray("<root><handelse" + attribut(kMostAttributes) + "/></root>"), inuti }) {
        LasResultat resultat {};
        const auto dok = Oppna(bytes, &resultat);
        EXPECT_EQ(resultat, LasResultat::Lagad);
        EXPECT_EQ(dok->Handelserna.size(), 1);
    }
}

// libxml2 reads start tags from more than the file's bytes, and the limit holds on
// each: on the file as libxml2 decodes it, here ISO-2022-JP whose first value
// holds a character written with a quote byte, so that in the bytes every later
// attribute seems quoted, and UTF-7 whose markup is all in base64; on an entity's
// replacement text, whose "=" are written as references; and on the defaults
// declared for an element, which libxml2 adds to each of its start tags. Also where
// the file's bytes seem to hold other markup: after an end tag that a "<" cuts
// short, at a "<" within the DOCTYPE's subset, past a comment that a character XML
// forbids ends, and in the cleaning retry's text, where a forbidden character it
// drops no longer hides the end of a comment. One over the limit is refused,
// as are a hundred thousand; at the limit each opens but the broken ones.
TEST_F(LikaSomLibxml2, TooManyAttributesAreRefusedInWhateverLibxml2Reads)
{
    const auto attribut = [](int antal, const char* lika) {
        QByteArray text;
        for (int i = 1; i < antal; ++i)
            text += " a" + QByteArray::number(i) + lika + "'v'";
        return text;
    };
    const auto utf7 = [](const QByteArray& ascii) {
        return "+" + Kodad(QStringEncoder::Utf16BE, QString::fromLatin1(ascii)).toBase64(QByteArray::OmitTrailingEquals)
            + "-";
    };
    const auto handelse = [&](int antal) { return "<handelse a0='v'" + attribut(antal, "=") + "/>"; };
    const struct {
        const char* namn;
        std::function<QByteArray(int)> bytes;
        bool oppnas = true; // at the limit
    } fall[] = {
        { "ISO-2022-JP",
            [&](int antal) {
                return "<?xml version='1.0' encoding='ISO-2022-JP'?><root><handelse a0='\x1b$B!'\x1b(B'"
                    + attribut(antal, "=") + "/></root>";
            } },
        { "UTF-7",
            [&](int antal) {
                return "<?xml version='1.0' encoding='UTF-7'?>"
                    + utf7("<root><handelse a0='v'" + attribut(antal, "=") + "/></root>");
            } },
        { "EBCDIC, then UTF-7",
            [&](int antal) {
                // <?xml version="1.0" encoding="UTF-7"       ?> in EBCDIC, as its first bytes tell: libxml2 decodes
                // these 45 bytes as EBCDIC and the rest by the declaration.
                return "\x4C\x6F\xA7\x94\x93\x40\xA5\x85\x99\xA2\x89\x96\x95\x7E\x7F\xF1\x4B\xF0\x7F\x40\x85"
                       "\x95\x83\x96\x84\x89\x95\x87\x7E\x7F\xE4\xE3\xC6\x60\xF7\x7F\x40\x40\x40\x40\x40\x40"
                       "\x40\x6F\x6E"
                    + utf7("<root>" + handelse(antal) + "</root>");
            } },
        { "UTF-16 by its mark, then UTF-7",
            [&](int antal) {
                // Read by the mark whatever the declaration says, as libxml2 does here, or
                // by the declaration from the end of its name: the limit holds either way.
                return "\xFF\xFE"
                    + Kodad(QStringEncoder::Utf16LE, QStringLiteral("<?xml version='1.0' encoding='UTF-7'?>"))
                    + utf7("<root>" + handelse(antal) + "</root>");
            },
            false },
        { "an entity",
            [&](int antal) {
                return "<!DOCTYPE root [<!ENTITY e \"<handelse a0&#61;'v'" + attribut(antal, "&#61;")
                    + "/>\">]><root>&e;<handelse/></root>";
            } },
        { "declared defaults",
            [&](int antal) {
                QByteArray lista = "<!ATTLIST handelse";
                for (int i = 0; i < antal; ++i)
                    lista += " a" + QByteArray::number(i) + (i % 2 ? " CDATA 'v'" : " CDATA #FIXED 'v'");
                return "<!DOCTYPE root [" + lista + " b CDATA #IMPLIED c CDATA #REQUIRED>]><root><handelse/></root>";
            } },
        { "an end tag", [&](int antal) { return "<root><namn></x " + handelse(antal) + "</root>"; }, false },
        { "the DOCTYPE", [&](int antal) { return "<!DOCTYPE root [" + handelse(antal) + "]><root/>"; }, false },
        { "a comment", [&](int antal) { return "<root><!-- \x01 " + handelse(antal) + " --></root>"; }, false },
        { "the cleaning retry",
            [&](int antal) { return "<root>&h00<!-- -\x01-> " + handelse(antal) + " --></root>"; } },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        for (const int antal : { kMostAttributes + 1, 100'000 }) {
            LasResultat resultat {};
            const auto dok = Oppna(f.bytes(antal), &resultat);
            EXPECT_EQ(resultat, LasResultat::Misslyckades) << antal;
            EXPECT_EQ(script.messages(), QStringList({ DynStrings::strErrorManyAttributes().arg(kMostAttributes) }));
            EXPECT_TRUE(dok->Handelserna.isEmpty());
        }
        if (!f.oppnas)
            continue;
        LasResultat resultat {};
        const auto dok = Oppna(f.bytes(kMostAttributes), &resultat);
        EXPECT_EQ(resultat, LasResultat::Lagad);
        EXPECT_EQ(dok->Handelserna.size(), 1);
    }
}

// An error in the XML declaration turns libxml2's events off before the document
// starts, and libxml2 reads on without them: through the file decoded without the
// check at the document's start, here ISO-2022-JP whose first value holds a
// character written with a quote byte, and adding the defaults a DOCTYPE declares
// uncounted. Such a reading stops at its first error: libxml2 never makes room for
// the attributes of the tag, five pointers each.
TEST_F(LikaSomLibxml2, AReadingStopsAtAnErrorBeforeLibxml2sEventsBegin)
{
    const int antal = 30'000;
    QByteArray attribut;
    QByteArray forvalda;
    for (int i = 0; i < antal; ++i) {
        attribut += " a" + QByteArray::number(i) + "=''";
        forvalda += " a" + QByteArray::number(i) + " CDATA ''";
    }
    for (const QByteArray& bytes :
        { "<?xml version='1.0'encoding='ISO-2022-JP'?><root><handelse a='\x1b$B!'\x1b(B'" + attribut + "/></root>",
            "<?xml version='2.0'?><!DOCTYPE root [<!ATTLIST handelse" + forvalda + ">]><root><handelse/></root>" }) {
        const Libxml2Minne minne;
        LasResultat resultat {};
        Oppna(bytes, &resultat);
        EXPECT_LT(Libxml2Minne::Largest(), antal * 5 * sizeof(xmlChar*)) << bytes.first(40).constData();
    }
}

// A reading stopped at a fatal error in the DOCTYPE shows that error and its
// place, as libxml2 reports it first: libxml2 goes on within the declaration it
// was stopped in and reports errors of the text it no longer has.
TEST_F(LikaSomLibxml2, AReadingStoppedBeforeItsRootShowsTheErrorItStoppedAt)
{
    const struct {
        QByteArray bytes;
        QString error;
    } fall[] = {
        { "<!DOCTYPE r [<!ATTLIST r a CDATA \"<\">]><r/>",
            "Line 1, column 35: Unescaped '<' not allowed in attributes values" },
        { "<!DOCTYPE r [<!ATTLIST r a CDATA x>]><r/>", "Line 1, column 34: AttValue: \" or ' expected" },
        { "<!DOCTYPE r [<!ENTITY e\"x\">]><r/>", "Line 1, column 24: Space required after the entity name" },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.bytes.constData());
        LasResultat resultat {};
        Oppna(f.bytes, &resultat);
        EXPECT_EQ(script.messages().value(0).section(QLatin1Char('\n'), 0, 0).toStdString(), f.error.toStdString());
    }
}
