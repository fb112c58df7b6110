// Short tables of real words in the code pages spreadsheets write and in UTF-16
// without a mark, made at random: none is imported as another text than the one
// written without the user being asked.
#include "exchange/Importtabell.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

namespace
{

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
    QList<const char*> encodings;
};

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
    for (const QString& word : words)
        if (QStringDecoder(encoding)(QStringEncoder(encoding)(word)) == word)
            writable.append(word);
    return writable;
}

// One to three rows of one to four fields of one to three words; the rows end
// in "\r\n", "\n" or, for the last, nothing, as spreadsheets and editors write.
QString RandomTable(const QStringList& words, std::mt19937& random)
{
    const auto upTo = [&random](int n) { return std::uniform_int_distribution<int>(1, n)(random); };
    QString table;
    const int rows = upTo(3);
    const QString lineEnd = upTo(2) == 1 ? QStringLiteral("\r\n") : QStringLiteral("\n");
    for (int r = 0; r < rows; ++r) {
        QStringList fields;
        for (int f = upTo(4); f > 0; --f) {
            QStringList field;
            for (int w = upTo(3); w > 0; --w)
                field.append(words[upTo(int(words.size())) - 1]);
            fields.append(field.join(QLatin1Char(' ')));
        }
        table += fields.join(QLatin1Char(';'));
        if (r + 1 < rows || upTo(2) == 1)
            table += lineEnd;
    }
    return table;
}

} // namespace

TEST(RandomTables, NoneIsReadAsAnotherTextWithoutAsking)
{
    std::mt19937 random(20261215);
    constexpr int kTablesEach = 50;
    int allWrong = 0;
    for (const Language& language : kLanguages) {
        for (const char* encoding : language.encodings) {
            const QStringList words = Writable(*language.words, encoding);
            int wrong = 0;
            int refused = 0;
            int asked = 0;
            int read = 0;
            for (int t = 0; t < kTablesEach; ++t) {
                const QString table = RandomTable(words, random);
                const QByteArray bytes = QStringEncoder(encoding)(table);
                const ImportTabell tabell = ReadImportTable(bytes);
                const std::string written = std::string(language.name) + " in " + encoding + ": " + table.toStdString();
                if (tabell.avkodad) {
                    read += int(tabell.text == table);
                    wrong += int(tabell.text != table);
                    EXPECT_EQ(tabell.text.toStdString(), table.toStdString()) << encoding;
                } else if (tabell.candidates.isEmpty()) {
                    ++refused;
                } else {
                    ++asked;
                    const bool among = std::any_of(tabell.candidates.begin(), tabell.candidates.end(),
                        [&](const QString& c) { return ReadImportTableIn(bytes, c).text == table; });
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
