#include "fileformat/Libxml2Lasning.h"

#include "fileformat/AttributeLimit.h"
#include "fileformat/DocumentBuilder.h"
#include "fileformat/Tvattning.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <cctype>
#include <climits>
#include <cstring>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// No document may make the reader open a file or a connection: an external
// entity or DTD is never loaded, whatever the options say.
xmlParserInputPtr IngenExternLaddning(const char*, const char*, xmlParserCtxtPtr)
{
    return nullptr;
}

void TystFel(void*, const char*, ...) { }

// Set once: no external loading, and libxml2's errors go to the reading's result,
// never to the standard error.
void StallIn()
{
    static const bool installd
        = (xmlSetExternalEntityLoader(IngenExternLaddning), xmlSetGenericErrorFunc(nullptr, TystFel), true);
    (void)installd;
}

std::string_view Text(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

std::string_view Text(const xmlChar* text, int length)
{
    return std::string_view(reinterpret_cast<const char*>(text), std::size_t(length));
}

// What the reading's own parser context hands the builder.
struct Mottagare {
    xmlParserCtxtPtr egen; // the reading's context; libxml2 makes others for entities
    DocumentBuilder& builder;
    Libxml2Lasning& lasning;
    bool rot = false;
    std::vector<std::string> namn {}; // room for prefixed names
    std::vector<std::string> varden {}; // room for attribute values with references
    std::vector<XmlAttribute> attribut {};

    // The name as XML writes it: "prefix:name" or "name".
    std::string_view Namn(std::size_t plats, const xmlChar* lokalt, const xmlChar* prefix)
    {
        if (!prefix)
            return Text(lokalt);
        if (namn.size() <= plats)
            namn.resize(plats + 1);
        namn[plats].assign(Text(prefix)).append(1, ':').append(Text(lokalt));
        return namn[plats];
    }

    // An attribute's value as libxml2 hands it over without substituting entities:
    // each "&" of the text as "&#38;", a reference to an entity as it stands.
    std::string_view Varde(std::size_t plats, const xmlChar* borjan, const xmlChar* slut)
    {
        const std::string_view data(reinterpret_cast<const char*>(borjan), std::size_t(slut - borjan));
        if (data.find('&') == std::string_view::npos)
            return data;
        if (varden.size() <= plats)
            varden.resize(plats + 1);
        std::string& varde = varden[plats];
        varde.assign(data);
        for (std::size_t i = varde.find('&'); i != std::string::npos; i = varde.find('&', i + 1)) {
            if (varde.compare(i, 5, "&#38;") == 0) {
                varde.erase(i + 1, 4);
            } else {
                lasning.entitetsreferens = true;
            }
        }
        return varde;
    }
};

// The receiver of an event from the reading's own context; none for the contexts
// libxml2 makes to check an entity's content, whose events go to libxml2's own
// handlers, which keep what they build with the entity.
Mottagare* Egen(void* tolkare)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(tolkare);
    auto* mottagare = static_cast<Mottagare*>(ctxt->_private);
    return mottagare && mottagare->egen == ctxt ? mottagare : nullptr;
}

void ElementBorjar(void* tolkare, const xmlChar* lokaltNamn, const xmlChar* prefix, const xmlChar* uri,
    int antalNamnrymder, const xmlChar** namnrymder, int antalAttribut, int antalForvalda, const xmlChar** attribut)
{
    Mottagare* m = Egen(tolkare);
    if (!m) {
        xmlSAX2StartElementNs(
            tolkare, lokaltNamn, prefix, uri, antalNamnrymder, namnrymder, antalAttribut, antalForvalda, attribut);
        return;
    }
    m->rot = true;
    m->attribut.clear();
    // Five pointers each: local name, prefix, namespace, value and its end.
    for (int i = 0; i < antalAttribut; ++i) {
        const xmlChar* const* a = attribut + 5 * i;
        m->attribut.push_back({ m->Namn(std::size_t(i) + 1, a[0], a[1]), m->Varde(std::size_t(i), a[3], a[4]) });
    }
    m->builder.startElement(m->Namn(0, lokaltNamn, prefix), m->attribut);
    // A namespace declaration is no part of the analysis.
    if (antalNamnrymder > 0)
        m->builder.notTaken(namnrymder[0] ? "xmlns:" + std::string(Text(namnrymder[0])) : "xmlns");
}

void ElementSlutar(void* tolkare, const xmlChar* lokaltNamn, const xmlChar* prefix, const xmlChar* uri)
{
    if (Mottagare* m = Egen(tolkare))
        m->builder.endElement();
    else
        xmlSAX2EndElementNs(tolkare, lokaltNamn, prefix, uri);
}

void Teckendata(void* tolkare, const xmlChar* tecken, int langd)
{
    if (Mottagare* m = Egen(tolkare))
        m->builder.text(Text(tecken, langd), false);
    else
        xmlSAX2Characters(tolkare, tecken, langd);
}

void Cdata(void* tolkare, const xmlChar* tecken, int langd)
{
    if (Mottagare* m = Egen(tolkare))
        m->builder.text(Text(tecken, langd), true);
    else
        xmlSAX2CDataBlock(tolkare, tecken, langd);
}

void Kommentar(void* tolkare, const xmlChar* text)
{
    if (Mottagare* m = Egen(tolkare))
        m->builder.notTaken("#comment");
    else
        xmlSAX2Comment(tolkare, text);
}

void Instruktion(void* tolkare, const xmlChar* mal, const xmlChar* data)
{
    if (Mottagare* m = Egen(tolkare))
        m->builder.notTaken(Text(mal));
    else
        xmlSAX2ProcessingInstruction(tolkare, mal, data);
}

// A reference to an entity other than the five stands as it is written.
void Entitetsreferens(void* tolkare, const xmlChar* namn)
{
    if (Mottagare* m = Egen(tolkare)) {
        m->lasning.entitetsreferens = true;
        m->builder.entityReference(Text(namn));
    } else {
        xmlSAX2Reference(tolkare, namn);
    }
}

// libxml2's own handlers keep the document's DOCTYPE, declaration, entities and
// encoding; the content goes to the builder.
void InnehalletTillByggaren(xmlSAXHandler& sax)
{
    sax.startElementNs = ElementBorjar;
    sax.endElementNs = ElementSlutar;
    sax.characters = Teckendata;
    sax.ignorableWhitespace = Teckendata;
    sax.cdataBlock = Cdata;
    sax.reference = Entitetsreferens;
    sax.comment = Kommentar;
    sax.processingInstruction = Instruktion;
}

// The encoding name in upper case without its signs: "utf-16le" gives "UTF16LE".
QByteArray Forenklat(const char* namn)
{
    QByteArray enkel;
    for (const char* p = namn; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            enkel += char(std::toupper(static_cast<unsigned char>(*p)));
    return enkel;
}

struct Mark {
    QByteArrayView bytes;
    QList<QByteArray> namn; // the declared names that agree with it
};

// True when the file begins with a byte-order mark and declares an encoding that
// the mark does not name. libxml2 then reads by the declaration; every other
// reader, and the user's editor, by the mark.
bool MarkOchDeklarationOense(QByteArrayView bytes, const xmlDoc& dokument)
{
    if (!dokument.encoding)
        return false;
    // UTF-32LE's mark begins with UTF-16LE's, so it comes first.
    static const std::array<Mark, 5> markar { {
        { QByteArrayView("\xFF\xFE\0\0", 4), { "UTF32", "UTF32LE", "UCS4", "UCS4LE" } },
        { QByteArrayView("\0\0\xFE\xFF", 4), { "UTF32", "UTF32BE", "UCS4", "UCS4BE" } },
        { QByteArrayView("\xEF\xBB\xBF", 3), { "UTF8" } },
        { QByteArrayView("\xFF\xFE", 2), { "UTF16", "UTF16LE" } },
        { QByteArrayView("\xFE\xFF", 2), { "UTF16", "UTF16BE" } },
    } };
    const QByteArray deklarerad = Forenklat(reinterpret_cast<const char*>(dokument.encoding));
    for (const Mark& mark : markar)
        if (bytes.startsWith(mark.bytes))
            return !mark.namn.contains(deklarerad);
    return false;
}

bool DeklarerarNagot(const xmlDoc& dokument)
{
    const xmlDtd* dtd = dokument.intSubset;
    return dokument.extSubset || (dtd && (dtd->children || dtd->ExternalID || dtd->SystemID));
}

using Tolkare = std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)>;
using Libxml2Dokument = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// One reading of the bytes into the builder, started afresh; the document that
// libxml2 gives (without content: that went to the builder), or none where it
// refused the bytes.
Libxml2Dokument Tolka(xmlParserCtxt* tolkare, Mottagare& mottagare, QByteArrayView bytes, int tillagg)
{
    mottagare.builder.restart();
    mottagare.rot = false;
    mottagare.lasning.entitetsreferens = false;
    const int satt = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | tillagg;
    return Libxml2Dokument(
        xmlCtxtReadMemory(tolkare, bytes.constData(), int(bytes.size()), nullptr, nullptr, satt), &xmlFreeDoc);
}

} // namespace

Libxml2Lasning LasMedLibxml2(QByteArrayView bytes, DocumentBuilder& builder)
{
    StallIn();
    Libxml2Lasning lasning;
    // libxml2 counts sizes in int: a larger file is no document it can read.
    if (bytes.size() > INT_MAX) {
        lasning.fel = QStringLiteral("The file is too large");
        return lasning;
    }
    if (!AttributesWithinLimit(bytes)) {
        lasning.tooManyAttributes = true;
        return lasning;
    }
    const Tolkare tolkare(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!tolkare)
        return lasning;
    Mottagare mottagare { tolkare.get(), builder, lasning };
    tolkare->_private = &mottagare;
    InnehalletTillByggaren(*tolkare->sax);
    Libxml2Dokument dokument = Tolka(tolkare.get(), mottagare, bytes, 0);
    lasning.valformad = dokument != nullptr;
    if (!dokument) {
        const xmlError* fel = xmlCtxtGetLastError(tolkare.get());
        lasning.fel = fel && fel->message ? QString::fromUtf8(fel->message).trimmed() : QString();
        lasning.felkod = fel ? fel->code : 0;
        // The cleaning retry; what still is no well-formed document, libxml2's
        // recovering reading.
        const QByteArray tvattad = Tvattad(bytes);
        dokument = Tolka(tolkare.get(), mottagare, tvattad, 0);
        if (!dokument)
            dokument = Tolka(tolkare.get(), mottagare, tvattad, XML_PARSE_RECOVER);
    }
    if (!dokument || !mottagare.rot)
        return lasning;
    lasning.last = true;
    lasning.markOchDeklarationOense = MarkOchDeklarationOense(bytes, *dokument);
    lasning.deklarerar = DeklarerarNagot(*dokument);
    // A DOCTYPE, declaring or not, is no part of the analysis.
    if (dokument->intSubset && !lasning.deklarerar)
        builder.notTaken("DOCTYPE");
    // A prefix that no declaration binds.
    if (lasning.valformad && !tolkare->nsWellFormed)
        builder.notTaken("xmlns");
    return lasning;
}
