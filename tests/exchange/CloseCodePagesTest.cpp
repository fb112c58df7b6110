// Tables in code pages that read most bytes alike, which the charset detector
// names one for another: ISO-8859-15 and ISO-8859-1, Windows-1250 and ISO-8859-2;
// and Polish that it is sure to be Big5.
#include "ExchangeFixtur.h"
#include "SpreadsheetExport.h"
#include "exchange/CodePageNeighbours.h"
#include "exchange/Importtabell.h"
#include "exchange/ReadingSigns.h"
#include "exchange/Tabellavkodning.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <iostream>

namespace
{

// Rows of an incident's events as analysts write them, with the letters and
// signs that the close code pages read differently.
const QList<QStringList> kFrench = {
    { "Fuite sur la pompe P-12", "Coût estimé 1500 €", "Étanchéité assurée", "Joint usé", "Contrôle mensuel" },
    { "Le cœur du réacteur chauffe", "Température à 85 °C", "Refroidissement normal", "Vanne fermée", "Alarme haute" },
    { "Opérateur absent", "Relève non assurée", "Présence continue", "Poste vide 2 h", "Consigne écrite" },
    { "Manœuvre de la vanne V3", "Effectuée sans procédure", "Procédure suivie", "Œuvre improvisée",
        "Permis de travail" },
    { "Arrêt d'urgence", "Déclenché à 14 h 05", "Arrêt contrôlé", "Perte de 20 000 €", "Bouton d'arrêt" },
    { "Nœud de tuyauterie fissuré", "Soudure défectueuse", "Soudure conforme", "Fissure de 3 mm",
        "Inspection visuelle" },
    { "Équipe sœur prévenue", "Appel téléphonique", "Message écrit", "Information orale", "Registre de quart" },
    { "Capteur de pression", "Lecture erronée", "Valeur juste", "Écart de 0,5 bar", "Étalonnage annuel" },
    { "Budget de maintenance", "Réduit de 12 %", "Budget maintenu", "Économie de 8 000 €", "Revue de direction" },
    { "Œil de bœuf obstrué", "Vue sur la cuve impossible", "Niveau visible", "Vitre encrassée",
        "Nettoyage hebdomadaire" },
    { "Formation des opérateurs", "Non réalisée", "Formation à jour", "Retard de 6 mois", "Plan de formation" },
    { "Vanne de sécurité", "Ne s'ouvre pas", "Ouverture à 10 bar", "Bloquée", "Essai périodique" },
    { "Chef de quart", "Décision tardive", "Décision immédiate", "Attente de 40 min", "Délégation" },
    { "Rapport d'incident", "Rédigé à contrecœur", "Rapport complet", "Rapport partiel", "Relecture" },
    { "Pièce de rechange", "Commandée à 350 €", "Pièce en stock", "Délai de 3 semaines", "Stock minimal" },
    { "Éclairage de secours", "Hors service", "Éclairage actif", "Batterie vide", "Test mensuel" },
    { "Sous-traitant", "Habilitation périmée", "Habilitation valide", "Travail effectué quand même",
        "Contrôle d'accès" },
    { "Mœurs de l'équipe", "Habitudes de contournement", "Règles respectées", "Écarts tolérés", "Audit" },
    { "Dégât des eaux", "Coût total 4 200 €", "Aucun dégât", "Local inondé", "Caniveau" },
    { "Redémarrage", "Après accord du responsable", "Redémarrage autorisé", "Redémarrage sans accord", "Verrouillage" },
};

const QList<QStringList> kGerman = {
    { "Pumpe ausgefallen", "Druck fällt auf ½ bar", "Normaler Betrieb", "Stillstand", "Wartung" },
    { "Ventil schließt", "Nach ¼ Umdrehung", "Volle Öffnung", "Teilweise offen", "Prüfung" },
    { "Temperatur zu hoch", "85 °C gemessen", "Höchstens 60 °C", "Überschreitung", "Alarm" },
    { "Rohrbruch", "Leck von ¾ Zoll", "Keine Lecks", "Wasserverlust", "Begehung" },
    { "Schichtführer", "Entscheidung verspätet", "Sofortige Entscheidung", "Wartezeit 40 min", "Vertretung" },
    { "Alarmsignal", "Von der Schicht übergangen", "Sofortige Reaktion", "Keine Reaktion", "Schulung" },
    { "Überlauf im Tank", "Füllstand ½ Meter über Maximum", "Füllstand unter Maximum", "Verschüttung",
        "Füllstandsalarm" },
    { "Durchfluss gering", "Filter verstopft", "Freier Durchfluss", "Halbierter Durchfluss", "Filterwechsel" },
    { "Bericht verspätet", "Geschrieben nach 1½ Tagen", "Bericht am selben Tag", "Verzug", "Verfahren" },
    { "Störung der Förderung", "Band steht ¼ Stunde", "Band läuft", "Stau", "Sensor" },
    { "Sicherheitsventil", "Öffnet nicht", "Öffnung bei 10 bar", "Blockiert", "Wiederkehrende Prüfung" },
    { "Kühlwasser", "Temperatur 45 °C", "Unter 30 °C", "Überhitzung", "Kühlturm" },
    { "Bediener abwesend", "Ablösung fehlt", "Ständige Anwesenheit", "Leitstand leer", "Dienstanweisung" },
    { "Druck hoch", "Sicherheitsventil hat angesprochen", "Normaler Druck", "Freisetzung", "Druckalarm" },
    { "Manometer", "Falsche Anzeige", "Richtiger Wert", "Abweichung ½ bar", "Kalibrierung" },
    { "Ölstand", "Zu niedrig", "Ölstand normal", "Lagerschaden", "Tägliche Kontrolle" },
    { "Schmieröl", "Falsche Sorte", "Richtiges Öl", "Lagerschaden", "Wareneingangsprüfung" },
    { "Meister", "Entscheidung nach ¾ Stunde", "Sofortige Entscheidung", "Wartezeit", "Vertretung" },
    { "Heizkessel", "Schaltet nicht ab", "Automatische Abschaltung", "Überhitzung", "Thermostat" },
    { "Lüftung", "Ausfall um 3 Uhr", "Dauerbetrieb", "Luftqualität schlecht", "Störmeldung" },
};

const QList<QStringList> kPolish = {
    { "Operator włącza pompę", "Ciśnienie rośnie", "Pompa pracuje", "Pompa wyłączona", "Zawór zwrotny" },
    { "Zawór bezpieczeństwa", "Nie otwiera się", "Otwarcie przy 10 bar", "Zablokowany", "Próba okresowa" },
    { "Kierownik zmiany", "Decyzja spóźniona", "Decyzja natychmiastowa", "Czekał 40 minut", "Procedura" },
    { "Wyciek oleju", "Uszczelka pękła", "Szczelność", "Kałuża pod maszyną", "Przegląd miesięczny" },
    { "Alarm wysokiej temperatury", "Sygnał zignorowany", "Reakcja operatora", "Brak reakcji", "Szkolenie" },
    { "Pracownik wchodzi do zbiornika", "Bez pozwolenia", "Pozwolenie na pracę", "Wejście bez pomiaru",
        "Kontrola dostępu" },
    { "Czujnik ciśnienia", "Błędny odczyt", "Prawidłowa wartość", "Różnica 0,5 bar", "Kalibracja" },
    { "Oświetlenie awaryjne", "Nie działa", "Oświetlenie włączone", "Akumulator rozładowany", "Test miesięczny" },
    { "Podwykonawca", "Uprawnienia wygasły", "Ważne uprawnienia", "Praca wykonana mimo to", "Weryfikacja" },
    { "Część zamienna", "Zamówiona za 350 zł", "Część w magazynie", "Czas dostawy 3 tygodnie", "Zapas minimalny" },
    { "Zmiana nocna", "Mało ludzi", "Pełna obsada", "Dwóch operatorów", "Grafik" },
    { "Przełącznik główny", "Wyłączył całą halę", "Wyłączenie sekcji", "Przerwa w dostawie", "Blokada" },
    { "Dźwig przenosi ładunek", "Lina się zerwała", "Lina sprawna", "Ładunek spadł", "Przegląd liny" },
    { "Instrukcja stanowiskowa", "Nieaktualna", "Aktualna wersja", "Wersja z 2015 roku", "Nadzór dokumentów" },
    { "Spawacz kończy pracę", "Iskry padają na palety", "Obszar zabezpieczony", "Pożar", "Straż pożarna" },
    { "Rura ciepłownicza", "Korozja ścianki", "Grubość ścianki", "Dziura 3 mm", "Pomiar grubości" },
    { "Operator zauważa dym", "Zgłasza przełożonemu", "Zgłoszenie natychmiast", "Zgłoszenie po godzinie",
        "Łączność radiowa" },
    { "Ładowarka akumulatorów", "Przegrzana", "Temperatura w normie", "Obudowa stopiona", "Wyłącznik termiczny" },
    { "Sprężarka powietrza", "Zatrzymała się", "Praca ciągła", "Ciśnienie spada", "Rezerwowa sprężarka" },
    { "Raport z wypadku", "Napisany z opóźnieniem", "Raport w ciągu doby", "Raport po tygodniu", "Nadzór BHP" },
};

const QList<QStringList> kCzech = {
    { "Obsluha zapíná čerpadlo", "Tlak stoupá", "Čerpadlo běží", "Čerpadlo stojí", "Zpětný ventil" },
    { "Pojistný ventil", "Neotevírá se", "Otevření při 10 barech", "Zaseknutý", "Pravidelná zkouška" },
    { "Vedoucí směny", "Rozhodnutí pozdě", "Okamžité rozhodnutí", "Čekal 40 minut", "Postup" },
    { "Únik oleje", "Těsnění prasklo", "Těsnost", "Louže pod strojem", "Měsíční prohlídka" },
    { "Šroub na přírubě", "Uvolněný", "Dotažený šroub", "Šroub chybí", "Kontrola utažení" },
    { "Žebřík u nádrže", "Poškozená příčka", "Žebřík v pořádku", "Pád pracovníka", "Prohlídka žebříků" },
    { "Snímač tlaku", "Chybné čtení", "Správná hodnota", "Rozdíl 0,5 baru", "Kalibrace" },
    { "Nouzové osvětlení", "Nefunguje", "Osvětlení zapnuté", "Vybitá baterie", "Měsíční test" },
    { "Subdodavatel", "Oprávnění vypršelo", "Platné oprávnění", "Práce provedena přesto", "Ověření" },
    { "Náhradní díl", "Objednán za 350 Kč", "Díl na skladě", "Dodání za 3 týdny", "Minimální zásoba" },
    { "Noční směna", "Málo lidí", "Plné obsazení", "Dva operátoři", "Rozpis směn" },
    { "Hlavní vypínač", "Vypnul celou halu", "Vypnutí sekce", "Výpadek dodávky", "Blokování" },
    { "Jeřáb přenáší břemeno", "Lano se přetrhlo", "Lano v pořádku", "Břemeno spadlo", "Prohlídka lana" },
    { "Pracovní návod", "Zastaralý", "Aktuální verze", "Verze z roku 2015", "Řízení dokumentů" },
    { "Svářeč končí práci", "Jiskry padají na palety", "Prostor zajištěn", "Požár", "Hasiči" },
    { "Teplovodní potrubí", "Koroze stěny", "Tloušťka stěny", "Díra 3 mm", "Měření tloušťky" },
    { "Obsluha vidí kouř", "Hlásí nadřízenému", "Hlášení ihned", "Hlášení po hodině", "Rádiové spojení" },
    { "Nabíječka baterií", "Přehřátá", "Teplota v normě", "Roztavený kryt", "Tepelná pojistka" },
    { "Kompresor vzduchu", "Zastavil se", "Nepřetržitý chod", "Tlak klesá", "Záložní kompresor" },
    { "Zpráva o úrazu", "Napsána se zpožděním", "Zpráva do 24 hodin", "Zpráva po týdnu", "Dozor BOZP" },
};

// Tables of each row alone, of three rows and of all twenty.
QList<QList<QStringList>> Tables(const QList<QStringList>& rows)
{
    QList<QList<QStringList>> tables;
    for (const QStringList& row : rows)
        tables.append({ row });
    for (qsizetype first = 0; first + 3 <= rows.size(); first += 3)
        tables.append(rows.mid(first, 3));
    tables.append(rows);
    return tables;
}

} // namespace

// Each table imports as the sheet holds it or is refused naming what was found,
// never read wrong; the tables of twenty rows import. The sheets of one code page
// are exported in one run of LibreOffice, whose start costs more than its work.
TEST(CloseCodePages, LibreOfficeExportsImportAsTheSheetHoldsThemOrAreRefused)
{
    const struct {
        const char* name;
        int characterSet;
        QList<const QList<QStringList>*> rows;
    } codePages[] = {
        { "ISO-8859-15", 22, { &kFrench } },
        { "ISO-8859-1", 12, { &kGerman } },
        { "Windows-1250", 33, { &kPolish, &kCzech } },
        { "ISO-8859-2", 13, { &kCzech, &kPolish } },
    };
    for (const auto& codePage : codePages) {
        SCOPED_TRACE(codePage.name);
        QList<QList<QStringList>> tables;
        for (const QList<QStringList>* rows : codePage.rows)
            tables += Tables(*rows);
        const QList<QByteArray> exports = ExportedByLibreOffice(tables, codePage.characterSet);
        ASSERT_EQ(exports.size(), tables.size());
        int refused = 0;
        for (qsizetype t = 0; t < tables.size(); ++t) {
            SCOPED_TRACE(tables[t].first().join(';').toStdString());
            const ImportTabell tabell = ReadImportTable(exports[t]);
            if (!tabell.avkodad) {
                ++refused;
                EXPECT_TRUE(tabell.osakerKodning);
                EXPECT_LT(tables[t].size(), 20) << "refused, found " << tabell.osakerKodning->toStdString();
                continue;
            }
            EXPECT_EQ(ImportRaderna(tabell.text), tables[t]);
        }
        std::cout << codePage.name << ": " << tables.size() - refused << " of " << tables.size() << " read, " << refused
                  << " refused\n";
    }
}

// The reading chosen between the detector's answer and its neighbours by what the
// text holds at the bytes they read differently.
TEST(CloseCodePages, TheTextTellsNeighboursApart)
{
    const struct {
        const char* written; // the code page the text was written in
        QString text;
        const char* detected;
        const char* chosen;
        const char* tiedWith;
    } fall[] = {
        // "1500 ¤", "c½ur", "¼uvre" and a lone "œ" are wrong readings.
        { "ISO-8859-15", QStringLiteral("Coût estimé 1500 €"), "ISO-8859-1", "ISO-8859-15", "" },
        { "ISO-8859-15", QStringLiteral("Le cœur du réacteur"), "ISO-8859-1", "ISO-8859-15", "" },
        { "ISO-8859-15", QStringLiteral("\"Œuvre\" improvisée"), "ISO-8859-1", "ISO-8859-15", "" },
        { "ISO-8859-1", QStringLiteral("Druck fällt auf ½ bar"), "ISO-8859-1", "ISO-8859-1", "" },
        { "ISO-8859-1", QStringLiteral("Rédigé après 1½ jour"), "ISO-8859-1", "ISO-8859-1", "" },
        { "ISO-8859-1", QStringLiteral("l´usine"), "ISO-8859-1", "ISO-8859-1", "" },
        // "włšcza" has letters of no one language; "wł±cza" a sign inside a word.
        { "windows-1250", QStringLiteral("Operator włącza pompę"), "ISO-8859-2", "windows-1250", "" },
        { "ISO-8859-2", QStringLiteral("Operator włącza pompę"), "windows-1250", "ISO-8859-2", "" },
        { "ISO-8859-2", QStringLiteral("Čerpadlo běží; šroub chybí"), "windows-1250", "ISO-8859-2", "" },
        { "ISO-8859-2", QStringLiteral("ŠROUB"), "windows-1250", "ISO-8859-2", "" },
        // Quotation marks before a word; "ŤPompať" has its case wrong.
        { "windows-1250", QStringLiteral("«Pompa» stoi"), "ISO-8859-2", "windows-1250", "" },
        // Both readings are the same text, or the neighbours cannot read the bytes
        // (Windows-1252's "€" is a C1 control in ISO-8859-15), or there are none.
        { "ISO-8859-1", QStringLiteral("Ventil stängs"), "ISO-8859-1", "ISO-8859-1", "" },
        { "windows-1252", QStringLiteral("„Pump“ 1500 € ½"), "windows-1252", "windows-1252", "" },
        { "KOI8-R", QStringLiteral("Насос"), "KOI8-R", "KOI8-R", "" },
        // A sign inside a word in one reading, a letter against its word's case in
        // the other: neither is taken.
        { "ISO-8859-1", QStringLiteral("ab¾cd"), "ISO-8859-1", "ISO-8859-1", "ISO-8859-15" },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.text.toStdString() + " in " + f.written);
        const QByteArray bytes = QStringEncoder(f.written)(f.text);
        const NeighbourChoice val = ChooseAmongNeighbours(bytes, f.detected);
        EXPECT_EQ(val.codePage, f.chosen);
        EXPECT_EQ(val.tiedWith, f.tiedWith);
    }
}

// A single-byte code page reads each byte as its converter does alone, and a
// byte it leaves undefined (the converter's error, a C1 control or a private-use
// character) makes the text none of its: also every byte after an undefined
// one, as 0xD2 is in Windows-1253 and 0xAE in ISO-8859-7.
TEST(CloseCodePages, EachByteReadsAsItsCodePageHasIt)
{
    for (const char* codePage : { "windows-1252", "ISO-8859-15", "windows-1250", "ISO-8859-2", "windows-1251", "KOI8-R",
             "ISO-8859-7", "windows-1253", "ISO-8859-8", "windows-1255", "ISO-8859-6" }) {
        SCOPED_TRACE(codePage);
        for (int b = 0x80; b < 0x100; ++b) {
            const char byte = char(b);
            QStringDecoder decoder(codePage, QStringConverter::Flag::Stateless);
            const QString alone = decoder(QByteArrayView(&byte, 1));
            const char16_t u = alone.isEmpty() ? 0 : alone[0].unicode();
            const bool undefined
                = decoder.hasError() || alone.size() != 1 || (u >= 0x80 && u <= 0x9F) || (u >= 0xE000 && u <= 0xF8FF);
            const std::optional<QString> read
                = ReadInCandidate(QByteArrayView(&byte, 1), QString::fromLatin1(codePage));
            EXPECT_EQ(read, undefined ? std::nullopt : std::optional(alone)) << "byte " << b;
        }
    }
}

// Where the text cannot tell ISO-8859-1 from ISO-8859-15, both are offered.
TEST(CloseCodePages, ATableThatCannotTellNeighboursApartOffersBoth)
{
    QStringList rows;
    for (const QStringList& row : kFrench)
        if (!row.join(';').contains(QRegularExpression(QStringLiteral("[€œŒ]"))))
            rows.append(row.join(';'));
    rows.append(QStringLiteral("Mesure;ab¾cd"));
    const ImportTabell tabell = ReadImportTable(QStringEncoder("ISO-8859-1")(rows.join("\r\n")));
    EXPECT_FALSE(tabell.avkodad);
    EXPECT_TRUE(tabell.candidates.contains("ISO-8859-1")) << tabell.candidates.join(", ").toStdString();
    EXPECT_TRUE(tabell.candidates.contains("ISO-8859-15")) << tabell.candidates.join(", ").toStdString();
}

// The detector is sure that these three Polish rows in ISO-8859-2, as LibreOffice
// exports them, are Big5, whose reading makes "ciep這wnicza" of "ciepłownicza":
// a reading that breaks words is none, and the one that breaks none is read.
TEST(CloseCodePages, AReadingThatBreaksWordsIsNotTaken)
{
    QStringList rows;
    for (const QStringList& row : kPolish.mid(15, 3))
        rows.append(row.join(';'));
    const QByteArray bytes = QStringEncoder("ISO-8859-2")(rows.join('\n') + '\n');
    const ImportTabell tabell = ReadImportTable(bytes);
    EXPECT_TRUE(tabell.avkodad);
    EXPECT_EQ(tabell.text, rows.join('\n') + '\n');
}

// Where readings in code pages of different families both look like words, how
// often their languages write the letters they give tells them apart: each table
// reads as written.
TEST(CloseCodePages, ReadingsThatLookLikeWordsAreToldApartByTheirLetters)
{
    const struct {
        const char* written;
        QString text;
    } fall[] = {
        // "lĺgt" and "ĺtgärd" in Windows-1250.
        { "windows-1252", QStringLiteral("Ventil stängs;Flöde lågt\r\nåtgärd;Överfyllnad\r\n") },
        { "ISO-8859-1", QStringLiteral("Flöde lågt;åtgärd") },
        // Each read in the other gives Cyrillic letters of another frequency.
        { "windows-1251", QStringLiteral("Утечка масла;Пожар\nНасос;давление") },
        { "KOI8-R", QStringLiteral("Утечка масла;Пожар\nНасос;давление") },
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.text.toStdString() + " in " + f.written);
        const ImportTabell tabell = ReadImportTable(QStringEncoder(f.written)(f.text));
        EXPECT_TRUE(tabell.avkodad) << "offered " << tabell.candidates.join(", ").toStdString();
        EXPECT_EQ(tabell.text, f.text);
    }
}

// A combining mark of another script on a Latin letter is a wrong reading's
// (Windows-1256 reads the "ö" of "Förderband" as an Arabic vowel sign); the
// general combining accents are not.
TEST(CloseCodePages, AForeignMarkOnALatinLetterIsASign)
{
    EXPECT_GT(SignsOfAWrongReading(QStringLiteral("F\u0650rderband")), 0);
    EXPECT_EQ(SignsOfAWrongReading(QStringLiteral("Fo\u0308rderband")), 0);
    EXPECT_EQ(SignsOfAWrongReading(QStringLiteral("Förderband")), 0);
}
