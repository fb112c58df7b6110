/*
 * Turns a document's text back into its analysis. DokFromXML empties the document's selection and
 * events, then picks a way by source: a file's events come straight from ReadWithLibxml2, a
 * snapshot's from a walk over a pugixml tree. Both ways feed one DocumentBuilder and end in
 * Avsluta, which chooses between the outcomes. A file first passes a row of checks whose order
 * decides which message the user gets, as the refusals return at once.
 */
#include "fileformat/DokFromXML.h"

#include "fileformat/AttributeLimit.h"
#include "fileformat/DocumentBuilder.h"
#include "fileformat/Libxml2Reading.h"
#include "fileformat/ReadingBudget.h"
#include "fileformat/XmlLasning.h"
#include "model/Dokument.h"
#include "text/DynStrings.h"

#include <vector>

namespace
{

QString ParseErrorMessage(const QString& fel, int kod)
{
    return fel + QStringLiteral(". Error Code: ") + QString::number(kod);
}

QString Megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1e6, 'f', 1);
}

// libxml2's message for the first damage, with its place where libxml2 gives one.
QString DamageMessage(const Libxml2Reading& reading)
{
    if (reading.errorPlace.line <= 0)
        return reading.error;
    return DynStrings::strErrorAtPlace().arg(
        QString::number(reading.errorPlace.line), QString::number(reading.errorPlace.column), reading.error);
}

// The two texts take the same three numbers in different orders: the line comes first after a NUL,
// last otherwise. A change to either string must keep its own order.
QString UnreadMessage(const Unread& unread, bool afterNul)
{
    const QString events = QString::number(unread.events);
    const QString elements = QString::number(unread.elements);
    const QString line = QString::number(unread.from.line);
    return afterNul ? DynStrings::strReadAfterNul().arg(line, events, elements)
                    : DynStrings::strReadUnread().arg(events, elements, line);
}

// The builder's notices, then what the read gives: Ok only when the analysis holds
// exactly what the text holds.
LasResultat Avsluta(DocumentBuilder& byggare, bool exakt, QStringList& meddelanden)
{
    // finish is skipped when the window is to close, but the notices are collected either way,
    // since they carry the explanation.
    if (!byggare.closesWindow())
        byggare.finish();
    meddelanden << byggare.notices();
    if (byggare.closesWindow())
        return LasResultat::StangFonster;
    // Both sides must agree: a well-formed file still ends as Lagad when the builder could not
    // take some part exactly.
    return exakt && byggare.exact() ? LasResultat::Ok : LasResultat::Lagad;
}

// A file, read by libxml2. Whether the analysis holds exactly what the file holds
// for any reader: told to the user where it does not.
LasResultat LasFil(
    Dokument& dokument, const QByteArray& bytes, QStringList& meddelanden, const Progress& progress, bool* avbruten)
{
    DocumentBuilder byggare(dokument);
    // The budget follows the file's size and must be set before the reading, because the builder
    // takes in elements while libxml2 is still parsing.
    byggare.setMemoryBudget(AnalysisBudget(std::size_t(bytes.size())));
    const Libxml2Reading reading = ReadWithLibxml2(bytes, byggare, progress);
    // Asked first, so that a stopped read discards what was built and adds no message, whatever
    // else the reading met.
    if (reading.cancelled) {
        byggare.restart();
        *avbruten = true;
        return LasResultat::Misslyckades;
    }
    if (byggare.overBudget()) {
        byggare.restart();
        meddelanden << DynStrings::strErrorTooManyElements().arg(
            Megabytes(bytes.size()), Megabytes(qint64(kReadingBytesPerFileByte) * bytes.size() + qint64(kReadingBase)));
        return LasResultat::Misslyckades;
    }
    if (reading.tooManyAttributes) {
        meddelanden << DynStrings::strErrorManyAttributes().arg(kMostAttributes);
        return LasResultat::Misslyckades;
    }
    if (reading.pastLimit) {
        // An empty error here stands for nesting that went too deep; otherwise libxml2's own
        // message is given with its line and column.
        meddelanden << (reading.error.isEmpty()
                ? DynStrings::strErrorTooDeep().arg(kDeepestNesting)
                : DynStrings::strErrorPastLimit().arg(reading.error, QString::number(reading.errorPlace.line),
                    QString::number(reading.errorPlace.column)));
        return LasResultat::Misslyckades;
    }
    if (!reading.wellFormed)
        meddelanden << DamageMessage(reading) + QStringLiteral("\n") + DynStrings::strErrorFix();
    if (!reading.rootRead) {
        byggare.restart();
        meddelanden << ParseErrorMessage(reading.error, reading.errorCode);
        return LasResultat::Misslyckades;
    }
    // A well-formed text with an unread rest gets the wording for content after a NUL; a damaged
    // one gets the general wording.
    if (reading.unread)
        meddelanden << UnreadMessage(*reading.unread, reading.wellFormed);
    if (reading.markAndDeclarationDisagree)
        meddelanden << (reading.readByMark ? DynStrings::strErrorMarkOchDeklarationReadByMark()
                                           : DynStrings::strErrorMarkOchDeklaration());
    if (reading.declaresSomething || reading.entityReference)
        meddelanden << DynStrings::strErrorEntitet();
    // One departure is enough to make the result Lagad: a well-formed file that merely declares an
    // entity does not count as exact.
    const bool exakt = reading.wellFormed && !reading.unread && !reading.markAndDeclarationDisagree
        && !reading.declaresSomething && !reading.entityReference;
    return Avsluta(byggare, exakt, meddelanden);
}

// The snapshot's elements in document order, as events; without recursion.
void Genomga(const pugi::xml_node& rot, DocumentBuilder& byggare)
{
    // One list serves all the elements: it is cleared, not rebuilt, for each start event.
    std::vector<XmlAttribute> attribut;
    const auto borja = [&](const pugi::xml_node& element) {
        attribut.clear();
        for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
            attribut.push_back({ a.name(), a.value() });
        byggare.startElement(element.name(), attribut);
    };
    borja(rot);
    // Each node's neighbours are asked for once.
    pugi::xml_node nod = rot.first_child();
    while (nod) {
        const pugi::xml_node_type slag = nod.type();
        if (slag == pugi::node_element) {
            borja(nod);
            if (const pugi::xml_node barn = nod.first_child()) {
                nod = barn;
                continue;
            }
            // An element without children ends here at once; one with children ends in the climb
            // below, after its last child.
            byggare.endElement();
        } else if (slag == pugi::node_pcdata || slag == pugi::node_cdata) {
            byggare.text(nod.value(), slag == pugi::node_cdata);
        }
        pugi::xml_node nasta = nod.next_sibling();
        // Climbs until an ancestor has a next sibling, ending each element it leaves. For
        // <r><a><b/></a><c/></r>, b has no sibling, so a is ended and c comes next. After c the
        // climb meets r and breaks with nasta empty, which stops the outer loop; r itself is ended
        // after it.
        while (!nasta) {
            nod = nod.parent();
            if (nod == rot)
                break;
            byggare.endElement();
            nasta = nod.next_sibling();
        }
        nod = nasta;
    }
    byggare.endElement();
}

LasResultat LasOgonblicksbild(Dokument& dokument, const QByteArray& text, QStringList& meddelanden)
{
    pugi::xml_document xml;
    const pugi::xml_parse_result resultat = TolkaOgonblicksbild(xml, text);
    if (!resultat) {
        meddelanden << ParseErrorMessage(QString::fromUtf8(resultat.description()), int(resultat.status));
        return LasResultat::Misslyckades;
    }
    DocumentBuilder byggare(dokument, Textkalla::Ogonblicksbild);
    // The tree is complete before the first event is sent, so a snapshot that fails to parse never
    // reaches a builder.
    if (const pugi::xml_node rot = xml.document_element())
        Genomga(rot, byggare);
    return Avsluta(byggare, true, meddelanden);
}

} // namespace

ReadReport DokFromXML(Dokument& dokument, const QByteArray& text, Textkalla kalla, const Progress& progress)
{
    // Nothing may point into the old analysis once it is released.
    dokument.valtElement.reset();
    dokument.Handelserna.clear();
    ReadReport rapport;
    // Only a file's reading can be cancelled; for a snapshot the flag keeps its false.
    rapport.outcome = kalla == Textkalla::Fil ? LasFil(dokument, text, rapport.messages, progress, &rapport.cancelled)
                                              : LasOgonblicksbild(dokument, text, rapport.messages);
    return rapport;
}
