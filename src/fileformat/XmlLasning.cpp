#include "fileformat/XmlLasning.h"

#include "app/DynStrings.h"
#include "fileformat/Teckenreferenser.h"
#include "platform/Numbers.h"
#include "platform/UserInteraction.h"
#include "platform/Value.h"

#include <algorithm>
#include <cstring>

namespace
{

bool Blanktecken(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool BaraBlanktecken(QByteArrayView utf8)
{
    return std::all_of(utf8.begin(), utf8.end(), Blanktecken);
}

// True when a comment, CDATA section or processing instruction stands after the
// first start tag ("<" and anything but "!" or "?"), which is the root's or one
// before it: markup beside which white space is part of a value.
bool AnnanMarkupIElementen(const QByteArray& text)
{
    const char* const borjan = text.constData();
    const char* const slut = borjan + text.size();
    const char* p = borjan;
    while ((p = static_cast<const char*>(std::memchr(p, '<', std::size_t(slut - p)))) && p + 1 < slut
        && (p[1] == '!' || p[1] == '?'))
        ++p;
    if (!p)
        return false;
    // "!" and "?" are rare in a document, "<" is in every tag.
    for (const char tecken : { '!', '?' }) {
        for (const char* q = p + 1; (q = static_cast<const char*>(std::memchr(q, tecken, std::size_t(slut - q)))); ++q)
            if (q[-1] == '<')
                return true;
    }
    return false;
}

} // namespace

pugi::xml_parse_result TolkaDokument(pugi::xml_document& xml, const QByteArray& text)
{
    // Line ends stay as they are: a carriage return inside a value survives undo.
    // References stay as they stand for the readers. Raw white space in attributes
    // is read by AttributText. The DOCTYPE is kept as a node, so that its
    // declarations can be seen.
    unsigned tolkning = (pugi::parse_default | pugi::parse_doctype) & ~pugi::parse_eol & ~pugi::parse_escapes
        & ~pugi::parse_wconv_attribute;
    // The parser keeps white space that is all an element holds and drops every
    // other piece of it. Where elements hold only elements and character data, a
    // dropped piece stood beside a child element: indentation, which the readers
    // leave out anyway. Beside any other markup it can be part of a value, so there
    // every piece is kept and the readers leave out the indentation themselves.
    tolkning |= AnnanMarkupIElementen(text) ? pugi::parse_ws_pcdata : pugi::parse_ws_pcdata_single;
    return xml.load_buffer(text.constData(), std::size_t(text.size()), tolkning, pugi::encoding_utf8);
}

std::string_view GemenaNamn(const pugi::xml_node& nod, char (&buffert)[32])
{
    const char* namn = nod.name();
    std::size_t i = 0;
    for (; namn[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(namn[i]);
        if (i == sizeof buffert || c >= 0x80)
            return {};
        buffert[i] = (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : char(c);
    }
    return std::string_view(buffert, i);
}

bool ArNamn(const pugi::xml_node& nod, std::string_view namn)
{
    char buffert[32];
    return GemenaNamn(nod, buffert) == namn;
}

QString StyckeText(const pugi::xml_node& stycke)
{
    switch (stycke.type()) {
    case pugi::node_pcdata:
        return TeckendataText(stycke.value());
    case pugi::node_cdata:
        return TextAvUtf8(stycke.value());
    default:
        return {};
    }
}

QString VardeText(const pugi::xml_node& barn)
{
    const pugi::xml_node forsta = barn.first_child();
    if (!forsta.next_sibling())
        return StyckeText(forsta);
    // Beside child elements, white space is their indentation.
    bool harElement = false;
    for (pugi::xml_node stycke = forsta; stycke && !harElement; stycke = stycke.next_sibling())
        harElement = stycke.type() == pugi::node_element;
    QByteArray utf8;
    for (pugi::xml_node stycke = forsta; stycke; stycke = stycke.next_sibling()) {
        if (stycke.type() == pugi::node_pcdata) {
            const qsizetype fore = utf8.size();
            LasTeckendata(stycke.value(), utf8);
            if (harElement && BaraBlanktecken(QByteArrayView(utf8).sliced(fore)))
                utf8.truncate(fore);
        } else if (stycke.type() == pugi::node_cdata) {
            utf8 += stycke.value();
        }
    }
    return TextAvUtf8(utf8);
}

QString AttributText(const pugi::xml_node& nod, const char* namn)
{
    const char* const varde = nod.attribute(namn).value();
    if (!std::strpbrk(varde, "\t\n\r"))
        return TeckendataText(varde);
    // XML reads each raw line end (CR LF as one), tab and line feed in an attribute
    // as a blank; the references to them stay what they are.
    QByteArray normaliserad;
    for (const char* p = varde; *p; ++p) {
        if (p[0] == '\r' && p[1] == '\n')
            ++p;
        normaliserad += Blanktecken(*p) ? ' ' : *p;
    }
    return TeckendataText(normaliserad.constData());
}

qint64 VardeHeltal(const pugi::xml_node& barn)
{
    return TextToInteger(VardeText(barn));
}

bool VardeSanning(const pugi::xml_node& barn)
{
    return Value(VardeText(barn)).toBoolean();
}

Colour VardeFarg(const pugi::xml_node& barn)
{
    return Value(VardeText(barn)).toColour();
}

bool ArBlanktext(const pugi::xml_node& nod)
{
    if (nod.type() != pugi::node_pcdata)
        return false;
    QByteArray utf8;
    LasTeckendata(nod.value(), utf8);
    return BaraBlanktecken(utf8);
}

namespace
{

pugi::xml_node FranOchMed(pugi::xml_node nod)
{
    while (ArBlanktext(nod))
        nod = nod.next_sibling();
    return nod;
}

} // namespace

pugi::xml_node ForstaPost(const pugi::xml_node& lista)
{
    return FranOchMed(lista.first_child());
}

pugi::xml_node NastaPost(const pugi::xml_node& post)
{
    return FranOchMed(post.next_sibling());
}

qsizetype AntalPoster(const pugi::xml_node& lista)
{
    qsizetype antal = 0;
    for (pugi::xml_node post = ForstaPost(lista); post; post = NastaPost(post))
        ++antal;
    return antal;
}

void KontrolleraAntal(const pugi::xml_node& lista, double forvantat, const char* agare)
{
    const double count = TextToDouble(AttributText(lista, "count"));
    if (count != forvantat)
        Ui().showMessage(DynStrings::strErrorIrreg() + QString::fromUtf8(agare));
}
