#include "fileformat/Libxml2Lasning.h"

#include "fileformat/Tvattning.h"
#include "fileformat/XmlLasning.h"

#include <QList>
#include <array>
#include <cctype>
#include <climits>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <string>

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

const char* Text(const xmlChar* text)
{
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Builds the tree that the element readers take from libxml2's reading, as it
// reads: elements, attributes, character data and CDATA sections. Comments and
// processing instructions are no part of any value and are left out, as is white
// space beside child elements (their indentation).
struct Bygge {
    pugi::xml_document& xml;
    Libxml2Lasning& lasning;
    pugi::xml_node foralder {}; // the element being read, or the document
    std::string text {}; // character data not yet added: libxml2 hands it over in pieces
    std::string namn {}; // room for a prefixed name
    std::string varde {}; // room for an attribute value with references

    // Before each reading: an empty tree, and nothing seen yet that makes it inexact.
    void Borja()
    {
        xml.reset();
        foralder = xml;
        text.clear();
        lasning.entitetsreferens = false;
        lasning.iNamnrymd.clear();
    }

    void Spola()
    {
        if (text.empty())
            return;
        if (!(BaraBlanktecken(text) && foralder.last_child().type() == pugi::node_element))
            foralder.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
        text.clear();
    }

    // The first name in a namespace makes the reading other than the program's own format.
    void INamnrymd(const char* fulltNamn)
    {
        if (lasning.iNamnrymd.isEmpty())
            lasning.iNamnrymd = QString::fromUtf8(fulltNamn);
    }

    // The name as XML writes it: "prefix:name" or "name".
    const char* Namn(const xmlChar* lokalt, const xmlChar* prefix)
    {
        if (!prefix)
            return Text(lokalt);
        namn.assign(Text(prefix)).append(1, ':').append(Text(lokalt));
        return namn.c_str();
    }

    // An attribute's value as libxml2 hands it over without substituting entities:
    // each "&" of the text as "&#38;", a reference to an entity as it stands.
    void Attributvarde(pugi::xml_attribute attribut, const xmlChar* borjan, const xmlChar* slut)
    {
        const auto* data = reinterpret_cast<const char*>(borjan);
        const auto langd = std::size_t(slut - borjan);
        if (!std::memchr(data, '&', langd)) {
            attribut.set_value(data, langd);
            return;
        }
        varde.assign(data, langd);
        for (std::size_t i = varde.find('&'); i != std::string::npos; i = varde.find('&', i + 1)) {
            if (varde.compare(i, 5, "&#38;") == 0)
                varde.erase(i + 1, 4);
            else
                lasning.entitetsreferens = true;
        }
        attribut.set_value(varde.data(), varde.size());
    }
};

Bygge& Bygget(void* tolkare)
{
    return *static_cast<Bygge*>(static_cast<xmlParserCtxtPtr>(tolkare)->_private);
}

void ElementBorjar(void* tolkare, const xmlChar* lokaltNamn, const xmlChar* prefix, const xmlChar* uri,
    int antalNamnrymder, const xmlChar**, int antalAttribut, int, const xmlChar** attribut)
{
    Bygge& bygge = Bygget(tolkare);
    bygge.Spola();
    const char* const namn = bygge.Namn(lokaltNamn, prefix);
    if (uri || antalNamnrymder > 0)
        bygge.INamnrymd(namn);
    pugi::xml_node element = bygge.foralder.append_child(namn);
    // Five pointers each: local name, prefix, namespace, value and its end.
    for (int i = 0; i < antalAttribut; ++i) {
        const xmlChar* const* a = attribut + 5 * i;
        const char* const attributnamn = bygge.Namn(a[0], a[1]);
        if (a[2])
            bygge.INamnrymd(attributnamn);
        bygge.Attributvarde(element.append_attribute(attributnamn), a[3], a[4]);
    }
    bygge.foralder = element;
}

void ElementSlutar(void* tolkare, const xmlChar*, const xmlChar*, const xmlChar*)
{
    Bygge& bygge = Bygget(tolkare);
    bygge.Spola();
    if (bygge.foralder != bygge.xml)
        bygge.foralder = bygge.foralder.parent();
}

void Teckendata(void* tolkare, const xmlChar* tecken, int langd)
{
    Bygget(tolkare).text.append(reinterpret_cast<const char*>(tecken), std::size_t(langd));
}

void Cdata(void* tolkare, const xmlChar* tecken, int langd)
{
    Bygge& bygge = Bygget(tolkare);
    bygge.Spola();
    bygge.foralder.append_child(pugi::node_cdata).set_value(reinterpret_cast<const char*>(tecken), std::size_t(langd));
}

// A comment or processing instruction is no part of any value, but it parts the
// character data on either side as libxml2's reading does: white space beside a
// child element stays indentation even with a comment next to it.
void Kommentar(void* tolkare, const xmlChar*)
{
    Bygget(tolkare).Spola();
}

void Instruktion(void* tolkare, const xmlChar*, const xmlChar*)
{
    Bygget(tolkare).Spola();
}

// A reference to an entity other than the five stands as it is written.
void Entitetsreferens(void* tolkare, const xmlChar* namn)
{
    Bygge& bygge = Bygget(tolkare);
    bygge.lasning.entitetsreferens = true;
    bygge.text.append(1, '&').append(Text(namn)).append(1, ';');
}

// libxml2's own handlers keep the document's DOCTYPE, declaration and encoding;
// the content goes to the tree the element readers take.
void InnehalletTillTradet(xmlSAXHandler& sax)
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
    const QByteArray deklarerad = Forenklat(Text(dokument.encoding));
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
using Dokument = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// One reading of the bytes into a new tree; the document that libxml2 gives
// (without its content, which went to the tree), or none where it refused them.
Dokument Tolka(xmlParserCtxt* tolkare, Bygge& bygge, QByteArrayView bytes, int tillagg)
{
    bygge.Borja();
    const int satt = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | tillagg;
    return Dokument(
        xmlCtxtReadMemory(tolkare, bytes.constData(), int(bytes.size()), nullptr, nullptr, satt), &xmlFreeDoc);
}

} // namespace

Libxml2Lasning LasMedLibxml2(QByteArrayView bytes, pugi::xml_document& xml)
{
    StallIn();
    xml.reset();
    Libxml2Lasning lasning;
    // libxml2 counts sizes in int: a larger file is no document it can read.
    if (bytes.size() > INT_MAX) {
        lasning.fel = QStringLiteral("The file is too large");
        return lasning;
    }
    const Tolkare tolkare(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!tolkare)
        return lasning;
    Bygge bygge { xml, lasning };
    tolkare->_private = &bygge;
    InnehalletTillTradet(*tolkare->sax);
    Dokument dokument = Tolka(tolkare.get(), bygge, bytes, 0);
    lasning.valformad = dokument != nullptr;
    if (!dokument) {
        const xmlError* fel = xmlCtxtGetLastError(tolkare.get());
        lasning.fel = fel && fel->message ? QString::fromUtf8(fel->message).trimmed() : QString();
        lasning.felkod = fel ? fel->code : 0;
        // The cleaning retry; what still is no well-formed document, libxml2's
        // recovering reading.
        const QByteArray tvattad = Tvattad(bytes);
        dokument = Tolka(tolkare.get(), bygge, tvattad, 0);
        if (!dokument)
            dokument = Tolka(tolkare.get(), bygge, tvattad, XML_PARSE_RECOVER);
    }
    if (!dokument || !xml.document_element()) {
        xml.reset();
        return lasning;
    }
    lasning.last = true;
    lasning.markOchDeklarationOense = MarkOchDeklarationOense(bytes, *dokument);
    lasning.deklarerar = DeklarerarNagot(*dokument);
    // A prefix that no declaration binds.
    if (lasning.valformad && !tolkare->nsWellFormed)
        bygge.INamnrymd(xml.document_element().name());
    return lasning;
}
