#include "fileformat/XmlLasning.h"

#include "app/DynStrings.h"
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

QString VardeText(const pugi::xml_node& barn)
{
    return QString::fromUtf8(barn.first_child().value());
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
    const double count = TextToDouble(QString::fromUtf8(lista.attribute("count").value()));
    if (count != forvantat)
        Ui().showMessage(DynStrings::strErrorIrreg() + QString::fromUtf8(agare));
}
