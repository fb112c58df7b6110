#include "fileformat/XmlLasning.h"

#include "app/DynStrings.h"
#include "fileformat/Teckenreferenser.h"
#include "platform/Numbers.h"
#include "platform/UserInteraction.h"
#include "platform/Value.h"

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
        return QString::fromUtf8(stycke.value());
    default:
        return {};
    }
}

QString VardeText(const pugi::xml_node& barn)
{
    const pugi::xml_node forsta = barn.first_child();
    if (!forsta.next_sibling())
        return StyckeText(forsta);
    QByteArray utf8;
    for (pugi::xml_node stycke = forsta; stycke; stycke = stycke.next_sibling()) {
        if (stycke.type() == pugi::node_pcdata)
            LasTeckendata(stycke.value(), utf8);
        else if (stycke.type() == pugi::node_cdata)
            utf8 += stycke.value();
    }
    return QString::fromUtf8(utf8);
}

QString AttributText(const pugi::xml_node& nod, const char* namn)
{
    return TeckendataText(nod.attribute(namn).value());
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

qsizetype AntalBarn(const pugi::xml_node& nod)
{
    qsizetype antal = 0;
    for (pugi::xml_node barn = nod.first_child(); barn; barn = barn.next_sibling())
        ++antal;
    return antal;
}

void KontrolleraAntal(const pugi::xml_node& lista, double forvantat, const char* agare)
{
    const double count = TextToDouble(AttributText(lista, "count"));
    if (count != forvantat)
        Ui().showMessage(DynStrings::strErrorIrreg() + QString::fromUtf8(agare));
}
