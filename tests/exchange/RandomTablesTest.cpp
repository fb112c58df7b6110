// Short tables of real words in the code pages spreadsheets write and in UTF-16
// without a mark, made at random: none is imported as another text than the one
// written without the user being asked.
#include "Verktyg.h"
#include "exchange/Importtabell.h"

#include <QFile>
#include <QMap>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

namespace
{

// Checks that importing short ';' tables never yields a text other than the one written unless the
// user is asked. One test draws its tables from the word lists below and encodes them with Qt; the
// other takes its tables from a Python script, so that the bytes come from a second set of codecs.
// Both hand the bare bytes to ReadImportTable and sort the result the same way: avkodad means read
// without a question, otherwise an empty candidates list means refused, and a filled one means
// asked. A reading counts as right when its text equals the written text, whatever encoding it
// names.
const QStringList kFrench = { "pompe", "fuite", "vanne", "sécurité", "opérateur", "contrôle", "arrêt", "équipe", "cœur",
    "manœuvre", "température", "pièce", "réservoir", "procédure", "tuyauterie", "fissuré", "électricité", "entretien",
    "défaillance", "capteur", "été", "hiver", "sœur", "œuvre", "bâtiment", "île", "naïf", "façade", "coût", "dégât",
    "rapport", "où", "très", "première", "déjà", "gérant", "Noël", "forêt", "août", "château" };
const QStringList kGerman = { "Pumpe", "Ventil", "Störung", "Überlauf", "Prüfung", "Schließung", "Druck", "Größe",
    "Ölstand", "Kühlwasser", "Bediener", "Sicherheit", "Förderband", "Maß", "Füllstand", "Lüftung", "Schichtführer",
    "Wärme", "Rohrbruch", "Außenwand", "Gebäude", "müde", "schnell", "grün", "Straße", "Fuß", "Tür", "Öffnung",
    "täglich", "heiß", "Brücke", "Übung", "Äußerung", "Meister", "Zähler", "Schlüssel", "Gerät", "Behälter" };
const QStringList kSwedish = { "pump", "ventil", "läckage", "tryck", "överfyllnad", "kylvatten", "säkerhet", "öppning",
    "skift", "åtgärd", "larm", "kontroll", "stängd", "flöde", "lågt", "högt", "förare", "underhåll", "rör", "brand",
    "sjö", "ö", "å", "väg", "bärare", "följd", "höjd", "mätare", "utbildning", "ställverk", "ånga", "kärl",
    "avstängning", "försening", "tätning", "svetsning", "gräns", "förråd" };
const QStringList kPolish = { "pompa", "zawór", "ciśnienie", "wyciek", "operator", "przegląd", "łańcuch", "żuraw",
    "źródło", "śruba", "gęś", "jaźń", "łódź", "ściana", "pożar", "ciepłownia", "włącznik", "zmiana", "kierownik",
    "szkolenie", "dźwig", "spawacz", "iskra", "rura", "korozja", "grubość", "uszkodzony", "wyłączony", "zbiornik",
    "część", "dostawa", "magazyn", "świeca", "książka", "mąka", "próba", "błąd", "ręka" };
const QStringList kCzech = { "čerpadlo", "ventil", "tlak", "únik", "obsluha", "těsnění", "šroub", "žebřík", "příčka",
    "směna", "vedoucí", "rozhodnutí", "snímač", "osvětlení", "baterie", "oprávnění", "náhradní", "díl", "jeřáb",
    "břemeno", "lano", "svářeč", "požár", "potrubí", "tloušťka", "kouř", "nabíječka", "kryt", "kompresor", "zpráva",
    "úraz", "Žižkov", "řeka", "dům", "kůň", "ďábel", "ťukání", "něco" };
const QStringList kRussian = { "насос", "клапан", "давление", "утечка", "масла", "оператор", "смена", "пожар",
    "проверка", "сигнал", "авария", "Утечка", "Пожар", "Насос", "резервуар", "трубопровод", "изоляция", "ремонт",
    "обучение", "инструкция", "ошибка", "задвижка", "температура", "датчик", "щит", "подъём", "ёмкость", "журнал",
    "объект", "начальник", "бригада", "вентиль", "шланг", "цех", "электрик", "сварщик", "юг", "эксплуатация" };
const QStringList kJapanese = { "ポンプ", "故障", "圧力", "低下", "バルブ", "閉鎖", "漏れ", "安全弁", "作動", "点検",
    "操作員", "警報", "火災", "配管", "腐食", "修理", "温度", "上昇", "停止", "確認", "手順", "教育", "報告", "作業",
    "現場", "電気", "設備", "油", "水", "冷却", "タンク", "センサー", "ガス", "事故", "原因", "対策", "夜勤", "交代" };
const QStringList kChinese = { "泵", "故障", "压力", "下降", "阀门", "关闭", "泄漏", "操作员", "没有", "注意", "警报",
    "检查", "火灾", "管道", "腐蚀", "维修", "温度", "上升", "停止", "确认", "程序", "培训", "报告", "工作", "现场",
    "电气", "设备", "油", "水", "冷却", "储罐", "传感器", "气体", "事故", "原因", "措施", "夜班", "交接" };

struct Language {
    const char* name;
    const QStringList* words;
    // Names handed as they stand to QStringEncoder and QStringDecoder, so Qt must know each of
    // them.
    QList<const char*> encodings;
};

// All entries draw from one generator in this order, so adding a word, a language or an encoding
// changes the tables made after it. The 33 pairs of language and encoding give 1650 tables at 50
// each.
const Language kLanguages[] = {
    { "French", &kFrench, { "ISO-8859-1", "ISO-8859-15", "windows-1252", "UTF-16LE", "UTF-16BE" } },
    { "German", &kGerman, { "ISO-8859-1", "ISO-8859-15", "windows-1252", "UTF-16LE", "UTF-16BE" } },
    { "Swedish", &kSwedish, { "ISO-8859-1", "ISO-8859-15", "windows-1252", "UTF-16LE", "UTF-16BE" } },
    { "Polish", &kPolish, { "ISO-8859-2", "windows-1250", "UTF-16LE", "UTF-16BE" } },
    { "Czech", &kCzech, { "ISO-8859-2", "windows-1250", "UTF-16LE", "UTF-16BE" } },
    { "Russian", &kRussian, { "windows-1251", "KOI8-R", "UTF-16LE", "UTF-16BE" } },
    { "Japanese", &kJapanese, { "Shift_JIS", "UTF-16LE", "UTF-16BE" } },
    { "Chinese", &kChinese, { "GB18030", "UTF-16LE", "UTF-16BE" } },
};

// The words that the code page has every letter of ("œ" is none of ISO-8859-1's).
QStringList Writable(const QStringList& words, const char* encoding)
{
    QStringList writable;
    // A word stays if it survives encoding and decoding; a letter the code page lacks comes back
    // as something else. For French in ISO-8859-1 this drops "cœur", "manœuvre", "sœur" and
    // "œuvre" and leaves 36 of 40 words.
    for (const QString& word : words)
        if (QStringDecoder(encoding)(QStringEncoder(encoding)(word)) == word)
            writable.append(word);
    return writable;
}

// One to three rows of one to four fields of one to three words; the rows end
// in "\r\n", "\n" or, for the last, nothing, as spreadsheets and editors write.
QString RandomTable(const QStringList& words, std::mt19937& random)
{
    // Draws from 1 to n, both included, so n must be at least 1 and the word list must not be
    // empty. The generator is held by reference, so that each draw moves it on for the next table
    // too.
    const auto upTo = [&random](int n) { return std::uniform_int_distribution<int>(1, n)(random); };
    QString table;
    const int rows = upTo(3);
    // Drawn once for the table, so one table never mixes the two line ends.
    const QString lineEnd = upTo(2) == 1 ? QStringLiteral("\r\n") : QStringLiteral("\n");
    for (int r = 0; r < rows; ++r) {
        QStringList fields;
        // The start value is drawn once for each row, so rows of the same table can differ in
        // their number of fields.
        for (int f = upTo(4); f > 0; --f) {
            QStringList field;
            for (int w = upTo(3); w > 0; --w)
                field.append(words[upTo(int(words.size())) - 1]);
            fields.append(field.join(QLatin1Char(' ')));
        }
        table += fields.join(QLatin1Char(';'));
        // Rows before the last always get the line end, and only the last one draws for it. The
        // smallest table is thus a single word with nothing after it: "ö" alone is one byte in
        // ISO-8859-1, which leaves an import very little to judge by.
        if (r + 1 < rows || upTo(2) == 1)
            table += lineEnd;
    }
    return table;
}

} // namespace

TEST(RandomTables, NoneIsReadAsAnotherTextWithoutAsking)
{
    // The fixed seed repeats the same tables on every run, so a failure can be reproduced. The
    // standard fixes the numbers of mt19937 but not how uniform_int_distribution uses them, so
    // another standard library may make other tables.
    std::mt19937 random(20261215);
    constexpr int kTablesEach = 50;
    int allWrong = 0;
    for (const Language& language : kLanguages) {
        for (const char* encoding : language.encodings) {
            // Without this filter the encoder would lose letters, and no reading of the bytes
            // could equal the table.
            const QStringList words = Writable(*language.words, encoding);
            int wrong = 0;
            int refused = 0;
            int asked = 0;
            int read = 0;
            for (int t = 0; t < kTablesEach; ++t) {
                const QString table = RandomTable(words, random);
                // QStringEncoder writes no byte order mark unless told to, so the UTF-16 tables
                // reach the import unmarked.
                const QByteArray bytes = QStringEncoder(encoding)(table);
                const ImportTabell tabell = ReadImportTable(bytes);
                const std::string written = std::string(language.name) + " in " + encoding + ": " + table.toStdString();
                if (tabell.avkodad) {
                    read += int(tabell.text == table);
                    wrong += int(tabell.text != table);
                    // EXPECT rather than ASSERT, so that the remaining tables still run and the
                    // counts are printed.
                    EXPECT_EQ(tabell.text.toStdString(), table.toStdString()) << encoding;
                } else if (tabell.candidates.isEmpty()) {
                    // A refusal is only counted here and does not fail this test, unlike in the
                    // test of the word lists.
                    ++refused;
                } else {
                    ++asked;
                    // Compares the texts and not the encoding names, since several encodings can
                    // read the same bytes alike: "säkerhet" has the same bytes in ISO-8859-1 and
                    // windows-1252.
                    const bool among = std::any_of(tabell.candidates.begin(), tabell.candidates.end(),
                        [&](const QString& c) { return ReadImportTableIn(bytes, c).text == table; });
                    // Such a table counts both as asked and as wrong, so the four counts can add
                    // up to more than 50.
                    wrong += int(!among);
                    EXPECT_TRUE(among) << written << " offered " << tabell.candidates.join(", ").toStdString();
                }
            }
            allWrong += wrong;
            std::cout << language.name << " " << encoding << ": wrong " << wrong << ", asked " << asked << ", refused "
                      << refused << ", read " << read << "\n";
        }
    }
    std::cout << "wrong in all: " << allWrong << "\n";
}

namespace
{

// One table of the fixture: its language, the encoding it was written in, its
// bytes and the text written.
struct WrittenTable {
    QString language;
    // Passed to ReadImportTableIn and compared with "UTF-8" to choose the total, so the script's
    // spelling matters.
    QString encoding;
    QByteArray bytes;
    QString text;
};

// The tables that the fixture's script makes of its word lists with Python's
// codecs: in UTF-8 for each of its languages, and in each code page that
// spreadsheets write its language in.
QList<WrittenTable> TablesOfTheWordLists()
{
    // The folder is deleted when this function returns, so the output has to be read completely
    // before that.
    QTemporaryDir dir;
    const QString out = dir.filePath("tables.tsv");
    const QString fixtures = QStringLiteral(ELVOR_FIXTURES "/tables/");
    const Utfall made = KorVerktyg("python3", { fixtures + "random_tables.py", fixtures + "words.txt", out });
    // ASSERT cannot be used in a function that returns a value. If the script leaves no file, the
    // list comes back empty and the size check in the test stops it.
    EXPECT_EQ(made.kod, 0) << made.fel.toStdString();
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<WrittenTable> tables;
    // Each line holds language, encoding, bytes and text, parted by tabs. The last two are in
    // Base64, so line breaks or tabs within a table cannot split its line.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        // Passes over lines of another shape, such as the empty piece that split leaves after a
        // final line break.
        if (parts.size() == 4)
            tables.append({ QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1]), QByteArray::fromBase64(parts[2]),
                QString::fromUtf8(QByteArray::fromBase64(parts[3])) });
    }
    return tables;
}

// What the import made of one group of tables.
struct Outcome {
    int tables = 0;
    // Unlike the count in the first test, this leaves out tables that were asked about without the
    // right reading.
    int wrong = 0; // read as another text without asking
    int asked = 0;
    int askedWithoutRight = 0; // asked, and none of the readings offered is the text
    int rightNotFirst = 0; // asked, the right reading offered but not first
    int preselectedWrong = 0; // asked with a wrong reading preselected
    int refused = 0;

    // A new counter has to be added here as well, or it stays zero in the sums.
    void add(const Outcome& o)
    {
        tables += o.tables;
        wrong += o.wrong;
        asked += o.asked;
        askedWithoutRight += o.askedWithoutRight;
        rightNotFirst += o.rightNotFirst;
        preselectedWrong += o.preselectedWrong;
        refused += o.refused;
    }
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    return out << o.tables << " tables: wrong without a question " << o.wrong << ", asked " << o.asked
               << " (without the right reading " << o.askedWithoutRight << ", right not first " << o.rightNotFirst
               << ", a wrong one preselected " << o.preselectedWrong << "), refused " << o.refused;
}

Outcome Imported(const WrittenTable& table)
{
    Outcome outcome;
    // A table read rightly without a question leaves every other counter at zero.
    outcome.tables = 1;
    const ImportTabell tabell = ReadImportTable(table.bytes);
    if (tabell.avkodad) {
        outcome.wrong = int(tabell.text != table.text);
        return outcome;
    }
    if (tabell.candidates.isEmpty()) {
        outcome.refused = 1;
        return outcome;
    }
    outcome.asked = 1;
    // Finds the first candidate that gives the written text; end() means that none does.
    const auto right = std::find_if(tabell.candidates.begin(), tabell.candidates.end(),
        [&](const QString& c) { return ReadImportTableIn(table.bytes, c).text == table.text; });
    outcome.askedWithoutRight = int(right == tabell.candidates.end());
    outcome.rightNotFirst = int(right != tabell.candidates.end() && right != tabell.candidates.begin());
    // Takes a preselection to mean the first candidate. With the right reading second of three,
    // rightNotFirst is 1, and this is 1 too if one was preselected; it also counts when no
    // candidate is right.
    outcome.preselectedWrong = int(tabell.preselected && right != tabell.candidates.begin());
    return outcome;
}

} // namespace

// Tables of 2 to 6 rows of real words in 88 languages in UTF-8 and in the code
// pages that spreadsheets write: none is read as another text without a
// question, none is refused, and where the import asks, the right reading is
// among those offered.
TEST(RandomTables, WordListsInUtfEightAndEveryCodePage)
{
    const QList<WrittenTable> tables = TablesOfTheWordLists();
    // Keeps the test from passing on an empty or much shortened list, where the loop would check
    // little or nothing.
    ASSERT_GT(tables.size(), 5000);
    QMap<QString, Outcome> byEncoding;
    Outcome utf8;
    Outcome codePages;
    for (const WrittenTable& table : tables) {
        SCOPED_TRACE((table.language + " in " + table.encoding + ": " + table.text).toStdString());
        // Decodes with the known encoding first, so that a difference between Python's codec and
        // the import's is not mistaken for a wrong guess.
        EXPECT_EQ(ReadImportTableIn(table.bytes, table.encoding).text, table.text) << "the fixture's codec differs";
        const Outcome outcome = Imported(table);
        EXPECT_EQ(outcome.wrong, 0) << ReadImportTable(table.bytes).text.toStdString();
        EXPECT_EQ(outcome.refused, 0);
        EXPECT_EQ(outcome.preselectedWrong, 0);
        EXPECT_EQ(outcome.askedWithoutRight, 0)
            << "offered " << ReadImportTable(table.bytes).candidates.join(", ").toStdString();
        // The map creates an all-zero Outcome for a new key, and its sorted keys put the groups of
        // a language together in the report.
        byEncoding[table.language + " in " + table.encoding].add(outcome);
        (table.encoding == "UTF-8" ? utf8 : codePages).add(outcome);
    }
    // Prints only groups with something to look at. A right reading that is offered but not first
    // fails nothing and shows up only here and in the totals; groups that were asked with the
    // right one first are left out.
    for (auto it = byEncoding.cbegin(); it != byEncoding.cend(); ++it)
        if (it.value().rightNotFirst + it.value().askedWithoutRight + it.value().wrong + it.value().refused > 0)
            std::cout << it.key().toStdString() << ": " << it.value() << "\n";
    std::cout << "UTF-8: " << utf8 << "\ncode pages: " << codePages << "\n";
}
