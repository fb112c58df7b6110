#include "fileformat/XmlLasning.h"

#include "app/DynStrings.h"
#include "platform/Numbers.h"
#include "platform/Value.h"

#include <algorithm>

namespace
{

bool Blanktecken(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool BorjarMedFeff(QByteArrayView utf8)
{
    return utf8.startsWith("\xEF\xBB\xBF");
}

} // namespace

bool BaraBlanktecken(QByteArrayView utf8)
{
    return std::all_of(utf8.begin(), utf8.end(), Blanktecken);
}

pugi::xml_parse_result TolkaOgonblicksbild(pugi::xml_document& xml, const QByteArray& text)
{
    return xml.load_buffer(text.constData(), std::size_t(text.size()),
        pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
}

QString TextAvUtf8(QByteArrayView utf8)
{
    if (!BorjarMedFeff(utf8))
        return QString::fromUtf8(utf8);
    qsizetype inledande = 0;
    while (BorjarMedFeff(utf8.sliced(inledande * 3)))
        ++inledande;
    return QString(inledande, QChar(0xFEFF)) + QString::fromUtf8(utf8.sliced(inledande * 3));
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
    const pugi::xml_node_type slag = stycke.type();
    return slag == pugi::node_pcdata || slag == pugi::node_cdata ? TextAvUtf8(stycke.value()) : QString();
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
        if (stycke.type() == pugi::node_cdata
            || (stycke.type() == pugi::node_pcdata && !(harElement && ArBlanktext(stycke))))
            utf8 += stycke.value();
    }
    return TextAvUtf8(utf8);
}

QString AttributText(const pugi::xml_node& nod, const char* namn)
{
    return TextAvUtf8(nod.attribute(namn).value());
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
    return nod.type() == pugi::node_pcdata && BaraBlanktecken(nod.value());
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

void KontrolleraAntal(const pugi::xml_node& lista, double forvantat, const char* agare, QStringList& meddelanden)
{
    const double count = TextToDouble(AttributText(lista, "count"));
    if (count != forvantat)
        meddelanden << DynStrings::strErrorIrreg() + QString::fromUtf8(agare);
}
