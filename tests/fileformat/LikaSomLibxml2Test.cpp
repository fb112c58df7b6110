// Hand-made documents read by the program as File > Open reads them and by
// libxml2: where the program opens a document with its file, every text it takes
// is libxml2's, exactly, and what it writes reads back as the same analysis;
// where it cannot read a document exactly, it refuses it or opens it without its
// file and says so.
#include "FileformatHjalp.h"
#include "LasningVisad.h"
#include "Libxml2Jamforelse.h"
#include "fileformat/DokumentFil.h"
#include "model/Handelse.h"
#include "model/Orsak.h"
#include "platform/Value.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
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
        + "<preferences>\n\t\t<HKolumnNamn count=\"-1\">\n\t\t</HKolumnNamn>\n\t</preferences>\n"
          "\t<handelse idnr=\"H1\">\n\t\t<namn>t</namn>\n\t\t<kolumner count=\"2\">\n\t\t\t<k>a</k>\n"
          "\t\t\t<v>b</v>\n\t\t</kolumner>\n\t\t<beskrivning>\n\t\t</beskrivning>\n\t</handelse>\n</root>\n";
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
        { "a blank after a comment", EnHandelse("a<!--c--> "), QStringLiteral("a ") },
        { "a blank beside a child element", EnHandelse(" <b/>x "), QStringLiteral("x ") },
        // A comment or processing instruction parts the text on either side, so a
        // blank between it and a child element is indentation.
        { "a blank between a child element and a comment", EnHandelse("<b/> <!--c--> x"), QStringLiteral(" x") },
        { "a blank between a child element and an instruction", EnHandelse("x <?p?> <b/>"), QStringLiteral("x ") },
        { "U+FEFF as a reference", EnHandelse("&#xFEFF;x"), QStringLiteral("\uFEFFx") },
        { "U+FEFF as it stands after the mark", "\xEF\xBB\xBF" + EnHandelse("\xEF\xBB\xBF\xEF\xBB\xBFx"),
            QStringLiteral("\uFEFF\uFEFFx") },
        { "indentation", Indragen(""), QStringLiteral("t") },
        { "indentation beside a comment", Indragen("<!-- a comment -->\n\t"), QStringLiteral("t") },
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
        { "a raw CR before a comment", EnHandelse("a\r<!--c-->\nb"), QStringLiteral("a\n\nb") },
        { "a raw CR alone", EnHandelse("a\rb"), QStringLiteral("a\nb") },
        { "a raw CR LF", EnHandelse("a\r\nb"), QStringLiteral("a\nb") },
        { "a CR as a reference", EnHandelse("a&#13;b&#13;&#10;c"), QStringLiteral("a\rb\r\nc") },
        { "a declared attribute type",
            "<!DOCTYPE root [<!ATTLIST handelse idnr ID #IMPLIED>]><root><handelse idnr=\" H1  x \"/></root>" },
    };
}

class LikaSomLibxml2 : public MedDialoger
{
protected:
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
        const Libxml2Jamforelse libxml2 = JamforMedLibxml2(fall.bytes);
        if (OppnadMedSinFil(*dok)) {
            EXPECT_EQ(resultat, LasResultat::Ok);
            EXPECT_TRUE(libxml2.valformad);
            EXPECT_TRUE(libxml2.skillnad.isEmpty()) << libxml2.skillnad.toStdString();
            EXPECT_EQ(JamforRundtur(*dok).toStdString(), "");
        } else {
            EXPECT_FALSE(fall.titel) << "opened without its file";
            EXPECT_FALSE(script.messages().isEmpty()) << "without its file, and not a word";
        }
        if (fall.titel) {
            EXPECT_TRUE(libxml2.valformad);
            EXPECT_EQ(script.messages(), QStringList()) << "read exactly, without a notice";
            ASSERT_EQ(dok->Handelserna.size(), 1);
            EXPECT_EQ(dok->Handelserna[0]->namn, *fall.titel);
        }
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
    ASSERT_EQ(WriteToFile(*dok, fil), WriteOutcome::Written);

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
    const Libxml2Jamforelse libxml2 = JamforMedLibxml2(bytes);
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
        ut.write("<root><handelse><namn>a&#13;b</namn><kolumner count='4'><k>x\ry</k><v>1</v><k>x\ny</k><v>2</v>"
                 "</kolumner></handelse></root>");
    }
    const auto dok = NyttDokument();
    ASSERT_EQ(Shown(ReadFile(*dok, fil)), LasResultat::Ok);
    ASSERT_EQ(dok->Handelserna.size(), 1);
    const auto& h = *dok->Handelserna[0];
    EXPECT_EQ(h.namn, QStringLiteral("a\rb"));
    EXPECT_EQ(h.Kolumner.value(QStringLiteral("x\ny")).toText(), QStringLiteral("2"));
    EXPECT_FALSE(h.Kolumner.hasKey(QStringLiteral("x\ry")));

    ASSERT_EQ(WriteToFile(*dok, fil), WriteOutcome::Written);
    const auto igen = NyttDokument();
    ASSERT_EQ(Shown(ReadFile(*igen, fil)), LasResultat::Ok);
    EXPECT_EQ(igen->Handelserna[0]->namn, QStringLiteral("a\rb"));
    EXPECT_EQ(JamforRundtur(*igen).toStdString(), "");
}
