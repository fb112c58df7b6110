/*
 * Writes the whole analysis straight into one byte array, element by element, through an
 * XmlSkrivare. DokToXML builds its tree by parsing those same bytes, so the two forms cannot drift
 * apart.
 */
#include "fileformat/DokToXML.h"

#include "fileformat/ElementXML.h"
#include "fileformat/PreferencesXML.h"
#include "fileformat/XmlSkrivare.h"
#include "model/Avvikelse.h"
#include "model/Barriar.h"
#include "model/Dokument.h"
#include "model/Fritext.h"
#include "model/Orsak.h"
#include "text/Version.h"

#include <pugixml.hpp>

QByteArray DokToXMLText(const Dokument& dokument, bool* leftOut)
{
    QByteArray text;
    // About 8 kB per event with its parts; growing past that doubles.
    text.reserve(16384 + dokument.Handelserna.size() * 9000);
    XmlSkrivare xml(text);
    xml.Deklaration();
    xml.Oppna("root");

    xml.Oppna("dokumentinformation");
    xml.Attribut("version", ProgrammetsVersion());
    xml.Attribut("creator", u"DOVAZ");
    xml.Stang("dokumentinformation");

    SkrivPreferences(dokument, xml);

    for (const auto& handelse : dokument.Handelserna) {
        GetXML(*handelse, xml);
        // An event's parts follow it as siblings, not as children, so their order in the text
        // matters.
        for (const auto& orsak : handelse->Orsaker)
            GetAllXML(*orsak, xml);
        if (handelse->HarBarriar())
            GetXML(*handelse->Barriaren, xml);
        if (handelse->HarAvvikelse())
            GetXML(*handelse->Avvikelsen, xml);
        for (const auto& fritext : handelse->Fritexter)
            GetXML(*fritext, xml);
    }

    xml.Stang("root");
    xml.Avsluta();
    // Asked after the last element, when every text has passed through the writer.
    if (leftOut)
        *leftOut = xml.LeftOut();
    return text;
}

std::unique_ptr<pugi::xml_document> DokToXML(const Dokument& dokument)
{
    const QByteArray text = DokToXMLText(dokument);
    auto dokumentet = std::make_unique<pugi::xml_document>();
    // End-of-line conversion is switched off because pugixml would otherwise turn a carriage
    // return in a text into a line feed. load_buffer parses its own copy, so the tree outlives the
    // local text.
    dokumentet->load_buffer(
        text.constData(), std::size_t(text.size()), pugi::parse_default & ~pugi::parse_eol, pugi::encoding_utf8);
    return dokumentet;
}
