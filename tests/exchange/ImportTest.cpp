// The text-table import: rows and fields into events and their parts, quoting,
// the encodings and line ends, the element limit, and the window's state after
// an import.
#include "exchange/widgets/Import.h"

#include "AnalysisSetup.h"
#include "ExchangeFixtur.h"
#include "NamedPipe.h"
#include "SpreadsheetExport.h"
#include "Verktyg.h"
#include "app/widgets/App.h"
#include "exchange/Bildexport.h"
#include "exchange/Importtabell.h"
#include "exchange/SingleByteCodePages.h"
#include "exchange/Tabellavkodning.h"
#include "menubar/HMenuBar.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "text/DynStrings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <utility>

namespace
{

// One line per event: id, title and description, then its parts.
QString Beskriv(const Dokument& dok)
{
    QStringList rader;
    for (const auto& h : dok.Handelserna) {
        QString rad = h->IDNRStr + QLatin1Char(' ') + h->namn + QLatin1Char('|') + h->beskrivning;
        if (h->Avvikelsen)
            rad += QStringLiteral(" A[") + h->Avvikelsen->forvantatUtfall + QLatin1Char('/')
                + h->Avvikelsen->verkligtUtfall + QLatin1Char(']');
        if (h->Barriaren)
            rad += QStringLiteral(" B[") + h->Barriaren->namn + QLatin1Char(']');
        for (const auto& o : h->Orsaker)
            rad += QLatin1Char(' ') + o->IDNRStr + QLatin1Char('[') + o->namn + QLatin1Char('/') + o->beskrivning
                + QLatin1Char(']');
        for (const auto& t : h->Fritexter)
            rad += QStringLiteral(" T[%1@%2,%3]").arg(t->beskrivning).arg(t->Xpos).arg(t->Ypos);
        rader.append(rad);
    }
    return rader.join(QLatin1Char('\n'));
}

// Every element of the analysis.
qint64 Antal(const Dokument& dok)
{
    qint64 antal = 0;
    for (const auto& h : dok.Handelserna)
        antal += 1 + int(bool(h->Avvikelsen)) + int(bool(h->Barriaren)) + h->Orsaker.size() + h->Fritexter.size();
    return antal;
}

// The text of a table the import reads.
QString Text(const QByteArray& data)
{
    const ImportTabell tabell = ReadImportTable(data);
    EXPECT_TRUE(tabell.avkodad) << data.toHex().toStdString();
    return tabell.text;
}

// Every box of an imported analysis (whose causes have no sub-causes): its id,
// place and size, a deviation's second box too, the fields it draws, and an
// event's alignment.
QString Rutorna(const Dokument& dok)
{
    QStringList rutor;
    const auto ruta = [&rutor](const QORSObjekt& e) {
        QString flaggor;
        for (const bool ritas : e.dennaKolumnRitas)
            flaggor += ritas ? QLatin1Char('1') : QLatin1Char('0');
        rutor.append(
            QStringLiteral("%1 %2,%3 %4x%5 %6").arg(e.IDNRStr).arg(e.Xpos).arg(e.Ypos).arg(e.w).arg(e.h).arg(flaggor));
    };
    for (const auto& h : dok.Handelserna) {
        ruta(*h);
        rutor.last() += h->toppjustering ? QStringLiteral(" top") : QStringLiteral(" centre");
        for (const auto& o : h->Orsaker)
            ruta(*o);
        if (const auto& a = h->Avvikelsen) {
            ruta(*a);
            rutor.last() += QStringLiteral(" | %1,%2 %3x%4").arg(a->Xpos2).arg(a->Ypos2).arg(a->w2).arg(a->h2);
        }
        if (h->Barriaren)
            ruta(*h->Barriaren);
        for (const auto& t : h->Fritexter)
            ruta(*t);
    }
    return rutor.join(QLatin1Char('\n'));
}

struct Fall {
    const char* data;
    const char* meddelande;
    const char* resultat;
};

} // namespace

TEST(Importtabell, RowsFieldsAndParts)
{
    const Fall fall[] = {
        { "A;B", "1 rows with 2 columns will be imported. ", "H1 A|B" },
        { "A;B\n", "1 rows with 2 columns will be imported. ", "H1 A|B" },
        { "", "1 rows with 1 columns will be imported. ", "H1 |" },
        { "A;B\n\nC", "3 rows with 2 columns will be imported. ", "H1 A|B\nH2 |\nH3 C|" },
        { "A", "1 rows with 1 columns will be imported. ", "H1 A|" },
        { "A;;x", "1 rows with 3 columns will be imported. ", "H1 A| A[x/]" },
        { "A;;;y", "1 rows with 4 columns will be imported. ", "H1 A| A[/y]" },
        { "A;;;;;;;c", "1 rows with 8 columns will be imported. ", "H1 A| H1-O1[c/4]" },
        { "A;d;;;b;o1;;o3", "1 rows with 8 columns will be imported. ", "H1 A|d B[b] H1-O1[o1/2] H1-O2[o3/4]" },
        { "A\nB\n;x;y;z\nC", "4 rows with 1 columns will be imported. ", "H1 A| T[x@0,50]\nH2 B|\nH3 C|" },
        { "A\n;x\nB\n;y", "4 rows with 1 columns will be imported. ", "H1 A| T[x@0,50] T[y@0,50]\nH2 B|" },
        { "  ;x", "1 rows with 2 columns will be imported. ", "H1   |x" },
        // A quoted field holds ";" and line ends; a row counts once however many lines it spans.
        { "\"q;r\";\"s\nt\";u\nB", "2 rows with 3 columns will be imported. ", "H1 q;r|s\nt A[u/]\nH2 B|" },
        // Line ends: CR LF, lone CR and LF each end a row; an empty first row has one field.
        { "A;B\r\nC;D\r\n", "2 rows with 2 columns will be imported. ", "H1 A|B\nH2 C|D" },
        { "A\rB\r\n\nC", "4 rows with 1 columns will be imported. ", "H1 A|\nH2 B|\nH3 |\nH4 C|" },
        { "\nA;B;C", "2 rows with 1 columns will be imported. ", "H1 |\nH2 A|B A[C/]" },
        // Text boxes before any event row wait for the first event.
        { ";x\n;y\nA;B", "3 rows with 2 columns will be imported. ", "H1 A|B T[x@0,50] T[y@0,50]" },
        { ";x", "1 rows with 2 columns will be imported. ", "H1 | T[x@0,50]" },
        // UTF-8 with or without a byte-order mark.
        { "\xEF\xBB\xBF\xC3\x85sa;\xE2\x82\xAC", "1 rows with 2 columns will be imported. ", "H1 \u00C5sa|\u20AC" },
        { "\xC3\x85sa;\xF0\x9F\x98\x80", "1 rows with 2 columns will be imported. ", "H1 \u00C5sa|\U0001F600" },
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.data);
        const ImportTabell tabell = ReadImportTable(QByteArray(f.data));
        EXPECT_EQ(ImportMessage(tabell).toStdString(), f.meddelande);
        Dokument dok;
        FillDocumentDefaults(dok);
        BuildImport(dok, tabell);
        EXPECT_EQ(Beskriv(dok).toStdString(), f.resultat);
        EXPECT_EQ(tabell.element, Antal(dok));
    }
}

// Tables that spreadsheets save as "Unicode": UTF-16 or UTF-32, with a byte-order
// mark or with the first bytes showing it, read letter for letter, quoted fields
// included.
TEST(Importtabell, UnicodeTablesReadLetterForLetter)
{
    const QString tabell = QStringLiteral("\"Ventil st\u00E4ngs\";\"Tryck; h\u00F6gt\";\"sa \"\"\u03A9\"\"\"\r\n"
                                          "Pump \u00E5;\"rad\r\ntv\u00E5\";\U0001F600\r\n");
    const QString radbeskrivning = QStringLiteral("H1 Ventil st\u00E4ngs|Tryck; h\u00F6gt A[sa \"\u03A9\"/]\n"
                                                  "H2 Pump \u00E5|rad\ntv\u00E5 A[\U0001F600/]");
    auto kodad = [&](const char* kodning, bool mark) {
        QStringEncoder kodare(kodning, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return QByteArray(kodare(tabell));
    };
    const struct {
        const char* namn;
        QByteArray data;
    } fall[] = {
        { "UTF-16LE with a mark", kodad("UTF-16LE", true) },
        { "UTF-16BE with a mark", kodad("UTF-16BE", true) },
        { "UTF-16LE without a mark", kodad("UTF-16LE", false) },
        { "UTF-16BE without a mark", kodad("UTF-16BE", false) },
        { "UTF-32LE with a mark", kodad("UTF-32LE", true) },
        { "UTF-32BE without a mark", kodad("UTF-32BE", false) },
        { "UTF-8 with a mark", kodad("UTF-8", true) },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        const ImportTabell last = ReadImportTable(f.data);
        ASSERT_TRUE(last.avkodad);
        EXPECT_EQ(last.text, tabell);
        EXPECT_EQ(ImportMessage(last), "2 rows with 3 columns will be imported. ");
        Dokument dok;
        FillDocumentDefaults(dok);
        BuildImport(dok, last);
        EXPECT_EQ(Beskriv(dok), radbeskrivning);
    }
    // The zero bytes show UTF-16 though its first character is no Latin one, and
    // though most units of a table in Chinese hold none.
    EXPECT_EQ(Text(QByteArray("\x00\x4E"
                              "A\0;\0B\0",
                  8)),
        QStringLiteral("\u4E00A;B"));
    const QString chinesisk = QStringLiteral("泵故障;压力下降;预期;实际;阀门\r\n").repeated(3);
    for (const char* kodning : { "UTF-16LE", "UTF-16BE" }) {
        SCOPED_TRACE(kodning);
        const ImportTabell last = ReadImportTable(QStringEncoder(kodning)(chinesisk));
        ASSERT_TRUE(last.avkodad);
        EXPECT_EQ(last.text, chinesisk);
        EXPECT_EQ(ImportMessage(last), "3 rows with 5 columns will be imported. ");
    }
    const QString utanRadslut = QStringLiteral("\u6C34\u6CF5\u95A5\u9580\u505C\u6B62\u904B\u8F49;x");
    EXPECT_EQ(Text(QStringEncoder("UTF-16LE")(utanRadslut)), utanRadslut);
    // One character a line: each two lines' units are also four bytes with a zero
    // at one end, which read as UTF-32 are no characters ("A\n" is U+A0041).
    for (const QString& tabell :
        { QStringLiteral("A\nB\nC\n"), QStringLiteral("1\r2\r"), QStringLiteral("\u00C5\n\u00D6\n") })
        for (const char* kodning : { "UTF-16LE", "UTF-16BE" }) {
            SCOPED_TRACE(kodning);
            EXPECT_EQ(Text(QStringEncoder(kodning)(tabell)), tabell);
        }
}

// A file that is not text in an encoding the program reads is refused: nothing is
// built, and no NUL character reaches an element.
TEST(Importtabell, FilesThatAreNoTextAreRefused)
{
    static constexpr char16_t kEnsamSurrogat[] = u"A;\xD800;B";
    const QByteArray fall[] = {
        QByteArray("\xFF\xFE", 2)
            + QByteArray(reinterpret_cast<const char*>(kEnsamSurrogat), sizeof kEnsamSurrogat - 2),
        QByteArray("\xFF\xFE"
                   "A\0;\0B",
            7), // UTF-16 cut off inside a character
        // Text with a NUL character: UTF-8 with a stray zero byte, or UTF-16 of
        // another script than Latin, whose bytes do not show it.
        QByteArrayLiteral("Pump;Ventil\0st\xC3\xA4ngs;x"),
        // One zero byte in four places is no UTF-16: its line breaks and separators are no units.
        QByteArray("A;b\0c;d\n", 8),
        QByteArray("Pump;Ventil\0st\xC3\xA4ngs\0", 20),
        // UTF-16 lines followed by a line of 8-bit text, or preceded by one.
        QStringEncoder("UTF-16LE")(QStringLiteral("泵故障;压力下降\r\n阀门;x\r\n"))
            + QStringLiteral("泵故障;压力下降\r\n").toUtf8(),
        QStringEncoder("UTF-16LE")(QStringLiteral("泵故障;压力下降\n阀门;x\n")) + QByteArray("Pump;Ventil\n"),
        QStringLiteral("泵故障;阀门\r\n").toUtf8()
            + QStringEncoder("UTF-16LE")(QStringLiteral("泵故障;压力下降\r\n阀门;x\r\n")),
        // A UTF-8 mark before bytes that are no UTF-8.
        QByteArray("\xEF\xBB\xBF\xC5sa;\xC3\xA5"),
        // A byte that Windows-1252 leaves undefined, which a converter reads as a C1 control.
        QStringEncoder("windows-1252")(QStringLiteral("Ventil stängs;Tryck högt\r\nFlöde lågt;Åsa\r\n")) + "\x81\r\n",
    };
    for (const QByteArray& data : fall) {
        SCOPED_TRACE(data.toHex().toStdString());
        const ImportTabell tabell = ReadImportTable(data);
        EXPECT_FALSE(tabell.avkodad);
        EXPECT_TRUE(tabell.text.isEmpty());
    }
}

// Tables that spreadsheets write in the system's code page. Many of their byte
// pairs are valid UTF-8 as well ("ß“" in Windows-1252 is U+07D3), so only the
// whole file tells: each reads letter for letter in the one code page the
// detector names, or, where it cannot tell for sure, is refused with what it
// found. Tables of a few rows must read.
TEST(Importtabell, CodePageTablesReadLetterForLetterOrAreRefused)
{
    const struct {
        const char* kodning;
        QString text;
        bool maste; // must read; else it may be refused
    } fall[] = {
        { "windows-1252", QStringLiteral("„Pump groß“;Fuß…"), false },
        { "windows-1252", QStringLiteral("«CAFÉ»"), false },
        { "windows-1250", QStringLiteral("Zażółć;Łódź"), false },
        // Big5 reads "Źr" and "śr" as characters of its private-use area.
        { "windows-1250", QStringLiteral("Źródło Źródło Źródło;alarmu Zażółć;Zażółć jaźń\r\n"), false },
        { "windows-1250",
            QStringLiteral("śruba alarmu nocna;wysokie uszkodzona nocna;Zawór uszkodzona\r\njaźń;nie Zażółć "
                           "nie;Źródło\r\nnocna;wysokie alarmu śruba;Zażółć\r\n"),
            false },
        // "lågt" reads as "lĺgt" in cp1250, and the other words as in Windows-1252:
        // Swedish writes "å" far more often than Slovak "ĺ".
        { "windows-1252",
            QStringLiteral("„Pump groß“;Fuß…;Druck zu hoch\r\n«CAFÉ»;Ventil stängs;Flöde lågt\r\n"
                           "Überlauf;Störung der Förderung;– 5 °C\r\n"),
            true },
        { "windows-1250",
            QStringLiteral("Zażółć gęślą jaźń;Łódź\r\nPompa uszkodzona;Zawór zamknięty;Ciśnienie za wysokie\r\n"
                           "Operator nie zauważył alarmu;Źródło\r\n"),
            true },
        { "windows-1251", QStringLiteral("Насос вышел из строя;Давление слишком высокое\r\nКлапан закрыт;Утечка\r\n"),
            true },
        { "KOI8-R",
            QStringLiteral("Насос вышел из строя;Давление слишком высокое\r\nКлапан закрыт;Утечка\r\n"
                           "Оператор не заметил сигнал;Смена\r\n"),
            true },
        { "Shift_JIS", QStringLiteral("ポンプ故障;圧力低下\r\nバルブ閉鎖;漏れ\r\n安全弁が作動しなかった;点検\r\n"),
            true },
        { "GB18030", QStringLiteral("泵故障;压力下降\r\n阀门关闭;泄漏\r\n操作员没有注意到警报;检查\r\n"), true },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.kodning + (": " + f.text.toStdString()));
        const QByteArray bytes = QStringEncoder(f.kodning)(f.text);
        ASSERT_FALSE(bytes.isValidUtf8());
        const ImportTabell tabell = ReadImportTable(bytes);
        if (tabell.avkodad) {
            EXPECT_EQ(tabell.text, f.text);
        } else {
            EXPECT_FALSE(f.maste) << "offered " << tabell.candidates.join(", ").toStdString();
            EXPECT_TRUE(std::any_of(tabell.candidates.begin(), tabell.candidates.end(),
                [&](const QString& c) { return ReadImportTableIn(bytes, c).text == f.text; }));
        }
    }
}

// A table of many rows is judged on its first lines: it reads letter for letter
// as they do, each code page's rows repeated until it far outgrows them.
TEST(Importtabell, LargeTablesReadLetterForLetter)
{
    const struct {
        const char* kodning;
        QString rader;
    } fall[] = {
        { "windows-1252",
            QStringLiteral("„Pump groß“;Fuß…;Druck zu hoch\r\n«CAFÉ»;Ventil stängs;Flöde lågt\r\n"
                           "Überlauf;Störung der Förderung;– 5 °C\r\n") },
        { "windows-1250",
            QStringLiteral("Zażółć gęślą jaźń;Łódź\r\nPompa uszkodzona;Zawór zamknięty;Ciśnienie za wysokie\r\n"
                           "Operator nie zauważył alarmu;Źródło\r\n") },
        { "windows-1251", QStringLiteral("Насос вышел из строя;Давление слишком высокое\r\nКлапан закрыт;Утечка\r\n") },
        { "KOI8-R",
            QStringLiteral("Насос вышел из строя;Давление слишком высокое\nКлапан закрыт;Утечка\n"
                           "Оператор не заметил сигнал;Смена\n") },
        { "Shift_JIS", QStringLiteral("ポンプ故障;圧力低下\r\nバルブ閉鎖;漏れ\r\n安全弁が作動しなかった;点検\r\n") },
        { "GB18030", QStringLiteral("泵故障;压力下降\r\n阀门关闭;泄漏\r\n操作员没有注意到警报;检查\r\n") },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.kodning);
        QString text;
        while (text.size() < 100000)
            text += f.rader;
        const ImportTabell tabell = ReadImportTable(QStringEncoder(f.kodning)(text));
        EXPECT_TRUE(tabell.avkodad) << "offered " << tabell.candidates.join(", ").toStdString();
        EXPECT_TRUE(tabell.text == text);
    }
}

// Where the first lines of a large table read alike in several code pages and
// later rows show which it is in, the later rows decide: "Žižkov" in ISO-8859-2
// after many rows whose only letter beyond US-ASCII is "é" is not read as the
// "®i¾kov" of the code page the first lines suggest.
TEST(Importtabell, LaterRowsOfALargeTableShowItsCodePage)
{
    QString text;
    while (text.size() < 50000)
        text += QStringLiteral("Opération;Vanne fermée;Sécurité\r\n");
    text += QStringLiteral("Žižkov;řeka;Čerpadlo běží, šroub chybí\r\n");
    const QByteArray bytes = QStringEncoder("ISO-8859-2")(text);
    const ImportTabell tabell = ReadImportTable(bytes);
    if (tabell.avkodad) {
        EXPECT_TRUE(tabell.text == text);
    } else {
        EXPECT_TRUE(std::any_of(tabell.candidates.begin(), tabell.candidates.end(),
            [&](const QString& c) { return ReadImportTableIn(bytes, c).text == text; }))
            << "offered " << tabell.candidates.join(", ").toStdString();
    }
}

// UTF-8 and a code page told apart where the detector alone mistakes them. A UTF-8
// sheet into which one cell was pasted in Windows-1252 is no code page's text:
// read as Windows-1252 its UTF-8 letters turn into pairs ("Señal" into "SeÃ±al"),
// so it is refused as UTF-8. A Windows-1252 table whose last letter stands alone
// at its very end is no UTF-8, so it is not refused as UTF-8.
TEST(Importtabell, UtfEightAndCodePagesAreNotTakenForEachOther)
{
    const QByteArray cell1252 = QStringEncoder("windows-1252")(QStringLiteral("Störung"));
    const QByteArray blandade[] = {
        QByteArray("Se\xC3\xB1"
                   "al;Operator;Alarm;Night shift\r\n")
            + cell1252,
        QByteArray("Pump failed;Valve closed;Tryck h\xC3\xB6gt;Line 3\r\nOperator;") + cell1252 + "\r\n",
        QByteArray("Operator;5 \xC2\xB0"
                   "C;Alarm\r\n")
            + cell1252 + ";caf\xC3\xA9\r\n",
    };
    for (const QByteArray& data : blandade) {
        SCOPED_TRACE(data.toStdString());
        const ImportTabell tabell = ReadImportTable(data);
        EXPECT_FALSE(tabell.avkodad) << tabell.text.toStdString();
        EXPECT_EQ(tabell.osakerKodning, QStringLiteral("UTF-8"));
    }
    for (const QString& text : { QStringLiteral("caf\u00E9"), QStringLiteral("Line 3;Zo\u00EB") }) {
        SCOPED_TRACE(text.toStdString());
        const ImportTabell tabell = ReadImportTable(QStringEncoder("windows-1252")(text));
        if (tabell.avkodad)
            EXPECT_EQ(tabell.text, text);
        else
            EXPECT_NE(tabell.osakerKodning, QStringLiteral("UTF-8"));
    }
}

// Valid UTF-8 with letters of several bytes is UTF-8, whatever alphabet its
// letters belong to (the Kazakh, Tatar and Yakut Cyrillic letters, Ossetian's
// Latin "æ" among Cyrillic ones, Chechen's palochka, the Hebrew gershayim), as
// is text of US-ASCII alone: none is asked about or read in a code page.
TEST(Importtabell, ValidUtfEightIsUtfEight)
{
    for (const QString& text : { QStringLiteral("Қауіпсіздік;өрт құбыр\r\nсорғы;қысым шаһар\r\n"),
             QStringLiteral("җитәкче;һава\nяңа;мәктәп"), QStringLiteral("саҥа;оҕо өрүс"),
             QStringLiteral("æхсæв;фæндаг\nхъæд"), QStringLiteral("цӀе;гӀала"), QStringLiteral("קמ״ש;דו״ח\nצ׳ק"),
             QStringLiteral("Pump;Valve\r\nLeak;"), QStringLiteral("mimarlığımız;şirket") }) {
        SCOPED_TRACE(text.toStdString());
        const ImportTabell tabell = ReadImportTable(text.toUtf8());
        EXPECT_TRUE(tabell.avkodad) << "offered " << tabell.candidates.join(", ").toStdString();
        EXPECT_EQ(tabell.text, text);
    }
}

// Tables in the code pages spreadsheets write, also those of DOS and the Mac,
// the Baltic ones and KOI8-U: each is read as written, or the reading is asked
// for with the written one offered, first where the letters tell.
TEST(Importtabell, EveryCodePageASpreadsheetWritesIsReadOrOffered)
{
    const struct {
        const char* codePage;
        QString text;
        bool first; // whether the written reading must come first where asked
    } fall[] = {
        { "KOI8-U", QStringLiteral("насос тиск;звіт їжа\nбезпека Київ;аварія є"), true },
        { "ISO-8859-4", QStringLiteral("siurblys vožtuvas;slėgis nuotėkis\nįrenginys;mėnuo ūkis"), true },
        { "ISO-8859-13", QStringLiteral("sūknis vārsts;spiediens\nnoplūde;ugunsgrēks ķēde"), true },
        { "windows-1257", QStringLiteral("Siurblys;žmogus įranga\ndidžiųjų;čia šiluma"), true },
        { "ISO-8859-9", QStringLiteral("mimarlığımız;şirket çalışma\nöğrenci;değişiklik ışık"), true },
        { "windows-1254", QStringLiteral("basınç sızıntı;yangın\nsıcaklık;arıza"), true },
        { "EUC-KR", QStringLiteral("펌프;밸브 압력\n누출;화재 점검"), true },
        { "IBM866", QStringLiteral("насос;давление утечка\nпожар;проверка"), true },
        { "IBM437", QStringLiteral("Pumpe;Störung Überlauf\nPrüfung;Größe"), false },
        { "IBM850", QStringLiteral("pompe;sécurité opérateur\ncontrôle;arrêt équipe"), false },
        { "IBM852", QStringLiteral("pompa;ciśnienie wyciek\nżuraw;źródło łódź"), true },
        { "macintosh", QStringLiteral("pompe;sécurité opérateur\ncontrôle;arrêt équipe"), false },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(std::string(f.codePage) + ": " + f.text.toStdString());
        const QByteArray bytes = QStringEncoder(f.codePage)(f.text);
        const ImportTabell tabell = ReadImportTable(bytes);
        if (tabell.avkodad) {
            EXPECT_EQ(tabell.text, f.text);
            continue;
        }
        const auto right = std::find_if(tabell.candidates.begin(), tabell.candidates.end(),
            [&](const QString& c) { return ReadImportTableIn(bytes, c).text == f.text; });
        ASSERT_NE(right, tabell.candidates.end()) << "offered " << tabell.candidates.join(", ").toStdString();
        if (f.first)
            EXPECT_EQ(right, tabell.candidates.begin()) << "offered " << tabell.candidates.join(", ").toStdString();
        EXPECT_TRUE(!tabell.preselected || right == tabell.candidates.begin());
    }
}

// A large table is judged on a sample of a bounded size that holds every byte
// value of the table, also where its letters beyond US-ASCII come late: a
// reading is taken or offered as on the whole.
TEST(Importtabell, ALargeTableIsJudgedOnABoundedSampleOfItsLetters)
{
    const QString late = QStringLiteral("mimarlığımız;şirket çalışma\r\nöğrenci;değişiklik ışık\r\n");
    const QByteArray ascii = QByteArray("Pump;Valve;Operator;Shift\r\n").repeated(40'000);
    const QByteArray bytes = ascii + QStringEncoder("ISO-8859-9")(late);
    const QByteArray sample = JudgedSample(bytes);
    EXPECT_LT(sample.size(), 256 * 1024);
    EXPECT_EQ(PresentIn(sample), PresentIn(bytes));
    EXPECT_TRUE(sample.endsWith(QByteArray(QStringEncoder("ISO-8859-9")(late))));
    const ImportTabell tabell = ReadImportTable(bytes);
    if (tabell.avkodad)
        EXPECT_TRUE(tabell.text.endsWith(late));
    else
        EXPECT_EQ(ReadImportTableIn(bytes, tabell.candidates.value(0)).text.right(late.size()), late)
            << "offered " << tabell.candidates.join(", ").toStdString();
}

// What a spreadsheet writes: LibreOffice exports sheets as ';' tables in UTF-8,
// UTF-16 and the code pages of Western, Central European and Cyrillic Windows,
// and each imports as the sheet holds it, cell for cell.
TEST(Importtabell, LibreOfficeExportsImportAsTheSheetHoldsThem)
{
    const QList<QStringList> vast = {
        { "„Pump groß“", "Fuß…", "«CAFÉ»" },
        { "Ventil stängs; tryck högt", "Sikkerhedsventil åbnede ikke", "Señal – 5 °C" },
        { "Operatør", "say \"Œuvre\"", "naïve façade" },
        { "Überlauf\nStörung", "Técnico", "‘Flöde’ lågt" },
    };
    const QList<QStringList> central = {
        { "Zażółć gęślą jaźń", "Łódź" },
        { "Pompa uszkodzona; ciśnienie za wysokie", "Zawór zamknięty" },
        { "Operator nie zauważył alarmu", "Źródło „przecieku” – śruba" },
    };
    const QList<QStringList> kyrillisk = {
        { "Насос вышел из строя", "Давление слишком высокое" },
        { "Клапан закрыт; утечка", "«Оператор» не заметил сигнал" },
        { "Пумпа не ради", "Насос зламався — тиск" },
    };
    QList<QStringList> alla;
    for (const auto* blad : { &vast, &central, &kyrillisk })
        for (const QStringList& rad : *blad)
            alla.append(rad.mid(0, 2));
    alla.append(QStringList { "泵故障;压力下降", "ポンプ故障 😀" });
    // LibreOffice's numbers for the character sets.
    const struct {
        const char* namn;
        int teckenuppsattning;
        const QList<QStringList>& blad;
    } fall[] = {
        { "UTF-8", 76, alla },
        { "UTF-16", 65535, alla },
        { "Windows-1252", 1, vast },
        { "Windows-1250", 33, central },
        { "Windows-1251", 34, kyrillisk },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        const QList<QByteArray> exporter = ExportedByLibreOffice({ f.blad }, f.teckenuppsattning);
        ASSERT_EQ(exporter.size(), 1);
        const ImportTabell tabell = ReadImportTable(exporter.first());
        ASSERT_TRUE(tabell.avkodad) << "offered " << tabell.candidates.join(", ").toStdString();
        EXPECT_EQ(ImportRaderna(tabell.text), f.blad);
    }
}

TEST(Importtabell, QuotedFieldsAsSpreadsheetsWriteThem)
{
    const struct {
        const char* text;
        QList<QStringList> rader;
    } fall[] = {
        { "", { { "" } } },
        { "a;b;\nc", { { "a", "b", "" }, { "c" } } },
        { "\"a;b\";c", { { "a;b", "c" } } },
        { "\"say \"\"hi\"\"\";\"\";\"\"\"\"", { { "say \"hi\"", "", "\"" } } },
        // Line ends inside belong to the field, each as "\n".
        { "\"one\r\ntwo\rthree\";x\r\nB", { { "one\ntwo\nthree", "x" }, { "B" } } },
        { "\"a\n\"", { { "a\n" } } },
        // What follows the closing quote is added as it stands.
        { "\"a\"b c;d", { { "ab c", "d" } } },
        // A quote inside a field is ordinary text.
        { "a\"b;c\";d \"e\"", { { "a\"b", "c\"", "d \"e\"" } } },
        // A quote never closed: the rest of its line reads without quoting.
        { "x;\"open;y;z\nB;C", { { "x", "\"open", "y", "z" }, { "B", "C" } } },
        { "\"a;\"\"b", { { "\"a", "\"\"b" } } },
        { "A;B\n\"C\n", { { "A", "B" }, { "\"C" } } },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(ImportRaderna(QString::fromUtf8(f.text)), f.rader);
    }
}

TEST(Importtabell, CountsTheElementsBeforeBuilding)
{
    // One event with 99,999 or 100,000 causes.
    const QByteArray handelse = "A;;;;";
    EXPECT_EQ(ReadImportTable(handelse + QByteArray(";c").repeated(99'999)).element, kImportGrans);
    const ImportTabell over = ReadImportTable(handelse + QByteArray(";c").repeated(100'000));
    EXPECT_EQ(over.element, kImportGrans + 1);
    EXPECT_EQ(ImportLimitMessage(over),
        "The table would make 100001 elements, more than the 100000 that one import can make. "
        "Nothing was imported.");
    // Text boxes alone, and the event that keeps them.
    EXPECT_EQ(ReadImportTable(QByteArray(";c\n").repeated(100'000)).element, kImportGrans + 1);
}

TEST(Importtabell, ElementsKeepTheLookOfNewOnes)
{
    Dokument dok;
    FillDocumentDefaults(dok);
    BuildImport(dok, ReadImportTable("A;d;x;y;b;o\n;t"));
    const Handelse& h = *dok.Handelserna.first();
    // Every column from index 3 on is present and empty.
    EXPECT_EQ(h.Kolumner.keys(), dok.HKolumnNamn.mid(3));
    EXPECT_EQ(h.Kolumner.value(dok.HKolumnNamn[3]).toText(), QString());
    EXPECT_EQ(h.Avvikelsen->namn, Avvikelse::Create(QString())->namn);
    EXPECT_EQ(h.Barriaren->typ, 1);
    EXPECT_EQ(h.Fritexter.first()->namn, QString());
    EXPECT_EQ(h.Fritexter.first()->parent.lock().get(), &h);
}

// The fields each box draws and the events' alignment are the document's, as
// every reading of it gives them, whatever a new element of the kind draws.
TEST(Importtabell, ElementsDrawTheFieldsTheDocumentNames)
{
    for (const bool standard : { true, false }) {
        SCOPED_TRACE(standard);
        Dokument dok;
        FillDocumentDefaults(dok);
        if (!standard) {
            for (QList<bool>* flaggor :
                { &dok.HKolumnRitas, &dok.AKolumnRitas, &dok.BKolumnRitas, &dok.OKolumnRitas, &dok.TKolumnRitas })
                for (bool& ritas : *flaggor)
                    ritas = !ritas;
            dok.DokumentParametrar.setValue(QStringLiteral("toppJusteradeH"), false);
        }
        BuildImport(dok, ReadImportTable("A;d;x;y;b;o\nB\n;t"));
        for (const auto& h : dok.Handelserna) {
            EXPECT_EQ(h->dennaKolumnRitas, dok.HKolumnRitas);
            EXPECT_EQ(h->toppjustering, standard);
        }
        const Handelse& h = *dok.Handelserna.first();
        EXPECT_EQ(h.Avvikelsen->dennaKolumnRitas, dok.AKolumnRitas.first(7));
        EXPECT_EQ(h.Barriaren->dennaKolumnRitas, dok.BKolumnRitas.first(5));
        EXPECT_EQ(h.Orsaker.first()->dennaKolumnRitas, dok.OKolumnRitas.first(5));
        EXPECT_EQ(h.Fritexter.first()->dennaKolumnRitas, dok.TKolumnRitas.first(5));
    }
}

class ImportFonsterTest : public FonsterTest
{
protected:
    QString Fil(const QString& namn, const QByteArray& data)
    {
        const QString path = dir.filePath(namn);
        QFile fil(path);
        EXPECT_TRUE(fil.open(QIODevice::WriteOnly));
        fil.write(data);
        return path;
    }
    // Reads the file and fills the window from it, as File > Import… does.
    void Importera(HandelseFonster& fonster, const QString& path)
    {
        const std::optional<ImportTabell> tabell = ReadImportFile(path);
        ASSERT_TRUE(tabell);
        ImportFile(fonster, path, *tabell);
    }
    QTemporaryDir dir;
};

TEST_F(ImportFonsterTest, BuildsListsAndLaysOutWithOneSnapshot)
{
    Dokument& dok = Analysis(*fonster);
    Importera(*fonster, Fil("plan.final.csv", "Pump stopped;At night;;;Alarm;Filter\nValve;Shut\n;note"));

    EXPECT_EQ(script.messages(), QStringList { "3 rows with 6 columns will be imported. " });
    EXPECT_EQ(dok.titel, "plan");
    EXPECT_EQ(fonster->windowTitle(), "plan[*]");
    EXPECT_FALSE(fonster->isWindowModified());
    ASSERT_EQ(dok.Handelserna.size(), 2);
    const Handelse& forsta = *dok.Handelserna[0];
    const Handelse& andra = *dok.Handelserna[1];
    // Laid out in a row clear of the margins, sized from their texts, top-aligned
    // as the new document asks.
    EXPECT_GE(forsta.Xpos, 60);
    EXPECT_GT(andra.Xpos, forsta.Xpos + forsta.w);
    EXPECT_EQ(andra.Ypos, forsta.Ypos);
    EXPECT_EQ(forsta.Fritexter.first()->Xpos, 0);
    EXPECT_EQ(forsta.Fritexter.first()->Ypos, 50);

    // One snapshot, of the import; unchanged since the table was read, nothing to
    // recover: no autosave file, and no document file.
    EXPECT_EQ(dok.undoStates.size(), 1);
    EXPECT_EQ(dok.undoPoint, 0);
    EXPECT_TRUE(dok.undoStates.at(0).contains("Pump stopped"));
    EXPECT_TRUE(dok.autosparfil.isEmpty());
    EXPECT_FALSE(dok.andrad);
    EXPECT_TRUE(dok.dokumentfil.isEmpty());
    EXPECT_FALSE(fonster->MenyPost("EditUndo")->isEnabled());
}

// What a document cannot carry (the field flags, the alignment) is given by the
// reading: the import gives the same, so the picture it shows comes back after
// Undo, Redo and reopening, each box sized for the fields it draws.
TEST_F(ImportFonsterTest, UndoRedoAndReopeningDrawTheImportAsItShowed)
{
    const QString tabell = Fil("pump.csv",
        "Pump startas;Startas utan kontroll;Lokal kontroll;Ingen kontroll;Checklista;Tidspress\n"
        ";Anteckning om tider\n"
        "Larm kvitteras;Utan åtgärd;;;;Larmtrötthet\n");
    Importera(*fonster, tabell);
    Dokument& dok = Analysis(*fonster);
    // The boxes and the picture at two scales, all of the same size.
    const QSize yta(int(dok.ytterstaPunkten.x) + 200, int(dok.ytterstaPunkten.y) + 200);
    const auto bild = [&yta](Dokument& d) {
        QStringList rutorOchBilder { Rutorna(d) };
        for (const int skala : { 1, 2 }) {
            const std::optional<QImage> b
                = DrawPicture(d, yta.width() * skala, yta.height() * skala, 0, 0, float(skala));
            rutorOchBilder.append(
                b ? QString::number(qHash(QByteArrayView(b->constBits(), b->sizeInBytes()))) : QString());
        }
        return rutorOchBilder.join(QLatin1Char('\n')).toStdString();
    };
    const std::string importerad = bild(dok);

    ASSERT_TRUE(fonster->MenyVal("AnalysdelGles"));
    const std::string glesare = bild(dok);
    ASSERT_NE(glesare, importerad);
    ASSERT_TRUE(fonster->MenyVal("EditUndo"));
    EXPECT_EQ(bild(dok), importerad);
    ASSERT_TRUE(fonster->MenyVal("EditRedo"));
    EXPECT_EQ(bild(dok), glesare);

    ASSERT_TRUE(fonster->MenyVal("EditUndo"));
    const QString sparad = dir.filePath("pump.qorh");
    script.saveFileNames = { sparad };
    ASSERT_TRUE(fonster->MenyVal("FileSave"));
    HandelseFonster oppnad;
    ASSERT_TRUE(oppnad.ReadFile(sparad));
    EXPECT_EQ(bild(Analysis(oppnad)), importerad);
    EXPECT_EQ(script.messages().size(), 1) << script.messages().join('\n').toStdString();
    oppnad.close();
}

TEST_F(ImportFonsterTest, AFileThatCannotBeReadIsRefusedByName)
{
    const QString saknas = dir.filePath("gone.csv");
    EXPECT_FALSE(ReadImportFile(saknas));
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().first().contains(saknas));

    script.clearShown();
    EXPECT_FALSE(ReadImportFile(dir.path()));
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().first().contains(dir.path()));
}

// A pipe would hold the program in open() for good: refused at once, by name.
TEST_F(ImportFonsterTest, APipeIsRefusedAtOnce)
{
    const QString pipe = dir.filePath("table.txt");
    const NamedPipe ror(pipe);
    ASSERT_TRUE(ror.made());
    EXPECT_FALSE(ReadImportFile(pipe));
    EXPECT_EQ(ror.rescues(), 0);
    EXPECT_EQ(script.messages(),
        QStringList(QStringLiteral("The table could not be imported from \"%1\": it is not a "
                                   "file but a folder, a named pipe, a socket or a device")
                        .arg(pipe)));
}

TEST_F(ImportFonsterTest, ATableOfTooManyElementsIsRefusedBeforeAnythingIsBuilt)
{
    EXPECT_FALSE(ReadImportFile(Fil("huge.csv", "A;;;;" + QByteArray(";c").repeated(100'000))));
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().first().contains("100001 elements")) << script.messages().first().toStdString();
}

TEST_F(ImportFonsterTest, ATableThatCannotBeDecodedIsRefusedWithAMessage)
{
    const QString fil = Fil("binary.csv", QByteArray("A;B\0C", 5));
    EXPECT_FALSE(ReadImportFile(fil));
    EXPECT_EQ(
        script.messages(), QStringList { DynStrings::strErrorImportKodning().arg(QDir::toNativeSeparators(fil)) });
}

// A file of UTF-8 with one damaged line is no code page's text: read as one, its
// UTF-8 letters would change, so it is refused as UTF-8.
TEST_F(ImportFonsterTest, ATableOfDamagedUtfEightIsRefusedNamingIt)
{
    const QByteArray skadadUtf8 = QByteArray("Pumpen st\xC3\xA4ngs;\xC3\xB6l\r\n").repeated(6)
        + "Sensor tr\xE4"
          "ff\r\n";
    const struct {
        QByteArray data;
        QString funnen;
    } fall[] = {
        { skadadUtf8, QStringLiteral("UTF-8") },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.funnen.toStdString());
        script.clearShown();
        const QString fil = Fil("table.csv", f.data);
        EXPECT_FALSE(ReadImportFile(fil));
        EXPECT_EQ(script.messages(),
            QStringList { DynStrings::strErrorImportOsakerKodning().arg(QDir::toNativeSeparators(fil), f.funnen) });
    }
}

// Where a table's text does not show which reading is right, the import shows
// the readings offered and every other code page the table reads in, each with
// the rows where the readings differ (not the first rows, which are the same in
// every reading), by their line in the file and with the letters that the other
// readings read otherwise marked; nothing is preselected where the evidence
// does not support it. The table is read as the one chosen, also one not
// offered; Cancel imports nothing and says nothing more.
TEST_F(ImportFonsterTest, ATableOfSeveralReadingsShowsTheRowsWhereTheyDiffer)
{
    QStringList rows;
    for (int r = 1; r <= 8; ++r)
        rows.append(QStringLiteral("Pump %1;Valve;Operator").arg(r));
    rows.append(QStringLiteral("Controllo;così"));
    rows.append(QStringLiteral("più;turno"));
    const QString text = rows.join("\r\n");
    const QByteArray bytes = QStringEncoder("windows-1252")(text);
    const QString fil = Fil("leak.csv", bytes);
    EXPECT_FALSE(ReadImportFile(fil));
    ASSERT_EQ(script.readingQuestions().size(), 1);
    const auto fraga = script.readingQuestions().first();
    EXPECT_EQ(fraga.text, DynStrings::strImportChooseReading().arg(QDir::toNativeSeparators(fil)));
    QStringList offered;
    QStringList every;
    for (const ReadingChoice& lasning : fraga.readings) {
        every.append(lasning.name);
        if (lasning.offered)
            offered.append(lasning.name);
        EXPECT_FALSE(lasning.preselected) << lasning.name.toStdString();
    }
    ASSERT_TRUE(offered.contains("ISO-8859-1")) << offered.join(", ").toStdString();
    for (const char* codePage : { "windows-1257", "ISO-8859-13", "KOI8-U", "IBM866", "IBM437", "IBM850", "IBM852",
             "macintosh", "windows-1254" })
        EXPECT_TRUE(every.contains(codePage)) << codePage;
    const ReadingChoice& ratt = fraga.readings[every.indexOf("ISO-8859-1")];
    EXPECT_EQ(ratt.rows, ImportRaderna(rows.mid(8).join("\r\n")));
    EXPECT_EQ(ratt.lines, QList<qint64>({ 9, 10 }));
    const QList<QList<QList<qsizetype>>> marked { { {}, { 3 } }, { { 2 }, {} } };
    EXPECT_EQ(ratt.marked, marked);
    EXPECT_TRUE(script.messages().isEmpty());

    for (const QString& chosen : { QStringLiteral("ISO-8859-1"), QStringLiteral("IBM437") }) {
        script.clearShown();
        script.readingChoices = { chosen };
        const std::optional<ImportTabell> tabell = ReadImportFile(fil);
        ASSERT_TRUE(tabell);
        EXPECT_EQ(tabell->text, QStringDecoder(chosen.toLatin1().constData())(bytes));
        EXPECT_EQ(tabell->rader, 10);
    }
}

// A table too large to import is refused for its size before any question of
// its reading.
TEST_F(ImportFonsterTest, ALargeTableIsRefusedForItsSizeBeforeItsReadingIsAsked)
{
    const QByteArray bytes = "A;;;;" + QByteArray(";c").repeated(100'000) + "\r\n"
        + QStringEncoder("windows-1252")(QStringLiteral("Controllo;così\r\npiù;turno\r\n"));
    ASSERT_FALSE(ReadImportTable(bytes).avkodad);
    EXPECT_FALSE(ReadImportFile(Fil("huge.csv", bytes)));
    EXPECT_TRUE(script.readingQuestions().isEmpty());
    ASSERT_EQ(script.messages().size(), 1);
    EXPECT_TRUE(script.messages().first().contains("100003 elements")) << script.messages().first().toStdString();
}

TEST_F(ImportFonsterTest, FileImportOpensAWindowWithTheTable)
{
    App app;
    script.openFileNames = { Fil("report.2021.txt", "A;B\nC;D") };
    ASSERT_TRUE(RunApplicationMenuHandler("FileImport"));
    HandelseFonster* importerat = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<HandelseFonster*>(w); f && f != fonster.get() && f->isVisible())
            importerat = f;
    ASSERT_NE(importerat, nullptr);
    EXPECT_EQ(importerat->windowTitle(), "report[*]");
    EXPECT_EQ(Analysis(*importerat).Handelserna.size(), 2);
    EXPECT_EQ(script.messages(), QStringList { "2 rows with 2 columns will be imported. " });
    // Closing it right after the import asks nothing.
    EXPECT_TRUE(importerat->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(script.messages().size(), 1);
}

// Import makes a window only for a table it imports: a file that is refused,
// because it cannot be read or holds no text, leaves the windows and the
// Documents folder as they were.
TEST_F(ImportFonsterTest, ARefusedImportLeavesTheWindowsAsTheyWere)
{
    App app;
    const auto synligaFonster = [] {
        int antal = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            antal += qobject_cast<HandelseFonster*>(w) && w->isVisible();
        return antal;
    };
    const QDir dokument(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QStringList filerFore = dokument.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const int fore = synligaFonster();
    const QString udda = Fil("odd.txt",
        QByteArray("\xFF\xFE"
                   "A\0B",
            5)); // UTF-16 of an odd length
    const QString saknas = dir.filePath("gone.csv");
    const std::pair<QString, QString> fall[] = {
        { udda, DynStrings::strErrorImportKodning().arg(QDir::toNativeSeparators(udda)) },
        { saknas,
            DynStrings::strTableNotImported().arg(
                QDir::toNativeSeparators(saknas), QString::fromLocal8Bit(std::strerror(ENOENT))) },
    };
    for (const auto& [fil, meddelande] : fall) {
        SCOPED_TRACE(fil.toStdString());
        script.clearShown();
        script.openFileNames = { fil };
        ASSERT_TRUE(RunApplicationMenuHandler("FileImport"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(synligaFonster(), fore);
        EXPECT_EQ(script.messages(), QStringList { meddelande });
        EXPECT_EQ(dokument.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), filerFore);
    }
}
